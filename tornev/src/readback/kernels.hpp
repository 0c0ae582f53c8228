// The smoothing kernels of the free surface, on the two sides of its grid:
// the slope limiter surf2 that the smoothing driver runs, the elevation
// filter filt2, the second slope limiter slopefs that stands ready beside
// them, and the relaxation sweeps that both limiters rebuild the elevations
// with. Each side is an iofs by jofs grid, i fastest; row j = 1 lies on the
// hull waterline, j = jofs on the outer boundary, and the row ends i = 1
// and i = iofs on the centreplane, where a row of one side runs on into
// the same row of the other side.
#pragma once

#include <cstdint>

#include "shared/array.hpp"
#include "state.hpp"
#include "work/scratch.hpp"
#include "work/surface.hpp"

namespace tornev {

// One side of the free surface: its grid and the elevations worked on.
struct SurfaceSide {
  shared::View2<float> x, y, z, e;
};

// Side s (1 port, 2 starboard) of a set of free-surface arrays, with the
// elevations given (the set's pn or po).
SurfaceSide side_of(const SurfaceArrays& a, const shared::View<float, 3>& e, int s);

// The transom of the floated hull as the waterline cut left it: whether
// the rules apply (a hull with a transom), the first and last inner-row
// points on the transom edge per side (0: none) and the crossing points of
// the waterline with the transom edge, k = 1, 2 per side.
struct Transom {
  bool on = false;
  Quad<std::int32_t> j;  // jtrnhl(k, side)
  Quad<float> x, y, z;   // xtran, ytran, ztran(k, side)
};
Transom transom_of(const State& t);

// ------------------------------------------------------------ relaxation

// One side's part of the relaxation: the elevations (updated), a framed
// scratch copy of (ni + 2) by (nj + 2), the target differences across the
// i-edges ((ni + 1) by nj, edge k between points k - 1 and k) and across
// the j-edges (ni by (nj + 1)), the point flags and, for the flagged
// points of the inner row, the elevations of the transom crossing points.
//   flag 0: free; 3: held; 1: its i - 1 neighbour is crossing point 1 of
//   its side; 2: its i + 1 neighbour is crossing point 2 of its side; -2:
//   its i - 1 neighbour is crossing point 2 of the other side.
struct RelaxSide {
  shared::View2<float> e, frame;
  shared::View2<const float> di, dj;
  shared::View2<const std::int32_t> flag;
  float cross1 = 0, cross2 = 0;
};

// Jacobi sweeps, both sides at once, that move every free point halfway
// to the mean of its four neighbours each carried across the edge between
// them by the edge's target difference; the neighbour beyond a row end is
// the other side's second point from that end, the one beyond a j-line end
// lies one end-edge difference away. Up to 10*ni*nj sweeps, until no
// elevation of either side moves by 5e-7*xlboat or more. Returns the
// sweeps made.
int relax(float xlboat, const RelaxSide& s1, const RelaxSide& s2);

// ------------------------------------------------------------ surf2

// The sixteen scratch arrays of surf2 per side pair, in the order the
// smoothing driver lays them out in the work array.
struct Surf2Work {
  struct Side {
    shared::View2<float> sni, snj, dsi, dsj, ph, ali, alj;
    shared::View2<std::int32_t> ifx;
  } side[2];
};
// The block from word nwbase + 1: (sni, snj, dsi, dsj, ph) of side 1 and
// of side 2, (ali, alj) of side 1 and of side 2, then ifx of side 1 and of
// side 2. Check fits() before use.
Surf2Work surf2_block(Scratch& sc, int ni, int nj);

// The slopes of the elevations of both sides limited to the angle
// atan(slope), raised behind a transom in a region that widens aft at 20
// degrees and applied there in full to edges across the flow only,
// directions taken in axes turned by the yaw angle (degrees); the
// elevations rebuilt from the limited slopes by relax(), the inner-row
// points on the transom held and the crossing points serving as their
// neighbours. Only the elevations change: the yaw axes are copies. Grids
// under 2 by 2 are left alone. Returns the sweeps made.
int surf2(const Transom& tr, float xlboat, float slope, float yaw, const SurfaceSide& s1, const SurfaceSide& s2,
          const Surf2Work& w);

// ------------------------------------------------------------ filt2

// |nfilt| passes of the elevation filter over both sides: every point
// blends its elevation with the value interpolated at its place between
// its neighbours along its row (and, off the edge rows, along its j-line),
// by distance in space; the weight of its own value is 1/(6 pi Fr^2 + 1)
// for nfilt >= 1, 1 - wflt otherwise. On the inner row beside a transom
// the transom stretch keeps its elevations and the crossing points, at
// elevation 0, serve as neighbours. eold1, eold2: scratch of the sides'
// size.
void filt2(const Transom& tr, int nfilt, float wflt, float uboat, float grav, float xlboat, const SurfaceSide& s1,
           const SurfaceSide& s2, shared::View2<float> eold1, shared::View2<float> eold2);

// ------------------------------------------------------------ slopefs

// The second slope limiter: every face's slope sine pulled toward
// sin(atan(tslope)) by a tanh law weighted by the share of the face along
// the x of yaw axes, and the elevations rebuilt by relax() with the point
// (iofs, jofs) of each side held. Only the elevations change. False, and
// nothing changed, for grids under 2 by 2.
bool slopefs(float xlboat, float tslope, float alp, const SurfaceSide& s1, const SurfaceSide& s2);

}  // namespace tornev
