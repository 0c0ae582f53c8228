// The hot paths of a solver run on a closed body of N panels (a unit sphere
// in a uniform stream, one network of type 2) on T threads: the influence
// matrix (time per coefficient pair), the assembly of the first system, the
// direct solve of the solver phase, the blocked factorisation alone against
// LAPACK's single call on the same matrix, and a whole run from the input
// text to the last table.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <sstream>
#include <string>

#include "matrix/matrix.hpp"
#include "phases.hpp"
#include "shared/lapack.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace {

// Panel grids of about 1,000, 2,000 and 4,000 panels: (ni-1) by (nj-1).
struct Grid {
  int ni, nj;
};
Grid grid_for(int panels) {
  switch (panels) {
    case 1000: return {26, 41};
    case 2000: return {41, 51};
    default: return {51, 81};
  }
}

// The solver input of the unit sphere, i along the meridian from the
// upstream pole, j around the x axis, normals outward; direct solves.
std::string sphere_input(Grid g) {
  using vaskor::test::Point;
  vaskor::test::Deck d;
  d.title = "unit sphere in a uniform stream";
  d.sref = std::acos(-1.0);
  d.cref = d.bref = d.xlboat = 2.0;
  d.solve1.imeth = d.solve2.imeth = 1;
  const double pi = std::acos(-1.0);
  d.networks.push_back(vaskor::test::grid(2, "sphere", g.ni, g.nj, [&](int i, int j) {
    const double theta = pi * (i - 1) / (g.ni - 1), phi = 2.0 * pi * (j - 1) / (g.nj - 1);
    const double r = std::sin(theta);
    return Point{-std::cos(theta), r * std::cos(phi), -r * std::sin(phi)};
  }));
  return d.text();
}

// A State set up as a run does up to the matrix arrays.
struct Setup {
  vaskor::test::TempDir folder;
  std::istringstream in;
  std::ostream out{nullptr};  // the printed output goes nowhere
  vaskor::State s;

  Setup(int count, int threads) : in(sphere_input(grid_for(count))), s(in, out) {
    using namespace vaskor;
    shared::lapack::use_one_thread();  // as the program runs
    s.threads = threads;
    s.workdir = folder.path().string();
    size_and_allocate(s);
    read_case(s);
    build_panel_model(s);
    prepare_solutions(s);
  }

  void first_system() {
    vaskor::aicmat(s);
    vaskor::rotater(s, 0);
    s.matrix.icall = 1;
    s.fsbcwl.ksing = s.fsbcwl.ksingc(1);
    vaskor::regen1(s);
    s.genmat.ifact = 0;
  }
};

void per_pair(benchmark::State& state, const vaskor::State& s) {
  const double pairs = static_cast<double>(s.nets.nsing) * static_cast<double>(s.nets.kpan);
  state.counters["pairs"] = pairs;
  state.counters["per_pair"] =
      benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first call also touches the pages of adub and asig for the first
// time (their allocation leaves them untouched); its wall time is reported
// apart, the timed calls run on touched memory.
void BM_InfluenceMatrix(benchmark::State& state) {
  Setup b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  const auto start = std::chrono::steady_clock::now();
  vaskor::aicmat(b.s);
  const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
  for (auto _ : state) vaskor::aicmat(b.s);
  per_pair(state, b.s);
  state.counters["first_call_ms"] = first.count();
}

void BM_Assembly(benchmark::State& state) {
  Setup b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  b.first_system();
  for (auto _ : state) vaskor::regen1(b.s);
  state.counters["unknowns"] = b.s.fsbcwl.ksing;
}

// The solver phase on the assembled system, restored before each call;
// the restore is not timed.
void BM_DirectSolve(benchmark::State& state) {
  Setup b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  b.first_system();
  auto& mp = b.s.pointers;
  const auto amat = mp.amat;
  const auto xrhs = mp.xrhs;
  for (auto _ : state) {
    state.PauseTiming();
    mp.amat = amat;
    mp.xrhs = xrhs;
    b.s.genmat.ifact = 0;
    state.ResumeTiming();
    vaskor::solver(b.s);
  }
  state.counters["unknowns"] = b.s.fsbcwl.ksing;
}

// One factorisation of the first system's matrix, timed over copies of it:
// factor(threads, n, a, lda, ipvt) gives the status.
template <class Factor>
void factor_alone(benchmark::State& state, Factor factor) {
  Setup b(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  b.first_system();
  auto& mp = b.s.pointers;
  const auto amat = mp.amat;
  const int n = b.s.fsbcwl.ksing;
  vaskor::A1<int> ipvt;
  ipvt.allocate(n);
  for (auto _ : state) {
    state.PauseTiming();
    mp.amat = amat;
    state.ResumeTiming();
    benchmark::DoNotOptimize(factor(b.s.threads, n, mp.amat.at(1, 1), b.s.fsbcwl.ksingd, ipvt.at(1)));
  }
  state.counters["unknowns"] = n;
}

// The blocked LU factorisation of the solver alone, on the same matrix.
void BM_FactorAlone(benchmark::State& state) {
  factor_alone(state, [](int threads, int n, float* a, int lda, int* ipvt) {
    return vaskor::matrix::factor(threads, n, a, lda, ipvt);
  });
}

// LAPACK's factorisation in one call (one thread), on the same matrix.
void BM_SgetrfAlone(benchmark::State& state) {
  factor_alone(state, [](int, int n, float* a, int lda, int* ipvt) { return shared::lapack::sgetrf(n, n, a, lda, ipvt); });
}

// A whole run: input text to the final tables.
void BM_WholeRun(benchmark::State& state) {
  const std::string input = sphere_input(grid_for(static_cast<int>(state.range(0))));
  vaskor::test::TempDir folder;
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostream out(nullptr);
    vaskor::State s(in, out);
    s.threads = static_cast<int>(state.range(1));
    s.workdir = folder.path().string();
    const int status = vaskor::execute(s);
    if (status != 0) state.SkipWithError("the run failed");
  }
}

}  // namespace

// Panels, then threads.
void sizes(benchmark::internal::Benchmark* b) {
  for (const int panels : {1000, 2000, 4000})
    for (const int threads : {1, 2, 3, 4}) b->Args({panels, threads});
}

BENCHMARK(BM_InfluenceMatrix)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Assembly)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectSolve)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FactorAlone)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SgetrfAlone)->Args({1000, 1})->Args({2000, 1})->Args({4000, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRun)->Apply(sizes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

BENCHMARK_MAIN();
