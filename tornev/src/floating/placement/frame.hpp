// Points, vectors and the turn of a point about a line: the frame of a
// hinge line or a cant line, found by a search over the corners of a cube
// around the line, and the right-handed turn of a point about its axis.
#pragma once

#include <cmath>
#include <optional>

#include "shared/vec3.hpp"

namespace tornev::placement {

using shared::cross;
using shared::dot;
using shared::length;
using V3 = shared::Vec3;

// The mean of two points, coordinate by coordinate.
inline V3 mean(V3 a, V3 b) { return {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)}; }

// A line from `start` to `end` along `d` (of length `dlen`, unit
// direction `h`).
struct Line {
  V3 start, end, d;
  float dlen = 0;
  V3 h;
};

// Axes about a line: the origin F on the line, the line's unit direction h,
// the second axis from F towards a point off the line, and the third h x d.
struct Frame {
  V3 origin, h, d, e;
};

// The frame through the trial point q: F is the foot of q on the line.
// The foot, and the distance of q from it, as the search reads them.
struct Foot {
  V3 f;
  float distance = 0;
};
inline Foot foot_of(const Line& l, V3 q) {
  const float t = dot(q - l.start, l.h) / l.dlen;
  const V3 f = l.start + t * l.d;
  return {f, length(q - f)};
}
inline Frame frame_through(const Line& l, V3 q) {
  const Foot ft = foot_of(l, q);
  const V3 r = q - ft.f;
  const V3 d = {r.x / ft.distance, r.y / ft.distance, r.z / ft.distance};
  return {ft.f, l.h, d, cross(l.h, d)};
}

// The corners of the cube of edge `size` about `centre` (offsets
// -0.499999 and +0.500001 of the edge per axis, x slowest, z fastest), in
// turn, until one lies farther than size/3 from the line; its frame, or
// none when no corner does.
std::optional<Frame> axes(const Line& l, V3 centre, float size);

// The point turned about the frame's axis by `angle` degrees, right-handed
// about h (the second axis towards the third); a point on the axis stays.
V3 turn(const Frame& f, V3 p, float angle);

}  // namespace tornev::placement
