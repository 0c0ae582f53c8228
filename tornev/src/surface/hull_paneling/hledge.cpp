// The four edges of both hull patches: the waterline edge j = 1 from the
// cut waterline, the stem i = 1, the stern i = iohl and the bottom j = johl
// from the side's boundary points, which run from the stem head down the
// stem, along the centreline and up the stern.
#include "surface/hull_paneling/hull_paneling.hpp"

namespace tornev::hullpanel {

namespace {

// Grid point (i, j) of side k from point l of a polyline.
void copy(const Patches& p, int i, int j, int k, ConstPolylines c, int l) {
  p.x(i, j, k) = c.x(l, k), p.y(i, j, k) = c.y(l, k), p.z(i, j, k) = c.z(l, k);
  p.u(i, j, k) = c.xsi(l, k), p.v(i, j, k) = c.eta(l, k);
}

}  // namespace

void hledge(const Patches& p, ConstPolylines wl, ConstPolylines b) {
  const int ni = p.ni, nj = p.nj, np = ni + 2 * nj - 2;
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= ni; ++i) copy(p, i, 1, k, wl, i);
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j <= nj; ++j) copy(p, 1, j, k, b, j);
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j <= nj; ++j) copy(p, ni, j, k, b, np + 1 - j);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= ni; ++i) copy(p, i, nj, k, b, nj + i - 1);
}

}  // namespace tornev::hullpanel
