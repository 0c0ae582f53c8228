// Sink and trim equilibrium and force models: not built yet.
#include "phases.hpp"

namespace tornev {

void freeto(State&, int&, std::int32_t, std::int32_t) {}
void sailfm(State&, int) {}

}  // namespace tornev
