// The arrays of the three foils that stand on the hull (forward rudder,
// keel, rudder) as views, from their rows of the appendage table:
// the database as read, as placed on the hull and at the current attitude,
// its two faces, its panel arrays, the record of where its spanwise lines
// meet the hull and its cut line on the hull mesh.
#pragma once

#include <cstdint>
#include <string_view>

#include "shared/attitude.hpp"
#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev::placement {

// The foil of a component name; only the three names occur.
const Appendage& foil_named(std::string_view foil);

// Points of a face: (nh + 1)/2 by ji per side, both sides in one view.
struct Faces {
  shared::View<float, 3> x, y, z;
};

// Where the spanwise lines of one face meet the hull, entry k from the
// leading edge (k = 1) to the trailing edge (k = m), both sides: found (1)
// or not (-1), the fractional index along the line, the fractional hull
// indices and the point.
struct RootRecord {
  shared::View2<float> find, etas, xsit, etat, xint, yint, zint;
};

// The cut line of each face on the hull mesh, both sides: points, surface
// indices and the root parameter.
struct CutLine {
  shared::View2<float> x, y, z, xsht, etht, tfoil;
  Small<std::int32_t, 2>& count;
  int idfc;
};

struct FoilArrays {
  int ii, ji, m;  // m = (ii + 1)/2 points of a face
  shared::Grid read, placed, current;
  shared::PanelArrays placed_panels, current_panels;
  Faces placed_faces, current_faces;
  RootRecord root;
  CutLine cut;
  shared::View2<float> xhc, yhc, zhc;  // the cut line's points at the current attitude
};

FoilArrays foil_arrays(State& t, const Appendage& f);

// The hull database as read, iihl by jihl points.
shared::Grid hull_database(State& t);

// The two faces of a foil database from its middle point (the leading
// edge) outwards: face 1 point (k, j) = database (m + 1 - k, j), face 2
// point (k, j) = database (m - 1 + k, j), for every section j.
void split_faces(shared::ConstGrid db, const Faces& faces);

// The bulb and the wing (kBulbBody, kWingBody), which wrap around their
// girth in j and follow the keel; the wing's halves meet at its roots, the
// bulb's at its top line.
struct BodyArrays {
  int ii, ji, half;  // half: (ji + 1)/2 rows of a half
  shared::Grid read, placed, current;
  shared::PanelArrays placed_panels, current_panels;
  Faces placed_halves, current_halves;
};

BodyArrays body_arrays(State& t, const Appendage& b);

// The panel columns of a body that hold panels: one range, or, for the
// bulb with a wing and for the wing, the ranges between the seams where
// separate patches meet.
struct PanelColumns {
  int n = 0;
  int first[3]{}, last[3]{};
  int nseams = 0;
  int seam[2]{};
};
PanelColumns panel_columns(const State& t, const Appendage& b);

// The halves of a placed body: the bulb's side 1 from its last row back
// and side 2 from its first, both to the middle row; the wing's side 1
// from its root row back to its first and side 2 from its second root on.
void split_halves(shared::ConstGrid db, const Appendage& b, const Faces& halves);

// netnrm over the sections j0 .. j1 of a grid into the panel rows j0 ..
// j1 - 1 of the panel arrays; panel row j1 is not touched.
void panel_band(State& t, shared::ConstGrid g, const shared::PanelArrays& p, int j0, int j1);

// Panel row j of every panel array set to 0: a seam between two patches
// that holds no panel.
void clear_panel_row(const shared::PanelArrays& p, int j, int ni);

}  // namespace tornev::placement
