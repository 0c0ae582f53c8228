// The root sections of a foil thinned about their mean surface: every pair
// of opposite face points whose mean lies at or above the root (where the
// spanwise lines meet the hull) has its half-thickness scaled by scal, and
// below the root the scale fades back to 1 within chds root chords. The
// sections are visited from the root until one has no pair to thin.
#include <algorithm>
#include <cmath>

#include "phases.hpp"
#include "shared/vec3.hpp"

namespace tornev {

namespace {

using shared::distance;
using V3 = shared::Vec3;

V3 point(const shared::Grid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// The point of station i at the fractional section index s, taken within
// the sections 1 to ji: a root found on the extension of a line, or not at
// all, is read at the nearer end section.
V3 at_section(const shared::Grid& g, int i, float s) {
  const int ji = g.jmax;
  s = std::clamp(s, 1.0f, static_cast<float>(ji));
  const int n = static_cast<int>(s);
  if (n >= ji) return point(g, i, ji);
  const V3 a = point(g, i, n), b = point(g, i, n + 1);
  const float f = s - static_cast<float>(n);
  return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
}

}  // namespace

void thinfoil(shared::Grid db, shared::View2<const float> etroot, float scal, float chds) {
  const int ii = db.imax, ji = db.jmax, nh = (ii + 1) / 2;
  if (ji <= 0 || nh <= 0) return;
  shared::Array<float, 2> mx, my, mz;
  shared::Array<float, 1> rx, ry, rz;
  mx.allocate(nh, ji), my.allocate(nh, ji), mz.allocate(nh, ji);
  rx.allocate(nh), ry.allocate(nh), rz.allocate(nh);
  for (int j = 1; j <= ji; ++j)
    for (int k = 1; k <= nh; ++k) {
      const int i1 = nh + 1 - k, i2 = nh + k - 1;
      mx(k, j) = 0.5f * (db.x(i1, j) + db.x(i2, j));
      my(k, j) = 0.5f * (db.y(i1, j) + db.y(i2, j));
      mz(k, j) = 0.5f * (db.z(i1, j) + db.z(i2, j));
    }
  for (int k = 1; k <= nh; ++k) {
    const V3 a = at_section(db, nh + 1 - k, etroot(k, 1)), b = at_section(db, nh + k - 1, etroot(k, 2));
    rx(k) = 0.5f * (a.x + b.x);
    ry(k) = 0.5f * (a.y + b.y);
    rz(k) = 0.5f * (a.z + b.z);
  }
  const float c = distance({rx(nh), ry(nh), rz(nh)}, {rx(1), ry(1), rz(1)});

  for (int j = 1; j <= ji; ++j) {
    bool thinned = false;
    for (int k = 1; k <= nh; ++k) {
      const V3 d{mx(k, j) - rx(k), my(k, j) - ry(k), mz(k, j) - rz(k)};
      const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
      float g = 0;
      if (d.y <= 0.0f) {
        g = scal;
      } else if (dist < chds * c) {
        const float r = dist / (chds * c);
        const float w = 3.0f * r * r - 2.0f * r * r * r;
        g = (1.0f - w) * scal + w;
      } else {
        continue;
      }
      thinned = true;
      const int i1 = nh + 1 - k, i2 = nh + k - 1;
      const float hx = 0.5f * (db.x(i2, j) - db.x(i1, j)), hy = 0.5f * (db.y(i2, j) - db.y(i1, j)),
                  hz = 0.5f * (db.z(i2, j) - db.z(i1, j));
      db.x(i1, j) = mx(k, j) - g * hx;
      db.y(i1, j) = my(k, j) - g * hy;
      db.z(i1, j) = mz(k, j) - g * hz;
      db.x(i2, j) = mx(k, j) + g * hx;
      db.y(i2, j) = my(k, j) + g * hy;
      db.z(i2, j) = mz(k, j) + g * hz;
    }
    if (!thinned) break;
  }
}

}  // namespace tornev
