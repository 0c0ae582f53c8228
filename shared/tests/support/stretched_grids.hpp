// Networks as users bring them: plates and a half cylinder whose points
// are clustered along their grid lines (even, cosine and geometric
// spacings), their lines meeting the edges at right angles, and the
// measures the smoothing tests read off them.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>

#include "shared/surface.hpp"

namespace gridcases {

// The normalised position 0..1 of point k of n along a grid line (k may
// lie between two points).
struct Spacing {
  enum Kind { even, cosine, geometric } kind = even;
  float ratio = 1.0f;  // geometric: each cell this times the one before
  float at(float k, int n) const {
    const float t = (k - 1.0f) / static_cast<float>(n - 1);
    switch (kind) {
      case cosine:
        return 0.5f * (1.0f - std::cos(std::acos(-1.0f) * t));
      case geometric:
        return (std::pow(ratio, k - 1.0f) - 1.0f) /
               (std::pow(ratio, static_cast<float>(n - 1)) - 1.0f);
      case even:
        break;
    }
    return t;
  }
};

// A network of imax by jmax points with the given spacings along i and j:
// the plate 6 by 4 in the plane z = 0, or the half cylinder of radius 2
// about the x axis, 6 long, its axis along i and its half circle along j.
struct Stretched {
  const char* name;
  int imax, jmax;
  Spacing along_i, along_j;
  bool cylinder = false;
  shared::Point at(float i, float j) const {
    const float s = along_i.at(i, imax), t = along_j.at(j, jmax);
    if (!cylinder) return {6.0f * s, 4.0f * t, 0.0f};
    const float a = std::acos(-1.0f) * t;
    return {6.0f * s, 2.0f * std::cos(a), 2.0f * std::sin(a)};
  }
  shared::Point at(int i, int j) const { return at(static_cast<float>(i), static_cast<float>(j)); }
  // The same surface with the points from `keep` lines inside the edges
  // on moved along it: point (i, j) taken at the index position (i + b
  // sin 2 pi s sin pi t, j + b sin pi s sin 2 pi t), s and t its normalised
  // indices.
  shared::Point perturbed(int i, int j, float b, int keep) const {
    if (i <= keep || j <= keep || i > imax - keep || j > jmax - keep) return at(i, j);
    const float pi = std::acos(-1.0f);
    const float s = static_cast<float>(i - 1) / static_cast<float>(imax - 1);
    const float t = static_cast<float>(j - 1) / static_cast<float>(jmax - 1);
    return at(static_cast<float>(i) + b * std::sin(2.0f * pi * s) * std::sin(pi * t),
              static_cast<float>(j) + b * std::sin(pi * s) * std::sin(2.0f * pi * t));
  }
};

// The networks that an edge-orthogonal smoothing must give back unmoved.
inline const Stretched kAtTheirTargets[] = {
    {"plate, even", 25, 17, {}, {}},
    {"plate, cosine along i", 25, 17, {Spacing::cosine}, {}},
    {"plate, geometric 1.15 along i", 25, 17, {Spacing::geometric, 1.15f}, {}},
    {"plate, geometric 1.15 along i, 1.2 along j", 25, 17, {Spacing::geometric, 1.15f},
     {Spacing::geometric, 1.2f}},
    {"half cylinder, cosine along its axis", 25, 17, {Spacing::cosine}, {}, true},
};

using PointAt = std::function<shared::Point(int, int)>;

inline float distance(const shared::Point& a, const shared::Point& b) {
  return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

// The smallest first-cell spacing of a grid: the distance from an edge
// point to its neighbour one line inside, over all four edges.
inline float smallest_first_cell(const PointAt& p, int imax, int jmax) {
  float h = INFINITY;
  for (int i = 1; i <= imax; ++i)
    h = std::min({h, distance(p(i, 1), p(i, 2)), distance(p(i, jmax), p(i, jmax - 1))});
  for (int j = 1; j <= jmax; ++j)
    h = std::min({h, distance(p(1, j), p(2, j)), distance(p(imax, j), p(imax - 1, j))});
  return h;
}

// The largest distance between the points of two grids of one size.
inline float largest_move(const PointAt& a, const PointAt& b, int imax, int jmax) {
  float d = 0.0f;
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= imax; ++i) d = std::max(d, distance(a(i, j), b(i, j)));
  return d;
}

// The angle in degrees between the edge and the grid line that leaves it
// at point m of edge e (0: j = 1, 1: j = jmax, 2: i = 1, 3: i = imax): the
// edge's central difference (one-sided at its ends) against the one-sided
// difference into the grid.
inline float edge_angle(const PointAt& p, int imax, int jmax, int e, int m) {
  const bool along_i = e < 2;
  const int n = along_i ? imax : jmax;
  const int line = e % 2 == 0 ? 1 : (along_i ? jmax : imax), in = e % 2 == 0 ? line + 1 : line - 1;
  auto at = [&](int k, int l) { return along_i ? p(k, l) : p(l, k); };
  const shared::Point lo = at(std::max(m - 1, 1), line), hi = at(std::min(m + 1, n), line);
  const shared::Point c = at(m, line), q = at(m, in);
  const float tx = hi.x - lo.x, ty = hi.y - lo.y, tz = hi.z - lo.z;
  const float cx = q.x - c.x, cy = q.y - c.y, cz = q.z - c.z;
  const float cosine = (tx * cx + ty * cy + tz * cz) / (std::hypot(tx, ty, tz) * std::hypot(cx, cy, cz));
  return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::acos(-1.0f);
}

// The largest departure from a right angle over the middle of the four
// edges, points m with 0.2 < (m - 1)/(n - 1) < 0.8.
inline float largest_skew_mid_edges(const PointAt& p, int imax, int jmax) {
  float d = 0.0f;
  for (int e = 0; e < 4; ++e) {
    const int n = e < 2 ? imax : jmax;
    for (int m = 1; m <= n; ++m) {
      const float t = static_cast<float>(m - 1) / static_cast<float>(n - 1);
      if (t > 0.2f && t < 0.8f) d = std::max(d, std::abs(edge_angle(p, imax, jmax, e, m) - 90.0f));
    }
  }
  return d;
}

}  // namespace gridcases
