// Where a synthetic waterline runs onto the transom, and how close its
// points and edges come to the transom edge: both sides immersed, one side
// only, the threshold of the transom, no transom, and points that coincide.
// Whether the transom runs dry, from its immersion and Froude number, and
// how its strength weighs the waterline edges along the transom edge.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cutting/cutting.hpp"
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

// 0.1 under water at 10 ft/s: Froude number 5.6, dry; the displacement
// thickness 0.046 L Re^-0.2 of the stern's boundary layer, 0.019, is a
// fifth of the immersion, so the condition holds at full strength.
TEST(DryTransom, ADeepFastTransomRunsDry) {
  Dry r;
  const RWtrln& w = r.decide();
  EXPECT_FLOAT_EQ(w.trnimm, 0.1f);
  EXPECT_FLOAT_EQ(w.trnfn, 10.0f / std::sqrt(32.174f * 0.1f));
  const float re = 10.0f * 10.0f * 1.9905f / 2.546e-5f;
  EXPECT_FLOAT_EQ(w.trndsp, 0.046f * 10.0f * std::pow(re, -0.2f));
  EXPECT_EQ(w.trnwgt, 1.0f);
}

// Below Froude number 2 the transom runs wet: no condition; at 3, half
// way from 2 to 4, half of it; at an immersion of the displacement
// thickness, half of it too, however fast.
TEST(DryTransom, TheStrengthRisesWithTheFroudeNumberAndTheImmersion) {
  {
    Dry r;
    r.t.rconst.uboat = 1.9f * std::sqrt(32.174f * 0.1f);
    EXPECT_EQ(r.decide().trnwgt, 0.0f);
    EXPECT_GT(r.t.rwtrln.trnimm, 0.0f);
  }
  {
    Dry r;
    r.t.rconst.uboat = 3.0f * std::sqrt(32.174f * 0.1f);
    EXPECT_NEAR(r.decide().trnwgt, 0.5f, 1.0e-4f);
  }
  {
    Dry r;
    const float thickness = cutting::displacement_thickness(r.t);
    r.water(0.1f - thickness);
    EXPECT_NEAR(r.decide().trnwgt, 0.5f, 1.0e-4f);
  }
}

// Raised from 0.1 under water to 0.01 clear in steps of a ten-thousandth
// of a foot, the strength falls without a step to 0, reached as the
// transom's lowest point comes to the water; clear, the immersion is
// negative and the strength 0.
TEST(DryTransom, TheStrengthFadesContinuouslyToNothingAsTheTransomComesClear) {
  Dry r;
  float last = 1.0f;
  for (int k = 0; k <= 1100; ++k) {
    const float y = 0.0f + 1.0e-4f * static_cast<float>(k);
    r.water(y);
    const float s = r.decide().trnwgt;
    EXPECT_LE(std::fabs(s - last), 0.01f) << y;
    EXPECT_LE(s, last) << y;
    last = s;
  }
  EXPECT_EQ(last, 0.0f);
  EXPECT_NEAR(r.t.rwtrln.trnimm, -0.01f, 1.0e-5f);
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

// The edge from the hull's side onto the transom weighs the strength by
// the share of its path beyond the corner: from (9, 0, 0.5) to the corner
// (10, 0, 0.1/1.1), 1.080, and on to (10, 0, 0), 0.091; an edge on the
// transom takes the whole strength, one off it none.
TEST(DryTransom, AnEdgeTakesTheStrengthByItsShareAlongTheTransom) {
  Dry r;
  r.water(0.0f);
  r.t.rwtrln.trnwgt = 0.6f;
  r.weigh();
  const float corner = 0.1f / 1.1f, off = std::sqrt(1.0f + (0.5f - corner) * (0.5f - corner));
  for (int s : {1, 2}) {
    EXPECT_NEAR(r.we(4, s), 0.6f * corner / (corner + off), 1.0e-6f) << s;
    EXPECT_EQ(r.we(3, s), 0.0f) << s;
    EXPECT_EQ(r.we(1, s), 0.0f) << s;
  }
  for (int s : {1, 2}) r.wl.xsi(4, s) = 2.0f;
  r.weigh();
  for (int s : {1, 2}) EXPECT_EQ(r.we(4, s), 0.6f) << s;
  r.t.rwtrln.trnwgt = 0.0f;
  r.weigh();
  for (int s : {1, 2})
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.we(k, s), 0.0f) << s << " " << k;
}

}  // namespace
}  // namespace tornev
