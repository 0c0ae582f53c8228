// The panel grids of forward rudder, keel and rudder, both faces of each,
// on their databases at the attitude of the case: the edge points of
// foilinit, the interior by the algebraic start grid, and the copy in
// global axes. No elliptic smoothing here: the Trefftz-plane alignment
// smooths the faces it regrids.
#include <algorithm>
#include <string>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"

namespace tornev {

namespace {

using namespace appendage;

void copy(shared::ConstGrid from, shared::Grid to) {
  for (int j = 1; j <= from.jmax; ++j)
    for (int i = 1; i <= from.imax; ++i) to.x(i, j) = from.x(i, j), to.y(i, j) = from.y(i, j), to.z(i, j) = from.z(i, j);
}

}  // namespace

Step setfoils(State& t, int ns, int nt) {
  const ISizes& s = t.isizes;
  // foilinit's line buffers, for the largest of the foils present.
  int nd = 0, ng = 0;
  for (const Appendage& f : kFoils)
    if (t.logics.*f.present) {
      nd = std::max({nd, s.*f.ji, (s.*f.ii + 1) / 2});
      ng = std::max({ng, s.*f.io, s.*f.jo});
    }
  Scratch sc(t);
  const shared::View1<float> sss = sc.reals(ns), ttt = sc.reals(nt);
  const EdgeWork w = edge_work(sc, nd, ng);
  sc.check("create foil grids");
  const float start = shared::timers();
  for (const Appendage& f : kFoils) {
    if (!(t.logics.*f.present)) continue;
    t.out.write("(a)", "setfoils: processing " + std::string(f.word));
    const FoilGrids g = foil_grids(t, f);
    const EdgeSpacings sp{t.rclust.*f.dsi, t.rclust.*f.dsj, t.rconst.*f.swet};
    if (foilinit(t, f.word, g, sp, w) == Step::failed) return Step::failed;
    const shared::EdgeParams e{shared::View2<float>(sss.data(), g.io, 2), shared::View2<float>(ttt.data(), g.jo, 2)};
    for (int k = 1; k <= 2; ++k) {
      const Face face = g.face(k);
      shared::partfi(g.db, face.uv, face.grid, e);
    }
    for (int k = 1; k <= 2; ++k) copy(g.face(k).grid, g.global(k));
  }
  shared::run_time(t.out, "setfoils", start);
  return Step::done;
}

}  // namespace tornev
