// The plane cut of a hull database: closed cuts around small analytic hulls
// that lie at the plane's height on the hull's surface, the bow mirror, the
// immersed transom and the stern closed to a line, the orientation with the
// starboard half first, the bow and stern points, and every failure with
// its line and dump.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "floating/hullcut/hslice.hpp"
#include "hullcut_fixture.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

struct PlaneCase {
  const char* name;
  boats::Network hull;
  float p;
  bool stern_post = false;  // the last station closes to a line
};

void PrintTo(const PlaneCase& c, std::ostream* os) { *os << c.name; }

// The Wigley with the two halves of its stern post w apart: a transom edge
// of that width (boat length 10).
boats::Network opened_stern(float w) {
  boats::Network n = boats::wigley_network({}, 21, 21);
  const int i = n.imax(), jc = (n.jmax() + 1) / 2;
  for (int j = 1; j < jc; ++j) {
    n.z(i, j) = 0.5f * w;
    n.z(i, n.jmax() + 1 - j) = -0.5f * w;
  }
  return n;
}

std::vector<PlaneCase> plane_cases() {
  return {{"WedgeBowBelowTheSideKnuckle", box_wedge(), 0.13f},
          {"WedgeBowAboveTheWaterline", box_wedge(), -0.21f},
          {"WigleyBelowTheWaterline", boats::wigley_network({}, 21, 21), 0.1f, true},
          {"WigleyOnItsWaterlineGridLine", boats::wigley_network({}, 21, 21), 0.0f, true},
          {"WigleyNearTheKeel", boats::wigley_network({}, 21, 21), 0.6f, true},
          // A stern post stored 0.5e-4 boat lengths apart is still one line;
          // 2e-4 apart it is a narrow transom.
          {"WigleySternPostWithinItsTolerance", opened_stern(5e-4f), 0.1f, true},
          {"WigleyWithANarrowTransom", opened_stern(2e-3f), 0.1f, false}};
}

class PlaneCut : public ::testing::TestWithParam<PlaneCase> {};

TEST_P(PlaneCut, ClosesAroundTheHullAtThePlanesHeightOnItsSurface) {
  const PlaneCase& c = GetParam();
  Fixture f;
  const HullDatabase db = database(c.hull);
  OwnedCuts cuts(400, 1);
  const float p[1] = {c.p};
  ASSERT_EQ(slices(f.t, db, p, cuts.set(), cuts.end_points()), Step::done) << f.output();
  const int n = cuts.n(1), jihl = db.jmax, iihl = db.imax;
  ASSERT_GE(n, 4);
  // Closed exactly, the parameter rising from 0 to 1.
  EXPECT_EQ(cuts.x(n, 1), cuts.x(1, 1));
  EXPECT_EQ(cuts.y(n, 1), cuts.y(1, 1));
  EXPECT_EQ(cuts.z(n, 1), cuts.z(1, 1));
  EXPECT_EQ(cuts.xsi(n, 1), cuts.xsi(1, 1));
  EXPECT_EQ(cuts.eta(n, 1), cuts.eta(1, 1));
  EXPECT_EQ(cuts.s(1, 1), 0.0f);
  EXPECT_EQ(cuts.s(n, 1), 1.0f);
  EXPECT_EQ(closed_stern(db, f.t.rconst.xlboat), c.stern_post);
  int mirrors = 0, transom = 0, stern_mirrors = 0;
  for (int m = 1; m <= n; ++m) {
    if (m > 1) { EXPECT_GE(cuts.s(m, 1), cuts.s(m - 1, 1)) << m; }
    // Every point on the faceted surface at its grid parameters.
    const shared::Point q = shared::xyzuv(db, cuts.xsi(m, 1), cuts.eta(m, 1));
    EXPECT_NEAR(q.x, cuts.x(m, 1), 2e-5f) << m;
    EXPECT_NEAR(q.y, cuts.y(m, 1), 2e-5f) << m;
    EXPECT_NEAR(q.z, cuts.z(m, 1), 2e-5f) << m;
    // On the transom edge the grid points between its two crossings, all
    // immersed; every other point at the plane's height.
    const float eta = cuts.eta(m, 1);
    if (cuts.xsi(m, 1) == static_cast<float>(iihl) && eta == std::round(eta) && cuts.y(m, 1) > c.p + 1e-5f) {
      ++transom;
    } else {
      EXPECT_NEAR(cuts.y(m, 1), c.p, 2e-6f) << m;
    }
    // The bow mirror: the same point again, on the other half of the girth;
    // at a stern post the same, as far apart as the post's halves.
    for (float station : {1.0f, static_cast<float>(iihl)}) {
      const float apart = station == 1.0f ? 1e-5f : kTransomWidth * f.t.rconst.xlboat;
      if (m > 1 && cuts.xsi(m, 1) == station && cuts.xsi(m - 1, 1) == station &&
          std::fabs(cuts.eta(m, 1) - (static_cast<float>(jihl + 1) - cuts.eta(m - 1, 1))) < 1e-4f &&
          std::fabs(cuts.x(m, 1) - cuts.x(m - 1, 1)) < apart && std::fabs(cuts.z(m, 1) - cuts.z(m - 1, 1)) < apart)
        ++(station == 1.0f ? mirrors : stern_mirrors);
    }
  }
  EXPECT_GE(mirrors, 1);
  // A transom's immersed edge is walked; a stern post is passed at one
  // point, as the stem.
  EXPECT_EQ(transom > 0, !c.stern_post);
  EXPECT_EQ(stern_mirrors, c.stern_post ? 1 : 0);
  // The starboard half first: the first crossing of the mid-length plane
  // has the smaller girth parameter.
  const float jc = static_cast<float>((jihl + 1) / 2);
  int first = 0, last = 0;
  for (int m = 1; m < n; ++m)
    if ((cuts.x(m, 1) - 5.0f) * (cuts.x(m + 1, 1) - 5.0f) <= 0.0f) {
      if (first == 0) first = m;
      last = m;
    }
  ASSERT_NE(first, last);
  EXPECT_LT(cuts.eta(first, 1), jc);
  EXPECT_GT(cuts.eta(last, 1), jc);
  // The bow point on the bow station, the first of its mirror pair (the
  // start of the march); the stern point the transom's keel point, or on
  // a stern post the first of its mirror pair, on the starboard half at the
  // plane's height.
  const CutEnds e = cuts.end_points();
  const int aft = static_cast<int>(e.saft(1));
  EXPECT_EQ(e.sbow(1), 1.0f);
  EXPECT_EQ(e.xsibow(1), 1.0f);
  EXPECT_EQ(e.xsiaft(1), static_cast<float>(iihl));
  if (c.stern_post) {
    EXPECT_LT(e.etaaft(1), jc);
    EXPECT_EQ(cuts.xsi(aft + 1, 1), static_cast<float>(iihl));
    EXPECT_EQ(cuts.eta(aft + 1, 1), static_cast<float>(jihl + 1) - e.etaaft(1));
    EXPECT_NEAR(e.yaft(1), c.p, 2e-6f);
  } else {
    EXPECT_EQ(e.etaaft(1), jc);
  }
  EXPECT_EQ(e.xaft(1), cuts.x(aft, 1));
  EXPECT_LT(aft, n);
}

INSTANTIATE_TEST_SUITE_P(AnalyticHulls, PlaneCut, ::testing::ValuesIn(plane_cases()),
                         [](const auto& i) { return std::string(i.param.name); });

// Stations 8 to 12 lowered, their deck edges below the plane: the cut
// walks each edge through its immersed grid points, and the crossing where
// it re-enters takes the place of the last of them.
TEST(PlaneCut, AlongAnImmersedTopEdge) {
  Fixture f;
  boats::Network hull = box_wedge();
  for (int i = 8; i <= 12; ++i)
    for (int j = 1; j <= hull.jmax(); ++j) hull.y(i, j) += 0.7f;
  OwnedCuts cuts(400, 1);
  const float p[1] = {0.13f};
  ASSERT_EQ(slices(f.t, database(hull), p, cuts.set(), cuts.end_points()), Step::done) << f.output();
  std::vector<float> edge, port;
  for (int m = 1; m <= cuts.n(1); ++m) {
    if (cuts.eta(m, 1) == 1.0f) edge.push_back(cuts.xsi(m, 1));
    if (cuts.eta(m, 1) == static_cast<float>(hull.jmax())) port.push_back(cuts.xsi(m, 1));
  }
  EXPECT_EQ(port.size(), 6u);
  ASSERT_EQ(edge.size(), 6u);
  EXPECT_GT(edge[0], 7.0f);
  EXPECT_LT(edge[0], 8.0f);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(edge[static_cast<std::size_t>(k)], static_cast<float>(7 + k));
  EXPECT_GT(edge[5], 12.0f);
  EXPECT_LT(edge[5], 13.0f);
}

// The bow's top point alone immersed: the march starts on it, and the
// re-entry crossing that follows at once becomes point 1, which the
// closure then meets.
TEST(PlaneCut, AStartOnAnImmersedTopPointGivesWayToItsReentry) {
  Fixture f;
  boats::Network hull = box_wedge();
  hull.y(1, 1) = hull.y(1, hull.jmax()) = 0.2f;
  OwnedCuts cuts(400, 1);
  const float p[1] = {0.13f};
  ASSERT_EQ(slices(f.t, database(hull), p, cuts.set(), cuts.end_points()), Step::done) << f.output();
  const int n = cuts.n(1);
  EXPECT_EQ(cuts.eta(1, 1), 1.0f);
  EXPECT_GT(cuts.xsi(1, 1), 1.0f);
  EXPECT_LT(cuts.xsi(1, 1), 2.0f);
  EXPECT_NEAR(cuts.y(1, 1), 0.13f, 1e-6f);
  EXPECT_EQ(cuts.xsi(n, 1), cuts.xsi(1, 1));
}

// A march that ran port first comes back reversed, its parameter still
// rising from 0 at the new first point to 1 at the new last one.
TEST(PlaneCut, AReversedCutKeepsItsParameterRising) {
  Fixture f;
  OwnedCuts cuts(8, 1);
  const CutSet c = cuts.set();
  // A loop around x = 5 that passes port (eta 4) before starboard (eta 2).
  const float x[6] = {0, 10, 10, 0, 0, 0}, eta[6] = {4, 4, 2, 2, 4, 4};
  for (int m = 1; m <= 5; ++m) c.set(m, 1, {x[m - 1], 0, 0, 0, 1, eta[m - 1]});
  c.n(1) = 5;
  const float s[5] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
  for (int m = 1; m <= 5; ++m) c.s(m, 1) = s[m - 1];
  orient_cut(c, 1, 10.0f);
  for (int m = 1; m <= 5; ++m) {
    EXPECT_EQ(c.s(m, 1), s[m - 1]) << m;
    EXPECT_EQ(c.x(m, 1), x[5 - m]) << m;
    EXPECT_EQ(c.eta(m, 1), eta[5 - m]) << m;
  }
}

// The two copies of the stem point: the bow point is the first; on ties in
// girth the earlier point wins at both ends.
TEST(CutEnds, TheFirstOfEqualCandidates) {
  OwnedCuts cuts(8, 1);
  const CutSet c = cuts.set();
  //   point:      1    2    3    4    5    6    7
  const float x[7] = {5, 9, 9, 5, 1, 1, 5};
  const float xsi[7] = {3, 5, 5, 3, 2, 2, 3};
  const float eta[7] = {4, 6, 4, 6, 4, 6, 4};  // jihl 9: keel line 5, all one from it
  for (int m = 1; m <= 7; ++m) c.set(m, 1, {x[m - 1], 0, 0, 0, xsi[m - 1], eta[m - 1]});
  c.n(1) = 7;
  fwdaft(9, c, cuts.end_points());
  const CutEnds e = cuts.end_points();
  EXPECT_EQ(e.sbow(1), 5.0f);
  EXPECT_EQ(e.saft(1), 2.0f);
  // A forward point on the bow station wins over the nearer girth.
  c.xsi(6, 1) = 1.0f;
  fwdaft(9, c, e);
  EXPECT_EQ(e.sbow(1), 6.0f);
  EXPECT_EQ(e.xsibow(1), 1.0f);
  EXPECT_EQ(e.etabow(1), 6.0f);
}

TEST(PlaneCut, NoPlaneNothingCut) {
  Fixture f;
  const boats::Network hull = box_wedge();
  OwnedCuts cuts(10, 1);
  cuts.n(1) = -7;
  EXPECT_EQ(slices(f.t, database(hull), std::span<const float>(), cuts.set(), cuts.end_points()), Step::done);
  EXPECT_EQ(cuts.n(1), -7);
  EXPECT_EQ(f.output(), "");
}

// ---------------------------------------------------------------- failures

std::vector<std::string> lines(Fixture& f) { return lines_of(f.output()); }

// A plane below the keel finds no start: the line, the dump of the cut so
// far and of no panel, and the line of slices.
TEST(PlaneCutFailure, NoStartWithItsDump) {
  Fixture f;
  f.t.charvs.casnam.assign("case7");
  const boats::Network hull = box_wedge(5, 9);
  OwnedCuts cuts(100, 2);
  const float p[2] = {0.13f, 0.75f};
  EXPECT_EQ(slices(f.t, database(hull), p, cuts.set(), cuts.end_points()), Step::failed);
  const std::vector<std::string> want = {
      " case7: error in hslice, no starting intersection was found",
      " case7:",
      "hull slice at i,ptocut=    2  0.75000000E+00",
      "   ii            xcut            ycut            zcut          xsicut          etacut",
      "",
      "ipan=    0 jpan=    0 nsold=    0",
      "",
      "   ij              xc              yc              zc",
      " case7: exiting slices due to error in hslice",
  };
  EXPECT_EQ(lines(f), want);
  // The cuts before the failing one are complete.
  EXPECT_GE(cuts.n(1), 4);
}

// More points than the capacity: the capacity line, the points stored and
// the panel the march stood on with its corners.
TEST(PlaneCutFailure, CapacityWithThePanelOfTheMarch) {
  Fixture f;
  f.t.charvs.casnam.assign("c");
  const boats::Network hull = box_wedge(5, 9);
  OwnedCuts cuts(3, 1);
  const float p[1] = {0.13f};
  EXPECT_EQ(slices(f.t, database(hull), p, cuts.set(), cuts.end_points()), Step::failed);
  const std::vector<std::string> out = lines(f);
  ASSERT_GE(out.size(), 13u);
  EXPECT_EQ(out[0], " error cutting waterline, array dimension exceeded ( idc =    3 )");
  EXPECT_EQ(out[1], " c:");
  EXPECT_EQ(out[2], "hull slice at i,ptocut=    1  0.13000000E+00");
  for (int m = 1; m <= 3; ++m) EXPECT_EQ(out[static_cast<std::size_t>(3 + m)].substr(0, 5), shared::fmt("(i5)", m).substr(0, 5));
  EXPECT_EQ(out[7], "");
  EXPECT_EQ(out[8].substr(0, 5), "ipan=");
  EXPECT_EQ(out[10], "   ij              xc              yc              zc");
  EXPECT_EQ(out[11].substr(0, 5), "    1");
  EXPECT_EQ(out.back(), " c: exiting slices due to error in hslice");
}

TEST(PlaneCutFailure, NoRoomForTheFirstPoint) {
  Fixture f;
  const boats::Network hull = box_wedge(5, 9);
  OwnedCuts cuts(0, 1);
  const float p[1] = {0.13f};
  EXPECT_EQ(slices(f.t, database(hull), p, cuts.set(), cuts.end_points()), Step::failed);
  EXPECT_EQ(lines(f).front(), " error cutting waterline, array dimension exceeded ( idc =    0 )");
}

// The failures of the march's steps, each from a state placed by hand on a
// small box, with the line of its report.
struct StepFailure {
  const char* name;
  float p;
  int ipan, jpan, nsold;
  std::string line;
};

void PrintTo(const StepFailure& s, std::ostream* os) { *os << s.name; }

class MarchStepFailure : public ::testing::TestWithParam<StepFailure> {};

TEST_P(MarchStepFailure, ReportsItsLine) {
  const StepFailure& c = GetParam();
  Fixture f;
  f.t.charvs.casnam.assign("dwl");
  const boats::Network hull = box_wedge(5, 9);
  const HullDatabase db = database(hull);
  OwnedCuts cuts(50, 1);
  cuts.set().set(1, 1, {1, 0, 0, 0, 1, 1});
  March m(db, cuts.set(), 1, c.p, f.t.rconst.xlboat, closed_stern(db, f.t.rconst.xlboat));
  m.place(c.ipan, c.jpan, c.nsold, 1);
  EXPECT_FALSE(m.step());
  report_march(f.t, db, cuts.set(), 1, c.p, m);
  EXPECT_EQ(lines(f).front(), c.line);
}

const StepFailure kStepFailures[] = {
    {"StuckAboveTheStarboardTopEdge", 2.0f, 2, 0, 3,
     " dwl: error in hslice, stuck above start of offsets"},
 {"StuckAboveThePortTopEdge", 2.0f, 2, 9, 1, " dwl: error in hslice, stuck above end of offsets"},
    {"TransomTowardPortWithoutAnExit", 2.0f, 5, 2, 4,
     " dwl: error in hslice, ran into transom on starboard, cannot leave on port"},
    {"TransomTowardStarboardWithoutAnExit", 2.0f, 5, 7, 4,
     " dwl: error in hslice, ran into transom on port, cannot leave on starboard"},
    // The transom's bottom is level between j = 4 and 5.
    {"TransomLevelAtTheArrival", 0.2f, 5, 4, 4,
     " dwl: error in hslice, ran into transom, but not entered on star or port"},
 {"InteriorPanelThePlaneMisses", 2.0f, 2, 2, 4, " dwl: error ... failed to complete waterline cut"},
};

INSTANTIATE_TEST_SUITE_P(Table, MarchStepFailure, ::testing::ValuesIn(kStepFailures),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tornev::test
