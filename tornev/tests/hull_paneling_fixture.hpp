// Decks that take a data set of the Wigley hull to its hull paneling: the
// hull of length 10 at its design waterline, sink and trim fixed, one case
// at Froude number 0.3 with a heel, one- or two-sided, with or without its
// free surface; and a data set run in this process, whose state holds the
// paneled hull afterwards.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "boats/wigley.hpp"
#include "phases.hpp"
#include "state.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {

struct WigleyCase {
  int nsides = 2;
  bool surf = false;
  float heel = 0.0f;
  int iohl = 31, johl = 11;
  int db_i = 41, db_j = 21;  // the hull database's stations and girth points
};

inline Deck wigley_paneling_deck(const WigleyCase& w) {
  Deck d;
  d.netdir = "nets";
  d.set(2, 1, std::to_string(w.nsides));
  d.set(2, 2, w.surf ? "1" : "0");
  d.cards[5] = {"5.", "0.2", "0.", "15.", "10.", "1.", "10."};
  d.cards[6] = {"1.0", "1.5", "0.8", "32.174", "1.9905", "1.0e-5", "177.9"};
  d.network("wigley.hull", "hull", {w.iohl, w.johl});
  if (w.surf) d.network("wigley.surf", "surf", {w.iohl, 9});
  d.weights = {"hull 177.9 5.0 0.2 0.0", "mwlt 177.9 5.0 0.2 0.0", "swlt 177.9 5.0 0.2 0.0"};
  d.add_case("w1", {"5.381", std::to_string(w.heel)});
  return d;
}

// The Wigley data set run in this process, its case files in a folder of
// its own: the state after the run holds the case's hull grid, its
// waterline and the hull database at the case's attitude.
struct WigleyDataSet {
  TempDir dir{"tornev"};
  WigleyCase c;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;
  int status = 0;

  explicit WigleyDataSet(const WigleyCase& w) : c(w) {
    Deck d = wigley_paneling_deck(w);
    d.netdir = (dir.path() / "nets").string();
    d.outdir = (dir.path() / "cases").string();
    std::filesystem::create_directories(dir.path() / "cases");
    boats::write_network_files(dir.path() / "nets", {{"wigley.hull", boats::wigley_network({}, w.db_i, w.db_j)}});
    in.str(d.text());
    state = std::make_unique<State>(in, out);
    status = execute(*state);
  }
  State& t() { return *state; }
  std::string output() { return out.str(); }
};

}  // namespace tornev::test
