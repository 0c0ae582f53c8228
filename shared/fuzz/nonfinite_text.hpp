// What the fuzz drivers of the programs count as a result that is not a
// number: "NaN" or "Infinity" printed as a number in a table or a result
// file of a run that ended normally. A title or a name that the input
// itself holds may spell either word; those pieces are taken out first.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace shared::fuzz {

// Whether a line holds "NaN" or "Infinity" as a printed number: as a word
// of its own (after a blank, a sign or the start of the line, before a
// blank or the end), once every piece of the line that stands as a whole
// line in the input (a title, a name) is taken out.
inline bool nonfinite_number(std::string line, const std::vector<std::string>& input_lines) {
  for (const std::string& l : input_lines) {
    for (std::size_t at = line.find(l); at != std::string::npos; at = line.find(l)) line.erase(at, l.size());
  }
  for (std::string_view word : {"NaN", "Infinity"}) {
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
      const bool before = at == 0 || line[at - 1] == ' ' || line[at - 1] == '-' || line[at - 1] == '+';
      const std::size_t end = at + word.size();
      const bool after = end == line.size() || line[end] == ' ';
      if (before && after) return true;
    }
  }
  return false;
}

// The trimmed lines of the input that are long enough to be a title or a
// name.
inline std::vector<std::string> words_of(const std::string& input) {
  std::vector<std::string> v;
  std::istringstream ss(input);
  std::string line;
  while (std::getline(ss, line)) {
    const std::size_t first = line.find_first_not_of(" \r");
    const std::size_t last = line.find_last_not_of(" \r");
    if (first != std::string::npos && last - first >= 2) v.push_back(line.substr(first, last - first + 1));
  }
  return v;
}

// Whether any line of the text holds a printed number that is not finite.
inline bool nonfinite_result(const std::string& text, const std::vector<std::string>& input_lines) {
  std::istringstream ss(text);
  std::string line;
  while (std::getline(ss, line))
    if ((line.find("NaN") != std::string::npos || line.find("Infinity") != std::string::npos) &&
        nonfinite_number(line, input_lines))
      return true;
  return false;
}

}  // namespace shared::fuzz
