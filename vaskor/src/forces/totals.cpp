// The closing stage of a pass: network, component and configuration
// summaries, the configuration totals with the images of the symmetry and
// ground planes, the moment transfer to the datum point, the waterline
// integrals of pass 2 (which may add loads and so repeat the summaries)
// and, on the last pass, the forces-and-moments lines.
#include <optional>
#include <set>

#include "forces/forces.hpp"
#include "shared/fm_layout.hpp"
#include "phases.hpp"

namespace vaskor::forces {

namespace {

constexpr std::string_view kAreas = "     gffs         gffx";

void force_headings(State& s) {
  s.out.write("(2a)", "      cfx          cfy          cfz     ", "     cmx          cmy          cmz");
  s.out.write("(2a)", "      cfxw         cfyw         cfzw    ", "     cmxw         cmyw         cmzw");
}

// One area row: the label (a network or component number, none for the
// configuration), the areas and, except in pass 0, the two form values.
void area_row(State& s, const Poster& p, std::string_view format4, std::string_view format2,
              std::optional<int> label, const Areas& a, bool forms) {
  shared::FList values;
  if (label) values.add(*label);
  values.add(a.awet);
  values.add(a.apln);
  if (forms && p.ipass != 0) {
    values.add(form_value(s, a.gfs, a.awet));
    values.add(form_value(s, a.gfx, a.awet));
    s.out.write_list(format4, values);
  } else {
    s.out.write_list(format2, values);
  }
}

Areas network_areas(const Poster& p, int n) { return {p.awetn(n), p.aplnn(n), p.gfsn(n), p.gfxn(n)}; }

// Adds the coefficients and areas of network n to a sum.
void add_network(const State& s, const Poster& p, int n, Six& c, Areas& a) {
  c += network_coefficients(s, n);
  a.awet += p.awetn(n);
  a.apln += p.aplnn(n);
  a.gfs += p.gfsn(n);
  a.gfx += p.gfxn(n);
}

void network_summary(State& s, const Poster& p) {
  s.out.line();
  s.out.line(" network summary");
  s.out.line();
  s.out.line(" network name");
  s.out.write("(2a)", "       n           awet         apln    ", kAreas);
  force_headings(s);
  s.out.line();
  for (int n = 1; n <= s.nets.nbod; ++n) {
    string(s, s.netsch.name(n).view());
    area_row(s, p, "(1x,i7,6x,4e13.5)", "(1x,i7,6x,2e13.5)", n, network_areas(p, n), s.bc.ntype(n) != 1);
    force_rows(s, p, network_coefficients(s, n));
  }
}

void component_summary(State& s, const Poster& p) {
  std::set<int> numbers;
  for (int n = 1; n <= s.nets.nbod; ++n) numbers.insert(s.nets.komp(n));
  separator(s);
  s.out.line();
  s.out.line(" component summary");
  s.out.line();
  s.out.write("(2a)", "      komp         awet         apln    ", kAreas);
  force_headings(s);
  s.out.line();
  for (int k : numbers) {
    Six c;
    Areas a;
    for (int n = 1; n <= s.nets.nbod; ++n) {
      if (s.nets.komp(n) == k) add_network(s, p, n, c, a);
    }
    area_row(s, p, "(1x,i7,6x,4e13.5)", "(1x,i7,6x,2e13.5)", k, a, true);
    force_rows(s, p, c);
  }
}

// The factors that the symmetry-plane and ground-plane images put on a
// configuration total: even quantities double, odd ones cancel.
struct Images {
  Six f{1, 1, 1, 1, 1, 1};
  float area = 1.0f;
};

Images image_factors(const State& s) {
  Images i;
  if (s.option.iisym >= 1) {
    i.f = {2.0f * i.f.fx, 0.0f * i.f.fy, 2.0f * i.f.fz, 0.0f * i.f.mx, 2.0f * i.f.my, 0.0f * i.f.mz};
    i.area *= 2.0f;
  }
  if (s.option.iigpr >= 1) {
    i.f = {2.0f * i.f.fx, 2.0f * i.f.fy, 0.0f * i.f.fz, 0.0f * i.f.mx, 0.0f * i.f.my, 2.0f * i.f.mz};
    i.area *= 2.0f;
  }
  return i;
}

void configuration_totals(State& s, Poster& p) {
  Six t;
  Areas a;
  for (int n = s.nets.ncfg1; n <= s.nets.ncfg2; ++n) {
    if (p.ipass == 0 || s.bc.ntype(n) != 3) add_network(s, p, n, t, a);
  }
  p.totals = scaled(s, t);
  const float f = image_factors(s).area;
  p.config = {f * a.awet, f * a.apln, f * a.gfs, f * a.gfx};

  separator(s);
  s.out.line();
  if (p.ipass == 0)
    s.out.line(" total configuration, (fr**2)/2 * bouyancy terms");
  else if (p.ipass == 2)
    s.out.write("(a,f10.5)", " total configuration, fr=", p.fr);
  else
    s.out.line(s.nets.nfsf >= 1 ? " total configuration, fr=0" : " total configuration");
  s.out.line();
  s.out.write("(2a)", "                   awet         apln    ", kAreas);
  force_headings(s);
  s.out.line();
  area_row(s, p, "(1x,13x,4e13.5)", "(1x,13x,2e13.5)", std::nullopt, p.config, true);
  force_rows(s, p, p.totals);
}

bool datum_option(const State& s) { return shared::fm::datum_transfer(s.files.ifmst); }

// The viscous set is the solver's (zeros) unless the preprocessor's viscous
// strips stand in the forces-and-moments file.
bool own_viscous_set(const State& s) { return !shared::fm::viscous_by_preprocessor(s.option.ivisc); }

void normalise(State& s, Poster& p) {
  const float bref = s.case_.bref, cref = s.case_.cref;
  if (own_viscous_set(s)) p.viscous = {0.0f, 0.0f, 0.0f, 0.0f / bref, 0.0f / cref, 0.0f / bref};
  p.totals.mx = p.totals.mx / bref;
  p.totals.my = p.totals.my / cref;
  p.totals.mz = p.totals.mz / bref;
}

void datum_transfer(State& s, Poster& p) {
  s.out.line();
  s.out.line("transferring moments to datum from cg, where:");
  const auto print = [&](std::string_view a, std::string_view b, const Six& v) {
    s.out.write("(2a)", a, b);
    s.out.write("(6e13.5)", v.fx, v.fy, v.fz, v.mx, v.my, v.mz);
  };
  if (own_viscous_set(s)) {
    print("        cfxcf        cfycf        cfzcf", "        cmxcf        cmycf        cmzcf", p.viscous);
    p.viscous = to_datum(s, p.viscous);
  }
  print("         cfxt         cfyt         cfzt", "         cmxt         cmyt         cmzt", p.totals);
  p.totals = to_datum(s, p.totals);
}

void run_waterline(State& s, Poster& p, Waterline& w, WaterlineKind kind) {
  if (w.state != 0) return;
  w.state = -1;
  if (p.ipass == 2 && std::fabs(p.fr) > 0.0099f) waterline_integral(s, p, kind);
}

}  // namespace

Six scaled(const State& s, const Six& v) {
  const Six f = image_factors(s).f;
  return {f.fx * v.fx, f.fy * v.fy, f.fz * v.fz, f.mx * v.mx, f.my * v.my, f.mz * v.mz};
}

Six to_datum(const State& s, const Six& v) {
  const auto& c = s.case_;
  const float dx = c.xcg - c.xdatum, dy = c.ycg - c.ydatum, dz = c.zcg - c.zdatum;
  Six r = v;
  r.mx = v.mx - (dz * v.fy - dy * v.fz) / c.bref;
  r.my = v.my - (dx * v.fz - dz * v.fx) / c.cref;
  r.mz = v.mz - (dy * v.fx - dx * v.fy) / c.bref;
  return r;
}

void pass_summaries(State& s, Poster& p) {
  p.regular = {};
  p.transom = {};
  for (;;) {
    if (p.printed) separator(s);
    network_summary(s, p);
    component_summary(s, p);
    configuration_totals(s, p);
    normalise(s, p);
    if (p.last_pass() && datum_option(s)) datum_transfer(s, p);
    run_waterline(s, p, p.regular, WaterlineKind::regular);
    run_waterline(s, p, p.transom, WaterlineKind::transom);
    if (p.regular.state != 1 && p.transom.state != 1) break;
    for (Waterline* w : {&p.regular, &p.transom})
      if (w->state == 1) w->state = -1;
  }
  if (p.last_pass() && s.files.ifmst != 0) tfms_lines(s, p);
}

}  // namespace vaskor::forces
