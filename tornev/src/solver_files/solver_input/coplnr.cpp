// The coplanar wakes (card 23): in a two-sided run a foil wake that runs in
// line into a downstream foil is tied to the starboard face of that foil.
#include <algorithm>

#include "phases.hpp"
#include "solver_files/solver_input/writer.hpp"

namespace tornev {

void coplnr(State& t) {
  using namespace solver_input;
  List list(writer(t), "coplnr", 23, " nncw   i1   i2   j1   j2 nwcw   j1   j2      rncw");
  const auto& l = t.logics;
  const auto& s = t.isizes;
  // The downstream foil's starboard panels io .. 2(io - 1) against the
  // span columns it shares with the upstream foil's wake.
  const auto record = [&](const Appendage& downstream, const Appendage& upstream) {
    const int io = s.*downstream.io, m = std::min(s.*downstream.jo, s.*upstream.jo);
    const int n = netnum(t, downstream.network), nw = netnum(t, upstream.wake_network);
    list.panels(n, io, 2 * (io - 1), 1, m - 1);
    list.wake_columns(nw, 1, m - 1);
    list.record({I("nncw", n), I("i1", io), I("i2", 2 * (io - 1)), I("j1", 1), I("j2", m - 1), I("nwcw", nw),
                 I("j1", 1), I("j2", m - 1), F("rncw", 1.0f, 10, 5)});
  };
  if (t.iconst.nside == 2) {
    if (l.lfrwk && l.lfrkl) record(kKeelFoil, kFrudFoil);
    if (l.lklwk && l.lklrd)
      record(kRudrFoil, kKeelFoil);
    else if (l.lfrwk && l.lfrrd)
      record(kRudrFoil, kFrudFoil);
  }
  list.end();
}

}  // namespace tornev
