// Bulb paneling: not built yet.
#include "phases.hpp"

namespace tornev {

void panbl(State&, int) {}
void panbb(State&, int) {}

}  // namespace tornev
