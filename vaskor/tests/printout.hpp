// The solver's printout read back in the tests: the numbers of a printed
// line, and where and how often a line stands among the lines of an output.
#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

// Own namespace: inline names of test headers must not meet another's.
namespace vaskor::test::printout {

// The numbers of a printed line (fields may touch: "0.1E+01-0.2E+01").
inline std::vector<double> numbers(const std::string& l) {
  static const std::regex number(R"(-?[0-9]+(\.[0-9]+)?(E[-+][0-9]+)?)");
  std::vector<double> v;
  for (auto it = std::sregex_iterator(l.begin(), l.end(), number); it != std::sregex_iterator(); ++it)
    v.push_back(std::stod(it->str()));
  return v;
}

// Index of the first line equal to l at or after from; -1 when none.
inline int find(const std::vector<std::string>& lines, const std::string& l, int from = 0) {
  for (int i = from; i < static_cast<int>(lines.size()); ++i)
    if (lines[i] == l) return i;
  return -1;
}

// How many lines are equal to l.
inline int count(const std::vector<std::string>& lines, const std::string& l) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), l));
}

}  // namespace vaskor::test::printout
