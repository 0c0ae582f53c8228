// The trailing-wake step on the sample yacht as generated (both sides, a
// free surface of 31 by 9, 6 knots heeled 10 degrees): the whole step, each
// of its builders alone, and the transverse maps over the points the step
// places, forward (a point from its pair of coordinates) and inverse.
//
// The pass runs once in this process; the state is kept the moment the
// solver input is announced, taken back into wake axes as the step found
// it, and put back before the runs.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"
#include "transverse_maps/maps.hpp"
#include "wake_axes/wkaxes.hpp"
#include "wakes/wakes.hpp"

namespace {

using namespace tornev;

// An output that drops everything but hands each line to a hook.
class Lines : public std::streambuf {
 public:
  std::function<void(const std::string&)> hook;

 protected:
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    if (c == '\n') {
      if (hook) hook(line_);
      line_.clear();
    } else if (hook) {
      line_.push_back(static_cast<char>(c));
    }
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize k = 0; k < n; ++k) overflow(static_cast<unsigned char>(s[k]));
    return n;
  }

 private:
  std::string line_;
};

struct Yacht {
  boats::Yacht yacht = boats::make_yacht();
  test::TempDir dir{"wakes_bench"};
  std::istringstream in;
  Lines lines;
  std::ostream out{&lines};
  std::unique_ptr<State> state;
  // The step's input: the work array below the layout's top and the tables.
  std::vector<std::int32_t> words;
  ISizes isizes;
  IConst iconst;
  Logics logics;
  RCants rcants;
  RConst rconst;
  bool ready = false;

  Yacht() {
    boats::write_network_files(dir.path() / "nets", yacht.files);
    std::filesystem::create_directories(dir.path() / "cases");
    test::Deck deck = test::yacht_surface_deck(yacht, (dir.path() / "nets").string());
    deck.outdir = (dir.path() / "cases").string();
    deck.add_case("run1", {"10.1", "10.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    in.str(deck.text());
    state = std::make_unique<State>(in, out);
    lines.hook = [this](const std::string& l) {
      if (l.rfind("run1: new .gxx file is ", 0) == 0) keep();
    };
    execute(*state);
    lines.hook = nullptr;
    restore();
  }

  // The state as the step found it: the wake-axes copies and baselines
  // back in wake axes, everything kept.
  void keep() {
    State& t = *state;
    const WakeAxes axes = wake_axes(t.rconst);
    t.iconst.nwbase = t.iconst.nwwake;
    towake(t);
    auto forward = [&](Pointer x, Pointer y, Pointer z, int rows, int count) {
      shared::Grid g{t.reals(x.side(1), rows, 1), t.reals(y.side(1), rows, 1), t.reals(z.side(1), rows, 1), count, 1};
      wkaxes(axes, g, +1);
    };
    const Logics& l = t.logics;
    if (l.lfrwk || l.lklwk || l.lrdwk) forward(ptr::mxkwb, ptr::mykwb, ptr::mzkwb, t.isizes.ikwbmx, t.isizes.nkwb);
    if (l.lblwk) forward(ptr::mxbwb, ptr::mybwb, ptr::mzbwb, t.isizes.ibwbmx, t.isizes.nbwb);
    const auto w = t.work.ints(1, static_cast<std::int64_t>(t.iconst.nwmax));
    words.assign(w.data(), w.data() + t.iconst.nwmax);
    isizes = t.isizes, iconst = t.iconst, logics = t.logics, rcants = t.rcants, rconst = t.rconst;
    ready = true;
  }
  void restore() {
    State& t = *state;
    const auto w = t.work.ints(1, static_cast<std::int64_t>(words.size()));
    std::copy(words.begin(), words.end(), w.data());
    tables();
  }
  void tables() {
    State& t = *state;
    t.isizes = isizes, t.iconst = iconst, t.logics = logics, t.rcants = rcants, t.rconst = rconst;
    t.badcas = 0;
  }
};

Yacht& yacht() {
  static Yacht y;
  return y;
}

void BM_Wakes(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  for (auto _ : b) {
    y.tables();
    wakes(*y.state);
    if (y.state->badcas != 0) return b.SkipWithError("the step failed");
  }
}
BENCHMARK(BM_Wakes)->Unit(benchmark::kMillisecond);

// One builder of the step's plan, on the networks the others left.
void BM_Builder(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  y.tables();
  wakes(*y.state);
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
    if (trailing::run(job, build) != trailing::Built::ok) return b.SkipWithError("the builder failed");
  }
}
BENCHMARK(BM_Builder)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->ArgName("frud_keel_rudr_bulb_wing")->Unit(benchmark::kMicrosecond);

// The maps over every point the step placed in the three foil networks: the
// inverse map of each point, and the forward map of its coordinates, in
// the plane of no cant, without the bend onto the bulb.
struct MapPoints {
  std::vector<float> x, y, z, up, dn;
  maps::MapContext context;
};

MapPoints map_points(State& t) {
  MapPoints m{{}, {}, {}, {}, {}, maps::map_context(t)};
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

void BM_InverseMaps(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  y.tables();
  wakes(*y.state);
  MapPoints m = map_points(*y.state);
  const int count = static_cast<int>(m.x.size());
  for (auto _ : b) {
    if (maps::yppofxy(m.context, shared::View1<const float>(m.x.data(), count), shared::View1<const float>(m.y.data(), count),
                      shared::View1<const float>(m.z.data(), count), shared::View1<float>(m.up.data(), count),
                      shared::View1<float>(m.dn.data(), count), count) != maps::MapStatus::ok)
      return b.SkipWithError("a map failed");
  }
  b.counters["points"] = count;
  b.counters["per point"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InverseMaps)->Unit(benchmark::kMicrosecond);

void BM_ForwardMaps(benchmark::State& b) {
  Yacht& y = yacht();
  if (!y.ready) return b.SkipWithError("no solver input announced");
  y.tables();
  wakes(*y.state);
  MapPoints m = map_points(*y.state);
  const int count = static_cast<int>(m.x.size());
  if (maps::yppofxy(m.context, shared::View1<const float>(m.x.data(), count), shared::View1<const float>(m.y.data(), count),
                    shared::View1<const float>(m.z.data(), count), shared::View1<float>(m.up.data(), count),
                    shared::View1<float>(m.dn.data(), count), count) != maps::MapStatus::ok)
    return b.SkipWithError("a map failed");
  for (auto _ : b) {
    if (maps::yofxypp(m.context, shared::View1<const float>(m.x.data(), count), shared::View1<float>(m.y.data(), count),
                      shared::View1<float>(m.z.data(), count), shared::View1<const float>(m.up.data(), count),
                      shared::View1<const float>(m.dn.data(), count), count) != maps::MapStatus::ok)
      return b.SkipWithError("a map failed");
  }
  b.counters["points"] = count;
  b.counters["per point"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ForwardMaps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
