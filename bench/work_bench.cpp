// Loops over the preprocessor's work array against the same loops over
// arrays of their own: a smoothing sweep over a grid of 401 by 201 points
// (the shape of the elliptic grid sweeps and the free-surface updates) and
// the copy of the free-surface save block. The work array is shared by
// reals and integers and its users are compiled without type-based alias
// assumptions; the baselines (work_bench_baseline.cpp) are compiled with
// them and on plain arrays, so that the difference is what the work array
// costs.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

#include "shared/array.hpp"
#include "phases.hpp"
#include "work_bench_baseline.hpp"

namespace {

constexpr int kI = 401, kJ = 201;

// One sweep: every interior point moves to the mean of its four neighbours
// (a Gauss-Seidel pass, so that each point reads its updated neighbours).
void sweep_work(shared::View2<float> x) {
  for (int j = 2; j < kJ; ++j)
    for (int i = 2; i < kI; ++i) x(i, j) = 0.25f * (x(i - 1, j) + x(i + 1, j) + x(i, j - 1) + x(i, j + 1));
}

struct Work {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<tornev::State> t = std::make_unique<tornev::State>(deck, out);
};

void fill(shared::View2<float> x) {
  for (int j = 1; j <= kJ; ++j)
    for (int i = 1; i <= kI; ++i) x(i, j) = static_cast<float>((i * 7 + j * 13) % 17);
}

void BM_SweepWorkArray(benchmark::State& state) {
  Work w;
  auto x = w.t->work.reals(1001, kI, kJ);
  fill(x);
  for (auto _ : state) {
    sweep_work(x);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SweepWorkArray);

void BM_SweepOwnArray(benchmark::State& state) {
  shared::Array<float, 2> a;
  a.allocate(kI, kJ);
  fill(a.view());
  for (auto _ : state) {
    sweep_baseline(a.view(), kI, kJ);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SweepOwnArray);

// The save block of a free surface of 121 by 61 points per side.
void BM_SaveBlockWorkArray(benchmark::State& state) {
  Work w;
  tornev::State& t = *w.t;
  t.isizes.iofs = 121;
  t.isizes.jofs = 61;
  const int n = 121 * 61;
  for (int side = 1; side <= 2; ++side) {
    t.ipoint(tornev::ptr::mpofs.side(side)) = 1 + (side - 1) * n;
    t.ipoint(tornev::ptr::mpnfs.side(side)) = 1 + (side + 1) * n;
  }
  t.iconst.nwbase = 4 * n;
  std::int32_t o = 0, v = 0;
  for (auto _ : state) {
    tornev::savpfs(t, o, v);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveBlockWorkArray);

void BM_SaveBlockOwnArrays(benchmark::State& state) {
  const int n = 121 * 61;
  shared::Array<float, 1> from, to;
  from.allocate(4 * n);
  to.allocate(4 * n);
  for (auto _ : state) {
    copy_baseline(from.view(), to.view(), 121, 61);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SaveBlockOwnArrays);

}  // namespace

BENCHMARK_MAIN();
