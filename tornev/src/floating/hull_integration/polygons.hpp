// The trimming polygons of the wetted hull: per side the boundary of the
// wetted part of the hull database in its grid coordinates, from the
// waterline cut, the bow line, the keel centreline and the root cuts of
// forward rudder, keel and rudder.
#pragma once

#include <cstdint>

#include "phases.hpp"

namespace tornev::hull {

// A cut of the hull: per side a polyline with its hull-grid coordinates,
// columns of (bound, 2) arrays, point 1 at its forward end.
struct HullCut {
  shared::View2<const float> x, y, z, xsi, eta;
  Small<std::int32_t, 2> n;  // points of each side
};

// The cuts that bound the wetted hull at the current attitude.
struct WettedBoundary {
  shared::ConstGrid hull;         // the hull database at the current attitude
  HullCut waterline;
  HullCut frud, keel, rudder;     // empty when the component is absent
};

// The cut-hull boundary arrays the polygons go into, (idhtrm, 2) each.
struct TrimArrays {
  shared::View2<float> x, y, z, s, xsi, eta;
};

// Builds the polygons of both sides into a with their counts and markers
// in isizes.nhtrm; more points than idhtrm stops the run.
void trimming_polygons(State& t, const WettedBoundary& b, TrimArrays a);

}  // namespace tornev::hull
