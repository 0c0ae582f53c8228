// The hot paths of a solver run on a closed body of N panels (a unit sphere
// in a uniform stream, one network of type 2): the influence matrix (time
// per coefficient pair), the assembly of the first system, the direct solve
// of the solver phase against the LAPACK factorisation alone on the same
// matrix, and a whole run from the input text to the last table.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <unistd.h>

#include "phases.hpp"
#include "shared/lapack.hpp"

namespace {

// Panel grids of about 1,000, 2,000 and 4,000 panels: (ni-1) by (nj-1).
struct Grid {
  int ni, nj;
};
Grid grid_for(int panels) {
  switch (panels) {
    case 1000: return {26, 41};
    case 2000: return {41, 51};
    default: return {51, 81};
  }
}

// The solver input of the unit sphere, i along the meridian from the
// upstream pole, j around the x axis, normals outward; direct solves.
std::string sphere_input(Grid g) {
  std::string t;
  char line[256];
  const auto add = [&](const char* text) { t += text; };
  add("unit sphere in a uniform stream\n");
  add("      sref      cref      bref       xcg       ycg       zcg      ysym\n");
  add("   3.14159   2.00000   2.00000   0.00000   0.00000   0.00000   0.00000\n");
  add("     uboat    xlboat      grav       alp       bet       rnf       rff\n");
  add("   0.00000   2.00000  32.17400   0.00000   0.00000   0.00000   0.00000\n");
  add("      heel      sink      trim    xdatum    ydatum    zdatum     dkeel     drudr\n");
  add("   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000\n");
  add("          dens          visc\n");
  add("  1.990500e+00  1.200000e-05\n");
  add("    iupvwl    iradbc    iupvbc    ilagbc   xautowl\n");
  add("         0         0         0         0   0.00000\n");
  add("  inrmzero  inrmfrsq     cnorm  iedgzero  iedgfrsq     cedge   inotopp\n");
  add("         0         0   0.00000         0         0   0.00000         0\n");
  add("    iwkshd    iwkjmp    iordst    iordwl     ivisc\n");
  add("         0         0         0         0         0\n");
  add("isym igpr leak lup1 lup2 ifms itec iscn icrn ipnt ivls igps ishd iuvw\n");
  add("    0    0    0    0    0    0    0    0    0    0    0    0    0    0\n");
  add("idsk idm2 idm3 ird1 ird2\n");
  add("    0    0    0    0    0\n");
  for (int i = 0; i < 2; ++i) {
    add("imth icnd iprm iblz nblk itmx    solres\n");
    add("    1    0    0    0    0    0  0.00e+00\n");
  }
  add("nnet nwln ntbc ntrn    ynvert\n");
  add("    1    0    0    0   0.00000\n");
  add("ntyp komp klas jcrn jpnt jvls jgps jshd juvw span strp\n");
  add("    2    1    0    0    0    0    0    0    0    0    0 sphere\n");
  for (const char* heading : {"damping", "normal velocity", "total potential", "velocity nabors",
                              "pressure gradient nabors", "wake shedding", "wake jumps",
                              "coplanar wakes"}) {
    t += heading;
    t += "\n    0\n";
  }
  add("   iedgpts   iedgcps   iedgcpv\n");
  add("         0         0         0\n");
  add("edge record\nnabor record\nweight records\nwake records\n    0\n");
  add("network x,y,z coordinates\n");
  std::snprintf(line, sizeof line, "%5d%5d%10s%s\n", g.ni, g.nj, "", "sphere");
  t += line;
  const double pi = std::acos(-1.0);
  for (int j = 0; j < g.nj; ++j) {
    const double phi = 2.0 * pi * j / (g.nj - 1);
    for (int i = 0; i < g.ni; ++i) {
      const double theta = pi * i / (g.ni - 1);
      const double r = std::sin(theta);
      std::snprintf(line, sizeof line, "%.8f %.8f %.8f\n", -std::cos(theta), r * std::cos(phi),
                    -r * std::sin(phi));
      t += line;
    }
  }
  return t;
}

// Output that goes nowhere.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// A case folder for the run's files, removed at the end.
struct Folder {
  std::filesystem::path path;
  Folder() {
    path = std::filesystem::temp_directory_path() / ("solver-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

// A State set up as a run does up to the matrix arrays.
struct Setup {
  Folder folder;
  std::istringstream in;
  NullBuffer sink;
  std::ostream out{&sink};
  vaskor::State s;

  explicit Setup(int count) : in(sphere_input(grid_for(count))), s(in, out) {
    using namespace vaskor;
    s.workdir = folder.path.string();
    input0(s);
    ingeo0(s);
    set_fix(s);
    set_ddpq(s);
    inputs(s);
    ingeom(s);
    panels(s);
    setnvl(s);
    setngp(s);
    gprsym(s);
    wkshed(s);
    wkjump(s);
    setpdb(s);
    setout(s);
    tvnabs(s);
    tvwaks(s);
    hinged(s);
    pseudo(s);
    set_vel(s);
    centralv(s);
    tvtest(s, 2);
    set_mem(s);
  }

  void first_system() {
    vaskor::aicmat(s);
    vaskor::rotater(s, 0);
    s.matrix.icall = 1;
    s.fsbcwl.ksing = s.fsbcwl.ksingc(1);
    vaskor::regen1(s);
    s.genmat.ifact = 0;
  }
};

void per_pair(benchmark::State& state, const vaskor::State& s) {
  const double pairs = static_cast<double>(s.nets.nsing) * static_cast<double>(s.nets.kpan);
  state.counters["pairs"] = pairs;
  state.counters["per_pair"] =
      benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The first call also touches the pages of adub and asig for the first
// time (their allocation leaves them untouched); its wall time is reported
// apart, the timed calls run on touched memory.
void BM_InfluenceMatrix(benchmark::State& state) {
  Setup b(static_cast<int>(state.range(0)));
  const auto start = std::chrono::steady_clock::now();
  vaskor::aicmat(b.s);
  const std::chrono::duration<double, std::milli> first = std::chrono::steady_clock::now() - start;
  for (auto _ : state) vaskor::aicmat(b.s);
  per_pair(state, b.s);
  state.counters["first_call_ms"] = first.count();
}

void BM_Assembly(benchmark::State& state) {
  Setup b(static_cast<int>(state.range(0)));
  b.first_system();
  for (auto _ : state) vaskor::regen1(b.s);
  state.counters["unknowns"] = b.s.fsbcwl.ksing;
}

// The solver phase on the assembled system, restored before each call;
// the restore is not timed.
void BM_DirectSolve(benchmark::State& state) {
  Setup b(static_cast<int>(state.range(0)));
  b.first_system();
  auto& mp = b.s.pointers;
  const auto amat = mp.amat;
  const auto xrhs = mp.xrhs;
  for (auto _ : state) {
    state.PauseTiming();
    mp.amat = amat;
    mp.xrhs = xrhs;
    b.s.genmat.ifact = 0;
    state.ResumeTiming();
    vaskor::solver(b.s);
  }
  state.counters["unknowns"] = b.s.fsbcwl.ksing;
}

// The LU factorisation alone, on the same matrix and with the same call.
void BM_SgetrfAlone(benchmark::State& state) {
  Setup b(static_cast<int>(state.range(0)));
  b.first_system();
  auto& mp = b.s.pointers;
  const auto amat = mp.amat;
  const int n = b.s.fsbcwl.ksing;
  vaskor::A1<int> ipvt;
  ipvt.allocate(n);
  for (auto _ : state) {
    state.PauseTiming();
    mp.amat = amat;
    state.ResumeTiming();
    const int info = shared::lapack::sgetrf(n, n, mp.amat.at(1, 1), b.s.fsbcwl.ksingd, ipvt.at(1));
    benchmark::DoNotOptimize(info);
  }
  state.counters["unknowns"] = n;
}

// A whole run: input text to the final tables.
void BM_WholeRun(benchmark::State& state) {
  const std::string input = sphere_input(grid_for(static_cast<int>(state.range(0))));
  Folder folder;
  NullBuffer sink;
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostream out(&sink);
    vaskor::State s(in, out);
    s.workdir = folder.path.string();
    const int status = vaskor::execute(s);
    if (status != 0) state.SkipWithError("the run failed");
  }
}

}  // namespace

BENCHMARK(BM_InfluenceMatrix)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Assembly)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DirectSolve)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SgetrfAlone)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRun)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime()
    ->Iterations(2);

BENCHMARK_MAIN();
