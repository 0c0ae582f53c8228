// The trailing-wake step on the sample yacht as generated (both sides, a
// free surface of 31 by 9, 6 knots heeled 10 degrees): the whole step, each
// of its builders alone, and the transverse maps over the points the step
// places, forward (a point from its pair of coordinates) and inverse.
//
// The pass runs once in this process; the state as the solver input is
// announced is taken back into wake axes as the step found it, kept, and
// put back before every run.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "phases.hpp"
#include "appendages/transverse_maps/maps.hpp"
#include "appendages/wake_axes/wkaxes.hpp"
#include "appendages/wakes/wakes.hpp"
#include "yacht_pass_fixture.hpp"

namespace {

using namespace tornev;
using shared::View1;

struct Yacht : test::YachtInProcess {
  // The step's input: the work array up to nwmax and the tables.
  std::unique_ptr<test::KeptState> kept;
  bool ready = false;

  Yacht() {
    std::filesystem::create_directories(dir.path() / "cases");
    test::Deck deck = test::yacht_surface_deck(yacht, (dir.path() / "nets").string());
    deck.outdir = (dir.path() / "cases").string();
    deck.add_case("run1", {"10.1", "10.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    start(deck);
    ready = execute_to_solver_input();
    // Back in wake axes as the step found them: the copies and the
    // baselines toglob turned.
    State& t = *state;
    const WakeAxes axes = wake_axes(t.rconst);
    t.iconst.nwbase = t.iconst.nwwake;
    ready = towake(t) == Step::done && ready;
    auto forward = [&](Pointer x, Pointer y, Pointer z, int rows, int count) {
      shared::Grid g{t.reals(x.side(1), rows, 1), t.reals(y.side(1), rows, 1), t.reals(z.side(1), rows, 1), count, 1};
      wkaxes(axes, g, +1);
    };
    const Logics& l = t.logics;
    if (l.lfrwk || l.lklwk || l.lrdwk) forward(ptr::mxkwb, ptr::mykwb, ptr::mzkwb, t.isizes.ikwbmx, t.isizes.nkwb);
    if (l.lblwk) forward(ptr::mxbwb, ptr::mybwb, ptr::mzbwb, t.isizes.ibwbmx, t.isizes.nbwb);
    kept = std::make_unique<test::KeptState>(t);
    out.tap.quiet = true;  // the runs' lines kept apart
  }
  // Everything back, once before a benchmark's runs.
  void restore() { kept->put_back(*state); }
  // The tables the step sets, before every run: it writes nothing else
  // but its networks and scratch.
  void tables() {
    State& t = *state;
    t.isizes = kept->isizes, t.iconst = kept->iconst, t.logics = kept->logics, t.rcants = kept->rcants;
    out.tap.aside.clear();
  }
};

Yacht& yacht() {
  static Yacht y;
  return y;
}

void BM_Wakes(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  y.restore();
  for (auto _ : b) {
    y.tables();
    if (wakes(*y.state) == Step::failed) return b.SkipWithError("the step failed");
  }
}
BENCHMARK(BM_Wakes)->Unit(benchmark::kMillisecond);

// One builder of the step's plan, on the networks the others left.
void BM_Builder(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  y.restore();
  y.tables();
  if (wakes(*y.state) == Step::failed) return b.SkipWithError("the step failed");
  State& t = *y.state;
  const trailing::Plan plan = trailing::choose(t);
  const trailing::BuilderFn all[] = {plan.frud, plan.keel, plan.rudr, plan.bulb, plan.wing};
  const trailing::BuilderFn build = all[b.range(0)];
  if (build == nullptr) return b.SkipWithError("not in the plan");
  maps::MapContext context = maps::map_context(t);
  trailing::Job job{t, context};
  for (auto _ : b) {
    context.lbulb = t.logics.lbulb && t.logics.lbulbi;
    context.cantcr = t.rcants.cantcr;
    if (trailing::run(job, build) != Step::done) return b.SkipWithError("the builder failed");
  }
}
BENCHMARK(BM_Builder)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->ArgName("frud_keel_rudr_bulb_wing")->Unit(benchmark::kMicrosecond);

// The maps over every point the step placed in the three foil networks: the
// inverse map of each point, and the forward map of its coordinates, in
// the plane of no cant, without the bend onto the bulb.
struct MapPoints {
  std::vector<float> x, y, z, up, dn;
  maps::MapContext context;
  Step step = Step::done;  // of the wake step the points come from
  int count() const { return static_cast<int>(x.size()); }
  Step inverse() {
    const int n = count();
    return maps::yppofxy(context, View1<const float>(x.data(), n), View1<const float>(y.data(), n),
                         View1<const float>(z.data(), n), View1<float>(up.data(), n), View1<float>(dn.data(), n), n);
  }
  Step forward() {
    const int n = count();
    return maps::yofxypp(context, View1<const float>(x.data(), n), View1<float>(y.data(), n), View1<float>(z.data(), n),
                         View1<const float>(up.data(), n), View1<const float>(dn.data(), n), n);
  }
};

// The step run once, its foil networks' points.
MapPoints map_points(Yacht& y) {
  y.restore();
  y.tables();
  const Step step = wakes(*y.state);
  State& t = *y.state;
  MapPoints m{{}, {}, {}, {}, {}, maps::map_context(t), step};
  m.context.lbulb = false;
  const ISizes& n = t.isizes;
  const Pointer nets[3][3] = {{ptr::mxfw, ptr::myfw, ptr::mzfw}, {ptr::mxkw, ptr::mykw, ptr::mzkw},
                              {ptr::mxrw, ptr::myrw, ptr::mzrw}};
  for (const auto& p : nets) {
    auto gx = t.reals(p[0].side(1), n.ikwbmx, n.jofrklrd), gy = t.reals(p[1].side(1), n.ikwbmx, n.jofrklrd),
         gz = t.reals(p[2].side(1), n.ikwbmx, n.jofrklrd);
    for (int j = 1; j <= n.jofrklrd; ++j)
      for (int i = 1; i <= n.ikwbmx; ++i)
        if (gx(i, j) != 0.0f || gy(i, j) != 0.0f || gz(i, j) != 0.0f)
          m.x.push_back(gx(i, j)), m.y.push_back(gy(i, j)), m.z.push_back(gz(i, j));
  }
  m.up.resize(m.x.size()), m.dn.resize(m.x.size());
  return m;
}

void per_point(benchmark::State& b, int count) {
  b.counters["points"] = count;
  b.counters["per point"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_InverseMaps(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  MapPoints m = map_points(y);
  if (m.step == Step::failed) return b.SkipWithError("the step failed");
  for (auto _ : b)
    if (m.inverse() != Step::done) return b.SkipWithError("a map failed");
  per_point(b, m.count());
}
BENCHMARK(BM_InverseMaps)->Unit(benchmark::kMicrosecond);

void BM_ForwardMaps(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  MapPoints m = map_points(y);
  if (m.step == Step::failed) return b.SkipWithError("the step failed");
  if (m.inverse() != Step::done) return b.SkipWithError("a map failed");
  for (auto _ : b)
    if (m.forward() != Step::done) return b.SkipWithError("a map failed");
  per_point(b, m.count());
}
BENCHMARK(BM_ForwardMaps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
