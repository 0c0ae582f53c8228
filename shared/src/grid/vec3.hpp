// Grid points as three-vectors, and the control functions with which given
// derivatives solve the grid equations.
#pragma once

#include <algorithm>
#include <cmath>

#include "shared/grid.hpp"
#include "shared/vec3.hpp"

namespace shared::grid_detail {

using shared::cross;
using shared::dot;
using shared::length;
using V3 = shared::Vec3;

inline V3 point(ConstGrid g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// The phi and psi that make the derivatives r_xi, r_eta, r_xixi, r_xieta,
// r_etaeta an exact solution of the grid equations in the tangent plane of
// r_xi and r_eta: the projections of L + g22 phi r_xi + g11 psi r_eta = 0 on
// r_xi and r_eta, L = g22 r_xixi - 2 g12 r_xieta + g11 r_etaeta. False,
// with phi and psi untouched, where the cell is degenerate: r_xi and r_eta
// parallel or one of them zero make J g22 or J g11 zero (or, nearly so,
// the quotients overflow), and the equations have no solution.
inline bool solve_controls(V3 rxi, V3 reta, V3 rxx, V3 rxe, V3 ree, float& phi, float& psi) {
  const float g11 = dot(rxi, rxi);
  const float g12 = dot(rxi, reta);
  const float g22 = dot(reta, reta);
  const float jac = g11 * g22 - g12 * g12;
  const V3 l{g22 * rxx.x - 2.0f * g12 * rxe.x + g11 * ree.x,
             g22 * rxx.y - 2.0f * g12 * rxe.y + g11 * ree.y,
             g22 * rxx.z - 2.0f * g12 * rxe.z + g11 * ree.z};
  const float den_phi = jac * g22;
  const float den_psi = jac * g11;
  if (!(den_phi > 0.0f && den_psi > 0.0f)) return false;
  const float rl_xi = dot(rxi, l);
  const float rl_eta = dot(reta, l);
  const float p = (g12 * rl_eta - g22 * rl_xi) / den_phi;
  const float q = (g12 * rl_xi - g11 * rl_eta) / den_psi;
  if (!std::isfinite(p) || !std::isfinite(q)) return false;
  phi = p;
  psi = q;
  return true;
}

// The phi and psi with which the points r(i, j) of an imax by jmax grid
// solve the grid equations exactly at (i, j): central differences inside,
// one-step differences (factor 1) on the edges, and the second difference
// across an edge taken one line inwards. fixed takes them at every point
// of the grid; pqcalc at an edge point, with the line next to the edge
// placed where the target derivatives put it, so that a grid at its
// targets asks for its own controls. False where the cell is degenerate
// (see solve_controls).
template <class R>
bool controls_at(const R& r, int i, int j, int imax, int jmax, float& phi, float& psi) {
  const int ip = std::min(i + 1, imax), im = std::max(i - 1, 1);
  const float fi = (i == 1 || i == imax) ? 1.0f : 0.5f;
  const int ic = std::clamp(i, 2, imax - 1);
  const int jp = std::min(j + 1, jmax), jm = std::max(j - 1, 1);
  const float fj = (j == 1 || j == jmax) ? 1.0f : 0.5f;
  const int jc = std::clamp(j, 2, jmax - 1);
  const V3 rxi = fi * (r(ip, j) - r(im, j));
  const V3 reta = fj * (r(i, jp) - r(i, jm));
  const V3 rxe = (fi * fj) * (r(ip, jp) - r(ip, jm) - r(im, jp) + r(im, jm));
  const V3 rxx = r(ic + 1, j) - 2.0f * r(ic, j) + r(ic - 1, j);
  const V3 ree = r(i, jc + 1) - 2.0f * r(i, jc) + r(i, jc - 1);
  return solve_controls(rxi, reta, rxx, rxe, ree, phi, psi);
}

}  // namespace shared::grid_detail
