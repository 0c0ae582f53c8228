// A point or a vector in the body axes of the networks: x aft, y down,
// z to starboard. The generators work in double precision; the networks
// store single-precision points, as the programs read them.
#pragma once

#include "shared/vec3.hpp"

namespace boats {

using Vec3 = shared::Vec3d;

// The point a fraction t of the way from a to b.
inline Vec3 lerp(Vec3 a, Vec3 b, double t) { return a + t * (b - a); }

}  // namespace boats
