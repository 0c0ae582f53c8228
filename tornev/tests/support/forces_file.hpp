// A case's forces-and-moments file read back record by record, laid out by
// the option of its head (shared/fm_layout.hpp), and the wave resistance of
// a record: the x force of the whole pressure on the hull.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace tornev::test {

using Set = std::array<float, 6>;

struct ForcesRecord {
  float speed = 0, sink = 0, trim = 0;
  float swethl = 0;  // the hull's wetted area at the record's attitude
  Set statics{};     // the preprocessor's static set: forces and moments
  bool solved = false;  // the solver's lines follow the preprocessor's
  Set pressure{};    // the solver's pressure loads: coefficients on sref
  Set waterline{};   // the solver's waterline-integral set, when its option asks for it
};

// The records of the file, in order; the last may lack the solver's lines.
// ivisc is the deck's viscous option, which decides who writes the viscous
// total (the head does not tell).
std::vector<ForcesRecord> forces_records(const std::filesystem::path& file, int ivisc = 0);

// The x force of the whole pressure, in the deck's force unit: the
// hydrostatic pressure up to the waterline the preprocessor cut (the static
// set) plus the solver's dynamic pressure over the same panels (its
// pressure loads, times the dynamic pressure and sref). The pressure loads
// hold the waterline integral's loads that are to be included already, so
// its own set is not added again.
float whole_pressure_x(const ForcesRecord& r, float density, float sref);

}  // namespace tornev::test
