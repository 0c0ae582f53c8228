/*
 * Builds a hull's deck and network file in a temporary folder, then either runs the program on it
 * or solves one data set in this process. The second way first executes the deck, then puts the
 * data set's attitude into the resulting state and calls the solver.
 */
#include "support/hull_deck.hpp"

#include <memory>
#include <sstream>

#include "floating/equilibrium/freeto.hpp"
#include "phases.hpp"
#include "shared/records.hpp"
#include "state.hpp"

namespace tornev::test {

namespace {

std::string f(float v) { return shared::fmt("(f10.5)", v).substr(0, 10); }

// A WEIGHTS record of a total: its weight and centre.
std::string total(const char* key, float w, float x, float y) {
  // Nine significant digits carry a float through text unchanged, which the five decimals of f()
  // would not do for every weight.
  return std::string(key) + " " + shared::fmt("(1pe15.8)", w).substr(0, 15) + " " + f(x) + " " + f(y) + " 0.0";
}

}  // namespace

HullRun::HullRun(const boats::Network& hull, float l, float x, float y, int iohl, int johl) {
  deck.netdir = "nets";
  // The reference values scale with the hull: length 10 gives sref 15, cref 10, bref 1 and xlboat
  // 10.
  deck.cards[5] = {f(x), f(y), "0.", f(l * l * 0.15f), f(l), f(0.1f * l), f(l)};
  deck.set(21, 1, "-1");
  sink_trim_search(deck, "0.00001", "0.0001");
  deck.network("hull.db", "hull", {iohl, johl});
  deck.weight_options = "2 2 2 2 2 2 2 2 0";
  boats::write_network_files(dir.path() / "nets", {{"hull.db", hull}});
}

void HullRun::weights(float mwl, float xm, float ym, float swl, float xs, float ys) {
  deck.weights = {total("mwlt", mwl, xm, ym), total("swlt", swl, xs, ys)};
}

Result HullRun::run() const { return run_tornev(deck.text(), dir); }

Equilibrium solve_data_set(const Deck& deck, const std::string& netdir, const DataSet& d) {
  Deck here = deck;
  here.netdir = netdir;
  std::istringstream in(here.text());
  std::ostringstream log;
  auto state = std::make_unique<State>(in, log);
  State& t = *state;
  Equilibrium e;
  // A failed pass returns at once with the log, the status still failed and the numbers zero.
  if (execute(t) != 0) {
    e.log = log.str();
    return e;
  }
  RConst& c = t.rconst;
  // Taken before the solve, which works on the same state.
  e.entry_sink = c.sink;
  c.uboat = d.speed;
  c.heel = d.heel;
  c.alp = d.yaw;
  t.iconst.ivisc = d.viscous ? 1 : 0;
  t.iconst.isnktr = 1;
  t.charvs.casnam.assign("run1");
  // Each nominal evaluation overwrites the one before, so the last one's loads remain; other
  // trials run without being recorded.
  const equilibrium::Evaluate evaluate = [&](State& s, std::string_view label, equilibrium::Trial kind) {
    Step builders = Step::done;
    const Step status = equilibrium::evaluate_attitude(s, label, kind, 0, 0, builders);
    const RConst& r = s.rconst;
    if (kind == equilibrium::Trial::nominal) {
      ++e.nominal;
      e.sink = r.sink, e.trim = r.trim;
      e.fy = r.sl.cfy + r.st.cfy + r.cf.cfy + r.dy.cfy;
      e.mx = r.sl.cmx + r.st.cmx + r.cf.cmx + r.dy.cmx;
      e.mz = r.sl.cmz + r.st.cmz + r.cf.cmz + r.dy.cmz;
      e.drag = r.cf.cfx;
    }
    return status;
  };
  e.status = equilibrium::solve_sink_trim(t, evaluate);
  e.weight = c.disp;
  e.length = c.xlboat;
  e.heel = c.heel;
  // Flushed before the log is copied, so that pending output is in it.
  t.out.flush();
  e.log = log.str();
  return e;
}

}  // namespace tornev::test
