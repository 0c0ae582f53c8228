/*
 * Finds where two polylines in the plane cross by trying their segments pair by pair, those of a
 * in the outer loop, and stops at the first admitted crossing. It then returns 0; otherwise it
 * returns 1 and leaves c untouched.
 */
#include "shared/lnln.hpp"

#include <cmath>
#include <cstddef>

namespace shared {

namespace {

constexpr float kTol = 1.0e-6f;

// Parameter p of a segment admitted: within the tolerance, or beyond an
// end of the polyline that its switch frees.
bool admitted(float p, bool first, bool last, int free_start, int free_end) {
  const bool low = p > -kTol || (first && free_start != 0);
  const bool high = p < 1.0f + kTol || (last && free_end != 0);
  return low && high;
}

}  // namespace

int lnln(const Polyline& a, const Polyline& b, Crossing& c, int eas, int eae, int ebs, int ebe) {
  const std::size_t na = a.x.size();
  const std::size_t nb = b.x.size();
  for (std::size_t j = 0; j + 1 < na; ++j) {
    for (std::size_t i = 0; i + 1 < nb; ++i) {
      const float dax = a.x[j + 1] - a.x[j], day = a.y[j + 1] - a.y[j];
      const float dbx = b.x[i + 1] - b.x[i], dby = b.y[i + 1] - b.y[i];
      const float rx = b.x[i] - a.x[j], ry = b.y[i] - a.y[j];
      const float la = std::sqrt(dax * dax + day * day);
      const float lb = std::sqrt(dbx * dbx + dby * dby);
      const float d = dbx * day - dby * dax;
      // The quotient is the sine of the angle between the segments, so the parallel test does not
      // depend on their lengths. The negated form also skips zero lengths and NaN.
      if (!(la > 0.0f && lb > 0.0f && std::fabs(d) / (la * lb) > kTol)) continue;
      // For a from (0, 0) to (2, 0) and b from (1, -1) to (1, 1), d = -4 and u = t = 0.5.
      const float u = (dax * ry - day * rx) / d;
      const float t = (ry * dbx - rx * dby) / d;
      if (!admitted(u, i == 0, i + 2 == nb, ebs, ebe)) continue;
      if (!admitted(t, j == 0, j + 2 == na, eas, eae)) continue;
      c.xc = 0.5f * ((a.x[j] + t * dax) + (b.x[i] + u * dbx));
      c.yc = 0.5f * ((a.y[j] + t * day) + (b.y[i] + u * dby));
      c.wac = a.w[j] + t * (a.w[j + 1] - a.w[j]);
      c.wbc = b.w[i] + u * (b.w[i + 1] - b.w[i]);
      return 0;
    }
  }
  return 1;
}

}  // namespace shared
