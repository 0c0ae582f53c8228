// A point or vector of three single-precision components and the vector
// arithmetic of the solver: the shared three-vector, whose operations
// evaluate their terms x first; a phase whose formulas sum in another order
// writes that order out.
#pragma once

#include "shared/vec3.hpp"

namespace vaskor {

using shared::cross;
using shared::dot;
using shared::finite;
using shared::length;
using shared::Vec3;

}  // namespace vaskor
