// Gauss-Legendre quadrature for the closed forms that have no elementary
// integral (the Wigley hull's wetted area, the bulb and foil volumes).
#pragma once

#include <vector>

namespace boats {

// The n nodes and weights of the Gauss-Legendre rule on [-1, 1].
struct GaussRule {
  std::vector<double> x, w;
};
GaussRule gauss_legendre(int n);

// The integral of f over [a, b] by the rule.
template <class F>
double integrate(const GaussRule& g, double a, double b, F&& f) {
  const double h = 0.5 * (b - a), c = 0.5 * (a + b);
  double sum = 0.0;
  for (std::size_t k = 0; k < g.x.size(); ++k) sum += g.w[k] * f(c + h * g.x[k]);
  return h * sum;
}

}  // namespace boats
