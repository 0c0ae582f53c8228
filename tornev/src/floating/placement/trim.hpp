// The foil root trimmed at the hull surface and the foil cut by the hull
// mesh: the root trim with its helpers (the reordering of a network, the
// narrowing of the index ranges to the overlapping boxes, the intersection
// of a family of polylines with a bilinear mesh) and the cut of a foil's
// root line into cells of the hull mesh.
#pragma once

#include <cstdint>
#include <string_view>

#include "floating/placement/foils.hpp"
#include "outcome.hpp"
#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev::placement {

// Cuts the placed foil's spanwise lines at the hull and re-grids them from
// there to the tip; fills the faces and the root record. Failed after a
// failure's message.
[[nodiscard]] Step trimfl(State& t, std::string_view foil, int idebug);

// One of the three coordinate arrays of a network as a flat block.
struct Coordinates {
  shared::View1<float> x, y, z;
};

// The network of ni by nj points (leading dimension idin) reordered into
// `out` by the source codes of the output's two directions (1 and -1 the
// input's first direction ascending and descending, 2 and -2 its second);
// when the directions are exchanged the output has leading dimension idout.
// The output is then copied back over the input at the same storage
// positions. Any pair of codes but the eight tabled ones does nothing.
void switch_network(const Coordinates& in, int idin, int idout, int ni, int nj, const Coordinates& out, int icode,
                    int jcode);

// Points i1..i2 by lines j1..j2 of a network.
struct IndexRange {
  int i1 = 0, i2 = 0, j1 = 0, j2 = 0;
};

// Narrows the mesh range to the panels whose boxes meet the foil's box and
// the foil range to the segments whose boxes meet the box of those panels,
// every box widened by btol, and flags the candidates with 1.0 (the others
// 0.0) inside the ranges it tests.
void intlim(shared::ConstGrid foil, shared::View2<float> nflgf, shared::ConstGrid mesh, shared::View2<float> nflgh,
            IndexRange& foil_range, IndexRange& mesh_range, float btol);

// The polylines of bilint: the lines of a network along its first index,
// with the segment flags, the direction of the segment search, the range
// and the two extension switches.
struct BilintLines {
  shared::ConstGrid net;
  shared::View2<const float> nflgf;
  int isdir = 1;
  IndexRange range;  // points ifl1..ifl2 of lines jfl1..jfl2
  int lxs1 = 0, lxs2 = 0;
};

// The mesh of bilint with its panel flags, search directions, range and
// the four extension switches.
struct BilintMesh {
  shared::ConstGrid net;
  shared::View2<const float> nflgh;
  int itdir = 1, jtdir = 1;
  IndexRange range;  // points ihl1..ihl2 by jhl1..jhl2
  int lxi1 = 0, lxi2 = 0, lxj1 = 0, lxj2 = 0;
};

// The results per line: the fractional line index, the fractional mesh
// indices, the point, and the line's state (above 0: found).
struct LineHits {
  shared::View1<float> etas, xsit, etat, xint, yint, zint, find;
};

// For every line of the range not yet found, the first point where it
// pierces a panel of the mesh, or the nearest near miss within dtol on
// the extensions the switches allow.
void bilint(const BilintLines& lines, const BilintMesh& mesh, const LineHits& hits, float dtol);

// The root line of one side of a foil on the hull: iif points with their
// surface indices in the hull database, overwritten with the hull surface
// at those indices.
struct RootLine {
  shared::View2<float> xh, yh, zh;
  shared::View2<const float> xsih, etah;
  int iif = 0;
};

// The cut line of each side of the foil root through the cells of the hull
// mesh; failed after its message.
[[nodiscard]] Step fldata(State& t, std::string_view foil, shared::ConstGrid hull, const RootLine& root, const CutLine& cut);

}  // namespace tornev::placement
