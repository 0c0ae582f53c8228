// How close the waterline comes to the transom edge: for every waterline
// point on the hull grid i-lines its distance to the transom edge (the
// last i-line of the hull at the current attitude, a polyline over the
// whole girth) and a weight falling from 1 on the edge to 0 at the mean of
// its two neighbouring spacings; for every waterline edge the mean of its
// points' distances. The weight of the solver's dry-transom edge condition
// on every edge is 0: that condition holds the free surface to the
// transom's edge at atmospheric pressure, which the panels next to the
// edge spread over their own length, a grid length, not the transom's
// depth; it took the stern's pressure recovery over that length, a
// dynamic pressure over about the transom's area, where a ventilated
// transom loses its face's hydrostatic push and makes its hollow. Those
// two are counted with the transom's ventilated share in the static loads
// (floating/statics/transom.cpp), so no waterline edge carries the condition.
#include <algorithm>
#include <cmath>

#include "floating/cutting/cutting.hpp"
#include "shared/vec3.hpp"

namespace tornev::cutting {

namespace {

using shared::distance;
using V3 = shared::Vec3;

// 1 - q within [0, 1]; an undefined or infinite quotient (a spacing or an
// edge of zero length) gives 0.
float weight(float q) {
  if (!std::isfinite(q)) return 0.0f;
  return std::min(1.0f, std::max(0.0f, 1.0f - q));
}

// The distance of p to the polyline of the hull's last i-line.
float to_transom(const shared::ConstGrid& hull, V3 p, float reset) {
  const int i = hull.imax;
  float best = reset;
  for (int j = 1; j <= hull.jmax - 1; ++j) {
    const V3 a{hull.x(i, j), hull.y(i, j), hull.z(i, j)}, b{hull.x(i, j + 1), hull.y(i, j + 1), hull.z(i, j + 1)};
    const float ex = b.x - a.x, ey = b.y - a.y, ez = b.z - a.z;
    const float l2 = ex * ex + ey * ey + ez * ez;
    float t = 0.0f;
    if (l2 > 0.0f) t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey + (p.z - a.z) * ez) / l2, 0.0f, 1.0f);
    const float d = distance(p, {a.x + t * ex, a.y + t * ey, a.z + t * ez});
    if (j == 1 || d < best) best = d;
  }
  return best;
}

}  // namespace

Proximity proximity(State& t) {
  const int n = t.isizes.iohl;
  namespace p = ptr;
  return {t.reals(p::mdcorn.side(1), n, 2), t.reals(p::mwcorn.side(1), n, 2), t.reals(p::mdedge.side(1), n - 1, 2),
          t.reals(p::mwedge.side(1), n - 1, 2)};
}

void dwtran(State& t, shared::ConstGrid hull, const Waterline& wl, const Proximity& pr) {
  const int nside = t.iconst.nside, iohl = t.isizes.iohl;
  const float reset = 1.0e6f * t.rconst.xlboat;
  std::int32_t& s = t.iconst.iside;
  s = nside + 1;
  for (int side = 1; side <= nside; ++side) {
    for (int i = 1; i <= iohl; ++i) pr.dcorn(i, side) = reset, pr.wcorn(i, side) = 0.0f;
    for (int k = 1; k <= iohl - 1; ++k) pr.dedge(k, side) = reset, pr.wedge(k, side) = 0.0f;
  }
  if (!t.logics.tran || iohl < 2) return;
  auto at = [&](int i, int side) { return V3{wl.x(i, side), wl.y(i, side), wl.z(i, side)}; };

  for (int side = 1; side <= nside; ++side) {
    const int o = nside + 1 - side;
    for (int i = 1; i <= iohl; ++i) {
      const V3 p = at(i, side);
      pr.dcorn(i, side) = to_transom(hull, p, reset);
      const float a = i > 1 ? distance(p, at(i - 1, side)) : distance(at(1, o), at(2, side));
      const float b = i < iohl ? distance(at(i + 1, side), p) : distance(at(iohl - 1, o), at(iohl, o));
      pr.wcorn(i, side) = a + b == 0.0f ? 0.0f : weight(pr.dcorn(i, side) / (0.5f * (a + b)));
    }
  }
  for (int side = 1; side <= nside; ++side)
    for (int k = 1; k <= iohl - 1; ++k) pr.dedge(k, side) = 0.5f * (pr.dcorn(k, side) + pr.dcorn(k + 1, side));
}

}  // namespace tornev::cutting
