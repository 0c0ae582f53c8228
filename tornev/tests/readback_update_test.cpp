// The relaxed update of the elevations (the worked example of its
// coefficients, the copy and zeroing paths) and the free-surface file of
// the pass: its records, the moved grid at heel and trim, the point order
// of both zones, the round trip through the read-back, and the failures
// (to open, to write, of a value or a count) that leave no file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "readback_fixture.hpp"
#include "support/file_size_limit.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;
using shared::testing::FileSizeLimit;

// w and A are results to be expected, not inputs: the weight and the amplitude that pxxupd should
// derive from the deck values, the number of sides and itolfs. The test recovers both from how far
// the points move.
struct UpdateCase {
  const char* name;
  int nsides, itolfs;
  float w, A;
  float sign = 1.0f;  // of the four deck values
};

// The parameterised cases run as suite Coefficients/Update, so the plain TEST(Update, ...) cases
// below form a suite of their own. GoogleTest fails a suite that mixes TEST with another fixture
// class.
struct Update : ::testing::TestWithParam<UpdateCase> {};

// A step far below the amplitude moves a point by w times it, one far
// above by w A.
TEST_P(Update, WorkedExample) {
  const UpdateCase& p = GetParam();
  SurfaceCase c(3, 2, p.nsides);
  RConst& r = c.t.rconst;
  r.xlboat = 30.0f;
  r.uboat = 10.0f;
  r.omegay = 0.5f * p.sign;
  r.omgfny = 2.0f * p.sign;
  r.dymaxy = 0.01f * p.sign;
  r.dymfny = 3.0f * p.sign;
  c.t.iconst.itolfs = p.itolfs;
  c.t.iconst.ioldfs = 1;
  c.fill(c.previous(), [](int i, int j, int) { return SurfacePoint{float(i), float(j), 0.5f, 0.2f}; });
  const float small = 1e-4f, big = 1e4f;
  c.fill(c.now(), [&](int i, int j, int s) {
    // One run measures both ends of the limiter: side 1 gets the small step, side 2 the big one.
    // Both sides are filled, updated and checked even in the one-side case, where only the
    // expected coefficients differ.
    return SurfacePoint{float(i), float(j), 0.5f, 0.2f + (s == 1 ? small : big)};
  });
  // Moves nwtop off the base so that the last check can see pxxupd bring it back.
  c.t.iconst.nwtop = c.t.iconst.nwbase + 100;
  pxxupd(c.t, 2, c.now(), c.previous());
  const SurfaceArrays now = c.now(), prev = c.previous();
  // For w = 0.41887 the small step moves the point by about 4.19e-5. Floats near 0.2 lie about
  // 1.5e-8 apart, which is 1.5e-4 of the step, so the tolerance has to be looser here than for A.
  EXPECT_NEAR((now.pn(2, 1, 1) - 0.2f) / small, p.w, 1e-2f * p.w);
  // The big step is cut to w A: with 0.41887 and 0.23246 the point moves by 0.0974, to about
  // 0.2974, although the step was 1e4.
  EXPECT_NEAR((now.pn(2, 1, 2) - 0.2f) / p.w, p.A, 1e-4f * p.A);
  for (int s = 1; s <= 2; ++s) {
    // The relaxed value ends up in three places, pn of both sets and po of the current one. The
    // grid does not follow it here: y stays at j.
    EXPECT_EQ(now.pn(3, 2, s), prev.pn(3, 2, s));
    EXPECT_EQ(now.po(3, 2, s), now.pn(3, 2, s));
    EXPECT_EQ(prev.po(3, 2, s), 0.2f) << "the starting elevations stay";
    EXPECT_EQ(now.y(3, 2, s), 2.0f);
  }
  EXPECT_EQ(c.t.iconst.iside, 3);
  EXPECT_EQ(c.t.iconst.nwtop, c.t.iconst.nwbase);
}

// With itolfs 1 the amplitude carries the boat length as a factor, so without scaling it is 30
// times smaller, 0.23246 / 30 = 0.0077487. itolfs leaves w alone. Turning the sign of all four
// deck values changes neither coefficient.
INSTANTIATE_TEST_SUITE_P(Coefficients, Update,
                         ::testing::Values(UpdateCase{"TwoSidesByBoatLength", 2, 1, 0.41887f, 0.23246f},
                                           UpdateCase{"TwoSidesByFroudeNumber", 2, 2, 0.41887f, 0.012042f},
                                           UpdateCase{"OneSideByBoatLength", 1, 1, 0.49079f, 0.29179f},
                                           UpdateCase{"NegativeDeckValues", 2, 1, 0.41887f, 0.23246f, -1.0f},
                                           UpdateCase{"NoScaling", 2, 0, 0.41887f, 0.23246f / 30.0f}),
                         [](const ::testing::TestParamInfo<UpdateCase>& i) { return std::string(i.param.name); });

// With 0 as its second argument pxxupd copies the current set over the previous one without
// relaxing it, even though ioldfs is 1 and dymaxy is not zero.
TEST(Update, ASolverResultWithoutADevelopingSurfaceIsTakenAsItStands) {
  SurfaceCase c(4, 3);
  c.t.iconst.ioldfs = 1;
  c.t.rconst.dymaxy = 0.01f;
  c.fill(c.now(), [](int i, int j, int s) { return SurfacePoint{float(i), float(j), float(s), 0.1f * i}; });
  // Sets pn apart from po at one point, where po is 0.2, so a copy that took one for the other
  // would show.
  c.now().pn(2, 2, 1) = 9.0f;
  c.mark(c.previous(), 7.0f);
  c.t.iconst.iside = 5;
  pxxupd(c.t, 0, c.now(), c.previous());
  const SurfaceArrays now = c.now(), prev = c.previous();
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(prev.x(i, j, s), now.x(i, j, s));
        EXPECT_EQ(prev.zo(i, j, s), now.zo(i, j, s));
        EXPECT_EQ(prev.pn(i, j, s), now.pn(i, j, s));
        EXPECT_EQ(prev.po(i, j, s), 0.1f * i);
      }
  EXPECT_EQ(prev.pn(2, 2, 1), 9.0f);
  EXPECT_EQ(c.t.iconst.iside, 5);
}

// The step is measured from the grid's y, not from a previous surface: y = 0.1 i and an elevation
// 0.01 above it. Without an old surface (ioldfs 0) the coordinates and both elevations become
// zero.
TEST(Update, TecupdStepsFromTheSolversGridOrIsFlat) {
  for (int ioldfs : {0, 1}) {
    SurfaceCase c(4, 3);
    c.t.iconst.ioldfs = ioldfs;
    c.t.rconst.omegay = 1.0f;
    c.t.rconst.dymaxy = 1.0f;
    c.t.rconst.uboat = 0.0f;
    c.fill(c.now(), [](int i, int, int) { return SurfacePoint{1.0f, 0.1f * i, 2.0f, 0.1f * i + 0.01f}; });
    tecupd(c.t, c.now());
    const SurfaceArrays now = c.now();
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= 4; ++i) {
        const float y = ioldfs == 0 ? 0.0f : 0.1f * i;
        EXPECT_EQ(now.x(i, 2, s), ioldfs == 0 ? 0.0f : 1.0f);
        // Both coefficients are 1 here, so the move is tanh(0.01) = 0.00999967. That is 3.3e-7
        // short of the plain step, more than the tolerance, so an unlimited step would fail.
        EXPECT_NEAR(now.pn(i, 2, s), ioldfs == 0 ? 0.0f : y + std::tanh(0.01f), 1e-7f);
        // Unlike pxxupd, tecupd leaves po at the solver's value and puts the result in pn alone.
        EXPECT_EQ(now.po(i, 2, s), ioldfs == 0 ? 0.0f : 0.1f * i + 0.01f);
      }
  }
}

// ---------------------------------------------------------------- the free-surface file

struct Written {
  SurfaceCase c{5, 3};
  Step status = Step::done;
  explicit Written(int nside = 2) {
    c.t.iconst.nside = nside;
    c.t.iconst.iterg = 3;
    c.fill(c.now(), [](int i, int j, int s) {
      SurfacePoint p = ring(5, 3, i, j, s);
      p.y = 0.01f * i;
      // The 0.5 on side 1 keeps the two zones apart, so records of the wrong side cannot pass.
      p.e = 0.1f * i + 0.01f * j + (s == 1 ? 0.5f : 0.0f);
      return p;
    });
    // The grid of the previous set is zero, so any coordinates found there after a read-back must
    // have come from the file.
    c.fill(c.previous(), [](int i, int j, int) { return SurfacePoint{0, 0, 0, 0.02f * i * j}; });
  }
  std::vector<std::string> write() {
    status = pxxout(c.t, c.now(), c.previous());
    return c.printed();
  }
  std::string file() const { return c.dir.read("c15.p03"); }
};

// Cuts a record into columns 16 characters wide, without relying on blanks between them; eight
// values make the 128 characters checked below.
std::vector<double> numbers(const std::string& record) {
  std::vector<double> v;
  for (std::size_t k = 0; k + 16 <= record.size(); k += 16) v.push_back(std::stod(record.substr(k, 16)));
  return v;
}

TEST(FreeSurfaceFile, RecordsOfBothZonesInTheSolversPointOrder) {
  Written w;
  const std::vector<std::string> out = w.write();
  ASSERT_EQ(w.status, Step::done);
  EXPECT_EQ(joined(out), joined({"c15: new .pxx file is " + w.c.dir.file("c15.p03")}));
  const std::vector<std::string> l = lines_of(w.file());
  // Two header lines, then for each zone two lines and 5 x 3 = 15 points: 36 in all. Starboard
  // points are l[4] to l[18], port points l[21] to l[35].
  ASSERT_EQ(l.size(), 2u + 2u * (2u + 15u));
  EXPECT_EQ(l[0], "TITLE = \"test case\"");
  EXPECT_EQ(l[1], "VARIABLES = xsurf, ysurf, zsurf, pnsurf, xsmth, ysmth, zsmth, pnsmth");
  EXPECT_EQ(l[2], "ZONE T=\"free-surface star\",");
  EXPECT_EQ(l[3], "I=  5, J=  3");
  EXPECT_EQ(l[19], "ZONE T=\"free-surface port\",");
  EXPECT_EQ(l[20], "I=  5, J=  3");
  for (std::size_t k : {4u, 18u, 21u, 35u}) EXPECT_EQ(l[k].size(), 128u) << k;
  const SurfaceArrays now = w.c.now(), prev = w.c.previous();
  const auto check = [&](const std::string& record, int i, int j, int s) {
    const std::vector<double> v = numbers(record);
    EXPECT_FLOAT_EQ(v[0], now.x(i, j, s));
    EXPECT_FLOAT_EQ(v[2], now.z(i, j, s));
    EXPECT_FLOAT_EQ(v[3], prev.pn(i, j, s));
    EXPECT_FLOAT_EQ(v[7], now.pn(i, j, s));
    EXPECT_FLOAT_EQ(v[5] - v[1], now.pn(i, j, s) - prev.pn(i, j, s)) << "y moved by the change";
    EXPECT_EQ(v[4], v[0]) << "no heel or trim";
    EXPECT_EQ(v[6], v[2]);
  };
  check(l[4], 1, 1, 2);
  check(l[18], 5, 3, 2);
  // The port zone runs through i backwards: its first record is i = 5 and its last i = 1, while
  // starboard starts at i = 1.
  check(l[21], 5, 1, 1);
  check(l[35], 1, 3, 1);
  EXPECT_EQ(l[4].substr(0, 16), "  5.00000000E+00");
}

TEST(FreeSurfaceFile, OneSideWritesTheStarboardZoneAlone) {
  Written w(1);
  w.c.t.charvs.ctitle.assign("");
  w.write();
  ASSERT_EQ(w.status, Step::done);
  const std::vector<std::string> l = lines_of(w.file());
  EXPECT_EQ(l.size(), 2u + 2u + 15u);
  EXPECT_EQ(l[0], "TITLE = \"\"");
}

TEST(FreeSurfaceFile, AtHeelAndTrimTheGridMovesAlongTheBoatsVertical) {
  Written w;
  w.c.t.rconst.heel = 20.0f;
  w.c.t.rconst.trim = 4.0f;
  w.write();
  ASSERT_EQ(w.status, Step::done);
  const std::vector<std::string> l = lines_of(w.file());
  for (std::size_t k = 4; k < 19; ++k) {
    const std::vector<double> v = numbers(l[k]);
    const double d = v[7] - v[3];
    // The ratios below divide by this change, which magnifies the rounding of the coordinates.
    // Near x = 5 a float is rounded by up to 2.4e-7; over a change of 0.01 that alone would exceed
    // the tolerance of 2e-5. The smallest change on this side is 0.07, at i = 1, j = 3.
    ASSERT_GT(std::fabs(d), 0.01);
    EXPECT_NEAR((v[4] - v[0]) / d, 9.2125e-3, 2e-5) << k;
    EXPECT_NEAR((v[6] - v[2]) / d, 0.36285, 2e-5) << k;
  }
}

// Exact equality is fair because eight decimals in exponent form give nine significant digits,
// enough to restore any float.
TEST(FreeSurfaceFile, TheNextPassReadsItBackExactly) {
  Written w;
  w.write();
  ASSERT_EQ(w.status, Step::done);
  w.c.write("c15.t03", "");
  const SurfaceArrays prev = w.c.previous();
  Step status = Step::done;
  int developing = 0;
  w.c.t.iconst.itmode = 1;
  // What the pass wrote as pnsurf comes back as the developing elevation.
  std::vector<float> pnsurf;
  // Saved before the call, since pxxget reads into this same set. The values are expected back in
  // po, not in pn.
  for (int s = 1; s <= 2; ++s) pnsurf.push_back(prev.pn(4, 2, s));
  status = pxxget(w.c.t, developing, prev);
  ASSERT_EQ(status, Step::done);
  EXPECT_EQ(developing, 1);
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= 3; ++j)
      for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(prev.x(i, j, s), w.c.now().x(i, j, s));
        EXPECT_EQ(prev.z(i, j, s), w.c.now().z(i, j, s));
        EXPECT_EQ(prev.y(i, j, s), w.c.now().y(i, j, s));
      }
  EXPECT_EQ(prev.po(4, 2, 1), pnsurf[0]);
  EXPECT_EQ(prev.po(4, 2, 2), pnsurf[1]);
}

TEST(FreeSurfaceFile, AFailureAbandonsTheCaseAndLeavesNoFile) {
  {
    Written w;
    w.c.t.charvs.outdir.assign((w.c.dir.path() / "missing").string());
    const std::vector<std::string> out = w.write();
    EXPECT_EQ(w.status, Step::failed);
    EXPECT_EQ(joined(out),
              joined({"c15: error opening .pxx file " + (w.c.dir.path() / "missing" / "c15.p03").string() +
                      ": No such file or directory"}));
  }
  {
    Written w;
    w.c.write("c15.p03", "an older file\n");
    // A single bad value stops the output before the line naming the new file is printed, and the
    // older file keeps its contents.
    w.c.now().pn(2, 3, 1) = std::nanf("");
    const std::vector<std::string> out = w.write();
    EXPECT_EQ(w.status, Step::failed);
    EXPECT_EQ(joined(out), joined({"c15: error ... the free surface at i=    2, j=    3, side 1 is not a finite "
                                   "number; no .pxx file written"}));
    EXPECT_EQ(w.file(), "an older file\n");
    // One directory entry means only the older file is there, with no temporary beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(w.c.dir.path()), fs::directory_iterator()), 1);
  }
  {
    // A write that fails part of the way (a file size limit, as on a full
    // disk): the older file stays and no temporary is left.
    Written w;
    w.c.write("c15.p03", "an older file\n");
    std::vector<std::string> out;
    {
      // The thirty point records alone need 3840 characters, so 512 bytes run out within the first
      // zone. The inner block ends the limit's life before the checks.
      FileSizeLimit limit(512);
      out = w.write();
    }
    EXPECT_EQ(w.status, Step::failed);
    const std::string path = w.c.dir.file("c15.p03");
    EXPECT_EQ(joined(out),
              joined({"c15: new .pxx file is " + path, "c15: error writing .pxx file " + path + ": File too large"}));
    EXPECT_EQ(w.file(), "an older file\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(w.c.dir.path()), fs::directory_iterator()), 1);
  }
  {
    // 1000 is the first count past the limit of 999 in one direction.
    SurfaceCase c(1000, 2);
    Step status = Step::done;
    status = pxxout(c.t, c.now(), c.previous());
    EXPECT_EQ(status, Step::failed);
    EXPECT_EQ(joined(c.printed()),
              joined({"c15: error ... iofs=    1000, jofs=       2 points, a .pxx zone holds at most 999 in each "
                      "direction; no .pxx file written"}));
  }
}

}  // namespace
}  // namespace tornev::test
