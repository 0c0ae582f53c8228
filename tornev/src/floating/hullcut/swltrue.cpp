// The length of a waterline of one point per hull i-line, by chords or
// following the slices between the points.
#include <algorithm>
#include <cmath>

#include "floating/hullcut/hullcut.hpp"

namespace tornev {

namespace {

float distance(const CutPoint& a, const CutPoint& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The point of slice k at the parameter v, its segment searched by steps
// from the last one found.
CutPoint on_slice(const CutSet& c, int k, float v, int& at) {
  const int n = c.n(k);
  if (n < 2) return c.point(1, k);
  at = std::clamp(at, 1, n - 1);
  while (at < n - 1 && c.s(at + 1, k) < v) ++at;
  while (at > 1 && c.s(at, k) > v) --at;
  const float s0 = c.s(at, k), s1 = c.s(at + 1, k);
  const float t = s1 != s0 ? (v - s0) / (s1 - s0) : 0.0f;
  CutPoint p;
  p.x = c.x(at, k) + t * (c.x(at + 1, k) - c.x(at, k));
  p.y = c.y(at, k) + t * (c.y(at + 1, k) - c.y(at, k));
  p.z = c.z(at, k) + t * (c.z(at + 1, k) - c.z(at, k));
  return p;
}

}  // namespace

float swltrue(const CutSet& side_slices, Reals1 x, Reals1 y, Reals1 z, Reals1 splace, int ib, int ie, int mode,
              Reals1 seg) {
  float total = 0.0f;
  for (int m = ib; m <= ie - 1; ++m) {
    CutPoint from{x(m), y(m), z(m)};
    float length = 0.0f;
    if (mode < 3) {
      length = distance(from, {x(m + 1), y(m + 1), z(m + 1)});
    } else {
      int at0 = 1, at1 = 1;
      for (int q = 1; q <= mode - 1; ++q) {
        const float f = static_cast<float>(q) / static_cast<float>(mode - 1);
        const float v = splace(m) + f * (splace(m + 1) - splace(m));
        const CutPoint p0 = on_slice(side_slices, m, v, at0), p1 = on_slice(side_slices, m + 1, v, at1);
        CutPoint blend{(1.0f - f) * p0.x + f * p1.x, (1.0f - f) * p0.y + f * p1.y, (1.0f - f) * p0.z + f * p1.z};
        if (q == mode - 1) blend = on_slice(side_slices, m + 1, splace(m + 1), at1);
        length += distance(from, blend);
        from = blend;
      }
    }
    seg(m) = length;
    total += length;
  }
  return total;
}

}  // namespace tornev
