// The free-surface damping list (card 15): bands of two panel columns next
// to the outer boundary of each free-surface network, coded 4, 3, 2 and 0
// from the inside out.
#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

void setdmp(State& t) {
  using namespace solver_input;
  solver_input::List list(writer(t), "setdmp", 15, "nkdmp   i1   i2   j1   j2 kdmp");
  const auto& s = t.isizes;
  const int iradbc = t.iconst.iradbc;
  const int bands = iradbc == 0 ? 4 : (iradbc == 1 ? 1 : 0);
  if (t.logics.lsurf) {
    const int sides = t.iconst.nside == 2 ? 2 : 1;
    for (int side = 1; side <= sides; ++side) {
      const int n = netnum(t, side == 1 ? 111 : 112);
      for (int e = bands; e >= 1; --e) {
        const int j0 = s.jofs - 2 * e;
        if (j0 < 0) continue;
        const int j1 = j0 > 1 ? j0 : 1;
        list.panels(n, 1, s.iofs - 1, j1, j0 + 1);
        list.record({I("nkdmp", n), I("i1", 1), I("i2", s.iofs - 1), I("j1", j1), I("j2", j0 + 1),
                     I("kdmp", e == 1 ? 0 : e)});
      }
    }
  }
  list.end();
}

}  // namespace tornev
