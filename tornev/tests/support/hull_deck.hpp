// A deck for a hull alone, for the tests that float it: references from its
// length, its centre of gravity, the three waterlines alone (the
// sink-and-trim switch at -1) with a tight search, the hull's network file
// and the totals of the measurement and sailing waterlines. It runs as the
// built program, or in this process to solve a data set's sink and trim.
#pragma once

#include <string>

#include "boats/network.hpp"
#include "outcome.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {

// The fluid of the test decks: sea water in feet and seconds.
inline constexpr float kRho = 1.9905f, kGrav = 32.174f, kRhoG = kRho * kGrav;

struct HullRun {
  TempDir dir{"tornev"};
  Deck deck;
  // The hull of length l with its panel counts, its centre of gravity at
  // (x, y, 0).
  HullRun(const boats::Network& hull, float l, float x, float y, int iohl = 31, int johl = 11);
  // The measurement and sailing waterlines' totals and centres.
  void weights(float mwl, float xm, float ym, float swl, float xs, float ys);
  Result run() const;
};

// A data set's attitude: speed, heel and yaw (degrees).
struct DataSet {
  float speed = 0, heel = 0, yaw = 0;
  bool viscous = false;  // viscous loads on (the deck's STRIPPING rows)
};

// The sink and trim of a data set solved in this process, after the pass
// has computed the deck's three waterlines: how the solve ended (converged
// or open when it settled), the weight it balanced (the sailing
// waterline's), and the loads of its last nominal evaluation about the
// centre of gravity.
struct Equilibrium {
  Outcome status = Outcome::failed;
  int nominal = 0;  // nominal evaluations made
  float weight = 0, length = 0, entry_sink = 0;  // the sailing waterline's sink
  float sink = 0, trim = 0;
  float heel = 0;  // the heel the state holds after the solve
  float fy = 0, mx = 0, mz = 0, drag = 0;
  std::string log;  // the pass's and the solve's output
};
Equilibrium solve_data_set(const Deck& deck, const std::string& netdir, const DataSet& d);

}  // namespace tornev::test
