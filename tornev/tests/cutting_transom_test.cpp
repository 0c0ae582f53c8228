// Where a synthetic waterline runs onto the transom, and how close its
// points and edges come to the transom edge: both sides immersed, one side
// only, the threshold of the transom, no transom, and points that coincide.
// Whether the transom runs dry, from its immersion and Froude number, and
// how its strength weighs the waterline edges along the transom edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "floating/cutting/cutting.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

using cutting::Waterline;

// Six arrays of n points a side.
struct Line {
  shared::Array<float, 2> x, y, z, s, xsi, eta;
  explicit Line(int n) {
    for (auto* a : {&x, &y, &z, &s, &xsi, &eta}) a->allocate(n, 2);
  }
  Waterline views() { return {x.view(), y.view(), z.view(), s.view(), xsi.view(), eta.view()}; }
};

struct Transom : test::Fixture {
  Line lines{5}, cuts{6};
  Transom() {
    t.iconst.nside = 2;
    t.isizes.iohl = 5, t.isizes.idcuts = 6, t.isizes.iihl = 5;
    t.logics.tran = true;
    for (int k = 1; k <= 4; ++k) t.rwtrln.xtran.flat(k) = 7.0f, t.rwtrln.etatrn.flat(k) = 7.0f;
  }
  // xsi of the i-line points and of the cut points of one side.
  void side(int s, const std::vector<float>& on_lines, const std::vector<float>& on_cuts) {
    for (std::size_t i = 0; i < on_lines.size(); ++i) lines.xsi(int(i) + 1, s) = on_lines[i];
    for (std::size_t k = 0; k < on_cuts.size(); ++k) {
      const int n = int(k) + 1;
      cuts.xsi(n, s) = on_cuts[k];
      cuts.x(n, s) = 10.0f * float(s) + float(n);
      cuts.eta(n, s) = 100.0f * float(s) + float(n);
    }
    t.isizes.ncuts(s) = static_cast<int>(on_cuts.size());
  }
  void run() { cutting::htrnsm(t, lines.views(), cuts.views()); }
};

TEST(Htrnsm, ImmersedOnBothSidesEachSideGetsItsEntryOnly) {
  Transom r;
  for (int s : {1, 2}) r.side(s, {1, 2, 3, 4, 5}, {1, 3, 5, 5, 3, 1});
  r.run();
  for (int s : {1, 2}) {
    EXPECT_EQ(r.t.iwtrln.jtrnhl(1, s), 5);
    EXPECT_EQ(r.t.iwtrln.jtrnhl(2, s), 0);
    EXPECT_EQ(r.t.iwtrln.itrnwl(1, s), 3);
    EXPECT_EQ(r.t.iwtrln.itrnwl(2, s), 0);
    EXPECT_EQ(r.t.rwtrln.xtran(1, s), 10.0f * float(s) + 3.0f);
    EXPECT_EQ(r.t.rwtrln.etatrn(1, s), 100.0f * float(s) + 3.0f);
    EXPECT_EQ(r.t.rwtrln.xtran(2, s), 7.0f);  // the exits keep older values
  }
  EXPECT_EQ(r.t.iconst.iside, 3);
}

TEST(Htrnsm, ImmersedOnOneSideThatSideGetsItsExitToo) {
  Transom r;
  r.side(1, {1, 2, 5, 5, 3}, {1, 5, 5, 5, 2, 0});
  r.side(2, {1, 2, 3, 4, 4}, {1, 2, 3});
  r.run();
  const auto& iw = r.t.iwtrln;
  EXPECT_EQ(iw.jtrnhl(1, 1), 3);
  EXPECT_EQ(iw.jtrnhl(2, 1), 4);
  EXPECT_EQ(iw.itrnwl(1, 1), 2);
  EXPECT_EQ(iw.itrnwl(2, 1), 4);
  EXPECT_EQ(r.t.rwtrln.xtran(2, 1), 14.0f);
  EXPECT_EQ(r.t.rwtrln.etatrn(2, 1), 104.0f);
  for (int k = 1; k <= 2; ++k) EXPECT_EQ(iw.jtrnhl(k, 2) + iw.itrnwl(k, 2), 0);
}

TEST(Htrnsm, TheTransomBeginsAtTheThresholdAndOnlyWithATransom) {
  const float h = 0.999999f * 5.0f;
  Transom r;
  r.side(1, {1, h, 1, 1, 1}, {std::nextafter(h, 0.0f), h});
  r.side(2, {1, std::nextafter(h, 0.0f), 1, 1, 1}, {});
  r.run();
  EXPECT_EQ(r.t.iwtrln.jtrnhl(1, 1), 2);
  EXPECT_EQ(r.t.iwtrln.itrnwl(1, 1), 2);
  EXPECT_EQ(r.t.iwtrln.jtrnhl(1, 2), 0);
  EXPECT_EQ(r.t.iwtrln.itrnwl(1, 2), 0);

  Transom none;
  for (int s : {1, 2}) none.side(s, {1, 2, 3, 4, 5}, {5, 5});
  none.t.logics.tran = false;
  none.t.iwtrln.jtrnhl(1, 1) = 9;
  none.run();
  EXPECT_EQ(none.t.iwtrln.jtrnhl(1, 1), 0);
  EXPECT_EQ(none.t.iwtrln.itrnwl(1, 1), 0);
  EXPECT_EQ(none.t.rwtrln.xtran(1, 1), 7.0f);
}

// A transom edge across x = 10 from z = -2 to 2, and a waterline of five
// points a side whose last point lies on it.
struct Proximity : test::Fixture {
  shared::Array<float, 2> hx, hy, hz;
  Line wl{5};
  shared::Array<float, 2> dc, wc, de, we;
  Proximity() {
    t.iconst.nside = 2;
    t.isizes.iohl = 5;
    t.logics.tran = true;
    for (auto* a : {&hx, &hy, &hz}) a->allocate(2, 3);
    for (int j = 1; j <= 3; ++j) hx(1, j) = 0.0f, hx(2, j) = 10.0f, hz(1, j) = hz(2, j) = 2.0f * float(j - 2);
    const float x[] = {0, 4, 8, 9.5f, 10}, z[] = {-1, -1, -1, -1.5f, -1};
    for (int s : {1, 2})
      for (int i = 1; i <= 5; ++i) wl.x(i, s) = x[i - 1], wl.z(i, s) = (s == 1 ? 1.0f : -1.0f) * z[i - 1];
    dc.allocate(5, 2), wc.allocate(5, 2), de.allocate(4, 2), we.allocate(4, 2);
  }
  void run() {
    cutting::dwtran(t, shared::grid_of(hx, hy, hz), wl.views(), {dc.view(), wc.view(), de.view(), we.view()});
  }
};

TEST(Dwtran, WeightsFallFromOneOnTheTransomEdgeToZero) {
  Proximity r;
  r.run();
  for (int s : {1, 2}) {
    EXPECT_EQ(r.dc(5, s), 0.0f);
    EXPECT_EQ(r.wc(5, s), 1.0f);
    EXPECT_FLOAT_EQ(r.dc(4, s), 0.5f);
    // The mean of its spacings to points 3 and 5.
    EXPECT_FLOAT_EQ(r.wc(4, s), 1.0f - 0.5f / (0.5f * (std::sqrt(2.5f) + std::sqrt(0.5f))));
    EXPECT_EQ(r.wc(1, s), 0.0f);
    EXPECT_FLOAT_EQ(r.dc(1, s), 10.0f);
    // The edge from the point on the edge to one at 0.5: the mean distance;
    // with no dry-transom strength no edge is weighted.
    EXPECT_FLOAT_EQ(r.de(4, s), 0.25f);
    EXPECT_EQ(r.we(4, s), 0.0f);
    EXPECT_EQ(r.we(3, s), 0.0f);
  }
  EXPECT_EQ(r.t.iconst.iside, 3);
}

TEST(Dwtran, CoincidentPointsAndNoTransomGiveWeightZero) {
  Proximity r;
  for (int s : {1, 2}) r.wl.x(4, s) = 10.0f, r.wl.z(4, s) = r.wl.z(5, s);  // points 4 and 5 one point
  r.run();
  for (int s : {1, 2}) {
    // Distance 0 over a spacing of 0 and an edge of no length: weight 0.
    EXPECT_EQ(r.dc(5, s), 0.0f);
    EXPECT_EQ(r.wc(5, s), 0.0f);
    EXPECT_EQ(r.we(4, s), 0.0f);
    EXPECT_EQ(r.wc(4, s), 1.0f);  // on the edge, its spacing to point 3 kept
  }
  Proximity none;
  none.t.logics.tran = false;
  none.run();
  for (int s : {1, 2}) {
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(none.dc(i, s), 1.0e6f * none.t.rconst.xlboat);
      EXPECT_EQ(none.wc(i, s), 0.0f);
    }
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(none.we(k, s), 0.0f);
  }
}


// A transom edge at x = 10 from (y, z) = (-1, 1) above the water down to
// the keel point (0.1, 0) and up to (-1, -1), y down; a waterline of five
// points a side whose last point lies on the transom at the centreplane,
// the one before on the hull's side at (9, 0, 0.5): the water plane y = 0
// crosses the transom edge at z = 0.1/1.1.
struct Dry : test::Fixture {
  shared::Array<float, 2> hx, hy, hz;
  Line wl{5};
  shared::Array<float, 2> dc, wc, de, we;
  Dry() {
    t.iconst.nside = 2;
    t.isizes.iohl = 5, t.isizes.iihl = 2;
    t.logics.tran = true;
    for (auto* a : {&hx, &hy, &hz}) a->allocate(2, 3);
    const float y[] = {-1.0f, 0.1f, -1.0f}, z[] = {1.0f, 0.0f, -1.0f};
    for (int j = 1; j <= 3; ++j) hx(1, j) = 0.0f, hx(2, j) = 10.0f, hy(1, j) = hy(2, j) = y[j - 1], hz(1, j) = hz(2, j) = z[j - 1];
    const float x[] = {0, 4, 8, 9, 10}, zs[] = {0.2f, 0.5f, 0.5f, 0.5f, 0.0f};
    for (int s : {1, 2}) {
      for (int i = 1; i <= 5; ++i)
        wl.x(i, s) = x[i - 1], wl.z(i, s) = (s == 1 ? 1.0f : -1.0f) * zs[i - 1], wl.xsi(i, s) = i == 5 ? 2.0f : 1.5f;
      t.iwtrln.jtrnhl(1, s) = 5;
    }
    dc.allocate(5, 2), wc.allocate(5, 2), de.allocate(4, 2), we.allocate(4, 2);
    auto& r = t.rconst;
    r.uboat = 10.0f, r.grav = 32.174f, r.xlboat = 10.0f, r.density = 1.9905f, r.viscosity = 2.546e-5f;
  }
  shared::ConstGrid hull() { return shared::grid_of(hx, hy, hz); }
  // The water at the transom at height y (down), the waterline's
  // neighbour of the transom on each side there.
  void water(float y) {
    for (int s : {1, 2}) wl.y(4, s) = y;
  }
  const RWtrln& decide() {
    cutting::dry_transom(t, hull(), wl.views());
    return t.rwtrln;
  }
  void weigh() { cutting::dwtran(t, hull(), wl.views(), {dc.view(), wc.view(), de.view(), we.view()}); }
};

// 0.1 under water at 10 ft/s: Froude number 5.6. The edge crosses the
// water at z = +-0.1/1.1, so its wetted breadth is 0.2/1.1 and its
// beam-to-draft ratio 1.82: so narrow a transom runs dry only at 1 + 2/1.82
// times the Froude numbers of a two-dimensional one, 2 and 3.5, and is
// partly ventilated. Ten times as wide (the edge from z = +-10 at the
// deck) it runs dry.
TEST(DryTransom, ADeepFastWideTransomRunsDryAndANarrowOnePartly) {
  Dry r;
  const RWtrln& w = r.decide();
  EXPECT_FLOAT_EQ(w.trnimm, 0.1f);
  EXPECT_FLOAT_EQ(w.trnfn, 10.0f / std::sqrt(32.174f * 0.1f));
  EXPECT_NEAR(w.trnbtr, 2.0f / 1.1f, 1.0e-5f);
  const float narrow = 1.0f + 2.0f / w.trnbtr, q = (w.trnfn - 2.0f * narrow) / (1.5f * narrow);
  EXPECT_NEAR(w.trnwgt, q * q * (3.0f - 2.0f * q), 1.0e-5f);
  EXPECT_GT(w.trnwgt, 0.2f);
  EXPECT_LT(w.trnwgt, 0.8f);
  Dry wide;
  for (int j : {1, 3}) wide.hz(1, j) = wide.hz(2, j) = 10.0f * wide.hz(2, j);
  const RWtrln& d = wide.decide();
  EXPECT_NEAR(d.trnbtr, 20.0f / 1.1f, 1.0e-4f);
  EXPECT_EQ(d.trnwgt, 1.0f);
}

// The ventilated share over transom Froude numbers and beam-to-draft
// ratios: wet below 2 whatever the breadth, dry above 3.5 (1 + 2/r); it
// rises with the Froude number and with the breadth, smoothly.
TEST(DryTransom, TheShareRisesWithTheFroudeNumberAndTheBreadth) {
  const float ratios[] = {1.0f, 4.0f, 20.0f, 100.0f};
  for (float r : ratios) {
    EXPECT_EQ(cutting::ventilated_share(1.99f, r), 0.0f) << r;
    EXPECT_EQ(cutting::ventilated_share(3.5f * (1.0f + 2.0f / r) + 1.0e-3f, r), 1.0f) << r;
    EXPECT_NEAR(cutting::ventilated_share(2.75f * (1.0f + 2.0f / r), r), 0.5f, 1.0e-5f) << r;
    float last = 0.0f;
    for (int k = 0; k <= 800; ++k) {
      const float f = 1.0f + 0.01f * static_cast<float>(k), v = cutting::ventilated_share(f, r);
      EXPECT_GE(v, last) << f << " " << r;
      EXPECT_LE(v - last, 0.02f) << f << " " << r;
      last = v;
    }
  }
  for (float f : {2.5f, 3.0f, 3.5f})
    for (int k = 1; k < 4; ++k) EXPECT_GE(cutting::ventilated_share(f, ratios[k]), cutting::ventilated_share(f, ratios[k - 1]));
  EXPECT_EQ(cutting::ventilated_share(0.0f, 10.0f), 0.0f);
  EXPECT_EQ(cutting::ventilated_share(5.0f, 0.0f), 0.0f);
}

// Towing-tank series find the Reynolds number of small weight beside the
// Froude number and the breadth: the share does not change with the
// viscosity, nor with the boat's length over which a boundary layer grows.
TEST(DryTransom, TheShareDoesNotDependOnTheBoundaryLayer) {
  Dry r;
  const float share = r.decide().trnwgt;
  r.t.rconst.viscosity = 100.0f * r.t.rconst.viscosity;
  r.t.rconst.xlboat = 1000.0f;
  EXPECT_EQ(r.decide().trnwgt, share);
}

// The water falling from the transom's lowest point to 0.01 below it in
// steps of a ten-thousandth of a foot: the immersion below the water
// follows it, the Froude number stays that of the transom's draft in
// still water and the share holds; once the transom is clear of the water
// its immersion is negative and no share is left (the face it weighs has
// shrunk to nothing on the way).
TEST(DryTransom, TheImmersionFollowsTheWaterAndAClearTransomHasNone) {
  Dry r;
  for (int k = 0; k <= 1100; ++k) {
    const float y = 1.0e-4f * static_cast<float>(k);
    r.water(y);
    const RWtrln& w = r.decide();
    EXPECT_NEAR(w.trnimm, 0.1f - y, 1.0e-6f) << y;
    if (w.trnimm > 1.0e-5f) {
      EXPECT_FLOAT_EQ(w.trnfn, 10.0f / std::sqrt(32.174f * 0.1f)) << y;
      EXPECT_GT(w.trnwgt, 0.0f) << y;
    } else if (!(w.trnimm > 0.0f)) {
      EXPECT_EQ(w.trnwgt, 0.0f) << y;
    }
  }
  EXPECT_NEAR(r.t.rwtrln.trnimm, -0.01f, 1.0e-5f);
}

// A transom clear of the still water but wetted by the stern wave that
// stands over it: its still-water draft gives no Froude number, and it
// runs dry.
TEST(DryTransom, AStillWaterClearTransomWettedByTheWaveRunsDry) {
  Dry r;
  for (int j = 1; j <= 3; ++j) r.hy(2, j) = r.hy(2, j) - 0.15f;  // lowest point 0.05 above the still water
  r.water(-0.1f);
  const RWtrln& w = r.decide();
  EXPECT_NEAR(w.trnimm, 0.05f, 1.0e-6f);
  EXPECT_EQ(w.trnfn, 0.0f);
  EXPECT_EQ(w.trnwgt, 1.0f);
}

// No condition without a transom that the waterline reaches, and none on
// a stern drawn to a post in the centreplane.
TEST(DryTransom, NoneWhereTheWaterlineMissesTheTransomOrOnASternPost) {
  {
    Dry r;
    for (int s : {1, 2}) r.t.iwtrln.jtrnhl(1, s) = 0;
    const RWtrln& w = r.decide();
    EXPECT_EQ(w.trnwgt, 0.0f);
    EXPECT_EQ(w.trnimm, 0.0f);
  }
  {
    Dry r;
    for (int j = 1; j <= 3; ++j) r.hz(2, j) = 0.0f;
    const RWtrln& w = r.decide();
    EXPECT_EQ(w.trnwgt, 0.0f);
    EXPECT_EQ(w.trnimm, 0.0f);
  }
  {
    Dry r;
    r.t.logics.tran = false;
    EXPECT_EQ(r.decide().trnwgt, 0.0f);
  }
}

// The solver's dry-transom edge condition is on no waterline edge, at any
// strength: the transom's dry share acts in the static loads.
TEST(DryTransom, NoWaterlineEdgeCarriesTheSolversEdgeCondition) {
  Dry r;
  r.water(0.0f);
  for (int s : {1, 2}) r.wl.xsi(4, s) = 2.0f;
  for (float v : {0.6f, 1.0f}) {
    r.t.rwtrln.trnwgt = v;
    r.weigh();
    for (int s : {1, 2})
      for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.we(k, s), 0.0f) << v << " " << s << " " << k;
  }
}

}  // namespace
}  // namespace tornev
