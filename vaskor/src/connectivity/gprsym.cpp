// Neighbour positions and image factors: for every side with a velocity
// neighbour the neighbour's control point, mirrored in the symmetry or the
// ground plane for an image neighbour; for every side with a
// pressure-gradient neighbour the two image sign factors.
#include <cmath>
#include <string>

#include "connectivity/connectivity.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace connectivity {

Plane image_plane(const State& s, int k, int side) {
  const bool lsym = s.caselg.lsym;
  const bool lgpr = s.caselg.lgpr;
  if (lsym && lgpr) {
    const auto& p = s.pans;
    const int e = next_corner(side);
    const float ysym = s.case_.ysym;
    const float a = std::fabs(p.y(k, side) - ysym) + std::fabs(p.y(k, e) - ysym);
    const float b = std::fabs(p.z(k, side)) + std::fabs(p.z(k, e));
    return a <= b ? Plane::Symmetry : Plane::Ground;
  }
  if (lgpr) return Plane::Ground;
  if (lsym) return Plane::Symmetry;
  return Plane::None;
}

namespace {

// The plane of an image neighbour (nb, sd) of side `side` of panel k;
// stops the run when neither plane is on.
Plane required_plane(State& s, std::string_view routine, int k, int side, int nb, int sd,
                     bool gradient) {
  const Plane plane = image_plane(s, k, side);
  if (plane != Plane::None) return plane;
  s.out.line(" error in " + std::string(routine) + " ...");
  s.out.write("(a,i6,a,i6,a,i6,a,i6)", " panel k=", k, ", side ns=", side,
              gradient ? ", ngppan=" : ", nvlpan=", nb, gradient ? ", ngpsid=" : ", nvlsid=", sd);
  shared::stop_with_line(s.out, " but no symmetry or ground plane was specified");
}

}  // namespace

void clear_neighbour_geometry(State& s, int k, int side) {
  auto& pl = s.plpplq;
  pl.xnab(k, side) = 0.0f;
  pl.ynab(k, side) = 0.0f;
  pl.znab(k, side) = 0.0f;
  pl.vsym(k, side) = 1.0f;
  pl.wgpr(k, side) = 1.0f;
}

void place_velocity_neighbour(State& s, std::string_view routine, int k, int side) {
  const int nb = s.nabors.nvlpan(k, side);
  const int sd = s.nabors.nvlsid(k, side);
  if (nb < 1 || sd == 0) return;
  const auto& p = s.pans;
  const float ysym = s.case_.ysym;
  float x = p.xc(nb);
  float y = p.yc(nb);
  float z = p.zc(nb);
  if (sd < 0) {
    if (required_plane(s, routine, k, side, nb, sd, false) == Plane::Symmetry)
      y = ysym - (y - ysym);
    else
      z = 0.0f - z;
  }
  auto& pl = s.plpplq;
  pl.xnab(k, side) = x;
  pl.ynab(k, side) = y;
  pl.znab(k, side) = z;
}

void place_gradient_neighbour(State& s, std::string_view routine, int k, int side) {
  const int nb = s.nabors.ngppan(k, side);
  const int sd = s.nabors.ngpsid(k, side);
  if (nb < 1 || sd == 0) return;
  auto& pl = s.plpplq;
  pl.vsym(k, side) = 1.0f;
  pl.wgpr(k, side) = 1.0f;
  if (sd > 0) return;
  if (required_plane(s, routine, k, side, nb, sd, true) == Plane::Symmetry)
    pl.vsym(k, side) = -1.0f;
  else
    pl.wgpr(k, side) = -1.0f;
}

}  // namespace connectivity

void gprsym(State& s) {
  const float t0 = shared::timers();
  // Sides without a neighbour get defined values: no position, and the
  // factors of an ordinary neighbour.
  s.plpplq.xnab.fill(0.0f);
  s.plpplq.ynab.fill(0.0f);
  s.plpplq.znab.fill(0.0f);
  s.plpplq.vsym.fill(1.0f);
  s.plpplq.wgpr.fill(1.0f);
  // All velocity neighbours first: a velocity image without a plane stops
  // the run before any pressure-gradient image is looked at.
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k)
    for (int side = 1; side <= 4; ++side)
      connectivity::place_velocity_neighbour(s, "gprsym", k, side);
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k)
    for (int side = 1; side <= 4; ++side)
      connectivity::place_gradient_neighbour(s, "gprsym", k, side);
  shared::run_time(s.out, "gprsym", t0);
}

}  // namespace vaskor
