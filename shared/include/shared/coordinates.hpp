#pragma once

namespace shared {

// The largest magnitude of a coordinate that the solver takes from its
// input. A network beyond it can never become a case of the solver, so
// the programs that make or smooth networks refuse it where they read it;
// at this size the squares and products of lengths that they form stay
// far within single precision.
constexpr float kMaxCoordinate = 1.0e6f;

}  // namespace shared
