// Phases whose subsystems are not built yet: each does nothing and prints
// nothing until its own source file replaces it here.
#include "phases.hpp"

namespace vaskor {

void aicmat(State&) {}
void rotater(State&, int) {}
void regen1(State&) {}
void edgmat(State&) {}
void sngout(State&, std::string_view) {}
void solver(State&) {}
void edgchk(State&) {}
void centralv(State&) {}
void velocity(State&) {}
void inrmiedg(State&) {}
void vnrmzero(State&) {}
void upwndv(State&) {}
void upwndp(State&) {}
void fsfmat(State&) {}
void fsfsor(State&) {}
void poster(State&) {}
void wakint(State&) {}
void vertex(State&) {}
void tecout(State&) {}
void offbod(State&) {}

}  // namespace vaskor
