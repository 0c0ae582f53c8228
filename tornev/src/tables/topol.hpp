// The foil-root junction table: for the forward rudder (1-6), the keel
// (7-12) and the rudder (13-18), the grid index at which the root's leading
// edge and then its trailing edge lie on each of the three parts of the
// centreline seam the foil can reach, 0 where it lies on none. The parts:
// free surface ahead of the hull (fsfwd, index j), hull stem (hlfwd, j),
// hull bottom (hlbot, i of the starboard hull), hull stern (hlaft, j), free
// surface astern (fsaft, j); the forward rudder reaches the first three,
// the keel the middle three, the rudder the last three.
#pragma once

#include <cstdint>

#include "tables/slots.hpp"

namespace tornev {

using ITopol = Small<std::int32_t, 18>;

// The entries by name.
enum Topol : int {
  jfsfwdfrle = 1, jhlfwdfrle, ihlbotfrle, jfsfwdfrte, jhlfwdfrte, ihlbotfrte,
  jhlfwdklle, ihlbotklle, jhlaftklle, jhlfwdklte, ihlbotklte, jhlaftklte,
  ihlbotrdle, jhlaftrdle, jfsaftrdle, ihlbotrdte, jhlaftrdte, jfsaftrdte
};
static_assert(jfsaftrdte == 18);

}  // namespace tornev
