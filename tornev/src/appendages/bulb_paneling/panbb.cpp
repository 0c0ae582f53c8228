// The bulb's base: on each half the tail section of the generated bulb
// grid (the line i = iobl) closed by rows that run straight from each
// section point to the section's centre point, when every segment of the
// section turns about that centre in the half's own sense; lbase records
// the outcome. The base is placed at the case attitude as the bulb is.
#include <cmath>

#include "appendages/bulb_paneling/bulb_paneling.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"

namespace tornev {

namespace {

using bulbpanel::View3;

struct Base {
  View3<float> x, y, z;
  int ni = 0, nj = 0;
  shared::Grid half(int side) const {
    return {.x = x.slab(side), .y = y.slab(side), .z = z.slab(side), .imax = ni, .jmax = nj};
  }
};

Base base(State& t, Pointer x, Pointer y, Pointer z) {
  const int ni = t.isizes.iobb, nj = t.isizes.jobb;
  const auto a = [&](Pointer p) { return t.reals(p.side(1), ni, nj, 2); };
  return {a(x), a(y), a(z), ni, nj};
}

// The section test and the build, from the generated bulb grid.
void build(State& t) {
  const ISizes& s = t.isizes;
  const bulbpanel::BulbGrid g = bulbpanel::generated_bulb(t);
  const int n = s.iobl, rows = s.jobl, top = s.jobls(1);
  const auto at = [&](const View3<float>& a, int j, int side) { return a(n, j, side); };
  const float xm = 0.25f * (at(g.x, rows, 1) + at(g.x, 1, 1) + at(g.x, 1, 2) + at(g.x, rows, 2));
  const float ym = 0.25f * (at(g.y, rows, 1) + at(g.y, 1, 1) + at(g.y, 1, 2) + at(g.y, rows, 2));
  const float zm = 0.25f * (at(g.z, rows, 1) + at(g.z, 1, 1) + at(g.z, 1, 2) + at(g.z, rows, 2));
  bool& lbase = t.logics.lbase;
  lbase = true;
  const float smallest = 1.0e-6f * t.rconst.xlboat;
  // Each band's segments, side 2 first. The halves run from the top to the
  // bottom on mirrored sides, so each is tested in its own sense: the
  // triangle of a segment and the centre, signed in the y-z plane, times
  // 2 side - 3.
  for (int side = 2; side >= 1; --side) {
    const float sense = static_cast<float>(2 * side - 3);
    for (int j = 1; j <= rows - 1; ++j) {
      if (j == top) continue;  // the step from the upper band to the lower
      const float y1 = at(g.y, j, side), y2 = at(g.y, j + 1, side);
      const float z1 = at(g.z, j, side), z2 = at(g.z, j + 1, side);
      const float a = sense * (0.5f * ((z2 - z1) * (ym - (y1 + y2) * 0.5f) - (zm - (z2 + z1) * 0.5f) * (y2 - y1)));
      if (a <= 0.0f || std::sqrt(a) < smallest) lbase = false;
    }
  }
  if (!lbase) return;
  const Base b = base(t, ptr::mxbbt, ptr::mybbt, ptr::mzbbt);
  for (int side = 1; side <= 2; ++side) {
    const shared::Grid h = b.half(side);
    for (int j = 1; j <= rows; ++j)
      for (int k = 1; k <= b.ni; ++k) {
        const float f = static_cast<float>(k - 1) / static_cast<float>(b.ni - 1);
        const float qx = at(g.x, j, side), qy = at(g.y, j, side), qz = at(g.z, j, side);
        h.x(k, j) = qx + f * (xm - qx);
        h.y(k, j) = qy + f * (ym - qy);
        h.z(k, j) = qz + f * (zm - qz);
      }
  }
}

}  // namespace

void panbb(State& t, int reuse) {
  const float start = shared::timers();
  if (reuse == 0) build(t);
  if (t.logics.lbase) {
    const Base built = base(t, ptr::mxbbt, ptr::mybbt, ptr::mzbbt), placed = base(t, ptr::mxbb, ptr::mybb, ptr::mzbb);
    for (int side = 1; side <= 2; ++side) appendage::netfloat(t, built.half(side), placed.half(side));
  }
  shared::run_time(t.out, "panbb", start);
}

}  // namespace tornev
