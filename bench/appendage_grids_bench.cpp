// The appendage grids: one bulb patch of 29 by 5 points and foil faces of
// 7 by 5 and 11 by 9 points generated on a cylinder, each with its time per
// point and per sweep against one point Gauss-Seidel sweep of the kernel
// (uvsolv) over the same patch; and the sample yacht's appendages paneled
// as a data set generates them (the fairing, the bulb and its base, the
// three foils, the wing), heeled 10 degrees.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <numbers>
#include <sstream>
#include <string>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "boats/network.hpp"
#include "boats/yacht.hpp"
#include "appendages/bulb_paneling/bulb_paneling.hpp"
#include "phases.hpp"
#include "shared/surface.hpp"
#include "shared/uvsolv.hpp"
#include "support/deck.hpp"
#include "support/yacht_deck.hpp"

namespace {

using namespace tornev;
namespace fs = std::filesystem;

// A quarter cylinder of 31 by 13 points, and a patch of ni by nj points on
// it whose edges are stretched by their squares, in a state's work array.
struct Patch {
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(in, out);
  boats::Network db{"cylinder", 31, 13};
  int ni, nj;
  shared::Array<float, 2> x, y, z, u, v, u0, v0, phi, psi, s, t;

  Patch(int ni_, int nj_) : ni(ni_), nj(nj_) {
    for (int j = 1; j <= 13; ++j)
      for (int i = 1; i <= 31; ++i) {
        const double th = 0.5 * std::numbers::pi * (j - 1) / 12.0;
        db.set(i, j, {3.0 * (i - 1) / 30.0, -std::cos(th), std::sin(th)});
      }
    for (auto* a : {&x, &y, &z, &u, &v, &u0, &v0, &phi, &psi}) a->allocate(ni, nj);
    s.allocate(ni, 2), t.allocate(nj, 2);
    const auto f = [](int k, int n) {
      const float a = static_cast<float>(k - 1) / static_cast<float>(n - 1);
      return a * a;
    };
    for (int i = 1; i <= ni; ++i) {
      u0(i, 1) = u0(i, nj) = 1.0f + 30.0f * f(i, ni);
      v0(i, 1) = 1.0f, v0(i, nj) = 13.0f;
    }
    for (int j = 1; j <= nj; ++j) {
      v0(1, j) = v0(ni, j) = 1.0f + 12.0f * f(j, nj);
      u0(1, j) = 1.0f, u0(ni, j) = 31.0f;
    }
    state->iconst.nwbase = 0;
  }
  // The edges as given, the interior anew.
  void reset() {
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) u(i, j) = u0(i, j), v(i, j) = v0(i, j);
  }
  appendage::Face face() { return {{x.view(), y.view(), z.view(), ni, nj}, {u.view(), v.view()}}; }
  void drain() { out.str(""); }
};

void per_point(benchmark::State& state, int points, int sweeps) {
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(points), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["per_point_sweep"] = benchmark::Counter(static_cast<double>(points) * sweeps,
                                                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_BulbPatch(benchmark::State& state) {
  Patch p(29, 5);
  Scratch sc(*p.state);
  const bulbpanel::GridWork w = bulbpanel::grid_work(sc, p.ni, p.nj);
  Quad<float> dsj;
  for (int k = 1; k <= 4; ++k) dsj.flat(k) = 0.15f;
  int sweeps = 0;
  for (auto _ : state) {
    p.reset();
    const bulbpanel::PatchRun r = bulbpanel::bulbgrid(p.state->out, p.db.grid(), p.face(), dsj, w);
    sweeps = r.itertm + r.itergr;
    p.state->out.flush();
    p.drain();
  }
  per_point(state, p.ni * p.nj, sweeps);
}
BENCHMARK(BM_BulbPatch)->Unit(benchmark::kMicrosecond);

void foil_face(benchmark::State& state, int ni, int nj) {
  Patch p(ni, nj);
  const appendage::SmoothingWork w{{p.phi.view(), p.psi.view()}, {p.s.view(), p.t.view()}};
  int sweeps = 0;
  for (auto _ : state) {
    p.reset();
    shared::partfi(p.db.grid(), {p.u.view(), p.v.view()}, {p.x.view(), p.y.view(), p.z.view(), ni, nj}, w.e);
    sweeps = appendage::foilgrid(p.state->out, p.db.grid(), p.face(), w).itertm;
    p.state->out.flush();
    p.drain();
  }
  per_point(state, ni * nj, sweeps);
}

void BM_FoilFace7x5(benchmark::State& state) { foil_face(state, 7, 5); }
BENCHMARK(BM_FoilFace7x5)->Unit(benchmark::kMicrosecond);

void BM_FoilFace11x9(benchmark::State& state) { foil_face(state, 11, 9); }
BENCHMARK(BM_FoilFace11x9)->Unit(benchmark::kMicrosecond);

// One sweep of the kernel's point solver over the bulb patch, its start
// grid and Thomas-Middlecoff controls set once.
void BM_UvsolvSweep29x5(benchmark::State& state) {
  Patch p(29, 5);
  p.reset();
  const shared::Grid g{p.x.view(), p.y.view(), p.z.view(), p.ni, p.nj};
  shared::partfi(p.db.grid(), {p.u.view(), p.v.view()}, g, {p.s.view(), p.t.view()});
  shared::tandm(g, {p.s.view(), p.t.view()}, {p.phi.view(), p.psi.view()});
  int iter = 0;
  for (auto _ : state) {
    const shared::Residuals r = shared::uvsolv(p.db.grid(), {p.u.view(), p.v.view()}, g, {p.phi.view(), p.psi.view()}, 0.7f, ++iter);
    benchmark::DoNotOptimize(r.resmax);
  }
  per_point(state, p.ni * p.nj, 1);
}
BENCHMARK(BM_UvsolvSweep29x5)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------ the yacht

// The sample yacht's pass run in this process with a free surface, and a
// case heeled 10 degrees placed and cut.
struct YachtCase {
  fs::path dir = fs::temp_directory_path() / "tornev_appendage_bench";
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;

  YachtCase() {
    fs::remove_all(dir);
    fs::create_directories(dir / "cases");
    const boats::Yacht y = boats::make_yacht();
    boats::write_network_files(dir / "nets", y.files);
    test::Deck d = test::yacht_deck(y, (dir / "nets").string(), "0.0");
    d.outdir = (dir / "cases").string();
    d.set(2, 1, "2");
    d.set(2, 2, "1");
    d.set(6, 1, "1.0");
    d.set(6, 2, "1.5");
    d.set(6, 3, "0.8");
    d.network("yacht.surf", "surf", {31, 9});
    in.str(d.text());
    state = std::make_unique<State>(in, out);
    State& t = *state;
    execute(t);
    t.charvs.casnam.assign("run1");
    t.rconst.uboat = 10.1f;
    t.rconst.heel = 10.0f;
    const NetworkCut cut = cutnet(t, "run1");
    if (cut.hull == Step::failed || cut.edges == Step::failed) throw std::runtime_error("the yacht's cut failed");
  }
  ~YachtCase() { fs::remove_all(dir); }
};

void BM_YachtAppendages(benchmark::State& state) {
  static YachtCase c;
  State& t = *c.state;
  bool ok = true;
  for (auto _ : state) {
    t.pass.ncasn = 0;
    ok = panel_appendages(t) == Step::done && ok;
    t.out.flush();
    c.out.str("");
  }
  if (!ok) state.SkipWithError("the case failed");
}
BENCHMARK(BM_YachtAppendages)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
