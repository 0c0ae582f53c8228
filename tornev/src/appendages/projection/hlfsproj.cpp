// The root line of one foil projected onto the combined mesh on both
// faces, and each projection turned into indices on the hull and the
// free-surface grid.
#include "appendages/projection/projection.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"

namespace tornev::projection {

namespace {

template <class T>
shared::View2<T> column(shared::View2<T> a, int s) {
  // The view starts at element (1, s) of the table itself, so what a projection writes through it
  // lands in column s, where hlfsproj reads it back.
  return shared::View2<T>(a.at(1, s), a.extent(1), 1);
}

}  // namespace

PointSet FoilRoots::face(int s) const {
  return {column<const float>(xpt, s), column<const float>(ypt, s), column<const float>(zpt, s),
          column(iprj, s),   column(dprj, s),  column(xprj, s), column(yprj, s),
          column(zprj, s),   column(uprj, s),  column(vprj, s)};
}

// The two halves mirror about u = half, so a point on the wrong side goes to ni + 1 - u. With ni =
// 9, half is 5: side 1 takes u = 7 to 3, side 2 takes u = 2 to 8.
bool fold(float& u, float& v, int side, int ni, int nj) {
  const float u0 = u, v0 = v;
  const int half = (ni + 1) / 2;
  if (side == 1) {
    if (u > static_cast<float>(half)) u = static_cast<float>(ni + 1) - u;
    if (u < 1.0f) u = 1.0f;
  } else {
    if (u < static_cast<float>(half)) u = static_cast<float>(ni + 1) - u;
    if (u > static_cast<float>(ni)) u = static_cast<float>(ni);
  }
  if (v < 1.0f) v = 1.0f;
  if (v > static_cast<float>(nj)) v = static_cast<float>(nj);
  return u != u0 || v != v0;
}

GridIndices split(float u, float v, int side, int ni, int jofs) {
  const float half = static_cast<float>((ni + 1) / 2), rows = static_cast<float>(jofs);
  // Hull and free-surface rows run round the ring in opposite senses, hence two formulas. With ni
  // = 9, u = 2 on side 1 gives uhl = 3 and ufs = 1, and so does u = 8 on side 2.
  const float uhl = side == 1 ? half - u : u - half;
  const float ufs = side == 1 ? u - 1.0f : static_cast<float>(ni) - u;
  // Free-surface lines are stored from the outer boundary in, so the index counts back: with jofs
  // = 5, v = 3.5 gives vfs = 2.5.
  if (v < rows) return {kNotOnGrid, kNotOnGrid, ufs, rows - v + 1.0f};
  // Between the last free-surface row and the first hull row the point belongs to both grids, at
  // row 1 of each.
  if (v <= rows + 1.0f) return {uhl, 1.0f, ufs, 1.0f};
  return {uhl, v - rows, kNotOnGrid, kNotOnGrid};
}

void hlfsproj(shared::Printer& out, const CombinedMesh& m, const FoilRoots& f, int jofs, int idebug) {
  const Walking walking{.mode = 0, .maxstp = m.ni + m.nj};
  for (int s = 1; s <= 2; ++s) {
    for (int i = 1; i <= f.npt; ++i) {
      f.xpt(i, s) = f.xflg(i, 1, s);
      f.ypt(i, s) = f.yflg(i, 1, s);
      f.zpt(i, s) = f.zflg(i, 1, s);
    }
    // The statuses are not reset here: a point that arrives with iprj at 1 or more keeps the
    // projection it has.
    const PointSet points = f.face(s);
    if (idebug != 0) out.write("(a,i1)", "hlfsproj: calling surfproj for foil side ", s);
    surfproj(m, points, walking);
    if (idebug != 0) out.write("(a,i1)", "hlfsproj: calling surftris for foil side ", s);
    surftris(out, m, points, walking, idebug);
  }
  const shared::ConstGrid mesh{.x = m.xhlfs, .y = m.yhlfs, .z = m.zhlfs, .imax = m.ni, .jmax = m.nj};
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= f.npt; ++i) {
      if (f.iprj(i, s) <= 0) continue;
      // Only a point that fold moved needs a new position and distance; the others keep what the
      // projection stored.
      if (!fold(f.uprj(i, s), f.vprj(i, s), s, m.ni, m.nj)) continue;
      const shared::Point p = shared::xyzuv(mesh, f.uprj(i, s), f.vprj(i, s));
      f.xprj(i, s) = p.x, f.yprj(i, s) = p.y, f.zprj(i, s) = p.z;
      f.dprj(i, s) = shared::distance({f.xpt(i, s), f.ypt(i, s), f.zpt(i, s)}, {p.x, p.y, p.z});
    }
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= f.npt; ++i) {
      // A point without a projection leaves its four grid indices as they were, not marked
      // kNotOnGrid.
      if (f.iprj(i, s) <= 0) continue;
      const GridIndices g = split(f.uprj(i, s), f.vprj(i, s), s, m.ni, jofs);
      f.uprjhl(i, s) = g.uhl, f.vprjhl(i, s) = g.vhl, f.uprjfs(i, s) = g.ufs, f.vprjfs(i, s) = g.vfs;
    }
}

}  // namespace tornev::projection
