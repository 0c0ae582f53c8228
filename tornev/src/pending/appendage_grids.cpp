// Appendage surface grids: not built yet.
#include "phases.hpp"

namespace tornev {

void bulbwing(State&) {}
void setfoils(State&, int, int) {}
void setwings(State&, int, int, int) {}

}  // namespace tornev
