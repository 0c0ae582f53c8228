// Where the forward rudder and the rudder pierce the hull waterline: per
// side the point of the end slice nearest to the crossing and the crossing
// of the root face with the waterline, seven values each, and the flags
// that say which crossings were found. 60 four-byte slots, all 0 at start;
// the number beside each name is its slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/slots.hpp"

namespace tornev {

// Seven values of one record per side: value k of side s at 2*(k - 1) + s.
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

struct Breaks {
  SideRecords brkfr;               // 1-14: forward rudder, nearest point of the first slice
  SideRecords segfr;               // 15-28: forward rudder, crossing of root face s (k = 7: chordwise position)
  SideRecords brkrd;               // 29-42: rudder, nearest point of the last slice
  SideRecords segrd;               // 43-56: rudder, crossing of root face s
  Small<std::int32_t, 2> lsegfr;   // 57, 58: forward-rudder crossing found on face s
  Small<std::int32_t, 2> lsegrd;   // 59, 60: rudder crossing found on face s
};

static_assert(sizeof(Breaks) == 4 * 60);
TORNEV_SLOT(Breaks, brkfr, 1);
TORNEV_SLOT(Breaks, segfr, 15);
TORNEV_SLOT(Breaks, brkrd, 29);
TORNEV_SLOT(Breaks, segrd, 43);
TORNEV_SLOT(Breaks, lsegfr, 57);
TORNEV_SLOT(Breaks, lsegrd, 59);

}  // namespace tornev
