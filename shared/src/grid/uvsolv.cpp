#include "shared/uvsolv.hpp"

#include <algorithm>
#include <cmath>

#include "bilinear.hpp"
#include "vec3.hpp"

namespace shared {

using grid_detail::dot;
using grid_detail::V3;

PointEquations point_equations(ConstGrid g, ConstUV uv, ConstControls c, int i, int j) {
  auto r = [&](int ii, int jj) { return grid_detail::point(g, ii, jj); };
  PointEquations e;
  e.rc = r(i, j), e.re = r(i + 1, j), e.rw = r(i - 1, j), e.rn = r(i, j + 1), e.rs = r(i, j - 1);
  const V3 rc = e.rc, re = e.re, rw = e.rw, rn = e.rn, rs = e.rs;
  const V3 rxi = e.rxi = 0.5f * (re - rw);
  const V3 reta = e.reta = 0.5f * (rn - rs);
  const V3 rxx = e.rxx = re - 2.0f * rc + rw;
  const V3 ree = e.ree = rn - 2.0f * rc + rs;
  const V3 rxe = e.rxe =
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

namespace {

struct Sums {
  float sum = 0.0f;
  float qmax = 0.0f;
};

// One interior point: the step of u, v from the grid equations, the point
// placed on the network at its new parameters, and its relative move added
// to the sums.
void relax_point(ConstGrid net, UV uv, Grid g, ConstControls c, float omega, int i, int j,
                 Sums& sums) {
  const PointEquations e = point_equations(g, uv, c, i, j);
  // A degenerate cell (J or D not positive: coincident or collinear
  // neighbours) gives no step: both quotients would divide by zero.
  if (!e.has_step) return;
  const View2<float> u = uv.u, v = uv.v;
  const float unew = e.relaxed_u(u(i, j), omega);
  const float vnew = e.relaxed_v(v(i, j), omega);
  // A step that is not finite (a nearly degenerate cell, or controls that
  // are not finite) is not taken.
  if (!std::isfinite(unew) || !std::isfinite(vnew)) return;
  u(i, j) = unew;
  v(i, j) = vnew;

  const Point p = grid_detail::bilinear(net, unew, vnew);
  g.x(i, j) = p.x;
  g.y(i, j) = p.y;
  g.z(i, j) = p.z;

  const V3 rc = e.rc, rw = e.rw, re = e.re, rs = e.rs, rn = e.rn;
  const V3 moved = V3{p.x, p.y, p.z} - rc;
  const float dmin = std::min({dot(rw - rc, rw - rc), dot(re - rc, re - rc), dot(rs - rc, rs - rc),
                               dot(rn - rc, rn - rc)});
  // A point on top of a neighbour has no length to measure its move by.
  if (!(dmin > 0.0f)) return;
  const float q = dot(moved, moved) / dmin;
  sums.sum += q;
  sums.qmax = std::max(sums.qmax, q);
}

}  // namespace

Residuals uvsolv(ConstGrid net, UV uv, Grid g, ConstControls c, float omega, int iter) {
  const int imax = g.imax, jmax = g.jmax;
  const int mode = iter % 4;
  const bool i_up = mode == 1 || mode == 3;
  const bool j_up = mode == 1 || mode == 2;
  Sums sums;
  for (int jj = 2; jj <= jmax - 1; ++jj) {
    const int j = j_up ? jj : jmax + 1 - jj;
    for (int ii = 2; ii <= imax - 1; ++ii) {
      const int i = i_up ? ii : imax + 1 - ii;
      relax_point(net, uv, g, c, omega, i, j, sums);
    }
  }
  Residuals res;
  // No interior point: nothing moved, residuals 0 (not 0/0).
  if (imax < 3 || jmax < 3) return res;
  res.resrms = std::sqrt(sums.sum) / static_cast<float>((imax - 2) * (jmax - 2));
  res.resmax = std::sqrt(sums.qmax);
  return res;
}

}  // namespace shared
