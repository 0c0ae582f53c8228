#include "floating/placement/frame.hpp"

namespace tornev::placement {

std::optional<Frame> axes(const Line& l, V3 centre, float size) {
  const float third = size / 3.0f;
  const float first = -1.499999f * size, last = 0.499999f * size;
  // Each offset starts a whole edge below the first corner and takes one
  // edge per trial, until it is no longer below the last.
  for (float ox = first; ox < last;) {
    ox = ox + size;
    for (float oy = first; oy < last;) {
      oy = oy + size;
      for (float oz = first; oz < last;) {
        oz = oz + size;
        const V3 q = {centre.x + ox, centre.y + oy, centre.z + oz};
        if (foot_of(l, q).distance > third) return frame_through(l, q);
      }
    }
  }
  return std::nullopt;
}

V3 turn(const Frame& f, V3 p, float angle) {
  const float pi = std::acos(-1.0f);
  const V3 r = p - f.origin;
  const float a = dot(r, f.h), c = dot(r, f.d), b = dot(r, f.e);
  const float rho = std::sqrt(b * b + c * c);
  if (!(rho > 0.0f)) return p;
  const float theta = std::atan2(b, c) + angle * pi / 180.0f;
  const float rc = rho * std::cos(theta), rs = rho * std::sin(theta);
  return {f.origin.x + a * f.h.x + rc * f.d.x + rs * f.e.x, f.origin.y + a * f.h.y + rc * f.d.y + rs * f.e.y,
          f.origin.z + a * f.h.z + rc * f.d.z + rs * f.e.z};
}

}  // namespace tornev::placement
