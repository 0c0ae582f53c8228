// Input conversion of one field or one list-directed item.
#pragma once

#include <cmath>
#include <cstdint>
#include <span>
#include <string_view>

#include "shared/records.hpp"

namespace shared::records_detail {

enum class Parse { Ok, Bad, Overflow };

// An integer: optional sign and digits. Blanks are ignored, or read as
// zeros when blank_zero is set; an empty field is 0, and so is a sign
// followed by blanks, but not a sign that ends the field text.
Parse parse_integer(std::string_view s, bool blank_zero, std::int64_t& v);

// How a real field is read: d implied decimals, the kP scale factor, BZ,
// and whether a mantissa digit is required (list-directed items need one;
// a formatted field of only a sign, a point or an exponent reads as 0, as
// in gfortran).
struct RealField {
  int decimals = 0;
  int scale = 0;
  bool blank_zero = false;
  bool need_digit = false;
};

// A real in any Fortran form: 1, -1.5, .5, 1.5e3, 1.5d3, 1.5q3, 1.5-3, 1.5+3,
// Inf, Infinity, NaN. Blanks as for integers; an empty field is 0. Without a
// decimal point the last d digits are decimals; without an exponent the
// value is divided by 10^scale. Rounded once, from the decimal text, to the
// target's precision: exactly one of f and x is set.
Parse parse_real(std::string_view s, const RealField& rf, float* f, double* x);

// A logical: optional blanks, an optional point, then T or F (either case);
// what follows is ignored.
Parse parse_logical(std::string_view s, bool& v);

// The field text without its leading and trailing blanks, for messages.
std::string_view trim(std::string_view s);

// False when the target is a real that holds an infinity or a NaN.
inline bool finite_target(const FTarget& t) {
  if (const auto* f = std::get_if<float*>(&t)) return std::isfinite(**f);
  if (const auto* x = std::get_if<double*>(&t)) return std::isfinite(**x);
  return true;
}

}  // namespace shared::records_detail
