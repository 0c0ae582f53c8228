// Every foil, bulb, wing and wake point of a case in the water at the
// case's attitude, checked before its solver input is written: a keel
// canted far at a heel can lift a wing and its wake out of the water,
// which the solver would take as a lifting sheet in the air.
//
// Beneath the hull (inside its waterline in plan) the hull bounds the
// water and the foils' roots lie on it: no point there is tested. Outside,
// the water's surface is the free surface where its grid lies over the
// point (the plane of the panel triangle in plan), and with no free surface
// the still water, y = 0; a wake beyond the free surface's grid meets no
// surface of the case there and is not tested.
//
// The wakes' points in the Trefftz plane, at the downstream end of the
// domain (the keel wake baseline's last station, in the wake axes), are
// the traces the solver's wake integration takes with their images in the
// still surface: they lie at their undisturbed depths with their roots on
// it (kwbeta), whatever the wave there, and are tested against the still
// water, y = 0.
//
// The tolerance: over the free surface a thousandth of the shorter side of
// the panel above the point. A sheet laid along the surface (the wakes'
// top rows, a rudder's cut at the surface) lies on the panels to the
// rounding of its coordinates, far within that, while a point above the
// surface by more than a thousandth of its panel is on the solver's wrong
// side of it. On still water 1e-5 of the boat length, the placement's own
// tolerance for the foil roots on the hull.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "driver/dataset.hpp"
#include "shared/messages.hpp"
#include "shared/records.hpp"
#include "shared/vec3.hpp"
#include "solver_files/solver_input/kinds.hpp"
#include "appendages/wake_axes/wkaxes.hpp"

namespace tornev {

namespace {

using shared::Vec3;

// A panel triangle of the free surface with the tolerance of its panel.
struct Facet {
  Vec3 a, b, c;
  float tolerance;
};

// The hull's waterline in plan as one closed polygon: side 1 from its
// first point to its last, side 2 back.
std::vector<std::pair<float, float>> waterline(State& t) {
  std::vector<std::pair<float, float>> poly;
  if (!t.logics.lhull) return poly;
  const int n = t.isizes.iohl;
  for (int s : {1, 2}) {
    const auto x = t.reals(ptr::mxwl.side(s), n), z = t.reals(ptr::mzwl.side(s), n);
    for (int k = 1; k <= n; ++k) {
      const int i = s == 1 ? k : n + 1 - k;
      poly.emplace_back(x(i), z(i));
    }
  }
  return poly;
}

bool inside(const std::vector<std::pair<float, float>>& poly, float x, float z) {
  bool in = false;
  for (std::size_t a = 0, b = poly.size() - 1; a < poly.size(); b = a++) {
    const auto [xa, za] = poly[a];
    const auto [xb, zb] = poly[b];
    if ((za > z) != (zb > z) && x < xa + (z - za) / (zb - za) * (xb - xa)) in = !in;
  }
  return in;
}

std::vector<Facet> surface_facets(State& t) {
  std::vector<Facet> f;
  if (!t.logics.lsurf) return f;
  const int ni = t.isizes.iofs, nj = t.isizes.jofs;
  for (int s : {1, 2}) {
    const auto x = t.reals(ptr::mxfs.side(s), ni, nj), y = t.reals(ptr::myfs.side(s), ni, nj),
               z = t.reals(ptr::mzfs.side(s), ni, nj);
    const auto at = [&](int i, int j) { return Vec3{x(i, j), y(i, j), z(i, j)}; };
    const auto len = [](Vec3 p, Vec3 q) { return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z); };
    for (int j = 1; j < nj; ++j)
      for (int i = 1; i < ni; ++i) {
        const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
        const float side = std::min(0.5f * (len(a, b) + len(d, c)), 0.5f * (len(a, d) + len(b, c)));
        f.push_back({a, b, c, 1.0e-3f * side});
        f.push_back({a, c, d, 1.0e-3f * side});
      }
  }
  return f;
}

// The surface's y over (x, z) and its tolerance, from the first facet
// whose plan holds the point.
bool surface_over(const std::vector<Facet>& facets, float x, float z, float& y, float& tolerance) {
  for (const Facet& k : facets) {
    const float ax = k.b.x - k.a.x, az = k.b.z - k.a.z, bx = k.c.x - k.a.x, bz = k.c.z - k.a.z;
    const float den = ax * bz - az * bx;
    if (den == 0.0f) continue;
    const float px = x - k.a.x, pz = z - k.a.z;
    const float u = (px * bz - pz * bx) / den, v = (ax * pz - az * px) / den;
    if (u >= 0.0f && v >= 0.0f && u + v <= 1.0f) {
      y = k.a.y + u * (k.b.y - k.a.y) + v * (k.c.y - k.a.y);
      tolerance = k.tolerance;
      return true;
    }
  }
  return false;
}

// The points of one network of the solver input, as it will be written,
// each with its written indices.
template <class F>
void each_point(State& t, const solver_input::Network& n, F f) {
  const solver_input::PointSource& p = n.source;
  if (p.whole_foil) {
    const int io = p.idim, jo = p.jdim;
    const auto x = solver_input::foil_faces(t, p.x, io, jo), y = solver_input::foil_faces(t, p.y, io, jo),
               z = solver_input::foil_faces(t, p.z, io, jo);
    for (int j = 1; j <= jo; ++j)
      for (int face = 1; face <= 2; ++face)
        for (int i = 1; i <= io; ++i)
          f(Vec3{x(i, j, face), y(i, j, face), z(i, j, face)}, face == 1 ? io + 1 - i : io - 1 + i, j);
    return;
  }
  const auto x = t.reals(p.x.side(p.side), p.idim, p.jdim), y = t.reals(p.y.side(p.side), p.idim, p.jdim),
             z = t.reals(p.z.side(p.side), p.idim, p.jdim);
  const int di = p.i2 >= p.i1 ? 1 : -1, dj = p.j2 >= p.j1 ? 1 : -1;
  for (int j = p.j1, col = 1; col <= n.nj; j += dj, ++col)
    for (int i = p.i1, row = 1; row <= n.ni; i += di, ++row) f(Vec3{x(i, j), y(i, j), z(i, j)}, row, col);
}

// The wake-axes x of the Trefftz plane: the keel wake baseline's last
// station (global after toglob); none (infinite) without the baseline.
float trefftz_x(State& t, const WakeAxes& axes) {
  const int n = t.isizes.nkwb;
  const Logics& l = t.logics;
  if (!(l.lfrwk || l.lklwk || l.lrdwk) || n < 2 || !axes.defined()) return std::numeric_limits<float>::infinity();
  float x = t.reals(ptr::mxkwb.side(1), n)(n), y = t.reals(ptr::mykwb.side(1), n)(n),
        z = t.reals(ptr::mzkwb.side(1), n)(n);
  wkaxes(axes, x, y, z, 1);
  return x;
}

std::string number(float v) {
  const std::string s = shared::fmt("(f12.4)", v);
  const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(" \n");
  return s.substr(a, b + 1 - a);
}

}  // namespace

Step appendages_in_water(State& t) {
  const std::vector<solver_input::Network> nets = solver_input::numbered(t);
  const std::vector<std::pair<float, float>> hull = waterline(t);
  const std::vector<Facet> facets = surface_facets(t);
  const float still = 1.0e-5f * t.rconst.xlboat;
  const WakeAxes axes = wake_axes(t.rconst);
  const float xt = trefftz_x(t, axes);
  constexpr int kHullAndSurface = 114;  // the slots of the free surface and the hull come first
  for (const solver_input::Network& n : nets) {
    if (n.slot <= kHullAndSurface) continue;
    int count = 0, wi = 0, wj = 0;
    float worst = 0.0f, allowed = 0.0f;
    bool worst_on_trace = false;
    Vec3 where{};
    each_point(t, n, [&](Vec3 q, int i, int j) {
      if (!hull.empty() && inside(hull, q.x, q.z)) return;
      float level = 0.0f, tolerance = still;
      float wx = q.x, wy = q.y, wz = q.z;
      if (n.wake()) wkaxes(axes, wx, wy, wz, 1);
      const bool trace = n.wake() && wx >= xt - 1.0e-4f * t.rconst.xlboat;
      if (!trace && !facets.empty() && !surface_over(facets, q.x, q.z, level, tolerance)) return;
      const float height = level - q.y;  // y runs down
      if (!(height > tolerance)) return;
      ++count;
      if (height > worst) worst = height, allowed = tolerance, wi = i, wj = j, where = q, worst_on_trace = trace;
    });
    if (count == 0) continue;
    return case_failed(t.out, "(3a)", t.case_name(), ": error ... ",
                       std::to_string(count) + " points of network " + n.name + " stand above the " +
                           (facets.empty() || worst_on_trace ? "still water" : "free surface") + ", the highest by " +
                           number(worst) + " at point i,j=" + std::to_string(wi) + "," + std::to_string(wj) + " (x " +
                           number(where.x) + ", z " + number(where.z) + "), where " + number(allowed) +
                           " is allowed; every foil, bulb, wing and wake must lie in the water: less cant or heel"
                           " keeps them there");
  }
  return Step::done;
}

}  // namespace tornev
