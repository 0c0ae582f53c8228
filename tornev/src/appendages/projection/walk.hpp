// What the two projections share: double-precision vectors, the direction
// field, the choice of the nine cells whose centroids lie nearest a point,
// the walk from cell to cell with its marks, and the damped Newton
// iteration on a patch (a bilinear cell or a linear triangle) along the
// direction field. The cell and the triangle differ only in the patch the
// residual is taken on.
#pragma once

#include <array>

#include "appendages/projection/projection.hpp"
#include "shared/vec3.hpp"

namespace tornev::projection::detail {

using shared::Vec3d;
inline Vec3d wide(Vec3 v) { return {v.x, v.y, v.z}; }

// The direction vector at mesh point (i, j).
Vec3d direction(const CombinedMesh& m, int mode, int i, int j);

// A cell of the mesh.
struct Cell {
  int i = 0, j = 0;
};

// The candidate cells of one point, nearest centroid first; ties to the
// cell with the lower j, then the lower i.
struct Candidates {
  std::array<Cell, 9> cell{};
  int n = 0;
};

// wkhlfs set to every cell's centroid distance from q (in single precision
// when single, else in double), ifhlfs to 1 at the cells without area and
// 0 elsewhere, and the nine nearest cells with area (fewer when the mesh
// has fewer).
Candidates nearest_cells(const CombinedMesh& m, Vec3 q, bool single);

// A cell can be walked into: it lies in the mesh and is not yet marked.
inline bool usable(const CombinedMesh& m, Cell c) {
  return c.i >= 1 && c.i <= m.ni - 1 && c.j >= 1 && c.j <= m.nj - 1 && m.ifhlfs(c.i, c.j) == 0;
}

// The cell across side k of cell c.
inline Cell across(const CombinedMesh& m, Cell c, int k) {
  const Link l = m.across(k);
  return {l.ii(c.i, c.j), l.jj(c.i, c.j)};
}

// What a cell entered gives: success, or the cells to move on to in order
// of preference (none: the walk fails there).
struct Verdict {
  bool success = false;
  std::array<Cell, 4> next{};
  int n = 0;

  void then(Cell c) { next[static_cast<std::size_t>(n++)] = c; }
};

struct WalkEnd {
  bool success = false;
  Cell at;  // the cell the walk ended in
};

// One walk from cell c: each cell entered is marked; a marked cell, a
// cell that gives no way on, the maxstp-th cell without success or a way
// on that leads to no usable cell ends it in failure.
template <class Enter>
WalkEnd walk(const CombinedMesh& m, Cell c, int maxstp, Enter&& enter) {
  for (int count = 1;; ++count) {
    if (m.ifhlfs(c.i, c.j) != 0) return {false, c};
    m.ifhlfs(c.i, c.j) = 1;
    const Verdict v = enter(c);
    if (v.success) return {true, c};
    if (v.n == 0 || count >= maxstp) return {false, c};
    int k = 0;
    while (k < v.n && !usable(m, v.next[static_cast<std::size_t>(k)])) ++k;
    if (k == v.n) return {false, c};
    c = v.next[static_cast<std::size_t>(k)];
  }
}

// A walk from each candidate cell of q in turn, end(WalkEnd) told how
// each ended.
template <class Enter, class End>
void walk_candidates(const CombinedMesh& m, Vec3 q, bool single, int maxstp, Enter&& enter, End&& end) {
  const Candidates c = nearest_cells(m, q, single);
  for (int n = 0; n < c.n; ++n) end(walk(m, c.cell[static_cast<std::size_t>(n)], maxstp, enter));
}

// A point's record as a projection starts it: status 0, distance 0, the
// point itself; u and v as they were.
Projected started(const PointSet& p, int ip, int jp);

// The centroid of cell c where a walk failed, taken unless a projection or
// a centroid nearer to q is held.
void fall_back(const CombinedMesh& m, Cell c, Vec3d q, Projected& r);

// F(p, q) = f00 + fp p + fq q + fpq p q.
struct Bilinear {
  Vec3d f00, fp, fq, fpq;

  Vec3d at(double p, double q) const { return f00 + p * fp + q * fq + (p * q) * fpq; }
  Vec3d dp(double q) const { return fp + q * fpq; }
  Vec3d dq(double p) const { return fq + p * fpq; }
};

// A patch and the field of directions over it.
struct Patch {
  Bilinear point, dir;
};

// How the iteration runs: damping factor, most passes, and whether a
// singular step clamps p and q into [0.01, 0.99] once (else it fails).
struct Damping {
  double w = 1.0;
  int limit = 1;
  bool clamp = false;
};

// The solution of point(p, q) + t dir(p, q) = target.
struct Solution {
  bool ok = false;
  double p = 0, q = 0, t = 0;
};

Solution newton(const Patch& patch, Vec3d target, double p, double q, const Damping& d);

}  // namespace tornev::projection::detail
