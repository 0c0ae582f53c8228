// The bulb and wing wakes on the flat-water rig: the bulb sheets leave the
// bulb's tail points along the keel's tip line (behind a rudder in line
// along the rudder wake's column at the keel's tip), the existence test of
// the bulb wakes, and the wing sheets from the wing's trailing edge along
// the seam of the bulb and the middle of its wake.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "wakes_fixture.hpp"

namespace tornev::test {
namespace {


constexpr float kWingTol = 1.0e-4f;

::testing::AssertionResult wing_near(Vec3 a, Vec3 b, float tol = kWingTol) {
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

bool wing_zero(Vec3 p) { return p.x == 0.0f && p.y == 0.0f && p.z == 0.0f; }

void run_all(WakeRig& r, std::initializer_list<trailing::BuilderFn> builders) {
  for (trailing::BuilderFn b : builders) ASSERT_EQ(r.run(b), Step::done) << r.printed();
}

Vec3 tail_offset(WakeRig& r, int s, int j) {
  const int ib = r.t.isizes.iobl;
  return r.bulb_point(s, ib, j) - r.bulb_point(s, ib, 1);
}

TEST(BulbWake, LeavesTheTailAlongTheKeelsTipLine) {
  WakeSetup s;
  s.keel.present = true;
  s.bulb = true;
  WakeRig r(s);
  run_all(r, {trailing::wakekeel, trailing::wakebulb});
  const std::string out = r.printed();
  EXPECT_NE(out.find("wakebulb: bulb wakes to downstream\n"), std::string::npos) << out;
  const ISizes& n = r.t.isizes;
  const int lst = r.t.iconst.ibwblst;
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= n.jobl; ++j) {
      for (int i = 1; i <= n.ibwbmx; ++i) {
        if (i < lst || i > n.nbwb) {
          EXPECT_TRUE(wing_zero(r.bulb_wake(side, i, j))) << side << ", " << i << ", " << j;
        }
      }
      EXPECT_TRUE(wing_near(r.bulb_wake(side, lst, j), r.bulb_point(side, n.iobl, j))) << "tail " << side << ", " << j;
      EXPECT_FLOAT_EQ(r.bulb_wake(side, n.nbwb, j).x, kStations.back());
      for (int i = lst; i <= n.nbwb; ++i) {
        const Vec3 p = r.bulb_wake(side, i, j), k = r.keel_wake(i, n.jokl) + tail_offset(r, side, j);
        EXPECT_NEAR(p.y, k.y, kWingTol) << side << ", " << i << ", " << j;
        EXPECT_NEAR(p.z, k.z, kWingTol) << side << ", " << i << ", " << j;
      }
    }
  EXPECT_FALSE(r.t.logics.lblwk);  // a pointed tail and no base
  EXPECT_EQ(r.t.rcants.cantcr, 0.0f);
  EXPECT_TRUE(r.t.logics.lbulb);
}

// Behind a rudder in line with keel and bulb that spans the keel, the keel
// wake's tip column stops at the rudder's leading edge: the bulb sheets
// follow the rudder wake's column at the keel's tip there, from the
// rudder's trailing edge where they leave its faces, or from the tail
// when it lies behind the rudder.
TEST(BulbWake, BehindARudderInLineFollowsTheRudderWake) {
  for (int last : {19, 26}) {
    SCOPED_TRACE(last);
    WakeSetup s;
    s.keel.present = s.rudr.present = s.bulb = true;
    s.rudr.jo = 5, s.rudr.span = 2.3f;  // its tip on the bulb's top line
    s.last = last;
    WakeRig r(s);
    run_all(r, {trailing::wakebulbrudr, trailing::wakerudr, trailing::wakebulb});
    const ISizes& n = r.t.isizes;
    const int rdle = r.t.iconst.ibwbrdle, rdte = r.t.iconst.ibwbrdte;
    for (int side = 1; side <= 2; ++side)
      for (int j = 1; j <= n.jobl; ++j) {
        const Vec3 d = tail_offset(r, side, j);
        for (int i = last; i <= n.nbwb; ++i) {
          const Vec3 p = r.bulb_wake(side, i, j);
          ASSERT_TRUE(shared::finite(p));
          if (i >= rdle && i <= rdte) {
            EXPECT_TRUE(wing_near(p, r.t.isizes.iord > 0 ? s.rudr.face(side, i - rdle + 1, n.jokl) + Vec3{0, d.y, d.z} : p))
                << "on the rudder's face, " << side << ", " << i << ", " << j;
          } else if (i > rdte) {
            const Vec3 k = r.rudr_wake(i, n.jokl) + d;
            EXPECT_NEAR(p.y, k.y, kWingTol) << side << ", " << i << ", " << j;
            EXPECT_NEAR(p.z, k.z, kWingTol) << side << ", " << i << ", " << j;
          }
        }
        if (last > rdte) {
          EXPECT_TRUE(wing_near(r.bulb_wake(side, last, j), r.bulb_point(side, n.iobl, j)));
        }
      }
  }
}

TEST(BulbWake, ExistsUnlessItsTailClosesToAPointWithoutABase) {
  struct Case {
    const char* name;
    float tail;
    bool base;
    float gap;  // side 2's last tail point this far in x from the one before, < 0: as built
    bool exists;
  };
  const Case cases[] = {
      {"a pointed tail", 0.0f, false, -1.0f, false},
      {"a pointed tail with a base", 0.0f, true, -1.0f, true},
      {"a square tail, its seam points coincident", 0.1f, false, -1.0f, true},
      {"side 2's last two points coincident", 0.1f, false, 0.0f, false},
      {"half of 1e-6 of the boat apart", 0.1f, false, 0.5e-5f, false},
      {"twice 1e-6 of the boat apart", 0.1f, false, 2.0e-5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WakeSetup s;
    s.bulb = true;
    s.tail = c.tail;
    s.base = c.base;
    WakeRig r(s);
    const ISizes& n = r.t.isizes;
    if (c.gap >= 0.0f) {
      auto x = r.t.reals(ptr::mxblw.side(2), n.iobl, n.jobl), y = r.t.reals(ptr::myblw.side(2), n.iobl, n.jobl),
           z = r.t.reals(ptr::mzblw.side(2), n.iobl, n.jobl);
      x(n.iobl, n.jobl) = x(n.iobl, n.jobl - 1) + c.gap;
      y(n.iobl, n.jobl) = y(n.iobl, n.jobl - 1);
      z(n.iobl, n.jobl) = z(n.iobl, n.jobl - 1);
    }
    ASSERT_EQ(r.run(trailing::wakebulb), Step::done) << r.printed();
    EXPECT_EQ(r.t.logics.lblwk, c.exists);
  }
}

// ---------------------------------------------------------------- the wing

struct WingRun {
  WakeRig r;
  explicit WingRun(const WakeSetup& s, bool keel) : r(s) {
    if (keel) run_all(r, {trailing::wakekeel});
    run_all(r, {trailing::wakebulb, trailing::wakewing});
  }
};

WakeSetup wing_setup(bool keel) {
  WakeSetup s;
  s.bulb = s.wing = true;
  s.tail = 0.1f;
  s.keel.present = keel;
  return s;
}

TEST(WingWake, LeavesTheTrailingEdgeAlongTheBulbsSeamAndWake) {
  for (bool keel : {false, true}) {
    SCOPED_TRACE(keel ? "with a keel" : "without a keel");
    WingRun w(wing_setup(keel), keel);
    WakeRig& r = w.r;
    const ISizes& n = r.t.isizes;
    const IConst& c = r.t.iconst;
    EXPECT_NE(r.printed().find("wakewing: wing wakes to downstream\n"), std::string::npos);
    EXPECT_TRUE(r.t.logics.lwgwk);
    EXPECT_EQ(n.nwgwk, n.nbwb);  // the bulb's stations one to one on the bulb wake baseline
    const int fst = c.ibwbfst, lst = c.ibwblst;
    for (int side = 1; side <= 2; ++side) {
      const int ll = c.iwwlst(side);
      EXPECT_EQ(ll, fst + r.setup.ibwgte - 1);
      for (int j = 1; j <= n.jowg; ++j) {
        EXPECT_TRUE(wing_near(r.wing_wake(side, ll, j), r.wing_te(side, j))) << side << ", " << j;
        for (int k = n.nwgwk + 1; k <= n.ibwbmx; ++k) EXPECT_TRUE(wing_zero(r.wing_wake(side, k, j)));
      }
      // The root column on the wing-wake baseline: the bulb wake baseline
      // ahead of the bulb (where the keel wake is empty too), the seam,
      // the middle of the bulb wake.
      for (int k = 1; k <= fst; ++k) EXPECT_TRUE(wing_near(r.wing_wake(side, k, 1), r.bulb_line(k))) << k;
      for (int i = 2; i <= n.iobl - 1; ++i) {
        const Vec3 seam = 0.5f * (r.bulb_point(side, i, 3) + r.bulb_point(side, i, 4));
        EXPECT_TRUE(wing_near(r.wing_wake(side, fst + i - 1, 1), seam)) << i;
      }
      for (int k = lst; k <= n.nbwb; ++k) {
        const Vec3 mid = 0.5f * (r.bulb_wake(side, k, 3) + r.bulb_wake(side, k, 4));
        EXPECT_TRUE(wing_near(r.wing_wake(side, k, 1), mid)) << k;
      }
      // At zero cant the tip column keeps the depth of its trailing edge.
      for (int k = 1; k <= n.nwgwk; ++k)
        EXPECT_NEAR(r.wing_wake(side, k, n.jowg).y, r.wing_te(side, n.jowg).y, kWingTol) << k;
      // Along the bulb each column keeps the annular area between the
      // seam's half-width and its distance from the seam.
      const float hl = std::abs(r.wing_te(side, 1).z);
      for (int j = 2; j <= n.jowg; ++j) {
        const float dj = std::abs(r.wing_te(side, j).z) - hl;
        const float area = (dj + hl) * (dj + hl) - hl * hl;
        for (int i = 2; i <= n.iobl - 1; ++i) {
          const float h = std::abs(r.bulb_point(side, i, 3).z);
          const float zk = std::abs(r.wing_wake(side, fst + i - 1, j).z);
          EXPECT_NEAR(zk * zk - h * h, area, 1e-4f) << side << ", " << i << ", " << j;
        }
      }
    }
    EXPECT_EQ(r.t.rcants.cantcr, 0.0f);
    EXPECT_TRUE(r.t.logics.lbulb);
  }
}

TEST(WingWake, ItsEdgeCases) {
  {
    SCOPED_TRACE("the root's trailing edge at the bulb's last station");
    WakeSetup s = wing_setup(false);
    s.ibwgte = 10;  // iobl
    WingRun w(s, false);
    const IConst& c = w.r.t.iconst;
    for (int side = 1; side <= 2; ++side) {
      EXPECT_EQ(c.iwwlst(side), c.ibwbfst + w.r.t.isizes.iobl - 2);
      for (int j = 1; j <= w.r.t.isizes.jowg; ++j)
        EXPECT_FLOAT_EQ(w.r.wing_wake(side, c.iwwlst(side), j).x, w.r.wing_te(side, j).x);
    }
  }
  {
    SCOPED_TRACE("one span station");
    WakeSetup s = wing_setup(false);
    s.jowg = 1;
    WingRun w(s, false);
    for (int side = 1; side <= 2; ++side)
      EXPECT_TRUE(wing_near(w.r.wing_wake(side, w.r.t.iconst.iwwlst(side), 1), w.r.wing_te(side, 1)));
  }
  {
    SCOPED_TRACE("a column whose trailing edge lies on the baseline");
    WakeSetup s = wing_setup(false);
    WakeRig r(s);
    const ISizes& n = r.t.isizes;
    for (int side = 1; side <= 2; ++side)
      for (Pointer p : {ptr::mxwgw, ptr::mywgw, ptr::mzwgw}) {
        auto g = r.t.reals(p.side(side), n.iowg, n.jowg);
        for (int i = 1; i <= n.iowg; ++i) g(i, 2) = g(i, 1);
      }
    run_all(r, {trailing::wakebulb, trailing::wakewing});
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= n.nwgwk; ++k) EXPECT_TRUE(wing_near(r.wing_wake(side, k, 2), r.wing_wake(side, k, 1))) << k;
  }
}

}  // namespace
}  // namespace tornev::test
