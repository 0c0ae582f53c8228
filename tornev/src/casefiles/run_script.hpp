// The run script vaskor.exec in the scratch folder: a C-shell script of one
// case block per case and, in the last pass, the stop block. Every path it
// writes stands between single quotes, so that a blank or a shell
// character in a folder or a case name is taken literally; the shell's own
// variables stand between double quotes.
#pragma once

#include <string>
#include <string_view>

#include "state.hpp"

namespace tornev {

// True when csh can take the text literally between single quotes: it
// holds no single quote, no line end and no "!".
bool quotable(std::string_view text);
std::string csh_quoted(std::string_view text);

// Appends the text to the file of the scratch folder; a file that cannot be
// written stops the run.
void append_to_scratch(State& t, std::string_view name, const std::string& text);

// The case block of the current case (every path quotable).
std::string case_block(State& t);

}  // namespace tornev
