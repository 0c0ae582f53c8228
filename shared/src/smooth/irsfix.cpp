// Implicit smoothing with fixed ends, unweighted (irsfix) and weighted
// (irswgt): one tridiagonal solve by Thomas elimination.
#include <vector>

#include "coefficients.hpp"
#include "shared/smooth.hpp"

namespace shared {

// Row i reads x(i) - e (a x(i-1) + b x(i) + c x(i+1)) = f(i). The forward pass turns it, in place,
// into x(i) = f(i) - g(i) x(i+1), which the backward pass substitutes.
void irsfix(std::span<const float> ss, std::span<float> fs, float eps) {
  const int n = static_cast<int>(ss.size());
  if (n <= 2) return;
  const View1<const float> s(ss.data(), n);
  const View1<float> f(fs.data(), static_cast<std::int64_t>(fs.size()));
  std::vector<float> gv(static_cast<std::size_t>(n), 0.0f);
  View1<float> g(gv.data(), n);
  // Zero here makes x(1) = f(1), which holds the first end.
  g(1) = 0.0f;
  for (int i = 2; i <= n - 1; ++i) {
    const smooth_detail::Row r = smooth_detail::row(s, i, eps);
    const float den = (1.0f - r.e * r.b) + r.e * r.a * g(i - 1);
    f(i) = (r.e * r.a * f(i - 1) + f(i)) / den;
    g(i) = 0.0f - r.e * r.c / den;
  }
  // Runs downwards because f(i + 1) must already be the solution; f(n) is the fixed end.
  for (int i = n - 1; i >= 2; --i) f(i) = f(i) - f(i + 1) * g(i);
}

// The weight splits the second difference: the share w goes into the solve, and 1 - w is taken
// explicitly from the old values. With every weight 1 this is the irsfix system.
void irswgt(std::span<const float> ss, std::span<float> fs, float eps, std::span<const float> ws) {
  const int n = static_cast<int>(ss.size());
  if (n <= 2) return;
  const View1<const float> s(ss.data(), n);
  const View1<float> f(fs.data(), static_cast<std::int64_t>(fs.size()));
  const View1<const float> w(ws.data(), static_cast<std::int64_t>(ws.size()));
  // Row i needs the old f(i - 1), which the loop below has already overwritten.
  std::vector<float> f0v(fs.begin(), fs.begin() + n), gv(static_cast<std::size_t>(n), 0.0f);
  const View1<const float> f0(f0v.data(), n);
  View1<float> g(gv.data(), n);
  for (int i = 2; i <= n - 1; ++i) {
    const smooth_detail::Row r = smooth_detail::row(s, i, eps);
    f(i) = f0(i) + r.e * ((1.0f - w(i - 1)) * r.a * f0(i - 1) + (1.0f - w(i)) * r.b * f0(i) +
                          (1.0f - w(i + 1)) * r.c * f0(i + 1));
  }
  g(1) = 0.0f;
  for (int i = 2; i <= n - 1; ++i) {
    const smooth_detail::Row r = smooth_detail::row(s, i, eps);
    const float den = (1.0f - w(i) * r.e * r.b) + r.e * w(i - 1) * r.a * g(i - 1);
    f(i) = (r.e * w(i - 1) * r.a * f(i - 1) + f(i)) / den;
    g(i) = 0.0f - r.e * w(i + 1) * r.c / den;
  }
  for (int i = n - 1; i >= 2; --i) f(i) = f(i) - f(i + 1) * g(i);
  // Blends the solution with the input, so a point with w = 0 keeps its old value.
  for (int i = 2; i <= n - 1; ++i) f(i) = f0(i) + w(i) * (f(i) - f0(i));
}

}  // namespace shared
