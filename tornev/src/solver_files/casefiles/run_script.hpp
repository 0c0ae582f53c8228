// The run script vaskor.exec in the scratch folder: a C-shell script of one
// case block per case and, in the last pass, the stop block. Every path it
// writes stands between single quotes, so that a blank or a shell
// character in a folder or a case name is taken literally; the shell's own
// variables stand between double quotes. A relative path that begins with
// "-" gets "./" before it, so that no command takes it for an option.
#pragma once

#include <string>
#include <string_view>

#include "state.hpp"

namespace tornev {

// True when csh can take the text literally between single quotes: it
// holds no single quote, no line end and no "!".
bool quotable(std::string_view text);
std::string csh_quoted(std::string_view text);

// A path as a word of a command: quoted, "./" before it when it begins
// with "-".
std::string csh_path(std::string_view path);

// The files of the run-script mode in the scratch folder (TMPDIR): the
// pass's case list, which the next pass reads, its run script, and the
// marker that the stop block makes. The job program of the outer loop
// (tornev_loop/src/tornev_pass.cpp and script_pass.cpp) clears them
// before a pass, gives the pass the case list of the pass before, keeps
// the new list and script in its record, and makes the marker itself when
// it comes to the stop block.
inline constexpr std::string_view kCaseList = "tornev.data";
inline constexpr std::string_view kRunScript = "vaskor.exec";
inline constexpr std::string_view kStopMarker = "vaskor.stop";

// The first line of every block of the run script, each case block and
// the stop block, so that each block is a C-shell script of its own. The
// job program of the outer loop (tornev_loop/src/script_pass.cpp) reads
// it: it cuts the run script into its blocks at these lines and runs the
// blocks one at a time.
inline constexpr std::string_view kBlockStart = "#! /bin/csh";

// The case block of the current case (every path quotable).
std::string case_block(State& t);

// What a result copied back is called beside its case file until every
// result has been copied.
inline constexpr std::string_view kCopyBackSuffix = ".new";

// The exit status that a case block leaves as its last command, without
// ending the script, so that csh running the whole script goes on with the
// next case. The job program of the outer loop (tornev_loop/src) runs
// the blocks one at a time and takes a block's fate from this status.
enum class BlockStatus : int {
  done = 0,               // the solver ran and every result is in place
  solver_failed = 11,     // the solver ended with a status other than 0: no result copied back
  copy_in_failed = 12,    // a case file could not be copied to the solver: the solver not run
  copy_back_failed = 13,  // a result could not be copied back: the solver input kept
};

}  // namespace tornev
