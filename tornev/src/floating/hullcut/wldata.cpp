// The final waterline of each side over the panels of the hull database,
// from the side's bow point to its stern point, into slice (1, side).
#include <cmath>

#include "floating/hullcut/wldata.hpp"
#include "shared/arc.hpp"
#include "shared/surface.hpp"

namespace tornev {

void report_walk(State& t, const WaterlineWalk& w, int side) {
  const std::string_view name = t.case_name();
  switch (w.failure()) {
    case WalkFailure::no_start_point:
      t.out.write("(1x,2a,i5,a)", name, ": error in wldata, iside=", side,
                  " could not select a wl point just aft of hull x-midpoint");
      break;
    case WalkFailure::no_start_crossing:
      t.out.write("(1x,3a,i5,a,i5)", name, ": error in wldata,", " could not locate starting intersection, iside=", side,
                   " iwldir=", w.direction());
      break;
    case WalkFailure::capacity:
      capacity_exceeded(t, w.capacity());
      break;
    case WalkFailure::transom_port:
      t.out.write("(2a)", " error in wldata,", " could not exit transom on port");
      break;
    default:
      t.out.write("(2a)", " error in wldata,", " could not exit transom on starboard");
      break;
  }
}

namespace {

// Points on the stem belong to the side's own half of the girth.
void stem_cleanup(const CutSet& c, int k, int side, float jc) {
  const int n = c.n(k);
  // Nothing changes unless the side starts on xsi = 1. Interior points there on the wrong half are
  // mirrored about jc: with jc = 21, an eta of 19 on side 1 becomes 23.
  if (!(std::fabs(c.xsi(1, k) - 1.0f) < 1.0e-6f)) return;
  for (int m = 2; m <= n - 1; ++m) {
    if (!(std::fabs(c.xsi(m, k) - 1.0f) < 1.0e-6f)) continue;
    float& eta = c.eta(m, k);
    if (side == 1 && eta < jc) eta = jc + (jc - eta);
    if (side == 2 && eta > jc) eta = jc - (eta - jc);
  }
}

// The tolerance is relative, a millionth of the two values' mean, and both coordinates must meet
// it.
bool coincide(const CutSet& c, int k, int m1, int m2) {
  const float x1 = c.xsi(m1, k), x2 = c.xsi(m2, k), e1 = c.eta(m1, k), e2 = c.eta(m2, k);
  return std::fabs(x1 - x2) < 0.5f * 1.0e-6f * (x1 + x2) && std::fabs(e1 - e2) < 0.5f * 1.0e-6f * (e1 + e2);
}

// The end points that the walks stored twice.
void drop_doubled_ends(const CutSet& c, int k) {
  int n = c.n(k);
  while (n >= 3 && coincide(c, k, 1, 2)) {
    // Point 1 stays and the later points move down over its double; at the other end the last
    // point overwrites its double, so both outermost points survive.
    for (int m = 2; m <= n - 1; ++m) c.set(m, k, c.point(m + 1, k));
    --n;
  }
  while (n >= 3 && coincide(c, k, n - 1, n)) {
    c.set(n - 1, k, c.point(n, k));
    --n;
  }
  c.n(k) = n;
}

void coordinates(HullDatabase db, const CutSet& c, int k, const Waterline& wl, int side) {
  const int n = c.n(k);
  const int iohl = static_cast<int>(wl.x.extent(1));
  for (int m = 1; m <= n; ++m) {
    const shared::Point p = shared::xyzuv(db, c.xsi(m, k), c.eta(m, k));
    c.x(m, k) = p.x, c.y(m, k) = p.y, c.z(m, k) = p.z;
  }
  // The ends take the waterline's own points so that the slice meets it exactly; this must precede
  // arc3, which measures them.
  c.x(1, k) = wl.x(1, side), c.y(1, k) = wl.y(1, side), c.z(1, k) = wl.z(1, side);
  c.x(n, k) = wl.x(iohl, side), c.y(n, k) = wl.y(iohl, side), c.z(n, k) = wl.z(iohl, side);
  const std::span<float> s = first_n(c.s, k, n);
  shared::arc3(first_n(c.x, k, n), first_n(c.y, k, n), first_n(c.z, k, n), s);
  shared::arcn(s);
}

}  // namespace

// Walks both sides before tidying and measuring either. A failed walk is reported and ends the
// call at once, with iside left at that side.
Step wldata(State& t, HullDatabase db, Reals2 pnhl, const HullSlices& h, const Waterline& wl) {
  for (int side = 1; side <= 2; ++side) {
    t.iconst.iside = side;
    WaterlineWalk walk(db, pnhl, wl, h.one(1, side), side);
    // The order matters: the first walk stores its points toward the bow, so they are turned round
    // before the second adds those toward the stern. The chain stops at the first false.
    bool done = walk.select_start() && walk.walk(-1) && walk.finish_first_walk() && walk.walk(+1) &&
                walk.finish_second_walk();
    if (!done) {
      report_walk(t, walk, side);
      return Step::failed;
    }
  }
  t.iconst.iside = 3;
  const float jc = static_cast<float>((db.jmax + 1) / 2);
  for (int side = 1; side <= 2; ++side) {
    const int k = h.column(1, side);
    stem_cleanup(h.cuts, k, side, jc);
    // Mirroring comes first because it can make points coincide; coordinates comes last because it
    // needs the final count and eta.
    drop_doubled_ends(h.cuts, k);
    coordinates(db, h.cuts, k, wl, side);
  }
  return Step::done;
}

}  // namespace tornev
