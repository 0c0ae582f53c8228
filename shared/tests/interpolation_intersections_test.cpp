// Crossings of plane polylines and segments: parameters and points of
// simple crossings, the freed ends, the tolerances, the parallel and
// zero-length cases and the opposite flag conventions of the two routines.
#include <gtest/gtest.h>

#include <vector>

#include "shared/lnln.hpp"
#include "shared/segseg.hpp"

namespace {

struct Lines {
  std::vector<float> xa, ya, wa, xb, yb, wb;
  shared::Polyline a() const { return {xa, ya, wa}; }
  shared::Polyline b() const { return {xb, yb, wb}; }
};

TEST(Lnln, CrossingPointAndCarriedValues) {
  // A: (0,0)-(4,0) with w 0..8; B: (1,-1)-(1,3) with w 10..14.
  const Lines l{{0, 4}, {0, 0}, {0, 8}, {1, 1}, {-1, 3}, {10, 14}};
  shared::Crossing c;
  ASSERT_EQ(shared::lnln(l.a(), l.b(), c, 0, 0, 0, 0), 0);
  EXPECT_FLOAT_EQ(c.xc, 1.0f);
  EXPECT_FLOAT_EQ(c.yc, 0.0f);
  EXPECT_FLOAT_EQ(c.wac, 2.0f);
  EXPECT_FLOAT_EQ(c.wbc, 11.0f);
}

TEST(Lnln, FreedEndExtendsTheLastSegment) {
  const Lines l{{0, 1}, {0, 0}, {0, 1}, {2, 2}, {-1, 1}, {0, 0}};
  shared::Crossing c{-7, -7, -7, -7};
  EXPECT_EQ(shared::lnln(l.a(), l.b(), c, 0, 0, 0, 0), 1);
  EXPECT_EQ(c.xc, -7.0f);  // not written
  EXPECT_EQ(shared::lnln(l.a(), l.b(), c, 1, 0, 1, 1), 1);  // the wrong ends freed
  EXPECT_EQ(shared::lnln(l.a(), l.b(), c, 0, 1, 0, 0), 0);
  EXPECT_FLOAT_EQ(c.xc, 2.0f);
  EXPECT_FLOAT_EQ(c.yc, 0.0f);
  EXPECT_FLOAT_EQ(c.wac, 2.0f);  // extrapolated along A (t = 2)
}

TEST(Lnln, ParallelAndDegenerateSegmentsNeverCross) {
  const Lines parallel{{0, 1, 2}, {0, 0, 0}, {0, 0, 0}, {0, 1, 2}, {1, 1, 1}, {0, 0, 0}};
  shared::Crossing c;
  EXPECT_EQ(shared::lnln(parallel.a(), parallel.b(), c, 1, 1, 1, 1), 1);
  const Lines point{{0.5f, 0.5f}, {-1, -1}, {0, 0}, {0, 1}, {0, 0}, {0, 0}};
  EXPECT_EQ(shared::lnln(point.a(), point.b(), c, 1, 1, 1, 1), 1);
}

TEST(Lnln, CrossingAtAnInteriorVertexTakesTheEarlierSegment) {
  // A bends at (1,0); B crosses exactly there. The first segment of A
  // accepts it (t = 1 within tolerance) and gives w of its own end.
  const Lines l{{0, 1, 2}, {0, 0, 1}, {0, 1, 5}, {1, 1}, {-1, 1}, {0, 2}};
  shared::Crossing c;
  ASSERT_EQ(shared::lnln(l.a(), l.b(), c, 0, 0, 0, 0), 0);
  EXPECT_FLOAT_EQ(c.xc, 1.0f);
  EXPECT_FLOAT_EQ(c.yc, 0.0f);
  EXPECT_FLOAT_EQ(c.wac, 1.0f);
  EXPECT_FLOAT_EQ(c.wbc, 1.0f);
}

TEST(Lnln, FirstPairInScanOrderWins) {
  // B crosses A twice; the crossing on the earlier segment of A is taken.
  const Lines l{{0, 2, 4}, {0, 0, 0}, {0, 2, 4}, {3, 3, 1, 1}, {-1, 1, 1, -1}, {0, 1, 2, 3}};
  shared::Crossing c;
  ASSERT_EQ(shared::lnln(l.a(), l.b(), c, 0, 0, 0, 0), 0);
  EXPECT_FLOAT_EQ(c.xc, 1.0f);
  EXPECT_FLOAT_EQ(c.wbc, 2.5f);
}

shared::SegPoint p(float a, float b, float ignored = 99.0f) { return {a, b, ignored}; }

TEST(Segseg, CrossingParameters) {
  float t1 = -1, t2 = -1;
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(0.5f, -1), p(0.5f, 1), {}, t1, t2), 1);
  EXPECT_EQ(t1, 0.5f);
  EXPECT_EQ(t2, 0.5f);
}

TEST(Segseg, BoundsAreInclusiveAndSwitchesLiftThem) {
  float t1 = 0, t2 = 0;
  // Crossing exactly at t1 = 1.
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(1, -1), p(1, 1), {}, t1, t2), 1);
  EXPECT_EQ(t1, 1.0f);
  // At t1 = 2: outside unless the upper bound of t1 is lifted.
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(2, -1), p(2, 1), {}, t1, t2), 0);
  EXPECT_EQ(t1, 2.0f);  // the parameters still come back
  shared::SegBounds lifted;
  lifted.s1hi = 1;
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(2, -1), p(2, 1), lifted, t1, t2), 1);
  // A crossing at t1 = 1.0001 with the bounds 0 to 1.
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(1.0001f, -1), p(1.0001f, 1), {}, t1, t2), 0);
  // Bounds of the caller's own choice.
  shared::SegBounds narrow;
  narrow.t2lo = 0.6f;
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(0.5f, -1), p(0.5f, 1), narrow, t1, t2), 0);
  narrow.s2lo = 1;
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(0.5f, -1), p(0.5f, 1), narrow, t1, t2), 1);
}

TEST(Segseg, ParallelOrZeroLengthLeavesTheParameters) {
  float t1 = -5, t2 = -6;
  shared::SegBounds all;
  all.s1lo = all.s1hi = all.s2lo = all.s2hi = 1;
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 1), p(0, 1), p(2, 3), all, t1, t2), 0);
  EXPECT_EQ(shared::segseg(p(0, 0), p(0, 0), p(0, 1), p(2, 3), all, t1, t2), 0);
  EXPECT_EQ(shared::segseg(p(0, 0), p(1, 0), p(3, 3), p(3, 3), all, t1, t2), 0);
  EXPECT_EQ(t1, -5.0f);
  EXPECT_EQ(t2, -6.0f);
}

TEST(Segseg, ThirdCoordinateIsIgnored) {
  float t1 = 0, t2 = 0, u1 = 0, u2 = 0;
  shared::segseg(p(0, 0, 0), p(4, 2, 0), p(0, 2, 0), p(4, 0, 0), {}, t1, t2);
  shared::segseg(p(0, 0, -3), p(4, 2, 8), p(0, 2, 1e6f), p(4, 0, 7), {}, u1, u2);
  EXPECT_EQ(t1, u1);
  EXPECT_EQ(t2, u2);
  EXPECT_EQ(t1, 0.5f);
}

}  // namespace
