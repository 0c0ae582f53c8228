/*
 * Prints text after one blank, cut to the length lenchr gives.
 */
#include "phases.hpp"
#include "shared/lenchr.hpp"

namespace vaskor {

void string(State& s, std::string_view text) {
  s.out.write("(1x,a)", text.substr(0, static_cast<std::size_t>(shared::lenchr(text))));
}

}  // namespace vaskor
