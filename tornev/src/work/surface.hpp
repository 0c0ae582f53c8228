// The eight free-surface arrays of one set, both sides in one view each
// (iofs by jofs by 2: side 2 lies right behind side 1), as the main program
// hands them to the free-surface routines.
#pragma once

#include "state.hpp"

namespace tornev {

struct SurfaceArrays {
  shared::View<float, 3> x, y, z, pn;  // the grid and its elevations
  shared::View<float, 3> xo, yo, zo, po;  // the second (o) grid and its elevations
};

// mxfs, myfs, mzfs, mpnfs, mxofs, myofs, mzofs, mpofs.
SurfaceArrays current_surface(State& t);
// The copies of the previous solver result: mxfsprev ... mpofsprev.
SurfaceArrays previous_surface(State& t);

}  // namespace tornev
