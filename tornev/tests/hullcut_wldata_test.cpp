// The final waterline's failures, each with its line, and the waterline
// length by chords and along the slices.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "floating/hullcut/wldata.hpp"
#include "hullcut_fixture.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// A waterline of n points per side in arrays of the test's own, on the
// Wigley hull's panels, each at the cut level of its i-line.
struct FinalCase {
  Floating f;
  int n;
  shared::Array<float, 2> pnhl, x, y, z, s, xsi, eta;
  OwnedCuts cuts;

  FinalCase(int points, int idc) : n(points), cuts(idc, 2 * points) {
    f.t.charvs.casnam.assign("w5");
    f.hull(boats::wigley_network({}, 41, 21), 21);
    f.float_at({});
    for (auto* a : {&pnhl, &x, &y, &z, &s, &xsi, &eta}) a->allocate(points, 2);
  }
  // Point i of both sides at the grid parameters (u, v) of side 2 and
  // their mirror on side 1.
  void point(int i, float u, float v) {
    const float mirror = static_cast<float>(f.t.isizes.jihl + 1);
    for (int side = 1; side <= 2; ++side) {
      xsi(i, side) = u;
      eta(i, side) = side == 2 ? v : mirror - v;
      const shared::Point p = shared::xyzuv(f.db(), xsi(i, side), eta(i, side));
      x(i, side) = p.x, y(i, side) = p.y, z(i, side) = p.z;
      pnhl(i, side) = p.y;
    }
  }
  Waterline wl() { return {x.view(), y.view(), z.view(), s.view(), xsi.view(), eta.view()}; }
  HullSlices slices() { return cuts.slices(n); }
  Step run() { return wldata(f.t, f.db(), pnhl.view(), slices(), wl()); }
  std::string printed() {
    const std::string out = f.output();
    return out.substr(out.find("dryt=.true.\n\n") + 13);
  }
};

// Four points leave no start between the third and the last but two.
TEST(FinalWaterline, FourPointsHaveNoStart) {
  FinalCase c(4, 200);
  for (int i = 1; i <= 4; ++i) c.point(i, 1.0f + 13.0f * static_cast<float>(i - 1), 14.0f);
  EXPECT_EQ(c.run(), Step::failed);
  EXPECT_EQ(c.printed(), " w5: error in wldata, iside=    1 could not select a wl point just aft of hull x-midpoint\n");
}

// A waterline that never leaves one panel: no segment gives a start
// crossing, however far the start moves.
TEST(FinalWaterline, ACrossingNowhereNearTheStart) {
  FinalCase c(5, 200);
  for (int i = 1; i <= 5; ++i) c.point(i, 20.1f + 0.15f * static_cast<float>(i), 14.5f);
  EXPECT_EQ(c.run(), Step::failed);
  EXPECT_EQ(c.printed(),
            " w5: error in wldata, could not locate starting intersection, iside=    1 iwldir=   -1\n");
}

// A waterline of more crossings than the capacity.
TEST(FinalWaterline, MoreCrossingsThanItsCapacity) {
  FinalCase c(5, 6);
  const float u[5] = {1.0f, 10.5f, 22.5f, 30.5f, 41.0f};
  for (int i = 1; i <= 5; ++i) c.point(i, u[i - 1], 14.5f);
  EXPECT_EQ(c.run(), Step::failed);
  EXPECT_EQ(c.printed(), " error cutting waterline, array dimension exceeded ( idc =    6 )\n");
}

// On the transom edge a side that runs out of the network without meeting
// its next point's girth parameter fails with its side's line.
TEST(FinalWaterline, NoWayOffTheTransom) {
  for (int side : {1, 2}) {
    FinalCase c(5, 200);
    for (int i = 1; i <= 5; ++i) c.point(i, 1.0f + 10.0f * static_cast<float>(i - 1), 14.0f);
    c.eta(5, side) = side == 1 ? -1.0f : 99.0f;
    WaterlineWalk w(c.f.db(), c.pnhl.view(), c.wl(), c.slices().one(1, side), side);
    ASSERT_TRUE(w.select_start());
    const int iihl = c.f.t.isizes.iihl, jihl = c.f.t.isizes.jihl;
    w.place(4, 1, iihl, side == 1 ? 0 : jihl, 4, 0.5f, false);
    EXPECT_FALSE(w.transom_step());
    report_walk(c.f.t, w, side);
    EXPECT_EQ(c.printed(), side == 1 ? " error in wldata, could not exit transom on port\n"
                                     : " error in wldata, could not exit transom on starboard\n");
  }
}

// ---------------------------------------------------------------- length

// Three straight slices along x at z = 1, their parameter x/10; with the
// waterline's points on them the length along the slices is the chords'.
TEST(WaterlineLength, ByChordsAndAlongTheSlices) {
  OwnedCuts c(4, 3);
  const CutSet s = c.set();
  for (int k = 1; k <= 3; ++k) {
    for (int m = 1; m <= 3; ++m) {
      const float xv = 5.0f * static_cast<float>(m - 1);
      s.set(m, k, {xv, 0.0f, 1.0f, xv / 10.0f, 0, 0});
    }
    s.n(k) = 3;
  }
  shared::Array<float, 1> x, y, z, sp, seg;
  for (auto* a : {&x, &y, &z, &sp, &seg}) a->allocate(3);
  const float at[3] = {0.1f, 0.5f, 0.9f};
  for (int i = 1; i <= 3; ++i) x(i) = 10.0f * at[i - 1], y(i) = 0.0f, z(i) = 1.0f, sp(i) = at[i - 1];
  EXPECT_NEAR(swltrue(s, x.view(), y.view(), z.view(), sp.view(), 1, 3, 1, seg.view()), 8.0f, 1e-5f);
  EXPECT_NEAR(seg(1), 4.0f, 1e-5f);
  EXPECT_NEAR(swltrue(s, x.view(), y.view(), z.view(), sp.view(), 1, 3, 5, seg.view()), 8.0f, 1e-5f);
  // A second slice bent out of the chord: the way along the slices is
  // longer than the chord.
  s.z(2, 2) = 3.0f;
  EXPECT_GT(swltrue(s, x.view(), y.view(), z.view(), sp.view(), 1, 3, 5, seg.view()), 8.5f);
  EXPECT_NEAR(swltrue(s, x.view(), y.view(), z.view(), sp.view(), 2, 3, 2, seg.view()), 4.0f, 1e-5f);
}

}  // namespace
}  // namespace tornev::test
