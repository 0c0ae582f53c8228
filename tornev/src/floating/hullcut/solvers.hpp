// The smoothing and solving routines of the waterline re-gridding: the
// implicit and explicit smoothing of a field along a closed polyline, the
// tridiagonal solve of a system held in a dense array, and the per-side
// assembly of a closed hull cut.
#pragma once

#include <span>

#include "floating/hullcut/cuts.hpp"
#include "outcome.hpp"
#include "state.hpp"

namespace tornev {

// Implicit smoothing of f(1 .. n), n = f.size(), on the closed polyline
// whose points lie at spos(1 .. n), spos(n + 1) being point 1 after one
// round: f is replaced by the solution x of the cyclic tridiagonal system
// (1 - epsm h^2 D2) x = f, D2 the three-point second difference on the
// uneven spacing and h the mean of the two spacings at a point. A point at
// zero distance from a neighbour has no second difference and is held.
// Fewer than 3 points are returned unchanged.
void irsper(std::span<const float> spos, std::span<float> f, float epsm);

// Explicit smoothing of f(1 .. n) on the same closed polyline: int(epsm +
// 1) passes, each moving every point halfway to the chord between its two
// neighbours, the last by the fraction of epsm of that. A point whose
// neighbours coincide with it is held. Fewer than 2 points are returned
// unchanged.
void ersper(std::span<const float> spos, std::span<float> f, float epsm);

// Solves the tridiagonal system of the sub-, main and super-diagonal of
// the first n rows of a (leading dimension a.extent(1)), right-hand side b
// (n values), by elimination without pivoting; b is overwritten with the
// solution. False when a pivot is zero or not finite: the solution then
// holds values that are not numbers.
bool trid(shared::View2<const float> a, std::span<float> b);

// Every cut of the set rebuilt for the side in iside (1 port, 2
// starboard) between its two end points, its parameter 0 at the first and
// 1 at the second, as the hull data step rebuilds the slices; nothing for
// another iside. Failed after the capacity line when a rebuilt cut would
// not fit its column or the work list.
[[nodiscard]] Step portstar(State& t, const CutSet& cuts, const CutEnds& ends, const CutList& work);

}  // namespace tornev
