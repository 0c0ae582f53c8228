// The second half of a data set, for the data-set loop: the convergence
// decisions, the paneling and the wakes, and the case files.
#pragma once

#include "outcome.hpp"
#include "state.hpp"

namespace tornev {

// A canted forward rudder must not reach ahead of the hull waterline, nor a
// canted rudder behind it: failed (after the error line) when one does; the
// OK line otherwise. Foils without cant are not tested.
Step canted_foils_within_hull(State& t);

// Every point of the foils, bulb, wing and wakes that the solver input
// will hold lies in the water (outside the hull's waterline, under the
// free surface or, without one, the still water): false, after the case's
// error line naming the network, its highest point and the tolerance,
// when one does not.
Step appendages_in_water(State& t);

// A case whose sink and trim are solved, from its convergence decisions to
// its case-list entry: solve is how the solve ended (converged or open; a
// failed one ends the case before). Failed when a step failed the case
// (after its message); done also when the decisions end the case.
Step build_case(State& t, Outcome solve);

}  // namespace tornev
