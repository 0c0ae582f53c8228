// The inner row's change behind a transom carried along the free-surface
// lines: the displacement of each j-line's first point from the elevation
// fades toward the outer boundary by an implicit smoothing law over the
// line's horizontal arc length.
#include <cmath>
#include <span>

#include "surface/freesurface_paneling/paneling.hpp"
#include "shared/arc.hpp"

namespace tornev::fspanel {

namespace {

std::span<float> first(shared::View1<float> v, int n) { return {v.data(), static_cast<std::size_t>(n)}; }

// The displacement along one line, w5(1) = d to w5(n) = 0: d - kappa d''
// = 0 at the inner points over the arc lengths w4. A point next to a cell
// of no length has no second difference and holds (0).
void displacement(float d, float kappa, const LineWork& w, int n) {
  w.w6(1) = 0.0f;
  w.w5(1) = d;
  for (int j = 2; j <= n - 1; ++j) {
    const float hp = w.w4(j) - w.w4(j - 1), hn = w.w4(j + 1) - w.w4(j);
    if (!(hp > 0.0f && hn > 0.0f)) {
      w.w6(j) = 0.0f;
      w.w5(j) = 0.0f;
      continue;
    }
    const float a = -2.0f * kappa / (hp * (hp + hn));
    const float b = 1.0f + 2.0f * kappa / (hp * hn);
    const float c = -2.0f * kappa / (hn * (hp + hn));
    const float den = b - a * w.w6(j - 1);
    w.w6(j) = c / den;
    w.w5(j) = (0.0f - a * w.w5(j - 1)) / den;
  }
  w.w5(n) = 0.0f;
  for (int j = n - 1; j >= 2; --j) w.w5(j) = w.w5(j) - w.w6(j) * w.w5(j + 1);
}

}  // namespace

void irsfs(State& t, fs::Surface g, float kappa, fs::Vertical v, LineWork w) {
  const int ni = g.ni, nj = g.nj;
  const float tolerance = 1.0e-6f * t.rconst.xlboat;
  std::int32_t& side = t.iconst.iside;
  for (side = 1; side <= t.iconst.nside; ++side) {
    const int k = side;
    for (int i = 1; i <= ni; ++i) {
      const float d = g.y(i, 1, k) - g.pn(i, 1, k);
      if (std::abs(d) <= tolerance) continue;
      w.w1(1) = g.x(i, 1, k) - v.dxdy * d;
      w.w2(1) = g.y(i, 1, k) - d;
      w.w3(1) = g.z(i, 1, k) - v.dzdy * d;
      for (int j = 2; j <= nj; ++j) w.w1(j) = g.x(i, j, k), w.w2(j) = g.y(i, j, k), w.w3(j) = g.z(i, j, k);
      shared::arc2(first(w.w1, nj), first(w.w3, nj), first(w.w4, nj));
      // Lengths in cells of the line: the law is the same in every unit.
      const float cell = w.w4(nj) / static_cast<float>(nj - 1);
      if (cell > 0.0f)
        for (int j = 1; j <= nj; ++j) w.w4(j) = w.w4(j) / cell;
      displacement(d, kappa, w, nj);
      for (int j = 2; j <= nj - 1; ++j) {
        const float dj = w.w5(j);
        g.x(i, j, k) += v.dxdy * dj;
        g.y(i, j, k) += dj;
        g.z(i, j, k) += v.dzdy * dj;
      }
    }
  }
}

}  // namespace tornev::fspanel
