/*
 * Lays views over the work array for the current and previous free-surface sets, copying no
 * elements.
 */
#include "work/surface.hpp"

namespace tornev {

namespace {

shared::View<float, 3> both_sides(State& t, Pointer p) {
  // Element (1, 1, 2) is iofs * jofs words past (1, 1, 1), so side 2 must follow directly.
  return t.reals(p.side(1), t.isizes.iofs, t.isizes.jofs, 2);
}

}  // namespace

SurfaceArrays current_surface(State& t) {
  using namespace ptr;
  // The order is that of the fields in SurfaceArrays; a swap would still compile.
  return {both_sides(t, mxfs),  both_sides(t, myfs),  both_sides(t, mzfs),  both_sides(t, mpnfs),
          both_sides(t, mxofs), both_sides(t, myofs), both_sides(t, mzofs), both_sides(t, mpofs)};
}

SurfaceArrays previous_surface(State& t) {
  using namespace ptr;
  return {both_sides(t, mxfsprev),  both_sides(t, myfsprev),  both_sides(t, mzfsprev),  both_sides(t, mpnfsprev),
          both_sides(t, mxofsprev), both_sides(t, myofsprev), both_sides(t, mzofsprev), both_sides(t, mpofsprev)};
}

}  // namespace tornev
