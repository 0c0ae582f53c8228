// The three foils that stand on the hull (forward rudder, keel, rudder) by
// their names in the tables and the work array, and their arrays as views:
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

struct FoilNames {
  std::string_view name;  // "frud", "keel" or "rudr"
  bool Logics::*present;
  HingeLine RConst::*hinge_read;  // the hinge line as the deck gave it
  HingeLine RConst::*hinge;       // in use
  std::int32_t ISizes::*ii;       // points around a section (both faces)
  std::int32_t ISizes::*ji;       // sections, root to tip
  std::int32_t ISizes::*io;       // paneled points around one face
  std::int32_t ISizes::*jo;
  Pointer xi, yi, zi;             // database as read
  Pointer xt, yt, zt;             // placed on the hull
  Pointer xc, yc, zc;             // at the current attitude
  Pointer xct, yct, zct, xnt, ynt, znt;  // panel centroids and normals, placed
  Pointer xcc, ycc, zcc, xnc, ync, znc;  // at the current attitude
  Pointer area;
  Pointer xft, yft, zft;          // faces, placed (per side)
  Pointer xfc, yfc, zfc;          // faces at the current attitude
  Pointer fh, eth, xsih, etah, xh, yh, zh;   // where the spanwise lines meet the hull (per side)
  Pointer xht, yht, zht, xsht, etht, tfoil;  // cut line on the hull mesh (per side)
  Pointer xhc, yhc, zhc;          // cut line at the current attitude
  std::int32_t ISizes::*idcut;    // bound of the cut-line arrays
  Small<std::int32_t, 2> ISizes::*ncut;  // cut points per side
  FoilPlacement RCants::*record;
  Weight RWght::*weight;
};

extern const FoilNames kFrudFoil, kKeelFoil, kRudrFoil;

// The foil of a component name; only the three names occur.
const FoilNames& foil_names(std::string_view foil);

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

FoilArrays foil_arrays(State& t, const FoilNames& f);

// The hull database as read, iihl by jihl points.
shared::Grid hull_database(State& t);

// The two faces of a foil database from its middle point (the leading
// edge) outwards: face 1 point (k, j) = database (m + 1 - k, j), face 2
// point (k, j) = database (m - 1 + k, j), for every section j.
void split_faces(shared::ConstGrid db, const Faces& faces);

// The bulb and the wing, which wrap around their girth in j and follow
// the keel.
struct BodyNames {
  std::string_view name;  // "bulb" or "wing"
  bool Logics::*present;
  std::int32_t ISizes::*ii, ISizes::*ji;
  bool wing;              // halves meet at the wing roots, not at the top line
  Pointer xi, yi, zi, xt, yt, zt, xc, yc, zc;
  Pointer xct, yct, zct, xnt, ynt, znt, xcc, ycc, zcc, xnc, ync, znc, area;
  Pointer xht, yht, zht, xhc, yhc, zhc;  // halves per side, placed and current
};

extern const BodyNames kBulbBody, kWingBody;

struct BodyArrays {
  int ii, ji, half;  // half: (ji + 1)/2 rows of a half
  shared::Grid read, placed, current;
  shared::PanelArrays placed_panels, current_panels;
  Faces placed_halves, current_halves;
};

BodyArrays body_arrays(State& t, const BodyNames& b);

// The panel columns of a body that hold panels: one range, or, for the
// bulb with a wing and for the wing, the ranges between the seams where
// separate patches meet.
struct PanelColumns {
  int n = 0;
  int first[3]{}, last[3]{};
  int nseams = 0;
  int seam[2]{};
};
PanelColumns panel_columns(const State& t, const BodyNames& b);

// The halves of a placed body: the bulb's side 1 from its last row back
// and side 2 from its first, both to the middle row; the wing's side 1
// from its root row back to its first and side 2 from its second root on.
void split_halves(shared::ConstGrid db, const BodyNames& b, const Faces& halves);

// netnrm over the sections j0 .. j1 of a grid into the panel rows j0 ..
// j1 - 1 of the panel arrays; panel row j1 is not touched.
void panel_band(State& t, shared::ConstGrid g, const shared::PanelArrays& p, int j0, int j1);

// Panel row j of every panel array set to 0: a seam between two patches
// that holds no panel.
void clear_panel_row(const shared::PanelArrays& p, int j, int ni);

}  // namespace tornev::placement
