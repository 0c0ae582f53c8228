/*
 * Makes the meshes that projection tests run on. The Wigley grids come from a real data-set run,
 * copied into storage that outlives it, and build_mesh() takes such grids through the projection
 * stages; plate() fills a mesh directly, without those stages.
 */
#include "support/projection_meshes.hpp"

#include <stdexcept>

#include "hull_paneling_fixture.hpp"
#include "shared/attitude.hpp"

namespace tornev::test {

namespace {

std::unique_ptr<WigleyGrids> make_wigley_grids() {
  auto g = std::make_unique<WigleyGrids>();
  WigleyDataSet run({.nsides = 2, .surf = false, .iohl = WigleyGrids::kIohl, .johl = WigleyGrids::kJohl});
  if (run.status != 0) throw std::runtime_error("the Wigley data set failed:\n" + run.output());
  State& t = run.t();
  const int ni = WigleyGrids::kIohl, nj = WigleyGrids::kJohl;
  const auto x = t.reals(ptr::mxhl.side(1), ni, nj, 2), y = t.reals(ptr::myhl.side(1), ni, nj, 2),
             z = t.reals(ptr::mzhl.side(1), ni, nj, 2);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) g->hull.set(i, j, k, {x(i, j, k), y(i, j, k), z(i, j, k)});
  // The surface's i runs from the stern, the hull's from the bow.
  const float xm = 5.0f;
  for (int k = 1; k <= 2; ++k)
    for (int s = 1; s <= WigleyGrids::kJofs; ++s) {
      // f goes from 0 on the inner row to 1 on the outer. Row 5 of 9 has f = 0.5, so lengths about
      // midships double and breadths grow 10.5 times.
      const float f = static_cast<float>(s - 1) / static_cast<float>(WigleyGrids::kJofs - 1);
      const float kx = 1.0f + 2.0f * f, kz = 1.0f + 19.0f * f;
      for (int a = 1; a <= ni; ++a) {
        const Vec3 w = g->hull.at(ni + 1 - a, 1, k);
        // The inner row copies the hull point itself, as the scaling could round x and open a gap.
        g->surface.set(a, s, k, s == 1 ? w : Vec3{xm + kx * (w.x - xm), w.y, kz * w.z});
      }
    }
  return g;
}

}  // namespace

const WigleyGrids& wigley_grids() {
  // Built at the first call and shared by later ones; if the run throws, the next call tries
  // again.
  static const std::unique_ptr<WigleyGrids> g = make_wigley_grids();
  return *g;
}

void build_mesh(MeshStore& store, const MeshSizes& s, const projection::MeshInputs& in) {
  // The stages share this scratch and must keep their order: points first, normals last.
  projection::MeshScratch sc(s.ni, s.nj);
  projection::place_points(store.mesh, sc, s, in);
  projection::repair_edges(store.mesh, sc, s);
  projection::mesh_normals(store.mesh, sc);
}

void plate(MeshStore& store, const std::function<Vec3(int, int)>& p, Vec3 n) {
  const CombinedMesh& m = store.mesh;
  for (int j = 1; j <= m.nj; ++j)
    for (int i = 1; i <= m.ni; ++i) {
      m.set_point(i, j, p(i, j));
      m.xnphlfs(i, j) = n.x, m.ynphlfs(i, j) = n.y, m.znphlfs(i, j) = n.z;
      m.dnhlfs(i, j) = 1.0f;
    }
  // Needs the points set above, from which it works out the cell values.
  shared::netnrm({m.xhlfs, m.yhlfs, m.zhlfs, m.ni, m.nj},
                 {m.xchlfs, m.ychlfs, m.zchlfs, m.xnhlfs, m.ynhlfs, m.znhlfs, m.areahlfs});
  for (int j = 1; j <= m.nj - 1; ++j)
    for (int i = 1; i <= m.ni - 1; ++i) {
      // A neighbour outside the cell range is stored as 0, 0. On 5 by 4 points there are 4 by 3
      // cells, so cell (4, 1) has none across sides 1 and 2.
      const auto set = [&](int k, int p, int q) {
        const projection::Link l = m.across(k);
        const bool in = p >= 1 && p <= m.ni - 1 && q >= 1 && q <= m.nj - 1;
        l.ii(i, j) = in ? p : 0;
        l.jj(i, j) = in ? q : 0;
      };
      set(1, i, j - 1);
      set(2, i + 1, j);
      set(3, i, j + 1);
      set(4, i - 1, j);
    }
}

}  // namespace tornev::test
