// The stages of a pass as the benchmarks of one pass report them: each
// stage's seconds a pass and its share of a whole, so that a change shows
// where its time went.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// For every "<stage>_s" of the sums: the counter "<stage>_s", its seconds
// a pass, and "<stage>_pct", its percentage of the sum named whole.
inline void report_stages(benchmark::State& state, const std::map<std::string, double>& sums,
                          const std::string& whole) {
  const auto w = sums.find(whole);
  for (const auto& [name, seconds] : sums) {
    state.counters[name] = benchmark::Counter(seconds, benchmark::Counter::kAvgIterations);
    if (w == sums.end() || !(w->second > 0.0) || name == whole || !name.ends_with("_s")) continue;
    state.counters[name.substr(0, name.size() - 2) + "_pct"] = 100.0 * seconds / w->second;
  }
}
