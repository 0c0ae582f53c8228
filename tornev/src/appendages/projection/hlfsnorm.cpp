// The combined hull and free-surface mesh: its sizes, the check that they
// admit a mesh, its working tables and the three stages in order.
#include <new>
#include <string>

#include "appendages/projection/projection.hpp"
#include "state.hpp"

namespace tornev::projection {

MeshSizes mesh_sizes(const ISizes& s, const Logics& l) {
  return {.iofs = s.iofs, .jofs = s.jofs, .iohl = s.iohl, .johl = s.johl, .ni = s.iohlfs, .nj = s.johlfs,
          .lsurf = l.lsurf, .lhull = l.lhull};
}

std::string cannot_mesh(const MeshSizes& s) {
  const auto n = [](int v) { return std::to_string(v); };
  if (!s.lsurf && !s.lhull) return "there is neither a free surface nor a hull";
  if (s.ni < 5 || s.nj < 3) return "a mesh of " + n(s.ni) + " by " + n(s.nj) + " points is below 5 by 3";
  if (s.lsurf && s.lhull && s.iofs != s.iohl)
    return "the free surface has " + n(s.iofs) + " points in i and the hull " + n(s.iohl) + ", not one count";
  if (s.lsurf && 2 * s.iofs + 3 != s.ni) return "the free-surface rows are not " + n(s.ni) + " points round";
  if (s.lhull && 2 * s.iohl + 3 != s.ni) return "the hull rows are not " + n(s.ni) + " points round";
  if (s.r() + (s.lhull ? s.johl : 0) + 1 != s.nj) return "the grids' rows and the closing row are not " + n(s.nj);
  // The waterline seam's steps reach one row below the free surface's last
  // and one above the hull's first.
  if (s.lsurf && s.lhull && (s.jofs < 2 || s.jofs > s.nj - 2))
    return "a free surface of " + n(s.jofs) + " rows leaves no seam inside " + n(s.nj) + " rows";
  return {};
}

MeshScratch::MeshScratch(int ni, int nj) {
  const bool ok = xcrn.allocate(ni - 1, nj - 1, 4) && ycrn.allocate(ni - 1, nj - 1, 4) &&
                  zcrn.allocate(ni - 1, nj - 1, 4) && nbii.allocate(ni - 1, nj - 1, 4) &&
                  nbjj.allocate(ni - 1, nj - 1, 4) && nbkk.allocate(ni - 1, nj - 1, 4) &&
                  dsi.allocate(ni - 1, nj) && dsj.allocate(ni, nj - 1);
  if (!ok) throw std::bad_alloc();
}

Refusal hlfsnorm(State& t, const CombinedMesh& m, const MeshInputs& in) {
  const MeshSizes s = mesh_sizes(t.isizes, t.logics);
  if (std::string why = cannot_mesh(s); !why.empty()) return {why};
  if (m.ni != s.ni || m.nj != s.nj) return {"the mesh arrays do not hold the sizes of the tables"};
  MeshScratch sc(s.ni, s.nj);
  place_points(m, sc, s, in);
  repair_edges(m, sc, s);
  mesh_normals(m, sc);
  write_grid_file(t.out, m);
  return {};
}

}  // namespace tornev::projection
