// The smoothing of the free surface: the slope limiter surf2 (limits kept,
// steep slopes lowered, transom points held, the grid untouched, mirror
// symmetry), the filter filt2 (a linear field kept, coinciding points, the
// transom rules), the standing limiter slopefs, and the two drivers with
// their lines, scratch and centreline means.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "readback_fixture.hpp"

namespace tornev::test {
namespace {

using shared::View2;

// Both sides of the current set on the ring grid, elevation e(x, z) of
// side 2 and e(x, -z) of side 1.
struct Smoothing {
  SurfaceCase c;
  Smoothing(int ni, int nj, const std::function<float(float x, float z)>& e) : c(ni, nj) {
    c.fill(c.now(), [&](int i, int j, int s) {
      SurfacePoint p = ring(ni, nj, i, j, s);
      p.e = e(p.x, std::fabs(p.z));
      return p;
    });
  }
  SurfaceSide side(int s) { return c.side(c.now(), s); }
  std::vector<float> elevations() {
    std::vector<float> v;
    const auto& po = c.now().po;
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= c.t.isizes.jofs; ++j)
        for (int i = 1; i <= c.t.isizes.iofs; ++i) v.push_back(po(i, j, s));
    return v;
  }
  std::vector<float> grid() {
    std::vector<float> v;
    const SurfaceArrays a = c.now();
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= c.t.isizes.jofs; ++j)
        for (int i = 1; i <= c.t.isizes.iofs; ++i)
          for (float q : {a.x(i, j, s), a.y(i, j, s), a.z(i, j, s)}) v.push_back(q);
    return v;
  }
  int surf2(const Transom& tr, float slope, float yaw = 0.0f) {
    Scratch sc(c.t);
    const Surf2Work w = surf2_block(sc, c.t.isizes.iofs, c.t.isizes.jofs);
    EXPECT_TRUE(sc.fits());
    return tornev::surf2(tr, c.t.rconst.xlboat, slope, yaw, side(1), side(2), w);
  }
  void filt2(const Transom& tr, int nfilt, float wflt) {
    Scratch sc(c.t);
    const auto a = sc.reals(c.t.isizes.iofs, c.t.isizes.jofs), b = sc.reals(c.t.isizes.iofs, c.t.isizes.jofs);
    tornev::filt2(tr, nfilt, wflt, c.t.rconst.uboat, c.t.rconst.grav, c.t.rconst.xlboat, side(1), side(2), a, b);
  }
  // The steepest elevation slope over the grid edges of both sides.
  float steepest() {
    const SurfaceArrays a = c.now();
    float m = 0.0f;
    const auto edge = [&](int s, int i, int j, int k, int l) {
      const float dx = a.x(k, l, s) - a.x(i, j, s), dz = a.z(k, l, s) - a.z(i, j, s);
      m = std::max(m, std::fabs(a.po(k, l, s) - a.po(i, j, s)) / std::sqrt(dx * dx + dz * dz));
    };
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= c.t.isizes.jofs; ++j)
        for (int i = 1; i <= c.t.isizes.iofs; ++i) {
          if (i < c.t.isizes.iofs) edge(s, i, j, i + 1, j);
          if (j < c.t.isizes.jofs) edge(s, i, j, i, j + 1);
        }
    return m;
  }
};

const float kSlope = std::tan(0.218166f);

TEST(Surf2, ASurfaceWithinItsLimitsComesBackAfterOneSweep) {
  Smoothing m(21, 9, [](float x, float z) { return 0.01f * x + 0.002f * z * z; });
  const std::vector<float> before = m.elevations();
  EXPECT_EQ(m.surf2({}, kSlope), 1);
  const std::vector<float> after = m.elevations();
  for (std::size_t k = 0; k < before.size(); ++k) EXPECT_NEAR(after[k], before[k], 2e-6f) << k;
}

TEST(Surf2, LowersASteepStepAndHoldsTheFarCorner) {
  Smoothing m(21, 9, [](float x, float) { return 2.0f * std::tanh(x / 0.5f); });
  const float steep = m.steepest();
  const float corner1 = m.c.now().po(21, 9, 1), corner2 = m.c.now().po(21, 9, 2);
  ASSERT_GT(steep, 4.0f * kSlope);
  EXPECT_GT(m.surf2({}, kSlope), 1);
  EXPECT_LT(m.steepest(), 0.6f * steep);
  EXPECT_EQ(m.c.now().po(21, 9, 1), corner1);
  EXPECT_EQ(m.c.now().po(21, 9, 2), corner2);
  for (float v : m.elevations()) EXPECT_TRUE(std::isfinite(v));
}

// A transom across the aft end of the inner row: points 1 to 3 of both
// sides on it, the waterline crossing the transom edge between points 3
// and 4, at a height of its own.
Transom aft_transom(Smoothing& m, float height) {
  Transom tr;
  tr.on = true;
  for (int s = 1; s <= 2; ++s) {
    tr.j(1, s) = 3;
    const SurfaceArrays a = m.c.now();
    tr.x(1, s) = 0.5f * (a.x(3, 1, s) + a.x(4, 1, s));
    tr.y(1, s) = height;
    tr.z(1, s) = 0.5f * (a.z(3, 1, s) + a.z(4, 1, s));
  }
  return tr;
}

TEST(Surf2, HoldsTheTransomPointsAndLeavesTheGridAndTheYawAxesBitForBit) {
  Smoothing m(21, 9, [](float x, float z) { return 0.3f * std::sin(x) + 0.1f * z; });
  const Transom tr = aft_transom(m, 0.4f);
  const std::vector<float> grid = m.grid(), before = m.elevations();
  m.surf2(tr, kSlope, 7.3f);
  EXPECT_EQ(m.grid(), grid);
  const std::vector<float> after = m.elevations();
  for (int s = 0; s < 2; ++s)
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(after[s * 189 + i - 1], before[s * 189 + i - 1]) << s << i;
  EXPECT_NE(after, before);
}

TEST(Surf2, MirrorImageSidesStayMirrorImages) {
  Smoothing m(21, 9, [](float x, float z) { return 0.6f * std::tanh(x) + 0.05f * z; });
  const Transom tr = aft_transom(m, 0.2f);
  m.surf2(tr, kSlope);
  const std::vector<float> e = m.elevations();
  for (std::size_t k = 0; k < e.size() / 2; ++k) EXPECT_EQ(e[k], e[k + e.size() / 2]) << k;
}

// A transom row on side 1 alone gives one corner only: no widening region,
// however steep the transom's slope across (which only the grid's y sets).
// The same transom seen from both sides widens the limits behind it.
std::vector<float> behind_transom(bool steep, bool both_sides) {
  Smoothing m(21, 9, [](float x, float) { return 0.3f * std::sin(3.0f * x); });
  Transom tr = aft_transom(m, 0.0f);
  if (!both_sides) tr.j(1, 2) = 0;
  if (steep)
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= 3; ++i) m.c.now().y(i, 1, s) = 0.5f * static_cast<float>(i - 1);
  m.surf2(tr, kSlope);
  return m.elevations();
}

TEST(Surf2, ATransomOnOneSideOnlyGivesNoWidth) {
  const std::vector<float> one = behind_transom(false, false);
  for (float v : one) ASSERT_TRUE(std::isfinite(v));
  EXPECT_EQ(behind_transom(true, false), one);
  EXPECT_NE(behind_transom(true, true), behind_transom(false, true));
}

// ---------------------------------------------------------------- filt2

// Rows along x at uneven spacing, j across: side 2 at z = j, side 1 at -j.
struct Rows : Smoothing {
  static constexpr float kX[6] = {0.0f, 0.5f, 2.0f, 2.2f, 5.0f, 9.0f};
  explicit Rows(const std::function<float(float x, float z)>& e) : Smoothing(6, 3, e) {
    c.fill(c.now(), [&](int i, int j, int s) {
      const float z = s == 2 ? float(j) : -float(j);
      return SurfacePoint{kX[i - 1], 0.0f, z, e(kX[i - 1], std::fabs(z))};
    });
  }
};

TEST(Filt2, KeepsALinearFieldOnAnUnevenRow) {
  Rows m([](float x, float z) { return 0.3f * x + 0.1f * z; });
  const std::vector<float> before = m.elevations();
  m.filt2({}, -1, 1.0f);
  const std::vector<float> after = m.elevations();
  for (int s = 0; s < 2; ++s)
    for (int j : {1, 3})
      for (int i = 2; i <= 5; ++i) {
        const std::size_t k = static_cast<std::size_t>(s * 18 + (j - 1) * 6 + i - 1);
        EXPECT_NEAR(after[k], before[k], 2e-6f) << s << j << i;
      }
}

TEST(Filt2, NoPassOrNoSpeedChangesNothing) {
  for (int nfilt : {0, 3}) {
    Rows m([](float x, float z) { return std::sin(x) + z; });
    m.c.t.rconst.uboat = 0.0f;
    const std::vector<float> before = m.elevations();
    m.filt2({}, nfilt, 0.7f);
    EXPECT_EQ(m.elevations(), before) << nfilt;
  }
}

TEST(Filt2, ANeighbourOnThePointGivesItsValueAndTwoKeepThePoint) {
  Rows m([](float x, float) { return x; });
  const SurfaceArrays a = m.c.now();
  // Point 4 of row 1 of side 2 onto point 3; on side 1 points 2 and 4 onto 3.
  a.x(4, 1, 2) = a.x(3, 1, 2);
  a.x(2, 1, 1) = a.x(4, 1, 1) = a.x(3, 1, 1);
  const float e3 = a.po(3, 1, 2), e4 = a.po(4, 1, 2), kept = a.po(3, 1, 1);
  m.filt2({}, -1, 1.0f);
  EXPECT_EQ(a.po(3, 1, 2), e4);
  EXPECT_EQ(a.po(4, 1, 2), e3);
  EXPECT_EQ(a.po(3, 1, 1), kept);
  for (float v : m.elevations()) EXPECT_TRUE(std::isfinite(v));
}

TEST(Filt2, TheTransomStretchKeepsItsElevationsAndItsCornersServeAsNeighbours) {
  Rows m([](float, float) { return 1.0f; });
  Transom tr;
  tr.on = true;
  for (int s = 1; s <= 2; ++s) {
    tr.j(1, s) = 4;  // f
    tr.j(2, s) = 2;  // l
    tr.x(1, s) = 3.0f;
    tr.x(2, s) = 0.25f;
    tr.z(1, s) = tr.z(2, s) = s == 2 ? 1.0f : -1.0f;
  }
  const SurfaceArrays a = m.c.now();
  m.filt2(tr, -1, 1.0f);
  for (int s = 1; s <= 2; ++s) {
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(a.po(i, 1, s), 1.0f) << s << i;
    // Point 1 between the other side's point 2 and the corner T(2) (at
    // elevation 0); point 5 between the corner T(1) and point 6.
    const float b1 = std::sqrt(0.25f + 4.0f), a1 = 0.25f;
    EXPECT_NEAR(a.po(1, 1, s), a1 / (a1 + b1), 1e-6f) << s;
    EXPECT_NEAR(a.po(5, 1, s), 2.0f / 6.0f, 1e-6f) << s;
    EXPECT_NEAR(a.po(6, 1, s), 1.0f, 1e-6f) << "a row end looks across the centreplane";
  }
  // A corner on the point that would use it leaves the point alone; with
  // the other neighbour on the point the point takes that one's value.
  Rows n([](float x, float) { return x; });
  for (int s = 1; s <= 2; ++s) tr.x(1, s) = 5.0f;
  n.c.now().x(6, 1, 2) = 5.0f;
  n.filt2(tr, -1, 1.0f);
  for (int s = 1; s <= 2; ++s) EXPECT_EQ(n.c.now().po(5, 1, s), 5.0f);
  Rows o([](float x, float) { return x; });
  o.c.now().x(6, 1, 2) = 5.0f;
  for (int s = 1; s <= 2; ++s) tr.x(1, s) = 3.0f;
  o.filt2(tr, -1, 1.0f);
  EXPECT_EQ(o.c.now().po(5, 1, 2), 9.0f) << "point 6 on point 5: its value";
}

TEST(Filt2, MirrorImageSidesStayMirrorImages) {
  Smoothing m(21, 9, [](float x, float z) { return std::sin(x) * std::cos(z); });
  const Transom tr = aft_transom(m, 0.1f);
  m.filt2(tr, 3, 0.0f);
  const std::vector<float> e = m.elevations();
  for (std::size_t k = 0; k < e.size() / 2; ++k) EXPECT_EQ(e[k], e[k + e.size() / 2]) << k;
}

// ---------------------------------------------------------------- slopefs

TEST(Slopefs, AZeroLimitFlattensTheFacesAlongXAndHoldsTheCorner) {
  Rows m([](float x, float) { return 0.1f * x; });
  const float held = m.c.now().po(6, 3, 2);
  const std::vector<float> grid = m.grid();
  ASSERT_TRUE(slopefs(m.c.t.rconst.xlboat, 0.0f, 0.0f, m.side(1), m.side(2)));
  EXPECT_EQ(m.grid(), grid);
  // What is left of a slope s along x is s (1 - w), w = cos(atan 0.1):
  // the field flattens toward the held point, as far as the sweeps, capped
  // at 10 ni nj, take it.
  const std::vector<float> e = m.elevations();
  for (float v : e) ASSERT_TRUE(std::isfinite(v));
  EXPECT_LT(*std::max_element(e.begin(), e.end()) - *std::min_element(e.begin(), e.end()), 0.3f);
  EXPECT_EQ(m.c.now().po(6, 3, 2), held);
}

TEST(Slopefs, CoincidingPointsAndTheYawAxesLeaveFiniteElevationsAndTheGrid) {
  Smoothing m(21, 9, [](float x, float) { return 0.5f * std::tanh(x); });
  const SurfaceArrays a = m.c.now();
  for (int s = 1; s <= 2; ++s) {
    a.x(5, 3, s) = a.x(5, 4, s);
    a.z(5, 3, s) = a.z(5, 4, s);
    a.po(5, 3, s) = a.po(5, 4, s);
  }
  const std::vector<float> grid = m.grid();
  const float steep = m.steepest();
  ASSERT_TRUE(slopefs(m.c.t.rconst.xlboat, 0.2f, 11.0f, m.side(1), m.side(2)));
  for (int s = 1; s <= 2; ++s) a.po(5, 3, s) = a.po(5, 4, s);  // the edge of no length out of the measure
  EXPECT_EQ(m.grid(), grid);
  for (float v : m.elevations()) EXPECT_TRUE(std::isfinite(v));
  EXPECT_LT(m.steepest(), steep);
}

TEST(Slopefs, RefusesAGridUnderTwoByTwo) {
  SurfaceCase c(1, 4);
  c.fill(c.now(), [](int, int j, int) { return SurfacePoint{0, 0, float(j), float(j)}; });
  EXPECT_FALSE(slopefs(10.0f, 0.2f, 0.0f, c.side(c.now(), 1), c.side(c.now(), 2)));
  EXPECT_EQ(c.now().po(1, 4, 2), 4.0f);
}

// ---------------------------------------------------------------- the drivers

struct DriverCase : Smoothing {
  DriverCase() : Smoothing(21, 9, [](float x, float) { return 0.5f * std::tanh(x / 0.5f); }) {
    c.now().po(1, 4, 1) = 0.3f;  // the halves apart at the aft centreplane
    c.mark(c.previous(), 7.0f);
    c.t.iconst.ioldfs = 1;
    c.t.iconst.ityyfs = 1;
  }
  std::int64_t base() const { return c.t.iconst.nwbase; }
};

TEST(SmoothingDrivers, PxxsmthMakesTheHalvesMeetAndHandsTheResultOn) {
  DriverCase d;
  Step status = Step::done;
  status = pxxsmth(d.c.t, 2, 0.5f, kSlope, d.c.now());
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(joined(d.c.printed()), joined({"smooth surface elevations, nfiltpxx =     2"}));
  EXPECT_EQ(d.c.t.iconst.nwtop, d.base() + 8 + 10 * 21 + 10 * 9 + 16 * 21 * 9);
  const SurfaceArrays a = d.c.now();
  for (int j = 1; j <= 9; ++j) {
    EXPECT_EQ(a.po(1, j, 1), a.po(1, j, 2)) << j;
    EXPECT_EQ(a.po(21, j, 1), a.po(21, j, 2)) << j;
  }
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 21; ++i) EXPECT_EQ(a.pn(i, 5, s), a.po(i, 5, s));
  EXPECT_EQ(d.c.t.iconst.iside, 3);
  EXPECT_EQ(d.c.previous().po(3, 3, 1), 7.0f);
}

TEST(SmoothingDrivers, TheGridAndTheTransomComeBackBitForBitAtAYaw) {
  DriverCase d;
  State& t = d.c.t;
  const Transom tr = aft_transom(d, 0.2f);
  t.logics.lhull = t.logics.tran = true;
  t.iwtrln.jtrnhl = tr.j;
  t.rwtrln.xtran = tr.x;
  t.rwtrln.ytran = tr.y;
  t.rwtrln.ztran = tr.z;
  t.rconst.alp = 4.7f;
  const std::vector<float> grid = d.grid();
  const RWtrln before = t.rwtrln;
  Step status = Step::done;
  status = pxxsmth(t, 2, 0.5f, kSlope, d.c.now());
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(d.grid(), grid);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(t.rwtrln.xtran.flat(k), before.xtran.flat(k));
    EXPECT_EQ(t.rwtrln.ztran.flat(k), before.ztran.flat(k));
  }
}

TEST(SmoothingDrivers, WithoutASlopeOnlyTheFilterBlock) {
  DriverCase d;
  Step status = Step::done;
  status = pxxsmth(d.c.t, -1, 0.5f, 0.0f, d.c.now());
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(joined(d.c.printed()), joined({"smooth surface elevations, nfiltpxx =    -1"}));
  EXPECT_EQ(d.c.t.iconst.nwtop, d.base() + 2 * 21 * 9);
}

TEST(SmoothingDrivers, TecsmthAsTheReadBackCallsItChangesNothing) {
  DriverCase d;
  const std::vector<float> before = d.elevations();
  const float pn = d.c.now().pn(4, 4, 2) = 3.0f;
  Step status = Step::done;
  status = tecsmth(d.c.t, 0, 0.5f, 0.0f, d.c.now());
  EXPECT_EQ(status, Step::done);
  EXPECT_EQ(joined(d.c.printed()), joined({"smooth surface elevations, nfilttec =     0"}));
  EXPECT_EQ(d.c.t.iconst.nwtop, d.base() + 2 * 21 * 9);
  EXPECT_EQ(d.elevations(), before);
  EXPECT_EQ(d.c.now().pn(4, 4, 2), pn);
}

TEST(SmoothingDrivers, WithoutAPreviousSurfaceOnlyTheCopy) {
  for (int ityyfs : {1, 0}) {
    DriverCase d;
    d.c.t.iconst.ioldfs = 0;
    d.c.t.iconst.ityyfs = ityyfs;
    d.c.now().pn(4, 4, 2) = 3.0f;
    const std::vector<float> before = d.elevations();
    d.c.t.iconst.iside = 7;
    Step status = Step::done;
    status = pxxsmth(d.c.t, 2, 0.5f, kSlope, d.c.now());
    EXPECT_EQ(status, Step::done);
    EXPECT_TRUE(d.c.printed().empty());
    EXPECT_EQ(d.elevations(), before);
    EXPECT_EQ(d.c.t.iconst.nwtop, d.base());
    EXPECT_EQ(d.c.now().pn(4, 4, 2), ityyfs == 1 ? d.c.now().po(4, 4, 2) : 3.0f);
    EXPECT_EQ(d.c.t.iconst.iside, ityyfs == 1 ? 3 : 7);
  }
}

TEST(SmoothingDrivers, AStageBeyondTheWorkArrayPrintsItsMemoryLine) {
  struct Case {
    float slope;
    std::int64_t room;
    std::vector<std::string> lines;
  };
  const std::int64_t filter = 2 * 21 * 9;
  for (const Case& k :
       {Case{kSlope, filter + 10, {" not enough memory to limit surface slopes"}},
        Case{0.0f,
             filter - 1,
             {"smooth surface elevations, nfiltpxx =     2", " not enough memory to smooth previous free-surface"}}}) {
    DriverCase d;
    d.c.t.iconst.nwbase = static_cast<std::int32_t>(nwdim - k.room);
    d.c.now().pn(4, 4, 2) = 3.0f;
    Step status = Step::done;
    status = pxxsmth(d.c.t, 2, 0.5f, k.slope, d.c.now());
    EXPECT_EQ(status, Step::failed);
    EXPECT_EQ(joined(d.c.printed()), joined(k.lines));
    EXPECT_GT(d.c.t.iconst.nwmax, nwdim);
    EXPECT_EQ(d.c.now().pn(4, 4, 2), 3.0f) << "no copy after a failure";
  }
  // A block that ends on the last word fits.
  DriverCase d;
  d.c.t.iconst.nwbase = static_cast<std::int32_t>(nwdim - filter);
  Step status = Step::done;
  status = pxxsmth(d.c.t, 2, 0.5f, 0.0f, d.c.now());
  EXPECT_EQ(status, Step::done);
}

}  // namespace
}  // namespace tornev::test
