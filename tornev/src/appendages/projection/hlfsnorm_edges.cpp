// The second stage of the combined mesh: the links past the last-row
// cells at the ends and the middle, the edge lengths and the offset
// length dnhlfs, edges of next to no length collapsed along the waterline
// seam, the fold and the four end columns, and links across the cells
// that collapse into lines.
#include <cmath>

#include "appendages/projection/projection.hpp"

namespace tornev::projection {

namespace {

// An edge collapses when shorter than this fraction of its reference edge.
constexpr float kCollapse = 1.0e-4f;

struct Links {
  const CombinedMesh& m;
  MeshScratch& sc;

  // Cell (i, j) across side k to cell (p, q) through its side s.
  void link(int i, int j, int k, int p, int q, int s) const {
    const Link l = m.across(k);
    l.ii(i, j) = p;
    l.jj(i, j) = q;
    sc.nbii(i, j, k) = p;
    sc.nbjj(i, j, k) = q;
    sc.nbkk(i, j, k) = s;
  }
  void clear(int i, int j, int k) const { link(i, j, k, 0, 0, 0); }
  bool linked(int i, int j, int k) const {
    const Link l = m.across(k);
    return l.ii(i, j) != 0 && l.jj(i, j) != 0;
  }
};

void corner_links(const Links& l, int ni, int nj) {
  const int c = (ni + 1) / 2;
  l.link(1, nj - 2, 3, 2, nj - 1, 4);
  l.link(2, nj - 1, 4, 1, nj - 2, 3);
  l.link(ni - 1, nj - 2, 3, ni - 2, nj - 1, 2);
  l.link(ni - 2, nj - 1, 2, ni - 1, nj - 2, 3);
  l.link(c - 2, nj - 1, 2, c - 1, nj - 2, 3);
  l.link(c - 1, nj - 2, 3, c - 2, nj - 1, 2);
  l.link(c + 1, nj - 1, 4, c, nj - 2, 3);
  l.link(c, nj - 2, 3, c + 1, nj - 1, 4);
}

void edge_lengths(const CombinedMesh& m, MeshScratch& sc, int ni, int nj) {
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni - 1; ++i) sc.dsi(i, j) = shared::distance(m.point(i, j), m.point(i + 1, j));
  for (int j = 1; j <= nj - 1; ++j)
    for (int i = 1; i <= ni; ++i) sc.dsj(i, j) = shared::distance(m.point(i, j), m.point(i, j + 1));
}

// One tenth of the mean edge length, at every point.
void offset_length(const CombinedMesh& m, const MeshScratch& sc, int ni, int nj) {
  float s = 0.0f;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni - 1; ++i) s += sc.dsi(i, j);
  for (int j = 1; j <= nj - 1; ++j)
    for (int i = 1; i <= ni; ++i) s += sc.dsj(i, j);
  const float d = (s * 0.1f) / static_cast<float>(nj * (ni - 1) + ni * (nj - 1));
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) m.dnhlfs(i, j) = d;
}

// The j-edges (i, j) of a row, for i = 1..NI, whose length falls below
// the bound: the links across them cleared, their two points joined.
template <class Bound, class Join>
void collapse_j_edges(const Links& l, int ni, int j, Bound bound, Join join) {
  for (int i = 1; i <= ni; ++i) {
    if (!(bound(i) > l.sc.dsj(i, j))) continue;
    if (i > 1) l.clear(i - 1, j, 2);
    if (i < ni) l.clear(i, j, 4);
    join(i);
    l.sc.dsj(i, j) = 0.0f;
  }
}

// The waterline seam: both points of a collapsed edge to their midpoint.
void seam_collapse(const Links& l, int ni, int jofs) {
  const auto& sc = l.sc;
  collapse_j_edges(
      l, ni, jofs, [&](int i) { return kCollapse * std::sqrt(sc.dsj(i, jofs + 1) * sc.dsj(i, jofs - 1)); },
      [&](int i) {
        const Vec3 a = l.m.point(i, jofs), b = l.m.point(i, jofs + 1);
        const Vec3 c{0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)};
        l.m.set_point(i, jofs, c);
        l.m.set_point(i, jofs + 1, c);
      });
}

// The fold: the last hull row's point onto the closing row's.
void last_row_collapse(const Links& l, int ni, int nj) {
  collapse_j_edges(
      l, ni, nj - 1, [&](int i) { return kCollapse * l.sc.dsj(i, nj - 2); },
      [&](int i) { l.m.set_point(i, nj - 1, l.m.point(i, nj)); });
}

// One end column: the i-edges (c, j) tested against (r, j), the point
// moved onto the point kept.
struct Column {
  int c, r, moved, kept;
};

void column_collapse(const Links& l, const Column& col, int nj) {
  for (int j = 1; j <= nj; ++j) {
    if (!(kCollapse * l.sc.dsi(col.r, j) > l.sc.dsi(col.c, j))) continue;
    if (j > 1) l.clear(col.c, j - 1, 3);
    if (j < nj) l.clear(col.c, j, 1);
    l.m.set_point(col.moved, j, l.m.point(col.kept, j));
    l.sc.dsi(col.c, j) = 0.0f;
  }
}

bool j_collapsed(const MeshScratch& sc, int i, int j) { return sc.dsj(i, j) == 0.0f && sc.dsj(i + 1, j) == 0.0f; }
bool i_collapsed(const MeshScratch& sc, int i, int j) { return sc.dsi(i, j) == 0.0f && sc.dsi(i, j + 1) == 0.0f; }

// Across a seam cell that has collapsed into a line, the cells above and
// below it meet.
void seam_bypass(const Links& l, int ni, int jofs) {
  for (int i = 1; i <= ni - 1; ++i) {
    if (!j_collapsed(l.sc, i, jofs)) continue;
    if (l.linked(i, jofs - 1, 3)) l.link(i, jofs - 1, 3, i, jofs + 1, 1);
    if (l.linked(i, jofs + 1, 1)) l.link(i, jofs + 1, 1, i, jofs - 1, 3);
  }
}

// Across a collapsed last-row cell and the closing row into the cell at
// the mirrored i, or the one before it when that has collapsed too.
void last_row_bypass(const Links& l, int ni, int nj) {
  for (int i = 1; i <= ni - 1; ++i) {
    if (!j_collapsed(l.sc, i, nj - 1) || !l.linked(i, nj - 2, 3)) continue;
    const int p = ni - i;
    if (j_collapsed(l.sc, p, nj - 1))
      l.link(i, nj - 2, 3, p, nj - 2, 3);
    else
      l.link(i, nj - 2, 3, p, nj - 1, 3);
  }
}

// Across a collapsed end-column cell: the tested cell, the cell re-linked
// and its side, the first and second targets and the side they enter by.
struct Bypass {
  int tested, relinked, side, first, second, through;
};

void column_bypass(const Links& l, const Bypass& b, int nj) {
  for (int j = 1; j <= nj - 1; ++j) {
    if (!i_collapsed(l.sc, b.tested, j) || !l.linked(b.relinked, j, b.side)) continue;
    const int target = i_collapsed(l.sc, b.first, j) ? b.second : b.first;
    l.link(b.relinked, j, b.side, target, j, b.through);
  }
}

}  // namespace

void repair_edges(const CombinedMesh& m, MeshScratch& sc, const MeshSizes& s) {
  const int ni = s.ni, nj = s.nj, c = (ni + 1) / 2;
  const Links l{m, sc};
  const bool seam = s.lhull && s.lsurf;
  corner_links(l, ni, nj);
  edge_lengths(m, sc, ni, nj);
  offset_length(m, sc, ni, nj);
  if (seam) seam_collapse(l, ni, s.jofs);
  last_row_collapse(l, ni, nj);
  for (const Column& col : {Column{1, 2, 2, 1}, Column{c - 1, c - 2, c - 1, c}, Column{c, c + 1, c + 1, c},
                            Column{ni - 1, ni - 2, ni - 1, ni}})
    column_collapse(l, col, nj);
  if (seam) seam_bypass(l, ni, s.jofs);
  last_row_bypass(l, ni, nj);
  for (const Bypass& b : {Bypass{1, 2, 4, ni - 1, ni - 2, 2}, Bypass{c - 1, c - 2, 2, c, c + 1, 4},
                          Bypass{c, c + 1, 4, c - 1, c - 2, 2}, Bypass{ni - 1, ni - 2, 2, 1, 2, 4}})
    column_bypass(l, b, nj);
}

}  // namespace tornev::projection
