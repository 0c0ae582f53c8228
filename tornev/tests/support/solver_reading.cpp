// The solver's reading, list and connectivity phases alone, on a solver
// input from standard input: the sizing scan, the allocation of the global
// arrays, the full read, the panel geometry and the connectivity, then the
// counts of what it read, one line. The contract tests of the preprocessor
// run it on the files the preprocessor writes, in a folder of their own.
#include <iostream>

#include "phases.hpp"
#include "shared/records.hpp"
#include "shared/stop.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  vaskor::State s(std::cin, std::cout);
  int status = 0;
  try {
    if (!vaskor::size_and_allocate(s)) {
      status = 1;
    } else {
      vaskor::read_case(s);
      vaskor::build_panel_model(s);
      const auto& in = s.inputs;
      s.out.write("(a,14i6)", " records read:", s.nets.nnet, in.nsdmp, in.nsvnrm, s.transp.nhinge, in.nsptot,
                  in.nsnvl, in.nsngp, in.nswksh, in.nswjmp, in.nscopl, in.nwln, in.ntbc, in.ntrn, in.nedginmx);
    }
  } catch (const shared::Stop& stop) {
    status = stop.status;
  } catch (const shared::InputError& e) {
    s.out.line(std::string(" error in input: ") + e.what());
    status = 2;
  }
  vaskor::free_ddpq(s);
  vaskor::free_fix(s);
  s.out.flush();
  return status;
}
