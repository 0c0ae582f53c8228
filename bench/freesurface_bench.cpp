// Both solutions of a free-surface case: a sphere of 1,000 panels (the
// starboard half, centre at depth 2 radii) below a free surface of 3,000
// panels at depth Froude number 0.7, one-sided with the centreplane image.
// Each iteration assembles and solves the steady basis flow (singularity
// relations, system, edge rows; dense solve) and the steady free-surface
// flow (upwind doublet-gradient and pressure stencils, the free-surface
// relations, system, edge rows and free-surface terms; dense solve); the
// four phases are reported apart, in seconds per iteration. The influence
// matrix is built once, before the iterations.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>

#include "phases.hpp"
#include "shared/lapack.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace {

constexpr double kGrav = 32.174;
constexpr double kFn = 0.7;                  // depth Froude number
constexpr double kDepth = 2.0;               // sphere radius 1
constexpr int kSurfI = 76, kSurfJ = 41;      // 75 by 40 = 3,000 free-surface panels
constexpr int kSphereI = 41, kSphereJ = 26;  // 40 by 25 = 1,000 sphere panels

// The solver input: the free-surface network first (i from downstream to
// upstream, j from the centreplane outward, normals down into the water),
// with the four damping bands of its outer columns, then the half sphere.
std::string case_input() {
  using vaskor::test::Point;
  const double pi = std::acos(-1.0);
  const double u = kFn * std::sqrt(kGrav * kDepth);
  const double lam = 2.0 * pi * u * u / kGrav;
  vaskor::test::Deck d;
  d.title = "sphere below a free surface";
  d.sref = pi;
  d.cref = d.bref = d.ycg = d.xlboat = kDepth;
  d.uboat = u;
  d.grav = kGrav;
  d.iupvwl = 1;
  d.inotopp = 1;
  d.iigpr = 1;
  d.iuvw = 2;
  d.solve1.imeth = d.solve2.imeth = 1;
  d.ynvert = 0.5;
  for (int e = 4; e >= 1; --e) {
    const int j0 = kSurfJ - 2 * e;
    d.damping.push_back({1, 1, kSurfI - 1.0, j0 < 1 ? 1.0 : j0, j0 + 1.0, e >= 2 ? e : 0.0});
  }
  const double x1 = -lam, x2 = 2.0 * lam, zmax = 1.5 * lam;
  d.networks.push_back(vaskor::test::grid(1, "free surface", kSurfI, kSurfJ, [&](int i, int j) {
    return Point{x2 - (x2 - x1) * (i - 1) / (kSurfI - 1), 0.0, zmax * (j - 1) / (kSurfJ - 1)};
  }));
  vaskor::test::Network sphere =
      vaskor::test::grid(2, "sphere", kSphereI, kSphereJ, [&](int i, int j) {
        const double phi = pi - pi * (j - 1) / (kSphereJ - 1), th = pi * (i - 1) / (kSphereI - 1);
        const double r = std::sin(th);
        return Point{-std::cos(th), kDepth + r * std::cos(phi), r * std::sin(phi)};
      });
  sphere.juvw = 1;
  d.networks.push_back(sphere);
  return d.text();
}

double seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// A State set up as a run does up to the influence matrix and the shape
// and normals of the free surface.
struct Setup {
  vaskor::test::TempDir folder;
  std::istringstream in;
  std::ostream out{nullptr};  // the printed output goes nowhere
  vaskor::State s;
  double influence = 0;

  Setup() : in(case_input()), s(in, out) {
    using namespace vaskor;
    shared::lapack::use_one_thread();  // as the program runs
    s.workdir = folder.path().string();
    size_and_allocate(s);
    read_case(s);
    build_panel_model(s);
    prepare_solutions(s);
    influence = seconds([&] { aicmat(s); });
    inrmiedg(s);
    vnrmzero(s);
  }

  void solution(int icall) {
    s.matrix.icall = icall;
    s.fsbcwl.ksing = s.fsbcwl.ksingc(icall);
  }
};

void BM_FreeSurfaceSolutions(benchmark::State& state) {
  using namespace vaskor;
  Setup c;
  State& s = c.s;
  double assemble1 = 0, solve1 = 0, assemble2 = 0, solve2 = 0;
  for (auto _ : state) {
    assemble1 += seconds([&] {
      rotater(s, 0);
      c.solution(1);
      regen1(s);
      s.genmat.ifact = 0;
      edgmat(s);
      copy_working_to_solutions(s);
    });
    solve1 += seconds([&] { solver(s); });
    rotater(s, 1);
    velocity(s);
    c.solution(2);
    assemble2 += seconds([&] {
      upwndv(s);
      upwndp(s);
      regen1(s);
      s.genmat.ifact = 0;
      copy_solutions_to_working(s);
      edgmat(s);
      fsfmat(s);
    });
    solve2 += seconds([&] { solver(s); });
    rotater(s, 2);
    fsfsor(s);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["panels"] = s.nets.nsing;
  state.counters["influence_s"] = c.influence;
  state.counters["assembly1_s"] = assemble1 / n;
  state.counters["solve1_s"] = solve1 / n;
  state.counters["assembly2_s"] = assemble2 / n;
  state.counters["solve2_s"] = solve2 / n;
}

BENCHMARK(BM_FreeSurfaceSolutions)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
