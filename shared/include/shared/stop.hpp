// Ending a run after its message has been printed. Code deep in a program
// throws Stop; the program's main catches it, flushes standard output and
// returns the status, so tests can run a case in-process and see the stop.
#pragma once

namespace shared {

struct Stop {
  int status = 1;  // 0 for a normal end, non-zero for every error
};

}  // namespace shared
