// The keel wake baseline split at the hull's ends: the bow and stern
// crossings, the wave elevation and depth of every station, the up and dn
// parts, the end parameters of rpupdn, and the hulls and flows that give
// none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/run.hpp"
#include "transverse_maps_fixture.hpp"
#include "wake_baselines_fixture.hpp"

namespace tornev::test {
namespace {

// A seam with a free surface and a hull whose waterline row follows a wave
// y = 0.05·sin(2πx/10) (positive down), pointed at bow and stern; its keel
// wake baseline built.
float wave(float x) { return 0.05f * std::sin(2.0f * 3.14159265f * x / 10.0f); }

struct SplitCase {
  SeamCase c{5, 4, 21, 5, 0.3f, 0.4f};
  Line kwb{c.room()}, up{c.room()}, dn{c.room()};

  // surface: the free surface's aft edge follows the wave too, its last
  // point raised by that much more (y negative up) and 0.05 off the
  // centreplane.
  explicit SplitCase(float surface = NAN) {
    RConst& r = c.t.rconst;
    r.uboat = 6.0f, r.grav = 32.174f, r.heel = 0.0f;
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= c.hl.ni; ++i) c.hl.y(i, 1, s) = wave(c.hl.x(i, 1, s));
    if (!std::isnan(surface))
      for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= c.fs.nj; ++j)
          c.fs.y(1, j, s) = wave(c.fs.x(1, j, s)) + (j == c.fs.nj ? -surface : 0.0f),
          c.fs.z(1, j, s) = j == c.fs.nj ? 0.05f : 0.0f;
    Baseline k = kwb.view();
    EXPECT_EQ(baselines::kwbxyz(c.t, c.nets(), k), Step::done);
    c.clear();
  }
  Step split() {
    Baseline k = kwb.view(), u = up.view(), d = dn.view();
    return baselines::kwbeta(c.t, c.hl.sides(), k, u, d);
  }
};
struct Split : ::testing::Test, SplitCase {};

TEST_F(Split, TheCrossingsElevationsAndPartsOfAPointedHull) {
  ASSERT_EQ(split(), Step::done) << c.output();
  EXPECT_EQ(c.output(), "subroutine kwbeta:\n");
  const Small<float, 10>& k = c.t.rwtrln.kwbcross;
  // Pointed ends: the crossings are the midpoints of the two sides' points.
  EXPECT_FLOAT_EQ(k(1), 0.0f);
  EXPECT_FLOAT_EQ(k(2), c.hl.mean(1, 1).y);
  EXPECT_FLOAT_EQ(k(3), 0.0f);
  EXPECT_FLOAT_EQ(c.t.rwtrln.xstnfs(), 10.0f);
  EXPECT_EQ(up.n + dn.n, kwb.n + 2);
  const float xb = k(1), xs = k(6);
  for (int q = 1; q <= kwb.n; ++q) {
    const auto i = static_cast<std::size_t>(q - 1);
    EXPECT_GE(kwb.r[i], 0.0f) << q;
    if (kwb.x[i] < xb || kwb.x[i] > xs) {
      EXPECT_EQ(kwb.e[i], kwb.y[i]) << q;
      EXPECT_EQ(kwb.r[i], 0.0f) << q;
    } else {
      // Under the hull the waterline's wave, linear between its points.
      EXPECT_NEAR(kwb.e[i], wave(kwb.x[i]), 2e-3f) << q;
      EXPECT_NEAR(kwb.r[i], std::max(kwb.y[i] - kwb.e[i], 0.0f), 1e-6f) << q;
    }
  }
  // The stern junction lies at xs: the up part ends with it and the crossing.
  const auto u = static_cast<std::size_t>(up.n);
  EXPECT_EQ(up.x[u - 1], xs);
  EXPECT_EQ(up.x[u - 2], xs);
  EXPECT_EQ(dn.x[0], xs);
  EXPECT_EQ(dn.r[0], 0.0f);
  EXPECT_EQ(dn.e[0], dn.y[0]);
  for (std::size_t q = 1; q < static_cast<std::size_t>(dn.n); ++q) EXPECT_GT(dn.x[q], xs);
  EXPECT_EQ(c.t.rwtrln.rpkwbdn, 0.0f);
  EXPECT_NEAR(c.t.rwtrln.rpkwbup, up.r[u - 1], 1e-5f);
}

// Behind the stern the stations lie on the wavy free surface (e = y, r =
// 0), except the last, at the downstream end of the domain: the Trefftz
// plane's station, where the centreplane meets the undisturbed surface
// whatever the wave there and wherever the seam's last point lies, so
// that every wake's trace lies at its undisturbed depths with its root on
// the plane y = 0 in which the solver's wake integration takes its images.
TEST(SplitWithAWavySurface, TheLastStationLiesOnTheUndisturbedSurface) {
  SplitCase s(0.12f);
  ASSERT_EQ(s.split(), Step::done) << s.c.output();
  const float xs = s.c.t.rwtrln.xstnfs();
  const auto n = static_cast<std::size_t>(s.kwb.n), m = static_cast<std::size_t>(s.dn.n);
  ASSERT_GT(s.kwb.x[n - 1], xs);
  int behind = 0;
  for (std::size_t q = 0; q + 1 < n; ++q) {
    if (!(s.kwb.x[q] > xs)) continue;
    ++behind;
    EXPECT_NEAR(s.kwb.y[q], wave(s.kwb.x[q]), 1e-6f) << q + 1;
    EXPECT_EQ(s.kwb.e[q], s.kwb.y[q]) << q + 1;
    EXPECT_EQ(s.kwb.r[q], 0.0f) << q + 1;
  }
  EXPECT_GE(behind, 2);
  EXPECT_NE(wave(s.kwb.x[n - 1]) - 0.12f, 0.0f);
  for (const Line* l : {&s.kwb, &s.dn}) {
    const auto k = l == &s.kwb ? n : m;
    EXPECT_EQ(l->y[k - 1], 0.0f);
    EXPECT_EQ(l->z[k - 1], 0.0f);
    EXPECT_EQ(l->e[k - 1], 0.0f);
    EXPECT_EQ(l->r[k - 1], 0.0f);
  }
  EXPECT_EQ(s.dn.x[m - 1], s.kwb.x[n - 1]);
  EXPECT_EQ(s.dn.z[m - 1], s.kwb.z[n - 1]);
  // The transverse maps on the dn part: at the last station the point of
  // stretched coordinate 0.5 lies at its undisturbed depth 0.5 and the
  // root on the still surface; at the station before, both follow the
  // surface's wave.
  Maps rig;
  rig.xstnfs = xs;
  rig.flow = {.uboat = 6.0f, .xlboat = 10.0f, .grav = 32.174f, .ch = 1.0f};
  for (std::size_t q = 0; q < m; ++q) {
    rig.dn.x.push_back(s.dn.x[q]), rig.dn.y.push_back(s.dn.y[q]), rig.dn.z.push_back(s.dn.z[q]);
    rig.dn.e.push_back(s.dn.e[q]), rig.dn.r.push_back(s.dn.r[q]);
  }
  const MapContext mc = rig.context();
  float y = 0, z = 0;
  ASSERT_EQ(maps::yofxyppdn(mc, s.dn.x[m - 1], y, z, 0.5f), Step::done);
  EXPECT_NEAR(y, 0.5f, 1e-6f);
  ASSERT_EQ(maps::yofxyppdn(mc, s.dn.x[m - 1], y, z, 0.0f), Step::done);
  EXPECT_EQ(y, 0.0f);
  ASSERT_EQ(maps::yofxyppdn(mc, s.dn.x[m - 2], y, z, 0.0f), Step::done);
  EXPECT_EQ(y, s.dn.y[m - 2]);
  EXPECT_NE(y, 0.0f);
}

// A transom of half-width 0.5 at the stern's waterline point: the side
// curves end there, and the stern crossing's elevation is its y.
TEST_F(Split, ATransomEndsTheSideCurvesAtItsPoint) {
  for (int s = 1; s <= 2; ++s) {
    const int n = c.hl.ni;
    c.hl.z(n, 1, s) = s == 1 ? -0.5f : 0.5f;
    c.t.iwtrln.jtrnhl(1, s) = n;
    RWtrln& w = c.t.rwtrln;
    w.xtran(1, s) = c.hl.x(n, 1, s), w.ytran(1, s) = c.hl.y(n, 1, s), w.ztran(1, s) = c.hl.z(n, 1, s);
  }
  ASSERT_EQ(split(), Step::done) << c.output();
  const Small<float, 10>& k = c.t.rwtrln.kwbcross;
  EXPECT_NEAR(k(6), 10.0f, 1e-5f);
  EXPECT_NEAR(k(9), c.hl.y(c.hl.ni, 1, 1), 1e-6f);
  for (int q = 1; q <= kwb.n; ++q) EXPECT_TRUE(std::isfinite(kwb.e[static_cast<std::size_t>(q - 1)])) << q;
}

TEST_F(Split, AWaterlineThatGivesNoCurveFailsTheCase) {
  struct Row {
    const char* what;
    std::function<void(SeamCase&)> set;
    const char* line;
  };
  const std::vector<Row> rows = {
      {"transom point at the x of the point before it",
       [](SeamCase& c) {
         const int n = c.hl.ni;
         for (int s = 1; s <= 2; ++s) {
           c.t.iwtrln.jtrnhl(1, s) = n;
           c.t.rwtrln.xtran(1, s) = c.hl.x(n - 1, 1, s);
         }
       },
       "seam: error in kwbeta: hull side 1: the transom point lies at the x of the waterline point before it"},
      {"one point ahead of the middle",
       [](SeamCase& c) {
         for (int s = 1; s <= 2; ++s)
           for (int i = 2; i <= 3; ++i) c.hl.x(i, 1, s) = i == 2 ? 0.0f : 8.0f;
         for (int s = 1; s <= 2; ++s)
           for (int i = 4; i <= c.hl.ni - 1; ++i) c.hl.x(i, 1, s) = 9.0f;
       },
       "seam: error in kwbeta: hull side 1 has one waterline point ahead of its middle: no line to the bow"},
      {"no point ahead of the middle",
       [](SeamCase& c) {
         for (int s = 1; s <= 2; ++s)
           for (int i = 2; i <= c.hl.ni - 1; ++i) c.hl.x(i, 1, s) = 9.0f;
       },
       "seam: error in kwbeta: hull side 1 has no waterline point i = 2 to iohl - 1 at or ahead of its middle"},
  };
  for (const Row& row : rows) {
    SplitCase s;
    row.set(s.c);
    EXPECT_EQ(s.split(), Step::failed) << row.what;
    EXPECT_EQ(s.c.output(), std::string("subroutine kwbeta:\n") + row.line + "\n") << row.what;
  }
}

// ---------------------------------------------------------------- rpupdn

struct Depth : ::testing::Test {
  std::ostringstream os;
  shared::Printer out{os};
  maps::Report report{out, "case"};
  static maps::Flow flow(float heel, float uboat) {
    return {.uboat = uboat, .xlboat = 10.0f, .grav = 32.174f, .ch = std::cos(std::acos(-1.0f) * heel / 180.0f)};
  }
  std::string printed() {
    out.flush();
    return os.str();
  }
};

TEST_F(Depth, ZeroDepthZeroWaveAndTheRootOfItsEquation) {
  float p = -1.0f;
  ASSERT_EQ(baselines::undisturbed_depth(report, flow(10, 6), 0.3f, 0.0f, "rpkwbup", p), Step::done);
  EXPECT_EQ(p, 0.0f);
  ASSERT_EQ(baselines::undisturbed_depth(report, flow(10, 6), 0.0f, 0.7f, "rpkwbup", p), Step::done);
  EXPECT_FLOAT_EQ(p, 0.7f);
  // e + r equal to e in single precision: r itself.
  ASSERT_EQ(baselines::undisturbed_depth(report, flow(0, 6), 1.0e6f, 1.0e-3f, "rpkwbup", p), Step::done);
  EXPECT_EQ(p, 1.0e-3f);
  for (float heel : {0.0f, 20.0f, -35.0f})
    for (float uboat : {0.0f, 6.0f, 15.0f})
      for (float e : {0.3f, -0.2f}) {
        const maps::Flow f = flow(heel, uboat);
        ASSERT_EQ(baselines::undisturbed_depth(report, f, e, 0.7f, "rpkwbup", p), Step::done) << heel << " " << uboat;
        const maps::Decay d = maps::decay(f, e);
        EXPECT_NEAR(d.g(p * f.ch), (e + 0.7f) * f.ch, 1e-6f * 10.0f) << heel << " " << uboat << " " << e;
      }
  EXPECT_EQ(printed(), "");
}

TEST_F(Depth, AFlowWithoutARootPrintsTheBracketAndFails) {
  float p = 5.0f;
  ASSERT_EQ(baselines::undisturbed_depth(report, flow(180, 0), 1.0f, 1.0f, "rpkwbdn", p), Step::failed);
  EXPECT_EQ(p, 5.0f);
  const std::vector<std::string> lines = lines_of(printed());
  ASSERT_EQ(lines.size(), 4u) << printed();
  EXPECT_EQ(lines[0], "case: error, no solution found for rpkwbdn in rpupdn");
  const char* labels[] = {"yp1wav,y1wav,val1wav=", "yp2wav,y2wav,val2wav=", "ypwav,ynwav,valwav="};
  for (std::size_t k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[k + 1].rfind(labels[k], 0), 0u) << lines[k + 1];
    EXPECT_EQ(lines[k + 1].size(), std::string(labels[k]).size() + 30) << lines[k + 1];
  }
  // The bracket of -2 to -1 below the target -2.
  EXPECT_EQ(lines[1].substr(21, 10), "  -2.00000");
  EXPECT_EQ(lines[2].substr(21, 10), "  -1.00000");

  os.str("");
  ASSERT_EQ(baselines::undisturbed_depth(report, flow(90, 6), 0.3f, 0.7f, "rpkwbup", p), Step::failed);
  EXPECT_EQ(printed(), "case: error, no solution found for rpkwbup in rpupdn: heel of 90 degrees\n");
}

}  // namespace
}  // namespace tornev::test
