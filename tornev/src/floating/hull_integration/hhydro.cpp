// The hull integrals at the current attitude: the trimming polygons of
// both sides, the wetted length, and trimhl0 over each side's polygon. The
// hull is integrated with unit friction whatever its friction law: the
// viscous strips scale the unit friction.
#include <algorithm>
#include <vector>

#include "floating/hull_integration/polygons.hpp"
#include "work/grids.hpp"

namespace tornev {

namespace {

using hull::HullCut;

HullCut cut(State& t, Pointer x, Pointer y, Pointer z, Pointer xsi, Pointer eta, std::int32_t bound,
            const Small<std::int32_t, 2>& n) {
  return {t.reals(x.side(1), bound, 2), t.reals(y.side(1), bound, 2), t.reals(z.side(1), bound, 2),
          t.reals(xsi.side(1), bound, 2), t.reals(eta.side(1), bound, 2), n};
}

hull::WettedBoundary boundary(State& t) {
  const ISizes& s = t.isizes;
  const Logics& l = t.logics;
  hull::WettedBoundary b;
  b.hull = side_grid(t, {ptr::mxchdb, ptr::mychdb, ptr::mzchdb}, 1, s.iihl, s.jihl);
  b.waterline = cut(t, ptr::mxiwl, ptr::myiwl, ptr::mziwl, ptr::mxsiwl, ptr::metiwl, s.idcuts, s.ncuts);
  if (l.lfrud) b.frud = cut(t, ptr::mxhfc, ptr::myhfc, ptr::mzhfc, ptr::mxshft, ptr::methft, s.idfcut, s.nfcut);
  if (l.lkeel) b.keel = cut(t, ptr::mxhkc, ptr::myhkc, ptr::mzhkc, ptr::mxshkt, ptr::methkt, s.idkcut, s.nkcut);
  if (l.lrudr) b.rudder = cut(t, ptr::mxhrc, ptr::myhrc, ptr::mzhrc, ptr::mxshrt, ptr::methrt, s.idrcut, s.nrcut);
  return b;
}

// The wetted length: the extent in x of the waterline cut of both sides.
float wetted_length(const HullCut& w) {
  float lo = w.x(1, 1), hi = lo;
  for (int s = 1; s <= 2; ++s)
    for (int k = 1; k <= w.n(s); ++k) {
      lo = std::min(lo, w.x(k, s));
      hi = std::max(hi, w.x(k, s));
    }
  return hi - lo;
}

void add(HullSums& to, const HullSums& a) {
  to.fx = to.fx + a.fx;
  to.fy = to.fy + a.fy;
  to.fz = to.fz + a.fz;
  to.mx = to.mx + a.mx;
  to.my = to.my + a.my;
  to.mz = to.mz + a.mz;
  to.ffx = to.ffx + a.ffx;
  to.ffy = to.ffy + a.ffy;
  to.ffz = to.ffz + a.ffz;
  to.fmx = to.fmx + a.fmx;
  to.fmy = to.fmy + a.fmy;
  to.fmz = to.fmz + a.fmz;
  to.area = to.area + a.area;
}

// Side 2's polygon, built like side 1's, runs the other way round its
// region; it is integrated from a reversed copy, so that the stored
// polygon, which the hull paneling reads, is never touched.
struct Reversed {
  std::vector<float> x, y, z, xsi, eta;

  Reversed(const hull::TrimArrays& a, int n) {
    for (int k = n; k >= 1; --k) {
      x.push_back(a.x(k, 2));
      y.push_back(a.y(k, 2));
      z.push_back(a.z(k, 2));
      xsi.push_back(a.xsi(k, 2));
      eta.push_back(a.eta(k, 2));
    }
  }
  static shared::View1<const float> view(const std::vector<float>& v) {
    return shared::View1<const float>(v.data(), static_cast<std::int64_t>(v.size()));
  }
  TrimPolygon polygon() const { return {view(x), view(y), view(z), view(xsi), view(eta), static_cast<int>(x.size())}; }
};

}  // namespace

HullIntegral hhydro(State& t, const shared::Point& ref) {
  const ISizes& s = t.isizes;
  for (int side = 1; side <= 2; ++side)
    if (s.ncuts(side) < 2)
      return {.step = case_failed(t.out, "(1x,2a,i2,a,i5,a)", t.case_name(), ": error in hhydro ... side", side,
                                  " has", s.ncuts(side), " waterline points, at least 2 are needed"),
              .sums = {}};
  const hull::WettedBoundary b = boundary(t);
  const std::int32_t cap = s.idhtrm;
  const hull::TrimArrays a{t.reals(ptr::mxhtrm.side(1), cap, 2),  t.reals(ptr::myhtrm.side(1), cap, 2),
                           t.reals(ptr::mzhtrm.side(1), cap, 2),  t.reals(ptr::mshtrm.side(1), cap, 2),
                           t.reals(ptr::mxshtrm.side(1), cap, 2), t.reals(ptr::methtrm.side(1), cap, 2)};
  hull::trimming_polygons(t, b, a);
  t.rconst.xwethl = wetted_length(b.waterline);

  HullSums sums;
  Sweeps sweeps;
  const TrimPolygon side1{a.x.column(1), a.y.column(1), a.z.column(1), a.xsi.column(1), a.eta.column(1), s.nhtrm(1)};
  const HullIntegral first = trimhl0(t, b.hull, side1, ref, sweeps);
  if (first.step == Step::failed) return {.step = Step::failed, .sums = {}};
  add(sums, first.sums);
  const Reversed side2(a, s.nhtrm(2));
  const HullIntegral second = trimhl0(t, b.hull, side2.polygon(), ref, sweeps);
  if (second.step == Step::failed) return {.step = Step::failed, .sums = {}};
  add(sums, second.sums);
  return {.step = Step::done, .sums = sums};
}

}  // namespace tornev
