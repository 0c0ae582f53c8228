// The cuts of a re-cut rebuilt for the side of the current side loop.
#include "floating/hullcut/hullcut.hpp"
#include "floating/hullcut/solvers.hpp"

namespace tornev {

Step portstar(State& t, const CutSet& cuts, const CutEnds& ends, const CutList& work) {
  const int side = t.iconst.iside;
  if (side != 1 && side != 2) return Step::done;
  for (int k = 1; k <= cuts.count(); ++k) {
    if (rebuild_side(cuts, k, ends, side, work) == Step::failed) {
      capacity_exceeded(t, cuts.idc());
      return Step::failed;
    }
  }
  return Step::done;
}

}  // namespace tornev
