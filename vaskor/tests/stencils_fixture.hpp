// A solver case run in-process up to the central stencils: the input is
// read from a Deck, the panel geometry, connectivity and rotations are set
// up as in a run, and the temporary velocity arrays are allocated. A test
// may then adjust the tables (edges, wake jumps, couplings) before it calls
// build(), which sizes the stencils' term lists to those tables (unless the
// test has done so, terms()), runs centralv and keeps the stop status.
#pragma once

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {

struct StencilCase {
  TempDir dir;
  std::istringstream in;
  std::ostringstream out;
  State s;

  explicit StencilCase(const Deck& d) : in(d.text()), s(in, out) {
    s.threads = test_threads();
    s.workdir = dir.path().string();
    size_and_allocate(s);
    read_case(s);
    build_panel_model(s);
    set_vel(s);
    out.str("");
  }

  // The stencils' term lists, sized to the tables as they are now.
  void terms() { set_ddpq_terms(s); }

  // Runs centralv; the stop status, 0 when it returned.
  int build() {
    if (!s.ddpq.p.kdb.allocated()) terms();
    try {
      centralv(s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }

  // Runs velocity for solution icall; the stop status.
  int velocities(int icall) {
    s.matrix.icall = icall;
    try {
      velocity(s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }

  std::string text() const { return out.str(); }

  int panel(int n, int i, int j) const {
    return s.nets.ipan(n) + (i - 1) + (j - 1) * s.nets.nrow(n);
  }

  // Sum over the stencil points of panel k of weight times f(point panel).
  double apply(const StencilSet& st, const R2& w, int k, const std::function<double(int)>& f) const {
    double sum = 0;
    for (int i = 1; i <= st.ndd(k); ++i) sum += w(i, k) * f(st.kdd(i, k));
    return sum;
  }
};

// A deck of networks with plain defaults.
inline Deck stencil_deck(std::vector<Network> nets) {
  Deck d;
  d.networks = std::move(nets);
  return d;
}

// Uneven abscissae: 0, 1, 2.5, 3, 4.5, 6.5, 7, ... (steps 1, 1.5, 0.5, 1.5, 2,
// 0.5 repeating).
inline double uneven(int i) {
  const double steps[6] = {1.0, 1.5, 0.5, 1.5, 2.0, 0.5};
  double x = 0;
  for (int m = 1; m < i; ++m) x += steps[(m - 1) % 6];
  return x;
}

}  // namespace vaskor::test
