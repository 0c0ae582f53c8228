// Grids and trimming polygons held by a test, for the hull integration: a
// surface of imax by jmax points from a point function, points on its
// bilinear surface at grid parameters, and polygons of such points.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <vector>

#include "boats/network.hpp"
#include "phases.hpp"

namespace tornev::test {

struct Surface {
  boats::Network net;

  Surface(int imax, int jmax, const std::function<boats::Vec3(int i, int j)>& at) : net("surface", imax, jmax) {
    for (int j = 1; j <= jmax; ++j)
      for (int i = 1; i <= imax; ++i) net.set(i, j, at(i, j));
  }
  explicit Surface(boats::Network n) : net(std::move(n)) {}

  shared::ConstGrid grid() const { return net.grid(); }
  int imax() const { return net.imax(); }
  int jmax() const { return net.jmax(); }
  // The bilinear surface at (xsi, eta), in double precision.
  boats::Vec3 at(double xsi, double eta) const {
    const int i = std::min(imax() - 1, std::max(1, static_cast<int>(xsi)));
    const int j = std::min(jmax() - 1, std::max(1, static_cast<int>(eta)));
    const double u = xsi - i, v = eta - j;
    auto p = [&](int a, int b) { return net.point(a, b); };
    return (1 - u) * (1 - v) * p(i, j) + u * (1 - v) * p(i + 1, j) + u * v * p(i + 1, j + 1) +
           (1 - u) * v * p(i, j + 1);
  }
  // d/dxsi and d/deta of the surface inside the cell that holds (xsi, eta).
  boats::Vec3 du(double xsi, double eta) const { return at_delta(xsi, eta, true); }
  boats::Vec3 dv(double xsi, double eta) const { return at_delta(xsi, eta, false); }

 private:
  boats::Vec3 at_delta(double xsi, double eta, bool along_i) const {
    const int i = std::min(imax() - 1, std::max(1, static_cast<int>(xsi)));
    const int j = std::min(jmax() - 1, std::max(1, static_cast<int>(eta)));
    const double u = xsi - i, v = eta - j;
    auto p = [&](int a, int b) { return net.point(a, b); };
    if (along_i) return (1 - v) * (p(i + 1, j) - p(i, j)) + v * (p(i + 1, j + 1) - p(i, j + 1));
    return (1 - u) * (p(i, j + 1) - p(i, j)) + u * (p(i + 1, j + 1) - p(i + 1, j));
  }
};

struct Polygon {
  std::vector<float> x, y, z, xsi, eta;

  void add(float px, float py, float pz, float s, float e) {
    x.push_back(px);
    y.push_back(py);
    z.push_back(pz);
    xsi.push_back(s);
    eta.push_back(e);
  }
  // The point of the surface at (s, e).
  void add(const Surface& g, double s, double e) {
    const boats::Vec3 p = g.at(s, e);
    add(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z), static_cast<float>(s),
        static_cast<float>(e));
  }
  void close() { add(x[0], y[0], z[0], xsi[0], eta[0]); }
  int n() const { return static_cast<int>(x.size()); }
  Polygon reversed() const {
    Polygon r;
    for (int k = n() - 1; k >= 0; --k) r.add(x[k], y[k], z[k], xsi[k], eta[k]);
    return r;
  }
  static shared::View1<const float> view(const std::vector<float>& v) {
    return shared::View1<const float>(v.data(), static_cast<std::int64_t>(v.size()));
  }
  TrimPolygon trim() const { return {view(x), view(y), view(z), view(xsi), view(eta), n()}; }
};

// The closed polygon of the parameter rectangle [s1, s2] x [e1, e2],
// counter-clockwise, with a point wherever its sides cross a grid line
// when split is set, else its four corners alone.
inline Polygon rectangle(const Surface& g, double s1, double s2, double e1, double e2, bool split) {
  Polygon p;
  auto side = [&](double sa, double ea, double sb, double eb) {
    std::vector<double> ts{0.0};
    if (split) {
      for (double l = std::floor(std::min(sa, sb)) + 1; l < std::max(sa, sb); l += 1) ts.push_back((l - sa) / (sb - sa));
      for (double l = std::floor(std::min(ea, eb)) + 1; l < std::max(ea, eb); l += 1) ts.push_back((l - ea) / (eb - ea));
    }
    std::sort(ts.begin(), ts.end());
    for (double t : ts) p.add(g, sa + t * (sb - sa), ea + t * (eb - ea));
  };
  side(s1, e1, s2, e1);
  side(s2, e1, s2, e2);
  side(s2, e2, s1, e2);
  side(s1, e2, s1, e1);
  p.close();
  return p;
}

// A state for the integration routines, its output kept.
struct Integration {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;

  Integration() {
    t.charvs.casnam.assign("case1");
    t.rconst.xlboat = 512.0f;
    t.rconst.grav = 9.81f;
    t.rconst.density = 1.025f;
    t.rconst.viscosity = 1.2e-3f;
    t.rconst.uboat = 2.5f;
  }
  std::string output() {
    t.out.flush();
    return out.str();
  }
};

// The thirteen results in their order, for comparisons.
inline std::vector<float> values(const HullSums& s) {
  return {s.fx, s.fy, s.fz, s.mx, s.my, s.mz, s.ffx, s.ffy, s.ffz, s.fmx, s.fmy, s.fmz, s.area};
}

}  // namespace tornev::test
