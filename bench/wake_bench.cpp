// The wake-axes copies of the sample yacht's networks (free surface 31 by
// 9, hull 31 by 11, the three foils and their database faces, bulb and
// wing, both sides) at a heel and trim, against a plain copy of the same
// words; and the foil-root junction step (foiltohlfs and fshltofoil, with
// their printed tables) of a keel and a rudder plate under the paneled
// Wigley hull with its free surface, and of the yacht's case.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "hull_paneling_fixture.hpp"
#include "appendages/junctions/foils.hpp"
#include "junctions_fixture.hpp"
#include "phases.hpp"
#include "yacht_pass_fixture.hpp"

namespace {

using namespace tornev;
namespace p = ptr;

// The yacht's pass in this process, with a free surface of 31 by 9.
struct YachtPass : test::YachtPass {
  YachtPass() { execute(*state); }
};

// The pass with its networks' grids filled with points over the boat's
// extent.
struct Yacht : YachtPass {
  // The triples towake copies, with their points a side.
  struct Copy {
    Pointer x, y, z, xw, yw, zw;
    int ni, nj;
  };
  std::vector<Copy> copies;

  Yacht() {
    State& t = *state;
    t.iconst.nside = 2;
    t.rconst.heel = 15.0f, t.rconst.trim = 2.0f, t.rconst.sink = 0.05f;
    const ISizes& s = t.isizes;
    copies = {{p::mxfs, p::myfs, p::mzfs, p::mxfsw, p::myfsw, p::mzfsw, s.iofs, s.jofs},
              {p::mxhl, p::myhl, p::mzhl, p::mxhlw, p::myhlw, p::mzhlw, s.iohl, s.johl},
              {p::mxckl, p::myckl, p::mzckl, p::mxcklw, p::mycklw, p::mzcklw, (s.iikl + 1) / 2, s.jikl},
              {p::mxkl, p::mykl, p::mzkl, p::mxklw, p::myklw, p::mzklw, s.iokl, s.jokl},
              {p::mxbl, p::mybl, p::mzbl, p::mxblw, p::myblw, p::mzblw, s.iobl, s.jobl},
              {p::mxcrd, p::mycrd, p::mzcrd, p::mxcrdw, p::mycrdw, p::mzcrdw, (s.iird + 1) / 2, s.jird},
              {p::mxrd, p::myrd, p::mzrd, p::mxrdw, p::myrdw, p::mzrdw, s.iord, s.jord},
              {p::mxcfr, p::mycfr, p::mzcfr, p::mxcfrw, p::mycfrw, p::mzcfrw, (s.iifr + 1) / 2, s.jifr},
              {p::mxfr, p::myfr, p::mzfr, p::mxfrw, p::myfrw, p::mzfrw, s.iofr, s.jofr},
              {p::mxwg, p::mywg, p::mzwg, p::mxwgw, p::mywgw, p::mzwgw, s.iowg, s.jowg}};
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> u(-0.2f, 1.2f);
    const float l = t.rconst.xlboat;
    for (const Copy& c : copies)
      for (int side = 1; side <= 2; ++side)
        for (Pointer q : {c.x, c.y, c.z}) {
          const auto a = t.reals(q.side(side), c.ni, c.nj);
          for (int j = 1; j <= c.nj; ++j)
            for (int i = 1; i <= c.ni; ++i) a(i, j) = l * u(rng);
        }
  }
};

Yacht& yacht() {
  static Yacht y;
  return y;
}

void BM_TowakeYacht(benchmark::State& st) {
  State& t = *yacht().state;
  Step last = Step::done;
  for (auto _ : st) {
    last = towake(t);
    benchmark::ClobberMemory();
  }
  std::int64_t points = 0;
  for (const Yacht::Copy& c : yacht().copies) points += 2 * static_cast<std::int64_t>(c.ni) * c.nj;
  st.counters["points"] = static_cast<double>(points);
  if (last == Step::failed) st.SkipWithError("the case failed");
}
BENCHMARK(BM_TowakeYacht)->Unit(benchmark::kMicrosecond);

// The same words copied with memcpy, side by side.
void BM_PlainCopyYacht(benchmark::State& st) {
  Yacht& y = yacht();
  State& t = *y.state;
  for (auto _ : st) {
    for (const Yacht::Copy& c : y.copies)
      for (int side = 1; side <= 2; ++side)
        for (auto [from, to] : {std::pair{c.x, c.xw}, {c.y, c.yw}, {c.z, c.zw}}) {
          const std::size_t n = static_cast<std::size_t>(c.ni) * static_cast<std::size_t>(c.nj);
          std::memcpy(t.reals(to.side(side), n).data(), t.reals(from.side(side), n).data(), n * sizeof(float));
        }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlainCopyYacht)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------ junctions

// The Wigley data set with its free surface, a keel plate of 9 by 4 and a
// rudder plate of 5 by 3 under its keel line, in wake axes.
struct Plates {
  std::unique_ptr<test::WigleyDataSet> run = std::make_unique<test::WigleyDataSet>(test::WigleyCase{2, true, 0.0f});

  Plates() {
    State& t = run->t();
    test::Blocks b{t, t.iconst.nwmax + 1};
    const float keel_line = 0.625f + t.rconst.sink;
    struct Plate {
      const junctions::JunctionFoil* f;
      int io, jo;
      float xle, xte;
    };
    for (const Plate& q : {Plate{&junctions::kKeelRoot, 9, 4, 3.1f, 6.3f}, Plate{&junctions::kRudrRoot, 5, 3, 8.6f, 9.4f}}) {
      b.foil(*q.f, q.io, q.jo);
      for (int k = 1; k <= 2; ++k) {
        const shared::Grid g = side_grid(t, q.f->foil.grid.wake, k, q.io, q.jo);
        for (int j = 1; j <= q.jo; ++j)
          for (int i = 1; i <= q.io; ++i) {
            g.x(i, j) = q.xle + (q.xte - q.xle) * static_cast<float>(i - 1) / static_cast<float>(q.io - 1);
            g.y(i, j) = keel_line + 0.004f + 0.3f * static_cast<float>(j - 1);
            g.z(i, j) = 0.0f;
          }
      }
    }
    b.junction_lists();
    t.logics.lhull = t.logics.lsurf = true;
    axes = towake(t);
  }
  Step axes = Step::failed;
};

void BM_JunctionsWigleyPlates(benchmark::State& st) {
  static Plates plates;
  State& t = plates.run->t();
  if (plates.axes == Step::failed) return st.SkipWithError("the case failed");
  for (auto _ : st) {
    foiltohlfs(t);
    fshltofoil(t);
    t.out.flush();
    plates.run->out.str("");
  }
}
BENCHMARK(BM_JunctionsWigleyPlates)->Unit(benchmark::kMicrosecond);

// The sample yacht's case at 10.1 knots heeled 10 degrees placed and cut,
// hull, free surface and appendages paneled, in wake axes: its forward
// rudder, keel and rudder roots on the hull's profile.
struct YachtCase : YachtPass {
  YachtCase() {
    State& t = *state;
    t.charvs.casnam.assign("run1");
    t.rconst.uboat = 10.1f;
    t.rconst.heel = 10.0f, t.rconst.trim = 0.0f, t.rconst.sink = 0.0f;
    if (cutnet(t, "run1").hull == Step::failed) return;
    if (panhl(t) == Step::failed) return;
    if (panfs(t) == Step::failed) return;
    if (panel_appendages(t) == Step::done) axes = towake(t);
  }
  Step axes = Step::failed;
};

void BM_JunctionsYacht(benchmark::State& st) {
  static YachtCase c;
  State& t = *c.state;
  if (c.axes == Step::failed) st.SkipWithError("the case failed");
  for (auto _ : st) {
    foiltohlfs(t);
    fshltofoil(t);
    t.out.flush();
    c.out.str("");
  }
}
BENCHMARK(BM_JunctionsYacht)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
