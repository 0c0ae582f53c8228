#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "quadrature.hpp"
#include "yacht_parts.hpp"

namespace boats {

double naca_half_thickness(double t, double f) {
  if (f <= 0.0 || f >= 1.0) return 0.0;
  return 5.0 * t *
         (0.2969 * std::sqrt(f) - 0.1260 * f - 0.3516 * f * f + 0.2843 * f * f * f -
          0.1036 * f * f * f * f);
}

std::vector<double> cosine_spacing(int n) {
  std::vector<double> f(n);
  for (int k = 0; k < n; ++k) f[k] = 0.5 * (1.0 - std::cos(std::numbers::pi * k / (n - 1)));
  f.front() = 0.0;
  f.back() = 1.0;
  return f;
}

double RuledFoil::half_thickness(double f, double s) const {
  double h = root_h(f) + s * (tip_h(f) - root_h(f));
  if (closed_tip) {
    const double last = span[span.size() - 2];
    if (s > last) h *= (1.0 - s) / (1.0 - last);
  }
  return h;
}

Vec3 RuledFoil::point(int i, int k) const {
  const int m = static_cast<int>(chord.size());
  const double face = i < m ? -1.0 : 1.0;
  const double f = chord[i < m ? m - i : i - m];
  const double s = span[k - 1];
  return chord_point(f, s) + (face * half_thickness(f, s)) * normal;
}

double span_at_hull(const RuledFoil& foil, const CanoeBody& body, double f) {
  auto inside = [&](double s) {
    const Vec3 c = foil.chord_point(f, s);
    return c.y < body.keel_depth(c.x);
  };
  if (!inside(0.0)) return 0.0;
  double a = 0.0, b = 1.0;
  for (int it = 0; it < 60; ++it) {
    const double m = 0.5 * (a + b);
    (inside(m) ? a : b) = m;
  }
  return 0.5 * (a + b);
}

// The solid is the chord surface swept by +-h along the fixed normal, so its
// volume is the integral of 2h |det(C_f, C_s, normal)| over the chord and
// span fractions; its centroid lies on the chord surface. f = u^2 takes out
// the square root of the leading edge; the span integral starts where the
// chord surface leaves the canoe body and breaks where a closed tip begins.
Solid foil_volume(const RuledFoil& foil, const CanoeBody* body) {
  const GaussRule g = gauss_legendre(24);
  const double delta = 1e-7;
  Solid sum;  // volume and first moment, divided at the end
  auto add = [&](double weight, double f, double s) {
    const Vec3 cf = (0.5 / delta) * (foil.chord_point(f + delta, s) - foil.chord_point(f - delta, s));
    const Vec3 cs = foil.tip(f) - foil.root(f);
    const double w = weight * 2.0 * foil.half_thickness(f, s) * std::abs(dot(cross(cf, cs), foil.normal));
    sum.volume += w;
    sum.centroid = sum.centroid + w * foil.chord_point(f, s);
  };
  const double last = foil.closed_tip ? foil.span[foil.span.size() - 2] : 1.0;
  for (std::size_t a = 0; a < g.x.size(); ++a) {
    const double u = 0.5 + 0.5 * g.x[a], wu = 0.5 * g.w[a] * 2.0 * u;  // df = 2u du
    const double s0 = body ? span_at_hull(foil, *body, u * u) : 0.0;
    for (auto [sa, sb] : {std::pair{s0, last}, std::pair{std::max(s0, last), 1.0}}) {
      if (sb <= sa) continue;
      for (std::size_t b = 0; b < g.x.size(); ++b)
        add(wu * 0.5 * (sb - sa) * g.w[b], u * u, 0.5 * (sa + sb) + 0.5 * (sb - sa) * g.x[b]);
    }
  }
  if (sum.volume > 0.0) sum.centroid = (1.0 / sum.volume) * sum.centroid;
  return sum;
}

namespace {
std::function<double(double)> thickness_law(double chord, double t) {
  return [=](double f) { return chord * naca_half_thickness(t, f); };
}

std::vector<double> tip_clustered(int n) {
  std::vector<double> s(n);
  for (int k = 0; k < n; ++k) s[k] = std::sin(0.5 * std::numbers::pi * k / (n - 1));
  s.back() = 1.0;
  return s;
}

// A vertical foil with horizontal root and tip sections and a closed tip.
RuledFoil spade(const FoilPlanform& p, int chord_points, int span_points) {
  RuledFoil f;
  f.root = [=](double c) { return Vec3{p.root_le_x + c * p.root_chord, p.root_y, 0.0}; };
  f.tip = [=](double c) { return Vec3{p.tip_le_x + c * p.tip_chord, p.tip_y, 0.0}; };
  f.root_h = thickness_law(p.root_chord, p.thickness);
  f.tip_h = thickness_law(p.tip_chord, p.thickness);
  f.normal = {0.0, 0.0, 1.0};
  f.chord = cosine_spacing(chord_points);
  f.span = tip_clustered(span_points);
  f.closed_tip = true;
  return f;
}
}  // namespace

YachtFoils yacht_foils(const YachtDesign& d, const YachtSizes& n, const Bulb& bulb) {
  YachtFoils r;
  const FoilPlanform k = d.keel;
  const double yc = bulb.axis();
  // The keel's tip and the wings' root share the tip chord's stations.
  auto tip_x = [=](double c) { return k.tip_le_x + c * k.tip_chord; };
  auto keel_tip_h = thickness_law(k.tip_chord, k.thickness);
  r.keel.root = [=](double c) { return Vec3{k.root_le_x + c * k.root_chord, k.root_y, 0.0}; };
  r.keel.tip = [=](double c) {
    // On the bulb where the faces at +-h meet its section.
    const double rad = bulb.radius(tip_x(c)), h = keel_tip_h(c);
    return Vec3{tip_x(c), yc - std::sqrt(rad * rad - h * h), 0.0};
  };
  r.keel.root_h = thickness_law(k.root_chord, k.thickness);
  r.keel.tip_h = keel_tip_h;
  r.keel.normal = {0.0, 0.0, 1.0};
  r.keel.chord = cosine_spacing(n.foil_chord);
  r.keel.span = cosine_spacing(n.keel_span);

  auto wing_root_h = thickness_law(k.tip_chord, d.wing_thickness);
  const double tip_z = 0.5 * d.bulb_diameter + d.wing_span;
  r.wing.root = [=](double c) {
    const double rad = bulb.radius(tip_x(c)), h = wing_root_h(c);
    return Vec3{tip_x(c), yc, std::sqrt(rad * rad - h * h)};
  };
  r.wing.tip = [=](double c) { return Vec3{k.tip_le_x + d.wing_sweep + c * d.wing_tip_chord, yc, tip_z}; };
  r.wing.root_h = wing_root_h;
  r.wing.tip_h = thickness_law(d.wing_tip_chord, d.wing_thickness);
  r.wing.normal = {0.0, -1.0, 0.0};
  r.wing.chord = r.keel.chord;
  r.wing.span = tip_clustered(n.wing_span);
  r.wing.closed_tip = true;

  r.rudder = spade(d.rudder, n.rudder_chord, n.rudder_span);
  r.forward_rudder = spade(d.forward_rudder, n.forward_chord, n.forward_span);
  return r;
}

Network foil_network(const std::string& description, const RuledFoil& f) {
  const int jmax = static_cast<int>(f.span.size());
  Network net(description, f.imax(), jmax);
  for (int j = 1; j <= jmax; ++j)
    for (int i = 1; i <= f.imax(); ++i) net.set(i, j, f.point(i, j));
  return net;
}

Network wing_network(const std::string& description, const RuledFoil& f) {
  const int half = static_cast<int>(f.span.size());
  Network net(description, f.imax(), 2 * half);
  for (int k = 1; k <= half; ++k)
    for (int i = 1; i <= f.imax(); ++i) {
      const Vec3 p = f.point(i, k);
      net.set(i, half + k, p);
      net.set(i, half + 1 - k, {p.x, p.y, 0.0 - p.z});
    }
  return net;
}

}  // namespace boats
