// The second half of a data set, for the data-set loop: the convergence
// decisions, the paneling and the wakes, and the case files.
#pragma once

#include "state.hpp"

namespace tornev {

// Steps 17 to 26 of a case whose sink and trim are solved: solve is the
// status of the solve (-1 converged, 0 not), surface that of the free
// surface read back (0 until a routine sets it).
void build_case(State& t, int solve, int surface);

}  // namespace tornev
