// One pass of the outer loop on the sample yacht, side by side: tornev's
// second pass (the first solver run's wave surface read back, the boat
// floated at its waterlines and its sink and trim solved at speed, heel and
// yaw, hull, free surface, appendages and wakes paneled, the solver input
// and the case files written) and the solver's run on what it wrote, each
// split by stage, in seconds of CPU a pass on this one thread and in
// percent of the whole pass (the counters ending in _pct; tornev_total_pct
// is tornev's share of it).
//
// The deck is the bundled iterated yacht (examples/yacht/deck), or
// the deck file that YACHT_DECK names; it runs in a folder of its own with
// the yacht's networks as boatgen writes them in nets/ and its case folder,
// so that the deck's relative paths hold. Pass 1 and its solver run are
// done once; every timed pass starts from the files they left.
//
// The stages are taken from the programs' printed lines: each line is
// stamped with the process's CPU clock as it is written, and a stage ends
// with the line that its last step prints (tornev's "<case>: froude
// number", " freeto run time", " panhl run time", its surface verdict, the
// appendage builders' run-time lines, "<case>: new .gxx file is" and
// "<case>: new .pxx file is"; the solver's " <routine> run time" lines, an
// interval given to the routine whose line ends it). The read-back block
// prints no line at its end: it is timed alone, run again on the state kept
// as it began, and taken off the sink-and-trim stage that follows it.
//
// Build in Release (bounds checks off): cmake -DCMAKE_BUILD_TYPE=Release.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "boats/network.hpp"
#include "boats/yacht.hpp"
#include "solver_files/casefiles/run_script.hpp"
#include "phases.hpp"
#include "shared/solver_files.hpp"
#include "state.hpp"
#include "support/run_case.hpp"
#include "work/surface.hpp"
#include "stage_shares.hpp"
#include "yacht_pass_fixture.hpp"

namespace {

namespace fs = std::filesystem;
namespace files = shared::solver_files;
using tornev::test::KeptState;
using tornev::test::TappedStream;

double cpu_seconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

bool starts_with(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The lines of a run with the CPU time at which each ended, less the time
// the stamping's own hooks took.
struct Timeline {
  double start = 0.0, aside = 0.0;
  std::vector<std::pair<double, std::string>> lines;
  void begin() {
    lines.clear();
    aside = 0.0;
    start = cpu_seconds();
  }
  double now() const { return cpu_seconds() - aside - start; }
  void stamp(const std::string& l) { lines.emplace_back(now(), l); }
  // The time of the first line at or after `from` that starts with the
  // prefix; its index in `at`. -1 when none does.
  double first(const std::string& prefix, std::size_t& at, std::size_t from = 0) const {
    for (std::size_t k = from; k < lines.size(); ++k)
      if (starts_with(lines[k].second, prefix)) return at = k, lines[k].first;
    return -1.0;
  }
};

std::string text_of(const fs::path& p) { return shared::testing::read_file(p); }

struct YachtPass {
  shared::testing::TempDir dir{"yacht-pass-bench"}, solver{"yacht-pass-bench-solver"};
  fs::path cases, scratch, saved = dir.path() / "saved";
  std::string deck, name, error;

  YachtPass() {
    const char* chosen = std::getenv("YACHT_DECK");
    const fs::path file = chosen != nullptr ? fs::path(chosen) : fs::path(EXAMPLES_DIR) / "yacht" / "deck";
    deck = text_of(file);
    if (deck.empty()) {
      error = "no deck in " + file.string();
      return;
    }
    boats::write_network_files(dir.path() / "nets", boats::make_yacht().files);
    fs::current_path(dir.path());
    cases = dir.path() / "cases";
    scratch = dir.path() / "scratch";
    for (const fs::path& p : {cases, scratch, saved}) fs::create_directories(p);
    setenv("TMPDIR", scratch.c_str(), 1);
    setenv("IFORCE", "0", 1);
    unsetenv("QSUB_WORKDIR");
    TappedStream out;
    (void)tornev_pass(1, out);
    // The pass's case list names the case it built.
    std::istringstream list(text_of(scratch / tornev::kCaseList));
    std::getline(list, name);
    if (name.empty()) {
      error = "pass 1 built no case:\n" + out.str();
      return;
    }
    stage("01");
    std::ostringstream solved;
    if (solver_run("01", solved) != 0) {
      error = "the solver run of pass 1 failed";
      return;
    }
    fs::copy(cases, saved / "cases", fs::copy_options::recursive);
    fs::copy(scratch, saved / "scratch", fs::copy_options::recursive);
  }

  fs::path case_file(const std::string& ending) const { return cases / (name + ending); }

  // Pass k of tornev, its output on `out`, which must outlive the state
  // returned; the hook sees the state and every line as it is printed.
  std::unique_ptr<tornev::State> tornev_pass(
      int k, TappedStream& out, const std::function<void(tornev::State&, const std::string&)>& hook = {}) {
    setenv("ITERAC", std::to_string(k).c_str(), 1);
    in.clear();
    in.str(deck);
    auto t = std::make_unique<tornev::State>(in, out);
    if (hook) out.tap.hook = [&](const std::string& l) { hook(*t, l); };
    tornev::execute(*t);
    out.tap.hook = nullptr;
    return t;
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
    fs::remove(solver.path() / files::kSurface);
    if (fs::exists(case_file(".p" + nn)))
      fs::copy_file(case_file(".p" + nn), solver.path() / files::kSurface, fs::copy_options::overwrite_existing);
    fs::copy_file(case_file(".fm"), solver.path() / files::kForces, fs::copy_options::overwrite_existing);
  }
  // The solver on them; its plot file and forces file go back to the case
  // folder.
  int solver_run(const std::string& nn, std::ostream& out) const {
    const int status = vaskor::test::run_in_process(text_of(case_file(".g" + nn)), solver, out);
    fs::copy_file(solver.path() / files::kPlot, case_file(".t" + nn), fs::copy_options::overwrite_existing);
    fs::copy_file(solver.path() / files::kForces, case_file(".fm"), fs::copy_options::overwrite_existing);
    return status;
  }

  std::istringstream in;  // the deck, as the pass reads it
};

YachtPass& yacht() {
  static YachtPass p;
  return p;
}

// The read-back block of the data set loop on a state kept as it began:
// the solver's plot file and the previous free-surface file read, updated
// and smoothed.
bool read_back(tornev::State& t) {
  using namespace tornev;
  const SurfaceArrays now = current_surface(t), previous = previous_surface(t);
  if (tecget(t, now) == Step::failed) return false;
  if (t.iconst.ityyfs >= 1) {
    if (tecsmth(t, 0, 0.5f, 0.0f, now) == Step::failed) return false;
    int developing = 0;
    if (pxxget(t, developing, previous) == Step::failed) return false;
    pxxupd(t, developing, now, previous);
  }
  if (pxxsmth(t, t.iconst.nfiltpxx, t.rconst.wfltfs, t.rconst.tslpfs, now) == Step::failed) return false;
  if (t.iconst.ityyfs < 0) tecupd(t, now);
  return true;
}

// tornev's stages from its timeline: each the time from the end of the one
// before it to the line that ends it.
struct TornevStages {
  std::map<std::string, double> s;
  std::string missing;
};

TornevStages tornev_stages(const Timeline& tl, const std::string& name, double read_back_s) {
  TornevStages r;
  std::size_t at = 0, k = 0;
  double last = 0.0;
  const auto until = [&](const char* stage, const std::string& prefix) {
    if (!r.missing.empty()) return;
    const double t = tl.first(prefix, k, at);
    if (t < 0.0) {
      r.missing = prefix;
      return;
    }
    r.s[stage] += t - last;
    last = t, at = k + 1;
  };
  until("waterlines_s", "canted centers of gravity");
  until("case_start_s", name + ": froude number");
  until("sink_trim_s", " freeto run time");
  until("hull_paneling_s", " panhl run time");
  // The free surface's paneling and the test of its change, to the verdict.
  until("surface_paneling_s", name + ": surface shape");
  if (!r.missing.empty()) return r;
  // The bulb, foils and wing: to the last of their builders' lines.
  double appendages = last;
  std::size_t after = at;
  for (const char* builder : {" panbl run time", " panbb run time", " setfoils run time", " setwings run time"}) {
    const double t = tl.first(builder, k, at);
    if (t > appendages) appendages = t, after = k + 1;
  }
  r.s["appendage_paneling_s"] = appendages - last;
  last = appendages, at = after;
  until("wake_paneling_s", name + ": new .gxx file is");
  until("solver_input_s", name + ": new .pxx file is");
  if (!r.missing.empty()) return r;
  r.s["case_files_s"] = tl.lines.back().first - last;
  // The deck, its networks and their placement on the hull, before the
  // waterlines: to the last line that the appendage placement prints.
  double placed = 0.0;
  for (std::size_t j = 0; j < tl.lines.size() && !starts_with(tl.lines[j].second, "dwl: "); ++j)
    if (starts_with(tl.lines[j].second, " setapp run time")) placed = tl.lines[j].first;
  r.s["deck_networks_s"] = placed;
  r.s["waterlines_s"] -= placed;
  r.s["read_back_s"] = read_back_s;
  r.s["sink_trim_s"] -= read_back_s;
  r.s["floating_s"] = r.s["waterlines_s"] + r.s["sink_trim_s"];
  r.s["paneling_s"] =
      r.s["hull_paneling_s"] + r.s["surface_paneling_s"] + r.s["appendage_paneling_s"] + r.s["wake_paneling_s"];
  r.s["total_s"] = tl.lines.back().first;
  return r;
}

// The solver's routines by stage.
const char* vaskor_stage(const std::string& routine) {
  static const std::map<std::string, const char*> stages = {
      {"aicmat", "influence_s"}, {"premat2", "influence_s"},
      {"regen1", "assembly_s"},  {"edgmat", "assembly_s"},         {"edgchk", "assembly_s"},
      {"upwndv", "free_surface_s"}, {"upwndp", "free_surface_s"}, {"fsfmat", "free_surface_s"},
      {"fsfsor", "free_surface_s"}, {"centrald", "free_surface_s"}, {"centralv", "free_surface_s"},
      {"solver", "solve_s"},
      {"velocity", "forces_s"}, {"poster", "forces_s"}, {"wakint", "forces_s"}, {"vertex", "forces_s"},
      {"offbod", "forces_s"},
  };
  const auto it = stages.find(routine);
  return it == stages.end() ? "rest_s" : it->second;
}

std::map<std::string, double> vaskor_stages(const Timeline& tl) {
  std::map<std::string, double> s;
  double last = 0.0;
  for (const auto& [t, l] : tl.lines) {
    const std::size_t at = l.find(" run time =");
    if (at == std::string::npos) continue;
    const std::size_t from = l.find_first_not_of(' ');
    s[vaskor_stage(l.substr(from, at - from))] += t - last;
    last = t;
  }
  s["rest_s"] += tl.lines.empty() ? 0.0 : tl.lines.back().first - last;
  s["total_s"] = tl.lines.empty() ? 0.0 : tl.lines.back().first;
  return s;
}

void BM_YachtPass(benchmark::State& state) {
  YachtPass& p = yacht();
  if (!p.error.empty()) {
    state.SkipWithError(p.error.c_str());
    return;
  }
  std::map<std::string, double> sums;
  for (auto _ : state) {
    state.PauseTiming();
    p.restore();
    Timeline tl;
    TappedStream out;
    std::unique_ptr<KeptState> at_read_back;
    const std::string announced = p.name + ": calling tecget";
    state.ResumeTiming();
    tl.begin();
    const std::unique_ptr<tornev::State> pass = p.tornev_pass(2, out, [&](tornev::State& t, const std::string& l) {
      const double t0 = cpu_seconds();
      tl.stamp(l);
      if (!at_read_back && l == announced) at_read_back = std::make_unique<KeptState>(t);
      tl.aside += cpu_seconds() - t0;
    });
    tl.stamp("");
    state.PauseTiming();
    // The read-back block again, on the state as it began.
    double read_back_s = 0.0;
    if (at_read_back) {
      tornev::State& t = *pass;
      at_read_back->put_back(t);
      const double t0 = cpu_seconds();
      const bool ok = read_back(t);
      read_back_s = cpu_seconds() - t0;
      if (!ok) state.SkipWithError("the read-back block failed on its kept state");
    }
    const TornevStages ts = tornev_stages(tl, p.name, read_back_s);
    if (!ts.missing.empty()) {
      state.SkipWithError(("tornev's pass printed no line " + ts.missing + ":\n" + out.str()).c_str());
      break;
    }
    for (const auto& [stage, s] : ts.s) sums["tornev_" + stage] += s;
    p.stage("02");
    Timeline vl;
    TappedStream solved;
    solved.tap.hook = [&](const std::string& l) {
      const double t0 = cpu_seconds();
      vl.stamp(l);
      vl.aside += cpu_seconds() - t0;
    };
    state.ResumeTiming();
    vl.begin();
    const int status = p.solver_run("02", solved);
    vl.stamp("");
    state.PauseTiming();
    if (status != 0) {
      state.SkipWithError("the solver run of pass 2 failed");
      break;
    }
    for (const auto& [stage, s] : vaskor_stages(vl)) sums["vaskor_" + stage] += s;
    state.ResumeTiming();
  }
  // Each stage's share of the whole pass, tornev's and the solver's.
  sums["pass_total_s"] = sums["tornev_total_s"] + sums["vaskor_total_s"];
  report_stages(state, sums, "pass_total_s");
}
BENCHMARK(BM_YachtPass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
