// The working copies of the hull-placed bulb and wing databases that the
// bulb paneling and the wing grids take: exact copies, or, with both a
// bulb and a wing, faired against each other one side at a time.
#include <algorithm>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "phases.hpp"
#include "work/grids.hpp"

namespace tornev {

namespace {

using namespace appendage;

// Column jf of from into column jt of to.
void copy_column(shared::ConstGrid from, int jf, shared::Grid to, int jt) {
  for (int i = 1; i <= from.imax; ++i) to.x(i, jt) = from.x(i, jf), to.y(i, jt) = from.y(i, jf), to.z(i, jt) = from.z(i, jf);
}

void copy(shared::ConstGrid from, shared::Grid to) {
  for (int j = 1; j <= from.jmax; ++j) copy_column(from, j, to, j);
}

// The column of the database that column jh of a side's half holds: the
// bulb's half from its outer edge to the centre column (side 2 from column
// 1, side 1 from column jibl), the wing's from its root to its tip.
int bulb_column(int side, int jh, int jibl) { return side == 2 ? jh : jibl + 1 - jh; }
int wing_column(int side, int jh, int m) { return side == 2 ? m + jh : m + 1 - jh; }

}  // namespace

void bulbwing(State& t) {
  const ISizes& s = t.isizes;
  const Logics& l = t.logics;
  const shared::Grid bt = side_grid(t, {ptr::mxtbdb, ptr::mytbdb, ptr::mztbdb}, 1, s.iibl, s.jibl);
  const shared::Grid bf = side_grid(t, {ptr::mxfbdb, ptr::myfbdb, ptr::mzfbdb}, 1, s.iibl, s.jibl);
  const shared::Grid wt = side_grid(t, {ptr::mxtwdb, ptr::mytwdb, ptr::mztwdb}, 1, s.iiwg, s.jiwg);
  const shared::Grid wf = side_grid(t, {ptr::mxfwdb, ptr::myfwdb, ptr::mzfwdb}, 1, s.iiwg, s.jiwg);
  if (!(l.lbulb && l.lwing && t.iconst.iblwg != 0)) {
    if (l.lbulb) copy(bt, bf);
    if (l.lwing) copy(wt, wf);
    return;
  }
  t.out.write("(a)", "bulbwing: fair bulb and wing databases prior to paneling");
  t.out.write("(a)", "          for improved wing upper/lower panel alignment");
  const int n = (s.jibl + 1) / 2, m = s.jiwg / 2;
  Scratch sc(t);
  const auto half = [&](int ni, int nj) {
    return shared::Grid{.x = sc.reals(ni, nj), .y = sc.reals(ni, nj), .z = sc.reals(ni, nj), .imax = ni, .jmax = nj};
  };
  const shared::Small<shared::Grid, 2> bulb{{half(s.iibl, n), half(s.iibl, n)}};
  const shared::Small<shared::Grid, 2> wing{{half(s.iiwg, m), half(s.iiwg, m)}};
  const FairWork w = fair_work(sc, std::max({(s.iiwg + 1) / 2, m, n + 1, s.iibl}));
  sc.check("fair bulb and wing databases");
  for (int side = 1; side <= 2; ++side) {
    for (int jh = 1; jh <= n; ++jh) copy_column(bt, bulb_column(side, jh, s.jibl), bulb(side), jh);
    for (int jh = 1; jh <= m; ++jh) copy_column(wt, wing_column(side, jh, m), wing(side), jh);
  }
  const IConst& c = t.iconst;
  for (int side = 1; side <= 2; ++side)
    fairblwg({.bulb = bulb(side),
              .wing = wing(side),
              .jbu = c.jiblu(side),
              .jbl = c.jiblu(side) + 1,
              .ile = c.iiblwle(side),
              .ite = c.iiblwte(side)},
             w);
  for (int side = 1; side <= 2; ++side) {
    for (int jh = 1; jh <= n; ++jh) copy_column(bulb(side), jh, bf, bulb_column(side, jh, s.jibl));
    for (int jh = 1; jh <= m; ++jh) copy_column(wing(side), jh, wf, wing_column(side, jh, m));
  }
}

}  // namespace tornev
