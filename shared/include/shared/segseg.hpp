// Intersection parameters of two plane segments, in double precision.
#pragma once

namespace shared {

// A point given by three coordinates; only the first two are used.
struct SegPoint {
  float c1 = 0, c2 = 0, c3 = 0;
};

// Bounds on the two parameters and the switches that lift them (a switch
// is on when non-zero): s1lo frees the lower bound of t1, s1hi its upper
// bound, s2lo and s2hi the same for t2.
struct SegBounds {
  int s1lo = 0, s1hi = 0, s2lo = 0, s2hi = 0;
  float t1lo = 0, t1hi = 1, t2lo = 0, t2hi = 1;
};

// Segment 1 runs from a1 (t1 = 0) to b1 (t1 = 1), segment 2 from a2 to b2.
// Returns 0 and leaves t1 and t2 unwritten when a segment has zero length
// or the two are parallel (sine of their angle 1.0e-6 or less); otherwise
// writes t1 and t2 and returns 1 when both lie within their bounds
// (inclusive, unless lifted), 0 when not.
int segseg(SegPoint a1, SegPoint b1, SegPoint a2, SegPoint b2, const SegBounds& bounds, float& t1,
           float& t2);

}  // namespace shared
