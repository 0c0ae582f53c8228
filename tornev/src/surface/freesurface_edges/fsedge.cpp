// The free-surface grid of both sides rebuilt around the floated hull: the
// four edge lines, each by its routine, then the interior by transfinite
// interpolation between them. Each step takes its scratch from nwbase + 1,
// since the one before is done with its own.
#include <string>

#include "surface/freesurface_edges/edges.hpp"
#include "shared/messages.hpp"
#include "shared/surface.hpp"

namespace tornev {

namespace fs {

Step edge_failure(State& t, std::string_view routine, std::string_view text) {
  return case_failed(t.out, "(1x,5a)", t.case_name(), ": error in ", routine, " ... ", text);
}

}  // namespace fs

namespace {

// Each view starts at side 1 and spans two sides, so side 2 has to follow side 1 directly in the
// work memory. The views alias the grid's own arrays: what an edge routine writes is what the next
// one reads.
fs::Surface surface(State& t) {
  const ISizes& s = t.isizes;
  return {t.reals(ptr::mxfs.side(1), s.iofs, s.jofs, 2), t.reals(ptr::myfs.side(1), s.iofs, s.jofs, 2),
          t.reals(ptr::mzfs.side(1), s.iofs, s.jofs, 2), t.reals(ptr::mpnfs.side(1), s.iofs, s.jofs, 2), s.iofs,
          s.jofs};
}

fs::Waterline waterline(State& t) {
  const ISizes& s = t.isizes;
  return {t.reals(ptr::mxwl.side(1), s.iohl, 2), t.reals(ptr::mywl.side(1), s.iohl, 2),
          t.reals(ptr::mzwl.side(1), s.iohl, 2), s.iohl};
}

// The grid of one side as a grid of its own.
shared::Grid side_grid(const fs::Surface& g, int k) {
  return {.x = g.x.slab(k), .y = g.y.slab(k), .z = g.z.slab(k), .imax = g.ni, .jmax = g.nj};
}

Step outer_boundary(State& t, const fs::Surface& g, fs::Vertical v) {
  const int n = t.isizes.iofs;
  Scratch sc(t);
  // The order is that of OuterWork's fields: sgoal, sarc, theta, thnew.
  const fs::OuterWork w{sc.reals(n), sc.reals(n), sc.reals(n), sc.reals(n)};
  sc.check("create free-surface jmax edge");
  return fs::fsjmax(t, g, v, w);
}

using SideEdgeRoutine = Step (*)(State&, fs::Surface, fs::Waterline, fs::Vertical, fs::EdgeWork);

Step side_edge(State& t, const fs::Surface& g, const fs::Waterline& wl, fs::Vertical v, SideEdgeRoutine edge,
               int stations, std::string_view what) {
  Scratch sc(t);
  // The station count runs around both faces of the rudder, so half of it, rounded up, is one
  // face: 41 stations give m = 21 and paths of at most 23 points, 0 stations give m = 0 and paths
  // of 2.
  const fs::EdgeWork w = fs::edge_work(sc, t.isizes.jofs, t.isizes.iohl, (stations + 1) / 2);
  sc.check(what);
  return edge(t, g, wl, v, w);
}

void interior(State& t, const fs::Surface& g) {
  const ISizes& s = t.isizes;
  Scratch sc(t);
  const shared::View1<float> sss = sc.reals(4 * s.iofs), ttt = sc.reals(4 * s.jofs);
  sc.check("create free-surface algtfi");
  const shared::EdgeParams e{shared::View2<float>(sss.data(), s.iofs, 2), shared::View2<float>(ttt.data(), s.jofs, 2)};
  // Both sides use the same parameter scratch, so they have to run one after the other.
  for (int k = 1; k <= 2; ++k) shared::algtfi(side_grid(g, k), e);
}

}  // namespace

Step fsedge(State& t) {
  const ISizes& s = t.isizes;
  // The inner row takes point i from waterline point iofs + 1 - i, which pairs the two grids one
  // to one only when their counts agree.
  if (s.iohl != s.iofs)
    return fs::edge_failure(t, "fsedge",
                            "the hull grid has " + std::to_string(s.iohl) +
                                " points along its waterline, the free surface " + std::to_string(s.iofs));
  fs::Vertical v;
  if (!fs::vertical(t, v))
    return fs::edge_failure(t, "fsedge", "a heel of 90 degrees lays the centreplane in the water surface");
  const fs::Surface g = surface(t);
  const fs::Waterline wl = waterline(t);
  // This row comes first because fsjmax measures the stern spacing on it.
  fs::fsjmin(g, wl, v);
  if (outer_boundary(t, g, v) == Step::failed) return Step::failed;
  // The side edges take their end points from rows 1 and jofs, so both rows must be in place by
  // now.
  if (side_edge(t, g, wl, v, fs::fsimin, s.iird, "create free-surface imin edge") == Step::failed) return Step::failed;
  if (side_edge(t, g, wl, v, fs::fsimax, s.iifr, "create free-surface imax edge") == Step::failed) return Step::failed;
  interior(t, g);
  return Step::done;
}

}  // namespace tornev
