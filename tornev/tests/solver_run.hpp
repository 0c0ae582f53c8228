// The built solver run on a solver input in its folder, and the x force
// coefficient of the configuration's totals in what it printed.
#pragma once

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/run.hpp"

namespace tornev::test {

struct Solved {
  int status = 0;
  std::string output;
};

inline Solved solve(const std::filesystem::path& dir, const std::string& input) {
  const std::string cmd =
      "cd " + sh_quoted(dir.string()) + " && " + sh_quoted(VASKOR_EXE) + " < " + sh_quoted(input) + " > solver.out 2>&1";
  const int rc = std::system(cmd.c_str());
  Solved s;
  s.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  s.output = read_file(dir / "solver.out");
  return s;
}

// Coefficient `column` (1 for cfx, 3 for cfz) of the first totals block
// whose heading line is `heading`, or `heading` and a number after blanks
// (the free-surface solution's ", fr=" and its Froude number); NaN when
// there is none.
inline float total_coefficient(const std::string& output, int column, const std::string& heading) {
  const std::vector<std::string> lines = lines_of(output);
  for (std::size_t k = 0; k + 7 < lines.size(); ++k)
    if (lines[k] == heading || lines[k].rfind(heading + " ", 0) == 0) {
      std::istringstream in(lines[k + 7]);
      float v = NAN;
      for (int c = 1; c <= column; ++c)
        if (!(in >> v)) return NAN;
      return v;
    }
  return NAN;
}

// The x force coefficient of the first such totals block.
inline float total_cfx(const std::string& output, const std::string& heading = " total configuration") {
  return total_coefficient(output, 1, heading);
}

// The tail of a long output, for a failure's message.
inline std::string tail(const std::string& s, std::size_t n = 3000) {
  return s.substr(s.size() > n ? s.size() - n : 0);
}

}  // namespace tornev::test
