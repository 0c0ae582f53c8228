// Output editing of one value into one field, as gfortran prints it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "format.hpp"

namespace shared::records_detail {

// The modes that control edit descriptors set for the rest of a statement.
struct Modes {
  int scale = 0;      // kP
  bool plus = false;  // SP: a '+' before positive numbers
  bool blank_zero = false;  // BZ on input
};

// Each appends exactly one field to out (w characters, or the shortest form
// for a zero width).
void edit_integer(std::string& out, std::int64_t v, int w, int m, const Modes& md);
void edit_fixed(std::string& out, double x, int w, int d, const Modes& md);
void edit_exponent(std::string& out, double x, const Item& it, const Modes& md);
void edit_general(std::string& out, double x, const Item& it, const Modes& md);
void edit_logical(std::string& out, bool v, int w);

}  // namespace shared::records_detail
