// The first stage of the combined mesh: the free-surface rows from the
// outer boundary in, the hull rows, the closing row, the corners of every
// cell and the regular pattern of neighbours.
#include "appendages/projection/projection.hpp"

namespace tornev::projection {

namespace {

// Point a of line s of side k of a grid of both sides.
struct SideGrid {
  SideReals x, y, z;
  Vec3 at(int a, int s, int k) const { return {x(a, s, k), y(a, s, k), z(a, s, k)}; }
  // The mean of the two sides' point a of line s.
  Vec3 mean(int a, int s) const {
    return {0.5f * (x(a, s, 1) + x(a, s, 2)), 0.5f * (y(a, s, 1) + y(a, s, 2)), 0.5f * (z(a, s, 1) + z(a, s, 2))};
  }
};

// Free-surface line s into mesh row j: the mean of the point-1 ends, side
// 1's points in order, the mean of the point-n ends, side 2's reversed and
// the first mean again.
void surface_row(const CombinedMesh& m, const SideGrid& g, int n, int s, int j) {
  m.set_point(1, j, g.mean(1, s));
  for (int a = 1; a <= n; ++a) m.set_point(1 + a, j, g.at(a, s, 1));
  m.set_point(n + 2, j, g.mean(n, s));
  for (int q = 1; q <= n; ++q) m.set_point(n + 2 + q, j, g.at(n + 1 - q, s, 2));
  m.set_point(2 * n + 3, j, g.mean(1, s));
}

// Hull line s into mesh row j: the mean of the point-n ends, side 1's
// points reversed, the mean of the point-1 ends, side 2's in order and the
// first mean again.
void hull_row(const CombinedMesh& m, const SideGrid& g, int n, int s, int j) {
  m.set_point(1, j, g.mean(n, s));
  for (int q = 1; q <= n; ++q) m.set_point(1 + q, j, g.at(n + 1 - q, s, 1));
  m.set_point(n + 2, j, g.mean(1, s));
  for (int q = 1; q <= n; ++q) m.set_point(n + 2 + q, j, g.at(q, s, 2));
  m.set_point(2 * n + 3, j, g.mean(n, s));
}

// The closing row: mirrored points of the row below averaged, so that the
// last cell row folds onto itself.
void closing_row(const CombinedMesh& m, int ni, int nj) {
  for (int q = 1; q <= (ni + 1) / 2; ++q) {
    const Vec3 a = m.point(q, nj - 1), b = m.point(ni + 1 - q, nj - 1);
    const Vec3 c{0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)};
    m.set_point(q, nj, c);
    m.set_point(ni + 1 - q, nj, c);
  }
}

void corners(const CombinedMesh& m, MeshScratch& sc, int ni, int nj) {
  for (int j = 1; j <= nj - 1; ++j)
    for (int i = 1; i <= ni - 1; ++i) {
      const shared::Small<Vec3, 4> c{m.point(i, j), m.point(i + 1, j), m.point(i + 1, j + 1), m.point(i, j + 1)};
      for (int k = 1; k <= 4; ++k) {
        sc.xcrn(i, j, k) = c(k).x;
        sc.ycrn(i, j, k) = c(k).y;
        sc.zcrn(i, j, k) = c(k).z;
      }
    }
}

// Cell (i, j) across side k to (p, q), whose side s faces back.
void set(const CombinedMesh& m, MeshScratch& sc, int i, int j, int k, int p, int q, int s) {
  const Link l = m.across(k);
  l.ii(i, j) = p;
  l.jj(i, j) = q;
  sc.nbii(i, j, k) = p;
  sc.nbjj(i, j, k) = q;
  sc.nbkk(i, j, k) = p == 0 && q == 0 ? 0 : s;
}

// The rings close in i; row 1 has nothing across side 1 and the last cell
// row folds across the closing row onto the mirrored cell.
void neighbours(const CombinedMesh& m, MeshScratch& sc, int ni, int nj) {
  for (int j = 1; j <= nj - 1; ++j)
    for (int i = 1; i <= ni - 1; ++i) {
      set(m, sc, i, j, 4, i == 1 ? ni - 1 : i - 1, j, 2);
      set(m, sc, i, j, 2, i == ni - 1 ? 1 : i + 1, j, 4);
    }
  for (int i = 1; i <= ni - 1; ++i)
    for (int j = 1; j <= nj - 1; ++j) {
      if (j == 1)
        set(m, sc, i, j, 1, 0, 0, 0);
      else
        set(m, sc, i, j, 1, i, j - 1, 3);
      if (j == nj - 1)
        set(m, sc, i, j, 3, ni - i, nj - 1, 3);
      else
        set(m, sc, i, j, 3, i, j + 1, 1);
    }
}

}  // namespace

void place_points(const CombinedMesh& m, MeshScratch& sc, const MeshSizes& s, const MeshInputs& in) {
  if (s.lsurf)
    for (int j = 1; j <= s.jofs; ++j) surface_row(m, {in.xfsg, in.yfsg, in.zfsg}, s.iofs, s.jofs + 1 - j, j);
  if (s.lhull)
    for (int q = 1; q <= s.johl; ++q) hull_row(m, {in.xhlg, in.yhlg, in.zhlg}, s.iohl, q, s.r() + q);
  closing_row(m, s.ni, s.nj);
  corners(m, sc, s.ni, s.nj);
  neighbours(m, sc, s.ni, s.nj);
}

}  // namespace tornev::projection
