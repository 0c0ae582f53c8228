// The rudder waterline crossings of the hull cut: where the root lines of
// the forward rudder and of the rudder meet the hull waterline on each
// side, as the hull cut finds them and the rudder cuts and the hull
// integration read them. 60 four-byte slots, all 0 at start; the number
// beside each name is its slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tables/slots.hpp"

namespace tornev {

// Seven values for each of the two sides, the side fastest: element (s, k)
// at 2(k - 1) + s.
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
  SideRecords brkfr;               // 1-14: forward rudder, the nearest point of the first slice of side s
  SideRecords segfr;               // 15-28: forward rudder, crossing of root face s with the waterline:
                                   //   (s, 1) fractional root point, (s, 2..4) x, y, z, (s, 5..7) xsi, eta, t
  SideRecords brkrd;               // 29-42: rudder, the nearest point of the last slice of side s
  SideRecords segrd;               // 43-56: rudder, crossing of root face s with the waterline
  Small<std::int32_t, 2> lsegfr;   // 57, 58: 1 when the forward-rudder crossing of side s was found
  Small<std::int32_t, 2> lsegrd;   // 59, 60: 1 when the rudder crossing of side s was found
};

static_assert(sizeof(Breaks) == 4 * 60);
TORNEV_SLOT(Breaks, brkfr, 1);
TORNEV_SLOT(Breaks, segfr, 15);
TORNEV_SLOT(Breaks, brkrd, 29);
TORNEV_SLOT(Breaks, segrd, 43);
TORNEV_SLOT(Breaks, lsegfr, 57);
TORNEV_SLOT(Breaks, lsegrd, 59);

}  // namespace tornev
