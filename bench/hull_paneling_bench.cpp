// The hull paneling of a data set: the Wigley hull's 41 by 21 hull grid on
// its database of 81 by 41 points, and the sample yacht's 31 by 11 hull
// grid around its foil roots, each at its data set's attitude (a data set
// at Froude number 0.3, the yacht heeled 15 degrees), with the shares of
// the relaxation's phases (the sweeps, the control updates of the grape
// phase, the projections) and of the boundary and start stages in the
// whole, on one thread and on two (the two sides at once; wall time).
// Then the two hot loops of the relaxation against the kernel's own: one
// relaxation sweep of a relaxed Wigley patch on the hull surface
// against the kernel's point solver on the same patch, and one control
// update of the hull's grape phase against the kernel's own rule.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "surface/hull_paneling/hull_paneling.hpp"
#include "shared/grape.hpp"
#include "shared/surface.hpp"
#include "shared/timers.hpp"
#include "shared/uvsolv.hpp"
#include "support/deck.hpp"
#include "support/yacht_deck.hpp"

namespace {

using namespace tornev;
namespace fs = std::filesystem;

// A data set run in this process up to its end, in a folder of its own:
// its state keeps the case's attitude, waterline and hull grid.
struct DataSet {
  fs::path dir;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;
  State& t() { return *state; }

  DataSet(const std::string& name, test::Deck d, const std::vector<boats::NetworkFile>& files) {
    dir = fs::temp_directory_path() / ("tornev_paneling_bench_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir / "cases");
    boats::write_network_files(dir / "nets", files);
    d.netdir = (dir / "nets").string();
    d.outdir = (dir / "cases").string();
    in.str(d.text());
    state = std::make_unique<State>(in, out);
    execute(*state);
    state->charvs.casnam.assign(name);
  }
  ~DataSet() { fs::remove_all(dir); }
};

std::unique_ptr<DataSet> wigley() {
  test::Deck d;
  d.set(2, 1, "2");
  d.cards[5] = {"5.", "0.2", "0.", "15.", "10.", "1.", "10."};
  d.cards[6] = {"1.0", "1.5", "0.8", "32.174", "1.9905", "1.0e-5", "177.9"};
  d.network("wigley.hull", "hull", {41, 21});
  d.weights = {"hull 177.9 5.0 0.2 0.0", "mwlt 177.9 5.0 0.2 0.0", "swlt 177.9 5.0 0.2 0.0"};
  d.add_case("wigley", {"5.381"});
  return std::make_unique<DataSet>("wigley", d, std::vector<boats::NetworkFile>{{"wigley.hull", boats::wigley_network({}, 81, 41)}});
}

std::unique_ptr<DataSet> yacht() {
  const boats::Yacht y = boats::make_yacht();
  test::Deck d = test::yacht_deck(y, "nets", "0.0");
  d.add_case("yacht", {"10.1", "15.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
  return std::make_unique<DataSet>("yacht", d, y.files);
}

void paneling(benchmark::State& state, DataSet& d) {
  State& t = d.t();
  t.threads = static_cast<int>(state.range(0));
  KeepTime sum{};
  double total = 0.0;
  Step step = Step::done;
  for (auto _ : state) {
    const float start = shared::timers();
    step = panhl(t);
    total += shared::timers() - start;
    const KeepTime& k = t.keeptime;
    sum.tlap += k.tlap, sum.ttandm += k.ttandm, sum.tgrape += k.tgrape, sum.tgrcf += k.tgrcf;
    sum.tlapp += k.tlapp, sum.ttandp += k.ttandp, sum.tgrapp += k.tgrapp;
  }
  if (step == Step::failed) state.SkipWithError("the case failed");
  const auto share = [&](double v) { return benchmark::Counter(total > 0.0 ? v / total : 0.0); };
  state.counters["laplace"] = share(sum.tlap);
  state.counters["tandm"] = share(sum.ttandm);
  state.counters["grape"] = share(sum.tgrape);
  state.counters["grape_controls"] = share(sum.tgrcf);
  state.counters["projections"] = share(sum.tlapp + sum.ttandp + sum.tgrapp);
  state.counters["boundary_start"] =
      share(total - (sum.tlap + sum.ttandm + sum.tgrape + sum.tgrcf + sum.tlapp + sum.ttandp + sum.tgrapp));
}

void BM_PanhlWigley(benchmark::State& state) {
  static const std::unique_ptr<DataSet> d = wigley();
  paneling(state, *d);
}
BENCHMARK(BM_PanhlWigley)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PanhlYacht(benchmark::State& state) {
  static const std::unique_ptr<DataSet> d = yacht();
  paneling(state, *d);
}
BENCHMARK(BM_PanhlYacht)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------ the hot loops

// Side 2 of the relaxed Wigley hull grid in arrays of its own, with the
// Thomas-Middlecoff controls of the grid and the grape phase's targets
// and edge values.
struct Patch {
  std::unique_ptr<DataSet> d = wigley();
  hullpanel::HullSurface hull;
  int ni, nj;
  shared::Array<float, 2> x, y, z, u, v, phi, psi, phi0, psi0, s, t, angi, angj, deli, delj;
  shared::Array<float, 2> phis, psis, phit, psit, dasks, daskt;
  shared::Array<float, 1> w[6];
  shared::Array<std::int32_t, 2> kproj;

  Patch() {
    State& st = d->t();
    hull = hullpanel::hull_surface(st);
    const hullpanel::Patches p = hullpanel::patches(st);
    ni = p.ni, nj = p.nj;
    for (auto* a : {&x, &y, &z, &u, &v, &phi, &psi, &phi0, &psi0}) a->allocate(ni, nj);
    for (auto* a : {&s, &angi, &deli, &phis, &psis, &dasks}) a->allocate(ni, 2);
    for (auto* a : {&t, &angj, &delj, &phit, &psit, &daskt}) a->allocate(nj, 2);
    for (auto& a : w) a.allocate(std::max(ni, nj));
    kproj.allocate(ni, nj);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i)
        x(i, j) = p.x(i, j, 2), y(i, j) = p.y(i, j, 2), z(i, j) = p.z(i, j, 2), u(i, j) = p.u(i, j, 2),
        v(i, j) = p.v(i, j, 2);
    shared::tandm(grid(), {s.view(), t.view()}, controls());
    hullpanel::anghll(grid(), {s.view(), t.view()}, targets(), hullpanel::Decays{}, st.rconst.xlboat, scratch());
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) phi0(i, j) = phi(i, j), psi0(i, j) = psi(i, j);
    shared::start_grape({phi0.view(), psi0.view()}, targets(), edges(), ni, nj);
  }
  shared::Grid grid() { return {x.view(), y.view(), z.view(), ni, nj}; }
  shared::Controls controls() { return {phi.view(), psi.view()}; }
  shared::EdgeTargets targets() { return {angi.view(), angj.view(), deli.view(), delj.view()}; }
  shared::GrapeEdges edges() { return {phis.view(), psis.view(), phit.view(), psit.view(), dasks.view(), daskt.view()}; }
  shared::EdgeScratch scratch() {
    return {w[0].view(), w[1].view(), w[2].view(), w[3].view(), w[4].view(), w[5].view()};
  }
};

Patch& patch() {
  static Patch p;
  return p;
}

void BM_HullsolvSweep(benchmark::State& state) {
  Patch& p = patch();
  int iter = 0;
  float tproj = 0.0f;
  for (auto _ : state) {
    const hullpanel::Sweep s = hullpanel::hullsolv(p.d->t().out, p.hull, 2, p.grid(), {p.u.view(), p.v.view()},
                                                   p.controls(), p.kproj.view(), 0.7f, ++iter, tproj);
    benchmark::DoNotOptimize(s.resmax);
  }
}
BENCHMARK(BM_HullsolvSweep)->Unit(benchmark::kMicrosecond);

void BM_UvsolvSweep(benchmark::State& state) {
  Patch& p = patch();
  int iter = 0;
  for (auto _ : state) {
    const shared::Residuals r = shared::uvsolv(p.hull.points, {p.u.view(), p.v.view()}, p.grid(), p.controls(), 0.7f, ++iter);
    benchmark::DoNotOptimize(r.resmax);
  }
}
BENCHMARK(BM_UvsolvSweep)->Unit(benchmark::kMicrosecond);

void BM_Pqhull(benchmark::State& state) {
  Patch& p = patch();
  float omega = 0.7f;
  for (auto _ : state) {
    const shared::Degenerate n =
        hullpanel::pqhull(p.grid(), p.controls(), {p.phi0.view(), p.psi0.view()}, p.edges(), p.targets(), omega, p.scratch());
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Pqhull)->Unit(benchmark::kMicrosecond);

void BM_Pqcalc(benchmark::State& state) {
  Patch& p = patch();
  float omega = 0.7f;
  shared::GrapeSettings set = hullpanel::hull_grape_settings();
  set.inner_corners = false;
  for (auto _ : state) {
    const shared::Degenerate n =
        shared::pqcalc(p.grid(), p.controls(), {p.phi0.view(), p.psi0.view()}, p.edges(), p.targets(), set, omega, p.scratch());
    benchmark::DoNotOptimize(n);
  }
}
BENCHMARK(BM_Pqcalc)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
