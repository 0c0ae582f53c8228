// The deck of the sample yacht: its references, fluid and displacement,
// hinge lines, the networks of hull, keel (canted by the given angle),
// bulb, wing, rudder and forward rudder from the named folder, and its
// weights with the boat's total for the measurement and sailing
// waterlines.
#pragma once

#include <array>
#include <string>

#include "boats/yacht.hpp"
#include "support/deck.hpp"

namespace tornev::test {

Deck yacht_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant);

// The same, both sides with a free surface of 31 by 9 points a side (1
// boat length ahead, 1.5 aft, 0.8 out), the keel upright unless canted.
Deck yacht_surface_deck(const boats::Yacht& y, const std::string& netdir, const std::string& keel_cant = "0.0");

// What changes between the iterated decks of the sample yacht: the case's
// name and attitude (speed in the deck's length unit a second, angles in
// degrees), the ITERATION row's passes, the grids of hull and free
// surface (i by j points a side) and those of the foils.
struct YachtRun {
  std::string name = "yacht";
  std::string froude = "0.35", speed = "11.041";
  std::string heel = "20.", yaw = "3.", drudr = "2.";
  int passes = 20;
  // The tolerances of the ITERATION row (and of GENERAL cards 20 and 22):
  // the surface's change (of the length), the sink's (of the length) and
  // the trim's (degrees). The trim's is not finer than the loop resolves:
  // at 0.0001 degrees the same deck in metres and in feet, whose trims
  // differ by about 0.0003 degrees from pass to pass in their rounding,
  // converged two passes apart.
  std::string tolyfs = "0.0005", tolsnk = "0.00001", toltrm = "0.001";
  // The relaxation factors of the surface and of the sink and trim (the
  // ITERATION row's values 4, 6 and 8, and GENERAL cards 20 and 22).
  std::string omegay = "0.5", omegast = "1.0";
  int hull_i = 31, hull_j = 11;
  int surf_i = 31, surf_j = 9;
  // The foils' grids, chordwise by spanwise points: twice as fine as the
  // 11 by 9, 7 by 5, 9 by 7 and 7 by 9 that the loop's tests keep.
  std::array<int, 2> keel{21, 17}, wing{13, 9}, rudr{17, 15}, frud{13, 17};
  // The foils of the loop's tests, half as fine.
  void coarse_foils() { keel = {11, 9}, wing = {7, 5}, rudr = {9, 7}, frud = {7, 9}; }
};

// The settings of the bundled example: a hull of 37 by 13 and a free
// surface of 37 by 11 points, the surface's tolerance 0.0001 of the
// length, at which the loop's resistance, sink and trim hold over its last
// three passes, and the trim's of YachtRun, 0.001 degrees (at 0.0005 the
// trim's test of a pass hung on the BLAS library's rounding); the relaxation factors
// 0.6 of the surface and 1.1 of the sink and trim, which converge it in the
// fewest passes that also converge it 1.25 and 1.5 times finer; the keel
// 31 by 17, on which the side forces of the
// pressure and of the Trefftz plane agree within 5 % (the rest is the
// hull's own side force, which no wake carries, and the waves').
YachtRun bundled_yacht_run();

// The bundled example (examples/yacht/deck): the sample yacht iterated in
// iteration mode 2, both sides with the free surface (1 boat length ahead,
// 1.5 aft, 0.8 out), sink and trim free, viscous strip loads by the
// preprocessor on every component, no sail forces, forces of every
// component and a plot file every pass, the tolerances of YachtRun; at
// Froude number 0.35 on the waterline length (11.041 ft/s), heeled 20
// degrees, at 3 degrees of yaw and 2 of rudder, in feet, slugs and seconds.
Deck yacht_iterated_deck(const boats::Yacht& y, const YachtRun& run = {});

}  // namespace tornev::test
