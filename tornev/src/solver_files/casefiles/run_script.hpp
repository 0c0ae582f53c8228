// The run script vaskor.exec in the scratch folder: a C-shell script of one
// case block per case and, in the last pass, the stop block. Every path it
// writes stands between single quotes, so that a blank or a shell
// character in a folder or a case name is taken literally; the shell's own
// variables stand between double quotes. A relative path that begins with
// "-" gets "./" before it, so that no command takes it for an option.
#pragma once

#include <string>
#include <string_view>

#include "shared/run_script.hpp"
#include "state.hpp"

namespace tornev {

// The files of the pass, the blocks' first line and the blocks' exit
// statuses, which the outer loop reads (shared/run_script.hpp).
using namespace shared::run_script;

// True when csh can take the text literally between single quotes: it
// holds no single quote, no line end and no "!".
bool quotable(std::string_view text);
std::string csh_quoted(std::string_view text);

// A path as a word of a command: quoted, "./" before it when it begins
// with "-".
std::string csh_path(std::string_view path);

// The case block of the current case (every path quotable).
std::string case_block(State& t);

// What a result copied back is called beside its case file until every
// result has been copied.
inline constexpr std::string_view kCopyBackSuffix = ".new";

}  // namespace tornev
