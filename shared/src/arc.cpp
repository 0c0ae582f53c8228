/*
 * Sums straight segment lengths along points in the plane or in space, and scales such a running
 * sum by its last entry, so that arc2 or arc3 followed by arcn gives parameters from 0 to 1.
 */
#include "shared/arc.hpp"

#include <cmath>
#include <cstddef>

namespace shared {

void arc2(std::span<const float> x, std::span<const float> y, std::span<float> s) {
  if (x.empty()) return;
  s[0] = 0.0f;
  for (std::size_t k = 1; k < x.size(); ++k) {
    const float dx = x[k] - x[k - 1];
    const float dy = y[k] - y[k - 1];
    s[k] = s[k - 1] + std::sqrt(dx * dx + dy * dy);
  }
}

void arc3(std::span<const float> x, std::span<const float> y, std::span<const float> z,
          std::span<float> s) {
  if (x.empty()) return;
  s[0] = 0.0f;
  for (std::size_t k = 1; k < x.size(); ++k) {
    const float dx = x[k] - x[k - 1];
    const float dy = y[k] - y[k - 1];
    const float dz = z[k] - z[k - 1];
    s[k] = s[k - 1] + std::sqrt(dx * dx + dy * dy + dz * dz);
  }
}

void arcn(std::span<float> s) {
  if (s.empty()) return;
  const float d = s.back();
  // A curve of zero total length keeps its values, as dividing would give 0/0.
  if (d == 0.0f) return;
  for (float& v : s) v = v / d;
}

}  // namespace shared
