// The zones of the Tecplot-style files that a pass leaves: the solver's
// plot file and tornev's free-surface file, read back by title.
#pragma once

#include <string>
#include <vector>

namespace tornev::test {

// A zone of a Tecplot-style file: `values` numbers at each of its I by J
// points, i fastest (the plot file's x, y, z, u, v, w, cp; the free-surface
// file's eight). Empty when the file has no zone of that title.
struct Zone {
  int ni = 0, nj = 0;
  std::vector<std::vector<float>> rows;
  const std::vector<float>& at(int i, int j) const { return rows[static_cast<std::size_t>((j - 1) * ni + i - 1)]; }
};
Zone zone_of(const std::string& text, const std::string& title, int values);

}  // namespace tornev::test
