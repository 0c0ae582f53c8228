// The foil-root edge conditions of the solver input (the edge groups of
// card 29): for each of forward rudder, keel and rudder whose root lies on
// the centreplane boundary of hull and free surface, every boundary edge
// along the root is tied to the foil's own panels (through a stencil that
// extrapolates the foil's first two panel rows to each root point), to the
// foil's mirror image in a one-sided run, and to the wakes that leave or
// pass the foil.
//
// The boundary runs along five zones, numbered in walking order from far
// ahead of the hull to far behind it: 1 the free-surface centreline ahead
// of the hull, 2 the hull's forward stem, 3 its bottom centreline, 4 its
// aft stem, 5 the free-surface centreline behind it. The forward rudder
// reaches zones 1 to 3, the keel 2 to 4, the rudder 3 to 5. One walker
// (tofoil.cpp) writes the groups of the port side, the starboard side and
// the one-sided image: the zones and the sides are data (zones.hpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "outcome.hpp"
#include "shared/array.hpp"
#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev::solver_input {
class Writer;
}

namespace tornev::foil_roots {

// ---------------------------------------------------------------- the foil

// A foil's two faces (face 1 port, face 2 starboard; station i = 1 the
// leading edge, io the trailing edge; row j = 1 the root), its sizes and
// its network number in the solver input.
struct FoilGrid {
  shared::ConstGrid face1, face2;
  int io = 0, jo = 0;
  int netfoil = 0;
};

// The root polyline of a foil and the four-entry panel stencil of each of
// its nr = 2 io - 1 points (port trailing edge, forward along the port face
// to the leading edge, aft along the starboard face): entry l of point p
// is panel (ipanrt(l, p), jpanrt(l, p)) of network netprt(l, p) with weight
// wpanrt(l, p). Sized once for the longest foil of a data set.
struct RootStencil {
  shared::Array<float, 1> xroot, yroot, zroot, sroot;
  shared::Array<std::int32_t, 1> npanrt;
  shared::Array<std::int32_t, 2> netprt, ipanrt, jpanrt;
  shared::Array<float, 2> wpanrt;

  // Room for n points; false when the memory cannot be had.
  [[nodiscard]] bool allocate(int n);
};

// Builds the root polyline and the stencil of every root point of the foil
// (two-sided: every panel in the wrapped network's columns; one-sided:
// port-face panels as the image -netfoil, columns per face). Returns what
// is wrong with the foil, empty when the stencil is built: io < 2, jo < 3,
// two adjacent root segments of zero length, a collapsed first panel row.
[[nodiscard]] std::string loadfoil(const FoilGrid& f, bool two_sided, RootStencil& s);

// ---------------------------------------------------------------- edge weights

// The chordwise load shape f(u) = (sqrt(1 - u²) + π/2 + asin u)/π over
// u = 2x - 1 (0 at the leading edge, 1 at the trailing edge), and its
// primitive F with F'(u) = π f(u). Both want u in [-1, 1].
float chord_load(float u, float pi);
float chord_load_primitive(float u, float pi);

// The mean of f over the chordwise fractions xfrle .. xfrte (each in
// [0, 1]); over less than 1.0e-6 the value at the middle.
float fmean(float xfrle, float xfrte, float pi);

// The weight of the wake jump across an edge: 1 for jump option 1; for
// option 2 the mean size of the edge's two boundary panels (h1, h2) over
// frac·chord, at most 1 (and 1 where the quotient is not a number); else 0.
float wjump(int jump, float frac, float chord, float h1, float h2);

// Where an edge from x̄ = xa (near end) to xb (far end) overlaps the root
// chord xle .. xte: lama .. lamb along the edge, xfrle .. xfrte along the
// chord, each in [0, 1]. An edge of one x̄ takes the limits: no overlap
// when it lies ahead of the leading edge or behind the trailing edge.
struct Overlap {
  float lama = 0, lamb = 0, xfrle = 0, xfrte = 0;
};
Overlap overlap(float xa, float xb, float xle, float xte);

// The weights of the upstream in-line wake (wtle) and of the foil's own
// wake (wtte) at an edge.
float wtle(float wjump, float fmean, const Overlap& o, float offle, float offte);
float wtte(float wjump, float fmean, const Overlap& o, float offle, float offte);

// The piece of an edge over one root segment, from (ta, ea) to (tb, eb) (t
// along the segment, e along the edge): the integral over the edge of the
// root value interpolated linearly in t adds a0·w·s to the panels of the
// segment's first point's stencil (t = 0) and a1·w·s to its second's.
struct SegmentPiece {
  float a0 = 0, a1 = 0, s = 0;
};
SegmentPiece segment_piece(float ta, float tb, float ea, float eb);

// ---------------------------------------------------------------- the zones

// The grid sizes and network numbers of the boundary.
struct Boundary {
  shared::View<const float, 3> xfs, yfs, zfs;  // iofs by jofs by side
  shared::View<const float, 3> xhl, yhl, zhl;  // iohl by johl by side
  int iofs = 0, jofs = 0, iohl = 0, johl = 0;
  int nfsstar = 0, nfsport = 0, nhlport = 0, nhlstar = 0;
  bool lsurf = false, lhull = false;
};

// Where a foil's leading and trailing edges lie on each zone: the grid
// index and the fractional grid coordinate (0 and -1.0 on a zone it does
// not reach).
struct ZoneValues {
  shared::Small<std::int32_t, 5> ijle, ijte;
  shared::Small<float, 5> rjle, rjte;
};

// The wake and upstream-foil networks a call ties the root edges to; 0 for
// none.
struct Ties {
  int nwkinl = 0;            // wake of an upstream foil in line with this one
  int nwkfoil = 0;           // the foil's own wake
  int nwkup1 = 0, nwkup2 = 0;  // wakes of upstream foils not in line
  int nfup1 = 0, iofup1 = 0;   // upstream foils not in line, with their io
  int nfup2 = 0, iofup2 = 0;

  bool operator==(const Ties&) const = default;
};

// One side's boundary-point lists (zones 1 to 5; empty for a zone the foil
// does not reach) and root projections, indexed by that face's stations.
struct SideLists {
  shared::Small<shared::View1<const float>, 5> sg;
  shared::View1<const float> vprjfs, uprjhl, vprjhl;
};

// Everything one call of the walker reads.
struct RootCall {
  std::string_view word;  // frud, keel, rudr
  int jump = 0;
  float frac = 0;
  const FoilGrid* foil = nullptr;
  const RootStencil* stencil = nullptr;
  const ZoneValues* zones = nullptr;
  shared::Small<bool, 5> reaches;  // the zones the foil can reach
  const Boundary* boundary = nullptr;
  Ties ties;
  SideLists lists;
};

// The edge groups of one side: tofoilport, port groups of a two-sided run;
// tofoilstar, the starboard groups, or the image groups of a one-sided run.
// Failed when the case failed (message printed, the file not committed).
[[nodiscard]] Step tofoilport(solver_input::Writer& w, shared::Printer& out, const RootCall& c);
[[nodiscard]] Step tofoilstar(solver_input::Writer& w, shared::Printer& out, const RootCall& c, bool two_sided);

// ---------------------------------------------------------------- the ties

// A foil as the ties name it: whether the run has it, the network numbers
// of the foil and of its wake, and its grid stations io.
struct TiedFoil {
  bool present = false;
  int net = 0, wake = 0;
  int io = 0;
};

// The foils, by their place in kFoils, which of them lie in line with
// which, and their cant differences (keel minus forward rudder, rudder
// minus forward rudder, rudder minus keel).
struct InLine {
  TiedFoil foil[kFoilCount];
  bool lfrkl = false, lfrrd = false, lklrd = false;
  float dcant[3] = {0, 0, 0};
};

enum class Call { port, star };

// The ties of foil f (its place in kFoils) in the port or the starboard
// call: its wakes in both calls, an upstream foil that is not in line in
// exactly one of them, by the sign of its cant difference.
Ties ties(int f, Call call, const InLine& l);

}  // namespace tornev::foil_roots
