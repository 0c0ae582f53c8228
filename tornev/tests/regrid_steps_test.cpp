// The steps of the re-gridding on their own: the iteration limit, the
// stage switch and the damping of a placement that steps back and forth,
// the smoothness operator and the residuals, the curvature weights, the
// sensitivities (the same bytes on any number of threads) and the trial
// re-cuts on a Wigley hull, and the two solves with their failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hullcut_fixture.hpp"
#include "floating/hullcut/regrid.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// A re-gridding over arrays of the test's own, without a hull.
struct Bare {
  Fixture f;
  int iohl;
  shared::Array<float, 2> pnhl, splace, srelax, sreq, snorm, x, y, z, s, xsi, eta;
  std::unique_ptr<Regrid> r;

  explicit Bare(int n, float rcurve1 = 1.0f) : iohl(n) {
    f.t.isizes.iohl = n;
    f.t.isizes.idcuts = 8;
    f.t.rcurve(1) = rcurve1;
    f.t.rcurve(2) = 1.0f;
    f.t.rclust.dsihl(1, 1) = f.t.rclust.dsihl(2, 1) = 1.0f / static_cast<float>(n - 1);
    for (auto* a : {&pnhl, &splace, &srelax, &sreq, &snorm, &x, &y, &z, &s, &xsi, &eta}) a->allocate(n, 2);
    r = std::make_unique<Regrid>(f.t, RegridArrays{HullDatabase{}, pnhl.view(), HullSlices{},
                                                   Waterline{x.view(), y.view(), z.view(), s.view(), xsi.view(),
                                                             eta.view()},
                                                   splace.view(), srelax.view(), sreq.view(), snorm.view(), CutList{}});
  }
};

struct Limit {
  int iohl;
  float rcurve1;
  int itermx;
};

TEST(RegridLimit, TheIterationLimitGrowsWithTheStations) {
  for (const Limit& l : {Limit{8, 1.0f, 90}, Limit{41, 0.5f, 1908}, Limit{41, 4.0f, 3817}, Limit{3, 0.0f, 10},
                         Limit{3, 9.0f, 30}}) {
    Bare b(l.iohl, l.rcurve1);
    b.r->setup();
    EXPECT_EQ(b.r->itermx, l.itermx) << l.iohl << " " << l.rcurve1;
  }
}

// The second stage begins at the head of iteration 2 (iohl - 2) + 1 at the
// latest, with its line; past the limit every head warns.
TEST(RegridLimit, TheStageSwitchAndTheWarning) {
  Bare b(41);
  b.f.t.charvs.casnam.assign("c9");
  b.r->setup();
  for (int k = 1; k <= 78; ++k) b.r->head();
  EXPECT_EQ(b.r->iswlmax, 0);
  EXPECT_EQ(b.f.output(), "");
  b.r->head();
  EXPECT_EQ(b.r->iswlmax, 1);
  EXPECT_EQ(b.f.output(), "setting iswlmax=1 at iterwl=   79 (iterwl>2*(iohl-2))\n");
  Bare c(3);
  c.f.t.charvs.casnam.assign("c9");
  c.r->setup();
  c.r->dsreqmax = 0.25f, c.r->dpnhlmax = 1.0e-3f;
  for (int k = 1; k <= 11; ++k) c.r->head();
  EXPECT_EQ(lines_of(c.f.output()),
            (std::vector<std::string>{"setting iswlmax=1 at iterwl=    3 (iterwl>2*(iohl-2))",
                                      " c9: warning in wlbead ... iterwl=   11 > itermx=   10, dsreqmax=  2.50000E-01, "
                                      "dstrymax=  1.00000E+00, dpnhlmax=  1.00000E-03"}));
}

// The first stage ends silently once every measure is within its
// tolerance; the second when all are within 1e-6, or once the largest,
// within 1e-5, has not fallen for kStall tests: a placement settled at a
// few units of single precision above 1e-6 stops, one still falling or
// still far off does not.
TEST(RegridLimit, TheStoppingTest) {
  Bare b(21);
  Regrid& r = *b.r;
  r.setup();
  r.dsreqmax = 0.002f, r.dstrymax = 0.002f, r.dpnhlmax = 0.0f;
  EXPECT_FALSE(r.stop_test());
  EXPECT_EQ(r.iswlmax, 1);
  EXPECT_FALSE(r.stop_test());
  r.dsreqmax = r.dstrymax = 1.0e-6f;
  r.dpnhlmax = 1.0e-6f * b.f.t.rconst.xlboat;
  EXPECT_TRUE(r.stop_test());
  EXPECT_EQ(b.f.output(), "");

  // The largest measure from test to test: first, times factor, never
  // below floor; the test that stops (0: none of 100).
  struct Settling {
    float first, factor, floor;
    int stop;
  };
  for (const Settling& c : {Settling{2.0e-6f, 1.0f, 0.0f, Regrid::kStall + 1}, Settling{2.0e-5f, 1.0f, 0.0f, 0},
                            Settling{1.0e-5f, 0.99f, 0.0f, 0}, Settling{1.0e-5f, 0.5f, 1.5e-6f, 4 + Regrid::kStall}}) {
    r.setup();
    r.iswlmax = 1;
    r.dsreqmax = 0.0f, r.dpnhlmax = 0.0f;
    int stop = 0;
    float m = c.first;
    for (int k = 1; k <= 100 && stop == 0; ++k, m *= c.factor) {
      r.dstrymax = std::max(m, c.floor);
      if (r.stop_test()) stop = k;
    }
    EXPECT_EQ(stop, c.stop) << c.first << " " << c.factor;
  }
}

// A placement correction that changes sign pass after pass without
// shrinking (station 5 of both sides) halves its station's share after
// kCycle reversals, and again after kCycle more. One that shrinks as it
// alternates (station 7), one that keeps its sign (9) and one within
// kSettled (11) keep their full share, and the first stage damps nothing.
TEST(RegridLimit, APlacementSteppingOverItsSolutionAndBackIsDamped) {
  Bare b(21);
  Regrid& r = *b.r;
  r.setup();
  const int n = r.n;
  int k = 0;
  auto passes = [&](int count) {
    for (int last = k + count; k < last;) {
      ++k;
      const float sign = k % 2 == 0 ? 1.0f : -1.0f;
      for (int q = 1; q <= 2 * n; ++q) r.rhswl(q, 1) = r.rhswl(q, 2) = 0.0f;
      r.rhswl(4, 1) = r.rhswl(4, 2) = sign * 1.0e-3f;
      r.rhswl(6, 1) = sign * 1.0e-3f * std::pow(0.8f, static_cast<float>(k));
      r.rhswl(8, 1) = 1.0e-3f;
      r.rhswl(10, 1) = sign * 0.5f * Regrid::kSettled;
      r.corrections();
    }
  };
  passes(3 * Regrid::kCycle);
  EXPECT_EQ(r.relax(5, 1), 1.0f);
  r.iswlmax = 1;
  // The stage's first pass has no correction before it to reverse.
  passes(Regrid::kCycle);
  EXPECT_EQ(r.relax(5, 1), 1.0f);
  passes(1);
  EXPECT_EQ(r.relax(5, 1), 0.5f);
  EXPECT_EQ(r.relax(5, 2), 0.5f);
  passes(Regrid::kCycle);
  EXPECT_EQ(r.relax(5, 1), 0.25f);
  for (int i : {2, 7, 9, 11, 20}) EXPECT_EQ(r.relax(i, 1), 1.0f) << i;
}

// ---------------------------------------------------------------- residuals

TEST(PlacementSmoothness, ExactOnAffineDataAndBlindToScale) {
  const float s[5] = {0.0f, 0.1f, 0.35f, 0.4f, 1.0f};
  auto at = [](const float* v) { return [v](int i) { return v[i - 1]; }; };
  float affine[5], scaled[5], f[5] = {0.3f, -1.0f, 2.0f, 0.5f, 4.0f};
  for (int i = 0; i < 5; ++i) affine[i] = 2.0f - 3.0f * s[i], scaled[i] = 7.0f + 4.0f * s[i];
  for (int i = 2; i <= 4; ++i) {
    EXPECT_NEAR(placement_smoothness(at(affine), at(s), i), 0.0f, 1e-6f) << i;
    EXPECT_NEAR(placement_smoothness(at(f), at(scaled), i), placement_smoothness(at(f), at(s), i), 2e-5f) << i;
  }
  const float even[5] = {0, 1, 2, 3, 4};
  EXPECT_NEAR(placement_smoothness(at(f), at(even), 3), f[3] - 2.0f * f[2] + f[1], 1e-6f);
  // Two neighbours at one abscissa give no measure rather than an infinity.
  const float twice[5] = {0, 1, 1, 3, 4};
  EXPECT_EQ(placement_smoothness(at(f), at(twice), 2), 0.0f);
}

TEST(PlacementSmoothness, TheResidualsOfThePlacementAndTheHeights) {
  Bare b(7);
  b.r->setup();
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= 7; ++i) {
      const float w = std::pow(static_cast<float>(i - 1) / 6.0f, 1.3f);
      b.s(i, side) = w;
      b.splace(i, side) = 0.2f + 0.5f * w;
      b.pnhl(i, side) = b.r->pnhl0(i, side);
    }
  b.pnhl(4, 2) = b.r->pnhl0(4, 2) + 0.01f;
  b.r->residuals();
  for (int i = 1; i <= 7; ++i) {
    EXPECT_NEAR(b.r->d2spl(i, 1), 0.0f, 1e-6f) << i;
    EXPECT_EQ(b.r->d2pnl(i, 1), 0.0f) << i;
  }
  EXPECT_EQ(b.r->d2pnl(1, 2), b.r->d2pnl(2, 2));
  EXPECT_EQ(b.r->d2pnl(7, 2), b.r->d2pnl(6, 2));
  const float once = b.r->d2pnl(4, 2);
  EXPECT_LT(once, 0.0f);
  b.f.t.rconst.xlboat = 2.0f * b.f.t.rconst.xlboat;
  b.r->residuals();
  EXPECT_NEAR(b.r->d2pnl(4, 2), 0.5f * once, 1e-5f * std::fabs(once));
}

// ---------------------------------------------------------------- weights

// A waterline for the weights: two mirrored sides of equal chords, on a
// circular arc that bends by the given angle, or straight.
void waterline(Bare& b, float bend) {
  const int n = b.iohl;
  const float radius = 10.0f, half = 0.5f * bend;
  const float step = bend > 0.0f ? 2.0f * radius * std::sin(0.5f * bend / static_cast<float>(n - 1)) : 1.0f;
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= n; ++i) {
      const float u = static_cast<float>(i - 1) / static_cast<float>(n - 1);
      const float phi = -half + bend * u;
      const float sign = side == 1 ? -1.0f : 1.0f;
      b.r->xwlr(i, side) = bend > 0.0f ? radius * std::sin(phi) : step * static_cast<float>(i - 1);
      b.r->ywlr(i, side) = 0.0f;
      b.r->zwlr(i, side) = bend > 0.0f ? sign * radius * (std::cos(phi) - std::cos(half)) : 0.0f;
      b.snorm(i, side) = u;
      b.srelax(i, side) = u;
    }
  b.r->wllen[1] = b.r->wllen[2] = step * static_cast<float>(n - 1);
}

Bare& weights_of(Bare& b, float bend, float scale) {
  b.f.t.rcurve(2) = scale;
  b.r->setup();
  b.r->iterwl = 1;
  waterline(b, bend);
  b.r->segment_weights();
  return b;
}

// Without a curvature scale the bend does not count: a bent waterline and a
// straight one of the same segment lengths weigh alike, with the end
// corrections alone; with a scale the bend adds weight.
TEST(SegmentWeights, TheBendCountsThroughTheCurvatureScale) {
  Bare flat(9), round(9), scaled(9), straight(9);
  weights_of(flat, 0.0f, 0.0f);
  weights_of(round, 1.2f, 0.0f);
  weights_of(scaled, 1.2f, 1.0f);
  weights_of(straight, 0.0f, 1.0f);
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= 8; ++j) {
      EXPECT_NEAR(flat.r->wseg(j, side), round.r->wseg(j, side), 1e-5f) << j;
      EXPECT_GE(flat.r->wseg(j, side), 1.0f) << j;
      if (j >= 3 && j <= 6) { EXPECT_GT(scaled.r->wseg(j, side), straight.r->wseg(j, side)) << j; }
    }
  // Iteration 1 keeps half the second derivative: none on a straight line.
  EXPECT_NEAR(straight.r->cvabs(5, 1), 0.0f, 1e-6f);
  EXPECT_NEAR(scaled.r->cvabs(5, 1), 0.5f / 10.0f, 2e-3f);
}

TEST(SegmentWeights, CoincidentFractionsAndPointsStayFinite) {
  Bare b(9);
  b.r->setup();
  b.r->iterwl = 1;
  waterline(b, 1.0f);
  b.srelax(5, 1) = b.srelax(4, 1);
  b.r->xwlr(6, 2) = b.r->xwlr(5, 2), b.r->zwlr(6, 2) = b.r->zwlr(5, 2);
  b.r->segment_weights();
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= 8; ++j) EXPECT_TRUE(std::isfinite(b.r->wseg(j, side))) << side << " " << j;
  for (int i = 1; i <= 9; ++i) EXPECT_TRUE(std::isfinite(b.r->cvabs(i, 2))) << i;
}

// ---------------------------------------------------------------- on a hull

// The first steps of an iteration on the upright Wigley hull.
struct WigleySteps {
  Floating f;
  std::unique_ptr<RegridCase> c;
  WigleySteps() {
    f.hull(boats::wigley_network({}, 41, 21), 11);
    f.float_at({});
    c = std::make_unique<RegridCase>(f);
    c->cut();
    Regrid& r = *c->regrid;
    r.setup();
    r.head();
    r.place_points();
    r.request_spacing();
    r.blend_ends();
    r.smooth();
    r.segment_weights();
    r.residuals();
  }
};

TEST(Sensitivities, OnlyThePointsFromTheMovedStationOn) {
  WigleySteps w;
  Regrid& r = *w.c->regrid;
  r.sensitivities();
  const int iohl = r.iohl;
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= iohl - 2; ++j) {
      EXPECT_EQ(r.dsnds(1, j, side), 0.0f) << j;
      for (int k = 1; k <= j; ++k) EXPECT_EQ(r.dsnds(k, j, side), 0.0f) << k << " " << j;
      for (int k = 2; k < j; ++k) EXPECT_EQ(r.dd2ds(k, j, side), 0.0f) << k << " " << j;
      EXPECT_EQ(r.dd2ds(1, j, side), r.dd2ds(2, j, side));
      // A station's own point moves along the waterline with its slice
      // parameter.
      EXPECT_GT(r.dsnds(j + 1, j, side), 0.0f) << j;
    }
  // Once each trial is measured by its own length its end stays at 1.
  r.iswlmax = 1;
  r.sensitivities();
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= iohl - 2; ++j) EXPECT_EQ(r.dsnds(iohl, j, side), 0.0f) << j;
}

// The stations dealt out to three threads give the same bytes as one
// thread's stations in order.
TEST(Sensitivities, TheSameBytesOnOneThreadAndOnThree) {
  WigleySteps w;
  Regrid& r = *w.c->regrid;
  w.f.t.threads = 1;
  r.sensitivities();
  const shared::Array<float, 3> dsnds = r.dsnds, dd2ds = r.dd2ds;
  r.dsnds.fill(-1.0f), r.dd2ds.fill(-1.0f);
  w.f.t.threads = 3;
  r.sensitivities();
  ASSERT_EQ(r.dsnds.size(), dsnds.size());
  EXPECT_EQ(std::memcmp(r.dsnds.data(), dsnds.data(), static_cast<std::size_t>(dsnds.bytes())), 0);
  EXPECT_EQ(std::memcmp(r.dd2ds.data(), dd2ds.data(), static_cast<std::size_t>(dd2ds.bytes())), 0);
}

// The trial cuts of a station keep their end data to themselves: the
// station's slice and its ends are those of its own height afterwards.
TEST(Sensitivities, TheTrialCutsOfAStationLeaveItsSliceAlone) {
  WigleySteps w;
  Regrid& r = *w.c->regrid;
  r.sensitivities();
  const HullSlices h = w.c->slices();
  const CutEnds e = h.ends_of(5, 2);
  const CutSet s = h.one(5, 2);
  const float ybow = e.ybow(1), sbow = e.sbow(1), xaft = e.xaft(1), s3 = s.s(3, 1);
  const int n = s.n(1);
  w.f.t.iconst.iside = 2;
  ASSERT_EQ(r.recut_trials(5, 2), Step::done);
  EXPECT_EQ(e.ybow(1), ybow);
  EXPECT_EQ(e.sbow(1), sbow);
  EXPECT_EQ(e.xaft(1), xaft);
  EXPECT_EQ(s.n(1), n);
  EXPECT_EQ(s.s(3, 1), s3);
  // The trial's own ends are those of the plus cut.
  const float d = 1.0e-4f * w.f.t.rconst.xlboat;
  EXPECT_NEAR(r.trial_ends().ybow(1), w.c->pnhl(5, 2) + d, 1e-6f);
  for (int k = 1; k <= r.iohl; ++k) EXPECT_TRUE(std::isfinite(r.dsndp(k, 4, 2))) << k;
}

// A marked station on a vertical wall: its two trial slices coincide in
// plan, so its height row would be empty (the diagonal stage stopped on
// it); its height follows the waterline plane, pulled back to its height at
// entry. On a sloped wall the same station's height stays a variable.
TEST(RecutHeights, OnAVerticalWallTheHeightFollowsThePlane) {
  struct Wall {
    const char* name;
    boats::Network hull;
    float level;  // the cut level of every slice
    bool vertical;
  };
  for (const Wall& w : {Wall{"box", box_wedge(21, 21), 0.0f, true},
                        Wall{"Wigley below its waterline", boats::wigley_network({}, 41, 21), 0.3f, false}}) {
    Floating f;
    f.hull(w.hull, 11);
    f.float_at({});
    RegridCase c(f);
    c.pnhl.fill(w.level);
    c.cut();
    Regrid& r = *c.regrid;
    r.setup();
    r.head();
    r.place_points();
    r.request_spacing();
    r.segment_weights();
    r.residuals();
    r.sensitivities();
    f.t.iconst.iside = 1;
    r.recut(6, 1) = -1, r.nrecut[1] = 1, r.irecut(1, 1) = 6;
    ASSERT_EQ(r.recut_trials(6, 1), Step::done) << w.name;
    EXPECT_EQ(r.on_vertical_wall(6, 1), w.vertical) << w.name << " " << r.wall_slope(6, 1);
    r.build_equations(1);
    const int p = r.n + 5;
    if (w.vertical) {
      EXPECT_EQ(r.aaaa(p, p, 1), 1.0f) << w.name;
      EXPECT_EQ(r.rhswl(p, 1), 0.0f) << w.name;
    } else {
      EXPECT_GT(r.aaaa(p, p, 1), 0.0f) << w.name;
      EXPECT_NE(r.aaaa(p, p, 1), 1.0f) << w.name;
    }
    ASSERT_EQ(r.solve_diagonal(1), Step::done) << w.name << "\n" << f.output();
    // Moved off the plane by an earlier pass: a vertical wall's height
    // is drawn straight back.
    c.pnhl(6, 1) = w.level + 5.0e-4f;
    r.rhswl(p, 1) = 0.0f;
    r.corrections();
    if (w.vertical) {
      EXPECT_EQ(r.dpnhl(6, 1), -5.0e-4f) << w.name;
      EXPECT_EQ(r.dpnhlmax, 5.0e-4f) << w.name;
    }
  }
}

// A height the equations determine only weakly is solved far away; within
// the limit of a pass it sets neither the target nor the measure.
TEST(RecutHeights, TheSolvedHeightIsLimitedBeforeItIsBlended) {
  Bare b(9);
  Regrid& r = *b.r;
  r.setup();
  const float limit = 1.0e-4f * b.f.t.rconst.xlboat;
  r.recut(4, 1) = -1;
  r.dsnds(4, 3, 1) = 0.25f;                         // half the way from following to not: w = 0.5
  r.rhswl(r.n + 3, 1) = 100.0f * b.f.t.rconst.xlboat;  // the solved change
  r.corrections();
  EXPECT_NEAR(r.dpnhlmax, 0.5f * limit, 1e-6f * limit);
  EXPECT_NEAR(r.dpnhl(4, 1), 0.05f * limit, 1e-6f * limit);  // the weight moves a tenth of the way
}

// ---------------------------------------------------------------- solves

// Band entries for the equations of a side: every station's splace
// weighted, and unless told otherwise station 2 of side 1 marked for a
// re-cut whose two trials changed nothing.
void equations(Bare& b, bool marked = true) {
  Regrid& r = *b.r;
  r.setup();
  const int n = b.iohl - 2;
  for (int q = 1; q <= n; ++q)
    for (int i = 1; i <= b.iohl; ++i) {
      r.dsnds(i, q, 1) = i == q + 1 ? 1.0f : 0.0f;
      r.dd2ds(i, q, 1) = 0.0f;
      r.dsndp(i, q, 1) = r.dd2dp(i, q, 1) = 0.0f;
    }
  for (int j = 1; j <= b.iohl - 1; ++j) r.wseg(j, 1) = 1.0f;
  for (int i = 1; i <= b.iohl; ++i) b.snorm(i, 1) = static_cast<float>(i - 1) / static_cast<float>(b.iohl - 1);
  if (!marked) return;
  r.recut(2, 1) = -1;
  r.nrecut[1] = 1;
  r.irecut(1, 1) = 2;
}

TEST(RegridSolve, AZeroDiagonalFailsTheFloatingWithItsLine) {
  Bare b(41);
  equations(b);
  b.r->build_equations(1);
  EXPECT_EQ(b.r->solve_diagonal(1), Step::failed);
  EXPECT_EQ(b.f.output(), "error in wlbead: aaaa(   40,   40,1)=0.0\n");
  // The rows before it divided.
  EXPECT_NE(b.r->rhswl(39, 1), 0.0f);
}

TEST(RegridSolve, TheSecondStageRefusesACorrectionThatIsNotANumber) {
  {
    Bare b(9);
    equations(b, false);
    b.r->iswlmax = 1;
    b.r->build_equations(1);
    b.r->aaaa(3, 3, 1) = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(b.r->solve_tridiagonal(1), Step::failed);
    EXPECT_EQ(b.f.output(), "error in wlbead: zero pivot in the tridiagonal solve of side 1\n");
  }
  {
    Bare b(9);
    equations(b, false);
    b.r->iswlmax = 1;
    b.r->build_equations(1);
    b.r->rhswl(3, 1) = std::numeric_limits<float>::infinity();
    EXPECT_EQ(b.r->solve_tridiagonal(1), Step::failed);
    EXPECT_EQ(lines_of(b.f.output()).front().substr(0, 22), "error in wlbead: rhswl");
  }
}

// A band that is not symmetric positive definite is limited to half the
// diagonal of each row; an entry of exactly half stays.
TEST(RegridSolve, TheSecondStageLimitsTheBand) {
  Bare b(5);
  Regrid& r = *b.r;
  r.setup();
  r.iswlmax = 1;
  for (int p = 1; p <= 6; ++p)
    for (int q = 1; q <= 6; ++q) r.aaaa(p, q, 1) = p == q ? 2.0f : 0.0f;
  r.aaaa(1, 2, 1) = 1.5f, r.aaaa(2, 1, 1) = -1.0f, r.aaaa(2, 3, 1) = -3.0f, r.aaaa(3, 2, 1) = 0.5f;
  for (int q = 1; q <= 6; ++q) r.rhswl(q, 1) = static_cast<float>(q);
  ASSERT_EQ(r.solve_tridiagonal(1), Step::done);
  EXPECT_EQ(r.aaaa(1, 2, 1), 1.0f);
  EXPECT_EQ(r.aaaa(2, 1, 1), -1.0f);
  EXPECT_EQ(r.aaaa(2, 3, 1), -1.0f);
  EXPECT_EQ(r.aaaa(3, 2, 1), 0.5f);
  // x of [2 1 0; -1 2 -1; 0 .5 2] x = (1, 2, 3), the heights 4/2, 5/2, 6/2.
  const float x3 = (3.0f - 0.5f * ((2.0f + 0.5f) / 2.5f)) / (2.0f + 0.5f * (1.0f / 2.5f));
  EXPECT_NEAR(r.rhswl(3, 1), x3, 1e-5f);
  EXPECT_NEAR(r.rhswl(4, 1), 2.0f, 1e-6f);
  EXPECT_NEAR(r.rhswl(6, 1), 3.0f, 1e-6f);
}

// A station whose point follows its own slice parameter weakly has a
// small diagonal and a strong coupling to its neighbour; the band, symmetric
// and positive definite, is solved as built. Limited to half the diagonal
// the correction would be a fraction of the one asked.
TEST(RegridSolve, ThePositiveDefiniteBandIsSolvedWhole) {
  Bare b(5);
  Regrid& r = *b.r;
  r.setup();
  r.iswlmax = 1;
  const float band[3][3] = {{2.5f, -1.32f, 0.0f}, {-1.32f, 1.43f, -0.3f}, {0.0f, -0.3f, 2.8f}};
  for (int p = 1; p <= 6; ++p)
    for (int q = 1; q <= 6; ++q) r.aaaa(p, q, 1) = p <= 3 && q <= 3 ? band[p - 1][q - 1] : p == q ? 1.0f : 0.0f;
  const float rhs[3] = {1.0f, 2.0f, 3.0f};
  for (int q = 1; q <= 6; ++q) r.rhswl(q, 1) = q <= 3 ? rhs[q - 1] : 0.0f;
  ASSERT_EQ(r.solve_tridiagonal(1), Step::done);
  EXPECT_EQ(r.aaaa(2, 1, 1), -1.32f);
  for (int p = 1; p <= 3; ++p) {
    float lhs = 0.0f;
    for (int q = 1; q <= 3; ++q) lhs += band[p - 1][q - 1] * r.rhswl(q, 1);
    EXPECT_NEAR(lhs, rhs[p - 1], 1e-5f) << p;
  }
}

// The second stage raises the diagonal of block 11 by 1 - cos(pi/(n+1))
// of itself, the share of its lowest mode: on the interval equations of an
// even waterline (diagonal 2, neighbours -1) the lowest mode, all stations
// moved the same way swelling to the middle, takes half of the step it
// asks, the shortest nearly all of its own.
TEST(RegridSolve, TheSecondStageTakesHalfTheStepOfTheLowestMode) {
  Bare b(9);
  equations(b, false);
  Regrid& r = *b.r;
  const int n = 7;
  const float pi = 3.14159265f, share = 1.0f - std::cos(pi / 8.0f);
  r.iswlmax = 1;
  r.build_equations(1);
  for (int q = 1; q <= n; ++q) {
    EXPECT_FLOAT_EQ(r.aaaa(q, q, 1), 2.0f * (1.0f + share)) << q;
    if (q < n) {
      EXPECT_FLOAT_EQ(r.aaaa(q, q + 1, 1), -1.0f) << q;
    }
  }
  for (int k : {1, n}) {
    r.build_equations(1);
    // The mode and what the undamped equations ask for it.
    std::vector<float> mode(n + 2, 0.0f);
    for (int q = 1; q <= n; ++q) mode[q] = std::sin(pi * float(k * q) / 8.0f);
    for (int q = 1; q <= n; ++q) r.rhswl(q, 1) = 2.0f * mode[q] - mode[q - 1] - mode[q + 1];
    ASSERT_EQ(r.solve_tridiagonal(1), Step::done);
    const float taken = k == 1 ? 0.5f : (2.0f - 2.0f * std::cos(pi * 7.0f / 8.0f)) / 4.0f;
    for (int q = 1; q <= n; ++q) EXPECT_NEAR(r.rhswl(q, 1), taken * mode[q], 1.0e-5f) << k << " " << q;
  }
}

// A band whose elimination brings a pivot below a twentieth of its row's
// diagonal is limited to half the diagonal: solved whole, one with a pivot
// of 0.0175 of its diagonal asked 3.9 slice lengths.
TEST(RegridSolve, ANearlySingularBandIsLimited) {
  Bare b(5);
  Regrid& r = *b.r;
  r.setup();
  r.iswlmax = 1;
  const float band[3][3] = {{1.0f, -0.99f, 0.0f}, {-0.99f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  for (int p = 1; p <= 6; ++p)
    for (int q = 1; q <= 6; ++q) r.aaaa(p, q, 1) = p <= 3 && q <= 3 ? band[p - 1][q - 1] : p == q ? 1.0f : 0.0f;
  for (int q = 1; q <= 6; ++q) r.rhswl(q, 1) = q == 1 ? 1.0f : 0.0f;
  ASSERT_EQ(r.solve_tridiagonal(1), Step::done);
  EXPECT_EQ(r.aaaa(1, 2, 1), -0.5f);
  EXPECT_EQ(r.aaaa(2, 1, 1), -0.5f);
  EXPECT_LT(std::fabs(r.rhswl(1, 1)), 2.0f);
}

// ---------------------------------------------------------------- stop

// A re-gridding that does not settle stops the floating with one line
// naming the case, the pass, the side and station whose correction was
// largest against its tolerance (a slice height, in feet, against the
// placement's share of the slice by a boat length) and what lets it
// settle; one that fails otherwise names the iteration it failed in.
// A re-gridding of case "yacht" in a pass, set up, with placement
// corrections of 1e-5 of a slice's length at every station.
struct Stopping : Bare {
  explicit Stopping(int pass) : Bare(9) {
    f.t.charvs.casnam.assign("yacht");
    f.t.iconst.iterac = pass;
    r->setup();
    for (int s = 1; s <= 2; ++s)
      for (int q = 1; q <= r->n; ++q) r->rhswl(q, s) = 1.0e-5f;
  }
  // The line of a run stopped after the corrections at the limit.
  std::string stopped_at_the_limit() {
    r->corrections();
    r->iterwl = r->itermx + 1;
    r->report_stop();
    return f.output();
  }
};

TEST(RegridStop, TheLineNamesTheCaseThePassAndWhereTheWaterlineKeptMoving) {
  const std::string change = "; fewer i points on the hull and its free surface, or less speed or heel, let it settle\n";
  {
    Stopping b(6);
    b.r->rhswl(4, 2) = -3.0e-4f;
    EXPECT_EQ(b.stopped_at_the_limit(), " yacht: error in pass   6 ... the waterline did not settle on the hull: side 2, "
                                        "station    5 of    9 keeps moving along its slice by  3.00E-04 of the slice's "
                                        "length" + change);
    EXPECT_FALSE(b.r->worst_height);
  }
  {
    // Station 4 of side 1 re-cut, its height solved a boat length away and
    // taken whole: the limit of a pass, 1e-4 of the length, outweighs the
    // placement's 1e-5.
    Stopping b(11);
    b.r->recut(4, 1) = -1;
    b.r->dsnds(4, 3, 1) = 0.0f;
    b.r->rhswl(b.r->n + 3, 1) = b.f.t.rconst.xlboat;
    EXPECT_EQ(b.stopped_at_the_limit(), " yacht: error in pass  11 ... the waterline did not settle on the hull: side 1, "
                                        "station    4 of    9 keeps moving its slice height by  1.00E-03 ft" + change);
    EXPECT_TRUE(b.r->worst_height);
  }
  {
    // A re-cut or a solve that failed before the limit.
    Stopping b(5);
    b.r->iterwl = 12;
    b.r->report_stop();
    EXPECT_EQ(b.f.output(), " yacht: error in pass   5 ... the waterline re-gridding failed in its iteration    12" + change);
  }
}

}  // namespace
}  // namespace tornev::test
