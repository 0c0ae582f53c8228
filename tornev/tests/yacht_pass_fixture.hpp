// The sample yacht's pass up to its data sets, run in this process: both
// sides, with a free surface of kYachtIofs by kYachtJofs points a side whose
// extents are given in boat lengths (1 ahead, 1.5 aft, 0.8 out).
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {

constexpr int kYachtIofs = 31, kYachtJofs = 9;

// The sample yacht's networks written into a folder of the test's own, and
// a state over a deck given later.
struct YachtInProcess {
  boats::Yacht yacht = boats::make_yacht();
  TempDir dir{"tornev"};
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;

  YachtInProcess() { boats::write_network_files(dir.path() / "nets", yacht.files); }
  // The yacht's deck on these networks, its keel canted by keel_cant, its
  // cases below the folder.
  Deck yacht_deck_here(const std::string& keel_cant) const {
    Deck deck = yacht_deck(yacht, (dir.path() / "nets").string(), keel_cant);
    deck.outdir = (dir.path() / "cases").string();
    return deck;
  }
  // The state reading the deck.
  void start(const Deck& deck) {
    in.str(deck.text());
    state = std::make_unique<State>(in, out);
  }
  std::string output() {
    state->out.flush();
    return out.str();
  }
};

struct YachtPass : YachtInProcess {
  YachtPass() {
    Deck deck = yacht_deck_here("0.0");
    deck.set(2, 1, "2");
    deck.set(2, 2, "1");
    deck.set(6, 1, "1.0");
    deck.set(6, 2, "1.5");
    deck.set(6, 3, "0.8");
    deck.network("yacht.surf", "surf", {kYachtIofs, kYachtJofs});
    start(deck);
  }
};

}  // namespace tornev::test
