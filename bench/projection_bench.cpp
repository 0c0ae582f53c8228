// The projection of root lines onto the combined hull and free-surface
// mesh. The sample yacht as its data set leaves the work array (6 knots,
// heeled 15 degrees; its 31 by 11 hull grid and 31 by 9 free surface, a
// mesh of 65 by 21 points; forward rudder, keel and rudder of 7, 11 and 9
// root points a face): the whole routine with its grid file and listing.
// The Wigley hull's 31 by 11 panel grid with a flat free surface of 31 by
// 9 points around it, and three foils whose roots lie on the hull with the
// yacht's counts: the mesh alone (its three stages), the three root lines
// projected onto it, and the whole routine.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <sstream>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "appendages/projection/projection.hpp"
#include "state.hpp"
#include "support/projection_meshes.hpp"
#include "support/yacht_deck.hpp"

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

// A folder of its own as the working folder, for the grid file.
struct InFolder {
  std::filesystem::path dir, here = std::filesystem::current_path();
  explicit InFolder(const std::string& name) : dir(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "cases");
    std::filesystem::current_path(dir);
  }
  ~InFolder() {
    std::filesystem::current_path(here);
    std::filesystem::remove_all(dir);
  }
};

void BM_YachtHlfsfrklrd(benchmark::State& state) {
  InFolder folder("tornev_projection_bench_yacht");
  const boats::Yacht yacht = boats::make_yacht();
  boats::write_network_files(folder.dir / "nets", yacht.files);
  test::Deck deck = test::yacht_surface_deck(yacht, (folder.dir / "nets").string());
  deck.outdir = (folder.dir / "cases").string();
  deck.add_case("run1", {"10.1", "15.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
  std::istringstream in(deck.text());
  std::ostringstream out;
  auto t = std::make_unique<State>(in, out);
  execute(*t);
  for (auto _ : state) {
    out.str("");
    if (hlfsfrklrd(*t) == Step::failed) state.SkipWithError("a root point was not projected");
  }
}
BENCHMARK(BM_YachtHlfsfrklrd)->Unit(benchmark::kMillisecond);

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
  InFolder folder("tornev_projection_bench_wigley");
  for (auto _ : state) {
    out.str("");
    if (projection::hlfsfrklrd(t, m.mesh, g.inputs(), foils.roots()) == Step::failed)
      state.SkipWithError("a root point was not projected");
  }
}
BENCHMARK(BM_Hlfsfrklrd)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
