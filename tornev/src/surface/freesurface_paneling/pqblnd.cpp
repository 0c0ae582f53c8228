// The base control functions of a free-surface side: the reference grid's
// at the inner row, the Thomas-Middlecoff functions at the outer row, and
// between them the mixture by the normalised arc length along each j-line;
// the Thomas-Middlecoff functions wherever the reference grid is degenerate.
#include <algorithm>
#include <vector>

#include "surface/freesurface_paneling/paneling.hpp"
#include "shared/arc.hpp"

namespace tornev::fspanel {

namespace {

// Twice the signed plan area of cell (i, j) (the cross product of its
// diagonals in x and z) and its longer diagonal squared.
struct Cell {
  float area2 = 0, diagonal2 = 0;
};
Cell cell(const shared::ConstGrid& g, int i, int j) {
  const float ax = g.x(i + 1, j + 1) - g.x(i, j), az = g.z(i + 1, j + 1) - g.z(i, j);
  const float bx = g.x(i, j + 1) - g.x(i + 1, j), bz = g.z(i, j + 1) - g.z(i + 1, j);
  return {ax * bz - az * bx, std::max(ax * ax + az * az, bx * bx + bz * bz)};
}

}  // namespace

void keep_regular(shared::ConstGrid g, shared::ConstGrid reference, shared::Controls c, shared::ConstControls tm) {
  const int ni = g.imax, nj = g.jmax;
  float total = 0.0f;
  for (int j = 1; j <= nj - 1; ++j)
    for (int i = 1; i <= ni - 1; ++i) total += cell(g, i, j).area2;
  const float sense = total >= 0.0f ? 1.0f : -1.0f;
  const auto regular = [&](int i, int j) {
    const Cell r = cell(reference, i, j);
    return sense * r.area2 > 2.0e-3f * r.diagonal2;
  };
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      bool ok = true;
      for (int b = std::max(1, j - 1); b <= std::min(nj - 1, j); ++b)
        for (int a = std::max(1, i - 1); a <= std::min(ni - 1, i); ++a) ok = ok && regular(a, b);
      if (ok) continue;
      c.phi(i, j) = tm.phi(i, j);
      c.psi(i, j) = tm.psi(i, j);
    }
}

void pqblnd(shared::ConstGrid g, shared::Controls c, shared::ConstControls tm) {
  const int nj = g.jmax;
  std::vector<float> x(static_cast<std::size_t>(nj)), y(x.size()), z(x.size()), t(x.size());
  for (int i = 1; i <= g.imax; ++i) {
    for (int j = 1; j <= nj; ++j) {
      const auto m = static_cast<std::size_t>(j - 1);
      x[m] = g.x(i, j), y[m] = g.y(i, j), z[m] = g.z(i, j);
    }
    shared::arc3(x, y, z, t);
    shared::arcn(t);  // a line of no length keeps its lengths 0
    for (int j = 1; j <= nj; ++j) {
      const float f = t[static_cast<std::size_t>(j - 1)];
      c.phi(i, j) = (1.0f - f) * c.phi(i, j) + f * tm.phi(i, j);
      c.psi(i, j) = (1.0f - f) * c.psi(i, j) + f * tm.psi(i, j);
    }
  }
}

}  // namespace tornev::fspanel
