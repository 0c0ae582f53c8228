// The three reference floating conditions before the first data set: the
// design waterline of the networks as given, the measurement waterline of
// a weight set floating freely, and the sailing waterline with crew, sails,
// ballast and other weights; then the foils canted and the canted centres
// of gravity. Each evaluation runs the sink-and-trim solver with the sail
// forces and the surface iteration off, shifts the centre of gravity until
// the hydrostatic moments vanish, prints a table and stores its record.
#include <cmath>
#include <string>

#include "place.hpp"
#include "driver/waterline_record.hpp"
#include "driver/waterlines.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace tornev {

namespace {

// The sum of a set of weights and their moments.
struct WeightSum {
  float w = 0, wx = 0, wy = 0, wz = 0;
  void add(float weight, float x, float y, float z) {
    w = w + weight;
    wx = wx + weight * x;
    wy = wy + weight * y;
    wz = wz + weight * z;
  }
  void add(const Weight& v) { add(v.wght, v.xwght, v.ywght, v.zwght); }
};

// The four options of a record: displacement, x, y, z of its centre.
struct Options {
  std::int32_t disp, x, y, z;
  bool any_sum() const { return disp == 1 || x == 1 || y == 1 || z == 1; }
};

// The record's weight and centre from its options: 1 the sum of the
// weights (which must be positive), 2 the total's values, 0 what the
// record holds. `sum` makes the sum; it is called only when an option asks
// for it.
template <class Sum>
void weigh(State& t, WaterlineRecord& rec, Options o, const Weight& total, Sum sum, const char* error) {
  const auto take = [](float& v, std::int32_t option, float mean, float whole) {
    if (option == 1) v = mean;
    if (option == 2) v = whole;
  };
  WeightSum s;
  if (o.any_sum()) {
    s = sum();
    if (s.w <= 0.0f) shared::stop_with_line(t.out, error);
  }
  const auto mean = [&](float moment) { return o.any_sum() ? moment / s.w : 0.0f; };
  take(rec.disp, o.disp, s.w, total.wght);
  take(rec.xcg, o.x, mean(s.wx), total.xwght);
  take(rec.ycg, o.y, mean(s.wy), total.ywght);
  take(rec.zcg, o.z, mean(s.wz), total.zwght);
}

// The starting records and the weights of the measurement
// waterline.
void mwl_weights(State& t) {
  auto& r = t.rwght;
  const auto& o = t.iwght;
  const auto& c = t.rconst;
  r.dwlchr.disp = r.mwlchr.disp = c.disp;
  r.dwlchr.xcg = r.mwlchr.xcg = c.xcg;
  r.dwlchr.ycg = r.mwlchr.ycg = c.ycg;
  r.dwlchr.zcg = r.mwlchr.zcg = c.zcg;
  WaterlineRecord& m = r.mwlchr;
  const auto components = [&] {
    const auto& l = t.logics;
    WeightSum s;
    if (l.lhull) s.add(r.hull);
    if (l.lkeel) s.add(r.keel);
    if (l.lbulb) s.add(r.bulb);
    if (l.lwing) s.add(r.wing);
    if (l.lrudr) s.add(r.rudr);
    if (l.lfrud) s.add(r.frud);
    return s;
  };
  weigh(t, m, {o.imwldsp, o.imwlxcg, o.imwlycg, o.imwlzcg}, r.mwlt, components,
        " error ... input mwl weight must be greater than zero");
  if (o.imwlxcg != 0) r.dwlchr.xcg = m.xcg;
  if (o.imwlycg != 0) r.dwlchr.ycg = m.ycg;
  if (o.imwlzcg != 0) r.dwlchr.zcg = m.zcg;
}

// The attitude and the force sets cleared.
void attitude_reset(State& t) {
  auto& c = t.rconst;
  c.uboat = c.heel = c.alp = c.dkeel = c.drudr = c.sink = c.trim = c.trmfix = 0.0f;
  c.sl = c.st = c.cf = c.dy = {};
}

// After the design waterline: what the measurement waterline takes from it.
void mwl_from_dwl(State& t) {
  auto& r = t.rwght;
  const auto& o = t.iwght;
  if (o.imwldsp == 0) r.mwlchr.disp = r.dwlchr.disp;
  if (o.imwlxcg == 0) r.mwlchr.xcg = r.dwlchr.xcg;
  if (o.imwlzcg == 0) r.mwlchr.zcg = r.dwlchr.zcg;
}

// The sailing waterline record before its evaluation.
void swl_weights(State& t) {
  auto& r = t.rwght;
  const auto& o = t.iwght;
  WaterlineRecord& s = r.swlchr;
  const WaterlineRecord& m = r.mwlchr;
  s.disp = m.disp;
  s.xcg = m.xcg;
  s.ycg = m.ycg;
  s.zcg = m.zcg;
  // The measurement weight at its centre, with the crew, sails, ballast and
  // other weights.
  const auto swl_components = [&] {
    WeightSum w;
    w.add(r.wcrew, r.xcrew, r.ycrew, r.zcrew);
    w.add(m.disp, m.xcg, m.ycg, m.zcg);
    w.add(r.sail);
    w.add(r.ball);
    w.add(r.othr);
    return w;
  };
  weigh(t, s, {o.iswldsp, o.iswlxcg, o.iswlycg, o.iswlzcg}, r.swlt, swl_components,
        " error ... input swl weight must be greater than zero");
}

// The foils canted, which moves the canted centre of gravity of
// each record, and the canted centres printed.
void cant_foils(State& t) {
  auto& r = t.rwght;
  for (WaterlineRecord* w : {&r.dwlchr, &r.mwlchr, &r.swlchr}) {
    w->xcgcan = w->xcg;
    w->ycgcan = w->ycg;
    w->zcgcan = w->zcg;
    w->sinkcan = w->sink;
    w->trimcan = w->trim;
    w->xcrewcan = w->xcrew;
  }
  const int diagnostics = 0;
  const auto& l = t.logics;
  for (const Appendage& f : kFoils) {
    if (!(l.*f.present && l.lhull)) continue;
    if (canter(t, f.word, diagnostics) == Step::failed) shared::stop_reported();
  }
  for (WaterlineRecord* w : {&r.dwlchr, &r.mwlchr, &r.swlchr}) {
    w->xcgset = w->xcgcan;
    w->ycgset = w->ycgcan;
    w->zcgset = w->zcgcan;
    w->sinkset = w->sinkcan;
    w->trimset = w->trimcan;
    w->xcrewset = w->xcrewcan;
  }
  t.out.line("canted centers of gravity           xcg          ycg          zcg");
  for (const auto& [label, w] : {std::pair{"          dwl", &r.dwlchr}, {"          mwl", &r.mwlchr},
                                 {"          swl", &r.swlchr}})
    t.out.write("(a,1p3e13.5)", std::string(label) + std::string(26 - 13, ' '), w->xcgcan, w->ycgcan, w->zcgcan);
  t.out.line();
}

// The design, measurement and sailing waterlines floated in turn.
void float_waterlines(State& t) {
  t.pass.crew = {t.rwght.wcrew, t.rwght.xcrew, t.rwght.ycrew, t.rwght.zcrew};
  mwl_weights(t);
  attitude_reset(t);
  const auto& o = t.iwght;
  evaluate_waterline(t, {WaterlineKind::design, t.rwght.dwlchr, 0, true, true});
  mwl_from_dwl(t);
  evaluate_waterline(t, {WaterlineKind::measurement, t.rwght.mwlchr, o.imwldsp != 0 && o.imwlxcg == 0 ? -1 : 0,
                         o.imwlxcg == 0, o.imwlzcg == 0});
  swl_weights(t);
  evaluate_waterline(t, {WaterlineKind::sailing, t.rwght.swlchr, o.iswlxcg == 0 ? -1 : o.icrew, o.iswlxcg == 0,
                         o.iswlzcg == 0});
}

}  // namespace

void waterlines(State& t) {
  carried_waterlines(t, [&t] { float_waterlines(t); });
  cant_foils(t);
}

}  // namespace tornev
