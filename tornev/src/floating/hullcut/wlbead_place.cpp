// The first steps of every re-gridding iteration: the points placed on
// their slices at splace and each side's waterline measured, the spacing
// asked of the points and the relaxation toward it, and the two sides'
// ends brought together.
#include <algorithm>
#include <cmath>

#include "floating/hullcut/regrid.hpp"
#include "shared/arc.hpp"
#include "shared/vink.hpp"

namespace tornev {

// Finds, for each station, the segment of its slice that holds splace and interpolates position
// and surface coordinates linearly along it. Runs before request_spacing, which needs wllen, and
// blend_ends, which needs snorm.
void Regrid::place_points() {
  const HullSlices& h = a.slices;
  const CutSet& c = h.cuts;
  const auto& b = t.breaks;
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    for (int i = 1; i <= iohl; ++i) {
      const int col = h.column(i, s);
      const int np = c.n(col);
      const float sp = a.splace(i, s);
      auto p = [&](int k) { return c.s(k, col); };
      int k = 0;
      for (int q = 1; q <= np - 1 && k == 0; ++q)
        if (p(q + 1) - p(q) > 1.0e-6f && p(q + 1) >= sp) k = q;
      // Reached with k still 0 only when no usable segment ends at or beyond sp: the last usable
      // one is then extrapolated, with f above 1.
      for (int q = np - 1; q >= 1 && k == 0; --q)
        if (p(q + 1) - p(q) > 1.0e-6f && p(q) <= sp) k = q;
      if (k == 0) k = 1;
      const float dp = p(k + 1) - p(k);
      const float f = dp != 0.0f ? (sp - p(k)) / dp : 0.0f;
      auto at = [&](Reals2 v) { return v(k, col) + f * (v(k + 1, col) - v(k, col)); };
      a.wl.x(i, s) = at(c.x);
      a.wl.y(i, s) = at(c.y);
      a.wl.z(i, s) = at(c.z);
      a.wl.xsi(i, s) = at(c.xsi);
      a.wl.eta(i, s) = at(c.eta);
    }
    // Where a rudder pierces the surface the side ends at its piercing.
    auto pierced = [&](int i, const SideRecords& r) {
      a.wl.x(i, s) = r(s, 2), a.wl.y(i, s) = r(s, 3), a.wl.z(i, s) = r(s, 4);
      a.wl.xsi(i, s) = r(s, 6), a.wl.eta(i, s) = r(s, 7);
    };
    if (t.logics.lfrud && b.lsegfr(s) != 0) pierced(1, b.brkfr);
    if (t.logics.lrudr && b.lsegrd(s) != 0) pierced(iohl, b.brkrd);
    const std::span<float> sw = first_n(a.wl.s, s, iohl);
    shared::arc3(first_n(a.wl.x, s, iohl), first_n(a.wl.y, s, iohl), first_n(a.wl.z, s, iohl), sw);
    // The length must be taken before arcn turns the same span into fractions.
    wllen[s] = a.wl.s(iohl, s);
    shared::arcn(sw);
    for (int i = 1; i <= iohl; ++i) {
      a.snorm(i, s) = a.wl.s(i, s);
      // snorm keeps the plain fraction, while wl.s runs from swlfwd to swlaft: with 0.1 and 0.9, a
      // fraction of 0.25 becomes 0.3.
      a.wl.s(i, s) = swlfwd[s] + (swlaft[s] - swlfwd[s]) * a.wl.s(i, s);
    }
  }
  t.iconst.iside = 3;
}

void Regrid::request_spacing() {
  dsreqmax = 0.0f;
  const float both = wllen[1] + wllen[2];
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    // The mean length over the side's own gives both sides equal end spacing in length: for sides
    // of 8 and 12 and a dsihl of 0.01, the fractions 0.0125 and 0.0083 both mean 0.1.
    const float bow = t.rclust.dsihl(1, 1) * 0.5f * both / wllen[s];
    const float stern = t.rclust.dsihl(2, 1) * 0.5f * both / wllen[s];
    shared::vinkiter(first_n(a.sreq, s, iohl), 0.0f, 1.0f, bow, stern, shared::kTwoSided);
    for (int i = 1; i <= iohl; ++i) {
      const float d = swlfwd[s] + (swlaft[s] - swlfwd[s]) * a.sreq(i, s) - a.srelax(i, s);
      // The measure takes the whole gap, though only half of it is closed below.
      dsreqmax = std::max(dsreqmax, std::fabs(d));
      a.srelax(i, s) = a.srelax(i, s) + 0.5f * d;
    }
  }
  t.iconst.iside = 3;
}

void Regrid::blend_ends() {
  const Reals2 from[3] = {a.wl.x, a.wl.y, a.wl.z};
  R2* to[3] = {&xwlb, &ywlb, &zwlb};
  for (int c = 0; c < 3; ++c) {
    const Reals2 q = from[c];
    R2& b = *to[c];
    const float bow = 0.5f * (q(1, 1) + q(1, 2)), stern = 0.5f * (q(iohl, 1) + q(iohl, 2));
    const float d[3] = {0.0f, bow - q(1, 1), bow - q(1, 2)};
    const float e[3] = {0.0f, stern - q(iohl, 1), stern - q(iohl, 2)};
    for (int s = 1; s <= 2; ++s) {
      b(1, s) = bow;
      b(iohl, s) = stern;
      // The end shifts blend linearly along snorm: 0.2 at the bow and -0.1 at the stern move a
      // point halfway by 0.05.
      for (int i = 2; i <= iohl - 1; ++i) b(i, s) = q(i, s) + d[s] + (e[s] - d[s]) * a.snorm(i, s);
    }
  }
}

}  // namespace tornev
