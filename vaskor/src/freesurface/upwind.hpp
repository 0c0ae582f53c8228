// One-sided derivative weights along a grid line, shared by the upwind
// doublet-gradient stencils (upwndv) and the upwind pressure stencils of the
// free-surface condition (upwndp).
#pragma once

#include "state.hpp"

namespace vaskor::freesurface {

// What lgrnge made of its arguments.
enum class Fit {
  made,                // w(1..n) hold the weights
  count_out_of_range,  // n < 2 or n > nmax: w(1..n) are zero
  degenerate,          // two positions coincide (or lie so close that a
                       // weight is not finite): w(1..n) are zero
};

// Weights w(1..n) of the first derivative at s(1) from the values at the
// positions s(1..n): the mean of the derivatives of the Lagrange
// interpolants through the leading points 1..L, L = min(n, order) .. n.
// Sum of w(i) f(s(i)) approximates df/ds at s(1); it is exact for
// polynomials of degree min(n, order) - 1. Whenever no weights are made,
// the entries w(1..n) that exist are set to zero, so nothing of an earlier
// call is left behind, and the result says why.
Fit lgrnge(const R1& s, R1& w, int n, int order, int nmax);

}  // namespace vaskor::freesurface
