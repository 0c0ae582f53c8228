// The keel wake baseline on small seams: the walk with and without a free
// surface, the roots in place of the seam points they cover, the root
// re-spacing, the thinning, the end points on the domain's ellipse, and
// the seams it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/run.hpp"
#include "appendages/wake_baselines/kwbxyz.hpp"
#include "wake_baselines_fixture.hpp"

namespace tornev::test {
namespace {

using baselines::kFr;
using baselines::kKl;
using baselines::kRd;

void expect_point(Vec3 got, Vec3 want, const std::string& what, float tol = 1e-6f) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

// The walk alone, before the closing steps.
int walked(SeamCase& c, Line& line) {
  Baseline kwb = line.view();
  const baselines::SeamNetworks n = c.nets();
  baselines::detail::SeamWalk w{.nets = n, .topol = c.t.itopol, .lsurf = c.t.logics.lsurf, .kwb = kwb, .idx = {},
                                .inside = {}, .inserted = {}};
  w.with_surface();
  return kwb.n;
}

struct Counts {
  int iofs, jofs, iohl, johl;
};
class SeamWithoutFoils : public ::testing::TestWithParam<Counts> {};

TEST_P(SeamWithoutFoils, WalksEverySegmentAndThinsTheFourRepeatedCorners) {
  const Counts n = GetParam();
  SeamCase c(n.iofs, n.jofs, n.iohl, n.johl, 0.3f, 0.4f);
  Line walk(c.room());
  EXPECT_EQ(walked(c, walk), 2 * n.jofs + 2 * n.johl + n.iohl);
  Line line(c.room());
  Baseline kwb = line.view();
  c.t.iconst.ikwbxle = c.t.iconst.ikwbklle = 9;
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done) << c.output();
  EXPECT_EQ(c.output(), "subroutine kwbxyz:\n");
  ASSERT_EQ(line.n, 2 * n.jofs + 2 * n.johl + n.iohl - 4);
  const IConst& k = c.t.iconst;
  for (std::int32_t v : {k.ikwbxle, k.ikwbxte, k.ikwbfrle, k.ikwbfrte, k.ikwbklle, k.ikwbklte, k.ikwbrdle, k.ikwbrdte})
    EXPECT_EQ(v, 0);
  // Upstream end, bow, foot of the stem, aft end of the bottom, stern,
  // downstream end, in order and once each.
  int at = 1;
  expect_point(line.at(at), c.fs.mean(n.iofs, n.jofs), "upstream end");
  at += n.jofs - 1;
  const Vec3 bow = 0.5f * (c.fs.mean(n.iofs, 1) + c.hl.mean(1, 1));
  expect_point(line.at(at), bow, "bow");
  at += n.johl - 1;
  expect_point(line.at(at), c.hl.mean(1, n.johl), "foot of the stem");
  at += n.iohl - 1;
  expect_point(line.at(at), c.hl.mean(n.iohl, n.johl), "aft end of the bottom");
  at += n.johl - 1;
  expect_point(line.at(at), 0.5f * (c.hl.mean(n.iohl, 1) + c.fs.mean(1, 1)), "stern");
  at += n.jofs - 1;
  EXPECT_EQ(at, line.n);
  expect_point(line.at(at), c.fs.mean(1, n.jofs), "downstream end");
  for (int q = 2; q <= line.n; ++q) EXPECT_GT(line.x[static_cast<std::size_t>(q - 1)], line.x[static_cast<std::size_t>(q - 2)]) << q;
}

INSTANTIATE_TEST_SUITE_P(Grids, SeamWithoutFoils,
                         ::testing::Values(Counts{5, 4, 7, 3}, Counts{9, 6, 12, 5}, Counts{3, 2, 4, 2}));

TEST(Seam, APlumbStemLosesItsStationsAfterTheBowAndTheFirstBottomStation) {
  SeamCase c(5, 4, 8, 4, 0.0f, 0.4f);
  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done);
  // Of the 2·4 + 2·4 + 8 walked: the four stem points, the first bottom
  // point and the repeats at the aft end of the bottom and at the stern.
  EXPECT_EQ(line.n, 2 * 4 + 2 * 4 + 8 - 4 - 3);
  expect_point(line.at(4), 0.5f * (c.fs.mean(5, 1) + c.hl.mean(1, 1)), "bow");
  expect_point(line.at(5), c.hl.mean(2, 4), "second bottom point");
}

TEST(Seam, AKeelRootOnTheBottomTakesThePlaceOfThePointsBetweenItsEntries) {
  SeamCase c(5, 4, 11, 4, 0.3f, 0.4f);
  const int a = 4, b = 8;
  c.straight_foil(kKl, 6, 3, c.hl.mean(a, 4).x + 0.2f, c.hl.mean(b, 4).x - 0.2f, 1.0f);
  c.t.itopol(ihlbotklle) = a, c.t.itopol(ihlbotklte) = b;
  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done) << c.output();
  const IConst& k = c.t.iconst;
  EXPECT_EQ(k.ikwbklte, k.ikwbklle + 6 - 1);
  expect_point(line.at(k.ikwbklle - 1), c.hl.mean(a, 4), "bottom point a");
  expect_point(line.at(k.ikwbklle), c.foil(kKl).mean(1, 1), "leading edge");
  expect_point(line.at(k.ikwbklte), c.foil(kKl).mean(6, 1), "trailing edge");
  expect_point(line.at(k.ikwbklte + 1), c.hl.mean(b, 4), "bottom point b");
  // 2·4 + 2·4 + 11 walked, 4 repeats thinned, bottom points a + 1 .. b - 1
  // replaced by the root.
  EXPECT_EQ(line.n, 2 * 4 + 2 * 4 + 11 - 4 - (b - a - 1) + 6);
  EXPECT_EQ(k.ikwbfrle + k.ikwbfrte + k.ikwbrdle + k.ikwbrdte, 0);
}

TEST(Seam, AKeelFromTheStemToTheBottomCarriesItsFlagAcross) {
  SeamCase c(5, 4, 11, 6, 0.3f, 0.4f);
  const int l = 3, t = 4;
  const float xle = c.hl.mean(1, l).x + 0.02f, xte = c.hl.mean(t, 6).x - 0.1f;
  c.straight_foil(kKl, 5, 3, xle, xte, 0.5f);
  c.t.itopol(jhlfwdklle) = l, c.t.itopol(ihlbotklte) = t;
  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done) << c.output();
  const IConst& k = c.t.iconst;
  expect_point(line.at(k.ikwbklle - 1), c.hl.mean(1, l), "stem row l");
  expect_point(line.at(k.ikwbklte + 1), c.hl.mean(t, 6), "bottom point t");
  // Stem rows l + 1 .. 6 and bottom points 1 .. t - 1 are absent.
  EXPECT_EQ(line.n, 2 * 4 + 2 * 6 + 11 - 4 - (6 - l) - (t - 1) + 5 + 1);
}

TEST(Seam, AForwardRudderAndAKeelStartingAtOneStemIndexComeInThatOrder) {
  SeamCase c(5, 4, 11, 6, 0.3f, 0.4f);
  const int l = 2;
  const float x0 = c.hl.mean(1, l).x;
  c.straight_foil(kFr, 4, 3, x0 + 0.05f, x0 + 0.3f, 0.25f);
  c.straight_foil(kKl, 5, 3, x0 + 0.4f, x0 + 2.0f, 0.25f);
  c.t.itopol(jhlfwdfrle) = l, c.t.itopol(jhlfwdfrte) = 4;
  c.t.itopol(jhlfwdklle) = l, c.t.itopol(ihlbotklte) = 5;
  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done) << c.output();
  const IConst& k = c.t.iconst;
  expect_point(line.at(k.ikwbfrle - 1), c.hl.mean(1, l), "stem row l");
  EXPECT_EQ(k.ikwbfrte, k.ikwbfrle + 3);
  EXPECT_EQ(k.ikwbklle, k.ikwbfrte + 1);
  EXPECT_EQ(k.ikwbklte, k.ikwbklle + 4);
  expect_point(line.at(k.ikwbklte + 1), c.hl.mean(5, 6), "bottom point 5");
}

// A root whose faces lie on one line along x, with points spaced alike on
// one face and clustered at the ends on the other: the face means stay.
TEST(Seam, AStraightRootKeepsItsStationsWhateverTheFacesSpacing) {
  SeamCase c(5, 4, 11, 4, 0.3f, 0.4f);
  const int io = 7;
  const float xle = c.hl.mean(4, 4).x + 0.2f, xte = c.hl.mean(8, 4).x - 0.2f;
  c.add_foil(kKl, io, 3, [=](int i, int j, int k) {
    const float u = static_cast<float>(i - 1) / static_cast<float>(io - 1);
    const float w = k == 1 ? u : 0.5f - 0.5f * std::cos(3.14159265f * u);
    return Vec3{xle + w * (xte - xle), 1.0f + 0.2f * static_cast<float>(j - 1), 0.0f};
  });
  c.t.itopol(ihlbotklle) = 4, c.t.itopol(ihlbotklte) = 8;
  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done) << c.output();
  for (int i = 1; i <= io; ++i) expect_point(line.at(c.t.iconst.ikwbklle + i - 1), c.foil(kKl).mean(i, 1), "root " + std::to_string(i), 2e-6f);
}

// A curved root: the interior stations at the faces' mean arc length, on
// the line through the inserted face means.
TEST(Seam, ACurvedRootIsReSpacedByItsArcLength) {
  SeamCase c(5, 4, 11, 4, 0.3f, 0.4f);
  const int io = 6;
  const float xle = c.hl.mean(4, 4).x + 0.2f, xte = c.hl.mean(8, 4).x - 0.2f;
  c.add_foil(kKl, io, 3, [=](int i, int j, int k) {
    const float u = static_cast<float>(i - 1) / static_cast<float>(io - 1);
    return Vec3{xle + u * (xte - xle), 1.0f + 0.3f * std::sin(3.14159265f * u) + 0.2f * static_cast<float>(j - 1),
                k == 1 ? -0.01f : 0.01f};
  });
  c.t.itopol(ihlbotklle) = 4, c.t.itopol(ihlbotklte) = 8;
  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done) << c.output();
  const int le = c.t.iconst.ikwbklle;
  std::vector<double> s(1, 0.0);
  for (int i = 2; i <= io; ++i) {
    const Vec3 a = c.foil(kKl).at(i - 1, 1, 1), b = c.foil(kKl).at(i, 1, 1);
    s.push_back(s.back() + std::hypot(b.x - a.x, b.y - a.y));
  }
  for (int i = 2; i < io; ++i) {
    const double want = xle + (xte - xle) * s[static_cast<std::size_t>(i - 1)] / s.back();
    EXPECT_NEAR(line.x[static_cast<std::size_t>(le + i - 2)], want, 1e-5) << i;
  }
  // The root is steepest at its ends, so the second station moves aft.
  EXPECT_GT(line.x[static_cast<std::size_t>(le)], c.foil(kKl).mean(2, 1).x + 0.01f);
}

// Without a free surface: the end points on the ellipse of the domain at
// zero attitude, and between them the stem, bottom and aft edge.
struct NoSurface : ::testing::Test {
  SeamCase c{0, 0, 20, 5, 0.3f, 0.4f};
  void SetUp() override {
    RConst& r = c.t.rconst;
    r.xrp = 5.0f, r.yrp = 0.2f, r.zrp = 0.5f;
    r.xfwdfs = -10.0f, r.xaftfs = 15.0f, r.zoutfs = 8.0f;
  }
};

TEST_F(NoSurface, EndPointsLieOnTheEllipseAndTheWalkRunsBetweenThem) {
  baselines::EndPoints ends;
  ASSERT_EQ(baselines::end_points(c.t, ends), Step::done);
  const RConst& r = c.t.rconst;
  const float root = std::sqrt(1.0f - (r.zrp / r.zoutfs) * (r.zrp / r.zoutfs));
  expect_point(ends.downstream, {r.xrp + r.xaftfs * root, 0.0f, 0.0f}, "downstream", 2e-5f);
  expect_point(ends.upstream, {r.xrp + r.xfwdfs * root, 0.0f, 0.0f}, "upstream", 2e-5f);

  Line walk(c.room());
  Baseline w = walk.view();
  const baselines::SeamNetworks n = c.nets();
  baselines::detail::SeamWalk s{.nets = n, .topol = c.t.itopol, .lsurf = false, .kwb = w, .idx = {}, .inside = {},
                                .inserted = {}};
  s.without_surface(ends);
  // Station 1, five stem points, twenty bottom points (26 after the bottom
  // walk), five aft-edge points and the downstream end.
  ASSERT_EQ(walk.n, 26 + 5 + 1);
  expect_point(walk.at(6), c.hl.mean(1, 5), "last stem point");
  expect_point(walk.at(7), c.hl.mean(1, 5), "first bottom point");
  expect_point(walk.at(walk.n), ends.downstream, "downstream end");

  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, n, kwb), Step::done) << c.output();
  EXPECT_EQ(line.n, 32 - 2);
  expect_point(line.at(1), ends.upstream, "upstream end");
}

TEST_F(NoSurface, AForwardRudderAheadOfTheHullAndARudderBehindIt) {
  c.straight_foil(kFr, 4, 3, -3.0f, -2.0f, 0.1f);
  c.straight_foil(kRd, 5, 3, 11.0f, 12.0f, 0.1f);
  c.t.itopol(jhlfwdfrte) = 3;
  Line line(c.room());
  Baseline kwb = line.view();
  ASSERT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::done) << c.output();
  const IConst& k = c.t.iconst;
  EXPECT_EQ(k.ikwbfrle, 2);
  EXPECT_EQ(k.ikwbfrte, 5);
  // Stem rows 1 and 2 are left out; row 3 follows the root.
  expect_point(line.at(6), c.hl.mean(1, 3), "stem row 3");
  EXPECT_EQ(k.ikwbrdte, line.n - 1);
  EXPECT_EQ(k.ikwbrdle, line.n - 5);
  expect_point(line.at(k.ikwbrdle - 1), c.hl.mean(20, 1), "top of the aft edge");
}

// The seams kwbxyz refuses, each with its line and the case failed.
TEST(SeamFailures, EndPointsRootsAndRoomFailTheCase) {
  struct Row {
    const char* what;
    std::function<void(SeamCase&)> set;
    const char* line;
  };
  const std::string ellipse =
      "seam: error in kwbxyz: the centreplane does not cross the free-surface domain's ellipse: no end points of the "
      "keel wake baseline";
  const std::vector<Row> rows = {
      {"zero half-width at zero trim", [](SeamCase& c) { c.t.rconst.zoutfs = 0.0f; }, ellipse.c_str()},
      {"the trace outside the ellipse", [](SeamCase& c) { c.t.rconst.zrp = 9.0f; }, ellipse.c_str()},
      {"heel of 90 degrees", [](SeamCase& c) { c.t.rconst.heel = 90.0f; }, ellipse.c_str()},
      {"keel root on no segment", [](SeamCase& c) { c.straight_foil(kKl, 5, 3, 3.0f, 5.0f, 1.0f); },
       "seam: error in kwbxyz: keel root meets no segment of the centreplane seam"},
      {"rudder root on two segments",
       [](SeamCase& c) {
         c.straight_foil(kRd, 5, 3, 8.0f, 9.0f, 1.0f);
         c.t.itopol(ihlbotrdle) = 15, c.t.itopol(jhlaftrdle) = 3;
       },
       "seam: error in kwbxyz: rudr root meets the centreplane seam more than once"},
      {"extents within the hull", [](SeamCase& c) { c.t.rconst.xfwdfs = -1.0f, c.t.rconst.xaftfs = 1.0f; },
       "seam: error in kwbxyz: the domain's ellipse ends at x =     4.000 and     6.000, within the seam's x =     "
       "0.000 to    10.000: its extents do not reach beyond the hull"},
      {"no room", [](SeamCase&) {},
       "seam: error in kwbxyz: keel wake baseline needs more than ikwbmx = 20 stations"},
  };
  for (const Row& row : rows) {
    SeamCase c(0, 0, 20, 5, 0.3f, 0.4f);
    RConst& r = c.t.rconst;
    r.xrp = 5.0f, r.xfwdfs = -10.0f, r.xaftfs = 15.0f, r.zoutfs = 8.0f;
    const bool small = std::string(row.what) == "no room";
    row.set(c);
    Line line(small ? 20 : c.room());
    Baseline kwb = line.view();
    c.clear();
    EXPECT_EQ(baselines::kwbxyz(c.t, c.nets(), kwb), Step::failed) << row.what;
    EXPECT_EQ(c.output(), std::string("subroutine kwbxyz:\n") + row.line + "\n") << row.what;
    EXPECT_LE(line.n, line.view().room) << row.what;
  }
}

}  // namespace
}  // namespace tornev::test
