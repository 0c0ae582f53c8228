/*
 * Writes run messages through a Printer and ends a run by throwing Stop with a code; any message
 * must be written before the throw.
 */
#include "shared/messages.hpp"

#include <string>

#include "shared/lenchr.hpp"
#include "shared/timers.hpp"

namespace shared {

void stop_with_line(Printer& out, std::string_view text) {
  out.line(text);
  throw Stop{kStopError};
}

// Prints nothing, unlike stop_with_line, but throws the same code.
void stop_reported() { throw Stop{kStopError}; }

void not_enough_memory(Printer& out, std::string_view casnam, std::string_view what) {
  // Trailing blanks of casnam are cut so that the colon follows the name directly.
  out.write("(1x,2a)", casnam.substr(0, static_cast<std::size_t>(lenchr(casnam))),
            std::string(": not enough memory to ") + std::string(what));
}

void stop_out_of_memory(Printer& out, std::string_view casnam, std::string_view what) {
  not_enough_memory(out, casnam, what);
  throw Stop{kStopMemory};
}

void run_time(Printer& out, std::string_view name, float start, float end) {
  std::string label = " ";
  label += name;
  label += " run time = ";
  out.write("(a,f10.3)", label, end - start);
}

// The end time is the clock reading at this call.
void run_time(Printer& out, std::string_view name, float start) { run_time(out, name, start, timers()); }

}  // namespace shared
