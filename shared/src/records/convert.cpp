// Input conversions. A real is rebuilt as an integer mantissa and a decimal
// exponent ("-12345e-3") and converted once by the C library, straight to
// float or to double, as gfortran does: no double rounding for a float.
#include "convert.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace shared::records_detail {
namespace {

// Only the blank counts as one in a field: gfortran rejects a tab there.
bool is_blank(char c) { return c == ' '; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The characters of a field as the conversion sees them: blanks dropped, or
// turned into zeros.
class Chars {
 public:
  Chars(std::string_view s, bool blank_zero) : s_(s), zero_(blank_zero) { settle(); }
  bool done() const { return i_ >= s_.size(); }
  char peek() const { return done() ? '\0' : is_blank(s_[i_]) ? '0' : s_[i_]; }
  void take() {
    ++i_;
    settle();
  }

 private:
  void settle() {
    while (!zero_ && i_ < s_.size() && is_blank(s_[i_])) ++i_;
  }
  std::string_view s_;
  bool zero_;
  std::size_t i_ = 0;
};

// Infinity or NaN after the sign; false when the rest is not one of them.
bool special_real(Chars& c, bool neg, float* f, double* x) {
  std::string word;
  while (!c.done()) {
    word += upper(c.peek());
    c.take();
  }
  double v = 0.0;
  if (word == "INF" || word == "INFINITY") {
    v = neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  } else if (word == "NAN" || (word.size() > 4 && word.starts_with("NAN(") && word.back() == ')')) {
    v = std::numeric_limits<double>::quiet_NaN();
  } else {
    return false;
  }
  if (f != nullptr) *f = static_cast<float>(v);
  if (x != nullptr) *x = v;
  return true;
}

}  // namespace

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

Parse parse_integer(std::string_view s, bool blank_zero, std::int64_t& v) {
  Chars c(s, blank_zero);
  bool neg = false;
  const bool neg_or_plus = c.peek() == '+' || c.peek() == '-';
  if (neg_or_plus) {
    neg = c.peek() == '-';
    c.take();
  }
  // A sign that ends the record is an error; a sign with blanks after it
  // reads as 0 (gfortran on a sequential file).
  if (neg_or_plus && s.find_last_not_of(' ') == s.size() - 1 && c.done()) return Parse::Bad;
  std::uint64_t mag = 0;
  bool overflow = false;
  for (; !c.done(); c.take()) {
    if (!is_digit(c.peek())) return Parse::Bad;
    const auto digit = static_cast<std::uint64_t>(c.peek() - '0');
    if (mag > (std::uint64_t{1} << 63) / 10) overflow = true;
    mag = mag * 10 + digit;
    if (mag > (std::uint64_t{1} << 63) - (neg ? 0 : 1)) overflow = true;
  }
  if (overflow) return Parse::Overflow;
  v = neg ? static_cast<std::int64_t>(0 - mag) : static_cast<std::int64_t>(mag);
  return Parse::Ok;
}

Parse parse_real(std::string_view s, const RealField& rf, float* f, double* x) {
  Chars c(s, rf.blank_zero);
  std::string text;
  bool neg = false;
  if (c.peek() == '+' || c.peek() == '-') {
    neg = c.peek() == '-';
    c.take();
  }
  // A sign that ends the field text reads as +0 (gfortran).
  if (neg && s.find_last_not_of(' ') == s.size() - 1 && c.done()) neg = false;
  text += neg ? '-' : '+';
  if (std::isalpha(static_cast<unsigned char>(c.peek())) != 0 && upper(c.peek()) != 'E' &&
      upper(c.peek()) != 'D' && upper(c.peek()) != 'Q')
    return special_real(c, neg, f, x) ? Parse::Ok : Parse::Bad;

  int digits = 0;  // significant digits kept, leading zeros dropped
  bool any_digit = false;
  int after_point = 0;
  bool point = false;
  for (; !c.done(); c.take()) {
    const char ch = c.peek();
    if (is_digit(ch)) {
      any_digit = true;
      if (!(ch == '0' && digits == 0)) {
        text += ch;
        ++digits;
      }
      if (point) ++after_point;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  long exponent = 0;
  bool has_exponent = false;
  if (!c.done()) {
    char ch = upper(c.peek());
    if (ch == 'E' || ch == 'D' || ch == 'Q') {
      c.take();
      ch = c.peek();
    }
    if (ch != '+' && ch != '-' && !is_digit(ch)) return Parse::Bad;
    bool eneg = false;
    if (ch == '+' || ch == '-') {
      eneg = ch == '-';
      c.take();
    }
    if (c.done()) return Parse::Bad;
    for (; !c.done(); c.take()) {
      if (!is_digit(c.peek())) return Parse::Bad;
      if (exponent < 100000) exponent = exponent * 10 + (c.peek() - '0');
    }
    if (eneg) exponent = -exponent;
    has_exponent = true;
  }
  if (digits == 0) {
    if (rf.need_digit && !any_digit) return Parse::Bad;
    text += '0';
  }
  long e10 = point ? -after_point : -rf.decimals;
  e10 += has_exponent ? exponent : -rf.scale;
  text += 'e';
  text += std::to_string(e10);

  // The text holds no decimal point, so the conversion does not depend on
  // the locale; an overflow gives an infinity, an underflow 0 or a
  // denormal, as in gfortran.
  if (f != nullptr) *f = std::strtof(text.c_str(), nullptr);
  if (x != nullptr) *x = std::strtod(text.c_str(), nullptr);
  return Parse::Ok;
}

Parse parse_logical(std::string_view s, bool& v) {
  std::size_t i = 0;
  while (i < s.size() && is_blank(s[i])) ++i;
  if (i < s.size() && s[i] == '.') ++i;
  if (i >= s.size()) return Parse::Bad;
  const char ch = upper(s[i]);
  if (ch != 'T' && ch != 'F') return Parse::Bad;
  v = ch == 'T';
  return Parse::Ok;
}

}  // namespace shared::records_detail
