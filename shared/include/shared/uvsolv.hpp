// The elliptic point solver on a surface: one relaxation sweep of the grid
// equations over the interior points of a grid whose points lie on a
// surface network, moving their surface parameters (u, v) so that the grid
// never leaves the network.
#pragma once

#include "shared/controls.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"
#include "shared/vec3.hpp"

namespace shared {

// The residuals of a sweep. With q the squared move of a point divided by
// the smallest squared distance from its old position to its four
// neighbours: resrms = sqrt(sum q)/((imax - 2)(jmax - 2)), resmax =
// sqrt(max q).
struct Residuals {
  float resrms = 0;
  float resmax = 0;
};

// The grid equations at one interior point (i, j) of a grid on a surface
// network with its surface parameters (u, v) and controls phi, psi: the
// differences of the points (central, unit index spacing), the metric, the
// damping terms of the controls and the step of the parameters that the
// equations call for there. Every point solver on a surface takes its
// step from here, so that they all move a point alike.
struct PointEquations {
  Vec3 rc, re, rw, rn, rs;          // the point and its neighbours at i + 1, i - 1, j + 1, j - 1
  Vec3 rxi, reta, rxx, ree, rxe;    // r_xi, r_eta, r_xixi, r_etaeta, r_xieta
  float g11 = 0, g12 = 0, g22 = 0;  // the metric
  float jac = 0;                    // J = g11 g22 - g12^2
  float phi = 0, psi = 0;           // the controls at the point
  float wphi = 0, wpsi = 0;         // their damping terms |phi| min(|phi|/2, 1)/2, |psi| likewise
  float den = 0;                    // D = g11 (1 + wpsi) + g22 (1 + wphi)
  // The parameter step exists: J > 0 and D > 0. Where it does not (a
  // degenerate cell: coincident or collinear neighbours) nu and nv are 0.
  bool has_step = false;
  float nu = 0, nv = 0;  // the steps' numerators: the full step of u is 0.5 nu / D, of v 0.5 nv / D

  // The parameters after the step relaxed by omega, and after the full step.
  float relaxed_u(float u, float omega) const { return u + omega * 0.5f * nu / den; }
  float relaxed_v(float v, float omega) const { return v + omega * 0.5f * nv / den; }
  float full_u(float u) const { return u + 0.5f * nu / den; }
  float full_v(float v) const { return v + 0.5f * nv / den; }
};
PointEquations point_equations(ConstGrid g, ConstUV uv, ConstControls c, int i, int j);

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
