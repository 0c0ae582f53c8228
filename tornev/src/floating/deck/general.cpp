// The GENERAL section: 24 cards, each after one heading line, with the
// defaults, clamps and range checks that belong to them.
#include <cmath>
#include <cstdlib>
#include <string>

#include "paths.hpp"
#include "floating/deck/deck.hpp"
#include "shared/messages.hpp"

namespace tornev::deck {

namespace {

// The names of the values of the cards that hold reals, as the heading
// lines of the bundled decks name them, for the refusals.
using Names = std::span<const std::string_view>;
// The names stand in the order of the values on the card, integers included on mixed cards such as
// 10 and 13, so that a value's place picks its name. The arrays are static, so the returned span
// stays valid after the call. A card not listed gives an empty span.
Names field_names(std::string_view card) {
  static constexpr std::string_view c5[] = {"xcg", "ycg", "zcg", "sref", "cref", "bref", "xlboat"};
  static constexpr std::string_view c5a[] = {"xdatum", "ydatum", "zdatum"};
  static constexpr std::string_view c6[] = {"xfwdfs", "xaftfs", "zoutfs", "grav", "density", "viscosity", "disp"};
  static constexpr std::string_view hinge[] = {"x1", "y1", "z1", "x2", "y2", "z2"};
  static constexpr std::string_view c10[] = {"jumpfr", "fracfr", "jumpkl", "frackl", "jumprd", "fracrd"};
  static constexpr std::string_view solution[] = {"imth", "icnd", "iprm", "ibsz", "nblk", "itmx", "solres"};
  static constexpr std::string_view c18[] = {"inrmzero", "inrmfrsq", "cnorm", "iedgzero", "iedgfrsq", "cedge"};
  static constexpr std::string_view c20[] = {"tolyfs", "dymaxy", "omegay", "wfltfs", "omgfny", "dymfny", "tslpfs"};
  static constexpr std::string_view c22[] = {"tolsnk", "toltrm", "omegas", "omegat", "omgfns", "omgfnt"};
  static constexpr std::string_view c23[] = {"xcesl", "ycesl", "zcesl", "wcrew", "crewmn", "crewmx"};
  if (card == "5") return c5;
  if (card == "5a") return c5a;
  if (card == "6") return c6;
  if (card == "7" || card == "8" || card == "9") return hinge;
  if (card == "10") return c10;
  if (card == "13" || card == "14") return solution;
  if (card == "18") return c18;
  if (card == "20") return c20;
  if (card == "22") return c22;
  if (card == "23") return c23;
  return {};
}

// One card after its heading line, read with the format; a real written
// as a whole number is refused.
template <class... A>
void card(State& t, std::string_view number, std::string_view f, A&&... a) {
  t.in.skip(1);
  t.in.read(f, a...);
  refuse_implied(t, t.in.implied(), "GENERAL card " + std::string(number), t.in.line_number(), field_names(number));
}

// The reals of a card, named by their places on it when the card mixes
// them with integers.
void finite(State& t, int card_number, std::initializer_list<float> values, std::initializer_list<int> places = {}) {
  // The places are one-based positions on the card. They can be left out where the reals open the
  // card, as on cards 5 and 7, since list order and card order then agree; card 10 needs {2, 4, 6}
  // because an integer precedes each real.
  require_finite(t, std::span<const float>(values.begin(), values.size()),
                 "GENERAL card " + std::to_string(card_number), places);
}

// A path line after its own heading line.
void path_after_heading(State& t, Text& slot, std::string_view what) {
  t.in.skip(1);
  slot.assign(path_line(t, what));
}

// The reference defaults and the numbers of decimals.
void reference_defaults(State& t) {
  auto& r = t.rconst;
  // A negative value also counts as small, so a negative reference size is replaced by its default
  // just as a zero is.
  const auto small = [](float v) { return v <= 1.0e-6f; };
  if (small(r.sref)) r.sref = 1.0f;
  // The chord and the boat length stand in for each other, and the span serves for both only when
  // both are small. With cref = 0, xlboat = 0 and bref = 3 both become 3; with all three small
  // they become 1.
  if (!small(r.cref) && small(r.xlboat)) {
    r.xlboat = r.cref;
  } else if (!small(r.xlboat) && small(r.cref)) {
    r.cref = r.xlboat;
  } else if (small(r.cref) && small(r.xlboat)) {
    if (!small(r.bref))
      r.cref = r.xlboat = r.bref;
    else
      r.cref = r.xlboat = 1.0f;
  }
  // This comes last because cref is above the threshold by now, whichever branch was taken.
  if (small(r.bref)) r.bref = r.cref;
  // The cast drops the fraction of the logarithm, so each full power of ten in the size costs one
  // decimal, within lo and hi. For xlboat = 100 the length figure is 114.3, giving 5 - 2 = 3
  // decimals; the area figure is 1142.9, giving 2; the volume figure is 22857, giving 1. The
  // logarithm needs a positive argument, which the defaults above ensure by leaving xlboat above
  // zero.
  const auto decimals = [](float v, int lo, int hi) {
    const int d = 5 - static_cast<int>(std::log10(v));
    return d < lo ? lo : (d > hi ? hi : d);
  };
  const float x = r.xlboat;
  t.lforms.ndlen = decimals(2.0f * x / 1.75f, 2, 5);
  t.lforms.ndare = decimals(x * x / 5.0f / 1.75f, 1, 5);
  t.lforms.ndvol = decimals(x * x * x / 25.0f / 1.75f, 0, 5);
}

// The free-surface extents, made lengths when given in boat lengths.
void surface_extents(State& t) {
  auto& r = t.rconst;
  // The signs typed on the card do not matter: the forward extent is stored as zero or negative,
  // the other two as zero or positive. With ifsxlb = 1 and xlboat = 10, a forward extent of 2 ends
  // as -20.
  r.xfwdfs = -std::fabs(r.xfwdfs);
  r.xaftfs = std::fabs(r.xaftfs);
  r.zoutfs = std::fabs(r.zoutfs);
  if (t.iconst.ifsxlb == 1) {
    r.xfwdfs = r.xfwdfs * r.xlboat;
    r.xaftfs = r.xaftfs * r.xlboat;
    r.zoutfs = r.zoutfs * r.xlboat;
  }
}

// The hinge type; the sign follows the units digit, the tens part
// is the default tens unless it names the other one.
std::int32_t hinge_type(std::int32_t v, std::int32_t default_tens) {
  // Integer division truncates toward zero, so r keeps the sign of v. Units beyond 2 in magnitude
  // become 1 with their sign, and tens that are neither 10 nor 20 fall back to the default. With
  // default tens 10, -21 gives r = -1 and tens 20 and stays -21, while 35 becomes 11. A units
  // digit of 0 gives the positive tens, so -10 becomes 10.
  const std::int32_t r = v - 10 * (v / 10);
  const std::int32_t u = r < -2 ? -1 : (r > 2 ? 1 : r);
  const std::int32_t tens = std::abs(v - r);
  const std::int32_t other = default_tens == 10 ? 20 : 10;
  const std::int32_t T = tens == other ? other : default_tens;
  return u >= 0 ? u + T : u - T;
}

// The type is read and then normalised in place, so the number typed on the card is not kept,
// whereas the hinge line is kept twice: as_read holds the card's values and in_use starts as a
// copy of them once the checks are done.
void hinge_card(State& t, int number, HingeLine& as_read, HingeLine& in_use, std::int32_t& type,
                std::int32_t default_tens) {
  card(t, std::to_string(number), "(f10.3,f10.3,f10.3,f10.3,f10.3,f10.3,i10)", as_read.x1, as_read.y1, as_read.z1, as_read.x2,
       as_read.y2, as_read.z2, type);
  finite(t, number, {as_read.x1, as_read.y1, as_read.z1, as_read.x2, as_read.y2, as_read.z2});
  require_scale(t, {as_read.x1, as_read.y1, as_read.z1, as_read.x2, as_read.y2, as_read.z2},
                "GENERAL card " + std::to_string(number), Scale::length);
  in_use = as_read;
  type = hinge_type(type, default_tens);
}

// One range check of card 10 or 18.
void check_int(State& t, std::string_view name, std::int32_t v, bool ok, std::string_view rule) {
  if (!ok)
    shared::stop_with(t.out, "(a,i5,a)", "error in input: " + std::string(name) + "=", v,
                      " ( must have " + std::string(rule) + " )");
}
void check_real(State& t, std::string_view name, float v, bool ok, std::string_view rule) {
  if (!ok)
    shared::stop_with(t.out, "(a,1pe13.5,a)", "error in input: " + std::string(name) + "=", v,
                      " ( must have " + std::string(rule) + " )");
}

void foil_options(State& t) {
  auto& f = t.foilopts;
  card(t, "10", "(i10,f10.5,i10,f10.5,i10,f10.5)", f.jumpfr, f.fracfr, f.jumpkl, f.frackl, f.jumprd, f.fracrd);
  // The checks below do not replace this one: an infinite fraction would satisfy "> 0.0".
  finite(t, 10, {f.fracfr, f.frackl, f.fracrd}, {2, 4, 6});
  check_int(t, "jumpfr", f.jumpfr, f.jumpfr >= 0 && f.jumpfr <= 2, "0 <= jumpfr <= 2");
  // The fraction must be positive even when its jump code is 0, so a 0 is refused here whatever
  // the code says.
  check_real(t, "fracfr", f.fracfr, f.fracfr > 0.0f, "fracfr > 0.0");
  check_int(t, "jumpkl", f.jumpkl, f.jumpkl >= 0 && f.jumpkl <= 2, "0 <= jumpkl <= 2");
  check_real(t, "frackl", f.frackl, f.frackl > 0.0f, "frackl > 0.0");
  check_int(t, "jumprd", f.jumprd, f.jumprd >= 0 && f.jumprd <= 2, "0 <= jumprd <= 2");
  check_real(t, "fracrd", f.fracrd, f.fracrd > 0.0f, "fracrd > 0.0");
}

void surface_options(State& t) {
  auto& s = t.surfopts;
  std::int32_t notopp = 0;
  card(t, "18", "(2i10,f10.5,2i10,f10.5,i10)", s.inrmzero, s.inrmfrsq, s.cnorm, s.iedgzero, s.iedgfrsq, s.cedge,
       notopp);
  finite(t, 18, {s.cnorm, s.cedge}, {3, 6});
  // Any nonzero number on the card sets the option; its size and sign are dropped.
  s.inotopp = notopp != 0;
  // The four codes may be negative and are bounded by magnitude only, unlike the jump codes of
  // card 10, and the two factors cnorm and cedge may be 0.
  check_int(t, "inrmzero", s.inrmzero, std::abs(s.inrmzero) <= 2, "abs(inrmzero) <= 2");
  check_int(t, "inrmfrsq", s.inrmfrsq, std::abs(s.inrmfrsq) <= 3, "abs(inrmfrsq) <= 3");
  check_real(t, "cnorm", s.cnorm, s.cnorm >= 0.0f, "cnorm >= 0.0");
  check_int(t, "iedgzero", s.iedgzero, std::abs(s.iedgzero) <= 2, "abs(iedgzero) <= 2");
  check_int(t, "iedgfrsq", s.iedgfrsq, std::abs(s.iedgfrsq) <= 3, "abs(iedgfrsq) <= 3");
  check_real(t, "cedge", s.cedge, s.cedge >= 0.0f, "cedge >= 0.0");
}

// The solution index picks the control block and its solres, and path picks the slot for the file
// name. Cards 13 and 14 use slots 3 and 4, since card 12 fills 1 and 2.
void solution_controls(State& t, int number, int solution, int path) {
  LinearControls& c = t.iconst.lsol(solution);
  float& solres = t.rconst.solres(solution);
  card(t, std::to_string(number), "(6i10,f10.5)", c.imth, c.icnd, c.iprm, c.ibsz, c.nblk, c.itmx, solres);
  finite(t, number, {solres}, {7});
  // The solver takes no method of 100 or more, and a negative block count
  // would have it read block sizes that no solver input holds.
  const std::string where = " on GENERAL card " + std::to_string(number);
  check_int(t, "imth", c.imth, std::abs(c.imth) < 100, "abs(imth) < 100" + where);
  check_int(t, "nblk", c.nblk, c.nblk >= 0, "nblk >= 0" + where);
  // The heading and path line are in the deck only when icnd is nonzero. Reading them at another
  // time, or leaving them unread, would shift every later card.
  if (c.icnd != 0) path_after_heading(t, t.charvs.rdpath(path), "solution file path");
}

// The largest free-surface slope.
void slope_limit(State& t) {
  // Zero and negative input differ: a negative value sets the limit to 0, while a value from 0 up
  // to 1.0e-6 asks for the default, the tangent of 0.218166 radians (12.5 degrees), about 0.222.
  // Larger values are kept.
  float& v = t.rconst.tslpfs;
  if (v < 0.0f)
    v = 0.0f;
  else if (v < 1.0e-6f)
    v = std::tan(0.218166f);
}

}  // namespace

// Cards are known by position alone, so the order of these calls is the deck format. Only card 5a
// and the path lines after cards 12, 13 and 14 are conditional, each on a value read before it.
void general(State& t) {
  auto& c = t.iconst;
  auto& r = t.rconst;
  t.in.skip(1);
  t.in.read("(a)", t.charvs.ctitle);
  card(t, "2", "(7i10)", c.nsides, c.ifsxlb, c.leak, c.ivisc, c.ibutfs, c.iwetrd, c.itmode);
  check_int(t, "nsides", c.nsides, c.nsides == 1 || c.nsides == 2, "nsides = 1 or 2");
  card(t, "3", "(6i10)", c.ikeepg, c.ifm, c.itec, c.icpout, t.iwtrln.iwltyp1, t.iwtrln.iwltyp2);
  card(t, "4", "(4i10)", c.icpdb1, c.icpdb2, c.icpscn, c.iscn);
  card(t, "5", "(f10.5,f10.5,f10.5,f10.3,f10.3,f10.3,f10.3)", r.xcg, r.ycg, r.zcg, r.sref, r.cref, r.bref, r.xlboat);
  finite(t, 5, {r.xcg, r.ycg, r.zcg, r.sref, r.cref, r.bref, r.xlboat});
  require_scale(t, {r.xcg, r.ycg, r.zcg}, "GENERAL card 5", Scale::length);
  // The trailing 4 is the place of sref on the card, as 5 below is that of cref, the first of its
  // group.
  require_scale(t, {r.sref}, "GENERAL card 5", Scale::area, 4);
  require_scale(t, {r.cref, r.bref, r.xlboat}, "GENERAL card 5", Scale::length, 5);
  if (c.ifm == 2 || c.ifm == 4 || c.ifm == 102 || c.ifm == 104) {
    card(t, "5a", "(f10.5,f10.5,f10.5)", r.xdatum, r.ydatum, r.zdatum);
    require_finite(t, std::initializer_list<float>{r.xdatum, r.ydatum, r.zdatum}, "GENERAL card 5a");
    require_scale(t, {r.xdatum, r.ydatum, r.zdatum}, "GENERAL card 5a", Scale::length);
  }
  // This must follow the checks of card 5, which are meant for the values as typed, and precede
  // card 6 and card 23, which may scale by xlboat.
  reference_defaults(t);
  card(t, "6", "(f10.4,f10.4,f10.4,f10.5,f10.3,e10.3,f10.1)", r.xfwdfs, r.xaftfs, r.zoutfs, r.grav, r.density,
       r.viscosity, r.disp);
  finite(t, 6, {r.xfwdfs, r.xaftfs, r.zoutfs, r.grav, r.density, r.viscosity, r.disp});
  surface_extents(t);
  // The extents as lengths, after the scaling by the boat length.
  require_scale(t, {r.xfwdfs, r.xaftfs, r.zoutfs}, "GENERAL card 6", Scale::length);
  require_scale(t, {r.disp}, "GENERAL card 6", Scale::volume, 7);
  // The last argument is the default tens, so a plain type of 1 becomes 11 on cards 7 and 9 but 21
  // on card 8.
  hinge_card(t, 7, r.hngfr0, r.hngfr, c.ihtyfr, 10);
  hinge_card(t, 8, r.hngkl0, r.hngkl, c.ihtykl, 20);
  hinge_card(t, 9, r.hngrd0, r.hngrd, c.ihtyrd, 10);
  foil_options(t);
  std::int32_t e1 = 0, e2 = 0, e3 = 0;
  card(t, "11", "(3i10)", e1, e2, e3);
  t.tvbcopts = {e1 != 0, e2 != 0, e3 != 0};
  // The first three fields are read only to reach ird1 and ird2 behind them; their values are not
  // used.
  std::int32_t discarded[3] = {};
  card(t, "12", "(5i10)", discarded[0], discarded[1], discarded[2], c.ird1, c.ird2);
  if (c.ird1 != 0) path_after_heading(t, t.charvs.rdpath(1), "dub1 path");
  if (c.ird2 != 0) path_after_heading(t, t.charvs.rdpath(2), "dub2 path");
  solution_controls(t, 13, 1, 3);
  solution_controls(t, 14, 2, 4);
  card(t, "15", "(6i10)", c.card15(1), c.card15(2), c.card15(3), c.card15(4), c.iwkshd, c.iwkjmp);
  card(t, "16", "(5i10)", c.card16, c.iupvwl, c.iradbc, c.lup1, c.lup2);
  card(t, "17", "(2i10,f10.0,2i10)", c.iupvbc, c.ilagbc, r.xautowl, c.iordst, c.iordwl);
  finite(t, 17, {r.xautowl}, {3});
  if (c.iupvbc > 0)
    shared::stop_with(t.out, "(/,a,/,a,/,a,/,a,/)", " warning: using iupvbc>0 is dangerous because wake",
                      " jumps will not be included in upwinded doublet", " gradient in xsi and zeta directions",
                      " use iupvbc<0 to force this option");
  surface_options(t);
  card(t, "19", "(4i10)", c.nonlin, c.ityyfs, c.itolfs, c.nfiltpxx);
  card(t, "20", "(f10.6,f10.6,f10.3,f10.3,f10.3,f10.3,f10.5)", r.tolyfs, r.dymaxy, r.omegay, r.wfltfs, r.omgfny,
       r.dymfny, r.tslpfs);
  finite(t, 20, {r.tolyfs, r.dymaxy, r.omegay, r.wfltfs, r.omgfny, r.dymfny, r.tslpfs});
  slope_limit(t);
  card(t, "21", "(5i10)", c.isnktr, c.itolst, c.card21, t.iwght.icrew, c.isailf);
  card(t, "22", "(f10.6,f10.6,f10.3,f10.3,f10.3,f10.3)", r.tolsnk, r.toltrm, r.omegas, r.omegat, r.omgfns, r.omgfnt);
  finite(t, 22, {r.tolsnk, r.toltrm, r.omegas, r.omegat, r.omgfns, r.omgfnt});
  auto& w = t.rwght;
  card(t, "23", "(f10.3,f10.3,f10.3,f10.3,f10.5,f10.5)", r.xcesl, r.ycesl, r.zcesl, w.wcrew, w.crewmn, w.crewmx);
  finite(t, 23, {r.xcesl, r.ycesl, r.zcesl, w.wcrew, w.crewmn, w.crewmx});
  require_scale(t, {r.xcesl, r.ycesl, r.zcesl}, "GENERAL card 23", Scale::length);
  // The sign of icrew, read on card 21, plays no part in this choice. For these four codes the
  // crew limits are given in boat lengths: crewmx = 0.4 with xlboat = 10 becomes 4. The weight
  // wcrew is left as read.
  const int icrew = std::abs(t.iwght.icrew);
  if (icrew == 1 || icrew == 3 || icrew == 11 || icrew == 13) {
    w.crewmn = w.crewmn * r.xlboat;
    w.crewmx = w.crewmx * r.xlboat;
  }
  // Unlike the section's other path lines, which are stored as path_line returns them, this name
  // goes through path_of first.
  t.in.skip(1);
  const std::string name = path_line(t, "sail-force file name");
  t.charvs.salfil.assign(path_of(t, " ", name));
}

}  // namespace tornev::deck
