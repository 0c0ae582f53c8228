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

// The values that the corner terms of the field blend, the same at every
// point: at each corner the value along its edge i = 1 or i = imax (t),
// along its edge j = 1 or j = jmax (s), and the base taken off after the
// blend (0 where it is taken off before). Corners in the order (1, 1),
// (imax, 1), (1, jmax), (imax, jmax).
struct CornerValues {
  float t[4], s[4], b[4];
};

// From the corner points' own edge values.
CornerValues own_corners(View2<const float> es, View2<const float> et, View2<const float> base, int imax, int jmax) {
  return {{et(1, 1), et(1, 2), et(jmax, 1), et(jmax, 2)},
          {es(1, 1), es(imax, 1), es(1, 2), es(imax, 2)},
          {base(1, 1), base(imax, 1), base(1, jmax), base(imax, jmax)}};
}

// From the edge values one point in from each corner along its two edges,
// each less the base there.
CornerValues inner_corners(View2<const float> es, View2<const float> et, View2<const float> base, int imax,
                           int jmax) {
  return {{et(2, 1) - base(1, 2), et(2, 2) - base(imax, 2), et(jmax - 1, 1) - base(1, jmax - 1),
           et(jmax - 1, 2) - base(imax, jmax - 1)},
          {es(2, 1) - base(2, 1), es(imax - 1, 1) - base(imax - 1, 1), es(2, 2) - base(2, jmax),
           es(imax - 1, 2) - base(imax - 1, jmax)},
          {0.0f, 0.0f, 0.0f, 0.0f}};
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
  const CornerValues k =
      inner ? inner_corners(edge_s, edge_t, base, imax, jmax) : own_corners(edge_s, edge_t, base, imax, jmax);
  for (int j = 1; j <= jmax; ++j) {
    const float fa = d[kEdgeJ1].factor(static_cast<float>(j - 1) * deta);
    const float fb = d[kEdgeJmax].factor(static_cast<float>(jmax - j) * deta);
    for (int i = 1; i <= imax; ++i) {
      const float fc = fcv[static_cast<std::size_t>(i)], fd = fdv[static_cast<std::size_t>(i)];
      const float d11 = corner(fc, k.t[0], fa, k.s[0]) - k.b[0], dn1 = corner(fd, k.t[1], fa, k.s[1]) - k.b[1];
      const float d1n = corner(fc, k.t[2], fb, k.s[2]) - k.b[2], dnn = corner(fd, k.t[3], fb, k.s[3]) - k.b[3];
      const float sum_delta =
          fa * (edge_s(i, 1) - base(i, 1)) + fb * (edge_s(i, 2) - base(i, jmax)) +
          fc * (edge_t(j, 1) - base(1, j)) + fd * (edge_t(j, 2) - base(imax, j)) -
          fa * (fc * d11 + fd * dn1) - fb * (fc * d1n + fd * dnn);
      const float t = (fa + fb) + (fc + fd) - (fa + fb) * (fc + fd);
      f(i, j) = w * (base(i, j) + sum_delta) + (1.0f - w) * (base(i, j) + t * sum_delta);
    }
  }
}

}  // namespace shared::grid_detail
