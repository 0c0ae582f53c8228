// A point in or near the plane of a cell expressed in the cell's bilinear
// coordinates: the bilinear map inverted in a plane frame of the cell, one
// quadratic for each coordinate, every root put back into both in-plane
// equations; of the candidates, the nearest to the reference point, the
// ones inside the unit square (widened by 0.001) first.
#include <cmath>
#include <string>
#include <vector>

#include "appendages/projection/walk.hpp"

namespace tornev::projection {

namespace {

// Compared both with the normalised coefficients of a quadratic and with the divisors in invert,
// which carry the cell's length unit.
constexpr double kEps = 1.0e-6f;
constexpr double kLow = -0.001f, kHigh = 1.001f;

using detail::Vec3d;
using detail::wide;

// Divides without a test, so the length must not be zero; usable and test_axis see to that for the
// vectors invert passes.
Vec3d unit(Vec3d a) {
  const double l = shared::length(a);
  return {a.x / l, a.y / l, a.z / l};
}

// A point in the frame: a and b in the plane, c along the normal (the
// latter in single precision).
struct Local {
  double a = 0, b = 0, c = 0;
};

struct Candidate {
  double xsi = 0, eta = 0, asol = 0, bsol = 0, dist = 0;
  bool good = false;
};

// A quadratic a x^2 + b x + c, normalised by the length of (a, b).
struct Quadratic {
  double a = 0, b = 0, c = 0, ab = 0;

  // Dividing by the length of (a, b) leaves the roots unchanged and makes the kEps tests in roots
  // independent of the cell's size. When both are zero nothing is divided and roots returns none.
  Quadratic(double a0, double b0, double c0) : a(a0), b(b0), c(c0), ab(std::sqrt(a0 * a0 + b0 * b0)) {
    if (ab > 0.0) a /= ab, b /= ab, c /= ab;
  }
  std::vector<double> roots() const {
    // The squared term vanishes when the cell is a parallelogram, and the equation is then solved
    // as a linear one.
    if (std::fabs(a) <= kEps) {
      if (std::fabs(b) > kEps) return {-c / b};
      return {};
    }
    double d = b * b - 4.0 * a * c;
    if (d < -kEps) return {};
    // A discriminant between -kEps and 0 is taken as rounding of a double root; both returned
    // values are then equal and give repeated candidates, which do no harm to the choice of the
    // nearest.
    if (d < 0.0) d = 0.0;
    return {(std::sqrt(d) - b) / (2.0 * a), (-b - std::sqrt(d)) / (2.0 * a)};
  }
};

// Everything one call works out, in the order the dump lists it.
struct Inversion {
  Vec3d t, a, b;
  Local corner[4], proj, orig;
  // Coefficients of the bilinear map in the frame, the x names for the a coordinate and the y
  // names for b: the factors of xsi, of eta and of their product.
  double xxsi = 0, xeta = 0, xxset = 0, yxsi = 0, yeta = 0, yxset = 0;
  double da = 0, db = 0;
  Quadratic qxsi{0, 0, 0}, qeta{0, 0, 0};
  std::vector<Candidate> candidates;
  int ngood = 0;

  double a_at(double xsi, double eta) const { return corner[0].a + xxsi * xsi + xeta * eta + xxset * xsi * eta; }
  double b_at(double xsi, double eta) const { return corner[0].b + yxsi * xsi + yeta * eta + yxset * xsi * eta; }
};

// The coordinate axis of the normal's smallest component, x before y
// before z on ties.
Vec3d test_axis(Vec3d n) {
  const double ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
  if (ax <= ay && ax <= az) return {1, 0, 0};
  if (ay <= ax && ay <= az) return {0, 1, 0};
  return {0, 0, 1};
}

Local local(const Inversion& w, const QuadFrame& cell, Vec3 p) {
  const Vec3d d = wide(p) - wide(cell.centre);
  const Vec3 n = cell.normal;
  const float c = n.x * (p.x - cell.centre.x) + n.y * (p.y - cell.centre.y) + n.z * (p.z - cell.centre.z);
  return {shared::dot(w.a, d), shared::dot(w.b, d), c};
}

// The candidate's image is taken in the plane c = 0, so the reference point's own height enters
// every distance alike and does not alter which candidate is nearest.
void add(Inversion& w, double xsi, double eta) {
  Candidate c{.xsi = xsi, .eta = eta, .asol = w.a_at(xsi, eta), .bsol = w.b_at(xsi, eta)};
  const double da = c.asol - w.orig.a, db = c.bsol - w.orig.b, dc = w.orig.c;
  c.dist = std::sqrt(da * da + db * db + dc * dc);
  c.good = xsi >= kLow && xsi <= kHigh && eta >= kLow && eta <= kHigh;
  w.ngood += c.good ? 1 : 0;
  w.candidates.push_back(c);
}

// Eliminating eta from the two in-plane equations gives the quadratic in xsi, eliminating xsi the
// one in eta. For a unit square with xxsi = yeta = 1, the other factors 0, da = 0.3 and db = 0.6,
// the first has the root 0.3 and the second 0.6, and both lead to the candidate (0.3, 0.6).
Inversion invert(const QuadFrame& cell, Vec3 q, Vec3 orig) {
  Inversion w;
  const Vec3d n = wide(cell.normal);
  w.t = test_axis(n);
  w.a = unit(shared::cross(w.t, n));
  w.b = unit(shared::cross(n, w.a));
  const Vec3 p[4] = {cell.p0, cell.p1, cell.p2, cell.p3};
  for (int k = 0; k < 4; ++k) w.corner[k] = local(w, cell, p[k]);
  w.proj = local(w, cell, q);
  w.orig = local(w, cell, orig);
  const Local* c = w.corner;
  // The product term is zero when opposite edges are equal vectors; this relies on the corners
  // going round the cell in order.
  w.xxsi = c[1].a - c[0].a, w.xeta = c[3].a - c[0].a, w.xxset = c[0].a - c[1].a + c[2].a - c[3].a;
  w.yxsi = c[1].b - c[0].b, w.yeta = c[3].b - c[0].b, w.yxset = c[0].b - c[1].b + c[2].b - c[3].b;
  w.da = w.proj.a - c[0].a, w.db = w.proj.b - c[0].b;
  w.qxsi = Quadratic(w.xxset * w.yxsi - w.yxset * w.xxsi,
                     w.yxset * w.da + (w.yxsi * w.xeta - w.xxsi * w.yeta) - w.xxset * w.db,
                     w.da * w.yeta - w.db * w.xeta);
  w.qeta = Quadratic(w.xxset * w.yeta - w.yxset * w.xeta,
                     w.yxset * w.da + (w.yeta * w.xxsi - w.xeta * w.yxsi) - w.xxset * w.db,
                     w.da * w.yxsi - w.db * w.xxsi);
  // Each root goes into both equations because either divisor can vanish: in the unit square xeta
  // is 0, so only the b equation yields eta. Two roots in each of two quadratics give at most
  // eight candidates, repeats included.
  for (double r : w.qxsi.roots()) {
    if (const double d = w.xxset * r + w.xeta; std::fabs(d) > kEps) add(w, r, (w.da - r * w.xxsi) / d);
    if (const double d = w.yxset * r + w.yeta; std::fabs(d) > kEps) add(w, r, (w.db - r * w.yxsi) / d);
  }
  for (double e : w.qeta.roots()) {
    if (const double d = w.xxset * e + w.xxsi; std::fabs(d) > kEps) add(w, (w.da - e * w.xeta) / d, e);
    if (const double d = w.yxset * e + w.yxsi; std::fabs(d) > kEps) add(w, (w.db - e * w.yeta) / d, e);
  }
  return w;
}

// The names of a dump group right-justified in 10 columns each.
std::string heading(std::initializer_list<std::string_view> names) {
  std::string h;
  // The padding is an unsigned difference, so a name may have at most 10 characters.
  for (std::string_view n : names) h += std::string(10 - n.size(), ' ') + std::string(n);
  return h;
}

void dump(shared::Printer& out, const QuadFrame& cell, Vec3 q, Vec3 orig, const Inversion& w) {
  const auto group = [&](std::initializer_list<std::string_view> names, auto... v) {
    out.line(heading(names));
    // The format follows the number of values, so a group must have three or four.
    out.write(sizeof...(v) == 3 ? "(3f10.5)" : "(4f10.5)", v...);
  };
  const auto point = [&](std::string_view x, std::string_view y, std::string_view z, Vec3 p) {
    group({x, y, z}, p.x, p.y, p.z);
  };
  const auto vec = [&](std::string_view x, std::string_view y, std::string_view z, Vec3d p) {
    group({x, y, z}, p.x, p.y, p.z);
  };
  const auto loc = [&](std::string_view a, std::string_view b, std::string_view c, Local l) {
    group({a, b, c}, l.a, l.b, l.c);
  };
  point("x0", "y0", "z0", cell.p0);
  point("x1", "y1", "z1", cell.p1);
  point("x2", "y2", "z2", cell.p2);
  point("x3", "y3", "z3", cell.p3);
  point("xc", "yc", "zc", cell.centre);
  point("xn", "yn", "zn", cell.normal);
  point("xproj", "yproj", "zproj", q);
  point("xorig", "yorig", "zorig", orig);
  vec("xtest", "ytest", "ztest", w.t);
  vec("xa", "ya", "za", w.a);
  vec("xb", "yb", "zb", w.b);
  loc("a0", "b0", "c0", w.corner[0]);
  loc("a1", "b1", "c1", w.corner[1]);
  loc("a2", "b2", "c2", w.corner[2]);
  loc("a3", "b3", "c3", w.corner[3]);
  loc("aproj", "bproj", "cproj", w.proj);
  loc("aorig", "borig", "corig", w.orig);
  group({"xxsi", "xeta", "xxset"}, w.xxsi, w.xeta, w.xxset);
  group({"yxsi", "yeta", "yxset"}, w.yxsi, w.yeta, w.yxset);
  group({"axsi", "bxsi", "cxsi", "abxsi"}, w.qxsi.a, w.qxsi.b, w.qxsi.c, w.qxsi.ab);
  group({"aeta", "beta", "ceta", "abeta"}, w.qeta.a, w.qeta.b, w.qeta.c, w.qeta.ab);
}

// The nearest candidate to the reference point, among the good ones when
// there are any; the earlier wins a tie. Its index from 1.
int nearest(const Inversion& w) {
  // Stays 0 only for an empty list: ngood above 0 means that at least one candidate passes the
  // filter. The caller returns on an empty list first, so its index is valid.
  int taken = 0;
  float best = 0.0f;
  for (std::size_t n = 0; n < w.candidates.size(); ++n) {
    const Candidate& c = w.candidates[n];
    // One inside candidate rules out those outside, however near: an inside one at distance 0.5
    // beats an outside one at 0.1.
    if (w.ngood > 0 && !c.good) continue;
    if (taken == 0 || c.dist < static_cast<double>(best)) {
      taken = static_cast<int>(n) + 1;
      best = static_cast<float>(c.dist);
    }
  }
  return taken;
}

// Tested before invert, which would otherwise divide by a zero length when it builds the frame's
// axes.
bool usable(Vec3 n) { return shared::finite(n) && (n.x != 0.0f || n.y != 0.0f || n.z != 0.0f); }

}  // namespace

void tri2quad(shared::Printer& out, const QuadFrame& cell, Projected& p, Vec3 orig, int idebug) {
  if (!usable(cell.normal)) {
    out.line("tri2quad: error, no solutions found");
    p.iproj = -1;
    return;
  }
  // Copied first because p is both input and result, and the dump still needs the point as it came
  // in.
  const Vec3 q{p.x, p.y, p.z};
  const Inversion w = invert(cell, q, orig);
  const int nsol = static_cast<int>(w.candidates.size());
  if (w.ngood == 0 || idebug != 0) out.write("(a,i5)", "tri2quad: number of good solutions ngood=", w.ngood);
  if (w.ngood == 0 && idebug != 0) dump(out, cell, q, orig, w);
  if (idebug != 0) {
    out.write("(a,i5)", "tri2quad: number of solutions nsol=", nsol);
    if (nsol > 0) out.line("    n         xsi         eta         dist         asol         bsol");
    for (int n = 1; n <= nsol; ++n) {
      const Candidate& c = w.candidates[static_cast<std::size_t>(n - 1)];
      out.write("(i5,2f12.5,1p3e13.5)", n, c.xsi, c.eta, c.dist, c.asol, c.bsol);
    }
  }
  if (nsol == 0) {
    out.line("tri2quad: error, no solutions found");
    p.iproj = -1;
    return;
  }
  const int nmind = nearest(w);
  const Candidate& c = w.candidates[static_cast<std::size_t>(nmind - 1)];
  // Status 2 still counts as projected: surftris adds the cell's indices to u and v for any status
  // above 0.
  p.iproj = w.ngood > 0 ? 1 : 2;
  // Narrowed to single precision before the image is worked out, so that the stored point matches
  // the stored coordinates.
  p.u = static_cast<float>(c.xsi);
  p.v = static_cast<float>(c.eta);
  if (idebug != 0)
    out.write("(a,i5)", w.ngood > 0 ? "tri2quad: accepting best good solution nmind=" : "tri2quad: accepting best non-good solution nmind=",
              nmind);
  // The returned point lies on the bilinear cell.
  const double u = p.u, v = p.v;
  // The bilinear map again, now on the corners in space rather than in the plane frame, so a
  // warped cell gets a point on its true surface. At u = v = 0.5 corner values 0, 2, 3, 0 give 0 +
  // 1 + 0 + 0.25 = 1.25, their mean.
  const auto image = [&](float c0, float c1, float c2, float c3) {
    return static_cast<float>(c0 + (static_cast<double>(c1) - c0) * u + (static_cast<double>(c3) - c0) * v +
                              (static_cast<double>(c0) - c1 + c2 - c3) * u * v);
  };
  p.x = image(cell.p0.x, cell.p1.x, cell.p2.x, cell.p3.x);
  p.y = image(cell.p0.y, cell.p1.y, cell.p2.y, cell.p3.y);
  p.z = image(cell.p0.z, cell.p1.z, cell.p2.z, cell.p3.z);
  // Measured in space from the final point, so it can differ from the candidate's distance, which
  // took the cell as flat.
  p.d = shared::distance({p.x, p.y, p.z}, orig);
  if (idebug != 0) {
    out.line("     xproj     yproj     zproj     uproj     vproj     dproj");
    out.write("(6f10.5)", p.x, p.y, p.z, p.u, p.v, p.d);
  }
}

}  // namespace tornev::projection
