// The bulb wake baseline: the line along which the bulb-tip streamline
// runs in wake axes. It follows the bulb's upper centre line and continues
// it ahead of the nose and behind the tail along a line of constant
// stretched transverse coordinate, from the keel wake baseline's first x
// to its last; its stations are then placed one per keel-wake-baseline
// station, through the foils' edges, and the bulb's own stations merged
// into both baselines.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "shared/intrp.hpp"
#include "appendages/wake_baselines/bwbxyz.hpp"

namespace tornev::baselines {

namespace {

using detail::Trace;

// lbulb back at lbulbi and cantcr at 0 on every return: a flag left clear
// would carry no bulb into any later data set.
struct Restore {
  State& t;
  ~Restore() {
    t.logics.lbulb = t.logics.lbulbi;
    t.rcants.cantcr = 0.0f;
  }
};

// Stage 1: the station indices of the bulb wake baseline as the bulb gives
// them, bulb station i being baseline station i + 1.
void start(State& t) {
  IConst& c = t.iconst;
  const ISizes& s = t.isizes;
  c.ibwbfrle = c.ibwbfrte = c.ibwbklle = c.ibwbklte = c.ibwbrdle = c.ibwbrdte = 0;
  c.ibwbfst = 2;
  c.ibwblst = s.iobl + 1;
  if (t.logics.lkeel && s.iobls(2) >= 1) {
    const int h = s.iobls(1) >= 1 ? s.iobls(1) : 1;
    c.ibwbklle = h + 1;
    c.ibwbklte = h + s.iobls(2);
  }
}

// Stages 2 to 6: the upper centre line as stations 2 .. iobl + 1, the
// half-depths from the lower line in the uncanted plane, and the nose and
// tail points on the bulb's axis.
struct AxisEnds {
  Vec3 nose, tail;
};
AxisEnds centre_lines(Trace& tr) {
  const ConstGrid &a = tr.nets.bl(1), &b = tr.nets.bl(2);
  const int n = a.imax, jl = a.jmax;
  const auto m = static_cast<std::size_t>(n);
  std::vector<float> ux(m), uy(m), uz(m), lx(m), ly(m), lz(m), xq(m), yl(m), zl(m);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    ux[k] = 0.5f * (a.x(i, 1) + b.x(i, 1)), uy[k] = 0.5f * (a.y(i, 1) + b.y(i, 1)), uz[k] = 0.5f * (a.z(i, 1) + b.z(i, 1));
    lx[k] = 0.5f * (a.x(i, jl) + b.x(i, jl)), ly[k] = 0.5f * (a.y(i, jl) + b.y(i, jl)),
    lz[k] = 0.5f * (a.z(i, jl) + b.z(i, jl));
    xq[k] = ux[k];
  }
  shared::intrp2(lx, ly, lz, xq, yl, zl);
  BulbBaseline& w = tr.bwb;
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    w.x(i + 1) = ux[k], w.y(i + 1) = uy[k], w.z(i + 1) = uz[k];
  }
  const AxisEnds ends{{xq[0], 0.5f * (uy[0] + yl[0]), 0.5f * (uz[0] + zl[0])},
                      {xq[m - 1], 0.5f * (uy[m - 1] + yl[m - 1]), 0.5f * (uz[m - 1] + zl[m - 1])}};
  auto v = [n](std::vector<float>& q) { return View1<float>(q.data(), n); };
  maps::decant(tr.maps.axis, tr.maps.cantcr, View1<const float>(ux.data(), n), v(uy), v(uz), n);
  maps::decant(tr.maps.axis, tr.maps.cantcr, View1<const float>(xq.data(), n), v(yl), v(zl), n);
  for (int i = 1; i <= n; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    w.b(i + 1) = std::max(0.0f, 0.5f * (yl[k] - uy[k]));
  }
  return ends;
}

// Stage 7: the line of an axis end's pair through that end, and the
// baseline's end station at x on it, b above it.
Step line_end(Trace& tr, Vec3 p, detail::LineEnd& e) {
  if (tr.pair_of(p, e.up, e.dn) != Step::done) return Step::failed;
  float y = 0.0f, z = 0.0f;
  if (tr.point_of(p.x, e.up, e.dn, y, z) != Step::done) return Step::failed;
  e.dy = p.y - y, e.dz = p.z - z;
  return Step::done;
}
Step end_station(Trace& tr, const detail::LineEnd& e, float x, int from, int to) {
  float y = 0.0f, z = 0.0f;
  if (tr.point_of(x, e.up, e.dn, y, z) != Step::done) return Step::failed;
  BulbBaseline& w = tr.bwb;
  const float b = w.b(from);
  w.b(to) = b, w.x(to) = x, w.y(to) = y - tr.cc * b + e.dy, w.z(to) = z - tr.sc * b + e.dz;
  return Step::done;
}
Step streamline_ends(Trace& tr, const AxisEnds& axis) {
  IConst& c = tr.t.iconst;
  if (line_end(tr, axis.nose, tr.nose) != Step::done) return Step::failed;
  if (end_station(tr, tr.nose, tr.kwb.x(1), c.ibwbfst, 1) != Step::done) return Step::failed;
  if (line_end(tr, axis.tail, tr.tail) != Step::done) return Step::failed;
  tr.bwb.n = tr.t.isizes.iobl + 2;
  return end_station(tr, tr.tail, tr.kwb.x(tr.kwb.n), c.ibwblst, tr.bwb.n);
}

// The x where the streamline crosses a foil's leading and trailing edges:
// searched when the tip's leading edge lies beyond the bulb station `end`
// (ahead of the nose: ahead = true; behind the tail), else the tip's own.
struct Edges {
  float le = 0, te = 0;
};
Step edge_crossings(Trace& tr, const FoilFaces& f, std::string_view name, bool ahead, float end, Edges& x) {
  auto beyond = [ahead, end](float q) { return ahead ? q < end : q > end; };
  const int jo = f.jo();
  Vec3 p = f.mean(1, jo);
  if (beyond(p.x) && tr.crossing(f, 1, std::string(name) + " le", p) != Step::done) return Step::failed;
  x.le = p.x;
  p = f.mean(f.io(), jo);
  if (beyond(x.le) && tr.crossing(f, f.io(), std::string(name) + " te", p) != Step::done) return Step::failed;
  x.te = p.x;
  return Step::done;
}

// Stages 8 to 12: the new stations, one per keel-wake-baseline station,
// through the forward rudder's edges, the keel's junction or tip, the
// rudder's edges, to the downstream end.
Step new_stations(Trace& tr) {
  const Logics& l = tr.t.logics;
  const IConst& c = tr.t.iconst;
  const RCants& cant = tr.t.rcants;
  float y = 0.0f, z = 0.0f, b = 0.0f;
  if (tr.streamline(tr.kwb.x(1), y, z, b) != Step::done) return Step::failed;
  tr.fresh.add(tr.kwb.x(1), y, z, b);
  if (l.lfrud) {
    Edges e;
    tr.set_cant(cant.frud.cant);
    if (edge_crossings(tr, tr.nets.foil(kFr), "fwd rudder", true, tr.bwb.x(c.ibwbfst), e) != Step::done)
      return Step::failed;
    tr.set_cant(cant.keel.cant);
    if (tr.towards(c.ikwbfrle, e.le) != Step::done || tr.towards(c.ikwbfrte, e.te) != Step::done) return Step::failed;
  }
  if (l.lkeel) {
    Edges e;
    if (tr.t.isizes.iobls(2) >= 1) {
      e = {tr.bwb.x(c.ibwbklle), tr.bwb.x(c.ibwbklte)};
    } else {
      const FoilFaces& k = tr.nets.foil(kKl);
      e = {k.mean(1, k.jo()).x, k.mean(k.io(), k.jo()).x};
    }
    if (tr.towards(c.ikwbklle, e.le) != Step::done || tr.towards(c.ikwbklte, e.te) != Step::done) return Step::failed;
  }
  Edges rd;
  if (l.lrudr) {
    tr.set_cant(cant.rudr.cant);
    if (edge_crossings(tr, tr.nets.foil(kRd), "rudder", false, tr.bwb.x(c.ibwblst), rd) != Step::done)
      return Step::failed;
    tr.set_cant(cant.keel.cant);
    if (tr.towards(c.ikwbrdle, rd.le) != Step::done || tr.towards(c.ikwbrdte, rd.te) != Step::done) return Step::failed;
  }
  return tr.towards(tr.kwb.n, tr.bwb.x(tr.bwb.n));
}

}  // namespace

Step bwbxyz(State& t, const BulbNetworks& nets, Baseline& kwb, BulbBaseline& bwb, maps::MapContext maps) {
  const Restore restore{t};
  t.out.line("subroutine bwbxyz:");
  t.logics.lbulb = false;
  maps.lbulb = false;
  maps.axis = {.x = kwb.x, .y = kwb.y, .z = kwb.z, .n = kwb.n};
  const float keel_cant = t.rcants.keel.cant;
  const float c = keel_cant * std::acos(-1.0f) / 180.0f;
  Trace tr{.t = t, .nets = nets, .kwb = kwb, .bwb = bwb, .maps = maps, .cc = std::cos(c), .sc = std::sin(c),
           .nose = {}, .tail = {}, .fresh = {}};
  tr.set_cant(keel_cant);
  start(t);
  bwb.n = t.isizes.iobl + 1;
  const AxisEnds axis = centre_lines(tr);
  if (streamline_ends(tr, axis) != Step::done) return Step::failed;
  if (new_stations(tr) != Step::done) return Step::failed;
  if (tr.merge() != Step::done) return Step::failed;
  return tr.end_values();
}

}  // namespace tornev::baselines
