// The component networks that the force models read at the trial attitude:
// each database as placed (its points) and the centroids, unit normals and
// areas of its panels, from the component's row of the appendage table:
// its database at the current attitude, ii points around (both faces, the
// whole girth) by ji along.
#pragma once

#include "shared/attitude.hpp"
#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev {

// Rows `first` to `first + rows - 1` of a component's database points (the
// whole network from row 1 with its full row count by default).
inline shared::Grid database(State& t, const Appendage& c, int first = 1, int rows = -1) {
  const int ii = t.isizes.*c.ii;
  const int n = rows < 0 ? t.isizes.*c.ji : rows;
  const std::int64_t offset = static_cast<std::int64_t>(first - 1) * ii;
  auto at = [&](Pointer p) { return t.work.reals(t.ipoint(p.side(1)) + offset, ii, n); };
  const Triple& d = c.db.current;
  return {at(d.x), at(d.y), at(d.z), ii, n};
}

// Panel rows `first` to `first + rows - 1` of a component (ii - 1 panels per
// row); rows must be at least 1, so that no view starts past the arrays.
struct PanelRows {
  shared::View2<const float> xc, yc, zc, xn, yn, zn, area;
  int ni = 0, nj = 0;
};
inline PanelRows panel_rows(State& t, const Appendage& c, int first, int rows) {
  const int ni = t.isizes.*c.ii - 1;
  const std::int64_t offset = static_cast<std::int64_t>(first - 1) * ni;
  auto at = [&](Pointer p) { return shared::View2<const float>(t.work.reals(t.ipoint(p.side(1)) + offset, ni, rows)); };
  const Triple &m = c.db.current_centroids, &n = c.db.current_normals;
  return {at(m.x), at(m.y), at(m.z), at(n.x), at(n.y), at(n.z), at(c.db.area), ni, rows};
}

}  // namespace tornev
