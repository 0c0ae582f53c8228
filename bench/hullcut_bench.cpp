// One floating of the sample yacht's hull (41 hull i-lines, its database of
// 41 stations by 41 girth points with the freeboard extension) upright at
// its design waterline, and its parts: the first plane cut of all 82 slices
// with their per-side rebuild, the re-gridding of the waterline, and the
// final waterline over the panels. The re-gridding and the final waterline
// are timed on the cut they start from, the re-gridding on a fresh one
// every time.
//
// Then one floating of each hull beside the yacht at 21, 41 and 61 hull
// i-lines, upright at its design waterline, with the re-gridding's
// iterations as a counter: the yacht with its transom immersed 0.20 m, the
// lofted wall-sided Wigley hull (41 clustered stations, 12 girth lines
// below the waterline) with its waterline on a grid line and inside a
// panel row, the even Wigley hull of 41 by 21 and the box barge of 41 by 21.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "boats/barge.hpp"
#include "boats/lofted_wigley.hpp"
#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "floating/hullcut/hullcut.hpp"
#include "phases.hpp"
#include "floating/hullcut/regrid.hpp"

namespace {

using namespace tornev;

// The hull read from its file and placed as the attitude placement leaves
// it for the floating: upright, at rest.
struct Hull {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;

  Hull(const boats::Network& net, float xlboat, int iohl) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tornev_hullcut_bench";
    boats::write_network_files(dir, {{"bench.hull", net}});
    initpntr(t);
    t.charvs.netdir.assign(dir.string());
    t.charvs.netfil(kHull).assign("bench.hull");
    t.logics.lhull = true;
    t.isizes.iohl = iohl, t.isizes.johl = 11;
    t.rconst.xlboat = xlboat;
    t.isizes.jfrext = 10;
    points(t);
    t.iconst.nwbase = t.iconst.nwperm;
    rawnet(t);
    std::filesystem::remove_all(dir);
    t.rclust.dsihl(1, 1) = t.rclust.dsihl(2, 1) = 1.0f / static_cast<float>(iohl - 1);
    t.rcurve(1) = t.rcurve(2) = 1.0f;
    const auto& s = t.isizes;
    const std::int64_t n = static_cast<std::int64_t>(s.iihl) * s.jihl;
    for (auto [from, to] : {std::pair{ptr::mxihdb, ptr::mxchdb}, {ptr::myihdb, ptr::mychdb}, {ptr::mzihdb, ptr::mzchdb}}) {
      auto a = t.reals(from.side(1), n), b = t.reals(to.side(1), n);
      for (std::int64_t k = 1; k <= n; ++k) b(k) = a(k);
    }
  }
};

struct Boat {
  const char* name;
  boats::Network net;
  float xlboat;
};

boats::Network yacht_hull(const boats::Yacht& y) {
  for (const auto& f : y.files)
    if (f.name == "yacht.hull") return f.network;
  return {};
}

Boat sample_yacht(const boats::YachtDesign& d = {}, const char* name = "sample yacht") {
  const boats::Yacht y = boats::make_yacht(d);
  return {name, yacht_hull(y), static_cast<float>(y.data.xlboat)};
}

Boat lofted(bool on_line) {
  boats::WigleyLofting l;
  l.stations = 41, l.lines_below = 12, l.waterline_on_line = on_line;
  return {on_line ? "lofted Wigley, waterline on a line" : "lofted Wigley, waterline in a row",
          boats::lofted_wigley_network({}, l), static_cast<float>(boats::WigleyHull{}.length)};
}

// The hulls of the floatings, by the benchmarks' first argument.
const std::vector<Boat>& boats_floated() {
  static const std::vector<Boat> b = [] {
    boats::YachtDesign transom;
    transom.transom_depth = 0.20 * boats::kFt;
    std::vector<Boat> v;
    v.push_back(sample_yacht());
    v.push_back(sample_yacht(transom, "yacht, transom immersed"));
    v.push_back(lofted(true));
    v.push_back(lofted(false));
    v.push_back({"Wigley 41 x 21", boats::wigley_network({}, 41, 21), static_cast<float>(boats::WigleyHull{}.length)});
    v.push_back({"box barge 41 x 21", boats::barge_network({}, 41, 21), static_cast<float>(boats::BoxBarge{}.length)});
    return v;
  }();
  return b;
}

Hull& hull(int boat, int iohl) {
  static std::map<std::pair<int, int>, std::unique_ptr<Hull>> made;
  auto& h = made[{boat, iohl}];
  if (!h) {
    const Boat& b = boats_floated()[static_cast<std::size_t>(boat)];
    h = std::make_unique<Hull>(b.net, b.xlboat, iohl);
  }
  return *h;
}

Hull& yacht() { return hull(0, 41); }

// The arrays of one floating, in the test's hands.
struct Arrays {
  State& t;
  int iohl, idc;
  shared::Array<float, 2> x, y, z, s, xsi, eta, ends, list, pnhl, splace, srelax, sreq, snorm;
  shared::Array<std::int32_t, 1> n;
  HullSlices h;
  CutList work;

  explicit Arrays(State& st) : t(st), iohl(st.isizes.iohl), idc(st.isizes.idcuts) {
    for (auto* a : {&x, &y, &z, &s, &xsi, &eta}) a->allocate(idc, 2 * iohl);
    n.allocate(2 * iohl);
    ends.allocate(2 * iohl, 12);
    list.allocate(idc, 6);
    for (auto* a : {&pnhl, &splace, &srelax, &sreq, &snorm}) a->allocate(iohl, 2);
    h.cuts = {x.view(), y.view(), z.view(), s.view(), xsi.view(), eta.view(), n.view()};
    auto e = [&](int k) { return Reals1(ends.at(1, k), 2 * iohl); };
    h.ends = {e(1), e(2), e(3), e(4), e(5), e(6), e(7), e(8), e(9), e(10), e(11), e(12)};
    h.iohl = iohl;
    auto l = [&](int k) { return Reals1(list.at(1, k), idc); };
    work = {l(1), l(2), l(3), l(4), l(5), l(6)};
  }
  Step cut() {
    pnhl.fill(0.0f);
    if (slices(t, placed_hull(t), std::span<const float>(pnhl.data(), static_cast<std::size_t>(2 * iohl)), h.cuts,
               h.ends) == Step::failed)
      return Step::failed;
    return hcutps(t, h, work);
  }
  Waterline waterline() {
    auto w = [&](Pointer p) { return t.reals(p.side(1), iohl, 2); };
    return {w(ptr::mxwl), w(ptr::mywl), w(ptr::mzwl), w(ptr::mswl), w(ptr::mxswl), w(ptr::metwl)};
  }
  // The re-gridding's status; its iterations in passes.
  Outcome regrid(int* passes = nullptr) {
    Regrid r(t, {placed_hull(t), pnhl.view(), h, waterline(), splace.view(), srelax.view(), sreq.view(), snorm.view(),
                 work});
    const Outcome status = r.run();
    if (passes != nullptr) *passes = r.iterwl;
    return status;
  }
};

void BM_hfloat(benchmark::State& state) {
  State& t = yacht().t;
  for (auto _ : state) {
    if (hfloat(t, "bench") == Step::failed) state.SkipWithError("the floating failed");
    benchmark::DoNotOptimize(t.isizes.ncuts(1));
  }
}
BENCHMARK(BM_hfloat)->Unit(benchmark::kMillisecond);

void BM_cut(benchmark::State& state) {
  Arrays a(yacht().t);
  for (auto _ : state) {
    if (a.cut() == Step::failed) state.SkipWithError("the cut failed");
    benchmark::DoNotOptimize(a.n(1));
  }
}
BENCHMARK(BM_cut)->Unit(benchmark::kMillisecond);

void BM_regrid(benchmark::State& state) {
  Arrays a(yacht().t);
  for (auto _ : state) {
    state.PauseTiming();
    if (a.cut() == Step::failed) state.SkipWithError("the cut failed");
    state.ResumeTiming();
    int passes = 0;
    if (a.regrid(&passes) != Outcome::converged) state.SkipWithError("the re-gridding failed");
    state.counters["iterations"] = passes;
  }
}
BENCHMARK(BM_regrid)->Unit(benchmark::kMillisecond);

// The final waterline reads no slice, so that one re-gridded cut serves
// every iteration.
void BM_wldata(benchmark::State& state) {
  Arrays a(yacht().t);
  if (a.cut() == Step::failed || a.regrid() != Outcome::converged) state.SkipWithError("the re-gridding failed");
  for (auto _ : state) {
    if (wldata(a.t, placed_hull(a.t), a.pnhl.view(), a.h, a.waterline()) == Step::failed)
      state.SkipWithError("the final waterline failed");
  }
}
BENCHMARK(BM_wldata)->Unit(benchmark::kMillisecond);

// One floating of a hull at a hull grid station count: the time of the
// whole floating, the re-gridding's iterations from a run of its own on the
// same first cut.
void BM_float(benchmark::State& state) {
  const int boat = static_cast<int>(state.range(0)), iohl = static_cast<int>(state.range(1));
  State& t = hull(boat, iohl).t;
  state.SetLabel(boats_floated()[static_cast<std::size_t>(boat)].name);
  int passes = 0;
  {
    Arrays a(t);
    if (a.cut() == Step::failed) state.SkipWithError("the cut failed");
    if (a.regrid(&passes) != Outcome::converged) state.SkipWithError("the re-gridding failed");
  }
  state.counters["iterations"] = passes;
  for (auto _ : state) {
    if (hfloat(t, "bench") == Step::failed) state.SkipWithError("the floating failed");
    benchmark::DoNotOptimize(t.isizes.ncuts(1));
  }
}
BENCHMARK(BM_float)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {21, 41, 61}})
    ->ArgNames({"hull", "iohl"})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
