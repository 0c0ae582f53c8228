// Storage of its own for the combined mesh, its input grids and a foil's
// root block, and the meshes the projection tests run on: the Wigley
// hull's panel grid as a data set panels it with a flat free surface
// around it, and flat plates.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "appendages/projection/projection.hpp"
#include "shared/array.hpp"

namespace tornev::test {

using projection::CombinedMesh;
using projection::MeshSizes;
using shared::Vec3;

// The 24 arrays of a combined mesh of ni by nj points.
struct MeshStore {
  shared::Array<float, 2> x, y, z, xc, yc, zc, xn, yn, zn, xnp, ynp, znp, dn, wk, area;
  shared::Array<std::int32_t, 2> marks, imii, imjj, ipii, ipjj, jmii, jmjj, jpii, jpjj;
  CombinedMesh mesh;

  MeshStore(int ni, int nj) {
    for (auto* a : {&x, &y, &z, &xnp, &ynp, &znp, &dn, &wk}) a->allocate(ni, nj);
    for (auto* a : {&xc, &yc, &zc, &xn, &yn, &zn, &area}) a->allocate(ni - 1, nj - 1);
    for (auto* a : {&marks, &imii, &imjj, &ipii, &ipjj, &jmii, &jmjj, &jpii, &jpjj}) a->allocate(ni - 1, nj - 1);
    mesh = {x.view(),    y.view(),    z.view(),    xc.view(),   yc.view(),   zc.view(),   xn.view(),
            yn.view(),   zn.view(),   xnp.view(),  ynp.view(),  znp.view(),  dn.view(),   wk.view(),
            marks.view(), area.view(), imii.view(), imjj.view(), ipii.view(), ipjj.view(), jmii.view(),
            jmjj.view(), jpii.view(), jpjj.view(), ni,          nj};
  }
  // A move keeps the arrays' elements where the views point.
  MeshStore(MeshStore&&) = default;
  MeshStore(const MeshStore&) = delete;
};

// Both sides of a grid of n by m points.
struct SideGridStore {
  shared::Array<float, 3> x, y, z;
  int n = 0, m = 0;

  SideGridStore(int n0, int m0) : n(n0), m(m0) {
    x.allocate(n, m, 2), y.allocate(n, m, 2), z.allocate(n, m, 2);
  }
  void set(int a, int s, int k, Vec3 p) { x(a, s, k) = p.x, y(a, s, k) = p.y, z(a, s, k) = p.z; }
  Vec3 at(int a, int s, int k) const { return {x(a, s, k), y(a, s, k), z(a, s, k)}; }
};

// A foil's block of npt root points and a grid of nflg rows.
struct FoilStore {
  shared::Array<float, 3> xflg, yflg, zflg;
  shared::Array<float, 2> xpt, ypt, zpt, dprj, xprj, yprj, zprj, uprj, vprj, uhl, vhl, ufs, vfs;
  shared::Array<std::int32_t, 2> iprj;
  projection::FoilRoots roots;

  FoilStore(int npt, int nflg) {
    for (auto* a : {&xflg, &yflg, &zflg}) a->allocate(npt, nflg, 2);
    for (auto* a : {&xpt, &ypt, &zpt, &dprj, &xprj, &yprj, &zprj, &uprj, &vprj, &uhl, &vhl, &ufs, &vfs})
      a->allocate(npt, 2);
    iprj.allocate(npt, 2);
    roots = {xflg.view(), yflg.view(), zflg.view(), xpt.view(),  ypt.view(),  zpt.view(), iprj.view(),
             dprj.view(), xprj.view(), yprj.view(), zprj.view(), uprj.view(), vprj.view(), uhl.view(),
             vhl.view(),  ufs.view(),  vfs.view(),  npt,         nflg};
  }
  FoilStore(FoilStore&&) = default;
  FoilStore(const FoilStore&) = delete;
  // Root point i of face s, with the rest of its span line 0.01 below it.
  void root(int i, int s, Vec3 p) {
    for (int j = 1; j <= static_cast<int>(xflg.extent(2)); ++j) {
      xflg(i, j, s) = p.x;
      yflg(i, j, s) = p.y + 0.01f * static_cast<float>(j - 1);
      zflg(i, j, s) = p.z;
    }
  }
};

// The Wigley hull of length 10 paneled by a data set (31 by 11 points a
// side), and a flat free surface of 31 by 9 points a side around it: its
// inner row on the hull's waterline row, its outer rows that row scaled
// about midships, 3 times in length and 20 times in breadth, its ends on
// the centreplane.
struct WigleyGrids {
  static constexpr int kIohl = 31, kJohl = 11, kJofs = 9;
  SideGridStore hull{kIohl, kJohl};
  SideGridStore surface{kIohl, kJofs};

  MeshSizes sizes(bool lsurf = true) const {
    const int jofs = lsurf ? kJofs : 0;
    return {.iofs = lsurf ? kIohl : 0, .jofs = jofs, .iohl = kIohl, .johl = kJohl, .ni = 2 * kIohl + 3,
            .nj = jofs + kJohl + 1, .lsurf = lsurf, .lhull = true};
  }
  projection::MeshInputs inputs() const {
    return {surface.x.view(), surface.y.view(), surface.z.view(), hull.x.view(), hull.y.view(), hull.z.view()};
  }
};

// Run once per test process.
const WigleyGrids& wigley_grids();

// The stages of hlfsnorm run one after the other on a store of the sizes.
void build_mesh(MeshStore& store, const MeshSizes& s, const projection::MeshInputs& in);

// A plate of ni by nj points at p(i, j), its cells' centroids, normals and
// areas by netnrm, every point normal n and dnhlfs 1, and neighbours
// across every inner side (none across the edges).
void plate(MeshStore& store, const std::function<Vec3(int, int)>& p, Vec3 n);

}  // namespace tornev::test
