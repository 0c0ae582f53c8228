/*
 * Builds the bare hull from curves in a station s, 0 at the stem and 1 at the transom, with y
 * positive downwards from the waterline. point() combines the deck, keel, beam and
 * section-exponent curves into a surface position, and network() samples it on one side and
 * mirrors it. The waterline and keel-depth queries read the same curves, so they follow the grid
 * when a curve changes.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "yacht_parts.hpp"

namespace boats {

namespace {
constexpr double kQuarter = 0.5 * std::numbers::pi;
}

double CanoeBody::deck_y(double s) const {
  const double f = d_.freeboard_bow + (d_.freeboard_stern - d_.freeboard_bow) * s;
  // The parabola is 1 at s = 0.5 and 0 at the ends: by default the deck amidships stands (1.05 +
  // 0.80) / 2 - 0.06 = 0.865 m above the waterline.
  return -f + d_.sheer_spring * 4.0 * s * (1.0 - s);
}

// Elliptic forefoot up to the deepest station, then a run that rises to the
// transom; both meet there level.
double CanoeBody::keel_y(double s) const {
  const double sm = d_.deepest_station, tc = d_.canoe_draught;
  if (s <= sm) {
    const double u = 1.0 - s / sm;
    return d_.forefoot_depth + (tc - d_.forefoot_depth) * std::sqrt(std::max(0.0, 1.0 - u * u));
  }
  const double u = (s - sm) / (1.0 - sm);
  return d_.transom_depth + (tc - d_.transom_depth) * (1.0 - std::pow(u, d_.run_exponent));
}

double CanoeBody::keel_x(double s) const { return d_.forefoot_x + s * (d_.loa - d_.forefoot_x); }

// Parabolic deck line in plan, widest at its station, from the stem (0) to
// the transom's half-beam.
double CanoeBody::half_beam(double s) const {
  const double sb = d_.widest_station, bmax = 0.5 * d_.max_beam;
  if (s <= sb) {
    const double u = 1.0 - s / sb;
    return bmax * (1.0 - u * u);
  }
  const double u = (s - sb) / (1.0 - sb);
  return bmax - (bmax - 0.5 * d_.transom_beam) * u * u;
}

double CanoeBody::exponent(double s) const {
  return d_.section_exponent_bow + (d_.section_exponent_stern - d_.section_exponent_bow) * s;
}

Vec3 CanoeBody::point(double s, double theta) const {
  const double ys = deck_y(s), depth = keel_y(s) - ys, e = 2.0 / exponent(s);
  // At the keel line the factors are set outright, because the cosine of a rounded quarter turn is
  // not quite zero and would leave the keel off the centreplane.
  const double fy = theta >= kQuarter ? 1.0 : std::pow(std::sin(theta), e);
  const double fz = theta >= kQuarter ? 0.0 : std::pow(std::cos(theta), e);
  const double xs = d_.loa * s;
  // x slides from loa * s at the deck to keel_x(s) at the keel, which rakes the stem but keeps s =
  // 1 in the plane x = loa.
  return {xs + (keel_x(s) - xs) * fy, ys + depth * fy, half_beam(s) * fz};
}

double CanoeBody::keel_depth(double x) const {
  const double s = (x - d_.forefoot_x) / (d_.loa - d_.forefoot_x);
  // Minus infinity lies above every depth, so beyond the keel line's ends no finite y counts as
  // inside the hull.
  if (s < 0.0 || s > 1.0) return -std::numeric_limits<double>::infinity();
  return keel_y(s);
}

double CanoeBody::waterline_half_breadth(double s) const {
  const double ys = deck_y(s), depth = keel_y(s) - ys;
  if (keel_y(s) <= 0.0) return 0.0;
  const double p = exponent(s);
  // Solves the section's superellipse for z at y = 0, which needs the deck edge at or above the
  // waterline.
  return half_beam(s) * std::pow(1.0 - std::pow(-ys / depth, p), 1.0 / p);
}

double CanoeBody::waterline_bow_x() const {
  const double ys = deck_y(0.0);
  // The stem is straight, so proportion suffices: by default 0.60 * 1.05 / 1.10 = 0.573 m.
  return d_.forefoot_x * (-ys) / (keel_y(0.0) - ys);
}

double CanoeBody::waterline_stern_x() const {
  if (keel_y(1.0) >= 0.0) return d_.loa;
  // The keel line rises through the waterline ahead of the transom.
  double a = d_.deepest_station, b = 1.0;
  // Bisection keeps a where the keel is immersed and b where it is not, so the deepest station
  // must lie below the waterline.
  for (int it = 0; it < 100; ++it) {
    const double m = 0.5 * (a + b);
    (keel_y(m) > 0.0 ? a : b) = m;
  }
  return keel_x(0.5 * (a + b));
}

Network CanoeBody::network(int imax, int jmax) const {
  const int jc = (jmax + 1) / 2;
  Network n("yacht canoe body", imax, jmax);
  n.freeboard = 1;
  for (int i = 1; i <= imax; ++i) {
    // Stations closer together at the stem and the transom.
    const double t = static_cast<double>(i - 1) / (imax - 1);
    // An even mix of uniform and cosine spacing, so the end intervals shrink to about half the
    // uniform size rather than towards zero.
    const double s = i == imax ? 1.0 : 0.5 * t + 0.25 * (1.0 - std::cos(std::numbers::pi * t));
    for (int j = 1; j <= jc; ++j) {
      const double theta = j == jc ? kQuarter : kQuarter * (j - 1) / (jc - 1);
      const Vec3 p = point(s, theta);
      n.set(i, j, p);
      n.set(i, jmax + 1 - j, {p.x, p.y, 0.0 - p.z});
    }
  }
  return n;
}

}  // namespace boats
