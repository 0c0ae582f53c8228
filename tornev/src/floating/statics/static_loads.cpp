// The static loads of a trial attitude: every component present integrated
// at the attitude the networks were placed at, with its moments about the
// centre of gravity placed there, the transom patch and the bulb base
// merged into the hull and the bulb, and the boat's totals.
#include <algorithm>

#include "place.hpp"
#include "floating/equilibrium/loads.hpp"
#include "floating/statics/statics.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace statics {

void Members::clear() const {
  *pressure = {};
  *friction = {};
  *area = 0.0f;
}

void Members::add(const HullSums& s, bool with_friction) const {
  tornev::add(*pressure, pressure_set(s));
  if (with_friction) tornev::add(*friction, friction_set(s));
  *area = *area + s.area;
}

}  // namespace statics

namespace {

using statics::nethyd;
using statics::netvis;
using statics::Members;

// Rows first .. first + rows - 1 of a component's panels integrated and
// added; a range of no rows forms no view and adds nothing.
void integrate(State& t, const Appendage& c, int first, int rows, const shared::Point& ref, const Members& m,
               bool with_friction) {
  if (rows < 1 || t.isizes.*c.ii < 2) return;
  const PanelRows p = panel_rows(t, c, first, rows);
  m.add(with_friction ? netvis(t, p, ref) : nethyd(t, p, ref), with_friction);
}

// The bulb in one piece, or with a wing in three, leaving out the
// panel rows at the wing roots; its length; its base.
void bulb(State& t, const shared::Point& ref, const Members& bl, const Members& bb) {
  const auto& s = t.isizes;
  const int rows = s.jibl - 1;
  if (!t.logics.lwing) {
    integrate(t, kBulbBody, 1, rows, ref, bl, true);
  } else {
    const int upper = t.iconst.jiblu(2), lower = t.iconst.jiblu(1);
    integrate(t, kBulbBody, 1, upper - 1, ref, bl, true);
    integrate(t, kBulbBody, upper + 1, s.jibl - 1 - upper - lower, ref, bl, true);
    integrate(t, kBulbBody, s.jibl - lower + 1, lower - 1, ref, bl, true);
  }
  RConst& r = t.rconst;
  if (s.iibl >= 1 && s.jibl >= 1) {
    const auto x = t.reals(ptr::mxibdb.side(1), s.iibl, s.jibl);
    float lo = x(1, 1), hi = x(1, 1);
    for (int j = 1; j <= s.jibl; ++j)
      for (int i = 1; i <= s.iibl; ++i) {
        lo = std::min(lo, x(i, j));
        hi = std::max(hi, x(i, j));
      }
    r.xwetbl = hi - lo;
  }
  const int nb = ((s.jibl + 1) / 2 + 1) / 2;
  Scratch sc(t);
  const int ji = s.jibl;
  statics::BaseScratch b{{sc.reals(nb, ji), sc.reals(nb, ji), sc.reals(nb, ji), nb, ji},
                         {sc.reals(nb - 1, ji - 1), sc.reals(nb - 1, ji - 1), sc.reals(nb - 1, ji - 1),
                          sc.reals(nb - 1, ji - 1), sc.reals(nb - 1, ji - 1), sc.reals(nb - 1, ji - 1),
                          sc.reals(nb - 1, ji - 1)}};
  sc.check("compute bulb base statics");
  bb.clear();
  bb.add(statics::basest(t, database(t, kBulbBody), b, ref), true);
}

}  // namespace

Step static_loads(State& t) {
  RConst& r = t.rconst;
  const Logics& l = t.logics;
  const Vec3 p = placed(t, {r.xcg, r.ycg, r.zcg});
  const shared::Point ref{p.x, p.y, p.z};

  const Members hl{&r.fsthl, &r.vhl, &r.swethl};
  hl.clear();
  r.xwethl = 0.0f;
  // A failed integration adds its zeros and the later ones still run, so
  // that every failure of the attitude is reported.
  Step step = Step::done;
  if (l.lhull) {
    const HullIntegral hull = hhydro(t, ref);
    if (hull.step == Step::failed) step = Step::failed;
    hl.add(hull.sums, true);
  }

  const Members tr{&r.fsttr, &r.fvstr, &r.swettr};
  tr.clear();
  bool transom = false;
  if (l.lhull && l.tran) {
    const statics::TransomLoads patch = statics::transom(t, ref, tr);
    if (patch.step == Step::failed) step = Step::failed;
    transom = patch.immersed;
  }

  // The foils, each over all its panel rows.
  for (const Appendage& f : kFoils) {
    const Members m{&(r.*f.hydrostatics), &(r.*f.viscous), &(r.*f.swet)};
    m.clear();
    if (l.*f.present) integrate(t, f, 1, t.isizes.*f.ji - 1, ref, m, false);
  }

  const Members bl{&r.fstbl, &r.vbl, &r.swetbl}, bb{&r.fstbb, &r.fvsbb, &r.swetbb};
  bb.clear();
  bl.clear();
  r.xwetbl = 0.0f;
  if (l.lbulb) bulb(t, ref, bl, bb);

  const Members wg{&r.fstwg, &r.vwg, &r.swetwg};
  wg.clear();
  if (l.lwing) {
    const int h = t.isizes.jiwg / 2;
    integrate(t, kWingBody, 1, h - 1, ref, wg, false);
    integrate(t, kWingBody, h + 1, h - 1, ref, wg, false);
  }

  if (transom) {
    add(r.fsthl, r.fsttr);
    add(r.vhl, r.fvstr);
    r.swethl = r.swethl + r.swettr;
  }
  if (l.lbulb) {
    add(r.fstbl, r.fstbb);
    add(r.vbl, r.fvsbb);
    r.swetbl = r.swetbl + r.swetbb;
  }

  r.st = {};
  r.swet = 0.0f;
  if (l.lhull) {
    r.st = r.fsthl;
    r.swet = r.swethl;
  }
  // In the order of the totals' sums.
  for (const Appendage* a : {&kKeelFoil, &kBulbBody, &kWingBody, &kFrudFoil, &kRudrFoil}) {
    if (!(l.*a->present)) continue;
    add(r.st, r.*a->hydrostatics);
    r.swet = r.swet + r.*a->swet;
  }
  return step;
}

}  // namespace tornev
