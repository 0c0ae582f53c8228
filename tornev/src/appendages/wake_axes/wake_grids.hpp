// The grids of the wake-axes steps in the work array: a triple of per-side
// (per-face) pointers, and the points of one side from the sizes table.
#pragma once

#include <cstdint>

#include "shared/grid.hpp"
#include "state.hpp"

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

// Side (face) s of a triple as a grid of ni by nj points.
inline shared::Grid side_grid(State& t, const Triple& g, int s, int ni, int nj) {
  return {t.reals(g.x.side(s), ni, nj), t.reals(g.y.side(s), ni, nj), t.reals(g.z.side(s), ni, nj), ni, nj};
}

}  // namespace tornev
