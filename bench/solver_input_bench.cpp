// The solver input of a hull with free surface: the whole file and its
// geometry section (the network coordinates, three f10.d fields a point),
// against printing the same values with snprintf. Two hand-filled cases:
// one the size of the Wigley run (one-sided, hull 41 by 11, free surface 41
// by 21 points: 1312 points) and one of about 20,000 points (two-sided,
// hull 161 by 21, free surface 161 by 41: 19,964 points).
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "solver_files/solver_input/kinds.hpp"
#include "solver_input_fixture.hpp"

namespace {

using tornev::test::Config;
using tornev::test::HandCase;

Config sized(int nside, int io, int johl, int jofs) {
  Config c;
  c.frud = c.keel = c.rudr = c.bulb = c.wing = false;
  c.nside = nside;
  c.iofs = c.iohl = io, c.johl = johl, c.jofs = jofs;
  return c;
}

Config for_case(int which) { return which == 0 ? sized(1, 41, 11, 21) : sized(2, 161, 21, 41); }

void whole_file(benchmark::State& state) {
  HandCase h(for_case(static_cast<int>(state.range(0))));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream os;
    {
      tornev::solver_input::Writer w(h.t, os);
      for (void (*section)(tornev::State&) :
           {tornev::header, tornev::setdmp, tornev::setnrm, tornev::settot, tornev::nabors, tornev::setnpg,
            tornev::wkshed, tornev::wkjump, tornev::coplnr, tornev::wlspec, tornev::tbcset, tornev::networks,
            tornev::clospc})
        section(h.t);
      if (w.failed()) state.SkipWithError("the case failed");
    }
    bytes = os.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void geometry_section(benchmark::State& state) {
  HandCase h(for_case(static_cast<int>(state.range(0))));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream os;
    {
      tornev::solver_input::Writer w(h.t, os);
      tornev::solver_input::number_networks(h.t);
      tornev::networks(h.t);
      if (w.failed()) state.SkipWithError("the case failed");
    }
    bytes = os.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// The values the geometry section writes, read back from it, printed one
// point a line with snprintf into one buffer and written to a stream.
void snprintf_baseline(benchmark::State& state) {
  HandCase h(for_case(static_cast<int>(state.range(0))));
  const int d = h.t.lforms.ndlen;
  std::vector<float> values;
  {
    std::ostringstream os;
    tornev::solver_input::Writer w(h.t, os);
    tornev::solver_input::number_networks(h.t);
    tornev::networks(h.t);
    std::istringstream is(os.str());
    for (std::string line; std::getline(is, line);)
      if (line.size() == 30)
        for (int k = 0; k < 3; ++k) values.push_back(std::stof(line.substr(static_cast<std::size_t>(10 * k), 10)));
  }
  std::string buffer;
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream os;
    buffer.clear();
    char line[64];
    for (std::size_t k = 0; k + 2 < values.size(); k += 3) {
      const int n = std::snprintf(line, sizeof line, "%10.*f%10.*f%10.*f\n", d, static_cast<double>(values[k]), d,
                                  static_cast<double>(values[k + 1]), d, static_cast<double>(values[k + 2]));
      buffer.append(line, static_cast<std::size_t>(n));
    }
    os.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    bytes = os.str().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["points"] = static_cast<double>(values.size() / 3);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

BENCHMARK(whole_file)->Arg(0)->Arg(1)->ArgName("case")->Unit(benchmark::kMicrosecond);
BENCHMARK(geometry_section)->Arg(0)->Arg(1)->ArgName("case")->Unit(benchmark::kMicrosecond);
BENCHMARK(snprintf_baseline)->Arg(0)->Arg(1)->ArgName("case")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
