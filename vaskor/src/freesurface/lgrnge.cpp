// One-sided first-derivative weights at the first of a short row of points:
// the derivatives at s(1) of the Lagrange basis polynomials over the nested
// leading runs 1..L of the points, averaged over the runs. Products and sums
// are formed in single precision with their indices ascending.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "freesurface/upwind.hpp"

namespace vaskor::freesurface {

namespace {

// Sets w(1..n) to zero, as far as w reaches.
void clear(R1& w, int n) {
  const std::int64_t last = std::min<std::int64_t>(n, w.extent(1));
  for (std::int64_t i = 1; i <= last; ++i) w(i) = 0.0f;
}

// Derivative at s(1) of the basis polynomial of node i over the nodes
// 1..L: a sum over j != i of products over l != i, j of (s(1) - s(l)),
// divided by the product over j != i of (s(i) - s(j)). Returns false when
// that divisor is zero.
bool basis_derivative(const R1& s, int i, int last, float& value) {
  float numerator = 0.0f;
  for (int j = 1; j <= last; ++j) {
    if (j == i) continue;
    float product = 1.0f;
    for (int l = 1; l <= last; ++l)
      if (l != i && l != j) product = product * (s(1) - s(l));
    numerator = numerator + product;
  }
  float denominator = 1.0f;
  for (int j = 1; j <= last; ++j)
    if (j != i) denominator = denominator * (s(i) - s(j));
  if (denominator == 0.0f) return false;
  value = numerator / denominator;
  return true;
}

}  // namespace

Fit lgrnge(const R1& s, R1& w, int n, int order, int nmax) {
  if (n < 2 || n > nmax) {
    clear(w, n);
    return Fit::count_out_of_range;
  }
  const int m = std::min(n, order);
  const float runs = static_cast<float>(n - m + 1);
  for (int i = 1; i <= n; ++i) {
    float sum = 0.0f;
    for (int last = std::max(i, m); last <= n; ++last) {
      float term = 0.0f;
      if (!basis_derivative(s, i, last, term)) {
        clear(w, n);
        return Fit::degenerate;
      }
      sum = sum + term;
    }
    w(i) = sum / runs;
  }
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(w(i))) {
      clear(w, n);
      return Fit::degenerate;
    }
  }
  return Fit::made;
}

}  // namespace vaskor::freesurface
