// The pass of the preprocessor.
#include "phases.hpp"
#include "shared/timers.hpp"

namespace tornev {

namespace {

void banner(State& t) {
  t.out.line();
  t.out.line(" TORNEV_5.1 Automated Panelization Package for VASKOR");
  t.out.line();
}

}  // namespace

void run(State& t) {
  banner(t);
  t.pass.start = shared::timers();
  initpntr(t);
  t.out.write("(a,i10)", " words of work memory required for this job :", t.iconst.nwmax);
  t.out.write("(a,f10.3)", " seconds of cpu time required for this job :", shared::timers() - t.pass.start);
}

}  // namespace tornev
