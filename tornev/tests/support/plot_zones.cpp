#include "support/plot_zones.hpp"

#include <cstdio>
#include <sstream>

#include "support/temp_dir.hpp"

namespace tornev::test {

Zone zone_of(const std::string& text, const std::string& title, int values) {
  const std::vector<std::string> lines = shared::testing::lines_of(text);
  Zone z;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k] != "ZONE T=\"" + title + "\",") continue;
    if (std::sscanf(lines[k + 1].c_str(), "I=%d, J=%d", &z.ni, &z.nj) != 2) return {};
    for (std::size_t n = 0; n < static_cast<std::size_t>(z.ni * z.nj) && k + 2 + n < lines.size(); ++n) {
      std::istringstream in(lines[k + 2 + n]);
      std::vector<float> v(static_cast<std::size_t>(values));
      for (float& f : v) in >> f;
      z.rows.push_back(v);
    }
    break;
  }
  return z;
}

}  // namespace tornev::test
