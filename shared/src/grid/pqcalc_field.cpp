// The field step of the GRAPE update: the edge values of a control
// function faded into the interior and blended with its base.
#include <algorithm>
#include <cmath>
#include <vector>

#include "pqcalc.hpp"

namespace shared::grid_detail {

Decay::Decay(const GrapeLaw& g) : law(g.law), weight(g.weight) {
  if (law > 0) c = -2.3f / std::max(g.decay, 1.0e-6f);
  if (law < 0) c = 1.0f / std::copysign(std::max(std::abs(g.decay), 1.0e-6f), g.decay);
}

float Decay::factor(float t) const {
  if (law > 0) return weight * std::exp(std::max(t * c, -75.0f));
  if (law < 0) return weight * std::min(std::max(1.0f - t * c, 0.0f), 1.0f);
  return 0.0f;
}

namespace {

// The value at a corner: the mean of the two edge values meeting there,
// weighted by the point's factors of the two edges; the plain mean when
// the factors sum to at most 1.0e-6.
float corner(float fa, float va, float fb, float vb) {
  if (fa + fb <= 1.0e-6f) return 0.5f * (va + vb);
  return (fa * va + fb * vb) / (fa + fb);
}

// The corner terms of the field at a point: at each corner the weighted
// mean of the edge values less that of the base's, from the factors fa, fb
// of the edges j = 1, j = jmax and fc, fd of the edges i = 1, i = imax.
struct Corners {
  float d11 = 0, dn1 = 0, d1n = 0, dnn = 0;
};

// From the corner points' own edge values.
Corners own_corners(View2<const float> es, View2<const float> et, View2<const float> base, float fa, float fb,
                    float fc, float fd, int imax, int jmax) {
  return {corner(fc, et(1, 1), fa, es(1, 1)) - base(1, 1), corner(fd, et(1, 2), fa, es(imax, 1)) - base(imax, 1),
          corner(fc, et(jmax, 1), fb, es(1, 2)) - base(1, jmax),
          corner(fd, et(jmax, 2), fb, es(imax, 2)) - base(imax, jmax)};
}

// From the edge values one point in from each corner along its two edges,
// each less the base there.
Corners inner_corners(View2<const float> es, View2<const float> et, View2<const float> base, float fa, float fb,
                      float fc, float fd, int imax, int jmax) {
  return {corner(fc, et(2, 1) - base(1, 2), fa, es(2, 1) - base(2, 1)),
          corner(fd, et(2, 2) - base(imax, 2), fa, es(imax - 1, 1) - base(imax - 1, 1)),
          corner(fc, et(jmax - 1, 1) - base(1, jmax - 1), fb, es(2, 2) - base(2, jmax)),
          corner(fd, et(jmax - 1, 2) - base(imax, jmax - 1), fb, es(imax - 1, 2) - base(imax - 1, jmax))};
}

}  // namespace

void grape_field(View2<float> f, View2<const float> base, View2<const float> edge_s,
                 View2<const float> edge_t, const Decays& d, float w, bool inner, int imax, int jmax) {
  const float dxi = 1.0f / static_cast<float>(imax - 1);
  const float deta = 1.0f / static_cast<float>(jmax - 1);
  // The factors of the edges i = 1 and i = imax depend on i alone: taken
  // once per column rather than at every point, the same values.
  std::vector<float> fcv(static_cast<std::size_t>(imax) + 1), fdv(static_cast<std::size_t>(imax) + 1);
  for (int i = 1; i <= imax; ++i) {
    fcv[static_cast<std::size_t>(i)] = d[kEdgeI1].factor(static_cast<float>(i - 1) * dxi);
    fdv[static_cast<std::size_t>(i)] = d[kEdgeImax].factor(static_cast<float>(imax - i) * dxi);
  }
  for (int j = 1; j <= jmax; ++j) {
    const float fa = d[kEdgeJ1].factor(static_cast<float>(j - 1) * deta);
    const float fb = d[kEdgeJmax].factor(static_cast<float>(jmax - j) * deta);
    for (int i = 1; i <= imax; ++i) {
      const float fc = fcv[static_cast<std::size_t>(i)], fd = fdv[static_cast<std::size_t>(i)];
      const Corners k = inner ? inner_corners(edge_s, edge_t, base, fa, fb, fc, fd, imax, jmax)
                              : own_corners(edge_s, edge_t, base, fa, fb, fc, fd, imax, jmax);
      const float sum_delta =
          fa * (edge_s(i, 1) - base(i, 1)) + fb * (edge_s(i, 2) - base(i, jmax)) +
          fc * (edge_t(j, 1) - base(1, j)) + fd * (edge_t(j, 2) - base(imax, j)) -
          fa * (fc * k.d11 + fd * k.dn1) - fb * (fc * k.d1n + fd * k.dnn);
      const float t = (fa + fb) + (fc + fd) - (fa + fb) * (fc + fd);
      f(i, j) = w * (base(i, j) + sum_delta) + (1.0f - w) * (base(i, j) + t * sum_delta);
    }
  }
}

}  // namespace shared::grid_detail
