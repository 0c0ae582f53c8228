// The working values of one call of fshltofoil, shared by its phases: the
// numbering of the combined centreplane boundary (the same on both sides),
// each foil's leading- and trailing-edge running coordinates (the two
// faces' means), and the boundary lists of the work array by side.
#pragma once

#include "appendages/junctions/boundary.hpp"
#include "appendages/junctions/foils.hpp"
#include "state.hpp"

namespace tornev::junctions {

struct Junction {
  State& t;
  Layout layout;
  float le[3] = {0, 0, 0}, te[3] = {0, 0, 0};  // by foil index

  // Points of the boundary lists, each side.
  int points() const { return t.isizes.ijfshlmx; }
  // Lists 1 to 7 of side s: the boundary points and their grid indices.
  BoundaryLists boundary(int s) const;
  // The list of side s that holds each boundary point's position on the
  // foil's root: 11 (forward rudder), 12 (keel), 13 (rudder).
  shared::View1<float> on_root(int s, const JunctionFoil& f) const;
  bool present(const JunctionFoil& f) const { return t.logics.*f.foil.present; }
};

// Every boundary point of both sides matched to each present foil's root:
// its chordwise root index, -1.0 where it is not on that root.
void locate_roots(const Junction& j);
// Which pieces of the boundary each present foil's root lies along, and
// the boundary points on it.
void junction_report(const Junction& j);
// The report's line on the pieces a foil's root lies along, from its
// leading- and trailing-edge running coordinates; none when its table has
// no line for them.
const char* classify(const JunctionFoil& f, const Layout& l, bool hull, bool surf, float le, float te);
// The nine segment lists along the hull and surface grid lines on which a
// root can lie.
void segment_lists(const Junction& j);

}  // namespace tornev::junctions
