// The free surface carried from pass to pass: the relaxation sweep of the
// slope limiters (point updates per second, on a field whose targets never
// agree, so that every one of its 10*ni*nj sweeps runs), and the whole
// block of a data set from tecget to pxxsmth on a wave surface read back
// from its files (the solver's plot file and the free-surface file of the
// pass before), on the grid of the Wigley test deck (21 by 7), on 41 by 15
// and on 61 by 41.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "readback_fixture.hpp"

namespace {

using namespace tornev;
using tornev::test::SurfaceCase;
using tornev::test::SurfacePoint;

void BM_RelaxSweeps(benchmark::State& state) {
  const int ni = static_cast<int>(state.range(0)), nj = static_cast<int>(state.range(1));
  struct Side {
    shared::Array<float, 2> e, frame, di, dj;
    shared::Array<std::int32_t, 2> flag;
  } side[2];
  for (Side& s : side) {
    s.e.allocate(ni, nj);
    s.frame.allocate(ni + 2, nj + 2);
    s.di.allocate(ni + 1, nj);
    s.dj.allocate(ni, nj + 1);
    s.flag.allocate(ni, nj);
    s.flag(ni, nj) = 3;
    // Targets of no surface: differences around every cell that do not
    // sum to zero.
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni + 1; ++i) s.di(i, j) = 0.01f * static_cast<float>((i * 7 + j * 3) % 5);
    for (int j = 1; j <= nj + 1; ++j)
      for (int i = 1; i <= ni; ++i) s.dj(i, j) = 0.01f * static_cast<float>((i * 5 + j * 11) % 7);
  }
  std::int64_t updates = 0;
  for (auto _ : state) {
    for (Side& s : side) s.e.fill(0.0f);
    RelaxSide r[2];
    for (int k = 0; k < 2; ++k)
      r[k] = {side[k].e.view(), side[k].frame.view(), side[k].di.view(), side[k].dj.view(), side[k].flag.view(), 0, 0};
    const int sweeps = relax(10.0f, r[0], r[1]);
    updates += static_cast<std::int64_t>(sweeps) * 2 * ni * nj;
    benchmark::DoNotOptimize(side[0].e.data());
  }
  state.SetItemsProcessed(updates);
}
BENCHMARK(BM_RelaxSweeps)->Args({61, 41})->Unit(benchmark::kMillisecond);

// A Kelvin-like wave surface on the ring grid of the free surface around a
// hull: the plot file of pass 1 and the free-surface file of pass 1.
void BM_ReadBackBlock(benchmark::State& state) {
  const int ni = static_cast<int>(state.range(0)), nj = static_cast<int>(state.range(1));
  SurfaceCase c(ni, nj, 2);
  const auto wave = [&](float amplitude) {
    return [=](int i, int j) {
      SurfacePoint p = tornev::test::ring(ni, nj, i, j, 2);
      p.e = amplitude * std::cos(2.0f * p.x) * std::exp(-0.2f * p.z);
      return p;
    };
  };
  const auto port = [&](const auto& f) {
    return [=](int i, int j) {
      SurfacePoint p = f(ni + 1 - i, j);
      p.z = 0.0f - p.z;
      return p;
    };
  };
  using tornev::test::plot_file;
  using tornev::test::plot_zone;
  using tornev::test::pxx_file;
  using tornev::test::pxx_zone;
  c.write("c15.t01", plot_file({plot_zone("free-surface star", ni, nj, wave(-0.05f)),
                                plot_zone("free-surface port", ni, nj, port(wave(-0.05f)))}));
  c.write("c15.p01", pxx_file({pxx_zone("free-surface star", ni, nj, wave(0.1f)),
                               pxx_zone("free-surface port", ni, nj, port(wave(0.1f)))}));
  RConst& r = c.t.rconst;
  r.omegay = 0.5f;
  r.dymaxy = 0.01f;
  r.wfltfs = 0.5f;
  r.tslpfs = std::tan(0.218166f);
  c.t.iconst.ityyfs = 1;
  c.t.iconst.itolfs = 1;
  c.t.iconst.nfiltpxx = 2;
  for (auto _ : state) {
    int developing = 0;
    bool ok = tecget(c.t, c.now()) == tornev::Step::done;
    ok = tecsmth(c.t, 0, 0.5f, 0.0f, c.now()) == tornev::Step::done && ok;
    ok = pxxget(c.t, developing, c.previous()) == tornev::Step::done && ok;
    pxxupd(c.t, developing, c.now(), c.previous());
    ok = pxxsmth(c.t, c.t.iconst.nfiltpxx, r.wfltfs, r.tslpfs, c.now()) == tornev::Step::done && ok;
    if (!ok) state.SkipWithError("the block failed");
    c.out.str("");
  }
  state.SetItemsProcessed(state.iterations() * 2 * ni * nj);
}
BENCHMARK(BM_ReadBackBlock)->Args({21, 7})->Args({41, 15})->Args({61, 41})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
