// The wake-axes transform. Forward, a point relative to the reference
// point and the sink is turned by the inverse of the attitude placement
// (the rotation R that undoes heel and trim, by rows (ct, st, 0),
// (-ch·st, ch·ct, sh), (st·sh, -ct·sh, ch)) into the boat's own axes, and
// its (x, y) in the centreplane turned by the levelling angle about z and
// shifted so that the still water line is y = 0; back is the exact
// transpose. The terms are evaluated in the order written.
#include "appendages/wake_axes/wkaxes.hpp"

#include <algorithm>
#include <cmath>

#include "shared/vec3.hpp"

namespace tornev {

WakeAxes wake_axes(const RConst& r) {
  WakeAxes a;
  a.xrp = r.xrp, a.yrp = r.yrp, a.zrp = r.zrp, a.sink = r.sink;
  const float pi = std::acos(-1.0f);
  const float heel = (pi / 180.0f) * r.heel, trim = (pi / 180.0f) * r.trim;
  a.ch = std::cos(heel), a.sh = std::sin(heel);
  a.ct = std::cos(trim), a.st = std::sin(trim);
  a.chct = a.ch * a.ct;
  if (!a.defined()) return a;
  // The one-argument arctangent keeps the levelling within +-90 degrees.
  const float level = std::atan(a.st / a.chct);
  a.ca = std::cos(level);
  a.sa = a.st * a.ca / a.chct;
  a.c = -a.ca * (a.yrp * a.ch * a.ct - a.ct * a.sh * a.zrp - a.yrp - a.sink) / a.chct;
  return a;
}

namespace {

using shared::Vec3;

inline Vec3 forward(const WakeAxes& a, float x, float y, float z) {
  const float dx = x - a.xrp, dy = y - a.yrp - a.sink, dz = z - a.zrp;
  const float u = a.ct * dx + a.st * dy;
  const float v = -a.ch * a.st * dx + a.ch * a.ct * dy + a.sh * dz;
  const float w = a.st * a.sh * dx - a.ct * a.sh * dy + a.ch * dz;
  const float vb = v + a.yrp;
  return {a.xrp + a.ca * u - a.sa * vb, a.sa * u + a.ca * vb + a.c, w + a.zrp};
}

inline Vec3 back(const WakeAxes& a, float x, float y, float z) {
  const float g = y - a.c, e = x - a.xrp;
  const float u = a.ca * e + a.sa * g;
  const float v = a.ca * g - a.sa * e - a.yrp;
  const float w = z - a.zrp;
  return {a.ct * u - a.ch * a.st * v + a.st * a.sh * w + a.xrp,
          a.st * u + a.ch * a.ct * v - a.ct * a.sh * w + a.yrp + a.sink, a.sh * v + a.ch * w + a.zrp};
}

using Turn = Vec3 (*)(const WakeAxes&, float, float, float);

// n points of three distinct arrays, turned in place or from three others:
// written so that the compiler may turn several points at once (each
// point's arithmetic stays as written).
template <Turn turn>
void turn_block(const WakeAxes& a, float* __restrict x, float* __restrict y, float* __restrict z, int n) {
  const WakeAxes k = a;  // held apart from the points it turns
  for (int i = 0; i < n; ++i) {
    const Vec3 p = turn(k, x[i], y[i], z[i]);
    x[i] = p.x, y[i] = p.y, z[i] = p.z;
  }
}
template <Turn turn>
void turn_block(const WakeAxes& a, const float* __restrict xs, const float* __restrict ys,
                const float* __restrict zs, float* __restrict x, float* __restrict y, float* __restrict z, int n) {
  const WakeAxes k = a;
  for (int i = 0; i < n; ++i) {
    const Vec3 p = turn(k, xs[i], ys[i], zs[i]);
    x[i] = p.x, y[i] = p.y, z[i] = p.z;
  }
}

// The first imax by jmax points of the grids as blocks of points that
// follow each other: one block when every grid's columns follow without a
// gap (its leading dimension is imax), else one per column; f(j, n) for
// the block from point (1, j) of n points. The blocks' first and last
// points are reached through the views, so that a bounds-checked build
// checks every block.
template <class F, class... G>
void blocks(int imax, int jmax, F f, const G&... g) {
  if (imax <= 0 || jmax <= 0) return;
  const bool whole = ((g.idim() == imax) && ...);
  for (int j = 1; j <= (whole ? 1 : jmax); ++j) {
    const int last = whole ? jmax : j;
    ((void)g.x.at(imax, last), ...);
    ((void)g.y.at(imax, last), ...);
    ((void)g.z.at(imax, last), ...);
    f(j, whole ? imax * jmax : imax);
  }
}

template <Turn turn>
void turn_grid(const WakeAxes& a, const shared::Grid& g) {
  blocks(g.imax, g.jmax, [&](int j, int n) { turn_block<turn>(a, g.x.at(1, j), g.y.at(1, j), g.z.at(1, j), n); }, g);
}

template <Turn turn>
void turn_grid(const WakeAxes& a, const shared::ConstGrid& from, const shared::Grid& to) {
  blocks(
      from.imax, from.jmax,
      [&](int j, int n) {
        turn_block<turn>(a, from.x.at(1, j), from.y.at(1, j), from.z.at(1, j), to.x.at(1, j), to.y.at(1, j),
                         to.z.at(1, j), n);
      },
      from, to);
}

}  // namespace

void wkaxes(const WakeAxes& a, shared::Grid g, int idir) {
  if (idir > 0)
    turn_grid<forward>(a, g);
  else if (idir < 0)
    turn_grid<back>(a, g);
}

void wkaxes(const WakeAxes& a, shared::ConstGrid from, shared::Grid to, int idir) {
  if (idir > 0)
    turn_grid<forward>(a, from, to);
  else if (idir < 0)
    turn_grid<back>(a, from, to);
  else
    copy2d(from, to);
}

void wkaxes(const WakeAxes& a, float& x, float& y, float& z, int idir) {
  if (idir == 0) return;
  const Vec3 p = idir > 0 ? forward(a, x, y, z) : back(a, x, y, z);
  x = p.x, y = p.y, z = p.z;
}

void copy2d(shared::ConstGrid from, shared::Grid to) {
  blocks(
      from.imax, from.jmax,
      [&](int j, int n) {
        std::copy_n(from.x.at(1, j), n, to.x.at(1, j));
        std::copy_n(from.y.at(1, j), n, to.y.at(1, j));
        std::copy_n(from.z.at(1, j), n, to.z.at(1, j));
      },
      from, to);
}

}  // namespace tornev
