// The boat's vertical at the trial attitude, and the inner row of the free
// surface lifted along it from the hull waterline to the water level.
#include <cmath>

#include "surface/freesurface_edges/edges.hpp"

namespace tornev::fs {

bool vertical(const State& t, Vertical& v) {
  const float pi = std::acos(-1.0f);
  const float theta = pi / 180.0f * t.rconst.trim, phi = pi / 180.0f * t.rconst.heel;
  const float ct = std::cos(theta), st = std::sin(theta), ch = std::cos(phi), sh = std::sin(phi);
  if (!(std::fabs(ch) >= 1.0e-6f)) return false;
  const float d = ch * ch * (ct * ct) + st * st;
  v.dxdy = st * ct * (sh * sh) / d;
  v.dzdy = sh * ch * ct / d;
  return true;
}

void fsjmin(Surface g, Waterline wl, Vertical v) {
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= g.ni; ++i) {
      const int w = g.ni + 1 - i;
      const float dy = g.pn(i, 1, k) - wl.y(w, k);
      g.x(i, 1, k) = wl.x(w, k) + v.dxdy * dy;
      g.y(i, 1, k) = wl.y(w, k) + dy;
      g.z(i, 1, k) = wl.z(w, k) + v.dzdy * dy;
    }
}

}  // namespace tornev::fs
