// The job program of the outer loop: one deck in iteration mode 2 or -2,
// run pass after pass (tornev, then the case blocks of the run script it
// wrote, one at a time) until the stop marker exists, the case list is
// empty or MAX_PASSES is reached, with a record from which a cancelled or
// cut job resumes; and the summary of the loop, one line a case. The job
// script tornev_loop/iterate.sbatch maps a queue's variables and runs
// it; the README's batch section describes it.
//
// Between the job and the programs it runs, files and exit statuses are the
// interface: a block's fate is its exit status, a case's is the case list
// of the next pass (and, to tell converged from failed, the end of
// tornev's verdict line, owned by shared/verdicts.hpp). The
// solver's files in the scratch folder, which a case block copies in and
// back, go by the names of shared/solver_files.hpp.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "deck_facts.hpp"
#include "record.hpp"
#include "summary.hpp"

namespace job {

namespace fs = std::filesystem;

// The environment of the solver wrapper (the job's program run as
// vaskor_cw from the job's bin folder, which a case block finds first).
inline constexpr const char* kSolverVariable = "TORNEV_LOOP_SOLVER";   // the real solver
inline constexpr const char* kInputsVariable = "TORNEV_LOOP_INPUTS";   // the block's kept inputs
inline constexpr const char* kRefusalVariable = "TORNEV_LOOP_REFUSAL"; // where the wrapper says why it did not run

struct Settings {
  fs::path workdir;       // the submit folder, physical
  std::string deck_name;  // as given, from the submit folder
  fs::path deck_folder;   // the folder of the deck's name, physical: tornev and the run script run there
  int iforce = 0;
  int max_passes = 99;
  fs::path scratch_base;
  bool keep_scratch = false;
};

struct Programs {
  fs::path tornev, solver, csh, self;
};

struct Job {
  Settings settings;
  Programs programs;
  fs::path deck;  // resolved
  DeckFacts facts;
  std::unique_ptr<Record> record;
  fs::path scratch;  // the job's own, TMPDIR of tornev and the run script
  bool table_heading_shown = false;  // the heading of the pass table, shown before its first row

  // A line of the job's output.
  void say(const std::string& line) const;
  fs::path scratch_file(std::string_view name) const { return scratch / std::string(name); }
  // The cases' paths, in the deck's order.
  std::vector<fs::path> case_paths() const;
};

// The loop from the record's state to its end; the exit status.
int run_loop(Job& j);

// tornev's pass k recorded (the state "k script 0").
void tornev_pass(Job& j, int k);
// The run script of pass k from block done + 1 on; each block recorded.
void script_pass(Job& j, int k, int done);

// Stops the job at a stop request: status 143, the record as it is.
struct Cancelled {
  std::string message;
};
// Between two steps: throws Cancelled when a stop was requested (a
// request to stop soon too when `soon_too`).
void stop_if_requested(const Job& j, bool soon_too);
// Where a loop under way stands, in words, as the job's messages say it:
// "pass 6, tornev's pass", "pass 6, case block 2 of 3" (the next block to
// run), "pass 6, after its case blocks" (the stop block, or the next pass,
// to come). The state file keeps LoopState::text().
std::string resume_point(const Job& j, const LoopState& s);
// The step under way was cut short, by a cancel or a signal that ended its
// program: throws Cancelled, the step not recorded.
[[noreturn]] void cut_short(const Job& j);

// Throws a Failure when the deck or a file it reads is no longer the one
// the record was made for: edited while the job ran. `when` says where
// the job stops ("before pass 4").
void check_inputs(const Job& j, const std::string& when);

// The start of a loop: the record resumed, reported, or begun anew (a new
// loop also for a deck, or a file it reads, other than the record was made
// for: the old record and its loop's case files set aside), or, for a deck
// whose ITERATION rows were only added to, gone on with from its last
// pass; the case folder made when it is missing; the state to go on from.
LoopState start_loop(Job& j);

// A new loop whose case folder holds the files of an earlier run of a
// case, which tornev's first pass reads back: the loop says so, naming
// them, at its start.
void say_earlier_files(const Job& j);
// Each case of the deck as tornev read it: its speed and angles; then the
// weight and centre of each waterline, where each comes from, and a
// warning when GENERAL card 6 gives another weight than the cases'.
void say_cases(const Job& j);
// After tornev's pass k: its warnings and notices that no earlier pass
// printed, each once with its count.
void say_pass_notices(const Job& j, int k);
// After pass k's case blocks: a row of the pass table for each case that
// tornev took in the pass (the table's heading before the first), with
// the figures of its solver run (from the forces file), the surface's
// largest change and tornev's verdict; below the row of a case that failed
// in the pass, its error line and what to do.
void say_pass_results(Job& j, int k);
// The results of each converged case for the summary: the case's speed and
// angles, the sink and trim and the table of forces of its last solver
// run, and the surface's change in the pass it converged; and the error
// line of each case that failed. `stopped_by` is what ended the loop when
// not the ITERATION rows running out (empty for them).
void add_results(const Job& j, std::vector<CaseRecord>& cases, const std::string& stopped_by);

// The job program as the solver wrapper: argv after vaskor_cw.
int solver_wrapper();

}  // namespace job
