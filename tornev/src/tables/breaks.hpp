// The rudder piercings of the hull waterline: where each face of the
// forward rudder and of the rudder meets the waterline, and the nearest
// position on the hull's end slices. 60 four-byte slots, all 0 at start:
// 56 reals and 4 integer flags; the number beside each name is its first
// slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/slots.hpp"

namespace tornev {

// Seven values of each of the two sides: element (s, k) at 2(k - 1) + s.
struct SideRecords {
  float v[14]{};

  float& operator()(int s, int k) { return v[index(s, k)]; }
  float operator()(int s, int k) const { return v[index(s, k)]; }

 private:
  static int index(int s, int k) {
#ifdef SHARED_BOUNDS_CHECK
    if (s < 1 || s > 2) shared::array_bounds_failure("index out of range", 1, s, 2);
    if (k < 1 || k > 7) shared::array_bounds_failure("index out of range", 2, k, 7);
#endif
    return 2 * (k - 1) + s - 1;
  }
};

// A crossing record (segfr, segrd) of face s: 1 the fractional point
// number along the root line, 2-4 x, y, z, 5-7 the root line's three
// further values, 7 being the chordwise position on the face (1 at the
// leading edge, (n + 1)/2 at the trailing edge). A nearest-waterline
// record (brkfr, brkrd): 1 the fractional point number along the end
// slice, 2-4 x, y, z, 5 the slice parameter, 6, 7 the hull-grid xsi and
// eta.
struct Breaks {
  SideRecords brkfr;                // 1-14: forward rudder, nearest on the first slice
  SideRecords segfr;                // 15-28: forward rudder, root face s with the waterline
  SideRecords brkrd;                // 29-42: rudder, nearest on the last slice
  SideRecords segrd;                // 43-56: rudder, root face s with the waterline
  Small<std::int32_t, 2> lsegfr;    // 57, 58: 1 when forward-rudder crossing s was found
  Small<std::int32_t, 2> lsegrd;    // 59, 60: 1 when rudder crossing s was found
};

static_assert(sizeof(Breaks) == 4 * 60);
TORNEV_SLOT(Breaks, brkfr, 1);
TORNEV_SLOT(Breaks, segfr, 15);
TORNEV_SLOT(Breaks, brkrd, 29);
TORNEV_SLOT(Breaks, segrd, 43);
TORNEV_SLOT(Breaks, lsegfr, 57);
TORNEV_SLOT(Breaks, lsegrd, 59);

}  // namespace tornev
