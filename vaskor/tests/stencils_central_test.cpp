// Central stencils on whole networks: the points and weights of the grid
// lines, exactness for quadratic doublet fields on uneven spacings and at
// network edges, the grid metric of plane and curved grids against closed
// form, the exact gradient of a linear field, and the face distances.
#include <gtest/gtest.h>

#include <cmath>

#include "stencils_fixture.hpp"
#include "stencils_vectors.hpp"

// A namespace of the file's own, so that the stencil vectors' names it
// takes in do not reach the other test files compiled in its batch.
namespace vaskor::test::stencils_central {
namespace {

using stencil_vectors::kFourPi;
using stencil_vectors::unit;
using stencil_vectors::V;

void expect_xyz(float x, float y, float z, V want, double tol, const std::string& what) {
  EXPECT_NEAR(x, want.x, tol) << what;
  EXPECT_NEAR(y, want.y, tol) << what;
  EXPECT_NEAR(z, want.z, tol) << what;
}

// A flat network on uneven spacings: x_i = uneven(i), z_j = 0.8 uneven(j).
Network uneven_plate(int ntype, int ni, int nj) {
  return grid(ntype, "plate", ni, nj,
              [](int i, int j) { return Point{uneven(i), 0.0, 0.8 * uneven(j)}; });
}

TEST(StencilsCentral, PointsAndWeightsOfAnEvenGrid) {
  // Unit panels: half-lengths and face distances 0.5, so neighbours lie 1
  // apart. Panel (1, 2) has no backward neighbour, (2, 2) both.
  StencilCase c(stencil_deck({grid(2, "plate", 5, 4, [](int i, int j) {
    return Point{1.0 * i, 0.0, 1.0 * j};
  })}));
  ASSERT_EQ(c.build(), 0) << c.text();
  const auto& p = c.s.ddpq.p;
  const auto& q = c.s.ddpq.q;
  const int interior = c.panel(1, 2, 2);
  ASSERT_EQ(p.ndd(interior), 3);
  const int want_pts[3] = {interior, interior - 1, interior + 1};
  const float want_dd[3] = {0.0f, -0.5f, 0.5f};
  const float want_dd2[3] = {-2.0f, 1.0f, 1.0f};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(p.kdd(i, interior), want_pts[i - 1]);
    EXPECT_NEAR(p.dd(i, interior), want_dd[i - 1], 1e-6);
    EXPECT_NEAR(p.dd2(i, interior), want_dd2[i - 1], 1e-5);
  }
  const int first = c.panel(1, 1, 2);
  ASSERT_EQ(p.ndd(first), 3);
  const float one_sided[3] = {-1.5f, 2.0f, -0.5f};
  const float one_sided2[3] = {1.0f, -2.0f, 1.0f};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(p.kdd(i, first), first + i - 1);
    EXPECT_NEAR(p.dd(i, first), one_sided[i - 1], 1e-6);
    EXPECT_NEAR(p.dd2(i, first), one_sided2[i - 1], 1e-5);
  }
  // The zeta line of the last row: k, backward, second backward.
  const int top = c.panel(1, 2, 3);
  ASSERT_EQ(q.ndd(top), 3);
  EXPECT_EQ(q.kdd(2, top), c.panel(1, 2, 2));
  EXPECT_EQ(q.kdd(3, top), c.panel(1, 2, 1));
  EXPECT_NEAR(q.dd(1, top), 1.5f, 1e-6);
  // Default couplings only: one term per point, 4 pi times its weight.
  EXPECT_EQ(p.ndb(interior), 3);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(p.kdb(i, interior), p.kdd(i, interior));
    EXPECT_NEAR(p.db(i, interior), kFourPi * p.dd(i, interior), 1e-5);
  }
}

// mu = a + b x + c x^2 + d z + e z^2 along both grid lines of a flat
// network with uneven spacing: every panel, edge panels with their
// one-sided stencils included, gets the exact first and second derivative.
TEST(StencilsCentral, QuadraticFieldsAreDifferentiatedExactly) {
  for (int ntype : {1, 2}) {
    StencilCase c(stencil_deck({uneven_plate(ntype, 7, 6)}));
    ASSERT_EQ(c.build(), 0) << c.text();
    const auto& pn = c.s.pans;
    const double a = 0.3, b = -1.1, cc = 0.45, d = 0.7, e = -0.35;
    const auto mu = [&](int k) {
      const double x = pn.xc(k), z = pn.zc(k);
      return a + b * x + cc * x * x + d * z + e * z * z;
    };
    for (int k = 1; k <= c.s.nets.nsing; ++k) {
      const double x = pn.xc(k), z = pn.zc(k);
      const auto& p = c.s.ddpq.p;
      const auto& q = c.s.ddpq.q;
      const std::string what = "type " + std::to_string(ntype) + " panel " + std::to_string(k);
      ASSERT_EQ(p.ndd(k), 3) << what;
      ASSERT_EQ(q.ndd(k), 3) << what;
      EXPECT_NEAR(c.apply(p, p.dd, k, mu), b + 2 * cc * x, 2e-4) << what;
      EXPECT_NEAR(c.apply(p, p.dd2, k, mu), 2 * cc, 2e-4) << what;
      EXPECT_NEAR(c.apply(q, q.dd, k, mu), d + 2 * e * z, 2e-4) << what;
      EXPECT_NEAR(c.apply(q, q.dd2, k, mu), 2 * e, 5e-4) << what;
    }
  }
}

// A tilted plane with skewed grid lines u and v: t1 = u, t2 = v, the unit
// normal n, the gradients a1, a2 with a1.u = 1, a1.v = 0, a2.u = 0,
// a2.v = 1, and 4 pi n.
TEST(StencilsCentral, MetricOfASkewedPlane) {
  const V u = unit({1.0, 0.2, 0.3});
  const V v = unit({0.4, -0.5, 1.0});
  for (int ntype : {1, 2}) {
    StencilCase c(stencil_deck({grid(ntype, "skew", 5, 4, [&](int i, int j) {
      const double s = uneven(i), t = 0.7 * uneven(j);
      return Point{s * u.x + t * v.x, s * u.y + t * v.y, s * u.z + t * v.z};
    })}));
    ASSERT_EQ(c.build(), 0) << c.text();
    const V n = unit(cross(u, v));
    const double det = dot(u, cross(v, n));
    const V a1 = (1.0 / det) * cross(v, n);
    const V a2 = (1.0 / det) * cross(n, u);
    const auto& pn = c.s.pans;
    const auto& pv = c.s.pqnvel;
    for (int k = 1; k <= c.s.nets.nsing; ++k) {
      const std::string what = "type " + std::to_string(ntype) + " panel " + std::to_string(k);
      expect_xyz(pn.xxsi(k), pn.yxsi(k), pn.zxsi(k), u, 2e-5, what + " t1");
      expect_xyz(pn.xzet(k), pn.yzet(k), pn.zzet(k), v, 2e-5, what + " t2");
      expect_xyz(pn.xenn(k), pn.yenn(k), pn.zenn(k), n, 2e-5, what + " n");
      expect_xyz(pn.xsix(k), pn.xsiy(k), pn.xsiz(k), a1, 2e-5, what + " a1");
      expect_xyz(pn.zetx(k), pn.zety(k), pn.zetz(k), a2, 2e-5, what + " a2");
      expect_xyz(pv.axn(k), pv.ayn(k), pv.azn(k), kFourPi * n, 2e-4, what + " 4 pi n");
    }
  }
}

// A quarter cylinder of radius 2 about the x axis, grid lines along the
// axis (xsi) and around it (zeta): at a panel of mid angle th the tangents
// are (1, 0, 0) and (0, -sin th, cos th), orthonormal, so the gradients
// equal the tangents.
TEST(StencilsCentral, MetricOfACylinder) {
  const int nj = 7;
  const double dth = 0.5 * 3.14159265358979 / (nj - 1);
  for (int ntype : {1, 2}) {
    StencilCase c(stencil_deck({grid(ntype, "cylinder", 5, nj, [&](int i, int j) {
      const double th = (j - 1) * dth;
      return Point{uneven(i), 2.0 * std::cos(th), 2.0 * std::sin(th)};
    })}));
    ASSERT_EQ(c.build(), 0) << c.text();
    const auto& pn = c.s.pans;
    for (int j = 1; j <= nj - 1; ++j)
      for (int i = 1; i <= 4; ++i) {
        const int k = c.panel(1, i, j);
        const double th = (j - 0.5) * dth;
        const V t1{1.0, 0.0, 0.0};
        const V t2{0.0, -std::sin(th), std::cos(th)};
        const V n = cross(t1, t2);
        const std::string what = "type " + std::to_string(ntype) + " panel " + std::to_string(k);
        expect_xyz(pn.xxsi(k), pn.yxsi(k), pn.zxsi(k), t1, 2e-5, what + " t1");
        expect_xyz(pn.xzet(k), pn.yzet(k), pn.zzet(k), t2, 2e-5, what + " t2");
        expect_xyz(pn.xenn(k), pn.yenn(k), pn.zenn(k), n, 2e-5, what + " n");
        expect_xyz(pn.xsix(k), pn.xsiy(k), pn.xsiz(k), t1, 2e-5, what + " a1");
        expect_xyz(pn.zetx(k), pn.zety(k), pn.zetz(k), t2, 2e-5, what + " a2");
      }
  }
}

// mu = g . x on a tilted skewed plane with uneven spacing: the term lists
// of both directions together give 4 pi times the in-plane part of g.
TEST(StencilsCentral, LinearFieldGivesItsExactGradient) {
  const V u = unit({1.0, 0.1, -0.2});
  const V v = unit({0.3, 0.4, 1.0});
  const V g{0.8, -1.7, 0.6};
  for (int ntype : {1, 2}) {
    StencilCase c(stencil_deck({grid(ntype, "skew", 6, 5, [&](int i, int j) {
      const double s = uneven(i), t = 0.6 * uneven(j + 1);
      return Point{s * u.x + t * v.x, s * u.y + t * v.y, s * u.z + t * v.z};
    })}));
    ASSERT_EQ(c.build(), 0) << c.text();
    const auto& pn = c.s.pans;
    const V n = unit(cross(u, v));
    const V want = kFourPi * (g - dot(g, n) * n);
    for (int k = 1; k <= c.s.nets.nsing; ++k) {
      V sum;
      for (const StencilSet* st : {&c.s.ddpq.p, &c.s.ddpq.q})
        for (int m = 1; m <= st->ndb(k); ++m) {
          const int p = st->kdb(m, k);
          const double mu = g.x * pn.xc(p) + g.y * pn.yc(p) + g.z * pn.zc(p);
          sum.x += st->dbx(m, k) * mu;
          sum.y += st->dby(m, k) * mu;
          sum.z += st->dbz(m, k) * mu;
        }
      expect_xyz(static_cast<float>(sum.x), static_cast<float>(sum.y), static_cast<float>(sum.z),
                 want, 5e-4, "type " + std::to_string(ntype) + " panel " + std::to_string(k));
    }
  }
}

// A free-surface network meeting a wall that hangs down from its edge: the
// free-surface metric comes from the free surface alone (horizontal
// tangents), while the stencils that stay reach across onto the wall.
TEST(StencilsCentral, FreeSurfaceMetricSeesOnlyTheFreeSurface) {
  Deck d = stencil_deck({grid(1, "fs", 5, 4, [](int i, int j) { return Point{1.0 * i, 0.0, 1.0 * j}; }),
                    grid(2, "wall", 5, 4, [](int i, int j) {
                      return Point{6.0 - i, 1.0 * (j - 1), 1.0};
                    })});
  StencilCase c(d);
  ASSERT_EQ(c.build(), 0) << c.text();
  const int k = c.panel(1, 2, 1);  // the free-surface panel on the wall
  const auto& q = c.s.ddpq.q;
  ASSERT_EQ(c.s.nabors.nvlpan(k, 1), c.panel(2, 3, 1));
  EXPECT_EQ(q.ndd(k), 3);
  EXPECT_EQ(q.kdd(2, k), c.panel(2, 3, 1)) << "the wall panel is the backward neighbour";
  EXPECT_EQ(q.kdd(3, k), c.panel(1, 2, 2));
  const auto& pn = c.s.pans;
  expect_xyz(pn.xzet(k), pn.yzet(k), pn.zzet(k), {0.0, 0.0, 1.0}, 1e-6, "t2");
  expect_xyz(pn.zetx(k), pn.zety(k), pn.zetz(k), {0.0, 0.0, 1.0}, 1e-6, "a2");
  // The x, y, z weights of the full stencil come from that metric.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(q.ddx(i, k), 0.0f);
    EXPECT_EQ(q.ddy(i, k), 0.0f);
    EXPECT_FLOAT_EQ(q.ddz(i, k), q.dd(i, k));
  }
}

// A side near the symmetry plane y = ysym, its image neighbour the panel
// itself: the neighbour's side midpoint is reflected, so the gap between
// the side and its image (twice the offset) enters the face distance.
TEST(StencilsCentral, FaceDistanceAcrossTheSymmetryPlane) {
  const double ysym = 0.5, offset = 0.002;
  for (int ntype : {1, 2}) {
    Deck d = stencil_deck({grid(ntype, "plate", 4, 4, [&](int i, int j) {
      return Point{1.0 * i, ysym + offset + 1.0 * (j - 1), 0.0};
    })});
    d.iisym = 1;
    d.ysym = ysym;
    StencilCase c(d);
    ASSERT_EQ(c.build(), 0) << c.text();
    const int k = c.panel(1, 2, 1);
    ASSERT_EQ(c.s.nabors.nvlpan(k, 1), k) << c.text();
    // Configuration: h + d1/2 = 0.5 + offset. Free surface: the centre
    // distance (h + d1 + h + d2)/2 = 1 + 2 offset split in halves.
    EXPECT_NEAR(c.s.vel.zetm(k), 0.5 + offset, 1e-6) << "type " << ntype;
    EXPECT_NEAR(c.s.vel.zetp(k), 0.5, 1e-6) << "type " << ntype;
  }
}

}  // namespace
}  // namespace vaskor::test::stencils_central
