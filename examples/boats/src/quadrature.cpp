/*
 * Computes Gauss-Legendre nodes and weights by Newton iteration on the Legendre recurrence.
 */
#include "quadrature.hpp"

#include <cmath>
#include <numbers>

namespace boats {

GaussRule gauss_legendre(int n) {
  GaussRule g;
  g.x.resize(n);
  g.w.resize(n);
  for (int k = 0; k < (n + 1) / 2; ++k) {
    // Newton's method on P_n from the Chebyshev estimate of the k-th root.
    double x = std::cos(std::numbers::pi * (k + 0.75) / (n + 0.5)), dp = 0.0;
    for (int it = 0; it < 100; ++it) {
      double p0 = 1.0, p1 = x;
      for (int m = 2; m <= n; ++m) {
        const double p2 = ((2 * m - 1) * x * p1 - (m - 1) * p0) / m;
        p0 = p1;
        p1 = p2;
      }
      // P_n' follows from the last two recurrence values; the weight below reuses it.
      dp = n * (x * p1 - p0) / (x * x - 1.0);
      const double dx = p1 / dp;
      x -= dx;
      if (std::abs(dx) < 1e-15) break;
    }
    // Roots are symmetric about zero, so half are solved and stored in ascending order; for odd n
    // the middle one fills its slot twice.
    g.x[k] = -x;
    g.x[n - 1 - k] = x;
    g.w[k] = g.w[n - 1 - k] = 2.0 / ((1.0 - x * x) * dp * dp);
  }
  return g;
}

}  // namespace boats
