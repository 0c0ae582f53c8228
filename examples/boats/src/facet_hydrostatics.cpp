#include <array>

#include "boats/hydrostatics.hpp"

namespace boats {

namespace {

// Surface integrals over the immersed facets. With F = (0, (y - y0) g, 0)
// the divergence theorem gives the volume integral of g from the integral
// of (y - y0) g n_y over the hull alone: F vanishes on the waterplane, and
// n_y on a vertical cap.
struct Sums {
  double y0;
  double volume = 0.0, mx = 0.0, my = 0.0, mz = 0.0;
  double awp = 0.0, iwp = 0.0, wetted = 0.0;

  // A triangle wholly below the waterplane. Its integrands are at most
  // quadratic, which the rule of the three edge midpoints integrates exactly.
  void add(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 n = 0.5 * cross(b - a, c - a);
    const std::array<Vec3, 3> m = {0.5 * (a + b), 0.5 * (b + c), 0.5 * (c + a)};
    double fv = 0.0, fx = 0.0, fy = 0.0, fz = 0.0, fi = 0.0;
    for (const Vec3& p : m) {
      const double h = p.y - y0;
      fv += h;
      fx += p.x * h;
      fy += 0.5 * (p.y * p.y - y0 * y0);
      fz += p.z * h;
      fi += p.z * p.z;
    }
    volume += fv / 3.0 * n.y;
    mx += fx / 3.0 * n.y;
    my += fy / 3.0 * n.y;
    mz += fz / 3.0 * n.y;
    awp += n.y;  // the waterplane closes the immersed surface, so its area is the sum of n_y
    iwp += fi / 3.0 * n.y;
    wetted += length(n);
  }

  // Clips a triangle to y >= y0 and adds the part left, as a fan.
  void add_clipped(Vec3 a, Vec3 b, Vec3 c) {
    const std::array<Vec3, 3> v = {a, b, c};
    std::array<Vec3, 4> poly;
    int n = 0;
    for (int k = 0; k < 3; ++k) {
      const Vec3 p = v[k], q = v[(k + 1) % 3];
      const bool pin = p.y >= y0, qin = q.y >= y0;
      if (pin) poly[n++] = p;
      if (pin != qin) poly[n++] = lerp(p, q, (y0 - p.y) / (q.y - p.y));
    }
    for (int k = 1; k + 1 < n; ++k) add(poly[0], poly[k], poly[k + 1]);
  }
};

}  // namespace

Hydrostatics facet_hydrostatics(const shared::ConstGrid& g, double y0) {
  Sums s{y0};
  auto p = [&](int i, int j) { return Vec3{g.x(i, j), g.y(i, j), g.z(i, j)}; };
  for (int j = 1; j < g.jmax; ++j)
    for (int i = 1; i < g.imax; ++i) {
      s.add_clipped(p(i, j), p(i + 1, j), p(i + 1, j + 1));
      s.add_clipped(p(i, j), p(i + 1, j + 1), p(i, j + 1));
    }
  Hydrostatics h;
  h.volume = s.volume;
  if (s.volume > 0.0) h.buoyancy = {s.mx / s.volume, s.my / s.volume, s.mz / s.volume};
  h.waterplane_area = s.awp;
  h.waterplane_inertia = s.iwp;
  h.wetted_area = s.wetted;
  return h;
}

}  // namespace boats
