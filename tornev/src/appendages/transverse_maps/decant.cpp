// The cant-plane rotation: points of a canted foil or its wake turned out of
// the foil's cant plane (decant) or into it (recant) about the canting axis,
// the keel wake baseline, each about the axis's point at its own station.
#include <cmath>
#include <span>

#include "shared/intrp.hpp"
#include "appendages/transverse_maps/maps.hpp"

namespace tornev::maps {

namespace {

// The turn of one point by the angle sign·cant about its pivot. The pivot
// is the axis's y and z interpolated at x, continued along the axis's end
// segments beyond them (one query at a time gives the pivots of a whole
// array, each as its own).
void turn(const CantAxis& axis, float c, float x, float& y, float& z) {
  float y0 = 0.0f, z0 = 0.0f;
  const auto n = static_cast<std::size_t>(axis.n);
  shared::intrp2(std::span(axis.x.data(), n), std::span(axis.y.data(), n), std::span(axis.z.data(), n),
                 std::span(&x, 1), std::span(&y0, 1), std::span(&z0, 1));
  const float dy = y - y0, dz = z - z0;
  const float r = std::sqrt(dz * dz + dy * dy);
  if (r > 0.0f) {
    const float theta = std::atan2(dz, dy) + c;
    y = y0 + r * std::cos(theta);
    z = z0 + r * std::sin(theta);
  }
}

// The angle in radians, pi·cant/180 with pi = arccos(-1) in single
// precision.
float radians(float cant) { return std::acos(-1.0f) * cant / 180.0f; }

void turn_all(const CantAxis& axis, float c, View1<const float> x, View1<float> y, View1<float> z, int n) {
  for (int k = 1; k <= n; ++k) turn(axis, c, x(k), y(k), z(k));
}

}  // namespace

void decant(const CantAxis& axis, float cant, View1<const float> x, View1<float> y, View1<float> z, int n) {
  if (cant == 0.0f || axis.n < 1) return;
  turn_all(axis, -radians(cant), x, y, z, n);
}

void recant(const CantAxis& axis, float cant, View1<const float> x, View1<float> y, View1<float> z, int n) {
  if (cant == 0.0f || axis.n < 1) return;
  turn_all(axis, radians(cant), x, y, z, n);
}

void decant(const CantAxis& axis, float cant, float x, float& y, float& z) {
  if (cant == 0.0f || axis.n < 1) return;
  turn(axis, -radians(cant), x, y, z);
}

void recant(const CantAxis& axis, float cant, float x, float& y, float& z) {
  if (cant == 0.0f || axis.n < 1) return;
  turn(axis, radians(cant), x, y, z);
}

void decant(State& t, View1<const float> x, View1<float> y, View1<float> z, int n) {
  decant(cant_axis(t), t.rcants.cantcr, x, y, z, n);
}

void recant(State& t, View1<const float> x, View1<float> y, View1<float> z, int n) {
  recant(cant_axis(t), t.rcants.cantcr, x, y, z, n);
}

}  // namespace tornev::maps
