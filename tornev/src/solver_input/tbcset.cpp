// The frame of the foil-root edge-condition section (cards 27 to 29): the
// three edge options, the four heading lines of the edge groups and the
// end record. The edge groups of the foils at the hull and free surface
// go between the headings and the end record.
#include "phases.hpp"
#include "solver_input/writer.hpp"

namespace tornev {

void tbcset(State& t) {
  using namespace solver_input;
  Writer& w = writer(t);
  const auto& o = t.tvbcopts;
  w.line("   iedgpts   iedgcps   iedgcpv");
  w.record("27", {I("iedgpts", o.iedgpts ? 1 : 0, 10), I("iedgcps", o.iedgcps ? 1 : 0, 10),
                  I("iedgcpv", o.iedgcpv ? 1 : 0, 10)});
  w.line(" nnbc ipbc jpbc nsbc");
  w.line(" nnab inab jnab nsnb     (if nnbc != 0)");
  w.line(" nabc iabc jabc rabc     (if nnbc != 0)");
  w.line(" nwbc jwbc rwbc          (if nnbc != 0)");
  w.record("29", {I("nnbc", 0), I("ipbc", 0), I("jpbc", 0), I("nsbc", 0)});
}

}  // namespace tornev
