// Solver input writing: not built yet, but for the closing of the file.
#include "phases.hpp"

namespace tornev {

void header(State&) {}
void setdmp(State&) {}
void setnrm(State&) {}
void settot(State&) {}
void nabors(State&) {}
void setnpg(State&) {}
void wkshed(State&) {}
void wkjump(State&) {}
void coplnr(State&) {}
void wlspec(State&) {}
void networks(State&) {}

void clospc(State& t) {
  t.gfile.out.flush();
  t.gfile.file.close();
}

}  // namespace tornev
