// The last stage of the combined mesh: cell centroids, normals and areas,
// and a unit normal at every point, the mean of the normals of the cells
// that meet there weighted by their corner angles. The cells are found by
// walks round the point over the neighbour tables, so that cells joined
// across the seams, the ends and the fold count too.
#include <algorithm>
#include <cmath>
#include <new>

#include "appendages/projection/projection.hpp"
#include "shared/attitude.hpp"

namespace tornev::projection {

namespace {

int cyclic(int k) { return k < 1 ? k + 4 : (k > 4 ? k - 4 : k); }

Vec3 unit_or_zero(Vec3 s) {
  const float l = shared::length(s);
  return l > 0.0f ? s / l : Vec3{};
}

// The sums of one point: the cells counted for it (by the number of the
// point, so that no list needs clearing) and their angle-weighted normals.
class Fan {
 public:
  Fan(const CombinedMesh& m, const MeshScratch& sc) : m_(m), sc_(sc) {
    if (!counted_.allocate(m.ni - 1, m.nj - 1)) throw std::bad_alloc();
  }

  Vec3 normal_at(int i, int j) {
    point_ = (j - 1) * m_.ni + i;
    cells_ = 0;
    sum_ = {};
    const int ni = m_.ni, nj = m_.nj;
    // Each quadrant's rows or columns reach one further over an edge of
    // length 0.0, to the cells beyond a point that coincides with this one.
    const int below0 = j > 1 && sc_.dsj(i, j - 1) == 0.0f ? std::max(j - 2, 1) : j - 1;
    const int above1 = j < nj && sc_.dsj(i, j) == 0.0f ? std::min(j + 1, nj - 1) : j;
    const int left0 = i > 1 && sc_.dsi(i - 1, j) == 0.0f ? std::max(i - 2, 1) : i - 1;
    const int right1 = i < ni && sc_.dsi(i, j) == 0.0f ? std::min(i + 1, ni - 1) : i;
    if (j > 1 && i > 1) quadrant(below0, j - 1, left0, i - 1, 3);
    if (j > 1 && i < ni) quadrant(below0, j - 1, i, right1, 4);
    if (j < nj && i > 1) quadrant(j, above1, left0, i - 1, 2);
    if (j < nj && i < ni) quadrant(j, above1, i, right1, 1);
    return cells_ >= 1 ? unit_or_zero(sum_) : Vec3{};
  }

 private:
  void quadrant(int j0, int j1, int i0, int i1, int corner) {
    for (int q = j0; q <= j1; ++q)
      for (int p = i0; p <= i1; ++p)
        if (m_.areahlfs(p, q) != 0.0f) walk(p, q, corner);
  }

  bool absent(int i, int j, int k) const {
    return sc_.nbii(i, j, k) == 0 && sc_.nbjj(i, j, k) == 0 && sc_.nbkk(i, j, k) == 0;
  }
  // An absent side is stepped past as the zero-length side of a collapsed
  // cell, whose neighbouring side meets the same point; the mesh's outer
  // edge (side 1 of the first cell row) is not, unless it has no length.
  bool passed(int i, int j, int k) const {
    return absent(i, j, k) && !(k == 1 && j == 1 && sc_.dsi(i, 1) != 0.0f);
  }

  // Round the point from corner k of cell (i, j), always across the side
  // after the corner, until a cell comes round again or the walk meets the
  // outer edge or two absent sides in a row.
  void walk(int i, int j, int k) {
    for (;;) {
      if (counted_(i, j) == point_) return;
      counted_(i, j) = point_;
      ++cells_;
      int b = cyclic(k - 1);
      if (passed(i, j, b)) b = cyclic(b - 1);
      if (passed(i, j, b)) return;
      const Vec3 e1 = sc_.corner(i, j, b) - sc_.corner(i, j, cyclic(b + 1));
      int a = k;
      if (passed(i, j, a)) a = cyclic(a + 1);
      if (passed(i, j, a)) return;
      const Vec3 e2 = sc_.corner(i, j, cyclic(a + 1)) - sc_.corner(i, j, a);
      float c = shared::dot(e1, e2) / (shared::length(e2) * shared::length(e1));
      if (!(c > -1.0f)) c = -1.0f;
      if (!(c < 1.0f)) c = 1.0f;
      const float angle = std::acos(c);
      sum_.x += angle * m_.xnhlfs(i, j);
      sum_.y += angle * m_.ynhlfs(i, j);
      sum_.z += angle * m_.znhlfs(i, j);
      if (absent(i, j, a)) return;
      const int p = sc_.nbii(i, j, a), q = sc_.nbjj(i, j, a);
      k = cyclic(sc_.nbkk(i, j, a) + 1);
      i = p;
      j = q;
    }
  }

  const CombinedMesh& m_;
  const MeshScratch& sc_;
  shared::Array<std::int32_t, 2> counted_;
  int point_ = 0, cells_ = 0;
  Vec3 sum_;
};

void set_normal(const CombinedMesh& m, int i, int j, Vec3 n) {
  m.xnphlfs(i, j) = n.x;
  m.ynphlfs(i, j) = n.y;
  m.znphlfs(i, j) = n.z;
}

// The three points of the closing row that lie on the row below: the two
// ends and the middle take their neighbours' mean.
void closing_points(const CombinedMesh& m) {
  const int ni = m.ni, nj = m.nj;
  const Vec3 a = m.normal(ni, nj - 1), b = m.normal(1, nj - 1), c = m.normal(2, nj), d = m.normal(ni - 1, nj);
  const Vec3 end = unit_or_zero(
      {0.25f * (a.x + b.x + c.x + d.x), 0.25f * (a.y + b.y + c.y + d.y), 0.25f * (a.z + b.z + c.z + d.z)});
  set_normal(m, 1, nj, end);
  set_normal(m, ni, nj, end);
  const int im = (ni + 1) / 2;
  const Vec3 e = m.normal(im, nj - 1), f = m.normal(im + 1, nj), g = m.normal(im - 1, nj);
  set_normal(m, im, nj,
             unit_or_zero({0.25f * (2.0f * e.x + f.x + g.x), 0.25f * (2.0f * e.y + f.y + g.y),
                           0.25f * (2.0f * e.z + f.z + g.z)}));
}

}  // namespace

void mesh_normals(const CombinedMesh& m, const MeshScratch& sc) {
  shared::netnrm({m.xhlfs, m.yhlfs, m.zhlfs, m.ni, m.nj},
                 {m.xchlfs, m.ychlfs, m.zchlfs, m.xnhlfs, m.ynhlfs, m.znhlfs, m.areahlfs});
  Fan fan(m, sc);
  for (int j = 1; j <= m.nj; ++j)
    for (int i = 1; i <= m.ni; ++i) set_normal(m, i, j, fan.normal_at(i, j));
  closing_points(m);
}

}  // namespace tornev::projection
