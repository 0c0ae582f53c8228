// Upwind doublet-gradient stencils on a flat free surface of unit panels:
// the points and weights of the one-sided stencils for flow either way,
// shortened at the upstream end, blended at a transverse edge, spread over
// couplings and wake jumps; and the exact gradient of a linear doublet field
// through the composed central and upwind lists.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "upwind_fixture.hpp"

namespace vaskor::test {
namespace {

// Six by three unit panels; panel (i, 2) of the middle row is i + 6. The
// tests add couplings, wake jumps and edges once the central stencils are
// built: the term lists get room for them.
UpwindCase upwind_plate() {
  return UpwindCase(upwind_deck({flat_surface(7, 4)}), [](State& s) { s.term_room = 8; });
}

void expect_xsi_stencil(const UpwindCase& u, int k, const std::vector<int>& pts,
                        const std::vector<float>& dd, const std::string& what) {
  const auto& up = u.s.ddpqu.p;
  ASSERT_EQ(up.ndd(k), static_cast<int>(pts.size())) << what;
  ASSERT_EQ(up.ndb(k), static_cast<int>(pts.size())) << what;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    EXPECT_EQ(up.kdd(n, k), pts[i]) << what << " point " << n;
    EXPECT_NEAR(up.dd(n, k), dd[i], 1e-6) << what << " point " << n;
    // One coupling per panel, itself with weight 4 pi.
    EXPECT_EQ(up.kdb(n, k), pts[i]) << what << " entry " << n;
    EXPECT_NEAR(up.db(n, k), kFourPi * dd[i], 1e-5) << what << " entry " << n;
  }
}

struct LineCase {
  float ubar;
  int i;                 // panel (i, 2)
  std::vector<int> pts;  // as columns i of row 2
  std::vector<float> dd;
};

TEST(UpwindStencil, OneSidedFromUpstreamForFlowEitherWay) {
  const LineCase cases[] = {
      {1.0f, 3, {3, 2, 1}, {1.5f, -2.0f, 0.5f}},    // interior, flow toward +x
      {1.0f, 2, {2, 1}, {1.0f, -1.0f}},             // one upstream neighbour
      {1.0f, 1, {1, 2, 3}, {-1.5f, 2.0f, -0.5f}},   // upstream end: downstream points
      {-1.0f, 3, {3, 4, 5}, {-1.5f, 2.0f, -0.5f}},  // flow toward -x
      {-1.0f, 5, {5, 6}, {-1.0f, 1.0f}},
      {-1.0f, 6, {6, 5, 4}, {1.5f, -2.0f, 0.5f}},
      {1e-30f, 3, {3, 2, 1}, {1.5f, -2.0f, 0.5f}},  // upwinded by its sign alone
  };
  for (const auto& lc : cases) {
    UpwindCase u = upwind_plate();
    ASSERT_EQ(u.built, 0);
    u.s.option.iupvwl = 1;
    u.flow(lc.ubar, 0.0f);
    ASSERT_EQ(u.run(), 0) << u.text();
    std::vector<int> pts;
    for (int i : lc.pts) pts.push_back(u.panel(1, i, 2));
    const std::string what = "ubar " + std::to_string(lc.ubar) + " i " + std::to_string(lc.i);
    expect_xsi_stencil(u, u.panel(1, lc.i, 2), pts, lc.dd, what);
    EXPECT_EQ(u.s.tvbc.kpedgpu(u.panel(1, lc.i, 2)), 0) << what;
  }
}

// With no flow along a grid line, or no neighbour along it, the direction
// keeps the copied central stencil.
TEST(UpwindStencil, NoFlowOrNoNeighboursKeepsTheCentralStencil) {
  for (bool still : {true, false}) {
    UpwindCase u = upwind_plate();
    ASSERT_EQ(u.built, 0);
    auto& s = u.s;
    s.option.iupvwl = 1;
    u.flow(still ? 0.0f : 1.0f, 1.0f);
    const int k = u.panel(1, 3, 2);
    if (!still) s.nabors.nvlpan(k, 2) = s.nabors.nvlpan(k, 4) = 0;
    ASSERT_EQ(u.run(), 0) << u.text();
    const auto& c = s.ddpq.p;
    const auto& up = s.ddpqu.p;
    ASSERT_EQ(up.ndd(k), c.ndd(k));
    ASSERT_EQ(up.ndb(k), c.ndb(k));
    for (int n = 1; n <= c.ndd(k); ++n) {
      EXPECT_EQ(up.kdd(n, k), c.kdd(n, k));
      EXPECT_EQ(up.dd(n, k), c.dd(n, k));
    }
    for (int n = 1; n <= c.ndb(k); ++n) {
      EXPECT_EQ(up.kdb(n, k), c.kdb(n, k));
      EXPECT_EQ(up.db(n, k), c.db(n, k));
    }
    EXPECT_NE(s.ddpqu.q.dd(1, k), s.ddpq.q.dd(1, k)) << "the zeta stencil is upwinded";
  }
}

struct EdgeCase {
  bool edgpts;
  std::vector<int> pts;  // columns of row 2
  std::vector<float> dd;
  float edge_slot;  // ddpu(ndd + 1): the weight of the edge point (edge points on)
};

// An edge on the upstream side 4 of panel (3, 2) with weight W = 0.4: the
// plain fit of k, k-1, k-2 is blended with a fit bounded by the edge.
TEST(UpwindStencil, EdgeOnTheUpstreamSideBlendsAnEdgeBoundedFit) {
  const float w = 0.4f;
  const EdgeCase cases[] = {
      // k and the edge point at -1/2: weights (2, -2).
      {true, {3, 2, 1}, {(1 - w) * 1.5f + 2 * w, (1 - w) * -2.0f, (1 - w) * 0.5f}, -2 * w},
      // Both walks: k, k+1, k+2, k-1, k-2; the bounded fit is k, k+1.
      {false,
       {3, 4, 5, 2, 1},
       {(1 - w) * 1.5f - w, w, 0.0f, (1 - w) * -2.0f, (1 - w) * 0.5f},
       0.0f},
  };
  for (const auto& ec : cases) {
    UpwindCase u = upwind_plate();
    ASSERT_EQ(u.built, 0);
    const int k = u.panel(1, 3, 2);
    u.s.option.iupvwl = 1;
    u.s.tvbc.edgpts = ec.edgpts;
    u.s.tvbc.edgison(k, 4) = 1;
    u.s.tvbc.wtsum(k, 4) = w;
    u.flow(1.0f, 0.0f);
    ASSERT_EQ(u.run(), 0) << u.text();
    std::vector<int> pts;
    for (int i : ec.pts) pts.push_back(u.panel(1, i, 2));
    const std::string what = ec.edgpts ? "edge points on" : "edge points off";
    expect_xsi_stencil(u, k, pts, ec.dd, what);
    EXPECT_EQ(u.s.tvbc.kpedgpu(k), k) << what;
    EXPECT_EQ(u.s.tvbc.nsedgpu(k), 4) << what;
    const auto& up = u.s.ddpqu.p;
    const int n = up.ndd(k);
    if (ec.edgpts) {
      EXPECT_NEAR(up.dd(n + 1, k), ec.edge_slot, 1e-6);
      EXPECT_NEAR(up.db(n + 1, k), kFourPi * ec.edge_slot, 1e-5);
      EXPECT_NEAR(up.dbx(n + 1, k), kFourPi * ec.edge_slot, 1e-5);
    } else {
      EXPECT_EQ(up.db(n + 1, k), 0.0f) << "no edge entry without edge points";
    }
  }
}

// Couplings and wake jumps: point k-1 has a second coupling; a wake jump on
// side 4 of panel k-1 is crossed on the way to k-2, whose entry is followed
// by one entry per wake-jump entry of that side; with an edge on side 4 of
// k-1 the point next to it adds the edge weight to its second coupling and
// its wake-jump entries.
TEST(UpwindStencil, CouplingsWakeJumpsAndTheEdgeShare) {
  for (bool edge : {false, true}) {
    UpwindCase u = upwind_plate();
    ASSERT_EQ(u.built, 0);
    auto& s = u.s;
    const int k = u.panel(1, 3, 2);
    s.option.iupvwl = 1;
    s.pdub.npd(k - 1) = 2;
    s.pdub.kpd(2, k - 1) = 15;
    s.pdub.wpd(2, k - 1) = 0.3f;
    s.wakjmp.nwj(k - 1, 4) = 2;
    s.wakjmp.kwj(1, k - 1, 4) = 16;
    s.wakjmp.wwj(1, k - 1, 4) = 0.5f;
    s.wakjmp.kwj(2, k - 1, 4) = 17;
    s.wakjmp.wwj(2, k - 1, 4) = -0.25f;
    const float w = 0.5f;
    if (edge) {
      s.tvbc.edgpts = 1;
      s.tvbc.edgison(k - 1, 4) = 1;
      s.tvbc.wtsum(k - 1, 4) = w;
    }
    u.flow(1.0f, 0.0f);
    ASSERT_EQ(u.run(), 0) << u.text();
    // Without the edge: the plain fit (1.5, -2, 0.5). With it, the bounded
    // fit of k, k-1 and the edge at -1.5: (5/3, -3, 4/3).
    const float d1 = edge ? (1 - w) * 1.5f + w * 5.0f / 3 : 1.5f;
    const float d2 = edge ? (1 - w) * -2.0f + w * -3.0f : -2.0f;
    const float d3 = edge ? (1 - w) * 0.5f : 0.5f;
    const float de = edge ? w * 4.0f / 3 : 0.0f;
    const auto& up = s.ddpqu.p;
    const int want_k[6] = {k, k - 1, 15, k - 2, 16, 17};
    const float want_db[6] = {kFourPi * d1, kFourPi * d2, 0.3f * d2 + (edge ? 0.3f * de : 0.0f),
                              kFourPi * d3, 0.5f * d3,    -0.25f * d3};
    const std::string what = edge ? "with edge" : "without edge";
    ASSERT_EQ(up.ndd(k), 3) << what;
    ASSERT_EQ(up.ndb(k), 6) << what;
    for (int m = 1; m <= 6; ++m) {
      EXPECT_EQ(up.kdb(m, k), want_k[m - 1]) << what << " entry " << m;
      EXPECT_NEAR(up.db(m, k), want_db[m - 1], 1e-5) << what << " entry " << m;
    }
    if (edge) {
      EXPECT_EQ(s.tvbc.kpedgpu(k), k - 1);
      EXPECT_NEAR(up.db(7, k), kFourPi * de, 1e-5);
    }
  }
}

// The most terms a stencil can take, with the tables set before the term
// lists are sized: three couplings on every panel and two wake jumps on
// every side; an edge without edge points on the upstream side 4 of panel
// (3, 2) makes its upwind xsi stencil walk both ways, five points across
// six jump sides, 5 * 3 + 6 * 2 = 27 terms. The capacity is just that, and
// every central and upwind stencil fits.
TEST(UpwindStencil, TheMostTermsFillTheCapacity) {
  int k = 0;
  UpwindCase u(upwind_deck({flat_surface(7, 4)}), [&](State& s) {
    k = s.nets.ipan(1) + 2 + s.nets.nrow(1);
    for (int p = 1; p <= s.nets.nsing; ++p) {
      s.pdub.npd(p) = 3;
      for (int j = 2; j <= 3; ++j) {
        s.pdub.kpd(j, p) = j;
        s.pdub.wpd(j, p) = 0.1f * j;
      }
      for (int side = 1; side <= 4; ++side) {
        s.wakjmp.nwj(p, side) = 2;
        for (int j = 1; j <= 2; ++j) {
          s.wakjmp.kwj(j, p, side) = 3 + j;
          s.wakjmp.wwj(j, p, side) = 0.2f * j;
        }
      }
    }
    s.tvbc.edgison(k, 4) = 1;
    s.tvbc.wtsum(k, 4) = 0.4f;
  });
  ASSERT_EQ(u.built, 0) << u.text();
  auto& s = u.s;
  ASSERT_EQ(k, u.panel(1, 3, 2));
  EXPECT_EQ(s.ddpq.ndbmax, 27);
  EXPECT_EQ(s.ddpqu.ndbmaxu, 27);
  s.option.iupvwl = 1;
  u.flow(1.0f, 0.0f);
  ASSERT_EQ(u.run(), 0) << u.text();
  EXPECT_EQ(s.ddpqu.p.ndd(k), 5);
  EXPECT_EQ(s.ddpqu.p.ndb(k), 27);
  for (int p = 1; p <= s.nets.nsing; ++p) {
    EXPECT_LE(s.ddpq.p.ndb(p), s.ddpq.ndbmax) << p;
    EXPECT_LE(s.ddpq.q.ndb(p), s.ddpq.ndbmax) << p;
    EXPECT_LE(s.ddpqu.p.ndb(p), s.ddpqu.ndbmaxu) << p;
  }
}

// mu = 0.3 + 0.7 x - 1.1 z on a flat surface with uneven spacing along x:
// the copy and upwind lists of every free-surface panel together give the
// exact gradient 4 pi (0.7, 0, -1.1), whatever the flow direction, at the
// network edges where the upwind stencils are shortened too. For flow along
// x the upwind xsi list alone gives the x part and the copied zeta list the
// z part.
TEST(UpwindStencil, LinearDoubletFieldGivesItsExactGradient) {
  struct Flow {
    float ubar, wbar;
  };
  const Flow flows[] = {{1.0f, 0.0f}, {-1.0f, 0.0f}, {0.6f, 0.8f}, {-0.5f, 0.3f}, {0.0f, 1.0f}};
  for (const auto& f : flows) {
    UpwindCase u(upwind_deck({grid(1, "surface", 8, 5, [](int i, int j) {
      return Point{uneven(i), 0.0, 1.0 * j};
    })}));
    ASSERT_EQ(u.built, 0);
    auto& s = u.s;
    s.option.iupvwl = 1;
    u.flow(f.ubar, f.wbar);
    ASSERT_EQ(u.run(), 0) << u.text();
    const auto mu = [&](int kk) { return 0.3 + 0.7 * s.pans.xc(kk) - 1.1 * s.pans.zc(kk); };
    const auto gradient = [&](const StencilSet& st, int k, double g[3]) {
      for (int m = 1; m <= st.ndb(k); ++m) {
        g[0] += st.dbx(m, k) * mu(st.kdb(m, k));
        g[1] += st.dby(m, k) * mu(st.kdb(m, k));
        g[2] += st.dbz(m, k) * mu(st.kdb(m, k));
      }
    };
    const std::string what = "flow " + std::to_string(f.ubar) + ", " + std::to_string(f.wbar);
    for (int k = s.nets.kpfs1; k <= s.nets.kpfs2; ++k) {
      double all[3] = {0, 0, 0};
      for (const StencilSet* st : {&s.ddpqc.p, &s.ddpqu.p, &s.ddpqc.q, &s.ddpqu.q})
        gradient(*st, k, all);
      EXPECT_NEAR(all[0], kFourPi * 0.7, 2e-4) << what << " panel " << k;
      EXPECT_NEAR(all[1], 0.0, 2e-4) << what << " panel " << k;
      EXPECT_NEAR(all[2], kFourPi * -1.1, 2e-4) << what << " panel " << k;
      if (f.wbar != 0.0f) continue;
      double along[3] = {0, 0, 0}, across[3] = {0, 0, 0}, rest[3] = {0, 0, 0};
      gradient(s.ddpqu.p, k, along);
      gradient(s.ddpqc.q, k, across);
      gradient(s.ddpqc.p, k, rest);
      gradient(s.ddpqu.q, k, rest);
      EXPECT_NEAR(along[0], kFourPi * 0.7, 2e-4) << what << " panel " << k;
      EXPECT_NEAR(across[2], kFourPi * -1.1, 2e-4) << what << " panel " << k;
      for (double r : rest) EXPECT_NEAR(r, 0.0, 1e-5) << what << " panel " << k;
    }
  }
}

}  // namespace
}  // namespace vaskor::test
