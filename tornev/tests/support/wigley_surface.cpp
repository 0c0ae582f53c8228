/*
 * Turns a WigleySurface into a deck and runs it, as the built program or in this process.
 * WigleyFolder lays out the networks, case and scratch folders first; WigleyInProcess borrows its
 * deck and networks but writes to a case folder of its own.
 */
#include "support/wigley_surface.hpp"

#include <filesystem>
#include <map>

#include "boats/wigley.hpp"
#include "phases.hpp"

namespace tornev::test {

WigleySurface bundled_wigley() {
  WigleySurface w;
  w.iofs = 31, w.jofs = 31, w.johl = 9;
  w.itmode = 2;
  w.imth = 3;
  w.omegay = "0.6", w.omegast = "1.1";
  w.aft_spacing = "2.0", w.forward_spacing = "2.0";
  return w;
}

Deck wigley_surface_deck(const WigleySurface& w) {
  Deck d;
  d.title = "the Wigley hull with its free surface at Froude number " + w.froude;
  d.cards[2] = {std::to_string(w.nsides), "1", "0", "0", "0", "0", std::to_string(w.itmode)};
  d.cards[3] = {"0", "1", "1", "1", "0", "0"};
  d.cards[5] = {"5.", "0.2", "0.", "0.", "0.", "0.", "10."};
  d.cards[6] = {w.ahead, "1.5", "0.8", "32.174", "1.9905", "1.0e-5", "177.9"};
  d.set(16, 2, std::to_string(w.iupvwl));
  // With imth 0 both cards keep what the deck already holds.
  if (w.imth != 0) d.set(13, 1, std::to_string(w.imth)), d.set(14, 1, std::to_string(w.imth));
  d.cards[19] = {"1", "1", "1", "1"};
  d.cards[20] = {"0.0005", "0.01", w.omegay, "0.5", "0.", "0.", "0."};
  if (w.free_attitude) {
    d.cards[21] = {"1", "1", "0", "0", "0"};
    d.cards[22] = {"0.00001", "0.0001", w.omegast, w.omegast, "0.", "0."};
  }
  d.netdir = "nets";
  d.network("wigley.hull", "hull", {w.iofs, w.johl});
  d.network("wigley.surf", "surf", {w.iofs, -w.jofs}, {}, 0,
            {fields({w.aft_spacing, "1.0"}), fields({w.forward_spacing, "1.0"})});
  d.weights = {"hull 177.9 5.0 0.2 0.0", "mwlt 177.9 5.0 0.2 0.0", "swlt 177.9 5.0 0.2 0.0"};
  // The row repeats the tolerances and factors of cards 20 and 22, so change them together. The
  // bundled settings give 14 0 0.0005 0.6 0.00001 1.1 0.0001 1.1.
  if (w.itmode != 0)
    d.iteration = {std::to_string(w.passes) + " 0 0.0005 " + w.omegay + " 0.00001 " + w.omegast + " 0.0001 " + w.omegast};
  // Nothing computes the speed from the Froude number, so both strings must be changed together:
  // 0.3 x sqrt(321.74) = 5.381.
  d.case_heading = "cases: speed = Froude number x sqrt(grav x xlboat) = " + w.froude + " x sqrt(32.174 x 10) = " +
                   w.speed + " ft/s";
  d.add_case("wigley", {w.speed, "0.", "0.", "0.", "0.", "0.", "0."});
  return d;
}

WigleyFolder::WigleyFolder(const WigleySurface& w) : w(w), deck(wigley_surface_deck(w)) {
  // The folder and file name must match the deck's netdir and hull network.
  boats::write_network_files(dir.path() / "nets", {{"wigley.hull", boats::wigley_network()}});
  std::filesystem::create_directories(dir.path() / "cases");
  std::filesystem::create_directories(scratch());
}

Result WigleyFolder::tornev(int pass) const {
  std::map<std::string, std::string> env = {{"TMPDIR", scratch().string()}};
  // For pass 0 both variables stay unset, since run_tornev also drops inherited ones.
  if (pass > 0) env["ITERAC"] = std::to_string(pass), env["IFORCE"] = "0";
  return run_tornev(deck.text(), dir, env);
}

WigleyInProcess::WigleyInProcess(const WigleyFolder& f) : cases(f.dir.path() / "in-process") {
  Deck d = f.deck;
  // This process does not change into the folder as run_tornev does, so the deck's relative folder
  // is replaced by a full one.
  d.netdir = (f.dir.path() / "nets").string();
  d.outdir = cases.string();
  std::filesystem::create_directories(cases);
  // The deck must be in the stream before execute reads it. Both streams are declared ahead of
  // state and so outlive it.
  in.str(d.text());
  state = std::make_unique<State>(in, out);
  status = execute(*state);
}

}  // namespace tornev::test
