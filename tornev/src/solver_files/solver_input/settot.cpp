// The two lists of the solver input that the preprocessor leaves empty: the
// prescribed total potentials (card 18) and the pressure-gradient
// neighbours (card 20).
#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

void settot(State& t) {
  solver_input::List(solver_input::writer(t), "settot", 18, "nptot   i1   i2   j1   j2      ptot").end();
}

void setnpg(State& t) {
  solver_input::List(solver_input::writer(t), "setnpg", 20,
                     " ngp1   i1   i2   j1   j2  ns1 ngp2   i1   i2   j1   j2  ns2")
      .end();
}

}  // namespace tornev
