// The wake-axes transform. Forward, a point relative to the reference
// point and the sink is turned by the inverse of the attitude placement
// (the rotation R that undoes heel and trim, by rows (ct, st, 0),
// (-ch·st, ch·ct, sh), (st·sh, -ct·sh, ch)) into the boat's own axes, and
// its (x, y) in the centreplane turned by the levelling angle about z and
// shifted so that the still water line is y = 0; back is the exact
// transpose. The terms are evaluated in the order written.
#include "wake_axes/wkaxes.hpp"

#include <cmath>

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

inline void forward(const WakeAxes& a, float& x, float& y, float& z) {
  const float dx = x - a.xrp, dy = y - a.yrp - a.sink, dz = z - a.zrp;
  const float u = a.ct * dx + a.st * dy;
  const float v = -a.ch * a.st * dx + a.ch * a.ct * dy + a.sh * dz;
  const float w = a.st * a.sh * dx - a.ct * a.sh * dy + a.ch * dz;
  const float vb = v + a.yrp;
  x = a.xrp + a.ca * u - a.sa * vb;
  y = a.sa * u + a.ca * vb + a.c;
  z = w + a.zrp;
}

inline void back(const WakeAxes& a, float& x, float& y, float& z) {
  const float g = y - a.c, e = x - a.xrp;
  const float u = a.ca * e + a.sa * g;
  const float v = a.ca * g - a.sa * e - a.yrp;
  const float w = z - a.zrp;
  x = a.ct * u - a.ch * a.st * v + a.st * a.sh * w + a.xrp;
  y = a.st * u + a.ch * a.ct * v - a.ct * a.sh * w + a.yrp + a.sink;
  z = a.sh * v + a.ch * w + a.zrp;
}

template <void (*turn)(const WakeAxes&, float&, float&, float&)>
void turn_grid(const WakeAxes& a, const shared::Grid& g) {
  for (int j = 1; j <= g.jmax; ++j) {
    const shared::View1<float> x = g.x.column(j), y = g.y.column(j), z = g.z.column(j);
    for (int i = 1; i <= g.imax; ++i) turn(a, x(i), y(i), z(i));
  }
}

}  // namespace

void wkaxes(const WakeAxes& a, shared::Grid g, int idir) {
  if (idir > 0)
    turn_grid<forward>(a, g);
  else if (idir < 0)
    turn_grid<back>(a, g);
}

void wkaxes(const WakeAxes& a, float& x, float& y, float& z, int idir) {
  if (idir > 0)
    forward(a, x, y, z);
  else if (idir < 0)
    back(a, x, y, z);
}

void copy2d(shared::ConstGrid from, shared::Grid to) {
  for (int j = 1; j <= from.jmax; ++j)
    for (int i = 1; i <= from.imax; ++i) {
      to.x(i, j) = from.x(i, j);
      to.y(i, j) = from.y(i, j);
      to.z(i, j) = from.z(i, j);
    }
}

}  // namespace tornev
