// The hydrostatic pressure and the unit friction of a network's panels,
// from their centroids, unit normals and areas: no panel is clipped at the
// water plane, so the networks integrated lie wholly in the water.
#include <cmath>

#include "floating/statics/statics.hpp"

namespace tornev::statics {

namespace {

template <bool kFriction>
HullSums integrate(const State& t, const PanelRows& p, const shared::Point& ref) {
  HullSums s;
  const float rg = t.rconst.grav * t.rconst.density;
  float c = 0.0f, sn = 0.0f;
  if constexpr (kFriction) {
    const float pi = std::acos(-1.0f);
    const float psi = (pi * t.rconst.alp) / 180.0f;
    c = std::cos(psi);
    sn = std::sin(psi);
  }
  for (int j = 1; j <= p.nj; ++j)
    for (int i = 1; i <= p.ni; ++i) {
      const float a = p.area(i, j);
      const float nx = p.xn(i, j), ny = p.yn(i, j), nz = p.zn(i, j);
      const float dx = p.xc(i, j) - ref.x, dy = p.yc(i, j) - ref.y, dz = p.zc(i, j) - ref.z;
      const float q = (rg * p.yc(i, j)) * a;
      s.fx -= q * nx;
      s.fy -= q * ny;
      s.fz -= q * nz;
      s.mx -= q * (dy * nz - dz * ny);
      s.my -= q * (dz * nx - dx * nz);
      s.mz -= q * (dx * ny - dy * nx);
      s.area += a;
      if constexpr (kFriction) {
        s.fmx += a * dy * sn;
        s.fmy += a * (dz * c - dx * sn);
        s.fmz -= a * dy * c;
      }
    }
  if constexpr (kFriction) {
    s.ffx = s.area * c;
    s.ffy = 0.0f;
    s.ffz = s.area * sn;
  }
  return s;
}

}  // namespace

HullSums nethyd(const State& t, const PanelRows& p, const shared::Point& ref) { return integrate<false>(t, p, ref); }

HullSums netvis(const State& t, const PanelRows& p, const shared::Point& ref) { return integrate<true>(t, p, ref); }

}  // namespace tornev::statics
