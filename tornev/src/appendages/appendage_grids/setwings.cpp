// The wing's grid, one per side with both faces wrapped around the
// section: while the case counter is 0 built on the faired wing database
// (edge points by winginit, each half's start grid, each half smoothed on
// the database with its leading edge first), and on every call placed at
// the case attitude from the grid built last.
#include <algorithm>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"
#include "work/grids.hpp"

namespace tornev {

namespace {

using namespace appendage;

struct Wing {
  View3<float> xt, yt, zt, u, v, x, y, z;
  int ni = 0, nj = 0;

  shared::Grid built(int s) const {
    return {.x = xt.slab(s), .y = yt.slab(s), .z = zt.slab(s), .imax = ni, .jmax = nj};
  }
  shared::UV uv(int s) const { return {u.slab(s), v.slab(s)}; }
  shared::Grid placed(int s) const { return {.x = x.slab(s), .y = y.slab(s), .z = z.slab(s), .imax = ni, .jmax = nj}; }
  // A half of side s as an n by nj block of the side's arrays, from column
  // i0 (1 or n), leading dimension ni.
  Face half(int s, int i0) const {
    const int n = (ni + 1) / 2;
    const auto block = [&](const View3<float>& a) { return shared::View2<float>(a.at(i0, 1, s), ni, nj); };
    return {{block(xt), block(yt), block(zt), n, nj}, {block(u), block(v)}};
  }
};

Wing wing(State& t) {
  const int ni = t.isizes.iowg, nj = t.isizes.jowg;
  const auto a = [&](Pointer p) { return t.reals(p.side(1), ni, nj, 2); };
  return {a(ptr::mxwgt), a(ptr::mywgt), a(ptr::mzwgt), a(ptr::muwg),
          a(ptr::mvwg),  a(ptr::mxwg),  a(ptr::mywg),  a(ptr::mzwg), ni, nj};
}

// A half between the side's arrays and the dense face that foilgrid
// smooths: column k of the face is column from + step (k - 1) of the half.
void transfer(const Face& half, int from, int step, const Face& face, bool to_face) {
  const shared::View2<float> a[5] = {half.grid.x, half.grid.y, half.grid.z, half.uv.u, half.uv.v};
  const shared::View2<float> b[5] = {face.grid.x, face.grid.y, face.grid.z, face.uv.u, face.uv.v};
  for (int c = 0; c < 5; ++c)
    for (int j = 1; j <= face.grid.jmax; ++j)
      for (int k = 1; k <= face.grid.imax; ++k) {
        const int i = from + step * (k - 1);
        if (to_face)
          b[c](k, j) = a[c](i, j);
        else
          a[c](i, j) = b[c](k, j);
      }
}

// Edge points, start grids and smoothing of both sides. Failed after
// winginit failed the case.
Step build(State& t, const Wing& g, int ns, int nt) {
  const ISizes& s = t.isizes;
  const int n = (g.ni + 1) / 2, nj = g.nj;
  const shared::ConstGrid db = side_grid(t, {ptr::mxfwdb, ptr::myfwdb, ptr::mzfwdb}, 1, s.iiwg, s.jiwg);
  Scratch sc(t);
  const shared::View1<float> sss = sc.reals(ns), ttt = sc.reals(nt);
  const auto dense = [&]() { return sc.reals(n, nj); };
  const Face face{{dense(), dense(), dense(), n, nj}, {dense(), dense()}};
  const SmoothingWork work{{dense(), dense()}, {shared::View2<float>(sss.data(), n, 2), shared::View2<float>(ttt.data(), nj, 2)}};
  const EdgeWork w = edge_work(sc, std::max(s.iiwg, s.jiwg / 2), std::max(g.ni, nj));
  sc.check("create wing grids");
  t.out.write("(a)", "setwings: processing wings");
  const EdgeSpacings sp{t.rclust.dsiwg, t.rclust.dsjwg, t.rconst.swetwg};
  for (int side = 1; side <= 2; ++side) {
    const WingSide ws{g.built(side), g.uv(side), s.jiwg / 2 + side - 1, (side - 1) * (s.jiwg - 1) + 1, 2 * side - 3};
    if (winginit(t, db, ws, sp, w) == Step::failed) return Step::failed;
  }
  for (int side = 1; side <= 2; ++side)
    for (int i0 : {1, n}) {
      const Face h = g.half(side, i0);
      shared::partfi(db, h.uv, h.grid, work.e);
    }
  for (int side = 1; side <= 2; ++side) {
    // Half 1 runs from its trailing edge to the leading edge: reversed, so
    // that the face begins at its leading edge as a foil's does.
    const Face h1 = g.half(side, 1), h2 = g.half(side, n);
    transfer(h1, n, -1, face, true);
    foilgrid(t.out, db, face, work);
    transfer(h1, n, -1, face, false);
    transfer(h2, 1, 1, face, true);
    foilgrid(t.out, db, face, work);
    transfer(h2, 1, 1, face, false);
  }
  return Step::done;
}

}  // namespace

Step setwings(State& t, int reuse, int ns, int nt) {
  const float start = shared::timers();
  if (t.logics.lwing) {
    const Wing g = wing(t);
    if (reuse == 0 && build(t, g, ns, nt) == Step::failed) return Step::failed;
    for (int side = 1; side <= 2; ++side) netfloat(t, g.built(side), g.placed(side));
  }
  shared::run_time(t.out, "setwings", start);
  return Step::done;
}

}  // namespace tornev
