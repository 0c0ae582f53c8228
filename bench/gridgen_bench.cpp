// The hot paths of elliptic grid generation on a surface: one sweep of the
// point solver uvsolv over N by N points (points per second), one GRAPE
// update of the control functions, and a whole zelmesh run on a 101 by 101
// network from the typed names to the written file.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "mesh/zelmesh.hpp"
#include "shared/controls.hpp"
#include "shared/grape.hpp"
#include "shared/uvsolv.hpp"

namespace {

using shared::Array;

Array<float, 2> field(int ni, int nj) {
  Array<float, 2> a;
  a.allocate(ni, nj);
  return a;
}

// A patch of the sphere of radius 3, points clustered towards i = 1: the
// network, a working copy on it with u = i, v = j, its fixed controls,
// targets and the GRAPE state as zelmesh sets them up.
struct Patch {
  int n;
  Array<float, 2> xdb, ydb, zdb, x, y, z, u, v, phib, psib, phi, psi;
  Array<float, 2> sss, ttt, angles, anglet, deltas, deltat, phis, psis, phit, psit, dasks, daskt;
  Array<float, 1> w[6];

  explicit Patch(int n_) : n(n_) {
    for (auto* a : {&xdb, &ydb, &zdb, &x, &y, &z, &u, &v, &phib, &psib, &phi, &psi}) *a = field(n, n);
    for (auto* a : {&sss, &ttt, &angles, &anglet, &deltas, &deltat, &phis, &psis, &phit, &psit, &dasks, &daskt})
      *a = field(n, 2);
    for (auto& a : w) a.allocate(n);
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        const float s = static_cast<float>(i - 1) / static_cast<float>(n - 1);
        const float a = 1.2f * s * s, b = 0.9f * static_cast<float>(j - 1) / static_cast<float>(n - 1);
        xdb(i, j) = x(i, j) = 3.0f * std::cos(b) * std::cos(a);
        ydb(i, j) = y(i, j) = 3.0f * std::cos(b) * std::sin(a);
        zdb(i, j) = z(i, j) = 3.0f * std::sin(b);
        u(i, j) = static_cast<float>(i);
        v(i, j) = static_cast<float>(j);
      }
    shared::fixed(net(), {phib.view(), psib.view()});
    shared::angdel({shared::TargetRule{4, 1, 0.2f, 0.2f}, {4, 1, 0.2f, 0.2f}, {4, 1, 0.2f, 0.2f}, {4, 1, 0.2f, 0.2f}},
                   grid(), {sss.view(), ttt.view()}, targets(), scratch());
    shared::start_grape({phib.view(), psib.view()}, targets(), carried(), n, n);
    phi = phib;
    psi = psib;
  }
  shared::Grid net() { return shared::grid_of(xdb, ydb, zdb); }
  shared::Grid grid() { return shared::grid_of(x, y, z); }
  shared::EdgeTargets targets() { return {angles.view(), anglet.view(), deltas.view(), deltat.view()}; }
  shared::GrapeEdges carried() {
    return {phis.view(), psis.view(), phit.view(), psit.view(), dasks.view(), daskt.view()};
  }
  shared::EdgeScratch scratch() {
    return {w[0].view(), w[1].view(), w[2].view(), w[3].view(), w[4].view(), w[5].view()};
  }
};

void BM_uvsolv_sweep(benchmark::State& state) {
  Patch p(static_cast<int>(state.range(0)));
  int iter = 0;
  for (auto _ : state) {
    const shared::Residuals r =
        shared::uvsolv(p.net(), {p.u.view(), p.v.view()}, p.grid(), {p.phi.view(), p.psi.view()}, 0.5f, ++iter);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * (p.n - 2) * (p.n - 2));
  state.SetLabel("items: interior points");
}
BENCHMARK(BM_uvsolv_sweep)->Arg(51)->Arg(101)->Arg(201)->Unit(benchmark::kMicrosecond);

void BM_pqcalc(benchmark::State& state) {
  Patch p(static_cast<int>(state.range(0)));
  shared::GrapeSettings set = shared::GrapeSettings::exponential(0.05f, 0.05f, 0.1f);
  float omega = 0.5f;
  for (auto _ : state) {
    const shared::Degenerate d = shared::pqcalc(p.grid(), {p.phi.view(), p.psi.view()}, {p.phib.view(), p.psib.view()},
                                                p.carried(), p.targets(), set, omega, p.scratch());
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(state.iterations() * p.n * p.n);
  state.SetLabel("items: points");
}
BENCHMARK(BM_pqcalc)->Arg(101)->Unit(benchmark::kMicrosecond);

// The whole program in-process on a 101 by 101 network file: 4,040
// iterations of pqcalc and uvsolv, the table, and the written file.
void BM_zelmesh_run(benchmark::State& state) {
  const int n = 101;
  Patch p(n);
  const auto dir = std::filesystem::temp_directory_path() / ("zelmesh-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream f(dir / "in.dat");
    char buf[128];
    std::snprintf(buf, sizeof buf, "%5d%5d%10s%s\n", n, n, "", "sphere patch");
    f << buf;
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) {
        std::snprintf(buf, sizeof buf, "%.9g %.9g %.9g\n", p.xdb(i, j), p.ydb(i, j), p.zdb(i, j));
        f << buf;
      }
  }
  const std::string names = (dir / "in.dat").string() + "\n" + (dir / "out.dat").string() + "\n";
  for (auto _ : state) {
    std::istringstream in(names);
    std::ostringstream out;
    zelmesh::State s(in, out);
    if (zelmesh::execute(s) != 0) state.SkipWithError("zelmesh run failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_zelmesh_run)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
