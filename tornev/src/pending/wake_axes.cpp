// Wake axes, Trefftz-plane alignment and transverse maps: not built yet.
#include "phases.hpp"

namespace tornev {

void towake(State&) {}
void trftzfkr(State&) {}
void redofrklrd(State&) {}
void toglob(State&) {}

}  // namespace tornev
