// One trial attitude of the sink-and-trim solution: every network placed
// at the attitude, the hull floated and its waterline cut, the transom
// rows, whether the transom runs dry and the weights of its condition on
// the waterline marked, the free-surface grid rebuilt around the floated
// hull, and the forward rudder and the rudder cut at the free surface with
// their faces and panel geometry rebuilt. Each scratch reservation starts
// at nwbase + 1 again.
#include <algorithm>

#include "floating/cutting/cutting.hpp"
#include "phases.hpp"
#include "floating/placement/foils.hpp"
#include "work/grids.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

// The words the hull cut needs for its scratch: eight arrays of 2 N, six of
// 2 idcuts iohl, one of 2 iohl, twelve of 2 iohl, nineteen of idcuts, four
// of 2 iohl and one of 10 iohl.
void reserve_hull_cut(State& t) {
  const auto& s = t.isizes;
  const std::int64_t n = std::max({s.iihl, 2 * s.jihl, s.iohl, s.iofs});
  const std::int64_t iohl = s.iohl, idcuts = s.idcuts;
  Scratch sc(t);
  for (int k = 0; k < 8; ++k) sc.reals(2 * n);
  for (int k = 0; k < 6; ++k) sc.reals(2 * idcuts * iohl);
  sc.reals(2 * iohl);
  for (int k = 0; k < 12; ++k) sc.reals(2 * iohl);
  for (int k = 0; k < 19; ++k) sc.reals(idcuts);
  for (int k = 0; k < 4; ++k) sc.reals(2 * iohl);
  sc.reals(10 * iohl);
  sc.check("float hull");
}

// A rudder cut at the free surface, then its faces and panel geometry from
// the cut database.
void wet(State& t, const Appendage& f, void (*cut)(State&, const cutting::WetWork&), const char* what) {
  const int ni = t.isizes.*f.ii, nj = t.isizes.*f.ji, ns = t.isizes.jofs;
  Scratch sc(t);
  const cutting::WetWork w{sc.reals(ni),
                           sc.reals(ns), sc.reals(ns), sc.reals(ns), sc.reals(ns), sc.reals(ns),
                           sc.reals(nj + 1), sc.reals(nj + 1), sc.reals(nj + 1), sc.reals(nj + 1), sc.reals(nj + 1),
                           sc.reals(nj), sc.reals(nj), sc.reals(nj), sc.reals(nj)};
  sc.check(what);
  cut(t, w);
  const placement::FoilArrays a = placement::foil_arrays(t, f);
  if (nj > 0) placement::split_faces(a.current, a.current_faces);
  shared::netnrm(a.current, a.current_panels, &t.out.stream());
}

}  // namespace

NetworkCut cutnet(State& t, std::string_view label) {
  hltmsk(t);
  const auto& l = t.logics;
  if (l.lhull) {
    reserve_hull_cut(t);
    if (hfloat(t, label) == Step::failed) return {.hull = Step::failed};
    const cutting::Waterline lines = cutting::waterline_on_lines(t);
    cutting::htrnsm(t, lines, cutting::waterline_cuts(t));
    const int ni = t.isizes.iihl, nj = t.isizes.jihl;
    namespace p = ptr;
    const shared::ConstGrid hull = side_grid(t, {p::mxchdb, p::mychdb, p::mzchdb}, 1, ni, nj);
    cutting::dry_transom(t, hull, lines);
    cutting::dwtran(t, hull, lines, cutting::proximity(t));
  }
  // The rudders are cut at the free surface even when its edges failed the
  // case: their cut's scratch is checked all the same.
  const Step edges = l.lhull && l.lsurf ? fsedge(t) : Step::done;
  if (l.lsurf && l.lfrud) wet(t, kFrudFoil, cutting::fwet, "call fwet");
  if (l.lsurf && l.lrudr) wet(t, kRudrFoil, cutting::rwet, "call rwet");
  return {.edges = edges};
}

}  // namespace tornev
