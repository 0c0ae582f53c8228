// Vectors in double precision for the expected values of the stencil
// tests.
#pragma once

#include <cmath>

#include "shared/vec3.hpp"

namespace vaskor::test::stencil_vectors {

using V = shared::Vec3d;
inline V unit(V a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

constexpr double kFourPi = 4.0 * 3.14159265358979;

}  // namespace vaskor::test::stencil_vectors
