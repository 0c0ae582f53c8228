// The grid equations at one point of a grid on a surface network. Defined
// here, inline, because the point solvers call it at every point of every
// sweep: inlined into a sweep, the record it returns stays in registers
// instead of passing through memory at each point. The arithmetic is the
// same either way.
#pragma once

#include <algorithm>
#include <cmath>

#include "shared/controls.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"
#include "shared/vec3.hpp"

namespace shared {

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

inline PointEquations point_equations(ConstGrid g, ConstUV uv, ConstControls c, int i, int j) {
  auto r = [&](int ii, int jj) { return Vec3{g.x(ii, jj), g.y(ii, jj), g.z(ii, jj)}; };
  PointEquations e;
  e.rc = r(i, j), e.re = r(i + 1, j), e.rw = r(i - 1, j), e.rn = r(i, j + 1), e.rs = r(i, j - 1);
  const Vec3 rc = e.rc, re = e.re, rw = e.rw, rn = e.rn, rs = e.rs;
  const Vec3 rxi = e.rxi = 0.5f * (re - rw);
  const Vec3 reta = e.reta = 0.5f * (rn - rs);
  const Vec3 rxx = e.rxx = re - 2.0f * rc + rw;
  const Vec3 ree = e.ree = rn - 2.0f * rc + rs;
  const Vec3 rxe = e.rxe =
      0.25f * (r(i + 1, j + 1) - r(i - 1, j + 1) - r(i + 1, j - 1) + r(i - 1, j - 1));

  const View2<const float> u = uv.u, v = uv.v;
  const float uc = u(i, j), vc = v(i, j);
  const float uxi = 0.5f * (u(i + 1, j) - u(i - 1, j));
  const float ueta = 0.5f * (u(i, j + 1) - u(i, j - 1));
  const float uxx = u(i + 1, j) - 2.0f * uc + u(i - 1, j);
  const float uee = u(i, j + 1) - 2.0f * uc + u(i, j - 1);
  const float vxi = 0.5f * (v(i + 1, j) - v(i - 1, j));
  const float veta = 0.5f * (v(i, j + 1) - v(i, j - 1));
  const float vxx = v(i + 1, j) - 2.0f * vc + v(i - 1, j);
  const float vee = v(i, j + 1) - 2.0f * vc + v(i, j - 1);

  const float g11 = e.g11 = dot(rxi, rxi);
  const float g12 = e.g12 = dot(rxi, reta);
  const float g22 = e.g22 = dot(reta, reta);
  const float jac = e.jac = g11 * g22 - g12 * g12;

  const float dg11x = 2.0f * dot(rxi, rxx);
  const float dg11e = 2.0f * dot(rxi, rxe);
  const float dg22x = 2.0f * dot(reta, rxe);
  const float dg22e = 2.0f * dot(reta, ree);
  const float dg12x = dot(rxi, rxe) + dot(reta, rxx);
  const float dg12e = dot(rxi, ree) + dot(reta, rxe);
  const float djx = g22 * dg11x + g11 * dg22x - 2.0f * g12 * dg12x;
  const float dje = g22 * dg11e + g11 * dg22e - 2.0f * g12 * dg12e;

  const float phi = e.phi = c.phi(i, j), psi = e.psi = c.psi(i, j);
  const float wphi = e.wphi = 0.5f * std::abs(phi) * std::min(0.5f * std::abs(phi), 1.0f);
  const float wpsi = e.wpsi = 0.5f * std::abs(psi) * std::min(0.5f * std::abs(psi), 1.0f);
  const float den = e.den = g11 * (1.0f + wpsi) + g22 * (1.0f + wphi);

  e.has_step = jac > 0.0f && den > 0.0f;
  if (!e.has_step) return e;
  const float exi = 0.5f * (g22 * djx - g12 * dje) / jac - (dg22x - dg12e);
  const float eeta = 0.5f * (g11 * dje - g12 * djx) / jac - (dg11e - dg12x);
  e.nu = g11 * (wpsi * uee + psi * ueta) + g22 * (wphi * uxx + phi * uxi) + eeta * ueta + exi * uxi;
  e.nv = g11 * (wpsi * vee + psi * veta) + g22 * (wphi * vxx + phi * vxi) + eeta * veta + exi * vxi;
  return e;
}

}  // namespace shared
