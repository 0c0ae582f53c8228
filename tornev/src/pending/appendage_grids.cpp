// Appendage surface grids: the wing and the bulb-wing fairing not built yet.
#include "phases.hpp"

namespace tornev {

void bulbwing(State&) {}
void setwings(State&, int, int, int) {}

}  // namespace tornev
