// Cumulative arc length along a polyline and its normalisation to a
// parameter running from 0 to 1.
#pragma once

#include <span>

namespace shared {

// s(1) = 0 and s(k) = s(k-1) + |P(k) - P(k-1)| over the points (x, y),
// k = 2..n with n = x.size(); y and s hold at least n entries. The
// lengths are not normalised. With one point only s(1) is written.
void arc2(std::span<const float> x, std::span<const float> y, std::span<float> s);

// The same over the points (x, y, z).
void arc3(std::span<const float> x, std::span<const float> y, std::span<const float> z,
          std::span<float> s);

// Divides every entry by the last one, so that an arc-length array
// becomes a parameter from 0 to 1; a last entry of exactly 0.0 leaves the
// array unchanged.
void arcn(std::span<float> s);

}  // namespace shared
