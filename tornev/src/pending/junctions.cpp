// Foil-root junctions with hull and free surface: not built yet.
#include "phases.hpp"

namespace tornev {

void foiltohlfs(State&) {}
void fshltofoil(State&) {}

}  // namespace tornev
