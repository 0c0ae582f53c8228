// The foil-root junction tables: for the forward rudder (1-6), the keel
// (7-12) and the rudder (13-18), where the root's leading edge and then its
// trailing edge lie on each of the three parts of the centreline seam the
// foil can reach. itopol holds the grid index of the seam point just
// outside the end (for a leading edge the last before it, for a trailing
// edge the first after it, along the seam from upstream to downstream), 0
// where the end lies on none; rtopol, its real twin, the end's fractional
// grid index along that part, -1.0 where it lies on none. The parts:
// free surface ahead of the hull (fsfwd, index j), hull stem (hlfwd, j),
// hull bottom (hlbot, i of the starboard hull), hull stern (hlaft, j), free
// surface astern (fsaft, j); the forward rudder reaches the first three,
// the keel the middle three, the rudder the last three.
#pragma once

#include <cstdint>

#include "tables/slots.hpp"

namespace tornev {

using ITopol = Small<std::int32_t, 18>;
using RTopol = Small<float, 18>;

// The entries by name.
enum Topol : int {
  jfsfwdfrle = 1, jhlfwdfrle, ihlbotfrle, jfsfwdfrte, jhlfwdfrte, ihlbotfrte,
  jhlfwdklle, ihlbotklle, jhlaftklle, jhlfwdklte, ihlbotklte, jhlaftklte,
  ihlbotrdle, jhlaftrdle, jfsaftrdle, ihlbotrdte, jhlaftrdte, jfsaftrdte
};
static_assert(jfsaftrdte == 18);

// The entries of rtopol by name: v along a cut or a stem, u along the
// bottom.
enum RTopolEntry : int {
  vfsfwdfrle = 1, vhlfwdfrle, uhlbotfrle, vfsfwdfrte, vhlfwdfrte, uhlbotfrte,
  vhlfwdklle, uhlbotklle, vhlaftklle, vhlfwdklte, uhlbotklte, vhlaftklte,
  uhlbotrdle, vhlaftrdle, vfsaftrdle, uhlbotrdte, vhlaftrdte, vfsaftrdte
};
static_assert(vfsaftrdte == 18);

}  // namespace tornev
