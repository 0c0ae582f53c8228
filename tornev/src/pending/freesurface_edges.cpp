// Free-surface grid edges at the floated hull: not built yet.
#include "phases.hpp"

namespace tornev {

void fsedge(State&) {}

}  // namespace tornev
