// A case's results as a naval architect quotes them, for the loop's pass
// lines and its summary: from the case's forces-and-moments file, the last
// record that the solver completed (its sink and trim, and the wave
// resistance, the x force of the whole pressure on the hull); from tornev's
// output of a pass, its verdict and the surface's largest change, which
// the convergence test is taken on; from the output of a pass that floated
// the boat, the wetted area at rest.
#pragma once

#include <filesystem>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "casefiles/fm_file.hpp"
#include "deck_facts.hpp"

namespace job {

namespace fs = std::filesystem;

// The records of a case's forces-and-moments file that the solver
// completed, in order, read by tornev's own reader; none when the path is
// empty (the deck keeps no such file), there is no file or it cannot be
// read.
std::vector<tornev::FmRecord> solved_records(const fs::path& file);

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
Loads loads_of(const tornev::FmRecord& r, const DeckFacts& deck);

// The resistance of the whole pressure on the boat (Loads::pressure), in
// the deck's force unit: its wave resistance, and with lifting foils their
// induced drag too.
float wave_resistance(const tornev::FmRecord& r, const DeckFacts& deck);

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
// solver runs: the whole pressure's resistance and the sink as shares of
// their last values, the trim in degrees. tornev's tests look at the
// surface and at each pass's attitude, not at the resistance, which can
// still move where they are met; the job adds this test to its verdict.
struct FiguresChange {
  int runs = 0;  // the solver runs compared: the last kFiguresRuns, or fewer
  float resistance = 0, sink = 0, trim = 0;
  // Within the bounds over kFiguresRuns runs; with fewer the job cannot
  // tell, and tornev's verdict stands.
  bool holds() const;
};
constexpr int kFiguresRuns = 3;
constexpr float kFiguresShare = 0.005f, kFiguresTrim = 0.002f;
FiguresChange figures_change(const std::vector<tornev::FmRecord>& records, const DeckFacts& deck);
std::string figures_change_text(const FiguresChange& f);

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

// The figures of a solver run of a case, in words: "wave resistance
// 2.521E-02 lb, Cw 1.391E-03 (on the wetted area at rest, 14.879 ft^2),
// sink 0.0236 ft down, trim 0.029 degrees stern down".
// With `lifting` (a run whose foils shed wakes) the pressure's resistance
// holds their induced drag too and is named so: "pressure resistance (wave
// and induced) 1.0480E+02 lb, its coefficient 3.2305E-03 (...)".
std::string figures(const tornev::FmRecord& r, const DeckFacts& deck, std::optional<float> area,
                    bool lifting = false);
// What a case with foils, viscous loads or both sides adds to them:
// "induced drag (Trefftz plane) 9.7300E+00 lb, viscous resistance 9.1600E+01
// lb, side force 6.4190E+02 lb", each part when the run has it; empty for
// none.
std::string lift_figures(const tornev::FmRecord& r, const DeckFacts& deck,
                         const std::optional<std::array<float, 3>>& trefftz);
// The table of the forces a designer reads, for a converged case: each
// resistance, the side force, the heeling, righting and yawing moments as
// force and coefficient in the deck's units, a line each.
std::vector<std::string> forces_table(const tornev::FmRecord& r, const DeckFacts& deck,
                                      const std::optional<std::array<float, 3>>& trefftz);
// The surface's change of a pass: "yfsmax -6.3200E-03 at side 1, i 1, j
// 2", after "yfsrms 1.2000E-03, " when the pass tests the rms.
std::string surface_change(const PassVerdict& v, bool rms_test);

}  // namespace job
