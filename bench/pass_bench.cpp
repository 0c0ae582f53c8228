// One pass of the outer loop on the bare Wigley hull of length 10 at
// Froude number 0.3, 32 panels a transverse wavelength along the hull (57
// panels, hull 58 by 9 points, free surface 58 by 58 a side, 1.5 lengths
// ahead and aft): the second pass of tornev (the wave surface of the first
// solver run read back, relaxed and smoothed, the waterlines and the sink
// and trim, the hull and the free surface paneled, the solver input
// written) and the solver run on what it wrote, with the block-iterative
// solve (method 0) and the direct solve (3, the bundled deck's). Each
// reports its stages from the run-time lines it prints, in seconds of CPU a
// pass and in percent of its program's whole (the counters ending in _pct):
// tornev's sink-and-trim solves, hull paneling and free-surface paneling,
// and the rest (deck, networks, waterlines, read-back, solver input);
// vaskor's influence matrix, assembly (the systems of both solutions, the
// upwind stencils and free-surface terms), solves and the rest. Both run in
// this process on the case files of one folder, as the run script would
// have copied them; the pass's environment (TMPDIR, ITERAC, IFORCE) is set
// by the benchmark.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "boats/network.hpp"
#include "boats/wigley.hpp"
#include "phases.hpp"
#include "shared/solver_files.hpp"
#include "state.hpp"
#include "support/run_case.hpp"
#include "stage_shares.hpp"
#include "support/wigley_surface.hpp"

namespace {

namespace fs = std::filesystem;
namespace files = shared::solver_files;

// The seconds that the lines " name run time = t" of an output add up to,
// by name.
std::map<std::string, double> run_times(const std::string& output) {
  static const std::regex line(R"(^ ?(.*\S) run time =\s*([0-9.]+)$)");
  std::map<std::string, double> t;
  std::istringstream in(output);
  for (std::string l; std::getline(in, l);) {
    std::smatch m;
    if (std::regex_match(l, m, line)) t[m[1]] += std::stod(m[2]);
  }
  return t;
}

// The seconds of one name, 0 when the output printed none.
double seconds(const std::map<std::string, double>& times, const char* name) {
  const auto it = times.find(name);
  return it == times.end() ? 0.0 : it->second;
}

double total_cpu(const std::string& tornev_output) {
  static const std::regex line(R"(seconds of cpu time required for this job :\s*([0-9.]+))");
  std::smatch m;
  return std::regex_search(tornev_output, m, line) ? std::stod(m[1]) : 0.0;
}

struct Pass {
  shared::testing::TempDir dir{"pass-bench"}, solver{"pass-bench-solver"};
  fs::path cases = dir.path() / "cases", scratch = dir.path() / "scratch", saved = dir.path() / "saved";
  std::string deck;

  explicit Pass(int method) {
    tornev::test::WigleySurface w;
    w.iofs = 58, w.jofs = 58, w.johl = 9;
    w.itmode = 2;
    tornev::test::Deck d = tornev::test::wigley_surface_deck(w);
    d.set(13, 1, std::to_string(method));
    d.set(14, 1, std::to_string(method));
    d.netdir = (dir.path() / "nets").string();
    d.outdir = cases.string();
    deck = d.text();
    boats::write_network_files(dir.path() / "nets", {{"wigley.hull", boats::wigley_network()}});
    for (const fs::path& p : {cases, scratch, saved}) fs::create_directories(p);
    setenv("TMPDIR", scratch.c_str(), 1);
    setenv("IFORCE", "0", 1);
    tornev_pass(1);
    stage("01");
    solver_run("01");
    fs::copy(cases, saved / "cases", fs::copy_options::recursive);
    fs::copy(scratch, saved / "scratch", fs::copy_options::recursive);
  }

  // Pass k of the outer loop in iteration mode 2: it reads back the plot
  // file of the pass before and writes the next solver input.
  std::string tornev_pass(int k) const {
    setenv("ITERAC", std::to_string(k).c_str(), 1);
    std::istringstream in(deck);
    std::ostringstream out;
    auto t = std::make_unique<tornev::State>(in, out);
    tornev::execute(*t);
    return out.str();
  }
  // The case and scratch folders as the first solver run left them.
  void restore() const {
    for (const fs::path& p : {cases, scratch}) {
      fs::remove_all(p);
      fs::copy(saved / p.filename(), p, fs::copy_options::recursive);
    }
  }
  // The case's files of pass nn in the solver's folder, as the run script
  // copies them.
  void stage(const std::string& nn) const {
    fs::copy_file(cases / ("wigley.p" + nn), solver.path() / files::kSurface, fs::copy_options::overwrite_existing);
    fs::copy_file(cases / "wigley.fm", solver.path() / files::kForces, fs::copy_options::overwrite_existing);
  }
  // The solver on them; its plot file and forces lines go back to the case
  // folder.
  std::string solver_run(const std::string& nn) const {
    const std::string out =
        vaskor::test::run_in_process(shared::testing::read_file(cases / ("wigley.g" + nn)), solver).output;
    fs::copy_file(solver.path() / files::kPlot, cases / ("wigley.t" + nn), fs::copy_options::overwrite_existing);
    fs::copy_file(solver.path() / files::kForces, cases / "wigley.fm", fs::copy_options::overwrite_existing);
    return out;
  }
};

// The pass fixture of a solution method, built once.
Pass& pass(int method) {
  static std::map<int, std::unique_ptr<Pass>> passes;
  std::unique_ptr<Pass>& p = passes[method];
  if (!p) p = std::make_unique<Pass>(method);
  return *p;
}

void BM_TornevPass(benchmark::State& state) {
  Pass& p = pass(0);
  std::map<std::string, double> sums;
  for (auto _ : state) {
    state.PauseTiming();
    p.restore();
    state.ResumeTiming();
    const std::string out = p.tornev_pass(2);
    state.PauseTiming();
    const std::map<std::string, double> t = run_times(out);
    const auto at = [&](const char* name) { return seconds(t, name); };
    const double total = total_cpu(out), freeto = at("freeto"), panhl = at("panhl"), panfs = at("panfs");
    sums["total_s"] += total;
    sums["sink_trim_s"] += freeto;
    sums["hull_paneling_s"] += panhl;
    sums["surface_paneling_s"] += panfs;
    sums["rest_s"] += total - freeto - panhl - panfs;
    state.ResumeTiming();
  }
  report_stages(state, sums, "total_s");
}
BENCHMARK(BM_TornevPass)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_VaskorPass(benchmark::State& state) {
  Pass& p = pass(static_cast<int>(state.range(0)));
  p.restore();
  p.tornev_pass(2);
  std::map<std::string, double> sums;
  for (auto _ : state) {
    state.PauseTiming();
    p.stage("02");
    state.ResumeTiming();
    const std::string out = p.solver_run("02");
    state.PauseTiming();
    const std::map<std::string, double> t = run_times(out);
    const auto at = [&](const char* name) { return seconds(t, name); };
    const double total = at("total vaskor"), matrix = at("aicmat"), solves = at("solver");
    const double assembly = at("regen1") + at("edgmat") + at("upwndv") + at("upwndp") + at("fsfmat");
    sums["total_s"] += total;
    sums["influence_s"] += matrix;
    sums["assembly_s"] += assembly;
    sums["solves_s"] += solves;
    sums["rest_s"] += total - matrix - assembly - solves;
    state.ResumeTiming();
  }
  report_stages(state, sums, "total_s");
}
BENCHMARK(BM_VaskorPass)->ArgName("method")->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
