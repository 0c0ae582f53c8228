// Lagrange weights of the first and second derivative at one abscissa: the
// derivatives of the basis polynomials L_i at x0, written as sums of
// products so that no polynomial is formed. Sums and products run with
// their indices ascending.
#include "stencils/stencils.hpp"

namespace vaskor::stencils {

namespace {

// Product of (x0 - x(r)) over r = 1..n outside {i, j, l} (0 excludes none).
float product_except(const R1& x, int n, float x0, int i, int j, int l) {
  float p = 1.0f;
  for (int r = 1; r <= n; ++r)
    if (r != i && r != j && r != l) p = p * (x0 - x(r));
  return p;
}

}  // namespace

bool lgrng2(const R1& x, R1& w1, R1& w2, int n, float x0) {
  for (int i = 1; i <= n; ++i) {
    float denom = 1.0f;
    for (int j = 1; j <= n; ++j)
      if (j != i) denom = denom * (x(i) - x(j));
    if (denom == 0.0f) return false;
    float s1 = 0.0f;
    float s2 = 0.0f;
    for (int j = 1; j <= n; ++j) {
      if (j == i) continue;
      s1 = s1 + product_except(x, n, x0, i, j, 0);
      for (int l = 1; l <= n; ++l)
        if (l != i && l != j) s2 = s2 + product_except(x, n, x0, i, j, l);
    }
    w1(i) = s1 / denom;
    w2(i) = s2 / denom;
  }
  return true;
}

}  // namespace vaskor::stencils
