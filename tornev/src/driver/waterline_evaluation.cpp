// One reference waterline: the solver run with the waterline's settings,
// the centre of gravity shifted horizontally until the hydrostatic moments
// vanish, the record completed and its table printed.
#include <cmath>
#include <string>

#include "place.hpp"
#include "verdicts.hpp"
#include "driver/waterlines.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"

namespace tornev {

namespace {

struct Texts {
  const char* casnam;
  const char* error;
  const char* title;
};

Texts texts(WaterlineKind k) {
  switch (k) {
    case WaterlineKind::design:
      return {"dwl", " error computing as-input design waterline characteristics", "design waterline characteristics"};
    case WaterlineKind::measurement:
      return {"mwl", " error computing measurement waterline characteristics",
              "measurement waterline characteristics"};
    case WaterlineKind::sailing:
      break;
  }
  return {"swl", " error computing sailing waterline characteristics", kSailingWaterline.data()};
}

// The settings from isnktr to omegat that an evaluation overrides.
struct Saved {
  std::int32_t isnktr, icrew;
  float wcrew;
  std::int32_t nonlin, isailf, iwetrd;
  bool dryt;
  float omegas, omegat;
};

// The values fill Saved by position, so a field added or moved there must be added or moved here
// too.
Saved save(const State& t) {
  return {t.iconst.isnktr, t.iwght.icrew,  t.rwght.wcrew,  t.iconst.nonlin, t.iconst.isailf,
          t.iconst.iwetrd, t.logics.dryt, t.rconst.omegas, t.rconst.omegat};
}

// The crew's position, the case name, disp and trmfix are not put back; evaluate_waterline still
// reads the xcrew that the solve left.
void restore(State& t, const Saved& s) {
  t.iconst.isnktr = s.isnktr;
  t.iwght.icrew = s.icrew;
  t.rwght.wcrew = s.wcrew;
  t.iconst.nonlin = s.nonlin;
  t.iconst.isailf = s.isailf;
  t.iconst.iwetrd = s.iwetrd;
  t.logics.dryt = s.dryt;
  t.rconst.omegas = s.omegas;
  t.rconst.omegat = s.omegat;
}

// The solve with the surface saved around it.
void solve(State& t, const WaterlineSettings& w, const Texts& x) {
  t.charvs.casnam.assign(x.casnam);
  // The design case starts from zero displacement; evaluate_waterline takes it afterwards from the
  // vertical force.
  t.rconst.disp = w.kind == WaterlineKind::design ? 0.0f : w.record.disp;
  const Saved saved = save(t);
  t.iconst.isnktr = w.kind == WaterlineKind::design ? 0 : 1;
  t.iwght.icrew = w.icrew;
  if (w.kind != WaterlineKind::sailing) t.rwght.wcrew = 0.0f;
  t.iconst.nonlin = t.iconst.isailf = t.iconst.iwetrd = 0;
  t.logics.dryt = false;
  t.rconst.omegas = t.rconst.omegat = 1.0f;
  t.rconst.trmfix = 0.0f;

  // The save block fits the work array once savpfs has taken it.
  const auto block = static_cast<std::int32_t>(4LL * t.isizes.iofs * t.isizes.jofs);
  if (t.logics.lsurf) {
    savpfs(t, t.pass.mpofsv, t.pass.mpnfsv);
    // Raising the base keeps the scratch area clear of the saved surface; the same count comes off
    // again after setpfs.
    t.iconst.nwbase += block;
  }
  auto& r = t.rconst;
  r.xrp = r.xcg = w.record.xcg;
  r.yrp = r.ycg = w.record.ycg;
  r.zrp = r.zcg = w.record.zcg;
  // An earlier solve may have left the crew elsewhere, so each solve starts it from the deck
  // position kept in t.pass.crew.
  t.rwght.xcrew = t.pass.crew.xwght;
  t.rwght.ycrew = t.pass.crew.ywght;
  t.rwght.zcrew = t.pass.crew.zwght;
  const float start = shared::timers();
  const SinkTrim solved = freeto(t, t.pass.mpofsv, t.pass.mpnfsv);
  shared::run_time(t.out, "freeto", start, shared::timers());
  if (solved.builders == Step::failed) shared::stop_reported();
  if (t.logics.lsurf) {
    setpfs(t, t.pass.mpofsv, t.pass.mpnfsv);
    t.iconst.nwbase -= block;
  }
  if (solved.outcome == Outcome::failed) shared::stop_with_line(t.out, x.error);
  restore(t, saved);
}

// The sailing waterline's centre of gravity moved with the crew
// that the solve moved.
void crew_shift(State& t, WaterlineRecord& rec, Vec3 p0) {
  const float xcrew = t.rwght.xcrew, wcrew = t.rwght.wcrew, disp = t.rconst.disp;
  if (wcrew == 0.0f || disp == 0.0f) return;
  // Moving part of the weight moves the centre by its share: a crew of 800 shifted by 1.0 in a
  // displacement of 8000 gives dxcg = 0.1.
  const float dxcg = (xcrew - t.pass.crew.xwght) * wcrew / disp;
  if (!(std::fabs(dxcg / t.rconst.xlboat) > 1e-6f)) return;
  t.out.write("(a,1pe13.5,a,1pe13.5)", "moving xcgswl by dxcg = ", dxcg, " due to crew at xcrew = ", xcrew);
  ForceSet& f = t.rconst.st;
  const Vec3 d = placed(t, {rec.xcg + dxcg, rec.ycg, rec.zcg}) - p0;
  f.cmx = f.cmx + (f.cfy * d.z - f.cfz * d.y);
  f.cmy = f.cmy + (f.cfz * d.x - f.cfx * d.z);
  f.cmz = f.cmz + (f.cfx * d.y - f.cfy * d.x);
  rec.xcg = rec.xcg + dxcg;
}

void table(State& t, const WaterlineRecord& rec, const char* title, float sink_at_cg) {
  const auto& r = t.rconst;
  t.out.line();
  t.out.line(title);
  t.out.line("   sink at rp         trim          xrp          yrp          zrp");
  t.out.write("(1p5e13.5)", r.sink, r.trim, r.xrp, r.yrp, r.zrp);
  t.out.line(kWettedAreaHeading);
  t.out.write("(1p6e13.5)", r.swet, r.disp, r.xcg, r.ycg, r.zcg, sink_at_cg);
  t.out.write("(2a)", "       swethl       swetkl       swetbl", "       swetbb       swetrd       swetwg");
  t.out.write("(1p6e13.5)", r.swethl, r.swetkl, r.swetbl, r.swetbb, r.swetrd, r.swetwg);
  const bool frud = t.logics.lfrud;
  t.out.write("(2a)", frud ? "       xwethl       swetfr       xxxxxx" : "       xwethl       xxxxxx       xxxxxx",
              "        wcrew        xcrew       wxcrew");
  // restore has already put back the deck's crew option, so that is tested here and not the option
  // of the solve. When it is negative, the value held in t.pass is printed as it stands.
  if (t.iwght.icrew >= 0) t.pass.wxcrew = (rec.xcrew - rec.xcg) * rec.wcrew;
  t.out.write("(1p6e13.5)", r.xwethl, frud ? r.swetfr : 0.0f, 0.0f, rec.wcrew, rec.xcrew, t.pass.wxcrew);
  t.out.write("(2a)", "        cfxst        cfyst        cfzst", "        cmxst        cmyst        cmzst");
  t.out.write("(1p6e13.5)", r.st.cfx, r.st.cfy, r.st.cfz, r.st.cmx, r.st.cmy, r.st.cmz);
  t.out.line();
}

}  // namespace

CentreShift centre_shift(State& t, const WaterlineSettings& w, Vec3 c, Vec3 p0) {
  const ForceSet& f = t.rconst.st;
  const float l = -f.cfy * t.rconst.xlboat;
  CentreShift s;
  const float moment = (w.adjust_x ? std::fabs(f.cmz) : 0.0f) + (w.adjust_z ? std::fabs(f.cmx) : 0.0f);
  if (moment == 0.0f) return s;
  // The loop divides by cfy, so a zero force must stop here; the negated test also stops on a
  // force that is not a number.
  if (!(std::fabs(f.cfy) * t.rconst.xlboat > 1.0e-6f * moment))
    shared::stop_with(t.out, "(2a,1pe13.5,a)", t.case_name(), ": error ... static vertical force cfyst=", f.cfy,
                      " cannot balance the hydrostatic moments");
  for (int pass = 1;; ++pass) {
    // Where the placed shift equals (ax, 0, az), cmz = 10 and cfy = -100 give ax = -0.1; the shift
    // adds rz = -10 and the sum vanishes in one pass. In a tilted attitude the two differ, a
    // moment remains, and the next pass corrects ax by it.
    if (w.adjust_x) s.ax = s.ax + (s.rz + f.cmz) / f.cfy;
    if (w.adjust_z) s.az = s.az - (s.rx + f.cmx) / f.cfy;
    s.d = placed(t, {c.x + s.ax, c.y, c.z + s.az}) - p0;
    s.rx = f.cfy * s.d.z - f.cfz * s.d.y;
    s.rz = f.cfx * s.d.y - f.cfy * s.d.x;
    // The moment left is measured as a lever arm in boat lengths: with cfy = -100 and xlboat = 10,
    // l is 1000 and a moment up to 5e-4 passes. A coordinate that is not adjusted counts as done.
    const bool x_done = !w.adjust_x || std::fabs((s.rz + f.cmz) / l) <= 5e-7f;
    const bool z_done = !w.adjust_z || std::fabs((s.rx + f.cmx) / l) <= 5e-7f;
    if (x_done && z_done) return s;
    // This comes after the convergence test, so a balance reached in the last pass still counts.
    if (pass == kCentrePasses)
      shared::stop_with(t.out, "(2a,i4,a)", t.case_name(), ": error ... centre of gravity not balanced after",
                        kCentrePasses, " passes");
  }
}

void evaluate_waterline(State& t, const WaterlineSettings& w) {
  const Texts x = texts(w.kind);
  solve(t, w, x);
  WaterlineRecord& rec = w.record;
  const Vec3 c{rec.xcg, rec.ycg, rec.zcg};
  // Placed after the solve, because the shifts are measured in the attitude it left.
  const Vec3 p0 = placed(t, c);
  const CentreShift s = centre_shift(t, w, c, p0);
  ForceSet& f = t.rconst.st;
  f.cmx = f.cmx + s.rx;
  f.cmy = f.cmy + f.cfz * s.d.x - f.cfx * s.d.z;
  f.cmz = f.cmz + s.rz;
  rec.xcg = rec.xcg + s.ax;
  rec.zcg = rec.zcg + s.az;

  // A vertical force of -8000 gives a displacement of 8000, which mwl_from_dwl hands to the
  // measurement record when imwldsp is 0.
  if (w.kind == WaterlineKind::design) rec.disp = -f.cfy;
  const Weight& deck = t.pass.crew;
  rec.wcrew = w.kind == WaterlineKind::sailing ? deck.wght : 0.0f;
  rec.ycrew = deck.ywght;
  rec.zcrew = deck.zwght;
  rec.xcrew = w.kind == WaterlineKind::sailing && t.iwght.iswlxcg != 0 ? t.rwght.xcrew : deck.xwght;
  // With option 1 the centre was summed from weights that include the crew, so it must follow the
  // crew. Option 2 gives a fixed centre, and with option 0 centre_shift finds it.
  if (w.kind == WaterlineKind::sailing && t.iwght.iswlxcg == 1) crew_shift(t, rec, p0);
  const float y = placed(t, {rec.xcg, rec.ycg, rec.zcg}).y;
  rec.sink = y - rec.ycg;
  rec.trim = t.rconst.trim;
  rec.xrp = rec.xcg;
  rec.yrp = rec.ycg;
  rec.zrp = rec.zcg;
  auto& r = t.rconst;
  // table prints the displacement, centre and sink from these shared values, so they must be set
  // before the call.
  r.disp = rec.disp;
  r.xcg = r.xrp = rec.xcg;
  r.ycg = r.yrp = rec.ycg;
  r.zcg = r.zrp = rec.zcg;
  r.sink = rec.sink;
  table(t, rec, x.title, y - rec.ycg);
}

}  // namespace tornev
