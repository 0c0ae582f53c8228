// Influence coefficients of flat panels: one square panel at a table of
// field points against independent closed forms (the signed solid angle
// from the triangle formula, the integral of 1/r over a rectangle), the
// switch between the exact and the point formulas at rff, the columns of a
// closed cube, the symmetry and ground-plane images, the wake folding and
// the normal-velocity columns.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "matrix/matrix.hpp"
#include "matrix_model.hpp"

namespace vaskor::test {
namespace {

struct Xyz {
  double x, y, z;
};

Xyz minus(Xyz a, Xyz b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double dot(Xyz a, Xyz b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Xyz cross(Xyz a, Xyz b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norm(Xyz a) { return std::sqrt(dot(a, a)); }

// Solid angle of the triangle v1 v2 v3 (counterclockwise about its normal)
// seen from p, positive on the normal's side.
double solid_angle(Xyz p, Xyz v1, Xyz v2, Xyz v3) {
  const Xyz a = minus(v1, p), b = minus(v2, p), c = minus(v3, p);
  const double la = norm(a), lb = norm(b), lc = norm(c);
  const double triple = dot(a, cross(b, c));
  const double den = la * lb * lc + dot(a, b) * lc + dot(a, c) * lb + dot(b, c) * la;
  return -2.0 * std::atan2(triple, den);
}

// The integral of 1/r over the square [-h, h]^2 in the plane z = 0, seen
// from p (the primitive x ln(y + R) + y ln(x + R) - z atan(xy / (z R))).
double inverse_distance(Xyz p, double h) {
  const auto primitive = [&](double x, double y) {
    const double z = p.z;
    const double r = std::sqrt(x * x + y * y + z * z);
    const auto ln = [&](double a) { return a >= 0 ? std::log(a + r) : std::log((r * r - a * a) / (r - a)); };
    double t = x * ln(y) + y * ln(x);
    if (z != 0) t -= z * std::atan(x * y / (z * r));
    return t;
  };
  const double x1 = -h - p.x, x2 = h - p.x, y1 = -h - p.y, y2 = h - p.y;
  return primitive(x2, y2) - primitive(x1, y2) - primitive(x2, y1) + primitive(x1, y1);
}

// A unit square in the plane z = 0 about the origin (normal +z), and a
// network of probe panels far away whose control points the tests then
// move to the field points: column `probe` of adub and asig then holds the
// square's coefficients at that point.
struct SquareCase {
  MatrixCase c;
  int probes;

  SquareCase(const std::vector<Xyz>& points, Deck d = deck_of({}))
      : c(with_probes(d, static_cast<int>(points.size()))), probes(static_cast<int>(points.size())) {
    for (int i = 0; i < probes; ++i) {
      const int k = 2 + i;
      c.s.pans.xc(k) = static_cast<float>(points[static_cast<std::size_t>(i)].x);
      c.s.pans.yc(k) = static_cast<float>(points[static_cast<std::size_t>(i)].y);
      c.s.pans.zc(k) = static_cast<float>(points[static_cast<std::size_t>(i)].z);
    }
  }

  static Deck with_probes(Deck d, int n) {
    d.networks = {flat_network(2, "square", 2, 2, {-0.5, -0.5, 0}, {1, 0, 0}, {0, 1, 0}),
                  flat_network(2, "probes", n + 1, 2, {100, 0, 0}, {1, 0, 0}, {0, 0, 1})};
    return d;
  }

  float doublet(int i) const { return c.s.pointers.adub(1, 2 + i); }
  float source(int i) const { return c.s.pointers.asig(1, 2 + i); }
};

double unit_square_solid_angle(Xyz p) {
  const Xyz v1{-0.5, -0.5, 0}, v2{0.5, -0.5, 0}, v3{0.5, 0.5, 0}, v4{-0.5, 0.5, 0};
  return solid_angle(p, v1, v2, v3) + solid_angle(p, v1, v3, v4);
}

TEST(MatrixInfluence, SquarePanelMatchesClosedForms) {
  // Points near the panel (closer than rff = 5 panel sizes): above and
  // below, over the outline and beside it, in its plane inside and outside.
  const std::vector<Xyz> points = {
      {0, 0, 0.5},     {0, 0, 0.05},   {0.3, -0.2, 0.1}, {0.2, 0.1, -0.4}, {0.7, 0.7, 0.3},
      {-1.2, 0.4, -0.8}, {2.0, 1.0, 1.0}, {1.5, 0.3, 0.0}, {0.2, 0.1, 0.0}, {-3.0, 2.0, 0.5},
      {0.49, 0.1, 0.02}, {0.0, -0.8, 1e-3}};
  SquareCase sq(points);
  ASSERT_EQ(sq.c.status, 0);
  ASSERT_TRUE(sq.c.influence());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Xyz p = points[i];
    SCOPED_TRACE(testing::Message() << "point " << p.x << " " << p.y << " " << p.z);
    const double omega = p.z == 0 ? 0.0 : unit_square_solid_angle(p);
    const double sigma = -inverse_distance(p, 0.5);
    EXPECT_NEAR(sq.doublet(static_cast<int>(i)), omega, 2e-6 * (1 + std::abs(omega)));
    EXPECT_NEAR(sq.source(static_cast<int>(i)), sigma, 2e-6 * (1 + std::abs(sigma)));
  }
}

// A panel whose corners 3 and 4 coincide is the triangle of its three
// distinct corners: its zero-length side drops out.
TEST(MatrixInfluence, DegeneratePanelActsAsItsTriangle) {
  const Xyz v1{0, 0, 0}, v2{1, 0, 0}, v3{0.5, 1, 0};
  Deck d = deck_of({grid(2, "triangle", 2, 2, [&](int i, int j) {
                      if (j == 1) return i == 1 ? Point{v1.x, v1.y, v1.z} : Point{v2.x, v2.y, v2.z};
                      return Point{v3.x, v3.y, v3.z};
                    }),
                    flat_network(2, "probes", 4, 2, {100, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  MatrixCase c(d);
  ASSERT_EQ(c.status, 0) << c.text();
  const std::vector<Xyz> points = {{0.4, 0.3, 0.2}, {1.2, 0.8, -0.5}, {-0.3, 0.1, 0.05}};
  for (std::size_t i = 0; i < points.size(); ++i) {
    c.s.pans.xc(2 + static_cast<int>(i)) = static_cast<float>(points[i].x);
    c.s.pans.yc(2 + static_cast<int>(i)) = static_cast<float>(points[i].y);
    c.s.pans.zc(2 + static_cast<int>(i)) = static_cast<float>(points[i].z);
  }
  ASSERT_TRUE(c.influence());
  for (std::size_t i = 0; i < points.size(); ++i)
    EXPECT_NEAR(c.s.pointers.adub(1, 2 + static_cast<int>(i)), solid_angle(points[i], v1, v2, v3), 2e-6);
}

TEST(MatrixInfluence, InPlanePointsGetNoDoublet) {
  SquareCase sq({{0.2, 0.1, 0.0}, {1.5, -0.3, 0.0}, {-0.5, 0.2, 0.0}});
  ASSERT_TRUE(sq.c.influence());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(sq.doublet(i), 0.0f);
}

// The point formulas, as the far field evaluates them in single precision.
struct Far {
  float doublet, source;
};
Far far_formulas(Xyz p) {
  const float dx = static_cast<float>(p.x), dy = static_cast<float>(p.y), dz = static_cast<float>(p.z);
  const float r2 = dx * dx + dy * dy + dz * dz;
  const float r = std::sqrt(r2);
  const float ar = 1.0f / r;
  return {ar * dz / r2, 0.0f - ar};
}

TEST(MatrixInfluence, FarFieldSwitchAtRff) {
  // Unit square: size smp + smq = 1, default rff 5. At a distance of exactly
  // 5 the exact formulas still apply; just beyond, the point formulas; the
  // two differ by the size of the point approximation's error only.
  const std::vector<Xyz> at = {{0, 0, 5}, {5, 0, 0}, {3, 0, 4}, {0, -4, -3}};
  std::vector<Xyz> points = at;
  for (const Xyz& p : at) points.push_back({p.x * 1.00001, p.y * 1.00001, p.z * 1.00001});
  points.push_back({40, -30, 20});
  SquareCase sq(points);
  ASSERT_TRUE(sq.c.influence());
  const int n = static_cast<int>(at.size());
  for (int i = 0; i < n; ++i) {
    const Xyz p = at[static_cast<std::size_t>(i)];
    SCOPED_TRACE(testing::Message() << "point " << p.x << " " << p.y << " " << p.z);
    EXPECT_NEAR(sq.doublet(i), p.z == 0 ? 0.0 : unit_square_solid_angle(p), 1e-6);
    EXPECT_NEAR(sq.source(i), -inverse_distance(p, 0.5), 1e-6);
    const Far f = far_formulas(points[static_cast<std::size_t>(n + i)]);
    EXPECT_EQ(sq.doublet(n + i), f.doublet);
    EXPECT_EQ(sq.source(n + i), f.source);
    EXPECT_NE(sq.source(i), far_formulas(p).source);
    EXPECT_NEAR(sq.source(n + i) / sq.source(i), 1.0, 5e-3);
    if (p.z != 0) {
      EXPECT_NEAR(sq.doublet(n + i) / sq.doublet(i), 1.0, 1e-2);
    }
  }
  const Far f = far_formulas(points.back());
  EXPECT_EQ(sq.doublet(2 * n), f.doublet);
  EXPECT_EQ(sq.source(2 * n), f.source);
}

TEST(MatrixInfluence, RnfChangesNothing) {
  const std::vector<Xyz> points = {{0, 0, 0.5}, {3, 0, 4}, {0.7, 0.7, 0.3}};
  Deck d = deck_of({});
  SquareCase a(points, d);
  d.rnf = 3.0;
  SquareCase b(points, d);
  ASSERT_TRUE(a.c.influence());
  ASSERT_TRUE(b.c.influence());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.doublet(i), b.doublet(i));
    EXPECT_EQ(a.source(i), b.source(i));
  }
}

TEST(MatrixInfluence, ClosedCubeColumnsSumToMinusFourPi) {
  MatrixCase c(deck_of(unit_cube()));
  ASSERT_EQ(c.status, 0);
  ASSERT_TRUE(c.influence());
  const auto& adub = c.s.pointers.adub;
  const float twopi = c.s.const_.twopi;
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(adub(i, i), -twopi);
    double sum = 0;
    for (int k = 1; k <= 6; ++k) sum += adub(k, i);
    EXPECT_NEAR(sum, -4.0 * std::numbers::pi, 1e-5) << "column " << i;
  }
  // The opposite face x = 1 is seen from behind its normal.
  const Xyz p{0, 0.5, 0.5};
  const double omega = solid_angle(p, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}) +
                       solid_angle(p, {1, 0, 0}, {1, 1, 1}, {1, 0, 1});
  EXPECT_LT(omega, 0.0);
  EXPECT_NEAR(adub(2, 1), omega, 1e-6);
}

// A square in the plane x = 0 (normal +x) off both image planes, and probe
// points: with the symmetry image (plane y = 0) or the ground plane (z = 0)
// a coefficient is the sum of the values at the point and at its mirror.
TEST(MatrixInfluence, ImagesAddTheMirroredEvaluations) {
  const auto deck = [](int isym, int igpr, std::vector<Xyz> probes) {
    Deck d = deck_of({flat_network(2, "square", 2, 2, {0, 0.2, 0.3}, {0, 1, 0}, {0, 0, 1}),
                      flat_network(2, "probes", static_cast<int>(probes.size()) + 1, 2, {100, 0, 0},
                                   {1, 0, 0}, {0, 0, 1})});
    d.iisym = isym;
    d.iigpr = igpr;
    return d;
  };
  struct Run {
    MatrixCase c;
    Run(const Deck& d, const std::vector<Xyz>& probes) : c(d) {
      for (std::size_t i = 0; i < probes.size(); ++i) {
        const int k = 2 + static_cast<int>(i);
        c.s.pans.xc(k) = static_cast<float>(probes[i].x);
        c.s.pans.yc(k) = static_cast<float>(probes[i].y);
        c.s.pans.zc(k) = static_cast<float>(probes[i].z);
      }
      EXPECT_TRUE(c.influence());
    }
    float dub(int i) const { return c.s.pointers.adub(1, 2 + i); }
    float sig(int i) const { return c.s.pointers.asig(1, 2 + i); }
  };
  const Xyz p{0.6, 0.9, 1.1};
  // Without images: p and its three mirrors.
  const std::vector<Xyz> mirrors = {p, {p.x, -p.y, p.z}, {p.x, p.y, -p.z}, {p.x, -p.y, -p.z}};
  Run plain(deck(0, 0, mirrors), mirrors);
  Run sym(deck(1, 0, {p}), {p});
  Run ground(deck(0, 1, {p}), {p});
  Run both(deck(1, 1, {p}), {p});
  EXPECT_EQ(sym.dub(0), plain.dub(0) + plain.dub(1));
  EXPECT_EQ(sym.sig(0), plain.sig(0) + plain.sig(1));
  EXPECT_EQ(ground.dub(0), plain.dub(0) + plain.dub(2));
  EXPECT_EQ(both.dub(0), ((plain.dub(0) + plain.dub(1)) + plain.dub(2)) + plain.dub(3));
  EXPECT_EQ(both.sig(0), ((plain.sig(0) + plain.sig(1)) + plain.sig(2)) + plain.sig(3));

  // A point on both image planes: its mirrors are itself, the values
  // double with one image and quadruple with both.
  const Xyz q{0.5, 0.0, 0.0};
  Run one(deck(0, 0, {q}), {q});
  Run two(deck(1, 0, {q}), {q});
  Run four(deck(1, 1, {q}), {q});
  EXPECT_EQ(two.dub(0), 2.0f * one.dub(0));
  EXPECT_EQ(two.sig(0), 2.0f * one.sig(0));
  EXPECT_FLOAT_EQ(four.dub(0), 4.0f * one.dub(0));
  EXPECT_FLOAT_EQ(four.sig(0), 4.0f * one.sig(0));
}

// The own panel's value -2 pi belongs to the unmirrored evaluation only:
// the mirror of the control point in the ground plane sees the panel by
// the formulas, from behind.
TEST(MatrixInfluence, SelfValueOnlyWithoutMirror) {
  Deck d = deck_of({flat_network(2, "plate", 2, 2, {0, 0.5, 0.2}, {1, 0, 0}, {0, 1, 0})});
  d.iigpr = 1;
  MatrixCase c(d);
  ASSERT_TRUE(c.influence());
  const Xyz mirror{0.5, 1.0, -0.2};
  const double omega = solid_angle(mirror, {0, 0.5, 0.2}, {1, 0.5, 0.2}, {1, 1.5, 0.2}) +
                       solid_angle(mirror, {0, 0.5, 0.2}, {1, 1.5, 0.2}, {0, 1.5, 0.2});
  EXPECT_LT(omega, -0.5);
  EXPECT_NEAR(c.s.pointers.adub(1, 1), -2.0 * std::numbers::pi + omega, 1e-6);
}

// Wake doublets are folded into their shedding panels: the upper panel
// gains, the lower loses every entry of its column; a type-11 wake is left
// alone while the leak option is set; the wake entries stay as computed.
TEST(MatrixInfluence, WakeColumnsFoldIntoSheddingPanels) {
  const auto run = [](int wake_type, int leak) {
    Deck d = deck_of({flat_network(2, "upper", 2, 2, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
                      flat_network(2, "lower", 2, 2, {0, 0, -0.2}, {0, 1, 0}, {1, 0, 0}),
                      flat_network(wake_type, "wake", 3, 2, {1, 0, -0.1}, {1, 0, 0}, {0, 1, 0})});
    d.ileak = leak;
    d.shedding = {{3, 1, 1, 1, 1, 1, 1, 1, 2, 2, 1, 1, 1, 1, 3}};
    auto c = std::make_unique<MatrixCase>(d);
    EXPECT_EQ(c->status, 0) << c->text();
    EXPECT_EQ(c->s.bc.kwpu(1, 3), 1);
    EXPECT_EQ(c->s.bc.kwpl(1, 3), 2);
    EXPECT_TRUE(c->influence());
    return c;
  };
  const auto folded = run(12, 1);
  const auto leaky = run(11, 1);
  const auto folded11 = run(11, 0);
  for (int i = 1; i <= 2; ++i) {
    const auto& a = folded->s.pointers.adub;
    const auto& b = leaky->s.pointers.adub;
    EXPECT_EQ(a(3, i), b(3, i));
    EXPECT_EQ(a(4, i), b(4, i));
    EXPECT_EQ(a(1, i), (b(1, i) + b(3, i)) + b(4, i));
    EXPECT_EQ(a(2, i), (b(2, i) - b(3, i)) - b(4, i));
    EXPECT_EQ(folded11->s.pointers.adub(1, i), a(1, i));
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(folded->s.pointers.asig(k, i), leaky->s.pointers.asig(k, i));
  }
}

// The velocity kernels are the gradients of the potential kernels: central
// differences of the coefficients at points around a panel.
TEST(MatrixInfluence, NearVelocityIsThePotentialGradient) {
  MatrixCase c(deck_of({flat_network(2, "square", 2, 2, {-0.5, -0.5, 0}, {1, 0, 0}, {0, 1, 0})}));
  ASSERT_EQ(c.status, 0);
  R2 sides;
  sides.allocate(1, 4);
  for (int m = 1; m <= 4; ++m) sides(1, m) = 1.0f;
  const std::vector<matrix::Point> points = {{0.1f, 0.2f, 0.4f}, {0.8f, -0.3f, 0.25f}, {-1.0f, 1.2f, -0.6f}};
  const float h = 1.0e-2f;
  for (const auto& p : points) {
    const matrix::NearVelocity v = matrix::near_velocity(c.s, sides, 1, p, true);
    const auto diff = [&](float dx, float dy, float dz) {
      const auto plus = matrix::near_potential(c.s, sides, 1, {p.x + dx, p.y + dy, p.z + dz}, true);
      const auto minus = matrix::near_potential(c.s, sides, 1, {p.x - dx, p.y - dy, p.z - dz}, true);
      const double sp = -(plus.g - plus.h * plus.zeta), sm = -(minus.g - minus.h * minus.zeta);
      return std::pair<double, double>{(plus.h - minus.h) / (2.0 * h), (sp - sm) / (2.0 * h)};
    };
    const auto gx = diff(h, 0, 0), gy = diff(0, h, 0), gz = diff(0, 0, h);
    EXPECT_NEAR(v.dx, gx.first, 2e-3);
    EXPECT_NEAR(v.dy, gy.first, 2e-3);
    EXPECT_NEAR(v.dz, gz.first, 2e-3);
    EXPECT_NEAR(v.sx, gx.second, 2e-3);
    EXPECT_NEAR(v.sy, gy.second, 2e-3);
    EXPECT_NEAR(v.sz, gz.second, 2e-3);
  }
}

// A closed surface of uniform doublet strength induces no velocity: the
// normal-velocity column of every cube face sums to zero, its own panel
// included, near and far field alike.
TEST(MatrixInfluence, NormalVelocityColumnsOfAClosedCubeSumToZero) {
  Deck d = deck_of(unit_cube());
  MatrixCase c(d);
  ASSERT_EQ(c.status, 0);
  for (int n = 1; n <= 6; ++n) c.s.bc.ntype(n) = 4;
  ASSERT_TRUE(c.influence());
  for (int i = 1; i <= 6; ++i) {
    double sum = 0;
    for (int k = 1; k <= 6; ++k) sum += c.s.pointers.adub(k, i);
    EXPECT_NEAR(sum, 0.0, 1e-5) << "column " << i;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(c.s.pointers.asig(k, i), 0.0f);
  }
}

}  // namespace
}  // namespace vaskor::test
