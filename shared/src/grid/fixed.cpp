/*
 * Computes the control functions phi and psi at every grid point from the grid itself and reports
 * where that failed.
 */
#include "shared/controls.hpp"
#include "vec3.hpp"

namespace shared {

Degenerate fixed(ConstGrid g, Controls c) {
  Degenerate bad;
  const auto r = [&g](int i, int j) { return grid_detail::point(g, i, j); };
  for (int j = 1; j <= g.jmax; ++j)
    for (int i = 1; i <= g.imax; ++i) {
      // A degenerate cell (see solve_controls) gets no control: 0.
      float phi = 0.0f, psi = 0.0f;
      if (!grid_detail::controls_at(r, i, j, g.imax, g.jmax, phi, psi)) {
        // Keeps the first failing point, i running fastest.
        if (bad.count++ == 0) bad.i = i, bad.j = j;
      }
      c.phi(i, j) = phi;
      c.psi(i, j) = psi;
    }
  return bad;
}

}  // namespace shared
