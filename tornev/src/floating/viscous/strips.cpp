// The viscous loads of every wetted component at the trial attitude: hull
// and bulb from their friction integrals scaled by one friction
// coefficient, form factor and dynamic pressure each, the foils by strip
// theory over chordwise sections; their total, and on request the table.
#include "place.hpp"
#include "floating/equilibrium/components.hpp"
#include "floating/equilibrium/loads.hpp"
#include "floating/viscous/viscous.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

using viscous::Coefficients;
using viscous::Flow;
using viscous::Laws;

// A component's stripping row: slot k of the cf, ff and tonc arrays and its
// two law numbers.
Laws laws(const State& t, int k, std::int32_t jcf, std::int32_t jff) {
  const auto& s = t.rconst.strip;
  return {jcf, jff, s.cf(k), s.ff(k)};
}

Flow flow(const State& t) { return {t.rconst.uboat, t.rconst.density, t.rconst.viscosity}; }

// The hull's viscous loads. Its friction integrals, the transom patch's among
// them, are those of a coefficient of 1 whatever the hull's friction law
// (the hull integration applies none), so the law's coefficient at the
// wetted length enters them here, once.
void hull(State& t, float q) {
  RConst& r = t.rconst;
  const auto& c = t.iconst;
  const Coefficients k = viscous::skin_friction(flow(t), laws(t, 1, c.jcfhl, c.jffhl), r.xwethl, r.strip.tonc(1));
  ForceSet& h = r.vhl;
  for (float* v : {&h.cfx, &h.cfy, &h.cfz, &h.cmx, &h.cmy, &h.cmz}) *v = ((*v * k.cf) * k.ff) * q;
}

// The bulb's viscous loads, with its thickness ratio from the equivalent diameter
// when the deck gives none.
void bulb(State& t, float q) {
  const int ii = t.isizes.iibl, ji = t.isizes.jibl;
  Scratch sc(t);
  viscous::DiameterScratch d{sc.reals(ii), sc.reals(ii), sc.reals(ii), sc.reals(ii), sc.reals(ii), sc.reals(ii),
                             sc.reals(ii), sc.reals(ii), sc.reals(ii, ji), sc.reals(ii, ji), sc.reals(ii, ji)};
  sc.check("call bldiam for bulb");
  const float diambl = viscous::bldiam(t, database(t, kBulbBody), d);
  RConst& r = t.rconst;
  float& toncbl = r.strip.tonc(3);
  // A bulb of no length has no ratio: the deck's value stands.
  if (!(toncbl > 0.0f) && r.xwetbl > 0.0f) toncbl = diambl / r.xwetbl;
  const auto& c = t.iconst;
  const Coefficients k = viscous::skin_friction(flow(t), laws(t, 3, c.jcfbl, c.jffbl), r.xwetbl, toncbl);
  ForceSet& b = r.vbl;
  for (float* v : {&b.cfx, &b.cfy, &b.cfz, &b.cmx, &b.cmy, &b.cmz}) *v = ((*v * k.cf) * k.ff) * q;
}

// A foil network (or wing half) and its panels.
struct FoilNetwork {
  shared::ConstGrid network;
  shared::ConstGrid centroids;
  shared::View2<const float> area;
};

// The scratch of a foil's sections and strips, from nwbase + 1.
struct FoilScratch {
  viscous::FoilSections sections;
  shared::View1<float> cfsp, ffsp, cdsp;
};

FoilScratch foil_scratch(State& t, int i, int j, std::string_view name) {
  Scratch sc(t);
  const int n = viscous::kSections;
  FoilScratch f;
  auto& s = f.sections;
  s.local = {sc.reals(i, j), sc.reals(i, j), sc.reals(i, j), i, j};
  s.xcp = sc.reals(i - 1, j - 1);
  s.ycp = sc.reals(i - 1, j - 1);
  s.zcp = sc.reals(i - 1, j - 1);
  s.ysp = sc.reals(n);
  s.xsec = sc.reals(i, n);
  s.zsec = sc.reals(i, n);
  s.chord = sc.reals(n);
  s.tonc = sc.reals(n);
  f.cfsp = sc.reals(n);
  f.ffsp = sc.reals(n);
  f.cdsp = sc.reals(n);
  s.sw2c = sc.reals(n);
  sc.check("call foilsect for " + std::string(name));
  return f;
}

ForceSet foil_loads(State& t, const FoilScratch& f, const FoilNetwork& foil, const Laws& l, const shared::Point& ref) {
  const int n = viscous::kSections;
  const RConst& r = t.rconst;
  const auto& s = f.sections;
  viscous::foilsect(foil.network, foil.centroids, r.alp, s, n);
  viscous::skinfric(flow(t), l, {s.chord, s.tonc, f.cfsp, f.ffsp, f.cdsp}, n);
  const viscous::FoilPanels p{foil.centroids.x, foil.centroids.y, foil.centroids.z, foil.area, s.ycp,
                              foil.centroids.imax, foil.centroids.jmax};
  return viscous::foilstrp(p, {s.ysp, f.cfsp, f.ffsp, f.cdsp, s.sw2c, n}, r.alp, r.uboat, r.density, ref).loads;
}

// A foil component's rows first .. first + rows - 1 of points and the
// panels between them.
FoilNetwork foil_of(State& t, const Appendage& c, int first, int rows) {
  const shared::Grid g = database(t, c, first, rows);
  const PanelRows p = panel_rows(t, c, first, rows - 1);
  return {g, {p.xc, p.yc, p.zc, p.ni, p.nj}, p.area};
}

void print_table(State& t) {
  const RConst& r = t.rconst;
  const Logics& l = t.logics;
  t.out.line();
  t.out.line("results of skin friction calculations");
  t.out.line("component");
  t.out.write("(2a)", "         cfxv         cfyv         cfzv", "         cmxv         cmyv         cmzv");
  const auto row = [&](std::string_view name, const ForceSet& f) {
    t.out.line(name);
    t.out.write("(6e13.5)", f.cfx, f.cfy, f.cfz, f.cmx, f.cmy, f.cmz);
  };
  if (l.lhull) row("hull", r.vhl);
  for (const Appendage* a : {&kKeelFoil, &kBulbBody, &kFrudFoil, &kRudrFoil, &kWingBody})
    if (l.*a->present) row(a->word, r.*a->viscous);
  t.out.line("total viscous");
  t.out.write("(6e13.5)", r.cf.cfx, r.cf.cfy, r.cf.cfz, r.cf.cmx, r.cf.cmy, r.cf.cmz);
}

}  // namespace

void strips(State& t, int print) {
  RConst& r = t.rconst;
  const auto& c = t.iconst;
  const Logics& l = t.logics;
  r.cf = r.vkl = r.vwg = r.vrd = r.vfr = {};
  if (c.ivisc == 0 || r.density < 1.0e-6f || r.uboat < 1.0e-6f || r.viscosity < 1.0e-9f) {
    r.vhl = r.vbl = {};
    return;
  }
  const Vec3 p = placed(t, {r.xcg, r.ycg, r.zcg});
  const shared::Point ref{p.x, p.y, p.z};
  const float q = r.uboat * r.uboat * (0.5f * r.density);
  if (l.lhull)
    hull(t, q);
  else
    r.vhl = {};
  for (const Appendage& f : kFoils) {
    if (!(l.*f.present)) continue;
    const int ii = t.isizes.*f.ii, ji = t.isizes.*f.ji;
    const FoilScratch s = foil_scratch(t, ii, ji, f.word);
    r.*f.viscous = foil_loads(t, s, foil_of(t, f, 1, ji), laws(t, f.strip, c.*f.jcf, c.*f.jff), ref);
  }
  if (l.lbulb)
    bulb(t, q);
  else
    r.vbl = {};
  if (l.lwing) {
    const Appendage& w = kWingBody;
    const int ii = t.isizes.*w.ii, h = t.isizes.*w.ji / 2;
    const FoilScratch f = foil_scratch(t, ii, h, w.word);
    const Laws law = laws(t, w.strip, c.*w.jcf, c.*w.jff);
    r.vwg = foil_loads(t, f, foil_of(t, w, 1, h), law, ref);
    add(r.vwg, foil_loads(t, f, foil_of(t, w, h + 1, h), law, ref));
  }
  for (const ForceSet* f : {&r.vhl, &r.vkl, &r.vbl, &r.vwg, &r.vfr, &r.vrd}) add(r.cf, *f);
  if (print != 0) print_table(t);
}

}  // namespace tornev
