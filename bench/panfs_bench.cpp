// The free-surface paneling of a data set: panfs on both sides of the
// free surface around an upright Wigley hull of length 10 at Froude number
// 0.3 (41 by 21 and 81 by 41 points a side), with the shares of its
// control-function updates (pqsurf) and relaxation sweeps (xyzslv) from
// its own timers; and one xyzslv sweep over N by N points against the
// surface sweep uvsolv of bench/gridgen_bench (interior points per
// second).
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <vector>

#include "surface/freesurface_paneling/paneling.hpp"
#include "paneling_fixture.hpp"

namespace {

using tornev::test::PanelingCase;

// The grid of the edges around the hull, kept to start every run from.
struct Surface {
  PanelingCase c;
  std::vector<float> start;

  Surface(int ni, int nj) : c(ni, nj) {
    c.lay_out();
    c.edges();
    for (int k = 1; k <= 2; ++k)
      for (int i = 1; i <= ni; ++i) c.hull_row(k)(i, 1) = c.y(ni + 1 - i, 1, k);
    for_each([&](float& v) { start.push_back(v); });
  }
  template <class F>
  void for_each(F f) {
    for (tornev::Pointer p : {tornev::ptr::mxfs, tornev::ptr::myfs, tornev::ptr::mzfs}) {
      const auto g = c.grid(p);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= c.t.isizes.jofs; ++j)
          for (int i = 1; i <= c.t.isizes.iofs; ++i) f(g(i, j, k));
    }
  }
  void restore() {
    std::size_t n = 0;
    for_each([&](float& v) { v = start[n++]; });
  }
};

void BM_panfs(benchmark::State& state) {
  const int ni = static_cast<int>(state.range(0)), nj = static_cast<int>(state.range(1));
  Surface s(ni, nj);
  double pq = 0.0, sweep = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    s.restore();
    s.c.printed();
    state.ResumeTiming();
    if (tornev::panfs(s.c.t) == tornev::Step::failed) state.SkipWithError("the paneling failed");
    pq += s.c.t.keeptime.tfsgcf;
    sweep += s.c.t.keeptime.tfsgra;
  }
  state.counters["pqsurf_s"] = benchmark::Counter(pq, benchmark::Counter::kAvgIterations);
  state.counters["xyzslv_s"] = benchmark::Counter(sweep, benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * 2 * ni * nj);
  state.SetLabel("items: grid points of both sides");
}
BENCHMARK(BM_panfs)->Args({41, 21})->Args({81, 41})->Unit(benchmark::kMillisecond);

// A flat N by N grid, stretched in i, with controls that keep it moving.
void BM_xyzslv_sweep(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  shared::Array<float, 2> x, y, z, p, q;
  for (auto* a : {&x, &y, &z, &p, &q}) a->allocate(n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) {
      const float s = static_cast<float>(i - 1) / static_cast<float>(n - 1);
      x(i, j) = 10.0f * s * s;
      y(i, j) = 0.0f;
      z(i, j) = 5.0f * static_cast<float>(j - 1) / static_cast<float>(n - 1);
      p(i, j) = 0.3f;
      q(i, j) = -0.2f;
    }
  int iter = 0;
  for (auto _ : state) {
    const shared::Residuals r = tornev::fspanel::xyzslv(shared::grid_of(x, y, z), {p.view(), q.view()}, 0.5f, ++iter);
    benchmark::DoNotOptimize(r);
  }
  state.SetItemsProcessed(state.iterations() * (n - 2) * (n - 2));
  state.SetLabel("items: interior points");
}
BENCHMARK(BM_xyzslv_sweep)->Arg(51)->Arg(101)->Arg(201)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
