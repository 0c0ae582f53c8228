// The Trefftz-plane steps on the sample yacht (keel canted 5 degrees, a
// wave of 0.4 along a placed keel wake baseline, a bulb line through the
// keel's tip): the inverse transverse map per point, plain and bending onto
// the bulb, and the forward map; the edge lines of the three foils; the
// station alignment with its regrids, whole and in its parts (the edge
// points of one foil, the start grid and the smoothing of one face).
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "shared/surface.hpp"
#include "appendages/transverse_maps/maps.hpp"
#include "appendages/trefftz/trefftz.hpp"
#include "trefftz_yacht_fixture.hpp"

namespace {

using namespace tornev;
namespace tz = tornev::trefftz;

// What the alignment writes, kept once and put back before each run:
// every foil's grid and surface parameters and its station sets at the
// deck's span counts, and the tables it changes.
struct Snapshot {
  std::vector<std::pair<float*, std::vector<float>>> blocks;
  ISizes isizes;
  Logics logics;
  RCants rcants;

  explicit Snapshot(State& t) : isizes(t.isizes), logics(t.logics), rcants(t.rcants) {
    auto keep = [&](shared::View1<float> a, int n) { blocks.emplace_back(a.data(), std::vector<float>(a.data(), a.data() + n)); };
    for (const Appendage& f : kFoils) {
      std::vector<tz::StationSetNames> sets{tz::station_set(f)};
      if (&f == &kKeelFoil) sets.push_back(tz::kNoblSet);
      const int io = t.isizes.*f.io, jo = t.layout.*f.span;
      for (Pointer p : {f.grid.wake.x, f.grid.wake.y, f.grid.wake.z, f.grid.u, f.grid.v})
        for (int face = 1; face <= 2; ++face) keep(t.reals(p.side(face), io * jo), io * jo);
      for (const tz::StationSetNames& s : sets)
        for (int k = 0; k < 6; ++k) keep(t.reals(Slot{s.first.first + k}, jo), jo);
    }
  }
  void restore(State& t) const {
    for (const auto& [p, v] : blocks) std::copy(v.begin(), v.end(), p);
    t.isizes = isizes, t.logics = logics, t.rcants = rcants;
  }
};

struct Yacht {
  test::YachtTrefftz y{"5.0"};
  std::unique_ptr<Snapshot> snapshot;

  Yacht() {
    if (y.baselines(0.4f) != Step::done || tz::trftzfkr(y.t()) != Step::done) return;
    snapshot = std::make_unique<Snapshot>(y.t());
  }
  State& t() { return y.t(); }
  bool ok() { return snapshot != nullptr; }
};

Yacht& yacht() {
  static Yacht y;
  return y;
}

// The keel's grid points (face means) in wake axes.
struct Points {
  std::vector<float> x, y, z, up, dn;
  explicit Points(Yacht& b) {
    const int io = b.t().isizes.iokl, jo = b.t().isizes.jokl;
    for (int j = 1; j <= jo; ++j)
      for (int i = 1; i <= io; ++i) {
        const shared::Point p = b.y.mean(kKeelFoil, i, j);
        x.push_back(p.x), y.push_back(p.y), z.push_back(p.z);
      }
    up.resize(x.size()), dn.resize(x.size());
  }
  int n() const { return static_cast<int>(x.size()); }
};

void inverse(benchmark::State& state, bool bend) {
  Yacht& b = yacht();
  if (!b.ok()) return state.SkipWithError("the yacht's setup failed");
  Points p(b);
  State& t = b.t();
  t.logics.lbulb = bend && t.logics.lbulbi;
  t.rcants.cantcr = t.rcants.keel.cant;
  const maps::MapContext c = maps::map_context(t);
  auto v = [&](std::vector<float>& a) { return shared::View1<float>(a.data(), p.n()); };
  Step s = Step::done;
  for (auto _ : state) {
    s = maps::yppofxy(c, v(p.x), v(p.y), v(p.z), v(p.up), v(p.dn), p.n());
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(p.up.data());
  }
  if (s == Step::failed) state.SkipWithError("a map failed");
  state.SetItemsProcessed(state.iterations() * p.n());
  b.snapshot->restore(t);
}

void BM_YppofxyPlain(benchmark::State& state) { inverse(state, false); }
BENCHMARK(BM_YppofxyPlain)->Unit(benchmark::kMicrosecond);

void BM_YppofxyBulbBend(benchmark::State& state) { inverse(state, true); }
BENCHMARK(BM_YppofxyBulbBend)->Unit(benchmark::kMicrosecond);

void BM_YofxyppBulbBend(benchmark::State& state) {
  Yacht& b = yacht();
  if (!b.ok()) return state.SkipWithError("the yacht's setup failed");
  Points p(b);
  State& t = b.t();
  t.logics.lbulb = t.logics.lbulbi;
  t.rcants.cantcr = t.rcants.keel.cant;
  const maps::MapContext c = maps::map_context(t);
  auto v = [&](std::vector<float>& a) { return shared::View1<float>(a.data(), p.n()); };
  if (maps::yppofxy(c, v(p.x), v(p.y), v(p.z), v(p.up), v(p.dn), p.n()) != Step::done)
    return state.SkipWithError("a map failed");
  for (auto _ : state) {
    const Step s = maps::yofxypp(c, v(p.x), v(p.y), v(p.z), v(p.up), v(p.dn), p.n());
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(p.y.data());
  }
  state.SetItemsProcessed(state.iterations() * p.n());
  b.snapshot->restore(t);
}
BENCHMARK(BM_YofxyppBulbBend)->Unit(benchmark::kMicrosecond);

// One step on the state as the setup left it, put back before each run.
template <class Fn>
void from_the_setup(benchmark::State& state, Fn step) {
  Yacht& b = yacht();
  if (!b.ok()) return state.SkipWithError("the yacht's setup failed");
  Step last = Step::done;
  for (auto _ : state) {
    state.PauseTiming();
    b.snapshot->restore(b.t());
    b.y.out.str("");
    state.ResumeTiming();
    last = step(b.t());
  }
  if (last == Step::failed) state.SkipWithError("the case failed");
  b.snapshot->restore(b.t());
}

void BM_Trftzfkr(benchmark::State& state) { from_the_setup(state, tz::trftzfkr); }
BENCHMARK(BM_Trftzfkr)->Unit(benchmark::kMicrosecond);

void BM_Redofrklrd(benchmark::State& state) { from_the_setup(state, tz::redofrklrd); }
BENCHMARK(BM_Redofrklrd)->Unit(benchmark::kMillisecond);

// The keel's edge points on its database at the coordinates of its own
// stations without the bulb.
void BM_RadfoilsKeel(benchmark::State& state) {
  State& t = yacht().t();
  const int jo = t.isizes.jokl;
  const tz::StationArrays s = tz::station_arrays(t, tz::kNoblSet, kKeelFoil);
  auto copy = [jo](tz::Stations a) { return std::vector<float>(a.data(), a.data() + jo); };
  const std::vector<float> le = copy(s.le), te = copy(s.te), leup = copy(s.leup), teup = copy(s.teup);
  auto v = [jo](const std::vector<float>& a) { return tz::ConstStations(a.data(), jo); };
  from_the_setup(state, [&](State& u) {
    u.rcants.cantcr = u.rcants.keel.cant;
    u.logics.lbulb = false;
    const tz::WakeAxesFoil a = tz::wake_axes_foil(u, kKeelFoil);
    return tz::radfoils(u, a, a.n, a.ji, a.io, u.isizes.joklin, {v(leup), v(le), v(teup), v(te)}, jo);
  });
}
BENCHMARK(BM_RadfoilsKeel)->Unit(benchmark::kMicrosecond);

// The start grid and the smoothing of the keel's face 1 on its database.
void BM_PartfiFoilgridKeelFace(benchmark::State& state) {
  State& t = yacht().t();
  const int io = t.isizes.iokl, jo = t.isizes.jokl;
  tz::RegridScratch w;
  w.allocate(io, jo);
  const shared::EdgeParams e{w.s.view(), w.t.view()};
  const appendage::SmoothingWork work{{w.phi.view(), w.psi.view()}, e};
  from_the_setup(state, [&](State& u) {
    const tz::WakeAxesFoil a = tz::wake_axes_foil(u, kKeelFoil);
    const appendage::Face face{tz::face_grid(u, kKeelFoil, 1, jo), tz::face_params(u, kKeelFoil, 1, jo)};
    shared::partfi(a.database(1), face.uv, face.grid, e);
    appendage::foilgrid(u.out, a.database(1), face, work);
    return Step::done;
  });
}
BENCHMARK(BM_PartfiFoilgridKeelFace)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
