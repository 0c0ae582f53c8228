/*
 * Concatenates the parts in order, adding up their lengths first so that the appends need not
 * reallocate.
 */
#include "shared/joined.hpp"

namespace shared {

std::string joined(std::initializer_list<std::string_view> parts) {
  std::size_t size = 0;
  for (std::string_view p : parts) size += p.size();
  std::string s;
  s.reserve(size);
  for (std::string_view p : parts) s.append(p);
  return s;
}

}  // namespace shared
