// Both sides from the zones read, and the re-gridding onto the current
// grid: a one-sided zone mirrored, a zone round both sides split or folded,
// two zones copied or averaged; grid lines regridded by point index.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "readback_fixture.hpp"

namespace tornev::test {
namespace {

// A zone of n points per line round both sides: from the aft centreplane
// along the starboard side (z > 0) to the bow and back along port; the
// elevation of point k is k, and 10 more per line.
SurfacePoint round_both(int n, int k, int j) {
  // The arc cosine of -1 gives pi without relying on a platform constant such as M_PI.
  const float pi = std::acos(-1.0f);
  // Dividing by n - 1 puts points 1 and n both on the aft centreplane, at angles 0 and 2 pi. Seven
  // points step by 60 degrees, so point 4 is the bow itself; with eight, points 4 and 5 straddle
  // the bow and none lies on it.
  const float th = 2.0f * pi * static_cast<float>(k - 1) / static_cast<float>(n - 1);
  const float r = static_cast<float>(j);
  return {r * std::cos(th), 0.1f * static_cast<float>(j), r * std::sin(th), static_cast<float>(k + 10 * j)};
}

// With nsides 2 the zone is split, each side taking its own points. With nsides 1 it is folded,
// and side1 stays empty because the test then works out the partner point itself.
struct SideCase {
  const char* name;
  int nsides, n;                  // the zone's points per line
  int iofs;                       // the current grid's
  // Point numbers count from 1 and are looked up by i - 1, so a list that is used needs at least
  // iofs entries.
  std::vector<int> side1, side2;  // the zone points each side takes (0 in side1: the average)
  std::string notice;
};

struct Sides : ::testing::TestWithParam<SideCase> {};

TEST_P(Sides, OfAZoneRoundBothSides) {
  const SideCase& p = GetParam();
  SurfaceCase c(p.iofs, 2, p.nsides);
  // An empty plot file is enough: its name fixes pass 1, and the surface itself comes from
  // c15.p01.
  c.write("c15.t01", "");
  c.write("c15.p01", pxx_file({pxx_zone("free-surface", p.n, 2, [&](int i, int j) { return round_both(p.n, i, j); })}));
  Step status = Step::done;
  int developing = 0;
  status = pxxget(c.t, developing, c.previous());
  ASSERT_EQ(status, Step::done);
  std::vector<std::string> lines = {"c15: old .pxx file is " + c.dir.file("c15.p01")};
  if (!p.notice.empty()) lines.push_back("c15: " + p.notice);
  EXPECT_EQ(joined(c.printed()), joined(lines));
  const SurfaceArrays s = c.previous();
  for (int i = 1; i <= p.iofs; ++i) {
    // Row 2 is compared, where the elevation of point k is k + 20, so a wrongly chosen point shows
    // up directly in the value.
    const SurfacePoint b = round_both(p.n, p.side2[static_cast<std::size_t>(i - 1)], 2);
    if (p.nsides == 2) {
      // Side 1 is taken from the far end of the line, so that i = 1 is aft on both sides. Of seven
      // points both sides share point 4; of eight they share none.
      const SurfacePoint a = round_both(p.n, p.side1[static_cast<std::size_t>(i - 1)], 2);
      EXPECT_EQ(s.po(i, 2, 2), b.e) << i;
      EXPECT_EQ(s.x(i, 2, 2), b.x) << i;
      EXPECT_EQ(s.po(i, 2, 1), a.e) << i;
      EXPECT_EQ(s.z(i, 2, 1), a.z) << "z keeps its sign " << i;
    } else {
      // The partner of point i is n + 1 - i. For i = 1 of seven, the elevations 27 and 21 average
      // to 24. The two z values have opposite signs, so half their difference, not their sum,
      // gives the port offset.
      const SurfacePoint a = round_both(p.n, p.n + 1 - i, 2);
      EXPECT_EQ(s.po(i, 2, 1), 0.5f * (a.e + b.e)) << i;
      EXPECT_EQ(s.z(i, 2, 1), (a.z - b.z) * 0.5f) << i;
      EXPECT_EQ(s.z(i, 2, 2), 0.0f - s.z(i, 2, 1)) << i;
      EXPECT_EQ(s.po(i, 2, 2), s.po(i, 2, 1)) << i;
    }
  }
}

// The four points of iofs match what each side gets from seven or eight, so no re-gridding line
// joins the expected output.
INSTANTIATE_TEST_SUITE_P(
    Cases, Sides,
    ::testing::Values(SideCase{"SplitOfSeven", 2, 7, 4, {7, 6, 5, 4}, {1, 2, 3, 4}, ""},
                      SideCase{"SplitOfEight", 2, 8, 4, {8, 7, 6, 5}, {1, 2, 3, 4}, ""},
                      SideCase{"FoldOfSeven", 1, 7, 4, {}, {1, 2, 3, 4}, "use average of developing free-surface"}),
    [](const ::testing::TestParamInfo<SideCase>& i) { return std::string(i.param.name); });

// In float the sine of pi is not exactly zero, so the bow point is written slightly off the
// centreplane. The fold pairs point 4 with itself, and half the difference of equal z values is
// exactly 0. Its elevation in row 1 stays 4 + 10 = 14.
TEST(Sides, TheMiddlePointOfAFoldLiesOnTheCentreplane) {
  SurfaceCase c(4, 2, 1);
  c.write("c15.t01", "");
  c.write("c15.p01", pxx_file({pxx_zone("free-surface", 7, 2, [&](int i, int j) { return round_both(7, i, j); })}));
  Step status = Step::done;
  int developing = 0;
  status = pxxget(c.t, developing, c.previous());
  ASSERT_EQ(status, Step::done);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(c.previous().z(4, 1, s), 0.0f);
    EXPECT_EQ(c.previous().x(4, 1, s), round_both(7, 4, 1).x);
    EXPECT_EQ(c.previous().po(4, 1, s), 14.0f);
  }
}

TEST(Sides, AOneSidedZoneIsMirroredWithANoticeInATwoSidedRun) {
  for (int nsides : {1, 2}) {
    SurfaceCase c(9, 5, nsides);
    // Only a plot file is written, since tecget takes the surface from it and needs no
    // free-surface file beside it.
    c.write("c15.t02", plot_file({plot_zone("free-surface star", 9, 5, [](int i, int j) {
              SurfacePoint p = ring(9, 5, i, j, 2);
              p.e = 0.1f;
              return p;
            })}));
    Step status = Step::done;
    status = tecget(c.t, c.now());
    ASSERT_EQ(status, Step::done);
    const std::vector<std::string> lines = c.printed();
    // The first line names the file found; the mirror notice follows only when the run has two
    // sides.
    EXPECT_EQ(lines.size(), nsides == 2 ? 2u : 1u);
    if (nsides == 2) {
      EXPECT_EQ(lines.back(), "c15: use mirrors of previous free-surface");
    }
    for (int i = 1; i <= 9; ++i) {
      EXPECT_EQ(c.now().z(i, 3, 1), 0.0f - c.now().z(i, 3, 2));
      EXPECT_EQ(c.now().x(i, 3, 1), c.now().x(i, 3, 2));
    }
    EXPECT_EQ(c.now().x(1, 1, 2), 5.0f) << "the solver's five decimals";
  }
}

TEST(Sides, TwoZonesOfASymmetricSurfaceAveragedComeBackUnchanged) {
  for (int nsides : {1, 2}) {
    SurfaceCase c(9, 5, nsides);
    const auto side = [](int s) {
      return [s](int i, int j) {
        // The port zone is stored with i reversed, so its record 1 holds ring point 9. The
        // read-back has to turn it round again for the comparison at equal i below to hold on both
        // sides.
        SurfacePoint p = ring(9, 5, s == 2 ? i : 10 - i, j, s);
        p.e = 0.25f * p.x;
        return p;
      };
    };
    c.write("c15.t00", "");
    c.write("c15.p00",
            pxx_file({pxx_zone("free-surface star", 9, 5, side(2)), pxx_zone("free-surface port", 9, 5, side(1))}));
    Step status = Step::done;
  int developing = 0;
    status = pxxget(c.t, developing, c.previous());
    ASSERT_EQ(status, Step::done);
    const std::vector<std::string> lines = c.printed();
    // The extra line in a one-sided run is the notice of averaging. Equal elevations average to
    // themselves exactly, which is why the checks below need no tolerance.
    EXPECT_EQ(lines.size(), nsides == 1 ? 2u : 1u);
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= 5; ++j)
        for (int i = 1; i <= 9; ++i) {
          const SurfacePoint q = ring(9, 5, i, j, s);
          EXPECT_EQ(c.previous().x(i, j, s), q.x);
          EXPECT_EQ(c.previous().z(i, j, s), q.z);
          EXPECT_EQ(c.previous().po(i, j, s), 0.25f * q.x);
        }
  }
}

// ---------------------------------------------------------------- re-gridding

struct SurfaceRegridCase {
  // Point k of the new line sits at index 1 + (k - 1)(n - 1)/(to - 1) of the line read, with
  // linear interpolation between neighbours. Spacing in x plays no part.
  const char* name;
  std::vector<float> read;  // x along a line of the zone
  int to;                   // the current grid's count
  std::vector<float> want;
};

struct SurfaceRegrid : ::testing::TestWithParam<SurfaceRegridCase> {};

// Along i (the lines of the zone) and along j (the columns), each on its
// own: a one-sided zone x, z = x/10, elevation 2x.
TEST_P(SurfaceRegrid, ByPointIndex) {
  const SurfaceRegridCase& p = GetParam();
  const int n = static_cast<int>(p.read.size());
  for (char direction : {'i', 'j'}) {
    const bool along_i = direction == 'i';
    // The other direction keeps its 2 points, so just one direction is re-gridded and its message
    // comes last.
    SurfaceCase c(along_i ? p.to : 2, along_i ? 2 : p.to);
    const auto point = [&](int i, int j) {
      const float x = p.read[static_cast<std::size_t>((along_i ? i : j) - 1)];
      // The term of 5 per line keeps the lines apart in z. The elevation is linear in x, so its
      // expected value is twice the expected x.
      return SurfacePoint{x, 0.5f, 0.1f * x + 5.0f * static_cast<float>(along_i ? j : i), 2.0f * x};
    };
    c.write("c15.t00", "");
    c.write("c15.p00", pxx_file({pxx_zone("free-surface", along_i ? n : 2, along_i ? 2 : n, point)}));
    Step status = Step::done;
  int developing = 0;
    status = pxxget(c.t, developing, c.previous());
    ASSERT_EQ(status, Step::done);
    const std::vector<std::string> lines = c.printed();
    EXPECT_EQ(lines.back(), std::string("c15: redo ") + direction + "-direction");
    for (int k = 1; k <= p.to; ++k) {
      const float want = p.want[static_cast<std::size_t>(k - 1)];
      const int i = along_i ? k : 2, j = along_i ? 1 : k;
      EXPECT_NEAR(c.previous().x(i, j, 2), want, 1e-5f) << direction << k;
      EXPECT_NEAR(c.previous().po(i, j, 2), 2.0f * want, 2e-5f) << direction << k;
      EXPECT_NEAR(c.previous().po(i, j, 1), 2.0f * want, 2e-5f) << direction << k;
    }
  }
}

// In the last case, point 2 of 5 falls at index 1.75 of 4, giving 0.75 * 3 = 2.25, and point 4 at
// index 3.25, giving 6 + 0.25 * 6 = 7.5.
INSTANTIATE_TEST_SUITE_P(Cases, SurfaceRegrid,
                         ::testing::Values(SurfaceRegridCase{"Refining", {0, 10, 40}, 5, {0, 5, 10, 25, 40}},
                                           SurfaceRegridCase{"CoarseningSamples", {0, 1, 4, 9, 16}, 3, {0, 4, 16}},
                                           SurfaceRegridCase{"CoarseningBetweenPoints", {0, 3, 6, 12}, 3, {0, 4.5f, 12}},
                                           SurfaceRegridCase{
                                               "RefiningBetweenPoints", {0, 3, 6, 12}, 5, {0, 2.25f, 4.5f, 7.5f, 12}}),
                         [](const ::testing::TestParamInfo<SurfaceRegridCase>& i) { return std::string(i.param.name); });

TEST(SurfaceRegrid, BothDirectionsInOrderWithTheirScratch) {
  SurfaceCase c(5, 4);
  const std::vector<float> x = {0, 10, 40};
  c.write("c15.t00", "");
  c.write("c15.p00", pxx_file({pxx_zone("free-surface", 3, 2, [&](int i, int j) {
            return SurfacePoint{x[static_cast<std::size_t>(i - 1)], 0, static_cast<float>(j), 1};
          })}));
  // Noted before the call, because the scratch is checked as words above this base: 24 + 160 + 40
  // + 30 = 254, the work lines of both directions added together.
  const std::int64_t base = c.t.iconst.nwbase;
  Step status = Step::done;
  int developing = 0;
  status = pxxget(c.t, developing, c.previous());
  ASSERT_EQ(status, Step::done);
  const std::vector<std::string> lines = c.printed();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "c15: redo i-direction");
  EXPECT_EQ(lines[3], "c15: redo j-direction");
  // zone 4*3*2, sides 8*5*4, then 5*(3 + 5) and 5*(2 + 4) words
  EXPECT_EQ(c.t.iconst.nwtop, base + 24 + 160 + 40 + 30);
  for (int j = 1; j <= 4; ++j) {
    // The zone's two rows lie at z = 1 and 2, so four rows step by a third. Point 4 of 5 along i
    // falls at index 2.5 of 3, midway between 10 and 40, hence 25 in each row.
    EXPECT_NEAR(c.previous().z(3, j, 2), 1.0f + static_cast<float>(j - 1) / 3.0f, 1e-6f);
    EXPECT_EQ(c.previous().x(4, j, 2), 25.0f);
  }
}

}  // namespace
}  // namespace tornev::test
