// The cant-plane rotation and the transverse coordinate maps on baselines
// that the tests place: closed forms on straight baselines in flat water and
// under a constant wave, round trips with a bulb line and a cant, the
// branch choice at the stern crossing, and the failures with their lines.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/run.hpp"
#include "appendages/transverse_maps/regula_falsi.hpp"
#include "transverse_maps_fixture.hpp"

namespace tornev::test {
namespace {

using shared::View1;

View1<float> one(float& v) { return View1<float>(&v, 1); }

// ---------------------------------------------------------------- cant turn

// A canting axis that slopes in y and z over x = 0..10.
StationLine sloping_axis() {
  StationLine a;
  for (int k = 0; k <= 5; ++k) {
    const float x = 2.0f * static_cast<float>(k);
    a.x.push_back(x), a.y.push_back(0.3f + 0.05f * x), a.z.push_back(-0.02f * x);
  }
  return a;
}

maps::CantAxis axis_of(const StationLine& a) {
  auto v = [](const std::vector<float>& s) { return View1<const float>(s.data(), static_cast<int>(s.size())); };
  return {.x = v(a.x), .y = v(a.y), .z = v(a.z), .n = a.n()};
}

TEST(Cant, ZeroCantLeavesEveryBitAndNinetyDegreesTurnsStraightDownToTheSide) {
  const StationLine a = sloping_axis();
  const maps::CantAxis axis = axis_of(a);
  std::vector<float> x = {1.0f, 4.5f, 13.0f}, y = {0.7f, 1.9f, -0.4f}, z = {0.1f, -0.3f, 0.25f};
  const std::vector<float> y0 = y, z0 = z;
  maps::decant(axis, 0.0f, View1<const float>(x.data(), 3), View1<float>(y.data(), 3), View1<float>(z.data(), 3), 3);
  maps::recant(axis, 0.0f, View1<const float>(x.data(), 3), View1<float>(y.data(), 3), View1<float>(z.data(), 3), 3);
  EXPECT_EQ(y, y0);
  EXPECT_EQ(z, z0);

  // 1.0 below the pivot at x = 5 (y 0.55, z -0.1), and beyond the axis at
  // x = 14, where the pivot continues the last segment (y 1.0, z -0.28).
  for (float xp : {5.0f, 14.0f}) {
    const float py = 0.3f + 0.05f * xp, pz = -0.02f * xp;
    float yd = py + 1.0f, zd = pz;
    maps::decant(axis, 90.0f, xp, yd, zd);
    EXPECT_NEAR(yd, py, 2e-6f) << xp;
    EXPECT_NEAR(zd, pz - 1.0f, 2e-6f) << xp;
    float yr = py + 1.0f, zr = pz;
    maps::recant(axis, 90.0f, xp, yr, zr);
    EXPECT_NEAR(yr, py, 2e-6f) << xp;
    EXPECT_NEAR(zr, pz + 1.0f, 2e-6f) << xp;
  }
  // A point on its pivot stays where it is.
  float yp = 0.55f, zp = -0.1f;
  maps::decant(axis, 37.0f, 5.0f, yp, zp);
  EXPECT_EQ(yp, 0.55f);
  EXPECT_EQ(zp, -0.1f);
}

TEST(Cant, KeepsEveryDistanceToThePivotAndRecantUndoesDecant) {
  const StationLine a = sloping_axis();
  const maps::CantAxis axis = axis_of(a);
  for (float cant : {-30.0f, 5.0f, 12.5f, 170.0f}) {
    for (int k = 0; k < 40; ++k) {
      const float x = -3.0f + 0.4f * static_cast<float>(k);
      const float y = 0.3f + std::sin(1.7f * static_cast<float>(k)) * 2.0f, z = std::cos(0.9f * static_cast<float>(k));
      float yt = y, zt = z;
      maps::decant(axis, cant, x, yt, zt);
      // The pivot of this x, on the axis or its continuation.
      const float py = 0.3f + 0.05f * x, pz = -0.02f * x;
      const float dist = std::hypot(y - py, z - pz), size = std::hypot(py, pz);
      EXPECT_NEAR(std::hypot(yt - py, zt - pz), dist, 2e-6f * std::max(dist, size)) << cant << " " << k;
      maps::recant(axis, cant, x, yt, zt);
      EXPECT_NEAR(yt, y, 2e-6f * std::max(dist, size)) << cant << " " << k;
      EXPECT_NEAR(zt, z, 2e-6f * std::max(dist, size)) << cant << " " << k;
    }
  }
}

// ---------------------------------------------------------------- closed forms

TEST(Maps, StraightBaselineInFlatWaterIsTheRootOfSquaresBelowAndLinearAbove) {
  Maps m;
  const float r = 0.4f;
  m.up = straight(-5.0f, 8.0f, 6, r, 0.0f, 0.01f);
  m.dn = straight(8.0f, 15.0f, 4, r, 0.0f, 0.01f);
  m.axis = m.up;
  const MapContext c = m.context();
  for (float x : {-4.0f, 2.3f, 8.0f, 11.0f}) {
    for (int k = -6; k <= 30; ++k) {
      const float ypp = 0.1f * static_cast<float>(k);
      float y = 0, z = 0;
      ASSERT_EQ(maps::yofxyppup(c, x, y, z, ypp), Step::done);
      const float want = ypp > 0.0f ? std::sqrt(r * r + ypp * ypp) : r + ypp;
      EXPECT_NEAR(y, want, 1e-6f) << x << " " << ypp;
      EXPECT_EQ(z, 0.01f * x) << x << " " << ypp;
      float back = 0;
      ASSERT_EQ(maps::yppofxyup(c, x, y, z, back), Step::done);
      EXPECT_NEAR(back, ypp, 2e-5f * std::max(1.0f, std::abs(ypp))) << x << " " << ypp;
    }
  }
  EXPECT_EQ(m.output(), "");
}

// The keel wake baseline's undisturbed depth d0 under a constant wave e,
// in double: p + A·exp(-(K/L)·p) = (r + e)·ch, d0 = p/ch.
double reference_d0(double r, double e, double ch, double kl) {
  const double a = ch * e, bv = (r + e) * ch;
  double lo = 0.0, hi = 10.0 * (r + std::abs(e)) + 1.0;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (mid + a * std::exp(-kl * mid) < bv ? lo : hi) = mid;
  }
  return 0.5 * (lo + hi) / ch;
}

TEST(Maps, ConstantWaveDecaysDownwardAtZeroSpeedAndAtSpeed) {
  const double pi = std::acos(-1.0);
  for (float uboat : {0.0f, 6.0f}) {
    for (float e : {0.05f, -0.08f}) {
      Maps m;
      const float r = 0.45f, heel = 10.0f;
      m.flow = {.uboat = uboat, .xlboat = 10.0f, .grav = 32.174f, .ch = std::cos(std::acos(-1.0f) * heel / 180.0f)};
      m.up = straight(-5.0f, 8.0f, 5, r, e);
      m.dn = straight(8.0f, 15.0f, 3, r, e);
      m.axis = m.up;
      const MapContext c = m.context();
      const double ch = std::cos(pi * heel / 180.0), L = 10.0, g = 32.174;
      const double wave = uboat > 0.0f ? g / (double(uboat) * uboat) : 1.0e6 / L;
      const double kl = std::min(1.0 / (2.0 * std::abs(ch * e)), wave);
      const double d0 = reference_d0(r, e, ch, kl);
      float last = -1e30f;
      for (int k = -30; k <= 300; ++k) {
        const float ypp = 0.01f * static_cast<float>(k);
        float y = 0, z = 0;
        ASSERT_EQ(maps::yofxyppup(c, 3.0f, y, z, ypp), Step::done);
        const double d = ypp > 0.0f ? std::sqrt(d0 * d0 + double(ypp) * ypp) : d0 + ypp;
        const double want = d > 0.0 ? d + e * std::exp(-kl * ch * d) : d + e;
        EXPECT_NEAR(y, want, 1e-5 * L) << uboat << " " << e << " " << ypp;
        EXPECT_GT(y, last) << uboat << " " << e << " " << ypp;
        last = y;
        // Back: the point again from the coordinate found, and the
        // coordinate itself away from the baseline, where y does not stand
        // still to first order (y - d0 ~ ypp²/2d0 at the baseline).
        float back = 0, yb = 0, zb = 0;
        ASSERT_EQ(maps::yppofxyup(c, 3.0f, y, z, back), Step::done);
        ASSERT_EQ(maps::yofxyppup(c, 3.0f, yb, zb, back), Step::done);
        EXPECT_NEAR(yb, y, 1e-5 * L) << uboat << " " << e << " " << ypp;
        if (std::abs(ypp) >= 0.1f) {
          EXPECT_NEAR(back, ypp, 1e-5 * L) << uboat << " " << e << " " << ypp;
        }
      }
      // ypp = 0 is the baseline itself.
      float y = 0, z = 0;
      ASSERT_EQ(maps::yofxyppdn(c, 12.0f, y, z, 0.0f), Step::done);
      EXPECT_NEAR(y, r + e, 1e-5f * 10.0f);
      EXPECT_EQ(m.output(), "");
    }
  }
}

// ---------------------------------------------------------------- bulb and cant

// A keel wake baseline at the surface ahead of the bow, 0.5 down under the
// hull and back at the surface at the stern crossing x = 8; behind it the
// dn part on the waves. A bulb line 1.5 down, canted with the keel by 5
// degrees, and the bulb references computed as the bulb baseline does:
// with the plain maps at the last bulb station.
struct BulbCase : Maps {
  BulbCase() {
    flow = {.uboat = 6.0f, .xlboat = 10.0f, .grav = 32.174f, .ch = std::cos(std::acos(-1.0f) * 4.0f / 180.0f)};
    up = {{-5.0f, 0.0f, 2.0f, 6.0f, 8.0f}, {0.0f, 0.0f, 0.5f, 0.5f, 0.04f}, {0, 0, 0, 0.01f, 0},
          {0.0f, 0.0f, 0.03f, -0.02f, 0.04f}, {0.0f, 0.0f, 0.47f, 0.52f, 0.0f}};
    dn = {{8.0f, 12.0f, 15.0f}, {0.04f, -0.03f, 0.01f}, {0, 0, 0}, {0.04f, -0.03f, 0.01f}, {0, 0, 0}};
    axis = {{-5.0f, 0.0f, 2.0f, 6.0f, 8.0f, 12.0f, 15.0f}, {0.0f, 0.0f, 0.5f, 0.5f, 0.04f, -0.03f, 0.01f},
            {0, 0, 0, 0.01f, 0, 0, 0}, {}, {}};
    keel_cant = 5.0f;
    // Stations at every axis station and test station, so that the bulb
    // line turned back is the uncanted line there.
    bulb.x = {-5.0f, -3.0f, 0.0f, 1.0f, 2.0f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 6.0f, 7.0f, 8.0f, 10.0f, 11.0f, 12.0f,
              14.0f, 15.0f};
    for (float x : bulb.x) bulb.b.push_back(x >= 4.0f && x <= 5.0f ? 0.25f : 0.1f);
    const int nb = static_cast<int>(bulb.x.size());
    bulb.y.assign(bulb.x.size(), 1.5f);
    bulb.z.assign(bulb.x.size(), 0.0f);
    {
      const MapContext c = context();
      maps::recant(c.axis, keel_cant, View1<const float>(bulb.x.data(), nb), View1<float>(bulb.y.data(), nb),
                   View1<float>(bulb.z.data(), nb), nb);
    }
    // The references: the last station and its bulb-axis point, mapped in
    // the plain maps with the keel's cant.
    cantcr = keel_cant;
    const float c5 = std::acos(-1.0f) * keel_cant / 180.0f;
    const std::size_t l = bulb.x.size() - 1;
    float px[2] = {15.0f, 15.0f}, py[2] = {bulb.y[l], bulb.y[l] + std::cos(c5) * bulb.b[l]},
          pz[2] = {bulb.z[l], bulb.z[l] + std::sin(c5) * bulb.b[l]}, qu[2], qd[2];
    EXPECT_EQ(maps::yppofxy(context(), View1<const float>(px, 2), View1<const float>(py, 2), View1<const float>(pz, 2),
                            View1<float>(qu, 2), View1<float>(qd, 2), 2),
              Step::done)
        << output();
    pt[0] = qu[0], pt[1] = qd[0], pa[0] = qu[1], pa[1] = qd[1];
    cantcr = 0.0f;
    lbulb = true;
  }
};

TEST(Maps, WithABulbAndACantPointsComeBackThroughBothMaps) {
  BulbCase m;
  ASSERT_GT(m.pt[0], 0.5f);
  ASSERT_GT(m.pa[0], m.pt[0]);
  for (float cant : {0.0f, 5.0f, -3.0f}) {
    m.cantcr = cant;
    const MapContext c = m.context();
    std::vector<float> x, yu, yd;
    for (float xs : {-3.0f, 1.0f, 3.5f, 4.5f, 7.0f, 8.0f, 10.0f, 14.0f})
      for (int k = -3; k <= 25; ++k) {
        x.push_back(xs);
        yu.push_back(0.1f * static_cast<float>(k));
        yd.push_back(0.1f * static_cast<float>(k));
      }
    const int n = static_cast<int>(x.size());
    // Points of the lines, their coordinates, and the points again.
    std::vector<float> y(x.size()), z(x.size()), bu(x.size()), bd(x.size()), y2(x.size()), z2(x.size());
    ASSERT_EQ(maps::yofxypp(c, View1<const float>(x.data(), n), View1<float>(y.data(), n), View1<float>(z.data(), n),
                            View1<const float>(yu.data(), n), View1<const float>(yd.data(), n), n),
              Step::done)
        << m.output();
    ASSERT_EQ(maps::yppofxy(c, View1<const float>(x.data(), n), View1<const float>(y.data(), n),
                            View1<const float>(z.data(), n), View1<float>(bu.data(), n), View1<float>(bd.data(), n), n),
              Step::done)
        << m.output();
    ASSERT_EQ(maps::yofxypp(c, View1<const float>(x.data(), n), View1<float>(y2.data(), n), View1<float>(z2.data(), n),
                            View1<const float>(bu.data(), n), View1<const float>(bd.data(), n), n),
              Step::done)
        << m.output();
    for (int k = 0; k < n; ++k) {
      const std::size_t q = static_cast<std::size_t>(k);
      EXPECT_NEAR(y2[q], y[q], 1e-5f * 10.0f) << cant << " x " << x[q] << " ypp " << yu[q];
      EXPECT_NEAR(z2[q], z[q], 1e-5f * 10.0f) << cant << " x " << x[q] << " ypp " << yu[q];
      const float own = x[q] <= m.xstnfs ? bu[q] : bd[q];
      EXPECT_NEAR(own, yu[q], 1e-4f) << cant << " x " << x[q] << " ypp " << yu[q];
    }
  }
  EXPECT_EQ(m.output(), "");
}

// A bulb that ends in a point has a half-depth of 0 at its last station:
// its two references coincide, and the lines still bend onto it and come
// back through the inverse.
TEST(Maps, ABulbEndingInAPointHasEqualReferencesAndStillBends) {
  BulbCase m;
  m.bulb.b.back() = 0.0f;
  m.pa[0] = m.pt[0], m.pa[1] = m.pt[1];
  const MapContext c = m.context();
  for (float x : {1.0f, 4.5f, 11.0f})
    for (float f : {0.2f, 0.5f, 0.9f}) {
      const bool up = x <= m.xstnfs;
      const float ypp = f * (up ? m.pt[0] : m.pt[1]);
      float y = 0, z = 0, back = 0;
      ASSERT_EQ(up ? maps::yofxyppup(c, x, y, z, ypp) : maps::yofxyppdn(c, x, y, z, ypp), Step::done) << m.output();
      ASSERT_TRUE(std::isfinite(y) && std::isfinite(z)) << x << " " << f;
      ASSERT_EQ(up ? maps::yppofxyup(c, x, y, z, back) : maps::yppofxydn(c, x, y, z, back), Step::done) << m.output();
      EXPECT_NEAR(back, ypp, 1e-4f) << x << " " << f;
    }
  EXPECT_EQ(m.output(), "");
}

TEST(Maps, BelowTheBulbLineTheLinesRunStraightDown) {
  BulbCase m;
  const MapContext c = m.context();
  for (float x : {1.0f, 4.5f, 11.0f}) {
    for (float extra : {0.0f, 0.3f, 2.0f}) {
      const maps::Branch& b = x <= m.xstnfs ? c.up : c.dn;
      float y = 0, z = 0;
      const float ypp = b.pt + extra;
      ASSERT_EQ(x <= m.xstnfs ? maps::yofxyppup(c, x, y, z, ypp) : maps::yofxyppdn(c, x, y, z, ypp), Step::done);
      // The uncanted bulb line lies 1.5 down on the centreplane.
      EXPECT_NEAR(y, 1.5f + extra, 2e-6f * 4.0f) << x << " " << extra;
      EXPECT_NEAR(z, 0.0f, 2e-6f * 4.0f) << x << " " << extra;
      float back = 0;
      ASSERT_EQ(x <= m.xstnfs ? maps::yppofxyup(c, x, y, z, back) : maps::yppofxydn(c, x, y, z, back), Step::done);
      EXPECT_GE(back, b.pt - 1e-5f) << x << " " << extra;
    }
  }
}

TEST(Maps, TheSternCrossingTakesTheUpBranch) {
  BulbCase m;
  m.cantcr = 2.0f;
  const MapContext c = m.context();
  float x = m.xstnfs, y = 0, z = 0, up = 0.8f, dn = -7.0f;
  ASSERT_EQ(maps::yofxypp(c, View1<const float>(&x, 1), one(y), one(z), View1<const float>(&up, 1),
                          View1<const float>(&dn, 1), 1),
            Step::done);
  float yu = 0, zu = 0;
  ASSERT_EQ(maps::yofxyppup(c, x, yu, zu, up), Step::done);
  EXPECT_EQ(y, yu);
  EXPECT_EQ(z, zu);
  float bu = 0, bd = 0, wu = 0;
  ASSERT_EQ(maps::yppofxy(c, View1<const float>(&x, 1), View1<const float>(&y, 1), View1<const float>(&z, 1), one(bu),
                          one(bd), 1),
            Step::done);
  ASSERT_EQ(maps::yppofxyup(c, x, y, z, wu), Step::done);
  EXPECT_EQ(bu, wu);
  // The plain form is the same line's coordinate in the dn map.
  float yd = 0, zd = 0;
  ASSERT_EQ(maps::yofxyppdn(c, x, yd, zd, bd), Step::done);
  EXPECT_NEAR(yd, y, 1e-4f);
  EXPECT_NEAR(zd, z, 1e-4f);
}

// ---------------------------------------------------------------- failures

TEST(MapFailures, AnEmptyPartFailsTheCaseAndLeavesTheLaterPointsUntouched) {
  BulbCase m;
  m.dn = {};
  const MapContext c = m.context();
  std::vector<float> x = {1.0f, 5.0f, 10.0f, 2.0f}, y(4, -9.0f), z(4, -9.0f), yu(4, 0.4f), yd(4, 0.4f);
  EXPECT_EQ(maps::yofxypp(c, View1<const float>(x.data(), 4), View1<float>(y.data(), 4), View1<float>(z.data(), 4),
                          View1<const float>(yu.data(), 4), View1<const float>(yd.data(), 4), 4),
            Step::failed);
  EXPECT_NE(y[1], -9.0f);
  EXPECT_EQ(y[2], -9.0f);
  EXPECT_EQ(z[3], -9.0f);
  EXPECT_EQ(y[3], -9.0f);
  EXPECT_EQ(m.output(), "case: error, no keel wake baseline in yofxyppdn\n");

  // The inverse at the up point converts its coordinate at the stern
  // crossing in the dn map: that fails the same way.
  m.clear();
  std::vector<float> bu(4, -9.0f), bd(4, -9.0f);
  EXPECT_EQ(maps::yppofxy(c, View1<const float>(x.data(), 4), View1<const float>(y.data(), 4),
                          View1<const float>(z.data(), 4), View1<float>(bu.data(), 4), View1<float>(bd.data(), 4), 4),
            Step::failed);
  EXPECT_NE(bu[0], -9.0f);
  EXPECT_EQ(bd[0], -9.0f);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(bu[static_cast<std::size_t>(k)], -9.0f);
  EXPECT_EQ(m.output(), "case: error, no keel wake baseline in yppofxydn\n");

  // Without any bulb line where a bend needs one.
  m.clear();
  m.bulb = {};
  float yy = 0, zz = 0;
  EXPECT_EQ(maps::yofxyppup(m.context(), 4.0f, yy, zz, 0.5f), Step::failed);
  EXPECT_EQ(m.output(), "case: error, no bulb wake baseline in yofxyppup\n");
}

TEST(MapFailures, BulbReferencesOutOfOrderFailWithALineNotANumberThatIsNone) {
  struct Row {
    float pt, pa;
    bool inverse;
    std::vector<std::string> lines;
  };
  const std::vector<Row> rows = {
      // Pa below Pt: the bend's roots of negative numbers.
      {1.2f, 1.0f, false, {"case: error, bulb references pt,pa out of order in yofxyppup", "ypp,pt,pa=   0.60000   1.20000   1.00000"}},
      // The search inside the inverse meets it in its first step of the bend
      // and stops there.
      {1.2f, 1.0f, true, {"case: error, bulb references pt,pa out of order in yofxyppup"}},
      // No Pt above the baseline: the search's tolerances divide by it.
      {0.0f, 1.0f, true, {"case: error, bulb references pt,pa out of order in yppofxyup", "y,pt,pa=   1.00000   0.00000   1.00000"}},
  };
  for (const Row& row : rows) {
    BulbCase m;
    m.pt[0] = row.pt, m.pa[0] = row.pa;
    m.clear();
    const MapContext c = m.context();
    float y = -9.0f, z = -9.0f, ypp = -9.0f;
    const Step s = row.inverse ? maps::yppofxyup(c, 4.5f, 1.0f, 0.0f, ypp) : maps::yofxyppup(c, 4.5f, y, z, 0.6f);
    EXPECT_EQ(s, Step::failed);
    EXPECT_EQ(y, -9.0f);
    EXPECT_EQ(ypp, -9.0f);
    EXPECT_EQ(in_order(lines_of(m.output()), row.lines), "") << m.output();
    EXPECT_EQ(m.output().find("nan"), std::string::npos) << m.output();
  }
}

TEST(MapFailures, ABulbLineAtTheBaselinesDepthFailsTheBend) {
  BulbCase m;
  // The bulb line raised to the baseline's depth 0.5 at x = 4.5, its
  // half-depth at the tail small enough for the blend.
  m.bulb.y.assign(m.bulb.x.size(), 0.5f);
  m.bulb.z.assign(m.bulb.x.size(), 0.0f);
  m.keel_cant = 0.0f;
  m.pt[0] = 1.0f, m.pa[0] = 1.1f;
  const MapContext c = m.context();
  float y = -9.0f, z = -9.0f;
  EXPECT_EQ(maps::yofxyppup(c, 4.5f, y, z, 0.3f), Step::failed);
  EXPECT_EQ(y, -9.0f);
  EXPECT_EQ(m.output(), "case: error, bulb line at the depth of the keel wake baseline in yofxyppup\n"
                        "x,ykwb,ybwb=   4.50000   0.50000   0.50000\n");
}

TEST(MapFailures, TheWaveSolveWithoutASignChangePrintsItsBracket) {
  std::ostringstream os;
  shared::Printer out(os);
  const maps::Report report{out, "case"};
  // A = 1 and a decay of one per unit: below p = 0 the exponential grows
  // and no depth gives p + A·E(p) = -5.
  const maps::Decay d{.a = 1.0f, .k = 1.0f, .l = 1.0f};
  float p = -9.0f;
  EXPECT_EQ(maps::wave_depth(report, d, -5.0f, "rp", "yppofxydn", p), Step::failed);
  out.flush();
  EXPECT_EQ(p, -9.0f);
  const std::vector<std::string> lines = lines_of(os.str());
  ASSERT_EQ(lines.size(), 4u) << os.str();
  EXPECT_EQ(lines[0], "case: error, no solution found for rp in yppofxydn");
  EXPECT_EQ(lines[1].substr(0, 31), "yp1wav,y1wav,val1wav=  -6.00000");
  EXPECT_EQ(lines[2].substr(0, 31), "yp2wav,y2wav,val2wav=  -5.00000");
  EXPECT_EQ(lines[3].substr(0, 19), "ypwav,ynwav,valwav=");
  for (std::size_t k = 1; k < 4; ++k) EXPECT_EQ(lines[k].size(), (k == 3 ? 19u : 21u) + 30u);
}

TEST(RegulaFalsi, StopsAtItsStepLimitAndOnAFailedEvaluation) {
  // A stop test that never holds on a root it brackets: the limit ends it.
  int evaluations = 0;
  maps::FalsiPoint a{.p = 0.0f, .h = -1.0f}, b{.p = 3.0f, .h = 26.0f}, trial;
  auto eval = [&](float p, float& h, float& y) {
    ++evaluations;
    h = p * p * p - 1.0f;
    y = p;
    return true;
  };
  auto never = [](const maps::FalsiPoint&, const maps::FalsiPoint&, const maps::FalsiPoint&) { return false; };
  EXPECT_EQ(maps::regula_falsi(a, b, trial, eval, never), maps::Falsi::exhausted);
  EXPECT_EQ(evaluations, maps::kFalsiSteps);
  EXPECT_LE(a.p, 1.0f);
  EXPECT_GE(b.p, 1.0f);
  // The trial p = (pa·hb − pb·ha)/(hb − ha), once, then a failed evaluation.
  maps::FalsiPoint c{.p = 0.0f, .h = -1.0f}, d{.p = 3.0f, .h = 2.0f};
  float seen = -1.0f;
  EXPECT_EQ(maps::regula_falsi(
                c, d, trial,
                [&](float p, float&, float&) {
                  seen = p;
                  return false;
                },
                never),
            maps::Falsi::failed);
  EXPECT_EQ(seen, (0.0f * 2.0f - 3.0f * -1.0f) / (2.0f - -1.0f));
}

}  // namespace
}  // namespace tornev::test
