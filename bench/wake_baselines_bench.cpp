// The wake baselines of the sample yacht's data set with its free surface
// (31 by 9 a side) at Froude number 0.35 heeled 20 degrees: wbases whole
// (in-line flags, the keel wake baseline along the centreplane seam, its
// split at the hull's ends, the bulb wake baseline and the check), and
// without the bulb wake baseline.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include "phases.hpp"
#include "wake_baselines_yacht_fixture.hpp"

namespace {

using namespace tornev;

test::YachtBaselines& yacht() {
  static test::YachtBaselines y({"Froude number 0.35 heeled 20 degrees", "11.04", "20.0", "0.0"});
  return y;
}

// wbases as the wake block calls it, its three printed lines kept from
// piling up.
void run(benchmark::State& st, bool bulb) {
  test::YachtBaselines& y = yacht();
  State& t = y.t();
  const bool had = t.logics.lbulbi;
  t.logics.lbulb = t.logics.lbulbi = bulb && had;
  int calls = 0;
  Step last = Step::done;
  for (auto _ : st) {
    t.rcants.cantcr = 0.0f;
    t.isizes.nkwb = t.isizes.nkwbup = t.isizes.nkwbdn = t.isizes.nbwb = 0;
    last = wbases(t);
    benchmark::ClobberMemory();
    if (++calls % 4096 == 0) {
      t.out.flush();
      y.out.str("");
    }
  }
  if (last == Step::failed) st.SkipWithError("wbases failed the case");
  st.counters["stations"] = static_cast<double>(t.isizes.nkwb);
  t.logics.lbulb = t.logics.lbulbi = had;
}

void BM_WbasesYacht(benchmark::State& st) { run(st, true); }
void BM_WbasesYachtWithoutTheBulb(benchmark::State& st) { run(st, false); }

BENCHMARK(BM_WbasesYacht)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WbasesYachtWithoutTheBulb)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
