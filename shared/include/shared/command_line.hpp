// The command lines of the programs: "--help" (or "-h") alone asks for the
// usage, which goes to standard output with status 0; a program that
// takes its input on standard input takes no argument besides.
#pragma once

#include <optional>
#include <string_view>

namespace shared {

// Whether the command line is "--help" or "-h" alone.
bool asks_for_help(int argc, const char* const* argv);

// For a program that takes no argument: the usage and what the program
// does on standard output for --help (status 0), the usage on standard
// error for any other argument (status 2); nullopt when there is none and
// the program runs.
std::optional<int> no_arguments(int argc, const char* const* argv, std::string_view usage, std::string_view about);

}  // namespace shared
