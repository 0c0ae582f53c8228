// The lines of a text, each without its line end; a last line without one
// counts too. Views into the text, which must outlive them.
#pragma once

#include <string_view>
#include <vector>

namespace shared {

inline std::vector<std::string_view> text_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

}  // namespace shared
