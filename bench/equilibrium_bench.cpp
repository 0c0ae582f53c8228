// The sink-and-trim search on the sample yacht (hull, keel, bulb, wings,
// rudder and forward rudder, no free surface): the whole pass of the three
// waterlines as the built program runs it, one evaluation at a trial
// attitude at speed and heel with viscous loads on, and its three parts
// apart: the placement and cut of every network (the hull's waterline cut
// and re-gridding among them), the static loads (the hull integrals among
// them) and the viscous strip loads.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "boats/yacht.hpp"
#include "floating/equilibrium/freeto.hpp"
#include "floating/equilibrium/loads.hpp"
#include "phases.hpp"
#include "support/temp_dir.hpp"
#include "support/yacht_deck.hpp"

namespace {

using tornev::State;

// The yacht's networks in a temporary folder and its deck with the three
// waterlines alone.
struct Yacht {
  shared::testing::TempDir dir{"equilibrium_bench"};
  std::string deck;
  Yacht() {
    const boats::Yacht y = boats::make_yacht();
    boats::write_network_files(dir.path() / "nets", y.files);
    tornev::test::Deck d = tornev::test::yacht_deck(y, (dir.path() / "nets").string(), "0.0");
    d.set(21, 1, "-1");
    tornev::test::sink_trim_search(d, "0.0001", "0.001");
    deck = d.text();
  }
};

const Yacht& yacht() {
  static const Yacht y;
  return y;
}

// A pass run to its end: the networks placed and cut at the sailing
// waterline; then set to 6 knots, 15 degrees of heel and 3 of yaw with
// viscous loads on.
struct Pass {
  std::istringstream in{yacht().deck};
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(in, out);
  State& t = *state;
  explicit Pass(bool at_speed) {
    if (tornev::execute(t) != 0) throw std::runtime_error(out.str());
    if (!at_speed) return;
    t.rconst.uboat = 10.1f;
    t.rconst.heel = 15.0f;
    t.rconst.alp = 3.0f;
    t.iconst.ivisc = 1;
    t.charvs.casnam.assign("bench");
  }
};

void BM_ThreeWaterlines(benchmark::State& state) {
  for (auto _ : state) {
    Pass p(false);
    benchmark::DoNotOptimize(p.t.rconst.st.cfy);
  }
}
BENCHMARK(BM_ThreeWaterlines)->Unit(benchmark::kMillisecond);

void BM_TrialAttitude(benchmark::State& state) {
  Pass p(true);
  for (auto _ : state) {
    p.t.rconst.sink = 0.01f;
    p.t.rconst.trim = 0.1f;
    tornev::Step builders = tornev::Step::done;
    const tornev::Step status = tornev::equilibrium::evaluate_attitude(p.t, "bench-iterst-01-dsink",
                                                                       tornev::equilibrium::Trial::step, 0, 0, builders);
    if (status != tornev::Step::done) state.SkipWithError("the evaluation failed");
    benchmark::DoNotOptimize(p.t.rconst.cf.cfy);
  }
}
BENCHMARK(BM_TrialAttitude)->Unit(benchmark::kMillisecond);

void BM_PlaceAndCut(benchmark::State& state) {
  Pass p(true);
  for (auto _ : state) {
    p.t.rconst.sink = 0.01f;
    p.t.rconst.trim = 0.1f;
    if (tornev::cutnet(p.t, "bench-iterst-01-dsink").hull == tornev::Step::failed) state.SkipWithError("the cut failed");
  }
}
BENCHMARK(BM_PlaceAndCut)->Unit(benchmark::kMillisecond);

void BM_StaticLoads(benchmark::State& state) {
  Pass p(true);
  if (tornev::cutnet(p.t, "bench-iterst-01-dsink").hull == tornev::Step::failed) state.SkipWithError("the cut failed");
  for (auto _ : state) {
    if (tornev::static_loads(p.t) == tornev::Step::failed) state.SkipWithError("an integration failed");
    benchmark::DoNotOptimize(p.t.rconst.st.cfy);
  }
}
BENCHMARK(BM_StaticLoads)->Unit(benchmark::kMillisecond);

void BM_HullIntegrals(benchmark::State& state) {
  Pass p(true);
  if (tornev::cutnet(p.t, "bench-iterst-01-dsink").hull == tornev::Step::failed) state.SkipWithError("the cut failed");
  const shared::Point ref{p.t.rconst.xcg, p.t.rconst.ycg, p.t.rconst.zcg};
  for (auto _ : state) benchmark::DoNotOptimize(tornev::hhydro(p.t, ref).sums.fy);
}
BENCHMARK(BM_HullIntegrals)->Unit(benchmark::kMillisecond);

void BM_StripLoads(benchmark::State& state) {
  Pass p(true);
  if (tornev::cutnet(p.t, "bench-iterst-01-dsink").hull == tornev::Step::failed) state.SkipWithError("the cut failed");
  if (tornev::static_loads(p.t) == tornev::Step::failed) state.SkipWithError("an integration failed");
  for (auto _ : state) {
    tornev::strips(p.t, 0);
    benchmark::DoNotOptimize(p.t.rconst.cf.cfx);
  }
}
BENCHMARK(BM_StripLoads)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
