// One-dimensional smoothing of values f(1..n) sampled at monotone
// positions s(1..n) (uneven spacing allowed, rising or falling), the two
// end values held fixed. n = s.size(); f (and w) hold at least n values.
// With n <= 2 there is no interior point and f is returned unchanged.
//
// The implicit forms solve, for the interior points, the tridiagonal rows
//   -E A x(i-1) + (1 - E B) x(i) - E C x(i+1) = f(i),
// A, B, C the three-point second-derivative weights at s(i) and
// E = eps (mean spacing)^2, by one Thomas elimination. The explicit forms
// make int(eps + 1) passes towards the chord between each point's
// neighbours, the last pass weighted by the fraction of eps. A weight w(i)
// of 1 lets a point be smoothed fully, 0 holds it.
//
// Guards: an interior point at zero distance from a neighbour has no
// second-derivative weights (they would divide by zero); the implicit
// forms hold it (its row reads x(i) = f(i)). The explicit forms divide only
// by the distance between the two neighbours; a point whose neighbours
// coincide with it is held.
//
// Each call takes its scratch arrays from the heap and releases them.
#pragma once

#include <span>

namespace shared {

// Implicit smoothing: one tridiagonal solve.
void irsfix(std::span<const float> s, std::span<float> f, float eps);

// Explicit smoothing: int(eps + 1) passes; eps = 2.5 makes two full passes
// and a last one that moves each point a quarter of the way to its chord.
void ersfix(std::span<const float> s, std::span<float> f, float eps);

// Implicit smoothing with a weight per point: the weighted part of each
// row is implicit, the rest explicit, and each point keeps the share
// 1 - w(i) of its old value. All weights 1: irsfix; all 0: f unchanged.
void irswgt(std::span<const float> s, std::span<float> f, float eps, std::span<const float> w);

// Explicit smoothing with a weight per point: each pass moves a point by
// w(i) times ersfix's update.
void erswgt(std::span<const float> s, std::span<float> f, float eps, std::span<const float> w);

}  // namespace shared
