#include <cmath>
#include <numbers>

#include "quadrature.hpp"
#include "yacht_parts.hpp"

namespace boats {

// The four-digit thickness profile scaled so that its greatest ordinate
// (0.1 of the bracket, at 30 % of the length) is the bulb's half-diameter:
// a round nose and a pointed tail.
Bulb::Bulb(const YachtDesign& d)
    : nose_(d.bulb_nose_x),
      length_(d.bulb_length),
      half_diameter_(0.5 * d.bulb_diameter),
      axis_(d.draught - 0.5 * d.bulb_diameter) {}

double Bulb::radius(double x) const {
  return half_diameter_ / (5.0 * 0.1) * naca_half_thickness(1.0, (x - nose_) / length_);
}

Solid Bulb::volume() const {
  // xi = u^2 takes out the square root of the nose.
  const GaussRule g = gauss_legendre(32);
  Solid r;
  for (std::size_t k = 0; k < g.x.size(); ++k) {
    const double u = 0.5 + 0.5 * g.x[k];
    const double x = nose_ + length_ * u * u, rad = radius(x);
    const double w = 0.5 * g.w[k] * 2.0 * u * length_ * std::numbers::pi * rad * rad;
    r.volume += w;
    r.centroid.x += w * x;
  }
  r.centroid.x /= r.volume;
  r.centroid.y = axis_;
  return r;
}

BulbJunction bulb_junction(const YachtSizes& n) {
  const int le = n.bulb_nose, te = le + n.foil_chord - 1;
  return {le, te, le, te, n.bulb_quarter + 1};
}

Network bulb_network(const YachtSizes& n, const Bulb& bulb, const YachtFoils& foils) {
  const RuledFoil& keel = foils.keel;
  const RuledFoil& wing = foils.wing;
  const int m = static_cast<int>(keel.chord.size());
  const int q = n.bulb_quarter, jmax = 4 * q + 3, jc = (jmax + 1) / 2;
  const int ile = bulb_junction(n).keel_le, ite = bulb_junction(n).keel_te, imax = ite + n.bulb_tail - 1;
  const int tip = static_cast<int>(keel.span.size());
  const double yc = bulb.axis();

  // Stations: cosine spacing from the nose to the keel's leading edge, the
  // keel's tip chord stations, cosine spacing from its trailing edge to the tail.
  std::vector<double> xs(imax);
  const std::vector<double> nose = cosine_spacing(n.bulb_nose), tail = cosine_spacing(n.bulb_tail);
  const double xle = keel.tip(0.0).x, xte = keel.tip(1.0).x;
  for (int i = 1; i <= ile; ++i) xs[i - 1] = bulb.nose() + (xle - bulb.nose()) * nose[i - 1];
  for (int i = ite; i <= imax; ++i) xs[i - 1] = xte + (bulb.tail() - xte) * tail[i - ite];

  Network net("yacht bulb", imax, jmax);
  auto at = [&](double r, double theta, double x) {
    return Vec3{x, yc - r * std::cos(theta), r * std::sin(theta)};
  };
  auto angle = [&](Vec3 p) { return std::atan2(p.z, yc - p.y); };
  for (int i = 1; i <= imax; ++i) {
    const bool slit = i >= ile && i <= ite;
    // The four fixed points of the starboard half: top, the wing root's
    // upper and lower faces, bottom. In the slit they are the foils' own
    // points, so the networks meet exactly.
    Vec3 top, upper, lower;
    double r;
    if (slit) {
      const int k = i - ile + 1;  // station from the leading edge
      top = keel.point(m - 1 + k, tip);
      upper = wing.point(m - 1 + k, 1);
      lower = wing.point(m + 1 - k, 1);
      r = bulb.radius(top.x);
    } else {
      const double x = i == 1 ? bulb.nose() : i == imax ? bulb.tail() : xs[i - 1];
      r = i == 1 || i == imax ? 0.0 : bulb.radius(x);
      top = at(r, 0.0, x);
      upper = lower = at(r, 0.5 * std::numbers::pi, x);
      upper.y = lower.y = yc;
    }
    const Vec3 bottom{top.x, yc + r, 0.0};
    const double t0 = angle(top), t1 = angle(upper), t2 = angle(lower);
    for (int j = 1; j <= jc; ++j) {
      Vec3 p;
      if (j == 1) p = top;
      else if (j == q + 1) p = upper;
      else if (j == q + 2) p = lower;
      else if (j == jc) p = bottom;
      else if (j <= q) p = at(r, t0 + (t1 - t0) * (j - 1) / q, top.x);
      else p = at(r, t2 + (std::numbers::pi - t2) * (j - q - 2) / q, top.x);
      net.set(i, j, p);
      net.set(i, jmax + 1 - j, {p.x, p.y, 0.0 - p.z});
    }
  }
  return net;
}

}  // namespace boats
