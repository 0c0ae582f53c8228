/*
 * Moves points by heel, trim and sink, each for a single point in place and for a whole grid
 * through the point version. Angles are in degrees, and the rotations turn about the point (xrp,
 * yrp, zrp).
 */
#include "shared/attitude.hpp"

#include <cmath>

namespace shared {

namespace {

float radians(float degrees) {
  const float pi = std::acos(-1.0f);
  return degrees * (pi / 180.0f);
}

}  // namespace

void heels(const Attitude& a, float& y, float& z) {
  const float h = radians(a.heel);
  const float c = std::cos(h), s = std::sin(h);
  // Offsets are taken before y and z are overwritten; a heel of 90 turns the offset (1, 0) into
  // (0, 1).
  const float dy = y - a.yrp, dz = z - a.zrp;
  y = a.yrp + dy * c - dz * s;
  z = a.zrp + dy * s + dz * c;
}

void trims(const Attitude& a, float& x, float& y) {
  const float t = radians(a.trim);
  const float c = std::cos(t), s = std::sin(t);
  const float dx = x - a.xrp, dy = y - a.yrp;
  x = a.xrp + dx * c - dy * s;
  y = a.yrp + dx * s + dy * c;
}

void sinks(const Attitude& a, float& y) { y = y + a.sink; }

void heels(const Attitude& a, Grid g) {
  for (int j = 1; j <= g.jmax; ++j)
    for (int i = 1; i <= g.imax; ++i) heels(a, g.y(i, j), g.z(i, j));
}

void trims(const Attitude& a, Grid g) {
  for (int j = 1; j <= g.jmax; ++j)
    for (int i = 1; i <= g.imax; ++i) trims(a, g.x(i, j), g.y(i, j));
}

void sinks(const Attitude& a, Grid g) {
  for (int j = 1; j <= g.jmax; ++j)
    for (int i = 1; i <= g.imax; ++i) sinks(a, g.y(i, j));
}

}  // namespace shared
