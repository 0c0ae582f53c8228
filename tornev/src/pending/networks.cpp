// Raw networks and hull database: not built yet.
#include "phases.hpp"

namespace tornev {

void rawnet(State&) {}

}  // namespace tornev
