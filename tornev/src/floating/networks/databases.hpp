// The databases of the work array as grids: three arrays of one component
// reached through their pointers, each with leading dimension idim and
// jdim columns, imax by jmax points in use.
#pragma once

#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev {

inline shared::Grid grid_at(State& t, Pointer x, Pointer y, Pointer z, int idim, int jdim, int imax, int jmax) {
  return {.x = t.reals(x.side(1), idim, jdim),
          .y = t.reals(y.side(1), idim, jdim),
          .z = t.reals(z.side(1), idim, jdim),
          .imax = imax,
          .jmax = jmax};
}

// The same with the arrays as long as the points in use.
inline shared::Grid grid_at(State& t, Pointer x, Pointer y, Pointer z, int imax, int jmax) {
  return grid_at(t, x, y, z, imax, jmax, imax, jmax);
}

}  // namespace tornev
