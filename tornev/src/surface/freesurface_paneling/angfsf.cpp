// The targets of the free-surface rows: first-cell spacings from the two
// sides' corner cells, the inner row's angles from its bow and stern
// regions, the outer row's aimed at the inner row and blended toward a
// right angle away from its ends.
#include <algorithm>
#include <cmath>
#include <span>

#include "surface/freesurface_paneling/angfsf_row.hpp"
#include "shared/smooth.hpp"

namespace tornev::fspanel {

namespace {

using detail::Row;
using shared::Vec3;

Vec3 at(const shared::ConstGrid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

std::span<const float> span_of(shared::View1<const float> v, int n) {
  return {v.data(), static_cast<std::size_t>(n)};
}
std::span<float> span_of(shared::View1<float> v, int n) { return {v.data(), static_cast<std::size_t>(n)}; }

// The spacings of a row: this side's corner cells at the ends, linear in
// arc length between the two sides' mean corner cells, smoothed twice.
void spacings(const Row& r, Vec3 a1, Vec3 an) {
  r.deltas(1) = shared::length(r.v1);
  r.deltas(r.n) = shared::length(r.vn);
  const float l1 = shared::length(a1), ln = shared::length(an);
  for (int i = 2; i <= r.n - 1; ++i) r.deltas(i) = (1.0f - r.s(i)) * l1 + r.s(i) * ln;
  for (int pass = 1; pass <= 2; ++pass) {
    shared::irsfix(span_of(r.s, r.n), span_of(r.deltas, r.n), 1.0f);
    shared::ersfix(span_of(r.s, r.n), span_of(r.deltas, r.n), 1.0f);
  }
}

// An end's target vector: along the mean corner cell of the two sides with
// this side's corner length; along this side's own cell where the mean
// cell has no length (the two sides' cells cancel), and none where that
// has none either.
Vec3 end_target(float delta, Vec3 mean, Vec3 own) {
  const float lm = shared::length(mean);
  if (lm > 0.0f) return (delta * mean) / lm;
  const float lo = shared::length(own);
  if (lo > 0.0f) return (delta * own) / lo;
  return {};
}

// The outer row: the lines aimed at their inner-row points, then relaxed
// halfway toward a right angle away from the ends.
void outer_row(const Row& r, Blend blend) {
  const float pi = std::acos(-1.0f);
  const int n = r.n;
  r.angles(1) = detail::angle_between(r.tangent.get(1), r.target.get(1));
  r.angles(n) = detail::angle_between(r.tangent.get(n), r.target.get(n));
  for (int i = 2; i <= n - 1; ++i) r.angles(i) = detail::angle_between(r.tangent.get(i), r.point(i) - at(r.g, i, 1));
  const float ggl = -2.3f / std::max(blend.aft, 1.0e-6f), ggr = -2.3f / std::max(blend.fwd, 1.0e-6f), gmin = -75.0f;
  for (int i = 1; i <= n; ++i) {
    const float s = r.s(i), b = r.angles(i);
    const float m = (b + pi / 2.0f) / 2.0f;
    const float eterm = std::exp(std::max({ggl * s, ggr * (1.0f - s), gmin}));
    r.angles(i) = m + eterm * (b - m);
  }
  for (int i = 1; i <= n; ++i) r.anglei(i) = r.angles(i);
}

}  // namespace

void angfsf(shared::Printer& out, shared::ConstGrid g, shared::ConstGrid other, int side, shared::View2<const float> s,
            shared::EdgeTargets t, shared::View2<float> anglei, HullWaterline wl, Blend blend, shared::EdgeScratch w,
            fs::Vertical v) {
  const int n = g.imax;
  for (int js = 1; js <= 2; ++js) {
    const int j0 = js == 1 ? 1 : g.jmax, j1 = js == 1 ? 2 : g.jmax - 1;
    const float dj = js == 1 ? 1.0f : -1.0f;
    const auto cell = [&](const shared::ConstGrid& grid, int i) { return dj * (at(grid, i, j1) - at(grid, i, j0)); };
    Row r{g,
          j0,
          n,
          static_cast<float>(2 * side - 3),
          s.column(js),
          t.deltas.column(js),
          t.angles.column(js),
          anglei.column(js),
          {w.xxi, w.yxi, w.zxi},
          {w.xet, w.yet, w.zet},
          cell(g, 1),
          cell(g, n)};
    const Vec3 a1 = 0.5f * (r.v1 + cell(other, 1)), an = 0.5f * (r.vn + cell(other, n));
    spacings(r, a1, an);
    r.tangent.set(1, r.point(2) - r.point(1));
    for (int i = 2; i <= n - 1; ++i) r.tangent.set(i, (r.point(i + 1) - r.point(i - 1)) / 2.0f);
    r.tangent.set(n, r.point(n) - r.point(n - 1));
    r.target.set(1, end_target(r.deltas(1), a1, r.v1));
    r.target.set(n, end_target(r.deltas(n), an, r.vn));
    if (js == 1)
      detail::inner_row(out, r, wl, v);
    else
      outer_row(r, blend);
  }
}

}  // namespace tornev::fspanel
