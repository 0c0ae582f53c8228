/*
 * Screens the text for digits, then lets from_chars convert it.
 */
#include "whole_number.hpp"

#include <charconv>

namespace job {

bool whole_number(std::string_view s, int& n) {
  // Without this, from_chars would accept "-5".
  if (s.empty() || s.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // Overflow, as 2147483648 for 32-bit int, fails here, n unchanged.
  return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace job
