// A distribution with matched end gaps by relaxation of the one-dimensional
// grid equation with two adaptive control terms.
#include <algorithm>
#include <cmath>

#include "shared/array.hpp"
#include "shared/vink.hpp"

namespace shared {

namespace {

// The step of a control amplitude: a tenth of 1 - requested/current gap
// (a collapsed or reversed current gap asks for less clustering, -1), at
// most a tenth of the larger of the amplitude's magnitude and 1.
float amplitude_step(float amp, float requested, float current) {
  const float change = current > 0.0f ? 1.0f - requested / current : -1.0f;
  const float limit = 0.1f * std::max(std::abs(amp), 1.0f);
  return std::clamp(0.1f * change, -limit, limit);
}

// The control term near one end: the fraction a of the interval next to
// it, the exponent b; 0 beyond the fraction.
float control_term(float dist, float a, float b) {
  const float base = 1.0f - dist / a;
  return base > 0.0f ? std::pow(base, b) : 0.0f;
}

}  // namespace

void espace(std::span<float> xs, float start, float end, float ds1, float ds2, float a1, float b1,
            float a2, float b2) {
  const int n = static_cast<int>(xs.size());
  if (n < 1) return;
  View1<float> x(xs.data(), n);
  x(1) = start;
  if (n >= 2) x(n) = end;
  if (n < 3) return;
  const float fn = static_cast<float>(n - 1);
  for (int k = 2; k <= n - 1; ++k)
    x(k) = (static_cast<float>(k - 1) * end + static_cast<float>(n - k) * start) / fn;
  const float l = end - start;
  if (l < 1.0e-7f) return;
  if (n == 3) {
    // The middle point by the ratio of the two spacings; linear when they
    // sum to 0 (no ratio).
    if (ds1 + ds2 != 0.0f) x(2) = 0.5f * (start + end + l * (ds1 - ds2) / (ds1 + ds2));
    return;
  }
  if (a1 < 1.0e-7f) a1 = 1.0f;
  if (b1 < 1.0e-7f) b1 = 2.0f;
  if (a2 < 1.0e-7f) a2 = 1.0f;
  if (b2 < 1.0e-7f) b2 = 2.0f;
  const float h2l = l / (fn * fn);
  float p = 0.0f, q = 0.0f;
  auto relax = [&](int k) {
    const float s = 0.5f * ((x(k) - x(1)) / l + static_cast<float>(k - 1) / fn);
    const float f = p * control_term(s, a1, b1) - q * control_term(1.0f - s, a2, b2);
    const float corr = 0.5f * (x(k - 1) + x(k + 1) - h2l * f) - x(k);
    x(k) = x(k) + 0.75f * corr;
    return std::abs(corr);
  };
  for (int sweep = 1; sweep <= 100 * n; ++sweep) {
    p += amplitude_step(p, ds1, x(2) - x(1));
    q += amplitude_step(q, ds2, x(n) - x(n - 1));
    float largest = 0.0f;
    if (sweep % 2 == 1)
      for (int k = 2; k <= n - 1; ++k) largest = std::max(largest, relax(k));
    else
      for (int k = n - 1; k >= 2; --k) largest = std::max(largest, relax(k));
    if (largest / std::abs(l) < 1.0e-7f) return;
  }
}

}  // namespace shared
