// A case's results as a naval architect quotes them, for the loop's table
// of passes and its summary: from the case's forces-and-moments file, the
// records that the solver completed (their sink and trim, and the
// resistance, the x force of the whole pressure on the boat, with the
// viscous loads); from tornev's output of a pass, its verdict and the
// surface's largest change, which the convergence test is taken on; from
// the output of a pass that floated the boat, the wetted area at rest; and
// from the deck, the case's speed and angles.
#pragma once

#include <filesystem>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shared/fm_file.hpp"
#include "deck_facts.hpp"

namespace job {

namespace fs = std::filesystem;

// The records of a case's forces-and-moments file that the solver
// completed, in order, read as tornev reads them back (shared/fm_file.hpp);
// none when the path is empty (the deck keeps no such file), there is no
// file or it cannot be read.
std::vector<shared::fm::FmRecord> solved_records(const fs::path& file);

// The loads of a record in the deck's units. Forces are taken in the
// flow's axes: a resistance along the onset flow, which the solver turns
// by the yaw in the boat's x-z plane (x aft, z across), and the side force
// across it, horizontal; at no yaw they are the boat's x and z forces.
// Moments are the boat's, about the moment centre (the centre of gravity
// placed at the attitude): heeling about x, yawing about y (down).
// The sets: the hydrostatic pressure up to the waterline tornev cut (the
// static set, in forces), the solver's dynamic pressure over the same
// panels (its pressure loads, which hold the waterline loads the solver
// adds) and the viscous loads, both as coefficients on q sref (moments
// also on xlboat), q = rho U^2 / 2. The solver's waterline line repeats
// loads that its pressure loads hold and is not added.
struct Loads {
  float q_sref = 0;       // the dynamic pressure times sref: a force over its coefficient
  float pressure = 0;     // the resistance of the whole pressure (static and dynamic): wave and induced
  float viscous = 0;      // the viscous resistance
  float side = 0;         // the side force of every set
  float heeling = 0;      // the heeling moment of the dynamic and viscous loads
  float righting = 0;     // the static set's moment about x
  float yawing = 0;       // the yawing moment of every set
  float viscous_of[6]{};  // the viscous resistance of hull, keel, bulb, wing, rudr, frud (when the record has them)
};
Loads loads_of(const shared::fm::FmRecord& r, const DeckFacts& deck);

// The resistance of the whole pressure on the boat (Loads::pressure), in
// the deck's force unit: its wave resistance, and with lifting foils their
// induced drag too.
float wave_resistance(const shared::fm::FmRecord& r, const DeckFacts& deck);

// The Trefftz-plane totals of a solver run (cfxw, cfyw, cfzw on q sref:
// the induced drag along the flow, the lift's vertical and horizontal
// parts), from its printed output case.dNN; none when the run integrated
// no wake.
std::optional<std::array<float, 3>> trefftz_totals(const std::string& printed_output);
// The same when they are sound, the induced drag a designer may quote:
// none when the solver warned that a wake's trace lies across an image
// plane of the integration (its images cross it) or the induced drag is
// negative.
std::optional<std::array<float, 3>> sound_trefftz_totals(const std::string& printed_output);

// How much the figures a designer quotes changed over a loop's last
// solver runs: the whole pressure's resistance as a share of its last
// value, the sink as a length (a share of a sink near zero says nothing:
// a boat that hardly sinks would never settle), the trim in degrees.
// tornev's tests look at the surface and at each pass's attitude, not at
// the resistance, which can still move where they are met; the job adds
// this test to its verdict.
struct FiguresChange {
  int runs = 0;  // the solver runs compared: the last kFiguresRuns, or fewer
  float resistance = 0, sink = 0, trim = 0;
  float sink_bound = 0;  // kFiguresSink of the boat's length
  // Within the bounds over kFiguresRuns runs; with fewer the job cannot
  // tell, and tornev's verdict stands.
  bool holds() const;
};
constexpr int kFiguresRuns = 3;
// The resistance's share, the sink's share of the boat's length (xlboat),
// and the trim in degrees. Over the last three runs of the loops that met
// tornev's tests, with the serial or the threaded OpenBLAS and the direct
// or the block-iterative solve, the bundled decks, the DTMB 5415 and grids
// of each 1.5 times finer moved them by up to 0.95 %, 0.0007 % of the
// length and 0.0024 degrees (docs/validation.md, "The verdict and the
// rounding"): the bounds on the resistance and the trim are about twice
// that, the sink's over ten times, so that the verdict on such a loop is
// the same whichever library and method ran it.
constexpr float kFiguresShare = 0.02f, kFiguresSink = 0.0001f, kFiguresTrim = 0.005f;
FiguresChange figures_change(const std::vector<shared::fm::FmRecord>& records, const DeckFacts& deck);
std::string figures_change_text(const FiguresChange& f, const DeckFacts& deck);

// What a case's verdict line and surface-change line of one pass say.
struct PassVerdict {
  std::string verdict;         // after "<case>: ", empty when tornev gave none
  std::optional<float> yfsmax;  // the surface's largest change and where
  int side = 0, i = 0, j = 0;
  float yfsrms = 0;             // its rms change
};
PassVerdict pass_verdict(const std::string& output, const std::string& name);

// The wetted area at rest of the sailing waterline, from a pass's output.
std::optional<float> wetted_area_at_rest(const std::string& output);

// The units of the deck's numbers, told from its gravity: feet, pounds and
// seconds at 32.174, metres, newtons and seconds at 9.81; else none named.
struct Units {
  std::string length, force;
};
Units units_of(const DeckFacts& deck);

// A case's attitude card as tornev read it, in words and in the deck's
// units: "speed 11.041 ft/s (6.54 knots, Froude number 0.350), heel 20,
// yaw 3, keel 0, rudder 2 degrees". Knots where the units are feet or
// metres; the Froude number on xlboat.
std::string case_conditions(const Attitude& a, const DeckFacts& deck);

// The attitude a solver run was made at, signed as the pass table gives
// it: "sink (down) -0.20772 ft, trim (bow up) -0.9017 degrees".
std::string sink_and_trim(const shared::fm::FmRecord& r, const DeckFacts& deck);

// A row of the job's table of passes: a case that tornev took in a pass.
// From the pass's solver run, when it ran: the resistance (along the flow,
// of the whole pressure and the viscous loads) and the side force (both
// sides only), and the sink and trim it was made at; from tornev's
// output, the surface's largest change and the verdict in short.
struct PassRow {
  int pass = 0;
  std::string name;
  std::optional<float> resistance, side, sink, trim, yfsmax;
  std::string verdict;
};
// The table's heading (two lines and a line of the signs), its columns
// sized for the deck's case names, within 100 columns for names of up to
// 14 characters.
std::vector<std::string> pass_table_heading(const DeckFacts& deck);
std::string pass_table_row(const PassRow& row, const DeckFacts& deck);
// A row of pass k for a case whose solver run is in `solved` (none: the
// pass ran no solver on it), with tornev's verdict `v`.
PassRow pass_row(int k, const std::string& name, const std::optional<shared::fm::FmRecord>& solved, const PassVerdict& v,
                 const DeckFacts& deck);
// tornev's verdict (after "<case>: ") in short: "converged", "converged,
// data set forced", "surface unconverged", "sink, trim unconverged",
// "unconverged"; empty for none.
std::string short_verdict(const std::string& verdict);

// The table of the forces a designer reads, for a converged case: each
// resistance, and with both sides the side force and the heeling, righting
// and yawing moments, as force and as one coefficient on q S, S the wetted
// area at rest that tornev printed (no coefficients without it), a line
// each, under a heading that names the axes and the area.
// With `lifting` (the run integrated its wakes, whose totals may be left
// out as not sound) the pressure's resistance is named for its induced
// drag too.
std::vector<std::string> forces_table(const shared::fm::FmRecord& r, const DeckFacts& deck,
                                      const std::optional<std::array<float, 3>>& trefftz, std::optional<float> area,
                                      bool lifting = false);
// The surface's change of a pass: "yfsmax -6.3200E-03 at side 1, i 1, j
// 2", after "yfsrms 1.2000E-03, " when the pass tests the rms.
std::string surface_change(const PassVerdict& v, bool rms_test);

}  // namespace job
