/*
 * Turns the slots of an appendage row into shaped views on the arrays held through the State, then
 * copies and fills data through such views. The builders read the sizes at the call, so a view
 * keeps the shape it was made with. The split functions copy points, so they must run again once
 * the database has changed. For a body in patches, panel_columns gives the ranges and seams,
 * panel_band computes the panels of one run of sections, and clear_panel_row zeroes a row between
 * runs.
 */
#include "floating/placement/foils.hpp"

#include "work/grids.hpp"

namespace tornev::placement {

namespace p = ptr;

namespace {

// The panel arrays of a database: centroids, normals and areas.
template <class Panel>
shared::PanelArrays panels(const Panel& panel, const Triple& c, const Triple& n, Pointer area) {
  return {panel(c.x), panel(c.y), panel(c.z), panel(n.x), panel(n.y), panel(n.z), panel(area)};
}

}  // namespace

// A name foil_of does not find falls back to kRudrFoil, with no message.
const Appendage& foil_named(std::string_view foil) {
  const Appendage* f = foil_of(foil);
  return f != nullptr ? *f : kRudrFoil;
}

FoilArrays foil_arrays(State& t, const Appendage& f) {
  // The middle point counts in both faces: ii = 9 gives m = 5, and the two faces hold ten entries
  // for nine points.
  const int ii = t.isizes.*f.ii, ji = t.isizes.*f.ji, m = (ii + 1) / 2, idc = t.isizes.*f.idcut;
  auto grid = [&](const Triple& a) { return side_grid(t, a, 1, ii, ji); };
  auto panel = [&](Pointer a) { return t.reals(a.side(1), ii - 1, ji - 1); };
  auto face = [&](Pointer a) { return t.reals(a.side(1), m, ji, 2); };
  auto station = [&](Pointer a) { return t.reals(a.side(1), m, 2); };
  auto cut = [&](Pointer a) { return t.reals(a.side(1), idc, 2); };
  const DatabaseSlots& d = f.db;
  const HullMeetSlots& h = f.hull_meet;
  const CutSlots& c = f.cut;
  // Both panel sets take the same area slot, so areas written through one are what the other
  // reads.
  return {ii,
          ji,
          m,
          grid(d.read),
          grid(d.placed),
          grid(d.current),
          panels(panel, d.placed_centroids, d.placed_normals, d.area),
          panels(panel, d.current_centroids, d.current_normals, d.area),
          {face(f.faces.placed.x), face(f.faces.placed.y), face(f.faces.placed.z)},
          {face(f.faces.current.x), face(f.faces.current.y), face(f.faces.current.z)},
          {station(h.fh), station(h.eth), station(h.xsih), station(h.etah), station(h.points.x),
           station(h.points.y), station(h.points.z)},
          {cut(c.placed.x), cut(c.placed.y), cut(c.placed.z), cut(c.xsht), cut(c.etht), cut(c.tfoil),
           t.isizes.*f.ncut, idc},
          cut(c.current.x),
          cut(c.current.y),
          cut(c.current.z)};
}

BodyArrays body_arrays(State& t, const Appendage& b) {
  const int ii = t.isizes.*b.ii, ji = t.isizes.*b.ji, half = (ji + 1) / 2;
  auto grid = [&](const Triple& a) { return side_grid(t, a, 1, ii, ji); };
  auto panel = [&](Pointer a) { return t.reals(a.side(1), ii - 1, ji - 1); };
  auto halves = [&](const Triple& a) {
    return Faces{t.reals(a.x.side(1), ii, half, 2), t.reals(a.y.side(1), ii, half, 2),
                 t.reals(a.z.side(1), ii, half, 2)};
  };
  const DatabaseSlots& d = b.db;
  return {ii,
          ji,
          half,
          grid(d.read),
          grid(d.placed),
          grid(d.current),
          panels(panel, d.placed_centroids, d.placed_normals, d.area),
          panels(panel, d.current_centroids, d.current_normals, d.area),
          halves(b.faces.placed),
          halves(b.faces.current)};
}

PanelColumns panel_columns(const State& t, const Appendage& b) {
  const int ji = t.isizes.*b.ji;
  PanelColumns c;
  auto range = [&c](int first, int last) {
    c.first[c.n] = first;
    c.last[c.n] = last;
    ++c.n;
  };
  if (!b.odd_wrap) {  // the wing
    // With ji = 10 the roots are rows 5 and 6; panel row 5 would bridge them, so the ranges are
    // 1..4 and 6..9.
    const int h = ji / 2;
    range(1, h - 1);
    range(h + 1, ji - 1);
    c.seam[c.nseams++] = h;
  } else if (!t.logics.lwing) {
    range(1, ji - 1);
  } else {
    // For ji = 21, j1 = 5 and j2 = 8 the ranges are 1..7, 9..15 and 17..20, with seams 8 and 16.
    // The middle range needs j2 + 1 < ji - j1 to hold a panel.
    const int j1 = t.iconst.jiblu(1), j2 = t.iconst.jiblu(2);
    range(1, j2 - 1);
    range(j2 + 1, ji - j1 - 1);
    range(ji - j1 + 1, ji - 1);
    c.seam[c.nseams++] = j2;
    c.seam[c.nseams++] = ji - j1;
  }
  return c;
}

void split_halves(shared::ConstGrid db, const Appendage& b, const Faces& halves) {
  const int half = (db.jmax + 1) / 2;
  const bool wing = !b.odd_wrap;
  // Wing, ji = 10: side 1 takes rows 5 down to 1, side 2 rows 6 to 10. Bulb, ji = 9: rows 9 down
  // to 5 and 1 to 5, the middle row in both.
  const int back = wing ? half + 1 : db.jmax + 1, on = wing ? half : 0;
  for (int j = 1; j <= half; ++j)
    for (int i = 1; i <= db.imax; ++i) {
      halves.x(i, j, 1) = db.x(i, back - j);
      halves.y(i, j, 1) = db.y(i, back - j);
      halves.z(i, j, 1) = db.z(i, back - j);
      halves.x(i, j, 2) = db.x(i, on + j);
      halves.y(i, j, 2) = db.y(i, on + j);
      halves.z(i, j, 2) = db.z(i, on + j);
    }
}

shared::Grid hull_database(State& t) {
  const int ni = t.isizes.iihl, nj = t.isizes.jihl;
  return side_grid(t, {p::mxihdb, p::myihdb, p::mzihdb}, 1, ni, nj);
}

void split_faces(shared::ConstGrid db, const Faces& faces) {
  // With imax = 9, m is 5: face 1 reads points 5 down to 1, face 2 points 5 to 9. An even imax
  // would leave the last point out.
  const int m = (db.imax + 1) / 2;
  for (int j = 1; j <= db.jmax; ++j)
    for (int k = 1; k <= m; ++k) {
      faces.x(k, j, 1) = db.x(m + 1 - k, j);
      faces.y(k, j, 1) = db.y(m + 1 - k, j);
      faces.z(k, j, 1) = db.z(m + 1 - k, j);
      faces.x(k, j, 2) = db.x(m - 1 + k, j);
      faces.y(k, j, 2) = db.y(m - 1 + k, j);
      faces.z(k, j, 2) = db.z(m - 1 + k, j);
    }
}

void panel_band(State& t, shared::ConstGrid g, const shared::PanelArrays& p, int j0, int j1) {
  const int n = j1 - j0 + 1;
  // A single section, or a reversed range, bounds no panel, and the panel arrays stay as they
  // were.
  if (n < 2) return;
  // The views start at row j0 but keep the full first extent, which is the stride from one section
  // to the next; row 1 of the band is row j0 of the grid.
  auto points = [&](const shared::View2<const float>& a) { return shared::View2<const float>(a.at(1, j0), a.extent(1), n); };
  auto panels = [&](const shared::View2<float>& a) { return shared::View2<float>(a.at(1, j0), a.extent(1), n - 1); };
  const shared::ConstGrid band{.x = points(g.x), .y = points(g.y), .z = points(g.z), .imax = g.imax, .jmax = n};
  const shared::PanelArrays pb{panels(p.xc), panels(p.yc), panels(p.zc), panels(p.xn),
                               panels(p.yn), panels(p.zn), panels(p.area)};
  shared::netnrm(band, pb, &t.out.stream());
}

// Only entries 1 to ni are cleared. With the area zeroed too, the row adds nothing to sums
// weighted by area.
void clear_panel_row(const shared::PanelArrays& p, int j, int ni) {
  for (const auto* a : {&p.xc, &p.yc, &p.zc, &p.xn, &p.yn, &p.zn, &p.area})
    for (int i = 1; i <= ni; ++i) (*a)(i, j) = 0.0f;
}

}  // namespace tornev::placement
