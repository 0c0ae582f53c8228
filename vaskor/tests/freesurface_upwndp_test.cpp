// The free-surface condition of the second solution on a flat free surface
// of unit panels with a prescribed basis flow: the relation of an interior
// panel differentiates the doublet twice along the flow (exactly for a
// quadratic doublet field), the stencil walks and their limits, the
// waterline shares and elevations, the near-vertical form, and every stop.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "freesurface/freesurface.hpp"
#include "freesurface_fixture.hpp"
#include "upwind_fixture.hpp"

namespace vaskor::test {
namespace {

using freesurface::PressureStencil;

constexpr float kSpeed = 10.0f;
constexpr float kFrfac = kSpeed * kSpeed / 32.174f;

int status_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const shared::Stop& stop) {
    return stop.status;
  }
  return 0;
}

// A free surface of ni by nj unit panels (x = i, z = j, normals up) and a
// one-panel hull network (panel kpfs + 1) that a test may tie to it.
Deck plate_deck(int ni, int nj) {
  Deck d = upwind_deck({flat_surface(ni, nj), grid(2, "hull", 2, 2, [](int i, int j) {
                          return Point{0.0, 0.2 * i + 0.1 * j, -1.0 * j};
                        })});
  d.uboat = kSpeed;
  d.iupvwl = 1;
  d.ynvert = 0.5;
  return d;
}

struct RowCase {
  UpwindCase u;
  State& s;
  freesurface::PressureStencil st{8};

  explicit RowCase(const Deck& d) : u(d), s(u.s) { set_mem(s); }

  int panel(int i, int j) const { return u.panel(1, i, j); }
  int hull() const { return s.nets.kpfs + 1; }

  // A uniform basis flow (ux, 0, uz) at every body panel; on the unit grid
  // its components along xsi and zeta are ux and uz.
  void basis(float ux, float uz) {
    u.flow(ux, uz);
    for (int k = 1; k <= s.nets.nsing; ++k) {
      s.pqnvel.u1u(k) = ux;
      s.pqnvel.v1u(k) = 0.0f;
      s.pqnvel.w1u(k) = uz;
    }
  }

  // The upwind doublet-gradient stencils, then the relations.
  int relations() {
    const int up = u.run();
    if (up != 0) return up;
    u.c.out.str("");
    return status_of([&] { upwndp(s); });
  }

  bool stencil(int k, bool xsi = true) {
    const auto d = xsi ? freesurface::pressure_xsi(s) : freesurface::pressure_zeta(s);
    return freesurface::pressure_stencil(s, d, k, st);
  }

  // The relation of panel k applied to the doublet field mu(panel).
  double apply(int k, const std::function<double(int)>& mu) const {
    const auto& mp = s.pointers;
    double sum = 0;
    for (int j = 1; j <= mp.nlit(k); ++j) sum += mp.blit(j, k) * mu(mp.klit(j, k));
    return sum;
  }

  // Ties side 4 of panel k to side 2 of the hull panel: the grid line
  // upstream of k ends at the waterline.
  void waterline_behind(int k) {
    s.nabors.ngppan(k, 4) = hull();
    s.nabors.ngpsid(k, 4) = 2;
  }

  std::string text() const { return u.text(); }
};

// With the flow along a grid line the relation is sigma = (frfac / ayn) 4 pi
// d2mu/ds2, ayn = -4 pi on these panels: exact for a quadratic doublet
// field, zero on constant and linear ones, with no constant term.
TEST(PressureRow, DifferentiatesTheDoubletTwiceAlongTheFlow) {
  struct Along {
    bool xsi;
    std::vector<std::pair<int, int>> panels;  // (i, j) with four upstream neighbours and theirs
  };
  for (const Along& a :
       {Along{true, {{7, 3}, {9, 6}, {11, 11}}}, Along{false, {{3, 7}, {6, 9}, {11, 11}}}}) {
    RowCase r(plate_deck(12, 12));
    ASSERT_EQ(r.u.built, 0) << r.text();
    r.basis(a.xsi ? 1.0f : 0.0f, a.xsi ? 0.0f : 1.0f);
    ASSERT_EQ(r.relations(), 0) << r.text();
    const auto& pn = r.s.pans;
    const auto along = [&](int m) { return a.xsi ? pn.xc(m) : pn.zc(m); };
    for (const auto& [i, j] : a.panels) {
      const int k = r.panel(i, j);
      EXPECT_EQ(r.s.pointers.alit0(k), -1.0f);
      EXPECT_NEAR(r.s.pointers.alit(k), 0.0f, 1e-6f);
      EXPECT_NEAR(r.apply(k, [](int) { return 1.0; }), 0.0, 1e-4);
      EXPECT_NEAR(r.apply(k, [&](int m) { return along(m); }), 0.0, 1e-3);
      EXPECT_NEAR(r.apply(k, [&](int m) { return along(m) * along(m); }), -2.0 * kFrfac, 2e-3)
          << (a.xsi ? "xsi" : "zeta") << " panel " << i << "," << j;
      EXPECT_EQ(r.s.fsbcwl.isvert(k, 2), 0);
    }
  }
}

TEST(PressureRow, NoFlowLeavesOnlyZeroTerms) {
  RowCase r(plate_deck(8, 8));
  ASSERT_EQ(r.u.built, 0);
  r.basis(0.0f, 0.0f);
  ASSERT_EQ(r.relations(), 0) << r.text();
  const auto& mp = r.s.pointers;
  const int k = r.panel(4, 4);
  EXPECT_GT(mp.nlit(k), 0) << "the central lists name their panels";
  for (int j = 1; j <= mp.nlit(k); ++j) EXPECT_EQ(mp.blit(j, k), 0.0f);
  EXPECT_EQ(mp.alit(k), 0.0f);
  for (int j = 2; j <= mp.nlit(k); ++j) EXPECT_LT(mp.klit(j - 1, k), mp.klit(j, k));
}

// A near-vertical panel keeps its source: the relation is the same
// equation scaled by 1/(4 pi) instead of 1/ayn, with -ayn/(4 pi) on the
// source.
TEST(PressureRow, NearVerticalPanelsKeepTheirSource) {
  Deck d = plate_deck(12, 4);
  std::vector<float> eliminated;
  for (double ynvert : {0.5, 1.5}) {
    d.ynvert = ynvert;
    RowCase r(d);
    ASSERT_EQ(r.u.built, 0);
    r.basis(1.0f, 0.0f);
    ASSERT_EQ(r.relations(), 0) << r.text();
    const int k = r.panel(8, 2);
    const auto& mp = r.s.pointers;
    if (ynvert < 1.0) {
      for (int j = 1; j <= mp.nlit(k); ++j) eliminated.push_back(mp.blit(j, k));
      continue;
    }
    EXPECT_EQ(r.s.fsbcwl.isvert(k, 2), 1);
    EXPECT_FLOAT_EQ(mp.alit0(k), 1.0f);
    ASSERT_EQ(static_cast<size_t>(mp.nlit(k)), eliminated.size());
    for (int j = 1; j <= mp.nlit(k); ++j) {
      const float e = eliminated[static_cast<size_t>(j - 1)];
      EXPECT_NEAR(mp.blit(j, k), -e, 1e-5f * std::abs(e) + 1e-7f);
    }
  }
}

// ---------------------------------------------------------------- stencils

TEST(PressureStencil, WalksUpstreamAsFarAsTheDampingCode) {
  RowCase r(plate_deck(12, 4));
  r.basis(1.0f, 0.0f);
  const int k = r.panel(8, 2);
  struct Length {
    int kdmp, npts;
  };
  for (const Length& l : {Length{5, 5}, Length{3, 3}, Length{2, 2}, Length{1, 0}, Length{0, 0}}) {
    r.s.bc.kdmp(k) = l.kdmp;
    const bool built = r.stencil(k);
    EXPECT_EQ(built, l.npts > 0) << "kdmp " << l.kdmp;
    if (!built) continue;
    ASSERT_EQ(r.st.npts, l.npts);
    for (int p = 1; p <= l.npts; ++p) {
      EXPECT_EQ(r.st.kpts(p), k - (p - 1));
      EXPECT_FLOAT_EQ(r.st.xpts(p), -(p - 1.0f));
    }
    float sum = 0, moment = 0;
    for (int p = 1; p <= l.npts; ++p) {
      sum += r.st.wpts(p);
      moment += r.st.wpts(p) * r.st.xpts(p);
    }
    EXPECT_NEAR(sum, 0.0f, 1e-5f);
    EXPECT_NEAR(moment, 1.0f, 1e-5f);
  }
  // With the radiation option the length is limup2, whatever the code.
  r.s.option.iradbc = 1;
  r.s.bc.kdmp(k) = 1;
  ASSERT_TRUE(r.stencil(k));
  EXPECT_EQ(r.st.npts, r.s.bc.limup2);
}

TEST(PressureStencil, StopsWhereTheFlowNoLongerComesTowardThePanel) {
  for (const float u : {1.0f, -1.0f}) {
    RowCase r(plate_deck(12, 4));
    r.basis(u, 0.0f);
    const int k = r.panel(6, 2);
    const int back = u > 0 ? k - 2 : k + 2;  // the second upstream panel
    r.s.vel.ubar(back) = -u;
    ASSERT_TRUE(r.stencil(k));
    ASSERT_EQ(r.st.npts, 3) << "flow " << u;
    EXPECT_EQ(r.st.kpts(3), back) << "the point stays in the stencil";
  }
}

TEST(PressureStencil, UpstreamEndTakesOneDownstreamPointUnlessOnlyUpstreamIsAllowed) {
  RowCase r(plate_deck(12, 4));
  r.basis(1.0f, 0.0f);
  const int k = r.panel(1, 2);
  r.s.pans.notopp = true;
  EXPECT_FALSE(r.stencil(k));
  r.s.pans.notopp = false;
  ASSERT_TRUE(r.stencil(k));
  ASSERT_EQ(r.st.npts, 2);
  EXPECT_EQ(r.st.kpts(2), k + 1);
  EXPECT_FLOAT_EQ(r.st.xpts(2), 1.0f);
  EXPECT_FLOAT_EQ(r.st.wpts(1), -1.0f);
  EXPECT_FLOAT_EQ(r.st.wpts(2), 1.0f);
}

// A walk that reaches the hull keeps the hull panel last, beyond the crossed
// side by the hull panel's share, and takes the shares of the waterline
// condition.
TEST(PressureStencil, WaterlineSharesAndElevation) {
  struct Edge {
    int iedgfrsq;
    float cedge;
    bool hull_height;  // the edge elevation is the hull side's mid-height, else ycpfs
  };
  for (const Edge& e :
       {Edge{1, 0.0f, true}, Edge{2, 0.0f, false}, Edge{3, 0.0f, true}, Edge{-2, 0.0f, false}}) {
    RowCase r(plate_deck(12, 4));
    r.basis(1.0f, 0.0f);
    auto& s = r.s;
    const int k = r.panel(6, 2);
    r.waterline_behind(k);
    s.fsbcwl.rwetch(k, 4) = 0.3f;
    s.option.xautowl = 0.5f;
    s.pans.iedgfrsq = e.iedgfrsq;
    s.pans.cedge = e.cedge;
    for (int c = 1; c <= 4; ++c) s.pans.ycpfs(k, c) = 0.01f * c;
    ASSERT_TRUE(r.stencil(k));
    const auto& st = r.st;
    ASSERT_EQ(st.npts, 2);
    EXPECT_EQ(st.kpts(2), r.hull());
    EXPECT_TRUE(st.iswetc && st.isauto && !st.isdryt);
    EXPECT_FLOAT_EQ(st.xwl, -0.5f);
    EXPECT_FLOAT_EQ(st.xpts(2), -0.5f - s.vel.xsip(r.hull()));
    EXPECT_FLOAT_EQ(st.wplain, 0.35f);
    EXPECT_FLOAT_EQ(st.wwetch, 0.65f);
    EXPECT_FLOAT_EQ(st.wdrytr, 0.0f);
    const float hull_mid = 0.5f * (s.pans.y(r.hull(), 2) + s.pans.y(r.hull(), 3));
    const float fs_mid = 0.5f * (0.04f + 0.01f);
    EXPECT_FLOAT_EQ(st.ywl, e.hull_height ? hull_mid : fs_mid) << e.iedgfrsq;
    EXPECT_FLOAT_EQ(st.pwl, 0.0f - (2.0f / kFrfac) * st.ywl);
  }
}

// A dry transom: the plain stencil keeps 1 - rdrytr of the row and the
// dry-transom fit the rest; its edge weight, from the power fit through the
// panel, the edge and the hull panel, carries the known edge pressure into
// the constant. In a uniform stream nothing else reaches the constant.
TEST(PressureRow, DryTransomPutsTheEdgePressureInTheConstant) {
  RowCase r(plate_deck(12, 4));
  r.basis(1.0f, 0.0f);
  auto& s = r.s;
  const int k = r.panel(6, 2);
  r.waterline_behind(k);
  s.fsbcwl.rdrytr(k, 4) = 0.4f;
  s.pans.iedgfrsq = 2;
  for (int c = 1; c <= 4; ++c) s.pans.ycpfs(k, c) = 0.01f * c;
  ASSERT_TRUE(r.stencil(k));
  EXPECT_FLOAT_EQ(r.st.wplain, 0.6f);
  EXPECT_FLOAT_EQ(r.st.wdrytr, 0.4f);
  const double xe = r.st.xwl, c = r.st.xpts(2);
  const double w_edge = (0.0 - c) / ((xe - 0.0) * (xe - c));
  const double pwl = -(2.0 / kFrfac) * 0.5 * (0.04 + 0.01);
  const double want = (-0.4 * kFrfac * w_edge * pwl * 0.5) / (-4.0 * kPi);
  ASSERT_EQ(r.relations(), 0) << r.text();
  EXPECT_NEAR(s.pointers.alit(k), want, 1e-5 * std::abs(want));
  EXPECT_NE(want, 0.0);
  for (int j = 1; j <= s.pointers.nlit(k); ++j) EXPECT_TRUE(std::isfinite(s.pointers.blit(j, k)));
}

// ---------------------------------------------------------------- stops

struct UpwndpStopCase {
  const char* name;
  std::function<void(RowCase&, int k)> set;
  std::vector<std::string> lines;  // expected output, %K the panel in six columns, %k in five
};

std::string with_panel(std::string line, int k) {
  char six[16], five[16];
  std::snprintf(six, sizeof six, "%6d", k);
  std::snprintf(five, sizeof five, "%5d", k);
  line = std::regex_replace(line, std::regex("%K"), six);
  return std::regex_replace(line, std::regex("%k"), five);
}

TEST(PressureRowStops, StopWithTheirMessages) {
  const UpwndpStopCase cases[] = {
      {"edge on the downstream walk",
       [](RowCase& r, int) {
         const int k = r.panel(1, 2);
         r.s.pans.notopp = false;
         r.s.tvbc.edgison(k, 2) = 1;
       },
       {"error in upwndp, computing stencil for panel %K",
        "cannot include edge point effect in wrong direction"}},
      {"two edges upstream",
       [](RowCase& r, int k) {
         r.s.tvbc.edgison(k, 4) = 1;
         r.s.tvbc.edgison(k - 1, 4) = 1;
       },
       {"error in upwndp, computing stencil for panel %K, kpedgpp is already nonzero"}},
      {"edge after the waterline",
       [](RowCase& r, int k) {
         r.s.pans.notopp = false;
         r.s.nabors.ngppan(k, 2) = r.hull();
         r.s.nabors.ngpsid(k, 2) = 4;
         r.s.nabors.ngppan(k, 4) = 0;
         r.s.tvbc.edgison(k, 4) = 1;
       },
       {"error in upwndp, computing stencil for panel %K, setting kpedgpp, but "
        "(iswetc.or.isdryt.or.isauto)"}},
      {"wet chine behind an edge",
       [](RowCase& r, int k) {
         r.waterline_behind(k);
         r.s.tvbc.edgison(k, 4) = 1;
         r.s.fsbcwl.rwetch(k, 4) = 0.3f;
       },
       {"error in upwndp: panel k=%k",
        " wet chine b.c. stencil will not include edge point effects"}},
      {"dry transom behind an edge",
       [](RowCase& r, int k) {
         r.waterline_behind(k);
         r.s.tvbc.edgison(k, 4) = 1;
         r.s.fsbcwl.rdrytr(k, 4) = 0.3f;
       },
       {"error in upwndp: panel k=%k",
        " dry transom b.c. stencil will not include edge point effects"}},
      {"free-surface panel in a transverse condition",
       [](RowCase& r, int k) {
         auto& s = r.s;
         s.tvbc.edgpts = s.tvbc.edgcps = true;
         s.tvbc.edgison(k, 4) = 1;
         s.tvbc.wtsum(k, 4) = 1.0f;
         s.inputs.nedginkn(k, 4) = 1;
         s.inputs.npedgin.allocate(1);
         s.inputs.kpedgin.allocate(1, 1);
         s.inputs.rpedgin.allocate(1, 1);
         s.inputs.npedgin(1) = 1;
         s.inputs.kpedgin(1, 1) = 3;
         s.inputs.rpedgin(1, 1) = 1.0f;
       },
       {"error in upwndp", "upwind xsi pressure stencil for panel k=%k",
        "transverse edge pressure contribution from panel kp=    3",
        "f-s (kp) in f-s transverse b.c. (k) is not allowed"}},
      {"dry-transom fit with the hull panel at the edge",
       [](RowCase& r, int k) {
         r.waterline_behind(k);
         r.s.fsbcwl.rdrytr(k, 4) = 0.3f;
         r.s.vel.xsip(r.hull()) = 0.0f;
       },
       {" error in polytr, waterline fit of the pressure stencil of panel k=%K",
        " the polynomial fit matrix is singular: sgetrf info=   3"}},
  };
  for (const UpwndpStopCase& c : cases) {
    RowCase r(plate_deck(12, 4));
    r.basis(1.0f, 0.0f);
    const int k = r.panel(6, 2);
    ASSERT_EQ(r.u.run(), 0) << c.name << r.text();
    r.u.c.out.str("");
    c.set(r, k);
    const int stencil_panel =
        std::string(c.name) == "edge on the downstream walk" ? r.panel(1, 2) : k;
    EXPECT_NE(status_of([&] { upwndp(r.s); }), 0) << c.name;
    std::string want;
    for (const auto& l : c.lines) want += with_panel(l, stencil_panel) + "\n";
    EXPECT_EQ(r.text(), want) << c.name;
  }
}

TEST(PressureRowStops, AFullTermListStops) {
  RowCase r(plate_deck(8, 4));
  r.basis(1.0f, 0.0f);
  ASSERT_EQ(r.u.run(), 0);
  r.u.c.out.str("");
  r.s.pointers.kpckmx = 3;
  EXPECT_NE(status_of([&] { upwndp(r.s); }), 0);
  EXPECT_TRUE(
      std::regex_match(r.text(), std::regex(" error in upwndp, kp>kpckmx, kp= *[4-9][0-9]*\n")))
      << r.text();
  EXPECT_EQ(r.s.pointers.nlit(1), std::stoi(r.text().substr(32)));
}

}  // namespace
}  // namespace vaskor::test
