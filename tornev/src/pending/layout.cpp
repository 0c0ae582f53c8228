// Work-array layout: not built yet.
#include "phases.hpp"

namespace tornev {

void points(State&) {}

}  // namespace tornev
