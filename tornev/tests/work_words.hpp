// Blocks of a test's work array handed out one after the other from word
// 1, each array of a per-side name with side 2 right behind side 1, and the
// pointer slots set to them; the scratch floor goes above the last.
#pragma once

#include <cstdint>

#include "state.hpp"

namespace tornev::test {

struct Words {
  State& t;
  std::int64_t next = 1;

  // words per side
  void place(Pointer p, std::int64_t words) {
    for (int s = 1; s <= p.sides; ++s) {
      t.ipoint(p.side(s)) = static_cast<std::int32_t>(next);
      next += words;
    }
  }
  // The scratch floor above every block placed.
  void floor() { t.iconst.nwbase = static_cast<std::int32_t>(next - 1); }
};

}  // namespace tornev::test
