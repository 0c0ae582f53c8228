// The wake-axes copies of a data set: every network present gets, side by
// side (face by face for a foil), a copy of its global grid turned into
// wake axes, on which the junctions, the wake baselines, the Trefftz-plane
// alignment and the trailing wakes work; the global grids stay as they
// are. An attitude that leaves the centreplane without a still water line
// fails the case before any copy is made.
#include "phases.hpp"
#include "shared/messages.hpp"
#include "appendages/wake_axes/wake_grids.hpp"
#include "appendages/wake_axes/wkaxes.hpp"

namespace tornev {

namespace {

namespace p = ptr;
using S = ISizes;

// One copy of side s: a global grid of ni by nj points turned into its
// wake-axes copy (a database face: half the wrapped section count, rounded
// up). Each copy is turned as it is made, from its global grid (the same
// digits as a copy turned in place).
void copy(State& t, const WakeAxes& axes, int s, const Triple& global, const Triple& wake, Count i, Count j) {
  const int ni = points(t, i), nj = points(t, j);
  wkaxes(axes, side_grid(t, global, s, ni, nj), side_grid(t, wake, s, ni, nj), +1);
}

// The copies of side s of every network present; a foil's database faces
// before its panel grid.
void copy_side(State& t, const WakeAxes& axes, int s) {
  const Logics& l = t.logics;
  if (l.lsurf) copy(t, axes, s, {p::mxfs, p::myfs, p::mzfs}, {p::mxfsw, p::myfsw, p::mzfsw}, {&S::iofs}, {&S::jofs});
  if (l.lhull) copy(t, axes, s, {p::mxhl, p::myhl, p::mzhl}, {p::mxhlw, p::myhlw, p::mzhlw}, {&S::iohl}, {&S::johl});
  for (const Appendage& f : kFoils) {
    if (!(l.*f.present)) continue;
    copy(t, axes, s, f.faces.current, f.faces.wake, {f.ii, true}, {f.ji});
    copy(t, axes, s, f.grid.global, f.grid.wake, {f.io}, {f.jo});
  }
  for (const Appendage* b : {&kBulbBody, &kWingBody})
    if (l.*b->present) copy(t, axes, s, b->grid.global, b->grid.wake, {b->io}, {b->jo});
  if (l.lbase) copy(t, axes, s, {p::mxbb, p::mybb, p::mzbb}, {p::mxbbw, p::mybbw, p::mzbbw}, {&S::iobb}, {&S::jobb});
}

}  // namespace

Step towake(State& t) {
  const WakeAxes axes = wake_axes(t.rconst);
  if (!axes.defined())
    return case_failed(t.out, "(2a,1p,e12.4,0p,a)", t.case_name(), ": error in towake, cos(heel)*cos(trim) =",
                       axes.chct, " leaves no wake axes");
  IConst& c = t.iconst;
  for (c.iside = 1; c.iside <= c.nside; ++c.iside) copy_side(t, axes, c.iside);
  return Step::done;
}

}  // namespace tornev
