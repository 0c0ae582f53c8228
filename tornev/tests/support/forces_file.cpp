/*
 * Walks a forces file with one line index, k, that moves past each record by the line counts its
 * options imply. The head gives ifm and the caller gives ivisc; a wrong ivisc puts k out of step
 * for the records that follow.
 */
#include "support/forces_file.hpp"

#include <sstream>
#include <string>

#include "shared/fm_layout.hpp"
#include "support/temp_dir.hpp"

namespace tornev::test {

namespace {

// A line with fewer than six numbers leaves the rest at zero.
Set values(const std::string& line) {
  std::istringstream in(line);
  Set s{};
  for (float& v : s) in >> v;
  return s;
}

// The solver's lines are in exponent form; a record's first line is not.
bool exponent_line(const std::vector<std::string>& lines, std::size_t k) {
  return k < lines.size() && lines[k].find('E') != std::string::npos;
}

}  // namespace

std::vector<ForcesRecord> forces_records(const std::filesystem::path& file, int ivisc) {
  const std::vector<std::string> lines = shared::testing::lines_of(shared::testing::read_file(file));
  std::vector<ForcesRecord> records;
  // The option stands in columns 71 to 78, so a shorter head yields no records.
  if (lines.empty() || lines[0].size() < 78) return records;
  const int ifm = std::stoi(lines[0].substr(70, 8));
  namespace fm = shared::fm;
  std::size_t k = static_cast<std::size_t>(fm::head_lines(ifm));
  // A record needs five lines: attitude, wetted area, two that are skipped, and the static set.
  while (k + 5 <= lines.size()) {
    ForcesRecord r;
    std::istringstream attitude(lines[k]);
    float heel = 0, yaw = 0, dkeel = 0, drudr = 0;
    attitude >> r.speed >> heel >> yaw >> dkeel >> drudr >> r.sink >> r.trim;
    r.swethl = values(lines[k + 1])[0];
    r.statics = values(lines[k + 4]);
    k += 5;
    if (fm::viscous_by_preprocessor(ivisc)) k += fm::component_lines(ifm) ? 7 : 1;
    // Without a solver run the next record follows the preprocessor's lines.
    if (exponent_line(lines, k)) {
      r.solved = true;
      if (ivisc != -1) ++k;  // the solver's viscous zeros
      r.pressure = values(lines[k++]);
      if (fm::waterline_line(ifm)) r.waterline = values(lines[k++]);
    }
    records.push_back(r);
  }
  return records;
}

// With density 2, speed 10 and sref 0.5, a coefficient of 0.02 adds 100 * 0.5 * 0.02 = 1 to the
// static x force.
float whole_pressure_x(const ForcesRecord& r, float density, float sref) {
  const float q = 0.5f * density * r.speed * r.speed;
  return r.statics[0] + r.pressure[0] * q * sref;
}

}  // namespace tornev::test
