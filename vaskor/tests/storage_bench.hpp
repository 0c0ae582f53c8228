// A solver State without an input file, for the storage tests: the tests
// set the size variables directly and read back what the groups print.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {

struct Bench {
  std::istringstream in;
  std::ostringstream out;
  State s{in, out};

  Bench() {
    s.const_.eps = 1.0e-6f;
    s.const_.fourpi = 12.566371f;
  }

  // The lines printed since the last call, run times masked.
  std::vector<std::string> take() {
    s.out.flush();
    auto lines = lines_of(mask_times(out.str()));
    out.str("");
    return lines;
  }
};

// An integer right-justified in w columns, as an I edit prints it.
inline std::string field(std::int64_t v, int w = 8) {
  const std::string t = std::to_string(v);
  return std::string(t.size() < static_cast<std::size_t>(w) ? w - t.size() : 0, ' ') + t;
}

inline std::string total_line(std::int64_t bytes) {
  return " total bytes of memory now allocated = " + field(bytes, 16);
}

inline const std::string kRuleLine = " ****************************************";

}  // namespace vaskor::test
