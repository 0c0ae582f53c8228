// The component networks that the force models read at the trial attitude:
// each database as placed (its points) and the centroids, unit normals and
// areas of its panels, by their pointer slots and sizes.
#pragma once

#include "shared/attitude.hpp"
#include "shared/grid.hpp"
#include "state.hpp"

namespace tornev {

struct ComponentSlots {
  Pointer x, y, z;                 // the database at the current attitude
  Pointer xc, yc, zc, xn, yn, zn;  // its panel centroids and unit normals
  Pointer area;                    // its panel areas
  std::int32_t ISizes::*ii;        // points around (both faces, whole girth)
  std::int32_t ISizes::*ji;        // points along
};

namespace component {
inline constexpr ComponentSlots keel{ptr::mxckdb, ptr::myckdb, ptr::mzckdb, ptr::mkxcc, ptr::mkycc,
                                     ptr::mkzcc,  ptr::mkxnc,  ptr::mkync,  ptr::mkznc, ptr::mkarea,
                                     &ISizes::iikl, &ISizes::jikl};
inline constexpr ComponentSlots bulb{ptr::mxcbdb, ptr::mycbdb, ptr::mzcbdb, ptr::mbxcc, ptr::mbycc,
                                     ptr::mbzcc,  ptr::mbxnc,  ptr::mbync,  ptr::mbznc, ptr::mbarea,
                                     &ISizes::iibl, &ISizes::jibl};
inline constexpr ComponentSlots wing{ptr::mxcwdb, ptr::mycwdb, ptr::mzcwdb, ptr::mwxcc, ptr::mwycc,
                                     ptr::mwzcc,  ptr::mwxnc,  ptr::mwync,  ptr::mwznc, ptr::mwarea,
                                     &ISizes::iiwg, &ISizes::jiwg};
inline constexpr ComponentSlots rudder{ptr::mxcrdb, ptr::mycrdb, ptr::mzcrdb, ptr::mrxcc, ptr::mrycc,
                                       ptr::mrzcc,  ptr::mrxnc,  ptr::mrync,  ptr::mrznc, ptr::mrarea,
                                       &ISizes::iird, &ISizes::jird};
inline constexpr ComponentSlots forward_rudder{ptr::mxcfdb, ptr::mycfdb, ptr::mzcfdb, ptr::mfxcc, ptr::mfycc,
                                               ptr::mfzcc,  ptr::mfxnc,  ptr::mfync,  ptr::mfznc, ptr::mfarea,
                                               &ISizes::iifr, &ISizes::jifr};
}  // namespace component

// Rows `first` to `first + rows - 1` of a component's database points (the
// whole network from row 1 with its full row count by default).
inline shared::Grid database(State& t, const ComponentSlots& c, int first = 1, int rows = -1) {
  const int ii = t.isizes.*c.ii;
  const int n = rows < 0 ? t.isizes.*c.ji : rows;
  const std::int64_t offset = static_cast<std::int64_t>(first - 1) * ii;
  auto at = [&](Pointer p) { return t.work.reals(t.ipoint(p.side(1)) + offset, ii, n); };
  return {at(c.x), at(c.y), at(c.z), ii, n};
}

// Panel rows `first` to `first + rows - 1` of a component (ii - 1 panels per
// row); rows must be at least 1, so that no view starts past the arrays.
struct PanelRows {
  shared::View2<const float> xc, yc, zc, xn, yn, zn, area;
  int ni = 0, nj = 0;
};
inline PanelRows panel_rows(State& t, const ComponentSlots& c, int first, int rows) {
  const int ni = t.isizes.*c.ii - 1;
  const std::int64_t offset = static_cast<std::int64_t>(first - 1) * ni;
  auto at = [&](Pointer p) { return shared::View2<const float>(t.work.reals(t.ipoint(p.side(1)) + offset, ni, rows)); };
  return {at(c.xc), at(c.yc), at(c.zc), at(c.xn), at(c.yn), at(c.zn), at(c.area), ni, rows};
}

}  // namespace tornev
