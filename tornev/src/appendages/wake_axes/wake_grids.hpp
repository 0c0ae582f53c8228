// The grids of the wake-axes steps in the work array: a triple of per-side
// (per-face) pointers, and the points of one side from the sizes table.
#pragma once

#include <cstdint>

#include "shared/grid.hpp"
#include "state.hpp"
#include "work/grids.hpp"

namespace tornev {

// A count of the sizes table; `face` takes one face of a wrapped database
// section, (count + 1)/2 points.
struct Count {
  std::int32_t ISizes::*n;
  bool face = false;
};

inline int points(const State& t, Count c) {
  const std::int32_t n = t.isizes.*c.n;
  return c.face ? (n + 1) / 2 : n;
}

}  // namespace tornev
