// The wake-baseline step of a data set: which foils lie in line with one
// another (equal cants within 0.01 degrees), then the keel wake baseline,
// its split at the hull's ends and, with a bulb, the bulb wake baseline,
// each builder only after the one before it succeeded; last the check of
// what the wakes rely on.
#include <cmath>
#include <string>

#include "phases.hpp"
#include "appendages/wake_axes/wake_grids.hpp"
#include "appendages/wake_baselines/baselines.hpp"
#include "shared/joined.hpp"

namespace tornev {

namespace baselines {

void in_line_flags(State& t) {
  Logics& l = t.logics;
  RCants& r = t.rcants;
  l.lfrkl = l.lfrrd = l.lklrd = l.lfrklb = l.lklrdb = false;
  r.tolcnt = 0.01f;
  r.dcant(1) = r.dcant(2) = r.dcant(3) = 0.0f;
  // The keel's cant stands for the bulb's.
  const bool keel = l.lkeel || l.lbulb;
  if (l.lfrud && keel) {
    r.dcant(1) = r.keel.cant - r.frud.cant;
    if (std::abs(r.dcant(1)) < r.tolcnt) l.lfrkl = true, l.lfrklb = l.lbulb;
  }
  if (l.lfrud && l.lrudr) {
    r.dcant(2) = r.rudr.cant - r.frud.cant;
    if (std::abs(r.dcant(2)) < r.tolcnt && !l.lfrkl) l.lfrrd = true;
  }
  if (keel && l.lrudr) {
    r.dcant(3) = r.rudr.cant - r.keel.cant;
    if (std::abs(r.dcant(3)) < r.tolcnt) l.lklrd = true, l.lklrdb = l.lbulb;
  }
  r.cantcr = 0.0f;
}

}  // namespace baselines

namespace {

using namespace baselines;

// The grids of the wake axes, both sides or faces.
Small<ConstGrid, 2> sides(State& t, const Triple& g, int ni, int nj) {
  Small<ConstGrid, 2> s;
  for (int k = 1; k <= 2; ++k) s(k) = side_grid(t, g, k, ni, nj);
  return s;
}

Small<FoilFaces, 3> foils(State& t) {
  Small<FoilFaces, 3> f;
  for (const Appendage& a : kFoils)
    if (t.logics.*a.present)
      f(a.index + kFr) = {.present = true, .face = sides(t, a.grid.wake, t.isizes.*a.io, t.isizes.*a.jo)};
  return f;
}

Baseline line(State& t, Pointer x, Pointer y, Pointer z, Pointer e, Pointer r, std::int32_t& n) {
  const int room = t.isizes.ikwbmx;
  auto a = [&](Pointer q) { return t.reals(q.side(1), room); };
  return {.x = a(x), .y = a(y), .z = a(z), .e = a(e), .r = a(r), .n = n, .room = room};
}

// A foil or a bulb needs the keel wake baseline, which only a hull that
// has no wake of its own carries.
Step baseline_possible(State& t) {
  const Logics& l = t.logics;
  const char* who = l.lbulb ? "bulb" : (l.lkeel ? "keel" : (l.lrudr ? "rudr" : (l.lfrud ? "frud" : nullptr)));
  if (who == nullptr || (l.lhull && !l.lhwak)) return Step::done;
  return fail_case(t, "wbases",
                   shared::joined({"the ", who, " needs a keel wake baseline, which ",
                                   l.lhwak ? "a hull given with its own wake" : "a data set without a hull",
                                   " does not have"}));
}

Step build(State& t) {
  const Logics& l = t.logics;
  ISizes& s = t.isizes;
  namespace p = ptr;
  if (baseline_possible(t) != Step::done) return Step::failed;
  if (l.lhwak) return Step::done;
  SeamNetworks nets;
  if (l.lsurf) nets.fs = sides(t, {p::mxfsw, p::myfsw, p::mzfsw}, s.iofs, s.jofs);
  if (l.lhull) nets.hl = sides(t, {p::mxhlw, p::myhlw, p::mzhlw}, s.iohl, s.johl);
  nets.foil = foils(t);
  Baseline kwb = line(t, p::mxkwb, p::mykwb, p::mzkwb, p::mekwb, p::mrkwb, s.nkwb);
  if (kwbxyz(t, nets, kwb) != Step::done) return Step::failed;
  if (l.lhull) {
    Baseline up = line(t, p::mxkwbup, p::mykwbup, p::mzkwbup, p::mekwbup, p::mrkwbup, s.nkwbup);
    Baseline dn = line(t, p::mxkwbdn, p::mykwbdn, p::mzkwbdn, p::mekwbdn, p::mrkwbdn, s.nkwbdn);
    if (kwbeta(t, nets.hl, kwb, up, dn) != Step::done) return Step::failed;
  }
  if (!l.lbulb) return check_baselines(t, kwb, nullptr);
  const int room = s.ibwbmx;
  auto a = [&](Pointer q) { return t.reals(q.side(1), room); };
  BulbBaseline bwb{.x = a(p::mxbwb), .y = a(p::mybwb), .z = a(p::mzbwb), .b = a(p::mbbwb), .n = s.nbwb, .room = room};
  const BulbNetworks bulb{.bl = sides(t, {p::mxblw, p::myblw, p::mzblw}, s.iobl, s.jobl), .foil = nets.foil};
  if (bwbxyz(t, bulb, kwb, bwb, maps::map_context(t)) != Step::done) return Step::failed;
  return check_baselines(t, kwb, &bwb);
}

}  // namespace

Step wbases(State& t) {
  in_line_flags(t);
  return build(t);
}

}  // namespace tornev
