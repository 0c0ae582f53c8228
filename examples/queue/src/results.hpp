// A case's results as a naval architect quotes them, for the loop's pass
// lines and its summary: from the case's forces-and-moments file, the last
// record that the solver completed (its sink and trim, and the wave
// resistance, the x force of the whole pressure on the hull); from tornev's
// output of a pass, its verdict and the surface's largest change, which
// the convergence test is taken on; from the output of a pass that floated
// the boat, the wetted area at rest.
#pragma once

#include <filesystem>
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

// The x force of the whole pressure on the hull, in the deck's force unit:
// the hydrostatic pressure up to the waterline tornev cut (the static set)
// plus the solver's dynamic pressure over the same panels (its pressure
// loads, which hold the waterline loads the solver adds, times the dynamic
// pressure and sref). The solver's waterline line repeats loads that its
// pressure loads hold and is not added.
float wave_resistance(const tornev::FmRecord& r, const DeckFacts& deck);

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
std::string figures(const tornev::FmRecord& r, const DeckFacts& deck, std::optional<float> area);
// The surface's change of a pass: "yfsmax -6.3200E-03 at side 1, i 1, j
// 2", after "yfsrms 1.2000E-03, " when the pass tests the rms.
std::string surface_change(const PassVerdict& v, bool rms_test);

}  // namespace job
