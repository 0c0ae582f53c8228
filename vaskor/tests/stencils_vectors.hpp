// Vectors in double precision for the expected values of the stencil
// tests.
#pragma once

#include <cmath>

namespace vaskor::test::stencil_vectors {

struct V {
  double x = 0, y = 0, z = 0;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V operator*(double f, V a) { return {f * a.x, f * a.y, f * a.z}; }
inline double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V cross(V a, V b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline V unit(V a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

constexpr double kFourPi = 4.0 * 3.14159265358979;

}  // namespace vaskor::test::stencil_vectors
