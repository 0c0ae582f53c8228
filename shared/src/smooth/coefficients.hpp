// The grid coefficients of the one-dimensional smoothing at an interior
// point i of the positions s.
#pragma once

#include "shared/array.hpp"

namespace shared::smooth_detail {

// The three-point second-derivative weights A, B, C at s(i) and E = eps
// times the square of the mean spacing.
struct Row {
  float a = 0, b = 0, c = 0, e = 0;
};

inline Row row(View1<const float> s, int i, float eps) {
  const float dm = s(i) - s(i - 1), dp = s(i + 1) - s(i);
  const float sigma = dm + dp;
  Row r;
  r.e = (sigma * 0.5f) * (sigma * 0.5f) * eps;
  // A point at zero distance from a neighbour (or between coinciding
  // neighbours) has no weights: they would divide by zero. A, B, C = 0
  // make its row x(i) = f(i): the point is held.
  if (dm == 0.0f || dp == 0.0f || sigma == 0.0f) return r;
  r.a = 2.0f / (dm * sigma);
  r.b = 0.0f - 2.0f / (dm * dp);
  r.c = 2.0f / (dp * sigma);
  return r;
}

// The fraction of the way from s(i - 1) to s(i + 1) at which s(i) lies;
// held is set where the two neighbours coincide (no chord to move to).
inline float chord_fraction(View1<const float> s, int i, bool& held) {
  const float dm = s(i) - s(i - 1), dp = s(i + 1) - s(i);
  held = dm + dp == 0.0f;
  return held ? 0.0f : dm / (dm + dp);
}

}  // namespace shared::smooth_detail
