#include "phases.hpp"

namespace tornev {

// Every pointer reads 1 until the layout sets it, so that an array built
// from a pointer the run does not lay out is still a valid index.
void initpntr(State& t) {
  for (int k = 1; k <= kPointerSlots; ++k) t.ipoint(k) = 1;
}

}  // namespace tornev
