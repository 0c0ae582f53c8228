// Trailing wake networks: not built yet.
#include "phases.hpp"

namespace tornev {

void wakes(State&) {}

}  // namespace tornev
