// The header of the solver input: the title, cards 2 to 12 (reference
// quantities, onset flow, attitude, fluid, options and solver controls),
// the numbering of the networks, card 13 and the network table (card 14).
#include <cctype>
#include <string>

#include "place.hpp"
#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

namespace {

using namespace solver_input;

// A network name that the read-back of the next pass would take for a free
// surface: one whose plot-file zone title (the name less a leading "NET "
// or "net ") begins with "free-surface" in either case.
bool reads_as_free_surface(std::string_view name) {
  if (name.size() > 4 && (name.substr(0, 4) == "NET " || name.substr(0, 4) == "net ")) name.remove_prefix(4);
  constexpr std::string_view kFree = "free-surface";
  if (name.size() < kFree.size()) return false;
  for (std::size_t c = 0; c < kFree.size(); ++c)
    if (std::tolower(static_cast<unsigned char>(name[c])) != kFree[c]) return false;
  return true;
}

// The networks the solver cannot take, found before anything is written: a
// network of fewer than two points in a direction, a body whose name reads
// as a free surface. Points outside a network's grid are an impossible
// state.
void check_networks(Writer& w) {
  for (const Network& n : w.networks()) {
    const PointSource& p = n.source;
    const auto inside = [](int v, int hi) { return v >= 1 && v <= hi; };
    if (!inside(p.i1, p.idim) || !inside(p.i2, p.idim) || !inside(p.j1, p.jdim) || !inside(p.j2, p.jdim))
      w.impossible("header", "network " + std::to_string(n.number) + " (" + n.name + ") points " +
                                 std::to_string(p.i1) + ".." + std::to_string(p.i2) + ", " + std::to_string(p.j1) +
                                 ".." + std::to_string(p.j2) + " outside its grid of " + std::to_string(p.idim) +
                                 " by " + std::to_string(p.jdim));
    if (n.ni < 2 || n.nj < 2)
      return w.fail("network " + std::to_string(n.number) + " (" + n.name + ") has " + std::to_string(n.ni) +
                    " by " + std::to_string(n.nj) + " points; the solver needs at least 2 in each direction");
    if (n.ntype != 1 && reads_as_free_surface(n.name))
      return w.fail("network " + std::to_string(n.number) + " is named \"" + n.name +
                    "\"; the next pass would read its zone as the free surface");
  }
}

int body_panels(const Writer& w) {
  int n = 0;
  for (const Network& net : w.networks())
    if (!net.wake()) n += net.rows() * net.cols();
  return n;
}

void title(State& t, Writer& w) { w.line(t.charvs.ctitle.trimmed()); }

// Cards 2 to 4: the moment centre and the datum at the attitude of the data
// set; lengths with the decimals of the boat length.
void reference_cards(State& t, Writer& w) {
  const auto& r = t.rconst;
  const int L = decimals(t.lforms.ndlen), A = decimals(t.lforms.ndare);
  const Vec3 cg = placed(t, {r.xcg, r.ycg, r.zcg});
  const int ifm = t.iconst.ifm;
  const bool datum = ifm == 2 || ifm == 4 || ifm == 102 || ifm == 104;
  const Vec3 d = placed(t, datum ? Vec3{r.xdatum, r.ydatum, r.zdatum} : Vec3{r.xcg, r.ycg, r.zcg});
  w.line("      sref      cref      bref       xcg       ycg       zcg      ysym");
  w.record("2", {F("sref", r.sref, 10, A), F("cref", r.xlboat, 10, L), F("bref", r.xlboat, 10, L),
                 F("xcg", cg.x, 10, L), F("ycg", cg.y, 10, L), F("zcg", cg.z, 10, L), F("ysym", 0.0f, 10, L)});
  w.line("     uboat    xlboat      grav       alp       bet       rnf       rff");
  w.record("3", {F("uboat", r.uboat, 10, 5), F("xlboat", r.xlboat, 10, L), F("grav", r.grav, 10, 5),
                 F("alp", r.alp, 10, 5), F("bet", 0.0f, 10, 5), F("rnf", 0.0f, 10, 5), F("rff", 0.0f, 10, 5)});
  w.line("      heel      sink      trim    xdatum    ydatum    zdatum     dkeel     drudr");
  w.record("4", {F("heel", r.heel, 10, 5), F("sink", cg.y - r.ycg, 10, L), F("trim", r.trim, 10, 5),
                 F("xdatum", d.x, 10, 5), F("ydatum", d.y, 10, 5), F("zdatum", d.z, 10, 5), F("dkeel", r.dkeel, 10, 5),
                 F("drudr", r.drudr, 10, 5)});
}

void option_cards(State& t, Writer& w) {
  const auto& c = t.iconst;
  const auto& s = t.surfopts;
  const bool fs = t.logics.lsurf;
  w.line("       density     viscosity");
  w.record("5", {E("density", t.rconst.density, 14, 6), E("viscosity", t.rconst.viscosity, 14, 6)});
  w.line("    iupvwl    iradbc    iupvbc    ilagbc   xautowl");
  w.record("6", {I("iupvwl", c.iupvwl, 10), I("iradbc", c.iradbc, 10), I("iupvbc", c.iupvbc, 10),
                 I("ilagbc", c.ilagbc, 10), F("xautowl", t.rconst.xautowl, 10, 5)});
  // The solver reads cnorm and cedge as f10.5, which takes any exponent
  // form: a two-digit exponent holds every single-precision value.
  w.line("  inrmzero  inrmfrsq     cnorm  iedgzero  iedgfrsq     cedge   inotopp");
  w.record("7", {I("inrmzero", s.inrmzero, 10), I("inrmfrsq", s.inrmfrsq, 10), P("cnorm", s.cnorm, 10, 3),
                 I("iedgzero", s.iedgzero, 10), I("iedgfrsq", s.iedgfrsq, 10), P("cedge", s.cedge, 10, 3),
                 I("inotopp", s.inotopp ? 1 : 0, 10)});
  w.line("    iwkshd    iwkjmp    iordst    iordwl     ivisc");
  w.record("8", {I("iwkshd", c.iwkshd, 10), I("iwkjmp", c.iwkjmp, 10), I("iordst", c.iordst, 10),
                 I("iordwl", c.iordwl, 10), I("ivisc", c.ivisc, 10)});
  w.line(" isym igpr leak lup1 lup2  ifm itec iscn icrn ipnt ivls igps ishd iuvw");
  w.record("9", {I("isym", fs ? 0 : -1), I("igpr", c.nside == 2 ? 0 : 1), I("leak", c.leak), I("lup1", c.lup1),
                 I("lup2", c.lup2), I("ifm", c.ifm), I("itec", c.itec), I("iscn", c.iscn), I("icrn", 0),
                 I("ipnt", 0), I("ivls", 0), I("igps", 0), I("ishd", 0), I("iuvw", fs ? 2 : 1)});
  w.line(" idm1 idm2 idm3 ird1 ird2");
  w.record("10", {I("idm1", 0), I("idm2", 0), I("idm3", 0), I("ird1", c.ird1), I("ird2", c.ird2)});
}

// Cards 11 and 12. The solver reads the tolerance e10.2 and makes one
// below 1.0e-12 its default: it is written in exponent form so that a
// small tolerance arrives as given. The solver refuses more blocks than
// body panels.
void solution_cards(State& t, Writer& w) {
  const int nsing = body_panels(w);
  for (int i = 1; i <= 2; ++i) {
    const std::string card = i == 1 ? "11" : "12";
    const LinearControls& c = t.iconst.lsol(i);
    if (c.nblk > nsing)
      w.fail("nblok of card " + card + " = " + std::to_string(c.nblk) +
             " exceeds the number of body panels nsing = " + std::to_string(nsing));
    w.line(" imth icnd iprm ibsz nblk itmx    solres");
    w.record(card, {I("imth", c.imth), I("icnd", c.icnd), I("iprm", c.iprm), I("ibsz", c.ibsz), I("nblk", c.nblk),
                    I("itmx", c.itmx), P("solres", t.rconst.solres(i), 10, 3)});
  }
}

void network_table(Writer& w) {
  w.line("ntype komp klas jcrn jpnt jvls jgps jshd juvw span strp");
  for (const Network& n : w.networks()) {
    if (n.wake())
      w.record("14", {I("ntype", n.ntype), I("komp", n.komp), X(5), I("jcrn", 0), I("jpnt", 0), I("jvls", 0),
                      I("jgps", 0), I("jshd", 0), I("juvw", 0), I("span", 0), I("strp", 0), A(n.title)});
    else
      w.record("14", {I("ntype", n.ntype), I("komp", n.komp), I("klas", n.klas), I("jcrn", 0), I("jpnt", 0),
                      I("jvls", 0), I("jgps", 0), I("jshd", 0), I("juvw", 0), I("span", n.span), I("strp", n.strp),
                      A(n.title)});
  }
}

}  // namespace

void header(State& t) {
  Writer& w = writer(t);
  const int nnet = number_networks(t);
  check_networks(w);
  title(t, w);
  reference_cards(t, w);
  option_cards(t, w);
  solution_cards(t, w);
  const auto& l = t.iwtrln;
  w.line(" nnet nwln ntbc ntrn    ynvert");
  w.record("13", {I("nnet", nnet), I("nwln", l.nwln), I("ntbc", l.ntbc), I("ntrn", l.ntrn), F("ynvert", 0.5f, 10, 5)});
  network_table(w);
}

}  // namespace tornev
