// A Wigley hull lofted as a user's own generator gives it, rather than on
// the even grid of wigley_network: stations clustered towards the bow and
// the stern, a few girth lines on the vertical topsides, and evenly spaced
// lines below the design waterline, with the waterline either on a grid
// line or inside a panel row (the first line below it a little below the
// waterline). The offsets are those of the WigleyHull: the Wigley sections
// below the design waterline, vertical topsides above it.
#pragma once

#include "boats/network.hpp"
#include "boats/wigley.hpp"

namespace boats {

struct WigleyLofting {
  int stations = 41;        // imax, from the bow to the stern
  int lines_below = 12;     // girth intervals below the design waterline to the keel
  int lines_above = 3;      // girth intervals on the topsides, from the deck edge down
  bool waterline_on_line = true;
  // With the waterline inside a panel row: the depth of the first line
  // below it, as a fraction of the even spacing of the lines below.
  double first_below = 0.3;
  // Station clustering: 0 evenly spaced, 1 the cosine spacing (finest at
  // both ends); in between a blend of the two.
  double clustering = 1.0;
};

// The hull database network of the lofting: i from the bow to the stern,
// j around the girth from the starboard deck edge (j = 1, the freeboard
// line) over the keel line to the port deck edge; jmax = 2 (lines_above +
// lines_below) + 1. Throws
// std::invalid_argument for fewer than 3 stations, no line below or above,
// or a first line outside (0, 1).
Network lofted_wigley_network(const WigleyHull& h = {}, const WigleyLofting& l = {});

}  // namespace boats
