// The routines of the hull waterline cut that hfloat calls: the plane cut
// of the placed hull database with the ends of every cut, the per-side
// rebuild of the slices, the rudder piercings of the waterline and the
// final waterline over the hull's panels. Routines that can fail return
// Step::failed after their message.
#pragma once

#include <span>
#include <string_view>

#include "floating/hullcut/cuts.hpp"
#include "outcome.hpp"
#include "state.hpp"

namespace tornev {

// The hull database at the current attitude: iihl stations from the bow
// (i = 1) to the transom edge, jihl girth points from the top of the
// starboard side over the keel to the top of the port side.
using HullDatabase = shared::ConstGrid;
HullDatabase placed_hull(State& t);

// The hull's last station closes to a line (a stern post, as the bow
// does): every point of it lies on its mirror point across the girth, to
// kTransomWidth of the boat length. The cut then passes the stern as it
// passes the bow; only a last station of some width is a transom edge.
constexpr float kTransomWidth = 1.0e-4f;
bool closed_stern(HullDatabase db, float xlboat);

// The line of a cut or list that outgrew its capacity idc.
void capacity_exceeded(State& t, int idc);

// Cut k of the set closed around the hull at the height ptocut(k), with
// its bow and stern points; on a failure of the march the message, the
// dump and the line of slices.
[[nodiscard]] Step slices(State& t, HullDatabase db, std::span<const float> ptocut, const CutSet& cuts, const CutEnds& ends);
// The march through the panels for every cut, then the orientation of
// every cut (starboard half first).
[[nodiscard]] Step hslice(State& t, HullDatabase db, std::span<const float> ptocut, const CutSet& cuts);
// The bow and stern point of every cut: the forward and aft points nearest
// the keel line jc = (jihl + 1)/2 in girth, the bow on the bow station when
// the cut reaches it. With a stern closed to a line on station
// stern_station (0: a transom edge or none), the stern point likewise lies
// on that station when the cut reaches it.
void fwdaft(int jihl, const CutSet& cuts, const CutEnds& ends, int stern_station = 0);

// Cut k rebuilt as the open polyline of one side (1 port, 2 starboard):
// from the quarter mark of the other half around the bow point, along the
// side's own half to the stern point and on around the stern, its
// parameter 0 at the bow point and 1 at the stern point. Failed, with nothing
// changed, when the rebuilt cut would not fit its capacity or the list.
[[nodiscard]] Step rebuild_side(const CutSet& cuts, int k, const CutEnds& ends, int side, const CutList& work);
// Every slice of both sides rebuilt for its side; iside ends at 2. Failed
// after the capacity line.
[[nodiscard]] Step hcutps(State& t, const HullSlices& h, const CutList& work);

// The foil of a rudder as the piercing routines read it: its two faces at
// the current attitude (root section j = 1), and the root line of each face
// on the hull with three further values per point.
struct RudderRoot {
  shared::View<float, 3> x, y, z;        // (ni, nj, 2): face s in (., ., s)
  int ni = 0, nj = 0;
  Reals2 rx, ry, rz, v1, v2, v3;        // (idroot, 2): root line of face s
  shared::Small<std::int32_t, 2> nroot;  // points of each root line
};
// The forward rudder's and the rudder's faces and root lines in the work
// array.
RudderRoot forward_rudder_root(State& t);
RudderRoot rudder_root(State& t);
// The crossings of the rudder's root faces with the first cut's waterline
// (the forward rudder with slice 1, the rudder with the last slice): both
// found flags set with complete crossing records, or both cleared.
void wlnewfr(State& t, const HullSlices& h, const RudderRoot& foil);
void wlnewrd(State& t, const HullSlices& h, const RudderRoot& foil);
// For every flagged crossing the nearest position on the re-cut end slice.
void fbreak(State& t, const HullSlices& h);
void rbreak(State& t, const HullSlices& h);

// The waterline points at the hull i-lines of both sides, as the
// re-gridding leaves them and the final waterline reads them.
struct Waterline {
  Reals2 x, y, z, s, xsi, eta;  // (iohl, 2)
};
// The final waterline of each side over the hull's panels into slice
// (1, side); iside ends at 3.
[[nodiscard]] Step wldata(State& t, HullDatabase db, Reals2 pnhl, const HullSlices& h, const Waterline& wl);

// The length of a waterline of one point per hull i-line, points ib .. ie
// of a side: the length of every segment into seg(ib .. ie - 1) and their
// sum. With mode below 3 a segment is the chord; from 3 on it follows the
// two slices of its end points in mode - 1 steps of their parameter.
float swltrue(const CutSet& side_slices, Reals1 x, Reals1 y, Reals1 z, Reals1 splace, int ib, int ie, int mode,
              Reals1 seg);

}  // namespace tornev
