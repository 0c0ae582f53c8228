// The Trefftz-plane alignment of the foils: not built yet.
#include "phases.hpp"

namespace tornev {

void trftzfkr(State&) {}
void redofrklrd(State&) {}

}  // namespace tornev
