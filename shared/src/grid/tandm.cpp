// Thomas-Middlecoff control functions: the edge values from the grid's own
// point distribution along each edge (tandm), the rest of both fields from
// the edges (pptfi).
#include "shared/controls.hpp"
#include "tfi.hpp"
#include "vec3.hpp"

namespace shared {

namespace {

using grid_detail::V3;

// The control function along one edge of n points, r(k) its k-th point:
// -(d.w)/|d|^2 with d the first and w the second difference along the
// edge, the one-sided estimates at its two ends; 0 where |d| <= 1.0e-6 and
// along the whole edge when it is shorter than 1.0e-6.
template <class R, class Out>
void edge_control(int n, R r, Out out) {
  float length = 0.0f;
  for (int k = 1; k <= n; ++k) {
    V3 d, w;
    if (k == 1) {
      d = r(2) - r(1);
      w = 0.5f * (8.0f * r(2) - 7.0f * r(1) - r(3)) - 3.0f * (r(2) - r(1));
    } else if (k == n) {
      d = r(n) - r(n - 1);
      w = 3.0f * (r(n) - r(n - 1)) + 0.5f * (8.0f * r(n - 1) - 7.0f * r(n) - r(n - 2));
    } else {
      d = 0.5f * (r(k + 1) - r(k - 1));
      w = r(k + 1) - 2.0f * r(k) + r(k - 1);
    }
    const float dd = grid_detail::dot(d, d);
    out(k) = std::sqrt(dd) > 1.0e-6f ? -grid_detail::dot(d, w) / dd : 0.0f;
    if (k >= 2) length += grid_detail::length(r(k) - r(k - 1));
  }
  if (length < 1.0e-6f)
    for (int k = 1; k <= n; ++k) out(k) = 0.0f;
}

}  // namespace

void tandm(ConstGrid g, EdgeParams e, Controls c) {
  for (int j : {1, g.jmax})
    edge_control(
        g.imax, [&](int i) { return grid_detail::point(g, i, j); },
        [&](int i) -> float& { return c.phi(i, j); });
  for (int i : {1, g.imax})
    edge_control(
        g.jmax, [&](int j) { return grid_detail::point(g, i, j); },
        [&](int j) -> float& { return c.psi(i, j); });
  xyzst(g, e);
  pptfi(c, e, g.imax, g.jmax);
}

void pptfi(Controls c, ConstEdgeParams e, int imax, int jmax) {
  if (jmax >= 3) {
    for (int j = 2; j <= jmax - 1; ++j) {
      c.phi(1, j) = (1.0f - e.ttt(j, 1)) * c.phi(1, 1) + e.ttt(j, 1) * c.phi(1, jmax);
      c.phi(imax, j) = (1.0f - e.ttt(j, 2)) * c.phi(imax, 1) + e.ttt(j, 2) * c.phi(imax, jmax);
    }
  }
  if (imax >= 3) {
    for (int i = 2; i <= imax - 1; ++i) {
      c.psi(i, 1) = (1.0f - e.sss(i, 1)) * c.psi(1, 1) + e.sss(i, 1) * c.psi(imax, 1);
      c.psi(i, jmax) = (1.0f - e.sss(i, 2)) * c.psi(1, jmax) + e.sss(i, 2) * c.psi(imax, jmax);
    }
  }
  grid_detail::tfi_interior(c.phi, c.psi, e, imax, jmax);
}

}  // namespace shared
