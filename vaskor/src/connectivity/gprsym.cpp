// Neighbour positions and image factors: for every side with a velocity
// neighbour the neighbour's control point, mirrored in the symmetry or the
// ground plane for an image neighbour; for every side with a
// pressure-gradient neighbour the two image sign factors.
#include <cmath>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"
#include "shared/timers.hpp"

namespace vaskor {

namespace {

enum class Plane { Symmetry, Ground };

// The plane an image side of panel k is mirrored in; stops the run when
// neither plane is on.
Plane image_plane(State& s, int k, int side, int nb, int sd, bool gradient) {
  const bool lsym = s.caselg.lsym;
  const bool lgpr = s.caselg.lgpr;
  if (lsym && lgpr) {
    const auto& p = s.pans;
    const int e = connectivity::next_corner(side);
    const float ysym = s.case_.ysym;
    const float a = std::fabs(p.y(k, side) - ysym) + std::fabs(p.y(k, e) - ysym);
    const float b = std::fabs(p.z(k, side)) + std::fabs(p.z(k, e));
    return a <= b ? Plane::Symmetry : Plane::Ground;
  }
  if (lgpr) return Plane::Ground;
  if (lsym) return Plane::Symmetry;
  s.out.line(" error in gprsym ...");
  s.out.write("(a,i6,a,i6,a,i6,a,i6)", " panel k=", k, ", side ns=", side,
              gradient ? ", ngppan=" : ", nvlpan=", nb, gradient ? ", ngpsid=" : ", nvlsid=", sd);
  s.out.line(" but no symmetry or ground plane was specified");
  throw shared::Stop{1};
}

void positions(State& s) {
  auto& pl = s.plpplq;
  const auto& p = s.pans;
  const float ysym = s.case_.ysym;
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k)
    for (int side = 1; side <= 4; ++side) {
      const int nb = s.nabors.nvlpan(k, side);
      const int sd = s.nabors.nvlsid(k, side);
      if (nb < 1 || sd == 0) continue;
      float x = p.xc(nb);
      float y = p.yc(nb);
      float z = p.zc(nb);
      if (sd < 0) {
        if (image_plane(s, k, side, nb, sd, false) == Plane::Symmetry)
          y = ysym - (y - ysym);
        else
          z = 0.0f - z;
      }
      pl.xnab(k, side) = x;
      pl.ynab(k, side) = y;
      pl.znab(k, side) = z;
    }
}

void factors(State& s) {
  auto& pl = s.plpplq;
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k)
    for (int side = 1; side <= 4; ++side) {
      const int nb = s.nabors.ngppan(k, side);
      const int sd = s.nabors.ngpsid(k, side);
      if (nb < 1 || sd == 0) continue;
      pl.vsym(k, side) = 1.0f;
      pl.wgpr(k, side) = 1.0f;
      if (sd > 0) continue;
      if (image_plane(s, k, side, nb, sd, true) == Plane::Symmetry)
        pl.vsym(k, side) = -1.0f;
      else
        pl.wgpr(k, side) = -1.0f;
    }
}

}  // namespace

void gprsym(State& s) {
  const float t0 = shared::timers();
  // Sides without a neighbour get defined values: no position, and the
  // factors of an ordinary neighbour.
  s.plpplq.xnab.fill(0.0f);
  s.plpplq.ynab.fill(0.0f);
  s.plpplq.znab.fill(0.0f);
  s.plpplq.vsym.fill(1.0f);
  s.plpplq.wgpr.fill(1.0f);
  positions(s);
  factors(s);
  connectivity::run_time(s, "gprsym", t0);
}

}  // namespace vaskor
