// The elliptic point solver on a surface: one relaxation sweep of the grid
// equations over the interior points of a grid whose points lie on a
// surface network, moving their surface parameters (u, v) so that the grid
// never leaves the network.
#pragma once

#include "shared/controls.hpp"
#include "shared/grid.hpp"
#include "shared/point_equations.hpp"
#include "shared/surface.hpp"

namespace shared {

// The residuals of a sweep. With q the squared move of a point divided by
// the smallest squared distance from its old position to its four
// neighbours: resrms = sqrt(sum q)/((imax - 2)(jmax - 2)), resmax =
// sqrt(max q).
struct Residuals {
  float resrms = 0;
  float resmax = 0;
};

// One point Gauss-Seidel sweep, relaxation omega, over i = 2..imax - 1
// (inner) and j = 2..jmax - 1 (outer): i ascending when iter mod 4 is 1 or
// 3, j ascending when it is 1 or 2, both descending otherwise. Each point's
// u, v move by omega times the step of the equations with its phi and psi
// (the stored parameters are not limited) and its x, y, z become the
// network's surface there (xyzuv). Edge points, c and the network are not
// changed.
//
// Guards: a point whose cell is degenerate (J = 0, or the denominator D =
// 0) has no step (the step would divide by zero), and a step that comes
// out not finite is not taken: such a point keeps u, v and x, y, z. A point
// that coincides with one of its neighbours has no length to measure its
// move by and adds nothing to the residuals. A grid without interior
// points gives residuals 0.
Residuals uvsolv(ConstGrid net, UV uv, Grid g, ConstControls c, float omega, int iter);

}  // namespace shared
