/*
 * Intersects the lines through two segments by solving a1 + t1 d1 = a2 + t2 d2 with Cramer's rule,
 * then tests both parameters against the bounds.
 */
#include "shared/segseg.hpp"

#include <cmath>

namespace shared {

int segseg(SegPoint a1, SegPoint b1, SegPoint a2, SegPoint b2, const SegBounds& bounds, float& t1,
           float& t2) {
  // Differences in single precision, everything after them in double.
  const double d1x = b1.c1 - a1.c1, d1y = b1.c2 - a1.c2;
  const double d2x = b2.c1 - a2.c1, d2y = b2.c2 - a2.c2;
  const double rx = a2.c1 - a1.c1, ry = a2.c2 - a1.c2;
  const double l1 = std::sqrt(d1x * d1x + d1y * d1y);
  const double l2 = std::sqrt(d2x * d2x + d2y * d2y);
  const double det = d2x * d1y - d2y * d1x;
  // det over the lengths is the sine of the angle between the segments. Near-parallel or
  // zero-length ones return with t1 and t2 unset.
  if (l1 <= 0.0 || l2 <= 0.0 || std::fabs(det) / (l1 * l2) <= static_cast<double>(1.0e-6f)) return 0;
  t1 = static_cast<float>((ry * d2x - rx * d2y) / det);
  t2 = static_cast<float>((d1x * ry - d1y * rx) / det);
  // A nonzero flag lifts its bound. t1 and t2 are set even when the result is 0.
  const bool ok = (bounds.s1lo != 0 || bounds.t1lo <= t1) && (bounds.s1hi != 0 || t1 <= bounds.t1hi) &&
                  (bounds.s2lo != 0 || bounds.t2lo <= t2) && (bounds.s2hi != 0 || t2 <= bounds.t2hi);
  return ok ? 1 : 0;
}

}  // namespace shared
