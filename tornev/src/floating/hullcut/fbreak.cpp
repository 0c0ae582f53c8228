// For every rudder crossing found on the first cut, the nearest position
// on the re-cut end slice of its side: the forward rudder on the first
// slice, the rudder on the last.
#include <cmath>

#include "floating/hullcut/hullcut.hpp"

namespace tornev {

namespace {

void nearest(const HullSlices& h, int station, const SideRecords& seg, const shared::Small<std::int32_t, 2>& lseg,
             SideRecords& brk) {
  const CutSet& c = h.cuts;
  for (int s = 1; s <= 2; ++s) {
    if (lseg(s) == 0) continue;
    const int k = h.column(station, s);
    const int n = c.n(k);
    if (n < 1) continue;
    const float qx = seg(s, 2), qy = seg(s, 3), qz = seg(s, 4);
    // A slice of one point is its own nearest position.
    int best = 1;
    float fraction = 0.0f, dist = 0.0f;
    for (int j = 1; j <= n - 1; ++j) {
      const float dx = c.x(j + 1, k) - c.x(j, k), dy = c.y(j + 1, k) - c.y(j, k), dz = c.z(j + 1, k) - c.z(j, k);
      const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
      int m = j;
      float t = 0.0f;
      float ex, ey, ez;
      if (length > 0.0f) {
        t = (dx * (qx - c.x(j, k)) + dy * (qy - c.y(j, k)) + dz * (qz - c.z(j, k))) / (length * length);
        t = std::fmin(std::fmax(t, 0.0f), 1.0f);
        ex = qx - (c.x(j, k) + t * dx), ey = qy - (c.y(j, k) + t * dy), ez = qz - (c.z(j, k) + t * dz);
      } else {
        m = j + 1;
        ex = qx - c.x(m, k), ey = qy - c.y(m, k), ez = qz - c.z(m, k);
      }
      const float d = std::sqrt(ex * ex + ey * ey + ez * ez);
      if (j == 1 || d < dist) best = m, fraction = t, dist = d;
    }
    // With the fraction 0 the values of the point itself, which may be the
    // slice's last.
    auto at = [&](Reals2 v) {
      return fraction == 0.0f ? v(best, k) : v(best, k) + fraction * (v(best + 1, k) - v(best, k));
    };
    brk(s, 1) = static_cast<float>(best) + fraction;
    brk(s, 2) = at(c.x);
    brk(s, 3) = at(c.y);
    brk(s, 4) = at(c.z);
    brk(s, 5) = at(c.s);
    brk(s, 6) = at(c.xsi);
    brk(s, 7) = at(c.eta);
  }
}

}  // namespace

void fbreak(State& t, const HullSlices& h) { nearest(h, 1, t.breaks.segfr, t.breaks.lsegfr, t.breaks.brkfr); }

void rbreak(State& t, const HullSlices& h) { nearest(h, h.iohl, t.breaks.segrd, t.breaks.lsegrd, t.breaks.brkrd); }

}  // namespace tornev
