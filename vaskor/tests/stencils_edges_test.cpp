// Stencils at transverse boundary-condition edges and their term lists on
// coupled and wake doublets: the blended weights and edge entries, the
// stencil at the edge point, the edge tangents, and the terms that wake
// jumps and coplanar couplings add.
#include <gtest/gtest.h>

#include <cmath>

#include "stencils_fixture.hpp"

namespace vaskor::test {
namespace {

constexpr float kFourPif = 4.0f * 3.14159265f;

// Unit panels, 4 by 3: face distances and half-lengths 0.5.
Network even_plate(int ntype) {
  return grid(ntype, "plate", 5, 4, [](int i, int j) { return Point{1.0 * i, 0.0, 1.0 * j}; });
}

void edge_on(StencilCase& c, int k, int side, float wtsum) {
  c.s.tvbc.edgison(k, side) = 1;
  c.s.tvbc.wtsum(k, side) = wtsum;
}

struct BlendCase {
  float wtsum;
  float dd[3];  // k, backward, forward
  float edge;   // weight of the edge entry
};

TEST(StencilsEdges, EdgeOnTheSideAheadBlendsTheWeights) {
  const BlendCase cases[] = {{1.0f, {-1.0f, -1.0f / 3, 0.0f}, 4.0f / 3},
                             {0.5f, {-0.5f, -5.0f / 12, 0.25f}, 2.0f / 3}};
  for (const auto& bc : cases) {
    StencilCase c(stencil_deck({even_plate(2)}));
    c.s.tvbc.edgpts = 1;
    const int k = c.panel(1, 2, 2);
    edge_on(c, k, 2, bc.wtsum);
    ASSERT_EQ(c.build(), 0) << c.text();
    const auto& p = c.s.ddpq.p;
    ASSERT_EQ(p.ndd(k), 3);
    EXPECT_EQ(c.s.tvbc.kpedgp(k), k);
    EXPECT_EQ(c.s.tvbc.nsedgp(k), 2);
    EXPECT_EQ(p.kdd(2, k), k - 1);
    EXPECT_EQ(p.kdd(3, k), k + 1);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(p.dd(i, k), bc.dd[i - 1], 1e-6) << bc.wtsum;
    EXPECT_EQ(p.kdd(4, k), k);
    EXPECT_NEAR(p.dd(4, k), bc.edge, 1e-6) << bc.wtsum;
    EXPECT_NEAR(p.dd2(1, k), -2.0f, 1e-5) << "second derivatives stay central";
    // Terms: one per point, then the edge entry 4 pi times its weight.
    ASSERT_EQ(p.ndb(k), 3);
    EXPECT_NEAR(p.db(4, k), kFourPif * bc.edge, 1e-5);
    EXPECT_NEAR(p.dbx(4, k), kFourPif * bc.edge, 1e-5);
    // The stencil at the edge point: k, backward, the edge at 0.0, -1.0, 0.5.
    const auto& pe = c.s.ddpq.pe;
    ASSERT_EQ(pe.ndde(k), 2);
    const int pts[3] = {k, k - 1, k};
    const float dde[3] = {-3.0f, 1.0f / 3, 8.0f / 3};
    for (int j = 1; j <= 3; ++j) {
      EXPECT_EQ(pe.kdde(j, k), pts[j - 1]);
      EXPECT_NEAR(pe.dde(j, k), dde[j - 1], 1e-5);
    }
    ASSERT_EQ(pe.ndbe(k), 2);
    EXPECT_NEAR(pe.dbe(3, k), kFourPif * 8.0f / 3, 1e-4);
    // The tangent at the edge: unit x from the side midpoints.
    EXPECT_NEAR(c.s.tvbc.xxsie(k, 2), 1.0f, 1e-6);
    EXPECT_NEAR(c.s.tvbc.yxsie(k, 2), 0.0f, 1e-6);
  }
}

TEST(StencilsEdges, WithoutEdgePointsTheOneSidedStencilTakesTheSecondNeighbour) {
  StencilCase c(stencil_deck({grid(2, "plate", 6, 4, [](int i, int j) {
    return Point{1.0 * i, 0.0, 1.0 * j};
  })}));
  const int k = c.panel(1, 3, 2);
  edge_on(c, k, 2, 1.0f);
  ASSERT_EQ(c.build(), 0) << c.text();
  const auto& p = c.s.ddpq.p;
  ASSERT_EQ(p.ndd(k), 4);
  const int pts[4] = {k, k - 1, k - 2, k + 1};
  const float dd[4] = {1.5f, -2.0f, 0.5f, 0.0f};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(p.kdd(i, k), pts[i - 1]);
    EXPECT_NEAR(p.dd(i, k), dd[i - 1], 1e-6);
  }
  EXPECT_EQ(p.ndb(k), 4);
  EXPECT_EQ(c.s.ddpq.pe.ndde(k), 0) << "no edge-point stencil without edge points";
}

// On an uneven grid a quadratic doublet field with the edge doublet at its
// value on the edge is differentiated exactly by the one-sided stencil,
// at the panel and at the edge point, for both kinds of panel and with
// the edge ahead or behind.
TEST(StencilsEdges, OneSidedStencilsAreExactForQuadratics) {
  for (int ntype : {1, 2})
    for (int side : {2, 4}) {
      StencilCase c(stencil_deck({grid(ntype, "plate", 7, 4, [](int i, int j) {
        return Point{uneven(i + 1), 0.0, 1.0 * j};
      })}));
      c.s.tvbc.edgpts = 1;
      const int k = c.panel(1, 3, 2);
      edge_on(c, k, side, 1.0f);
      ASSERT_EQ(c.build(), 0) << c.text();
      const auto& pn = c.s.pans;
      const auto mu = [](double x) { return 0.4 - 0.9 * x + 0.35 * x * x; };
      const auto dmu = [](double x) { return -0.9 + 0.7 * x; };
      const double xedge = pn.xedg(k, side);
      const auto& p = c.s.ddpq.p;
      const int n = p.ndd(k);
      double sum = p.dd(n + 1, k) * mu(xedge);
      for (int i = 1; i <= n; ++i) sum += p.dd(i, k) * mu(pn.xc(p.kdd(i, k)));
      const std::string what = "type " + std::to_string(ntype) + " side " + std::to_string(side);
      EXPECT_NEAR(sum, dmu(pn.xc(k)), 1e-4) << what;
      const auto& pe = c.s.ddpq.pe;
      const int m = pe.ndde(k);
      double at_edge = pe.dde(m + 1, k) * mu(xedge);
      for (int j = 1; j <= m; ++j) at_edge += pe.dde(j, k) * mu(pn.xc(pe.kdde(j, k)));
      EXPECT_NEAR(at_edge, dmu(xedge), 1e-4) << what;
      EXPECT_NEAR(c.s.tvbc.xxsie(k, side), 1.0f, 1e-5) << what;
      EXPECT_NEAR(c.s.tvbc.zxsie(k, side), 0.0f, 1e-5) << what;
    }
}

// The first panel of a row with the edge at the far side of its forward
// neighbour: the edge point belongs to the neighbour, so the panel's list
// gets the edge entry but no edge-point stencil of its own.
TEST(StencilsEdges, EdgeAtTheFarSideOfTheNeighbour) {
  StencilCase c(stencil_deck({even_plate(2)}));
  c.s.tvbc.edgpts = 1;
  const int k = c.panel(1, 1, 2);
  edge_on(c, k + 1, 2, 1.0f);
  c.s.ddpq.pe.ndde(k) = -7;
  ASSERT_EQ(c.build(), 0) << c.text();
  const auto& p = c.s.ddpq.p;
  EXPECT_EQ(c.s.tvbc.kpedgp(k), k + 1);
  EXPECT_EQ(c.s.tvbc.nsedgp(k), 2);
  ASSERT_EQ(p.ndd(k), 3);
  // Edge stencil k, forward and the edge at 0, 1, 1.5.
  const float dd[3] = {-5.0f / 3, 3.0f, 0.0f};
  for (int i = 1; i <= 3; ++i) EXPECT_NEAR(p.dd(i, k), dd[i - 1], 1e-5);
  EXPECT_NEAR(p.dd(4, k), -4.0f / 3, 1e-5);
  EXPECT_EQ(p.kdd(4, k), k + 1);
  EXPECT_EQ(c.s.ddpq.pe.ndde(k), -7) << "written only by the panel that owns the edge";
  EXPECT_EQ(c.s.ddpq.pe.ndde(k + 1), 2);
}

TEST(StencilsEdges, CoplanarCouplingsAddTermsAndTakeTheEdgeWeight) {
  StencilCase c(stencil_deck({even_plate(2)}));
  c.s.tvbc.edgpts = 1;
  const int k = c.panel(1, 2, 2);
  const int wake_panel = c.panel(1, 4, 3);
  const float w = 0.75f;
  edge_on(c, k, 2, 1.0f);
  auto& pd = c.s.pdub;
  for (int p : {k, k - 1}) {
    pd.npd(p) = 2;
    pd.kpd(2, p) = wake_panel;
    pd.wpd(2, p) = w;
  }
  ASSERT_EQ(c.build(), 0) << c.text();
  const auto& p = c.s.ddpq.p;
  const float dd1 = p.dd(1, k), dd2 = p.dd(2, k), ew = p.dd(4, k);
  ASSERT_EQ(p.ndb(k), 5);
  const int kdb[5] = {k, wake_panel, k - 1, wake_panel, k + 1};
  // Panel k owns the edge: its second coupling also carries the edge weight.
  const float db[5] = {kFourPif * dd1, dd1 * w + w * ew, kFourPif * dd2, dd2 * w, kFourPif * p.dd(3, k)};
  for (int m = 1; m <= 5; ++m) {
    EXPECT_EQ(p.kdb(m, k), kdb[m - 1]) << m;
    EXPECT_FLOAT_EQ(p.db(m, k), db[m - 1]) << m;
  }
  // The edge-point stencil over k and its backward neighbour, same rule.
  const auto& pe = c.s.ddpq.pe;
  ASSERT_EQ(pe.ndbe(k), 4);
  EXPECT_EQ(pe.kdbe(2, k), wake_panel);
  EXPECT_FLOAT_EQ(pe.dbe(2, k), pe.dde(1, k) * w + w * pe.dde(3, k));
  EXPECT_FLOAT_EQ(pe.dbe(4, k), pe.dde(2, k) * w);
}

TEST(StencilsEdges, WakeJumpsAddTermsForEveryPointBeyondThem) {
  StencilCase c(stencil_deck({even_plate(2)}));
  const int k = c.panel(1, 4, 2);  // last of its row: k, backward, second backward
  const int a = c.panel(1, 1, 1), b = c.panel(1, 2, 1);
  auto& wj = c.s.wakjmp;
  wj.nwj(k, 4) = 2;
  wj.kwj(1, k, 4) = a;
  wj.wwj(1, k, 4) = 2.0f;
  wj.kwj(2, k, 4) = b;
  wj.wwj(2, k, 4) = -3.0f;
  ASSERT_EQ(c.build(), 0) << c.text();
  const auto& p = c.s.ddpq.p;
  ASSERT_EQ(p.ndd(k), 3);
  const float d1 = p.dd(1, k), d2 = p.dd(2, k), d3 = p.dd(3, k);
  const float s1 = p.dd2(1, k), s2 = p.dd2(2, k), s3 = p.dd2(3, k);
  ASSERT_EQ(p.ndb(k), 7);
  const int kdb[7] = {k, k - 1, a, b, k - 2, a, b};
  const float db[7] = {kFourPif * d1, kFourPif * d2, d2 * 2.0f, d2 * -3.0f,
                       kFourPif * d3, d3 * 2.0f,    d3 * -3.0f};
  const float db2[7] = {s1 * kFourPif, s2 * kFourPif, s2 * 2.0f, s2 * -3.0f,
                        s3 * kFourPif, s3 * 2.0f,    s3 * -3.0f};
  for (int m = 1; m <= 7; ++m) {
    EXPECT_EQ(p.kdb(m, k), kdb[m - 1]) << m;
    EXPECT_FLOAT_EQ(p.db(m, k), db[m - 1]) << m;
    EXPECT_FLOAT_EQ(p.db2(m, k), db2[m - 1]) << m;
    EXPECT_FLOAT_EQ(p.dbx(m, k), db[m - 1] * c.s.pans.xsix(k)) << m;
  }
}

// A jump across the side to the neighbour that owns the edge carries the
// edge weight as well.
TEST(StencilsEdges, WakeJumpToTheEdgeOwnerCarriesTheEdgeWeight) {
  StencilCase c(stencil_deck({even_plate(2)}));
  c.s.tvbc.edgpts = 1;
  const int k = c.panel(1, 1, 2);
  const int a = c.panel(1, 3, 3);
  edge_on(c, k + 1, 2, 1.0f);
  auto& wj = c.s.wakjmp;
  wj.nwj(k, 2) = 1;
  wj.kwj(1, k, 2) = a;
  wj.wwj(1, k, 2) = 1.5f;
  ASSERT_EQ(c.build(), 0) << c.text();
  const auto& p = c.s.ddpq.p;
  ASSERT_EQ(p.ndb(k), 5);  // k; forward and its jump; second forward and its jump
  EXPECT_EQ(p.kdb(3, k), a);
  EXPECT_FLOAT_EQ(p.db(3, k), p.dd(2, k) * 1.5f + 1.5f * p.dd(4, k));
  EXPECT_EQ(p.kdb(5, k), a);
  EXPECT_FLOAT_EQ(p.db(5, k), p.dd(3, k) * 1.5f);
}

// The tables of a panel with an edge point; a row of six panels, so that
// the edge on side 2 of panel (3, 2) is the edge point of that panel alone.
TEST(StencilsEdges, TablesPrintOnlyForPanelsWithEdgePoints) {
  StencilCase c(stencil_deck({grid(2, "plate", 7, 4, [](int i, int j) {
    return Point{1.0 * i - 1.0, 0.0, 1.0 * j};
  })}));
  c.s.tvbc.edgpts = 1;
  c.s.print.ivls = 1;
  const int k = c.panel(1, 3, 2);
  edge_on(c, k, 2, 1.0f);
  ASSERT_EQ(c.build(), 0) << c.text();
  const auto lines = lines_of(c.text());
  const std::vector<std::string> want = {
      "",
      "stencil mods for panel         9",
      "initial nddp(k)=    3 xsipnt=   0.00000",
      "      kddp     xsidd      xddp      yddp      zddp       ddp",
      "         9   0.00000   2.50000   0.00000   2.50000  -0.00000",
      "         8  -1.00000   1.50000   0.00000   2.50000  -0.50000",
      "        10   1.00000   3.50000   0.00000   2.50000   0.50000",
      "initial nddped=    2 xsipnt=   0.00000",
      "    kddped    xsidde     xddpe     yddpe     zddpe     ddped",
      "         9   0.00000   2.50000   0.00000   2.50000  -1.00000",
      "         8  -1.00000   1.50000   0.00000   2.50000  -0.33333",
      "         9   0.50000   3.00000   0.00000   2.50000   1.33333",
      "final nddp(k)=    3 xsipnt=   0.00000",
      "      kddp     xsidd      xddp      yddp      zddp       ddp",
      "         9   0.00000   2.50000   0.00000   2.50000  -1.00000",
      "         8  -1.00000   1.50000   0.00000   2.50000  -0.33333",
      "        10   1.00000   3.50000   0.00000   2.50000   0.00000",
      "         9   0.50000   3.00000   0.00000   2.50000   1.33333",
      "final nddq(k)=    3 xsipnt=   0.00000",
  };
  // After the run-time lines of the two empty free-surface passes.
  ASSERT_GE(lines.size(), want.size() + 2) << c.text();
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(lines[i + 2], want[i]) << i;
  const std::string text = c.text();
  EXPECT_NE(text.find("final ndbp(k)=    3\n      kdbp       dbp\n         9 -12.56637\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("stencil mods for panel         9 edge         2\nnddpe=    2 xsipnt=   0.50000\n"),
            std::string::npos)
      << text;
  for (const auto& l : lines) {
    if (l.rfind("stencil mods for panel", 0) != 0) continue;
    EXPECT_EQ(l.substr(0, 32), "stencil mods for panel         9") << "one panel's tables";
  }
}

}  // namespace
}  // namespace vaskor::test
