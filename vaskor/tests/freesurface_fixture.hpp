// Solver inputs of free-surface cases as the preprocessor sets them up: a
// free-surface network (type 1) on y = 0 for the starboard half z >= 0 of
// a one-sided run, with the centreplane z = 0 as ground-plane image plane
// (igpr = 1) and no symmetry-plane image; grid i running from downstream to
// upstream and j from the centreplane outward, so that the panel normals
// point down into the water; the four damping bands of the radiation
// option 0 on the outer columns; the onset flow along +x (aft). A body is
// a sphere network (type 2) below it.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/deck.hpp"

namespace vaskor::test {

constexpr double kGrav = 32.174;
constexpr double kPi = 3.14159265358979323846;

// Node positions 0 = s(1) < ... < s(n) = length: spacing h0 up to `core`,
// then growing by the factor q per panel up to hmax, scaled to end at
// `length`.
inline std::vector<double> stretched(double length, double h0, double q, double core, double hmax) {
  std::vector<double> s{0.0};
  double h = h0;
  while (s.back() < length - 1e-9) {
    if (s.back() >= core) h = std::min(h * q, hmax);
    s.push_back(s.back() + h);
  }
  const double scale = length / s.back();
  for (double& v : s) v *= scale;
  return s;
}

// Free-surface network through the nodes x (ascending) and z (from 0).
inline Network surface(const std::vector<double>& x, const std::vector<double>& z) {
  const int ni = static_cast<int>(x.size());
  const int nj = static_cast<int>(z.size());
  return grid(1, "free surface", ni, nj, [&](int i, int j) {
    return Point{x[static_cast<size_t>(ni - i)], 0.0, z[static_cast<size_t>(j - 1)]};
  });
}

// The starboard half (z >= 0) of a sphere of radius r centred at depth f:
// i along the meridian from the upstream pole, j around the axis from the
// top (y < f) to the bottom, so that the normals point out of the sphere.
inline Network half_sphere(int ni, int nj, double r, double f) {
  return grid(2, "sphere", ni, nj, [&](int i, int j) {
    const double th = kPi * (i - 1) / (ni - 1);
    const double phi = kPi - kPi * (j - 1) / (nj - 1);
    const double rr = r * std::sin(th);
    return Point{-r * std::cos(th), f + rr * std::cos(phi), rr * std::sin(phi)};
  });
}

// Volume enclosed by a closed-up network surface and the plane z = 0, from
// its panels split into triangles (the faces on z = 0 add nothing).
inline double half_volume(Network n) {
  double v = 0;
  const auto tri = [](const Point& a, const Point& b, const Point& c) {
    return (a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
            a.z * (b.x * c.y - b.y * c.x)) /
           6.0;
  };
  for (int j = 1; j < n.nj; ++j)
    for (int i = 1; i < n.ni; ++i) {
      const Point p1 = n.at(i, j), p2 = n.at(i + 1, j), p3 = n.at(i + 1, j + 1),
                  p4 = n.at(i, j + 1);
      v += tri(p1, p2, p3) + tri(p1, p3, p4);
    }
  return std::abs(v);
}

// A half sphere of panels whose volume is that of the sphere of radius a
// (flat panels through points on a slightly larger sphere), so that its
// dipole strength, which sets the waves, is the sphere's.
inline Network sphere_of_radius(int ni, int nj, double a, double f) {
  const Network unit = half_sphere(ni, nj, a, 0.0);
  const double exact = 2.0 / 3.0 * kPi * a * a * a;
  return half_sphere(ni, nj, a * std::cbrt(exact / half_volume(unit)), f);
}

// The damping bands of the radiation option 0: codes 4, 3, 2 and 0 on two
// panel columns each, counted in from the outer boundary j = nj.
inline std::vector<Deck::Record> damping_bands(int net, int ni, int nj) {
  std::vector<Deck::Record> r;
  for (int e = 4; e >= 1; --e) {
    const int j0 = nj - 2 * e;
    if (j0 < 0) continue;
    r.push_back({double(net), 1, double(ni - 1), double(std::max(1, j0)), double(j0 + 1),
                 double(e >= 2 ? e : 0)});
  }
  return r;
}

// A moving free-surface case at speed u with the options the preprocessor
// writes: upwind doublet gradients, one-sided pressure stencils from
// upstream only, near-vertical threshold 0.5, the plot file and pressures.
inline Deck moving_deck(double u, double length) {
  Deck d;
  d.title = "free-surface case";
  d.uboat = u;
  d.xlboat = length;
  d.cref = length;
  d.bref = length;
  d.iupvwl = 1;
  d.inotopp = 1;
  d.iigpr = 1;
  d.itec = 1;
  d.iuvw = 2;
  d.ynvert = 0.5;
  d.solve1.imeth = 1;
  d.solve2.imeth = 1;
  return d;
}

// Adds the free-surface network as network 1 with its damping bands.
inline void add_surface(Deck& d, const std::vector<double>& x, const std::vector<double>& z) {
  d.networks.insert(d.networks.begin(), surface(x, z));
  d.damping = damping_bands(1, static_cast<int>(x.size()), static_cast<int>(z.size()));
}

// Node positions from x1 < 0 to x2 > 0 refined around x = 0: spacing h0
// within `core` behind and core/2 ahead of the origin.
inline std::vector<double> refined_line(double x1, double x2, double h0, double q, double core,
                                        double hmax) {
  const std::vector<double> up = stretched(-x1, h0, q, core / 2, hmax);
  const std::vector<double> down = stretched(x2, h0, q, core, hmax);
  std::vector<double> x;
  for (auto it = up.rbegin(); it != up.rend(); ++it) x.push_back(-*it);
  x.insert(x.end(), down.begin() + 1, down.end());
  return x;
}

// A sphere of unit radius, its centre at depth 2, below a free surface
// moving at Froude number 0.8 on that depth; both solutions read from
// file when the case folder holds them. The surface runs from `ahead` to
// `behind` wavelengths about the sphere and `ahead` to either side, its
// spacing h0 near the sphere growing by q a panel; the sphere has ni by nj
// points.
struct SphereBelowSurface {
  double ahead, behind, h0, q;
  int ni, nj;
};
inline Deck sphere_below_surface(const SphereBelowSurface& g) {
  const double a = 1.0, f = 2.0, fn = 0.8;
  const double u = fn * std::sqrt(kGrav * f);
  const double lam = 2.0 * kPi * u * u / kGrav;
  Deck d = moving_deck(u, f);
  d.sref = kPi * a * a;
  d.ycg = f;
  d.iread1 = 1;
  d.iread2 = 1;
  add_surface(d, refined_line(-g.ahead * lam, g.behind * lam, g.h0, g.q, 6.0 * a, lam / 8),
              stretched(g.ahead * lam, g.h0, g.q, 3.0 * a, lam / 8));
  d.networks.push_back(sphere_of_radius(g.ni, g.nj, a, f));
  return d;
}

}  // namespace vaskor::test
