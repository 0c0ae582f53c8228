// The march of one plane through the panels of the hull database: a state
// machine over the current panel (ipan, jpan) and the side nsold through
// which the cut entered it. Panel indices outside the network stand for
// its edges: jpan = 0 the strip beyond the starboard top edge j = 1, jpan
// = jihl the strip beyond the port top edge, ipan = 0 the strip ahead of
// the bow station, ipan = iihl the transom edge. A stern that closes to a
// line (a stern post, as the bow does) is passed as the bow is: the cut
// goes on on the other half of the girth at the same point.
#pragma once

#include "floating/hullcut/hullcut.hpp"

namespace tornev {

// Why a march stopped short of a closed cut.
enum class MarchFailure {
  none,
  no_start,        // no station gave a start
  stuck_start,     // beyond the starboard top edge without an exit
  stuck_end,       // beyond the port top edge without an exit
  transom_port,    // on the transom walking to port without an exit
  transom_star,    // on the transom walking to starboard without an exit
  transom_level,   // arrived on a level transom segment
  no_exit,         // no exit side of an interior panel
  capacity,        // more than idc points
};

class March {
 public:
  // Cut k of the set at the height p; closed_stern: the last station is
  // a line, not a transom edge (closed_stern(db, xlboat), found once for
  // all the cuts of a set).
  March(HullDatabase db, const CutSet& cuts, int k, float p, float xlboat, bool closed_stern);

  // The first station that the plane reaches and point 1 there;
  // the march then enters panel (ipan, jpan) through its station side.
  bool start();
  // The march closed: at least 4 points, the last at point 1 in space and in grid
  // parameters: the last point made point 1's copy, the arc length set
  // and the count stored.
  bool closed();
  // One step chosen by the state: bow mirror, transom walk (or the stern
  // mirror of a closed stern), a top edge or an interior panel. False after
  // a failure.
  bool step();

  bool bow_mirror();
  bool stern_mirror();
  bool transom();
  bool top_edge(int j);  // j = 1 (starboard) or jihl (port)
  bool interior();

  MarchFailure failure() const { return failure_; }
  int points() const { return npts_; }
  int ipan() const { return ipan_; }
  int jpan() const { return jpan_; }
  int nsold() const { return nsold_; }
  // Puts the march on panel (ipan, jpan) entered through nsold with the
  // points stored so far, as a step leaves it.
  void place(int ipan, int jpan, int nsold, int npts);

 private:
  CutPoint grid_point(int i, int j) const;
  // The point at t from grid point (i0, j0) toward (i1, j1).
  CutPoint between(int i0, int j0, int i1, int j1, float t) const;
  bool store(const CutPoint& p);
  bool fail(MarchFailure f);
  // A crossing of the plane between two heights of an edge of the network.
  bool crosses(float y0, float y1) const;

  HullDatabase db_;
  CutSet cuts_;
  int k_;
  float p_, xlboat_;
  int iihl_, jihl_;
  bool closed_stern_;
  int ipan_ = 0, jpan_ = 0, nsold_ = 0, npts_ = 0;
  MarchFailure failure_ = MarchFailure::none;
};

// The line of a failed march of cut k at the height p, then the points it
// stored and the panel it stood on with its corners in the network.
void report_march(State& t, HullDatabase db, const CutSet& cuts, int k, float p, const March& m);
// Cut k reversed when its first crossing of the plane through the middle
// of its x range does not lie on the starboard side of its last one.
void orient_cut(const CutSet& cuts, int k, float xlboat);

}  // namespace tornev
