// The per-case steps of the outer iteration, for the data-set loop.
#pragma once

#include "outcome.hpp"
#include "state.hpp"

namespace tornev {

// False when the run-script mode works from the case list of the previous
// pass and the case is not in it.
bool in_case_list(const State& t);

// The pass counters that give the suffixes of the case files; failed
// (after the message) when the case would go beyond pass 99.
Step pass_counters(State& t);

// True when the pass works the last of the ITERATION rows in the run-script
// mode: the solver run it sets up is the loop's last.
bool last_row_pass(const State& t);

// The case entered in the new case list, and its case block appended to the
// run script while the pass works on an ITERATION row.
void case_list_step(State& t);

}  // namespace tornev
