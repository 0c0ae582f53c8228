// Vinokur's one-dimensional stretching functions in closed form.
#include <cmath>

#include "shared/array.hpp"
#include "shared/vink.hpp"

namespace shared {

namespace {

// Vinokur's approximate inverse of sinh(y)/y = B (B > 1) and of
// sin(y)/y = B (B < 1); 0 at B = 1.
float inverse_dy(float b) {
  const float pi = std::acos(-1.0f);
  if (b < 0.26938972f) {
    const float b2 = b * b, b3 = b2 * b, b4 = b3 * b, b5 = b4 * b, b6 = b5 * b;
    return pi * (1.0f - b + b2 - 2.6449342f * b3 + 6.7947321f * b4 - 13.205501f * b5 +
                 11.726095f * b6);
  }
  if (b < 1.0f) {
    const float c = 1.0f - b;
    const float c2 = c * c, c3 = c2 * c, c4 = c3 * c, c5 = c4 * c;
    return std::sqrt(6.0f * c) * (1.0f + 0.15f * c + 0.057321429f * c2 + 0.048774239f * c3 -
                                  0.053337753f * c4 + 0.075845137f * c5);
  }
  if (b == 1.0f) return 0.0f;
  if (b < 2.782968f) {
    const float c = b - 1.0f;
    const float c2 = c * c, c3 = c2 * c, c4 = c3 * c, c5 = c4 * c;
    return std::sqrt(6.0f * c) * (1.0f - 0.15f * c + 0.057321429f * c2 - 0.024907295f * c3 +
                                  0.0077424459f * c4 - 0.0010794123f * c5);
  }
  const float v = std::log(b);
  const float w = 1.0f / b - 0.028527431f;
  const float w2 = w * w, w3 = w2 * w, w4 = w3 * w;
  return v + (1.0f + 1.0f / v) * std::log(2.0f * v) - 0.020417931f + 0.24902722f * w +
         1.9496443f * w2 - 2.6294546f * w3 + 8.5679588f * w4;
}

// The ratio of the even spacing to the slope: L/((n - 1) slope). A slope of
// 0, of the wrong sign or not finite (the ratio would be infinite, negative
// or not a number) counts as the even spacing, ratio 1.
float spacing_ratio(float l, int n, float slope) {
  const float s = l / (static_cast<float>(n - 1) * slope);
  return s > 0.0f && std::isfinite(s) ? s : 1.0f;
}

void two_sided(View1<float> x, int n, float l, float a, float b, float dy) {
  for (int k = 0; k <= n - 1; ++k) {
    const float xi = static_cast<float>(k) / static_cast<float>(n - 1);
    float u;
    if (b < 0.9999f)
      u = 0.5f * (1.0f + std::tan(dy * (xi - 0.5f)) / std::tan(dy / 2.0f));
    else if (b > 1.0001f)
      u = 0.5f * (1.0f + std::tanh(dy * (xi - 0.5f)) / std::tanh(dy / 2.0f));
    else
      u = xi * (1.0f + 2.0f * (b - 1.0f) * (xi - 0.5f) * (1.0f - xi));
    x(k + 1) = l * u / (a + (1.0f - a) * u);
  }
}

// weight: the blend of the hyperbolic-sine function r and the tangent-type
// function u; last: clustered at the last point (the function mirrored).
void one_sided(View1<float> x, int n, float l, float b, float dy, float weight, bool last) {
  x(1) = 0.0f;
  x(n) = l;
  for (int k = 1; k <= n - 2; ++k) {
    const float xi = static_cast<float>(k) / static_cast<float>(n - 1);
    // At B = 1 exactly dy is 0 and the quotient takes its limit, xi.
    const float r = dy == 0.0f ? xi : std::sinh(xi * dy) / std::sinh(dy);
    float u;
    if (b > 1.0001f)
      u = 1.0f + std::tanh((dy / 2.0f) * (xi - 1.0f)) / std::tanh(dy / 2.0f);
    else if (b < 0.9999f)
      u = 1.0f + std::tan((dy / 2.0f) * (xi - 1.0f)) / std::tan(dy / 2.0f);
    else
      u = xi * (1.0f - 0.5f * (b - 1.0f) * (1.0f - xi) * (2.0f - xi));
    const float f = weight * r + (1.0f - weight) * u;
    if (last)
      x(n - k) = l * (1.0f - f);
    else
      x(k + 1) = l * f;
  }
}

}  // namespace

Gaps vink(std::span<float> xs, float start, float end, float slope1, float slope2, int mode) {
  const int n = static_cast<int>(xs.size());
  if (n < 1) return {};
  View1<float> x(xs.data(), n);
  const float l = end - start;
  if (n == 1 || l == 0.0f) {
    for (int k = 1; k <= n; ++k) x(k) = start;
    return {};
  }
  const bool one = mode == kClusteredLast || mode == kClusteredFirst;
  // s0 and s1 are used only where their slope is a spacing.
  const float s0 = mode == kClusteredLast ? 1.0f : spacing_ratio(l, n, slope1);
  const float s1 = mode == kClusteredFirst ? 1.0f : spacing_ratio(l, n, slope2);
  const float a = std::sqrt(s0 / s1);
  const float b = mode == kClusteredLast ? s1 : mode == kClusteredFirst ? s0 : std::sqrt(s0 * s1);
  const float dy = inverse_dy(b);
  if (one)
    one_sided(x, n, l, b, dy, std::abs(mode == kClusteredFirst ? slope2 : slope1),
              mode == kClusteredLast);
  else
    two_sided(x, n, l, a, b, dy);
  for (int k = 1; k <= n; ++k) x(k) = x(k) + start;
  return {x(2) - x(1), x(n) - x(n - 1)};
}

}  // namespace shared
