// The foil-root edge conditions of the sample yacht's data set (both
// sides, free surface 31 by 9, at 10.1 ft/s yawed 3 degrees): the section
// alone (loadfoil, tofoilport and tofoilstar of its three foils, with
// their progress lines), against the whole solver input of the same data
// set and against the data set's build up to its solver input.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "driver/dataset.hpp"
#include "phases.hpp"
#include "solver_files/solver_input/kinds.hpp"
#include "solver_files/solver_input/writer.hpp"
#include "yacht_pass_fixture.hpp"

namespace {

using namespace tornev;

// The pass read, one case cut and its data set built (its solver input
// written into the test's folder).
struct YachtCase : test::YachtPass {
  explicit YachtCase(bool built = true) {
    std::filesystem::create_directories(dir.path() / "cases");
    execute(*state);
    if (built) build();
  }
  bool build() {
    State& t = *state;
    t.charvs.casnam.assign("yp");
    t.rconst.uboat = 10.1f;
    t.rconst.heel = 0.0f, t.rconst.alp = 3.0f, t.rconst.trim = 0.0f, t.rconst.sink = 0.0f;
    if (cutnet(t, "yp").hull == Step::failed) return false;
    return build_case(t, Outcome::open) == Step::done;
  }
};

YachtCase& yacht() {
  static YachtCase y;
  return y;
}

// The sections written on the data set's state into a string, again and
// again; the bytes written.
void write_sections(benchmark::State& st, void (*sections)(State&)) {
  YachtCase& y = yacht();
  State& t = *y.state;
  std::size_t bytes = 0;
  for (auto _ : st) {
    std::ostringstream os;
    {
      solver_input::Writer w(t, os);
      sections(t);
      if (w.failed()) st.SkipWithError("the sections failed");
    }
    bytes = os.str().size();
    t.out.flush();
    y.out.str("");
  }
  st.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TbcsetYacht(benchmark::State& st) {
  write_sections(st, [](State& t) {
    solver_input::number_networks(t);
    tbcset(t);
  });
}
BENCHMARK(BM_TbcsetYacht)->Unit(benchmark::kMicrosecond);

void BM_SolverInputYacht(benchmark::State& st) {
  write_sections(st, [](State& t) {
    for (void (*section)(State&) :
         {header, setdmp, setnrm, settot, nabors, setnpg, wkshed, wkjump, coplnr, wlspec, tbcset, networks, clospc})
      section(t);
  });
}
BENCHMARK(BM_SolverInputYacht)->Unit(benchmark::kMicrosecond);

// The data set built from its cut (paneling, appendages, wakes, the solver
// input file), each on a pass read afresh outside the timing.
void BM_DataSetYacht(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    {
      YachtCase y(false);
      st.ResumeTiming();
      if (!y.build()) st.SkipWithError("the case failed");
      st.PauseTiming();
    }
    st.ResumeTiming();
  }
}
BENCHMARK(BM_DataSetYacht)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
