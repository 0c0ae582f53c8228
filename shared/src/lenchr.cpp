/*
 * Gives the length without trailing blanks; 0 for an all-blank string.
 */
#include "shared/lenchr.hpp"

namespace shared {

int lenchr(std::string_view s) {
  int n = static_cast<int>(s.size());
  while (n > 0 && s[static_cast<std::size_t>(n - 1)] == ' ') --n;
  return n;
}

}  // namespace shared
