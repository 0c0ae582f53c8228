// Output editing. Every number is rounded once, from its exact binary value,
// by std::to_chars with a fixed precision: round to nearest, an exact tie to
// the even digit, which is how gfortran's output rounds by default (it asks
// the C library for exactly the digits it prints).
#include "edit.hpp"

#include <charconv>
#include <cmath>

namespace shared::records_detail {
namespace {

// Decimals beyond this many are refused rather than printed.
constexpr int kMaxDecimals = 700;
// Room for the digits of the largest double with kMaxDecimals decimals.
constexpr int kDigitRoom = 1100;

struct Digits {
  char c[kDigitRoom];
  int n = 0;
};

// The exponent that follows the 'e' at e in to_chars output ending at end.
int exponent_of(const char* e, const char* end) {
  int v = 0;
  const char* p = e + 1;
  if (*p == '+') ++p;
  std::from_chars(p, end, v);
  return v;
}

// The significant digits of ax rounded to n digits (n >= 1), and the decimal
// exponent of the first: ax ~ 0.d1d2...dn * 10^(e + 1). Zero gives n zeros
// and exponent 0.
int significant(double ax, int n, Digits& out) {
  char buf[kDigitRoom];
  const auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, n - 1);
  out.n = 0;
  const char* p = buf;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.') out.c[out.n++] = *p;
  return exponent_of(p, r.ptr);
}

// The decimal exponent of ax > 0: 10^e <= ax < 10^(e+1). The shortest
// round-trip form never carries into the next power, as a power of ten
// near ax would itself be the nearer double.
int decimal_exponent(double ax) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific);
  const char* e = buf;
  while (*e != 'e') ++e;
  return exponent_of(e, r.ptr);
}

// The digits of round(ax * 10^p), without leading zeros (none for zero).
void scaled_integer(double ax, int p, Digits& out) {
  out.n = 0;
  if (p >= 0) {
    char buf[kDigitRoom];
    const auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::fixed, p);
    for (const char* q = buf; q < r.ptr; ++q) {
      if (*q == '.' || (*q == '0' && out.n == 0)) continue;
      out.c[out.n++] = *q;
    }
    return;
  }
  if (ax == 0.0) return;
  // Rounding to a position left of the point: count the significant digits
  // that position keeps.
  const int e10 = decimal_exponent(ax);
  const int keep = e10 + 1 + p;
  if (keep >= 1) {
    const int e = significant(ax, keep, out);
    for (int z = 0; z < e - e10; ++z) out.c[out.n++] = '0';
    return;
  }
  if (keep == 0) {
    // ax lies in [10^-p / 10, 10^-p): one unit when above the half, ties to 0.
    Digits lead;
    significant(ax, 20, lead);
    bool above = lead.c[0] > '5';
    for (int i = 1; i < lead.n && !above && lead.c[0] == '5'; ++i) above = lead.c[i] != '0';
    if (above) out.c[out.n++] = '1';
  }
}

void stars(std::string& out, int w) { out.append(static_cast<std::size_t>(w), '*'); }

// NaN and the infinities, as gfortran spells them; false for a finite x.
bool special(std::string& out, double x, int w, const Modes& md) {
  if (std::isfinite(x)) return false;
  const bool neg = std::signbit(x);
  const bool show_sign = !std::isnan(x) && (neg || md.plus);
  if (w == 0) w = std::isnan(x) ? 3 : show_sign ? 4 : 3;
  if (w < 3 || (show_sign && w == 3)) {
    stars(out, w);
    return true;
  }
  std::string_view text = "NaN";
  if (std::isinf(x)) text = w > (show_sign ? 8 : 7) ? "Infinity" : "Inf";
  const int width = static_cast<int>(text.size()) + (show_sign ? 1 : 0);
  out.append(static_cast<std::size_t>(w - width), ' ');
  if (show_sign) out += neg ? '-' : '+';
  out += text;
  return true;
}

char sign_char(bool neg, const Modes& md) { return neg ? '-' : md.plus ? '+' : '\0'; }

}  // namespace

void edit_integer(std::string& out, std::int64_t v, int w, int m, const Modes& md) {
  char buf[24];
  const std::uint64_t mag = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
  const auto r = std::to_chars(buf, buf + sizeof buf, mag);
  int n = static_cast<int>(r.ptr - buf);
  if (m == 0 && v == 0) n = 0;
  const int zeros = m > n ? m - n : 0;
  const char sign = sign_char(v < 0, md);
  const int len = (sign != '\0' ? 1 : 0) + zeros + n;
  if (w > 0 && len > w) {
    stars(out, w);
    return;
  }
  if (w > 0) out.append(static_cast<std::size_t>(w - len), ' ');
  if (sign != '\0') out += sign;
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(buf, static_cast<std::size_t>(n));
}

void edit_fixed(std::string& out, double x, int w, int d, const Modes& md) {
  if (special(out, x, w, md)) return;
  if (d + md.scale > kMaxDecimals) throw FormatError("too many decimals for F editing");
  Digits dg;
  scaled_integer(std::fabs(x), d + md.scale, dg);
  const int int_digits = dg.n > d ? dg.n - d : 0;
  const char sign = sign_char(std::signbit(x), md);
  // sign, integer digits, point, decimals; a zero integer part prints as
  // "0" only where the width leaves room for it, or where no digit would
  // show otherwise (F0.d leaves it out, as gfortran does).
  int len = (sign != '\0' ? 1 : 0) + int_digits + 1 + d;
  const bool lead_zero = int_digits == 0 && ((w > 0 && len < w) || d == 0);
  if (lead_zero) ++len;
  if (w > 0 && len > w) {
    stars(out, w);
    return;
  }
  if (w > 0) out.append(static_cast<std::size_t>(w - len), ' ');
  if (sign != '\0') out += sign;
  if (lead_zero) out += '0';
  out.append(dg.c, static_cast<std::size_t>(int_digits));
  out += '.';
  const int shown = dg.n - int_digits;
  out.append(static_cast<std::size_t>(d - shown), '0');
  out.append(dg.c + int_digits, static_cast<std::size_t>(shown));
}

void edit_exponent(std::string& out, double x, const Item& it, const Modes& md) {
  const int w = it.w;
  const int d = it.d;
  const int k = md.scale;
  if (special(out, x, w, md)) return;
  if (k <= -d || k >= d + 2) throw FormatError("scale factor out of range for E or D editing");
  if (d + 1 > kMaxDecimals) throw FormatError("too many decimals for E or D editing");
  const int n = k <= 0 ? d + k : d + 1;
  const double ax = std::fabs(x);
  Digits dg;
  const int e10 = significant(ax, n, dg);
  const int ex = ax == 0.0 ? 0 : e10 + 1 - k;
  const int aex = ex < 0 ? -ex : ex;

  // The exponent part: letter, sign and two digits, or sign and three
  // digits past 99, or letter, sign and e digits for Ew.dEe.
  char exp[16];
  int en = 0;
  int digits = 2;
  bool letter = true;
  if (it.e > 0) {
    digits = it.e;
    int limit = 1;
    for (int i = 0; i < digits && limit <= 1000000; ++i) limit *= 10;
    if (aex >= limit || digits > 10) {
      stars(out, w);
      return;
    }
  } else if (aex > 999) {
    stars(out, w);
    return;
  } else if (aex > 99) {
    digits = 3;
    letter = false;
  }
  if (letter) exp[en++] = it.op == Op::D ? 'D' : 'E';
  exp[en++] = ex < 0 ? '-' : '+';
  for (int i = digits - 1, v = aex; i >= 0; --i, v /= 10) exp[en + i] = static_cast<char>('0' + v % 10);
  en += digits;

  const char sign = sign_char(std::signbit(x), md);
  int len = (sign != '\0' ? 1 : 0) + (n + 1) + en;  // digits and point
  if (k < 0) len += -k;
  bool lead_zero = k <= 0;
  if (lead_zero) ++len;
  if (lead_zero && len > w) {
    lead_zero = false;
    --len;
  }
  if (len > w) {
    stars(out, w);
    return;
  }
  out.append(static_cast<std::size_t>(w - len), ' ');
  if (sign != '\0') out += sign;
  if (k <= 0) {
    if (lead_zero) out += '0';
    out += '.';
    out.append(static_cast<std::size_t>(-k), '0');
    out.append(dg.c, static_cast<std::size_t>(n));
  } else {
    out.append(dg.c, static_cast<std::size_t>(k));
    out += '.';
    out.append(dg.c + k, static_cast<std::size_t>(n - k));
  }
  out.append(exp, static_cast<std::size_t>(en));
}

void edit_general(std::string& out, double x, const Item& it, const Modes& md) {
  if (it.d < 0) throw FormatError("G editing of a real needs decimals");
  if (special(out, x, it.w, md)) return;
  const int blanks = it.e > 0 ? it.e + 2 : 4;
  const double ax = std::fabs(x);
  int s = 1;
  if (ax != 0.0 && it.d > 0) {
    Digits dg;
    s = significant(ax, it.d, dg) + 1;
  }
  if (it.d > 0 && s >= 0 && s <= it.d) {
    // F editing in the first w - n columns, n blanks after; a value that
    // overflows its F part fills the whole field with asterisks.
    Modes fixed = md;
    fixed.scale = 0;
    if (it.w - blanks <= 0) {
      stars(out, it.w);
      return;
    }
    const std::size_t start = out.size();
    edit_fixed(out, x, it.w - blanks, it.d - s, fixed);
    if (out[start] == '*') {
      out.resize(start);
      stars(out, it.w);
    } else {
      out.append(static_cast<std::size_t>(blanks), ' ');
    }
    return;
  }
  edit_exponent(out, x, it, md);
}

void edit_logical(std::string& out, bool v, int w) {
  if (w < 0) w = 1;
  out.append(static_cast<std::size_t>(w - 1), ' ');
  out += v ? 'T' : 'F';
}

}  // namespace shared::records_detail
