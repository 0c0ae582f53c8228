// The end of the wake block: what it built or changed in wake axes turned
// back to global axes. The forward rudder, keel and rudder grids, which the
// Trefftz-plane alignment may have regridded in wake axes, replace their
// global grids; the trailing wakes and the wake baselines that exist are
// turned in place. The other global grids were never changed, and the
// wake-axes copies are left for the next data set to overwrite.
#include "phases.hpp"
#include "appendages/wake_axes/wake_grids.hpp"
#include "appendages/wake_axes/wkaxes.hpp"

namespace tornev {

namespace {

namespace p = ptr;
using S = ISizes;

// A wake network turned in place: one block, or one per side.
void turn_wake(State& t, const WakeAxes& axes, const Appendage& a, Count i, Count j, int sides) {
  if (!(t.logics.*a.wake_present)) return;
  const int ni = points(t, i), nj = points(t, j);
  for (int s = 1; s <= sides; ++s) wkaxes(axes, side_grid(t, a.wake, s, ni, nj), -1);
}

// The wake baselines, one column of points each.
struct Baseline {
  Triple line;
  std::int32_t ISizes::*n;
};

}  // namespace

void toglob(State& t) {
  const WakeAxes axes = wake_axes(t.rconst);
  const Logics& l = t.logics;
  for (const Appendage& f : kFoils) {
    if (!(l.*f.present)) continue;
    const int ni = t.isizes.*f.io, nj = t.isizes.*f.jo;
    for (int s = 1; s <= 2; ++s)
      wkaxes(axes, side_grid(t, f.grid.wake, s, ni, nj), side_grid(t, f.grid.global, s, ni, nj), -1);
  }
  for (const Appendage& f : kFoils) turn_wake(t, axes, f, {&S::ikwbmx}, {&S::jofrklrd}, 1);
  for (const Appendage* b : {&kBulbBody, &kWingBody}) turn_wake(t, axes, *b, {&S::ibwbmx}, {b->jo}, 2);
  const Baseline keel{{p::mxkwb, p::mykwb, p::mzkwb}, &S::nkwb}, bulb{{p::mxbwb, p::mybwb, p::mzbwb}, &S::nbwb};
  if (l.lfrwk || l.lklwk || l.lrdwk) wkaxes(axes, side_grid(t, keel.line, 1, t.isizes.*keel.n, 1), -1);
  if (l.lblwk) wkaxes(axes, side_grid(t, bulb.line, 1, t.isizes.*bulb.n, 1), -1);
}

}  // namespace tornev
