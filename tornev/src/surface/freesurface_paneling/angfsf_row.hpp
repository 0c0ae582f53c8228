// One row of a free-surface side as angfsf sets its targets: the inner row
// on the hull waterline or the outer boundary, its tangent and the vector
// of the grid line that leaves each of its points, and the angle between
// them. The inner row's stage (the bow and stern regions) is a step of its
// own.
#pragma once

#include <cmath>

#include "surface/freesurface_paneling/paneling.hpp"
#include "shared/vec3.hpp"

namespace tornev::fspanel::detail {

using shared::Vec3;

struct Vectors {
  shared::View1<float> x, y, z;
  Vec3 get(int m) const { return {x(m), y(m), z(m)}; }
  void set(int m, Vec3 v) const { x(m) = v.x, y(m) = v.y, z(m) = v.z; }
};

struct Row {
  shared::ConstGrid g;
  int j0 = 1;         // the row
  int n = 0;          // its points
  float sgn = 1;      // -1 port, +1 starboard
  shared::View1<const float> s;                // normalised arc length along it
  shared::View1<float> deltas, angles, anglei;  // its targets
  Vectors tangent, target;                      // per point
  Vec3 v1, vn;                                  // this side's first cells at its two ends

  Vec3 point(int i) const { return {g.x(i, j0), g.y(i, j0), g.z(i, j0)}; }
};

// The angle between the tangent and the vector e: a right angle when
// either is shorter than 1.0e-6, else the arc cosine of their cosine
// limited to [-1, 1].
inline float angle_between(Vec3 tangent, Vec3 e) {
  const float pi = std::acos(-1.0f);
  const float a = shared::length(tangent), b = shared::length(e);
  if (a < 1.0e-6f || b < 1.0e-6f) return pi / 2.0f;
  float c = shared::dot(tangent, e) / (a * b);
  c = std::min(c, 1.0f);
  c = std::max(c, -1.0f);
  return std::acos(c);
}

// The inner row's angles and reference angles: the stern and bow regions,
// their weights, the region directions, the smoothed horizontal directions
// between them and the corners.
void inner_row(shared::Printer& out, const Row& r, HullWaterline wl, fs::Vertical v);

}  // namespace tornev::fspanel::detail
