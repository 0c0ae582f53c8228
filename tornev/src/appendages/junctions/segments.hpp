// The nearest-point search on a polyline. A segment k, from point k to
// point k + 1, is kept as its direction D = P(k+1) - P(k), its middle
// M = (P(k) + P(k+1))/2, M·D and |D|², so that a point P costs one dot
// product and one division to find the parameter t of its projection on
// the segment, counted from the middle in units of the segment's length:
// t = (P·D - M·D)/|D|², clamped to [-0.5, 0.5]; a segment of zero length
// (two equal points) takes t = 0, its middle. The point at t is M + t·D on
// the segment itself, or on a companion segment at the same fraction.
#pragma once

#include <vector>

#include "shared/array.hpp"
#include "shared/vec3.hpp"

namespace tornev::junctions {

using shared::Vec3;

struct Segment {
  Vec3 d, m;
  float md = 0, dd = 0;
};

// The segments of the polyline of n points x, y, z (n - 1 of them; none
// for fewer than two points).
inline std::vector<Segment> segments_of(shared::View1<const float> x, shared::View1<const float> y,
                                        shared::View1<const float> z, int n) {
  std::vector<Segment> s(n >= 2 ? static_cast<std::size_t>(n - 1) : 0);
  for (int k = 1; k < n; ++k) {
    const Vec3 a{x(k), y(k), z(k)}, b{x(k + 1), y(k + 1), z(k + 1)};
    Segment& e = s[static_cast<std::size_t>(k - 1)];
    e.d = b - a;
    e.m = 0.5f * (b + a);
    e.md = dot(e.m, e.d);
    e.dd = dot(e.d, e.d);
  }
  return s;
}

inline float parameter(const Segment& s, Vec3 p) {
  float t = s.dd > 0.0f ? (dot(p, s.d) - s.md) / s.dd : 0.0f;
  if (t < -0.5f)
    t = -0.5f;
  else if (t > 0.5f)
    t = 0.5f;
  return t;
}

inline Vec3 at(const Segment& s, float t) { return s.m + t * s.d; }

// The running minimum of a search: the first candidate always becomes the
// best, a later one only when it is strictly nearer.
struct Nearest {
  bool found = false;
  float dist = 0;

  bool take(float d) {
    if (found && !(d < dist)) return false;
    found = true;
    dist = d;
    return true;
  }
};

}  // namespace tornev::junctions
