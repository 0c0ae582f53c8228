// The three foils whose roots meet the centreplane boundary, as data: the
// forward rudder (its root on the forward cut, the forward stem or the
// bottom), the keel (forward stem, bottom, aft stem) and the rudder
// (bottom, aft stem, aft cut). Each binds its row of the appendage table,
// the boundary pieces of its six junction entries (leading edge 1-3,
// trailing edge 4-6, at its first entry of rtopol and itopol), the
// polylines its root points are searched on, and the steps that turn its
// fractional junction positions into grid indices.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "appendages/junctions/boundary.hpp"
#include "state.hpp"
#include "appendages/wake_axes/wake_grids.hpp"

namespace tornev::junctions {

// The grid coordinates of a root point's foot: on the hull, on the surface.
enum class Coord { uhl, vhl, ufs, vfs };

// The polylines of the nearest-point search.
enum class Line { fwd_cut, hull, aft_cut };

// A size that a junction step compares with or assigns.
enum class Bound { none, one, two, iofs, jofs, johl, iohl, johl_less_1, iohl_less_1 };

// The network a step's spill needs.
enum class Need { always, hull, surf };

// One step of the grid indices: entry k := up(r_k) or down(r_k) when r_k is
// above 0; an up past `limit` (a down below 1 when limit is `one`) becomes
// 0 and hands the end to entry `spill` := `value`, when the case has the
// network `need` names.
struct TopolStep {
  int k;
  bool up;
  Bound limit = Bound::none;
  int spill = 0;
  Bound value = Bound::none;
  Need need = Need::always;
};

// A boundary point shared by two pieces, put on the piece the end lies on:
// entry k at `when` becomes 0 and entry `other` := `value`.
struct CornerFix {
  int k;
  Bound when;
  int other;
  Bound value;
};

// How a root point that is not on the hull reaches a cut (the running
// coordinate of the junction lists), and which hull piece it must not lie on.
enum class CutRule { none, fwd_when_surf_pair_positive, aft_when_hull_pair_not_positive };

// A foil's junction: its row of the appendage table (its names, sizes, grid
// in wake axes, root lists 1 to 14 and first entry of rtopol and itopol)
// and the topology of its root.
struct JunctionFoil {
  const Appendage& foil;
  Piece pieces[3];               // the piece of each entry of an end
  std::array<Line, 2> lines;     // searched in this order
  int nlines;
  std::array<Coord, 4> faces;    // the coordinates whose faces must agree, in this order
  int nfaces;
  const TopolStep* steps;        // six
  const CornerFix* corners;      // four
  std::string_view headings[2];  // of the leading and trailing edge rows
  CutRule cut;
  Piece wrong_piece;             // a hull piece the root must not reach, and its message
  std::string_view wrong_message;
};

// The junctions of the foils, in the order of kFoils.
extern const JunctionFoil kFrudRoot, kKeelRoot, kRudrRoot;
inline const JunctionFoil* const kRoots[kFoilCount] = {&kFrudRoot, &kKeelRoot, &kRudrRoot};

// The work arrays of one face of a present foil: its grid in wake axes (io
// by jo points), and its root lists: 4 whether a foot was found, 5 the
// distance to it, 6-8 the foot, 9 its running coordinate on the combined
// boundary, 11-14 its grid coordinates. A foil that is absent has no
// arrays: its pointer slots hold 1.
struct FaceArrays {
  shared::ConstGrid grid;
  shared::View1<std::int32_t> found;
  shared::View1<float> dist, x, y, z, s;
  shared::View1<float> uhl, vhl, ufs, vfs;

  shared::View1<float> coord(Coord c) const;
};
FaceArrays face_arrays(State& t, const JunctionFoil& f, int face);

// The hull and surface grids of side s in wake axes; absent ones empty.
SideNets side_nets(State& t, int s);

// The sizes the steps compare with.
struct TopolSizes {
  int iofs = 0, jofs = 0, iohl = 0, johl = 0;
  bool lhull = false, lsurf = false;
};
TopolSizes topol_sizes(const State& t);

// The grid point before and after a fractional position r along a piece:
// down(r) = trunc(r), less 1 when r - trunc(r) < 1.0e-6·r; up(r) =
// trunc(r) + 1, plus 1 when trunc(r) + 1 - r < 1.0e-6·r.
int topol_down(float r);
int topol_up(float r);

// The three rtopol entries of one end from the face means of its foot's
// grid coordinates (-1.0 where not on that network): the cut entries take
// the surface v, the hull entries the hull u or v; the hull piece the end
// lies on is decided from the hull pair, the other hull entries := -1.0.
struct EndCoords {
  float uhl = -1, vhl = -1, ufs = -1, vfs = -1;
};
std::array<float, 3> rtopol_end(const JunctionFoil& f, const EndCoords& c, const TopolSizes& s);

// The six itopol entries of a foil from its six rtopol entries.
std::array<int, 6> itopol_steps(const JunctionFoil& f, const std::array<float, 6>& r, const TopolSizes& s);

}  // namespace tornev::junctions
