// The two sides of a grid whose steps read and write their own side's
// arrays alone, run at once: the results are the same bytes as one side
// after the other.
#pragma once

#include <sstream>

#include "driver/workers.hpp"
#include "shared/records.hpp"

namespace tornev {

// A side's printed lines, kept while the sides run and printed afterwards
// in the order of the sides.
struct KeptLines {
  std::ostringstream text;
  shared::Printer out{text};

  void print(shared::Printer& to) const { to.stream() << text.str(); }
};

// Runs side(1) and side(2): with `threads` 2 or more, both, through the
// workers (at once, side 2 on one of their threads, or one after the other
// where none can be had or when called from a part of another loop), else
// side 1 and then, unless side(1) returned false, side 2. What a side
// throws is thrown once both have ended, side 1's first.
template <class Side>
void both_sides(Workers& workers, int threads, Side side) {
  if (threads < 2) {
    if (side(1)) side(2);
    return;
  }
  auto body = [&](int s, int) { side(s); };
  workers.deal_out(2, 1, 2, body);
}

}  // namespace tornev
