// The steps that the placement along the hinge line and the cant share.
#include <string>

#include "floating/placement/placement.hpp"
#include "floating/placement/trim.hpp"

namespace tornev::placement {

void placement_message(State& t, std::string_view first, const std::string& second) {
  t.out.write("(/,a,/,a)", first, second);
}

// Both ends get the same dzee, so the shift moves the line without changing its direction or
// length.
Line hinge_line(State& t, const Appendage& f, float dzee, std::string_view routine) {
  const HingeLine& h = t.rconst.*f.hinge_read;
  const float xlboat = t.rconst.xlboat;
  const V3 p1{h.x1, h.y1, h.z1 + dzee};
  V3 p2{h.x2, h.y2, h.z2 + dzee};
  V3 d = p2 - p1;
  float dlen = length(d);
  // A line this short gives no usable direction to divide by dlen, so its end is put a tenth of
  // xlboat from the start along y. With xlboat = 20 the limit is 2.0e-5 and the substitute length
  // is 2.
  if (dlen < 1.0e-6f * xlboat) {
    placement_message(t, " warning in " + std::string(routine) + ":",
                      " zero hinge line length for " + std::string(f.word) + " hinge line");
    p2 = {p1.x, p1.y + 0.1f * xlboat, p1.z};
    d = p2 - p1;
    dlen = length(d);
  }
  return {p1, p2, d, dlen, {d.x / dlen, d.y / dlen, d.z / dlen}};
}

Step cut_with_hull(State& t, const Appendage& f, std::string_view routine) {
  const FoilArrays a = foil_arrays(t, f);
  // These views are the foil's own root record, so trimfl must have filled it first, and fldata
  // writes the hull points back into it.
  const RootLine root{.xh = a.root.xint, .yh = a.root.yint, .zh = a.root.zint, .xsih = a.root.xsit,
                      .etah = a.root.etat, .iif = a.m};
  if (fldata(t, f.word, hull_database(t), root, a.cut) == Step::done) return Step::done;
  return case_failed(t.out, "(/,a,/,a)", " error in " + std::string(routine) + ":",
                     " could not cut " + std::string(f.word) + " with the hull mesh");
}

// The callers pass the points as read for `from`, so a repeated placement starts afresh instead of
// adding to the previous move.
void place_points(shared::ConstGrid from, const shared::Grid& to, const Transform& move) {
  for (int j = 1; j <= from.jmax; ++j)
    for (int i = 1; i <= from.imax; ++i) {
      const V3 p = move({from.x(i, j), from.y(i, j), from.z(i, j)});
      to.x(i, j) = p.x;
      to.y(i, j) = p.y;
      to.z(i, j) = p.z;
    }
}

void follow_keel(State& t, const Transform& move, bool announce) {
  for (const Appendage* b : {&kBulbBody, &kWingBody}) {
    if (!(t.logics.*b->present)) continue;
    if (announce) {
      t.out.write("(a)", "setapp: moving " + std::string(b->word) + " along with keel");
      t.out.line();
    }
    const BodyArrays a = body_arrays(t, *b);
    place_points(a.read, a.placed, move);
    const PanelColumns c = panel_columns(t, *b);
    for (int k = 0; k < c.n; ++k) panel_band(t, a.placed, a.placed_panels, c.first[k], c.last[k] + 1);
    for (int k = 0; k < c.nseams; ++k) clear_panel_row(a.placed_panels, c.seam[k], a.ii - 1);
    // The halves are taken from the placed points, so this must follow place_points.
    split_halves(a.placed, *b, a.placed_halves);
  }
}

}  // namespace tornev::placement
