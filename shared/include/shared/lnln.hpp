// The first crossing of two plane polylines.
#pragma once

#include <span>

namespace shared {

// A plane polyline (x, y) with a third value w carried at each point; the
// three arrays have the same length.
struct Polyline {
  std::span<const float> x, y, w;
};

// Where the crossing lies and the carried values interpolated there.
struct Crossing {
  float xc = 0, yc = 0;  // midpoint of the two parametric points
  float wac = 0, wbc = 0;
};

// Scans the segment pairs of A (outer) and B (inner) in order and takes
// the first pair that crosses within a tolerance of 1.0e-6 on both
// parameters; eas and eae free the start and the end of A, ebs and ebe
// those of B (a switch is on when non-zero), letting the first or last
// segment extend without limit. Nearly parallel pairs (sine of their
// angle 1.0e-6 or less) and zero-length segments are skipped. Returns 0
// when a crossing is found and written into c, 1 when there is none (c
// is then not written).
int lnln(const Polyline& a, const Polyline& b, Crossing& c, int eas, int eae, int ebs, int ebe);

}  // namespace shared
