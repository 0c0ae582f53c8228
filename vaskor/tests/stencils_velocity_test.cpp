// Surface velocities from the central term lists: flat panels in a uniform
// onset flow with a source that cancels its normal part and a linear doublet
// field, the grid-direction components, the configuration panels' normal
// velocity, the second solution, edge doublets and a panel without
// stencils.
#include <gtest/gtest.h>

#include <cmath>

#include "stencils_fixture.hpp"
#include "stencils_vectors.hpp"

// A namespace of the file's own, so that the stencil vectors' names it
// takes in do not reach the other test files compiled in its batch.
namespace vaskor::test::stencils_velocity {
namespace {

using stencil_vectors::kFourPi;
using stencil_vectors::unit;
using stencil_vectors::V;

Deck tilted_plate(int ntype) {
  const V u = unit({1.0, 0.15, -0.1});
  const V v = unit({0.2, 0.3, 1.0});
  Deck d = stencil_deck({grid(ntype, "plate", 6, 5, [=](int i, int j) {
    const double s = uneven(i), t = 0.7 * uneven(j + 2);
    return Point{s * u.x + t * v.x, s * u.y + t * v.y, s * u.z + t * v.z};
  })});
  d.alp = 5.0;
  d.bet = 3.0;
  return d;
}

V onset(const State& s, int k) { return {s.transp.uinfk(k), s.transp.vinfk(k), s.transp.winfk(k)}; }
V normal(const State& s, int k) {
  return {s.pans.ant(k, 1, 3), s.pans.ant(k, 2, 3), s.pans.ant(k, 3, 3)};
}
V centre(const State& s, int k) { return {s.pans.xc(k), s.pans.yc(k), s.pans.zc(k)}; }
V first_velocity(const State& s, int k) {
  return {s.pqnvel.u1u(k), s.pqnvel.v1u(k), s.pqnvel.w1u(k)};
}

void expect_near(V got, V want, double tol, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

// With sigma = -(U.n)/(4 pi) the panels carry no normal flow, and a doublet
// mu = g.x adds its surface gradient 4 pi g_t: V = U - (U.n) n + 4 pi g_t.
TEST(StencilsVelocity, FlatPanelsInUniformOnsetFlow) {
  const V g{0.05, -0.02, 0.03};
  for (int ntype : {1, 2}) {
    StencilCase c(tilted_plate(ntype));
    ASSERT_EQ(c.build(), 0) << c.text();
    auto& s = c.s;
    const int n = s.nets.nsing;
    for (int k = 1; k <= n; ++k) {
      s.sing.sig1(k) = static_cast<float>(-dot(onset(s, k), normal(s, k)) / kFourPi);
      s.sing.dub1(k) = static_cast<float>(dot(g, centre(s, k)));
      s.bc.vnrm(k) = 5.0f;
    }
    ASSERT_EQ(c.velocities(1), 0);
    EXPECT_NE(c.text().find(" velocity run time = "), std::string::npos);
    for (int k = 1; k <= n; ++k) {
      const V nk = normal(s, k);
      const V u = onset(s, k);
      const V want = (u - dot(u, nk) * nk) + kFourPi * (g - dot(g, nk) * nk);
      const std::string what = "type " + std::to_string(ntype) + " panel " + std::to_string(k);
      const V got = first_velocity(s, k);
      expect_near(got, want, 2e-5, what);
      const V a1{s.pans.xsix(k), s.pans.xsiy(k), s.pans.xsiz(k)};
      const V a2{s.pans.zetx(k), s.pans.zety(k), s.pans.zetz(k)};
      EXPECT_NEAR(s.vel.ubar(k), dot(got, a1), 2e-5) << what;
      EXPECT_NEAR(s.vel.wbar(k), dot(got, a2), 2e-5) << what;
      const float vnrm = ntype == 1 ? 5.0f : 0.0f;  // free-surface panels keep theirs
      EXPECT_NEAR(s.bc.vnrm(k), vnrm, 1e-6) << what;
    }
  }
}

TEST(StencilsVelocity, SecondSolutionWritesOnlyItsVelocities) {
  StencilCase c(tilted_plate(2));
  ASSERT_EQ(c.build(), 0) << c.text();
  auto& s = c.s;
  const int n = s.nets.nsing;
  for (int k = 1; k <= n; ++k) {
    s.sing.dub1(k) = 1.0f;
    s.sing.sig2(k) = 0.01f;
    s.sing.dub2(k) = static_cast<float>(2.0 * s.pans.xc(k));
    s.pqnvel.u1u(k) = 7.0f;
    s.vel.ubar(k) = 8.0f;
    s.bc.vnrm(k) = 9.0f;
  }
  ASSERT_EQ(c.velocities(2), 0);
  for (int k = 1; k <= n; ++k) {
    EXPECT_EQ(s.pqnvel.u1u(k), 7.0f);
    EXPECT_EQ(s.vel.ubar(k), 8.0f);
    EXPECT_EQ(s.bc.vnrm(k), 9.0f);
    const V nk = normal(s, k);
    const V grad = kFourPi * (V{2.0, 0, 0} - 2.0 * nk.x * nk);
    const V want = onset(s, k) + 0.01 * kFourPi * nk + grad;
    expect_near({s.pqnvel.u2u(k), s.pqnvel.v2u(k), s.pqnvel.w2u(k)}, want, 5e-5,
                "panel " + std::to_string(k));
  }
}

// An edge doublet enters through the edge entry of the list, and only while
// edge points are on.
TEST(StencilsVelocity, EdgeDoubletsEnterThroughTheEdgeEntry) {
  StencilCase c(tilted_plate(2));
  auto& s = c.s;
  s.tvbc.edgpts = 1;
  const int k = c.panel(1, 2, 2);
  s.tvbc.edgison(k, 2) = 1;
  s.tvbc.wtsum(k, 2) = 1.0f;
  ASSERT_EQ(c.build(), 0) << c.text();
  s.sing.dub1e(k, 2) = 1.0f;
  ASSERT_EQ(c.velocities(1), 0);
  const auto& p = s.ddpq.p;
  const int e = p.ndb(k) + 1;
  const V u = onset(s, k);
  expect_near(first_velocity(s, k), u + V{p.dbx(e, k), p.dby(e, k), p.dbz(e, k)}, 1e-6, "on");
  EXPECT_GT(std::fabs(p.dbx(e, k)), 1.0f);
  s.tvbc.edgpts = 0;
  ASSERT_EQ(c.velocities(1), 0);
  expect_near(first_velocity(s, k), u, 1e-6, "off");
}

// A lone panel has no stencil points: onset flow plus its own source.
TEST(StencilsVelocity, PanelWithoutStencilsGetsOnsetAndSource) {
  Deck d = stencil_deck({grid(2, "tile", 2, 2, [](int i, int j) {
    return Point{1.0 * i, 0.3 * j, 1.0 * j};
  })});
  d.alp = 10.0;
  StencilCase c(d);
  ASSERT_EQ(c.build(), 0) << c.text();
  auto& s = c.s;
  EXPECT_EQ(s.ddpq.p.ndd(1), 0);
  EXPECT_EQ(s.ddpq.q.ndd(1), 0);
  s.sing.sig1(1) = 0.02f;
  s.sing.dub1(1) = 3.0f;
  ASSERT_EQ(c.velocities(1), 0);
  expect_near(first_velocity(s, 1), onset(s, 1) + 0.02 * kFourPi * normal(s, 1), 1e-6, "tile");
}

}  // namespace
}  // namespace vaskor::test::stencils_velocity
