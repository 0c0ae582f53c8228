// Wake baselines: not built yet.
#include "phases.hpp"

namespace tornev {

void wbases(State&) {}

}  // namespace tornev
