// The sample yacht's pass up to its data sets, run in this process: both
// sides, with a free surface of kYachtIofs by kYachtJofs points a side whose
// extents are given in boat lengths (1 ahead, 1.5 aft, 0.8 out).
#pragma once

#include <filesystem>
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

// The built tornev on the yacht's deck with the free surface, in a folder
// of its own: one case, run1, at 6 knots (10.1 ft/s) heeled 10 degrees.
// Run once in a test process; its status and output.
inline const Result& yacht_run1() {
  static const Result r = [] {
    const boats::Yacht yacht = boats::make_yacht();
    TempDir dir("tornev");
    boats::write_network_files(dir.path() / "nets", yacht.files);
    std::filesystem::create_directories(dir.path() / "cases");
    Deck d = yacht_surface_deck(yacht, "nets");
    d.add_case("run1", {"10.1", "10.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
    return run_tornev(d.text(), dir);
  }();
  return r;
}

struct YachtPass : YachtInProcess {
  YachtPass() {
    Deck deck = yacht_surface_deck(yacht, (dir.path() / "nets").string());
    deck.outdir = (dir.path() / "cases").string();
    start(deck);
  }
};

}  // namespace tornev::test
