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

struct YachtPass {
  boats::Yacht yacht = boats::make_yacht();
  TempDir dir{"tornev"};
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;

  YachtPass() {
    boats::write_network_files(dir.path() / "nets", yacht.files);
    Deck deck = yacht_deck(yacht, (dir.path() / "nets").string(), "0.0");
    deck.outdir = (dir.path() / "cases").string();
    deck.set(2, 1, "2");
    deck.set(2, 2, "1");
    deck.set(6, 1, "1.0");
    deck.set(6, 2, "1.5");
    deck.set(6, 3, "0.8");
    deck.network("yacht.surf", "surf", {kYachtIofs, kYachtJofs});
    in.str(deck.text());
    state = std::make_unique<State>(in, out);
  }
  std::string output() {
    state->out.flush();
    return out.str();
  }
};

}  // namespace tornev::test
