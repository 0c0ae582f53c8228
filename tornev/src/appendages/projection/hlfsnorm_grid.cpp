// The grid file of the combined mesh, "hlfsnorm.grd" in the working
// folder, for a grid viewer: the mesh, and the mesh moved a short way along
// its point normals. The moved grid is written from copies, so that the
// mesh itself is never touched.
#include <fstream>
#include <vector>

#include "floating/networks/grid_file.hpp"
#include "phases.hpp"
#include "appendages/projection/projection.hpp"
#include "shared/messages.hpp"

namespace tornev::projection {

namespace {

constexpr std::string_view kGridFile = "hlfsnorm.grd";

Values all(const Reals& a, int ni, int nj) {
  return {a.data(), static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj)};
}

// Each point moved by (0.01 n) dnhlfs.
std::vector<float> moved(const Reals& p, const Reals& n, const Reals& dn, int ni, int nj) {
  std::vector<float> v;
  v.reserve(static_cast<std::size_t>(ni) * static_cast<std::size_t>(nj));
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) v.push_back(p(i, j) + (0.01f * n(i, j)) * dn(i, j));
  return v;
}

}  // namespace

void write_grid_file(shared::Printer& out, const CombinedMesh& m) {
  const int ni = m.ni, nj = m.nj;
  std::ofstream f{std::string(kGridFile), std::ios::binary | std::ios::trunc};
  if (!f) shared::stop_with_line(out, " error in hlfsnorm: cannot open " + std::string(kGridFile));
  {
    shared::Printer grid(f);
    printg(grid, all(m.xhlfs, ni, nj), all(m.yhlfs, ni, nj), all(m.zhlfs, ni, nj), ni, nj);
    printg(grid, moved(m.xhlfs, m.xnphlfs, m.dnhlfs, ni, nj), moved(m.yhlfs, m.ynphlfs, m.dnhlfs, ni, nj),
           moved(m.zhlfs, m.znphlfs, m.dnhlfs, ni, nj), ni, nj);
    grid.flush();
  }
  f.close();
  if (!f) shared::stop_with_line(out, " error in hlfsnorm: cannot write " + std::string(kGridFile));
}

}  // namespace tornev::projection
