// Waterline and transom data of the panels: the waterline-integral sides
// (card 24), the waterline boundary-condition factors of free-surface
// sides (card 25) and the areas that transom corner points add to their
// panels (card 26).
#include <cmath>
#include <string>

#include "index.hpp"
#include "geometry/geometry.hpp"
#include "shared/messages.hpp"

namespace vaskor::geometry {

namespace {

// Copies three user lists into per-panel arrays, one function per list, run in turn by
// waterline_lists. Each function zeroes its target first, so a panel that no card names keeps
// zero. A card's panel block is checked, then its side where the side is used, and the first fault
// prints the card and ends the run before that card changes a panel. The two waterline lists
// assign, so a later card replaces an earlier one on the same panel side, while the transom list
// adds up.
constexpr const char* kStop = " error in panels:";

// The side field of a waterline card must index one of the four sides.
std::string side_fault(int card, int record, const char* name, int side) {
  // An empty string means accepted, as with block_fault, so callers chain both checks and report
  // the first that fails.
  return side >= 1 && side <= 4 ? std::string() : field_fault(card, record, name, side, 1, 4);
}

void waterline_integrals(State& s) {
  auto& w = s.stdywl;
  for (int k = 1; k <= s.nets.nsing; ++k)
    for (int e = 1; e <= 4; ++e) {
      // Factor and type are cleared together, so a side without a card reads as type 0 with factor
      // 0.
      w.rwlint(k, e) = 0.0f;
      w.rtrint(k, e) = 0.0f;
      w.nwltyp(k, e) = 0;
      w.ntrtyp(k, e) = 0;
    }
  const auto& in = s.inputs;
  for (int b = 1; b <= in.nwln; ++b) {
    const int side = in.nswls(b), type = in.mwltyp(b);
    const float f = in.xwlint(b);
    const BlockCard card{24,          b,           {"ntwls", "i1wls", "i2wls", "j1wls", "j2wls"},
                         in.ntwls(b), in.i1wls(b), in.i2wls(b),
                         in.j1wls(b), in.j2wls(b)};
    std::string fault = block_fault(s, card, NetKind::configuration_type2to4);
    if (fault.empty()) fault = side_fault(24, b, "nswls", side);
    if (!fault.empty()) {
      s.out.line();
      s.out.line(kStop);
      s.out.line(" inconsistent waterline panel specifications");
      s.out.write("(2a)", "    ntwls   i1wls   i2wls   j1wls   j2wls   nswls",
                  "    xwlint    mwltyp");
      s.out.write("(1x,6i8,f10.5,i10)", in.ntwls(b), in.i1wls(b), in.i2wls(b), in.j1wls(b),
                  in.j2wls(b), side, f, type);
      shared::stop_with_line(s.out, fault);
    }
    for_each_panel(s, card, [&](int k) {
      // The magnitude of the type picks the pair of arrays and its sign is stored with it. With
      // mwltyp = -2 and xwlint = 0.5 on side 3, rtrint(k, 3) becomes 0.5 and ntrtyp(k, 3) becomes
      // -2, while rwlint(k, 3) stays as it was. One side can thus carry both kinds, set by two
      // cards.
      if (type == 1 || type == -1) {
        w.rwlint(k, side) = f;
        w.nwltyp(k, side) = type;
      } else if (type == 2 || type == -2) {
        w.rtrint(k, side) = f;
        w.ntrtyp(k, side) = type;
      }
    });
  }
}

void waterline_conditions(State& s) {
  auto& w = s.fsbcwl;
  // The clearing runs to kpfs here, not to nsing as for the integrals.
  for (int k = 1; k <= s.nets.kpfs; ++k)
    for (int e = 1; e <= 4; ++e) {
      w.rwetch(k, e) = 0.0f;
      w.rdrytr(k, e) = 0.0f;
    }
  const auto& in = s.inputs;
  for (int b = 1; b <= in.ntbc; ++b) {
    const int side = in.nstbc(b);
    const BlockCard card{25,          b,           {"nttbc", "i1tbc", "i2tbc", "j1tbc", "j2tbc"},
                         in.nttbc(b), in.i1tbc(b), in.i2tbc(b),
                         in.j1tbc(b), in.j2tbc(b)};
    std::string fault = block_fault(s, card, NetKind::free_surface_type1);
    if (fault.empty()) fault = side_fault(25, b, "nstbc", side);
    if (!fault.empty()) {
      s.out.line();
      s.out.line(kStop);
      s.out.line(" inconsistent waterline boundary condition specifications");
      s.out.write("(2a)", "    nttbc   i1tbc   i2tbc   j1tbc   j2tbc   nstbc",
                  "    xwetch    xdrytr");
      s.out.write("(1x,6i8,2f10.5)", in.nttbc(b), in.i1tbc(b), in.i2tbc(b), in.j1tbc(b),
                  in.j2tbc(b), side, in.xwetch(b), in.xdrytr(b));
      shared::stop_with_line(s.out, fault);
    }
    for_each_panel(s, card, [&](int k) {
      // Both factors come from the same card, so a later card on this side replaces both, even
      // where one of its fields is zero.
      w.rwetch(k, side) = in.xwetch(b);
      w.rdrytr(k, side) = in.xdrytr(b);
    });
  }
}

// Area of the triangle between side 3 of panel k and the point t: the area
// of the quadrilateral (t, t, P3, P4).
float transom_triangle(const State& s, int k, Vec3 t) {
  const Vec3 p3 = corner(s, k, 3), p4 = corner(s, k, 4);
  const Vec3 a = p_median(t, t, p3, p4);
  const Vec3 d = q_median(t, t, p3, p4);
  // The cross product of the two medians is a quarter of the area: 0.5 for a triangle of area 2.
  // Being a length, the result has no sign, whichever way the corners turn.
  return 4.0f * length_zyx(cross(a, d));
}

void transom_points(State& s) {
  // Cleared before the early return, so the array is defined in a run without transom cards too.
  for (int k = 1; k <= s.nets.nsing; ++k) s.transm.atrnsm(k) = 0.0f;
  const auto& in = s.inputs;
  if (in.ntrn <= 0) return;
  s.out.line();
  s.out.line(" additional panel areas due to transom corner points");
  s.out.line();
  s.out.line(" panel      area-panel    area-transom");
  for (int b = 1; b <= in.ntrn; ++b) {
    const int n = in.nttrn(b), i = in.itrn(b), j = in.jtrn(b);
    // The side field indexes nothing: the triangle is always the one on
    // side 3, so the side is echoed but not checked.
    const BlockCard card{26, b, {"nttrn", "itrn", "itrn", "jtrn", "jtrn"}, n, i, i, j, j};
    // Row and column are each given twice in the card, so the block under check is the single
    // panel (i, j).
    const std::string fault = block_fault(s, card, NetKind::configuration_type2to4);
    if (!fault.empty()) {
      s.out.line();
      s.out.line(kStop);
      s.out.line(" inconsistent transom corner point specifications");
      s.out.write("(2a)", "    nttrn     itrn    jtrn   nstrn", "    xtrnsm    ytrsnm    ztrnsm");
      s.out.write("(1x,4i8,3f10.5)", n, i, j, in.nstrn(b), in.xtrnsm(b), in.ytrnsm(b),
                  in.ztrnsm(b));
      shared::stop_with_line(s.out, fault);
    }
    // Formed only after the check, since panel() tests no range. With ipan(n) = 101 and nrow(n) =
    // 10, panel (3, 2) is 101 + 2 + 10 = 113.
    const int k = panel(s, n, i, j);
    const float added = transom_triangle(s, k, {in.xtrnsm(b), in.ytrnsm(b), in.ztrnsm(b)});
    s.out.write("(1x,i5,2e16.8)", k, s.pans.area(k), added);
    // Several points may add to one panel: 0.5 and then 0.25 leave 0.75. The panel's own area is
    // printed but not changed.
    s.transm.atrnsm(k) = s.transm.atrnsm(k) + added;
  }
}

}  // namespace

// Needs the panel numbering, corner coordinates and panel areas in place. The three lists share no
// target array, so their order only decides which fault is met first.
void waterline_lists(State& s) {
  waterline_integrals(s);
  waterline_conditions(s);
  transom_points(s);
}

}  // namespace vaskor::geometry
