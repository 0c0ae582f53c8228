// The messages that every routine of the programs repeats, written once:
// a stop after a message, the exhausted-work-array line and the run-time
// line. Each prints through the program's Printer in the
// exact record layout; the stops throw shared::Stop, which main catches.
#pragma once

#include <cstdint>
#include <string_view>

#include "shared/records.hpp"
#include "shared/stop.hpp"

namespace shared {

// Exit statuses of a stop: an error found in the input or the state of the
// run, and work memory or capacity that ran out.
inline constexpr int kStopError = 1;
inline constexpr int kStopMemory = 3;

// Writes one formatted write of the values and ends the run.
template <class... A>
[[noreturn]] void stop_with(Printer& out, std::string_view format, const A&... values) {
  out.write(format, values...);
  throw Stop{kStopError};
}

// Writes the text as one record and ends the run.
[[noreturn]] void stop_with_line(Printer& out, std::string_view text);

// Ends the run after a routine has already reported what failed.
[[noreturn]] void stop_reported();

// The exhausted-work-array line, "(1x,2a)": the case name without its
// trailing blanks, then ": not enough memory to " and what needed the
// space; the run then ends with the memory status.
void not_enough_memory(Printer& out, std::string_view casnam, std::string_view what);
[[noreturn]] void stop_out_of_memory(Printer& out, std::string_view casnam, std::string_view what);

// The run-time line of a routine, "(a,f10.3)": " <name> run time = " and
// the seconds from start to end (CPU seconds of timers()).
void run_time(Printer& out, std::string_view name, float start, float end);
// The same up to now.
void run_time(Printer& out, std::string_view name, float start);

}  // namespace shared
