// The centreplane boundary of the hull and free-surface grids on one side:
// five pieces, each a grid line of one network, in the order the boundary
// runs from far upstream to far downstream. The forward cut is the surface
// row i = iofs from j = jofs down to the bow; the forward stem the hull
// line i = 1 from the waterline down; the bottom centreline the hull line
// j = johl from bow to stern; the aft stem the hull line i = iohl from the
// keel line up; the aft cut the surface row i = 1 from the stern out.
// Pieces that follow each other in this order share their end point.
//
// One builder strings any run of present pieces into a list of points:
// the hull's three pieces alone or one cut alone (the polylines of the
// nearest-point search), or all pieces present (the combined boundary
// that the junction lists number). A shared point of one network is taken
// once; where the network changes (bow, stern) the shared point is the
// mean of the two networks' points and carries both their indices.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "shared/array.hpp"
#include "shared/grid.hpp"

namespace tornev::junctions {

enum Piece : int { kNoPiece = -1, kFwdCut, kStem, kBottom, kAftStem, kAftCut };
inline constexpr int kPieces = 5;

enum class Net { surf, hull };
Net net_of(Piece p);

// The grids of one side (both in wake axes); an absent network has imax 0.
struct SideNets {
  shared::ConstGrid surf, hull;
};

// Boundary points: x, y, z and the point's indices on the hull grid and
// on the surface grid, as reals, -1.0 where it is not a point of that grid.
struct BoundaryLists {
  shared::View1<float> x, y, z, ihl, jhl, ifs, jfs;
};

// Lists of n points of a routine's own.
class OwnedBoundary {
 public:
  explicit OwnedBoundary(int n);
  BoundaryLists lists();

 private:
  shared::Array<float, 1> a_[7];
};

// The running indices of the pieces in a list: first and last point, 0 for
// a piece not in it.
struct PieceRange {
  int first = 0, last = 0;
};
struct Layout {
  PieceRange piece[kPieces];
  int n = 0;  // points in the list

  int ijfs1() const { return piece[kFwdCut].first; }
  int ijfs2() const { return piece[kFwdCut].last; }
  int ijfs3() const { return piece[kAftCut].first; }
  int ijfs4() const { return piece[kAftCut].last; }
  int ijhl1() const { return piece[kStem].first; }
  int ijhl2() const { return piece[kStem].last; }
  int ijhl3() const { return piece[kBottom].last; }
  int ijhl4() const { return piece[kAftStem].last; }
};

// The points of the combined boundary of one side: 2·jofs + iohl + 2·johl
// - 4 with both networks, iohl + 2·johl - 2 with the hull alone, 2·jofs
// with the surface alone.
std::int64_t combined_points(bool lhull, bool lsurf, int jofs, int iohl, int johl);

// The pieces given (in boundary order, each of a network the side has)
// strung into `out` from its first entry; the lists must hold the points.
Layout build_boundary(const SideNets& nets, std::initializer_list<Piece> pieces, const BoundaryLists& out);

// The points of a piece on the side's grids.
int piece_points(const SideNets& nets, Piece p);

}  // namespace tornev::junctions
