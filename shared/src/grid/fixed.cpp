#include <algorithm>

#include "shared/controls.hpp"
#include "vec3.hpp"

namespace shared {

Degenerate fixed(ConstGrid g, Controls c) {
  using grid_detail::point;
  using grid_detail::V3;
  Degenerate bad;
  const int imax = g.imax, jmax = g.jmax;
  for (int j = 1; j <= jmax; ++j) {
    const int jp = std::min(j + 1, jmax), jm = std::max(j - 1, 1);
    const float fj = (j == 1 || j == jmax) ? 1.0f : 0.5f;
    const int jc = std::clamp(j, 2, jmax - 1);
    for (int i = 1; i <= imax; ++i) {
      const int ip = std::min(i + 1, imax), im = std::max(i - 1, 1);
      const float fi = (i == 1 || i == imax) ? 1.0f : 0.5f;
      const int ic = std::clamp(i, 2, imax - 1);
      const V3 rxi = fi * (point(g, ip, j) - point(g, im, j));
      const V3 reta = fj * (point(g, i, jp) - point(g, i, jm));
      const V3 rxe =
          (fi * fj) * (point(g, ip, jp) - point(g, ip, jm) - point(g, im, jp) + point(g, im, jm));
      const V3 rxx = point(g, ic + 1, j) - 2.0f * point(g, ic, j) + point(g, ic - 1, j);
      const V3 ree = point(g, i, jc + 1) - 2.0f * point(g, i, jc) + point(g, i, jc - 1);
      // A degenerate cell (see solve_controls) gets no control: 0.
      float phi = 0.0f, psi = 0.0f;
      if (!grid_detail::solve_controls(rxi, reta, rxx, rxe, ree, phi, psi)) {
        if (bad.count++ == 0) bad.i = i, bad.j = j;
      }
      c.phi(i, j) = phi;
      c.psi(i, j) = psi;
    }
  }
  return bad;
}

}  // namespace shared
