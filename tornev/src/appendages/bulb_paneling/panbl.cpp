// The bulb grid of a data set: on generation the edges of the four patches
// and the patches themselves (side 1 upper, lower, side 2 upper, lower),
// kept unplaced in the work array; on every call the placed copy at the
// case attitude.
#include <algorithm>

#include "appendages/bulb_paneling/bulb_paneling.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"

namespace tornev {

namespace bulbpanel {

BulbGrid generated_bulb(State& t) {
  const int ni = t.isizes.iobl, nj = t.isizes.jobl;
  const auto a = [&](Pointer p) { return t.reals(p.side(1), ni, nj, 2); };
  return {a(ptr::mxblt), a(ptr::myblt), a(ptr::mzblt), a(ptr::mubl), a(ptr::mvbl), ni, nj};
}

shared::ConstGrid faired_bulb(State& t) {
  const int ni = t.isizes.iibl, nj = t.isizes.jibl;
  const auto a = [&](Pointer p) { return t.reals(p.side(1), ni, nj); };
  return {a(ptr::mxfbdb), a(ptr::myfbdb), a(ptr::mzfbdb), ni, nj};
}

namespace {

// The edges, then the patches, each with its scratch from nwbase + 1.
Step generate(State& t, const BulbGrid& g) {
  const ISizes& s = t.isizes;
  const shared::ConstGrid db = faired_bulb(t);
  {
    Scratch sc(t);
    const int nbd = std::max(s.iibl, s.jibl), nbg = std::max({s.iobl, s.jobl, (s.iowg + 1) / 2});
    const EdgeWork w = edge_work(sc, s.iibl, s.iobl, nbd, nbg);
    sc.check("create bulb panel edges");
    if (bulbedge(t, db, g, w) == Step::failed) return Step::failed;
  }
  Scratch sc(t);
  const GridWork w = grid_work(sc, s.iobl, std::max(s.jobls(1), s.jobls(2)));
  sc.check("create bulb panelization");
  for (int side = 1; side <= 2; ++side) {
    int j0 = 1;
    for (int b = 1; b <= 2; ++b) {
      // The band's spacings as bulbgrid takes them: the first row's at the
      // nose and the tail, then the last row's.
      const Quad<float>& d = t.rclust.dsjbl(b);
      Quad<float> dsj;
      dsj.flat(1) = d.flat(1), dsj.flat(2) = d.flat(3), dsj.flat(3) = d.flat(2), dsj.flat(4) = d.flat(4);
      bulbgrid(t.out, db, g.band(side, j0, s.jobls(b)), dsj, w);
      j0 += s.jobls(b);
    }
  }
  return Step::done;
}

}  // namespace

}  // namespace bulbpanel

Step panbl(State& t, int reuse) {
  using namespace bulbpanel;
  const float start = shared::timers();
  const BulbGrid g = generated_bulb(t);
  if (reuse == 0 && generate(t, g) == Step::failed) return Step::failed;
  const int ni = t.isizes.iobl, nj = t.isizes.jobl;
  const auto placed = [&](Pointer p) { return t.reals(p.side(1), ni, nj, 2); };
  const View3<float> x = placed(ptr::mxbl), y = placed(ptr::mybl), z = placed(ptr::mzbl);
  for (int side = 1; side <= 2; ++side)
    appendage::netfloat(t, g.grid(side), {x.slab(side), y.slab(side), z.slab(side), ni, nj});
  shared::run_time(t.out, "panbl", start);
  return Step::done;
}

}  // namespace tornev
