#include "shared/uvsolv.hpp"

#include <algorithm>
#include <cmath>

#include "bilinear.hpp"
#include "vec3.hpp"

namespace shared {

using grid_detail::dot;
using grid_detail::V3;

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
