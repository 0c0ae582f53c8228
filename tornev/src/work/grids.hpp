// Grids of the work array: side (face) s of a triple of per-side pointers,
// its three arrays of ni by nj points as one grid.
#pragma once

#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev {

inline shared::Grid side_grid(State& t, const Triple& g, int s, int ni, int nj) {
  return {.x = t.reals(g.x.side(s), ni, nj),
          .y = t.reals(g.y.side(s), ni, nj),
          .z = t.reals(g.z.side(s), ni, nj),
          .imax = ni,
          .jmax = nj};
}

}  // namespace tornev
