// Vinokur's distribution with matched end gaps: a secant iteration on the
// slopes handed to vink.
#include <cmath>

#include "shared/array.hpp"
#include "shared/vink.hpp"

namespace shared {

namespace {

// The requested gap can be met only when it is a spacing vink accepts:
// not 0, of the sign of end - start, with a finite ratio to the even gap.
bool accepted(float l, int n, float ds) {
  const float s = l / (static_cast<float>(n - 1) * ds);
  return l != 0.0f && s > 0.0f && std::isfinite(s);
}

// The first correction of a slope from the curvature at one end.
float first_end(View1<float> x) {
  return 0.5f * (2.0f * x(1) - 5.0f * x(2) + 4.0f * x(3) - x(4));
}
float last_end(View1<float> x, int n) {
  return 0.5f * (2.0f * x(n) - 5.0f * x(n - 1) + 4.0f * x(n - 2) - x(n - 3));
}

void both_ends(std::span<float> xs, View1<float> x, int n, float start, float end, float ds1,
               float ds2) {
  auto eval = [&](float a, float b) { return vink(xs, start, end, a, b, kTwoSided); };
  float a1 = ds1, b1 = ds2;
  eval(a1, b1);
  float a2 = ds1 - first_end(x), b2 = ds2 + last_end(x, n);
  Gaps g = eval(a2, b2);
  float ra = g.gap1 / ds1 - 1.0f, rb = g.gap2 / ds2 - 1.0f;
  for (int pass = 1; pass <= 18; ++pass) {
    const Gaps p = eval(a1, b2);
    const Gaps q = eval(a2, b1);
    const float jaa = (g.gap1 - p.gap1) / ds1, jba = (g.gap2 - p.gap2) / ds2;
    const float jab = (g.gap1 - q.gap1) / ds1, jbb = (g.gap2 - q.gap2) / ds2;
    const float det = jaa * jbb - jab * jba;
    if (std::abs(det) < 1.0e-14f) {
      eval(a2, b2);
      return;
    }
    const float a3 = a2 + (a1 - a2) * (ra * jbb - rb * jab) / det;
    const float b3 = b2 + (b1 - b2) * (rb * jaa - ra * jba) / det;
    g = eval(a3, b3);
    a1 = a2, b1 = b2;
    a2 = a3, b2 = b3;
    ra = g.gap1 / ds1 - 1.0f, rb = g.gap2 / ds2 - 1.0f;
  }
}

// One end: the secant iteration on the slope of that end, the other
// argument handed to vink unchanged as the blend weight.
void one_end(std::span<float> xs, View1<float> x, int n, float start, float end, float ds1,
             float ds2, bool last) {
  const float ds = last ? ds2 : ds1;
  auto eval = [&](float slope) {
    const Gaps g = last ? vink(xs, start, end, ds1, slope, kClusteredLast)
                        : vink(xs, start, end, slope, ds2, kClusteredFirst);
    return (last ? g.gap2 : g.gap1) / ds - 1.0f;
  };
  float b1 = ds;
  float r1 = eval(b1);
  float b2 = ds - (last ? last_end(x, n) : first_end(x));
  float r2 = eval(b2);
  for (int pass = 1; pass <= 18; ++pass) {
    if (std::abs(r2 - r1) < 1.0e-7f) {
      eval(b2);
      return;
    }
    const float b3 = b2 - (b2 - b1) * r2 / (r2 - r1);
    const float r3 = eval(b3);
    b1 = b2, b2 = b3;
    r1 = r2, r2 = r3;
  }
}

}  // namespace

void vinkiter(std::span<float> xs, float start, float end, float ds1, float ds2, int mode) {
  if (mode != kTwoSided && mode != kClusteredLast && mode != kClusteredFirst) return;
  const int n = static_cast<int>(xs.size());
  const float l = end - start;
  const bool ok = n >= 4 && (mode == kClusteredLast || accepted(l, n, ds1)) &&
                  (mode == kClusteredFirst || accepted(l, n, ds2));
  // Too few points for the end corrections, or a requested gap that the
  // residuals would divide by: one evaluation, no iteration.
  if (!ok) {
    vink(xs, start, end, ds1, ds2, mode);
    return;
  }
  View1<float> x(xs.data(), n);
  if (mode == kTwoSided)
    both_ends(xs, x, n, start, end, ds1, ds2);
  else
    one_end(xs, x, n, start, end, ds1, ds2, mode == kClusteredLast);
}

}  // namespace shared
