// The run-script mode between tornev and the job program of the outer loop
// (tornev_loop/src), defined here once for both: the files of a pass in the
// scratch folder (TMPDIR), the first line of each block of the run script,
// and the exit status a case block leaves. tornev writes the case list and
// the run script (tornev/src/driver/iteration.cpp, its case blocks
// tornev/src/solver_files/casefiles/vasexe.cpp); the loop clears the files
// before a pass, gives the pass the case list of the pass before, keeps the
// new list and script in its record (tornev_loop/src/tornev_pass.cpp),
// cuts the script into its blocks, runs them one at a time and makes the
// stop marker itself when it comes to the stop block
// (tornev_loop/src/script_pass.cpp).
#pragma once

#include <string_view>

namespace shared::run_script {

// The pass's case list, which the next pass reads: one case name a line,
// each line ended by a line end, in the order the pass built the cases.
inline constexpr std::string_view kCaseList = "tornev.data";
// The run script: a C-shell script of one case block per case and, in the
// last pass, the stop block.
inline constexpr std::string_view kRunScript = "vaskor.exec";
// The marker that the stop block makes.
inline constexpr std::string_view kStopMarker = "vaskor.stop";

// The first line of every block of the run script, each case block and
// the stop block, so that each block is a C-shell script of its own.
inline constexpr std::string_view kBlockStart = "#! /bin/csh";

// The exit status that a case block leaves as its last command, without
// ending the script, so that csh running the whole script goes on with the
// next case; the loop takes a block's fate from it.
enum class BlockStatus : int {
  done = 0,               // the solver ran and every result is in place
  solver_failed = 11,     // the solver ended with a status other than 0: no result copied back
  copy_in_failed = 12,    // a case file could not be copied to the solver: the solver not run
  copy_back_failed = 13,  // a result could not be copied back: the solver input kept
};

}  // namespace shared::run_script
