#include "boats/wigley.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "quadrature.hpp"

namespace boats {

namespace {

// Fraction of the waterline half-breadth at depth y: 1 - (y/T)^2 below the
// waterline, 1 on the vertical sides above it.
double depth_factor(const WigleyHull& h, double y) {
  if (y <= 0.0) return 1.0;
  const double r = y / h.draught;
  return 1.0 - r * r;
}

double length_factor(const WigleyHull& h, double x) {
  const double xi = 2.0 * x / h.length - 1.0;
  return 1.0 - xi * xi;
}

// n depths from the deck edge to the keel, evenly spaced above and below
// the waterline, with the waterline one of them: the faceted hull then has
// its kink of the sides at the waterline on a grid line.
std::vector<double> girth_depths(const WigleyHull& h, int n) {
  const double depth = h.freeboard + h.draught;
  int above = static_cast<int>(std::lround((n - 1) * h.freeboard / depth));
  above = std::clamp(above, 1, n - 2);
  const int below = n - 1 - above;
  std::vector<double> y(n);
  for (int k = 0; k <= above; ++k) y[k] = -h.freeboard * (above - k) / above;
  for (int k = 1; k <= below; ++k) y[above + k] = h.draught * k / below;
  return y;
}

}  // namespace

double wigley_half_breadth(const WigleyHull& h, double x, double y) {
  return 0.5 * h.beam * length_factor(h, x) * depth_factor(h, y);
}

Network wigley_network(const WigleyHull& h, int imax, int jmax) {
  if (imax < 2 || jmax < 5 || jmax % 2 == 0)
    throw std::invalid_argument("a Wigley hull needs imax >= 2 and an odd jmax >= 5, not " +
                                std::to_string(imax) + " x " + std::to_string(jmax));
  std::vector<double> xs(static_cast<std::size_t>(imax));
  for (int i = 1; i <= imax; ++i) xs[static_cast<std::size_t>(i - 1)] = h.length * (i - 1) / (imax - 1);
  return wigley_network_on(h, xs, girth_depths(h, (jmax + 1) / 2), "wigley hull");
}

Network wigley_network_on(const WigleyHull& h, const std::vector<double>& stations, const std::vector<double>& depths,
                          const std::string& description) {
  const int imax = static_cast<int>(stations.size()), jc = static_cast<int>(depths.size()), jmax = 2 * jc - 1;
  Network n(description, imax, jmax);
  n.freeboard = 1;
  for (int j = 1; j <= jc; ++j)
    for (int i = 1; i <= imax; ++i) {
      const double x = stations[static_cast<std::size_t>(i - 1)];
      const double y = depths[static_cast<std::size_t>(j - 1)];
      const double z = j == jc ? 0.0 : wigley_half_breadth(h, x, y);
      n.set(i, j, {x, y, z});
      n.set(i, jmax + 1 - j, {x, y, 0.0 - z});
    }
  return n;
}

Hydrostatics wigley_hydrostatics(const WigleyHull& h, double y0) {
  const double L = h.length, B = h.beam, T = h.draught;
  // Integrals over the depth below y0 of the depth factor g and of y g.
  double G, Gy;
  if (y0 >= 0.0) {
    G = (T - y0) - (T * T * T - y0 * y0 * y0) / (3.0 * T * T);
    Gy = 0.5 * (T * T - y0 * y0) - (T * T * T * T - y0 * y0 * y0 * y0) / (4.0 * T * T);
  } else {
    G = 2.0 * T / 3.0 - y0;
    Gy = T * T / 4.0 - 0.5 * y0 * y0;
  }
  const double g0 = depth_factor(h, y0);
  Hydrostatics r;
  r.volume = B * (2.0 * L / 3.0) * G;
  r.buoyancy = {0.5 * L, Gy / G, 0.0};
  r.waterplane_area = (2.0 / 3.0) * L * B * g0;
  // (2/3) times the integral of the half-breadth cubed over the length,
  // where the integral of (1 - xi^2)^3 over the length is 16 L / 35.
  r.waterplane_inertia = (2.0 / 3.0) * std::pow(0.5 * B * g0, 3) * 16.0 * L / 35.0;

  // Wetted area: both sides of sqrt(1 + z_x^2 + z_y^2) over the immersed
  // part of the centreplane, split at the waterline where z_y jumps.
  const GaussRule g = gauss_legendre(48);
  auto area = [&](double ya, double yb) {
    return integrate(g, 0.0, L, [&](double x) {
      return integrate(g, ya, yb, [&](double y) {
        const double xi = 2.0 * x / L - 1.0;
        const double zx = 0.5 * B * (-2.0 * xi * 2.0 / L) * depth_factor(h, y);
        const double zy = y > 0.0 ? 0.5 * B * length_factor(h, x) * (-2.0 * y / (T * T)) : 0.0;
        return 2.0 * std::sqrt(1.0 + zx * zx + zy * zy);
      });
    });
  };
  r.wetted_area = (y0 < 0.0 ? area(y0, 0.0) : 0.0) + area(std::max(y0, 0.0), T);
  return r;
}

}  // namespace boats
