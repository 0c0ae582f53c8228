// The verdict on the free surface's shape: the new grid measured against
// the read-back's, the elevation change of the previous result, the lines
// printed in their columns and the tolerance scaled by the boat length and
// the Froude number.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "readback_fixture.hpp"

namespace tornev::test {
namespace {

// A 5 by 3 surface of both sides on the ring around a hull, the new grid
// equal to the read-back's and the previous result's elevations equal,
// a surface read back from an earlier pass, and a tolerance of 0.001 of
// the boat length on the largest change.
struct Verdict : SurfaceCase {
  Verdict() : SurfaceCase(5, 3) {
    fill(now(), [](int i, int j, int s) { return ring(5, 3, i, j, s); });
    fill(previous(), [](int i, int j, int s) {
      SurfacePoint p = ring(5, 3, i, j, s);
      p.e = 0.01f * static_cast<float>(i);
      return p;
    });
    t.iconst.ioldfs = 1;
    t.iconst.ityyfs = 1;
    t.rconst.tolyfs = 0.001f;
  }
  Outcome run() { return tstfsf(t, now(), previous()); }
};

TEST(SurfaceVerdict, IdenticalGridsMeasureNothingAtNoPlace) {
  Verdict c;
  EXPECT_EQ(c.run(), Outcome::converged);
  EXPECT_EQ(c.printed(), (std::vector<std::string>{
                             "c15: yfsrms=  0.00000E+00 yfsmax=  0.00000E+00 at iside=    0 i=    0 j=    0",
                             "c15: pfsrms=  0.00000E+00 pfsmax=  0.00000E+00 at iside=    0 i=    0 j=    0",
                             "c15: georms=  0.00000E+00 geomax=  0.00000E+00 at iside=    0 i=    0 j=    0"}));
  // Without a surface read back there is nothing to have converged to.
  c.t.iconst.ioldfs = 0;
  EXPECT_EQ(c.run(), Outcome::open);
}

// Two points of side 2 moved by 0.02, down and up, a point of side 1 by
// 0.03 outward, an elevation of the previous result by -0.5: the signed
// largest changes at their first places, the rms over all 30 points.
TEST(SurfaceVerdict, TheLargestChangesKeepTheirSignAndTheFirstPlace) {
  Verdict c;
  c.now().y(4, 2, 2) += 0.02f;
  c.now().y(2, 3, 2) -= 0.02f;  // as large: met later in the scan
  c.now().z(1, 1, 1) += 0.03f;  // from the centreplane
  c.previous().pn(3, 1, 2) -= 0.5f;
  c.t.iconst.ityyfs = 0;  // no elevation line
  (void)c.run();
  const float rms = std::sqrt(2.0f * 0.02f * 0.02f / 30.0f);
  EXPECT_EQ(c.printed(), (std::vector<std::string>{
                             shared::fmt("(a,e13.5,a)", "c15: yfsrms=", rms,
                                         " yfsmax=  0.20000E-01 at iside=    2 i=    4 j=    2")
                                 .substr(0, 77),
                             shared::fmt("(a,e13.5,a)", "c15: georms=", std::sqrt((0.03f * 0.03f + 0.02f * 0.02f + 0.02f * 0.02f) / 30.0f),
                                         " geomax=  0.30000E-01 at iside=    1 i=    1 j=    1")
                                 .substr(0, 77)}));
  c.t.iconst.ityyfs = 1;
  (void)c.run();
  EXPECT_EQ(c.printed()[1].substr(26), "pfsmax= -0.50000E+00 at iside=    2 i=    3 j=    1");
}

struct Tolerance {
  const char* name;
  float tolyfs;
  int ityyfs;
  float dy;  // one point moved by dy, another by dy/10
  Outcome status;
};

// The measure against term = |tolyfs| xlboat (x 0.5 Fr^2 at |ityyfs| 2):
// the rms of the two moves over the 30 points is about 0.18 dy, the
// largest dy. Fr = 6/sqrt(321.74) = 0.3345 makes 0.5 Fr^2 = 0.05595.
const Tolerance kTolerances[] = {
    {"NeverWithoutATolerance", 0.0f, 1, 0.0f, Outcome::open},
    {"LargestWithinTheLength", 0.001f, 1, 0.009f, Outcome::converged},
    {"LargestBeyondIt", 0.001f, 1, 0.011f, Outcome::open},
    {"RmsWithinTheLength", -0.001f, 1, 0.03f, Outcome::converged},
    {"RmsBeyondIt", -0.001f, 1, 0.06f, Outcome::open},
    {"FroudeScaledWithoutTheElevations", 0.001f, -2, 0.00055f, Outcome::converged},
    {"FroudeScaledBeyond", 0.001f, -2, 0.00057f, Outcome::open},
};

class SurfaceTolerance : public ::testing::TestWithParam<Tolerance> {};

TEST_P(SurfaceTolerance, TheMeasureAgainstTheScaledTerm) {
  const Tolerance& p = GetParam();
  Verdict c;
  c.t.rconst.tolyfs = p.tolyfs;
  c.t.iconst.ityyfs = p.ityyfs;
  c.now().y(3, 2, 1) += p.dy;
  c.now().y(2, 2, 1) += p.dy / 10.0f;
  EXPECT_EQ(c.run(), p.status);
  EXPECT_EQ(c.printed().size(), p.ityyfs >= 1 ? 3u : 2u) << "no table without omegay";
}

INSTANTIATE_TEST_SUITE_P(Table, SurfaceTolerance, ::testing::ValuesIn(kTolerances),
                         [](const auto& i) { return std::string(i.param.name); });

// The damped relaxation factor: omegay/(omgfny tanh(Fr)^2 + 1) for two
// sides; the rule then also bounds the measure by dyomeg dymaxy'.
TEST(SurfaceVerdict, TheRelaxedTestPrintsItsTable) {
  Verdict c;
  RConst& r = c.t.rconst;
  r.omegay = 0.5f, r.omgfny = 1.0f, r.dymaxy = 0.01f, r.dymfny = 1.0f;
  c.t.iconst.itolfs = 1;
  c.t.iconst.ityyfs = 2;
  const float fr = 6.0f / std::sqrt(32.174f * 10.0f), d = std::pow(std::tanh(fr), 2.0f) + 1.0f;
  const float dyomeg = 0.5f / d, dymaxy = 0.01f / d * 10.0f, term = 0.001f * 10.0f * 0.5f * fr * fr;
  c.now().y(1, 1, 2) += 0.9f * term * dyomeg;
  EXPECT_EQ(c.run(), Outcome::converged);
  const std::vector<std::string> l = c.printed();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[3], "    tolyfs    ityyfs    xlboat        fr      term    dymaxy    dyomeg");
  EXPECT_EQ(l[4], lines_of(shared::fmt("(f10.6,i10,f10.5,f10.6,f10.6,f10.6,f10.6)", 0.001f, 2, 10.0f, fr, term,
                                       dymaxy, dyomeg))[0]);
  EXPECT_EQ(l[4].substr(0, 30), "  0.001000         2  10.00000");
  // A negative tolyfs tests the rms and prints no table.
  r.tolyfs = -0.001f;
  (void)c.run();
  EXPECT_EQ(c.printed().size(), 3u);
}

// A boat length of 0 has no Froude number: the data set's stand-in keeps
// the test finite.
TEST(SurfaceVerdict, ABoatOfNoLengthGivesAFiniteTest) {
  Verdict c;
  RConst& r = c.t.rconst;
  r.xlboat = 0.0f;
  r.omegay = 0.5f, r.omgfny = 1.0f, r.dymaxy = 0.01f;
  c.t.iconst.ityyfs = 2;
  c.t.iconst.itolfs = 2;
  EXPECT_EQ(c.run(), Outcome::open);
  const std::vector<std::string> l = c.printed();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[4].substr(40, 30), "  0.000000  0.000000  0.250000");
}

}  // namespace
}  // namespace tornev::test
