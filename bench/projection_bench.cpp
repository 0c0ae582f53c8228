// The projection of root lines onto the combined hull and free-surface
// mesh: the Wigley hull's 31 by 11 panel grid with a flat free surface of
// 31 by 9 points around it (a mesh of 65 by 21 points), and three foils
// whose roots lie on the hull (7, 11 and 9 points a face, as the sample
// yacht's forward rudder, keel and rudder). The mesh alone (its three
// stages), the three root lines projected onto it, and the whole routine
// with its grid file and listing.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>

#include "projection/projection.hpp"
#include "state.hpp"
#include "support/projection_meshes.hpp"

namespace {

using namespace tornev;
using test::FoilStore;
using test::MeshStore;
using test::WigleyGrids;

// The three foils' roots on hull rows, from the bow aft: the forward
// rudder's near the bow, the keel's amidships near the keel line, the
// rudder's aft; face 1 on side 1, face 2 on side 2.
struct Foils {
  FoilStore frud{7, 2}, keel{11, 2}, rudder{9, 2};

  explicit Foils(const WigleyGrids& g) {
    place(g, frud, 4, 3);
    place(g, keel, 11, 9);
    place(g, rudder, 21, 6);
  }
  static void place(const WigleyGrids& g, FoilStore& f, int i0, int j) {
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= f.roots.npt; ++i) f.root(i, s, g.hull.at(i0 + i - 1, j, s));
  }
  std::array<projection::FoilRoots, 3> roots() const { return {frud.roots, keel.roots, rudder.roots}; }
};

void BM_CombinedMesh(benchmark::State& state) {
  const WigleyGrids& g = test::wigley_grids();
  MeshStore m(g.sizes().ni, g.sizes().nj);
  for (auto _ : state) {
    test::build_mesh(m, g.sizes(), g.inputs());
    benchmark::DoNotOptimize(m.mesh.xnphlfs.data());
  }
}
BENCHMARK(BM_CombinedMesh)->Unit(benchmark::kMillisecond);

void BM_ThreeRootLines(benchmark::State& state) {
  const WigleyGrids& g = test::wigley_grids();
  MeshStore m(g.sizes().ni, g.sizes().nj);
  test::build_mesh(m, g.sizes(), g.inputs());
  Foils foils(g);
  std::ostringstream text;
  shared::Printer out(text);
  for (auto _ : state) {
    for (const projection::FoilRoots& f : foils.roots()) {
      for (int s = 1; s <= 2; ++s)
        for (int i = 1; i <= f.npt; ++i) f.iprj(i, s) = 0;
      projection::hlfsproj(out, m.mesh, f, WigleyGrids::kJofs, 0);
    }
    benchmark::DoNotOptimize(foils.keel.uhl.data());
  }
}
BENCHMARK(BM_ThreeRootLines)->Unit(benchmark::kMillisecond);

void BM_Hlfsfrklrd(benchmark::State& state) {
  const WigleyGrids& g = test::wigley_grids();
  const projection::MeshSizes s = g.sizes();
  MeshStore m(s.ni, s.nj);
  Foils foils(g);
  std::istringstream in;
  std::ostringstream out;
  State t(in, out);
  t.isizes.iofs = s.iofs, t.isizes.jofs = s.jofs, t.isizes.iohl = s.iohl, t.isizes.johl = s.johl;
  t.isizes.iohlfs = s.ni, t.isizes.johlfs = s.nj;
  t.logics.lsurf = t.logics.lhull = t.logics.lfrud = t.logics.lkeel = t.logics.lrudr = true;
  const auto dir = std::filesystem::temp_directory_path() / "tornev_projection_bench";
  std::filesystem::create_directories(dir);
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  for (auto _ : state) {
    out.str("");
    projection::hlfsfrklrd(t, m.mesh, g.inputs(), foils.roots());
    if (t.badcas != 0) state.SkipWithError("a root point was not projected");
  }
  std::filesystem::current_path(here);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Hlfsfrklrd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
