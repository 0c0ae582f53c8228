// Where element (i, j) of a network array stands, 0-based from the array's
// first word, first index fastest. A point array of leading dimension idim
// holds grid point (i, j) at (j - 1)*idim + i - 1; a per-panel array of a
// grid of imax points in i holds panel (i, j), the quadrilateral of the
// points (i, j), (i + 1, j), (i + 1, j + 1) and (i, j + 1), at
// (j - 1)*(imax - 1) + i - 1.
#pragma once

#include <cstdint>

namespace tornev {

constexpr std::int64_t point_offset(std::int64_t idim, int i, int j) { return (j - 1) * idim + (i - 1); }

constexpr std::int64_t panel_offset(std::int64_t imax, int i, int j) { return point_offset(imax - 1, i, j); }

}  // namespace tornev
