// Phases whose subsystems are not built yet: each does nothing and prints
// nothing until its own source file replaces it here.
#include "phases.hpp"

namespace vaskor {

void inrmiedg(State&) {}
void vnrmzero(State&) {}
void upwndp(State&) {}
void fsfmat(State&) {}
void fsfsor(State&) {}

}  // namespace vaskor
