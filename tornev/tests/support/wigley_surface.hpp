// The bare Wigley hull of length 10 (examples/boats) with its free surface
// at Froude number 0.3, in feet and seconds: the deck, a folder with the
// hull's network file and an empty case folder, the built programs run
// there, and the deck run in this process for the grids it panels.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "state.hpp"
#include "support/deck.hpp"
#include "support/plot_zones.hpp"
#include "support/run.hpp"

namespace tornev::test {

// What changes between the decks: the sides, the grids, the iteration
// mode and whether the sink and trim are solved in the loop, the speed,
// the free surface's reach ahead of the bow and the solver's velocity
// stencils on it.
struct WigleySurface {
  int nsides = 1;
  int iofs = 31, jofs = 41;  // the free surface; the hull has iofs by johl
  int johl = 9;
  int itmode = 0;
  bool free_attitude = true;
  int passes = 14;  // the passes of the ITERATION row (iterated decks)
  std::string froude = "0.3", speed = "5.381";
  std::string ahead = "1.5";  // boat lengths ahead of the bow (GENERAL card 6)
  int iupvwl = 1;             // upwind velocity stencils (GENERAL card 16)
  int imth = 0;               // the solve of both systems (GENERAL cards 13 and 14): 0 block-iterative, 3 direct
  // The relaxation factors of the surface and of the sink and trim (the
  // ITERATION row's values 4, 6 and 8, GENERAL cards 20 and 22).
  std::string omegay = "0.5", omegast = "1.0";
  // The free surface's end-spacing factors at the waterline of its j lines
  // behind the stern and ahead of the bow (its clustering cards; 1 out).
  std::string aft_spacing = "1.5", forward_spacing = "1.0";
};

// The bundled example (examples/wigley/deck): one-sided, iterated, the hull
// 31 by 9, the free surface 31 by 31 with the spacing factor 2 at the
// waterline of both lines: 30 panels along the hull and about 16.5 a
// transverse wavelength 2 pi Fr^2 L there and behind the stern; the direct
// solve, and the relaxation factors 0.6 of the surface and 1.1 of the sink
// and trim, which converge it in the fewest passes that also converge it
// 1.5 and 2 times finer.
WigleySurface bundled_wigley();

// The speed of Froude number 0.3 on the length 10 and gravity 32.174.
inline constexpr float kWigleySpeed = 5.381f, kWigleyLength = 10.0f, kWigleyGrav = 32.174f;
// Its wetted area at rest, 0.14879 L^2 (L/B 10, L/T 16).
inline constexpr float kWigleyArea = 0.14879f * kWigleyLength * kWigleyLength;
// The deck's fluid: sea water in slugs per cubic foot.
inline constexpr float kWigleyDensity = 1.9905f;
// Froude number 0.4.
inline const WigleySurface kFroude04 = [] {
  WigleySurface w;
  w.froude = "0.4", w.speed = "7.175";
  return w;
}();

// The deck: the hull from x = 0 (bow) to 10 on its design waterline, its
// centre of gravity amidships; the free surface out to an ellipse that
// reaches 1.5 lengths aft, `ahead` lengths ahead and 0.8 out, its j spacing
// on the line behind the stern even (by default factor 1.5 at the
// waterline, 1 out), with upwind velocity stencils unless iupvwl says otherwise; surface
// read-back, relaxation and convergence test on (tolerance 0.0005), forces
// and plot files written every pass; with free_attitude the sink and trim
// solved to 1e-5 of the length and 1e-4 degrees. One case, "wigley", at
// the speed of the Froude number.
Deck wigley_surface_deck(const WigleySurface& w);

struct WigleyFolder {
  TempDir dir{"wigley"};
  WigleySurface w;
  Deck deck;

  explicit WigleyFolder(const WigleySurface& w);
  // The built tornev in the folder, with ITERAC = pass when it is positive
  // and TMPDIR the folder's scratch/.
  Result tornev(int pass = 0) const;
  // A file of the case folder.
  std::filesystem::path case_file(const std::string& name) const { return dir.path() / "cases" / name; }
  std::filesystem::path scratch() const { return dir.path() / "scratch"; }
};

// The deck run in this process with the folder's networks and a case
// folder of its own (in-process/): the state after the run holds the last
// pass's grids, the output what it printed.
struct WigleyInProcess {
  std::filesystem::path cases;
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> state;
  int status = 0;

  explicit WigleyInProcess(const WigleyFolder& f);
  State& t() { return *state; }
};

}  // namespace tornev::test
