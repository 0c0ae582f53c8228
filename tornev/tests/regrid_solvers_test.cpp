// The smoothing and solving routines of the re-gridding: implicit and
// explicit smoothing along a closed polyline, the tridiagonal solve of a
// dense array, and the per-side rebuild of a closed hull cut.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "hullcut_fixture.hpp"
#include "floating/hullcut/solvers.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// The residual of row i of the cyclic system, in double precision.
double row_residual(const std::vector<float>& s, const std::vector<float>& x, const std::vector<float>& f, double eps,
                    int i) {
  const int n = static_cast<int>(x.size());
  auto pos = [&](int k) { return static_cast<double>(s[static_cast<std::size_t>(k - 1)]); };
  auto xv = [&](int k) { return static_cast<double>(x[static_cast<std::size_t>((k + n - 1) % n)]); };
  const double hm = i == 1 ? pos(n + 1) - pos(n) : pos(i) - pos(i - 1);
  const double hp = i == n ? pos(n + 1) - pos(n) : pos(i + 1) - pos(i);
  const double a = 2 / (hm * (hm + hp)), b = -2 / (hm * hp), c = 2 / (hp * (hm + hp));
  const double e = eps * std::pow((hm + hp) / 2, 2);
  return -e * a * xv(i - 1) + (1 - e * b) * xv(i) - e * c * xv(i + 1) - f[static_cast<std::size_t>(i - 1)];
}

TEST(Irsper, SolvesTheCyclicSystemOnUnevenSpacing) {
  for (int n : {3, 4, 9}) {
    std::vector<float> s(static_cast<std::size_t>(n + 1)), f(static_cast<std::size_t>(n));
    float at = 0.0f;
    for (int k = 0; k <= n; ++k) {
      s[static_cast<std::size_t>(k)] = at;
      at += 0.5f + 0.37f * static_cast<float>((k * 7) % 5);
    }
    for (int k = 0; k < n; ++k) f[static_cast<std::size_t>(k)] = std::sin(1.3f * static_cast<float>(k)) + 0.2f;
    std::vector<float> x = f;
    irsper(s, x, 0.7f);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(row_residual(s, x, f, 0.7, i), 0.0, 2e-5) << n << " " << i;
  }
}

TEST(Irsper, LeavesWhatItMustAlone) {
  const std::vector<float> s = {0, 1, 2, 3, 4, 5};
  std::vector<float> f = {1, -2, 3, 0.5f, 7};
  std::vector<float> x = f;
  irsper(s, x, 0.0f);
  EXPECT_EQ(x, f);
  std::vector<float> c(5, 2.5f);
  irsper(s, c, 3.0f);
  for (float v : c) EXPECT_NEAR(v, 2.5f, 1e-6f);
  std::vector<float> two = {1, 5};
  irsper(s, two, 1.0f);
  EXPECT_EQ(two, (std::vector<float>{1, 5}));
}

// Even spacing: -eps x(i-1) + (1 + 2 eps) x(i) - eps x(i+1) = f(i), wrapping
// around; a repeated position holds its point and the result stays finite.
TEST(Irsper, EvenSpacingAndARepeatedPosition) {
  const std::vector<float> s = {0, 1, 2, 3, 4, 5, 6};
  std::vector<float> f = {0, 0, 6, 0, 0, 0};
  std::vector<float> x = f;
  irsper(s, x, 1.0f);
  for (int i = 0; i < 6; ++i) {
    const float r = -x[static_cast<std::size_t>((i + 5) % 6)] + 3.0f * x[static_cast<std::size_t>(i)] -
                    x[static_cast<std::size_t>((i + 1) % 6)] - f[static_cast<std::size_t>(i)];
    EXPECT_NEAR(r, 0.0f, 1e-5f) << i;
  }
  const std::vector<float> r = {0, 1, 1, 3, 4, 5, 6};
  std::vector<float> y = f;
  irsper(r, y, 1.0f);
  for (float v : y) EXPECT_TRUE(std::isfinite(v));
  EXPECT_EQ(y[1], f[1]);
}

TEST(Ersper, PassesTowardTheChord) {
  const std::vector<float> s = {0, 1, 2, 3, 4, 5};
  const std::vector<float> f = {0, 0, 4, 0, 0};
  std::vector<float> x = f;
  ersper(s, x, 1.0f);  // one pass of weight 0.5, a last one of weight 0
  EXPECT_EQ(x, (std::vector<float>{0, 1, 2, 1, 0}));
  x = f;
  ersper(s, x, 0.0f);
  EXPECT_EQ(x, f);
  x = f;
  ersper(s, x, -0.5f);
  EXPECT_EQ(x, f);
  // 2.3: two passes of weight 0.5 and a third of weight 0.15.
  x = f;
  ersper(s, x, 2.3f);
  std::vector<float> want = f;
  for (int pass = 1; pass <= 3; ++pass) {
    std::vector<float> g(5);
    for (int i = 0; i < 5; ++i)
      g[static_cast<std::size_t>(i)] = 0.5f * (want[static_cast<std::size_t>((i + 4) % 5)] + want[static_cast<std::size_t>((i + 1) % 5)]);
    const float r = pass < 3 ? 1.0f : 0.3f;
    for (int i = 0; i < 5; ++i)
      want[static_cast<std::size_t>(i)] = (1.0f - 0.5f * r) * want[static_cast<std::size_t>(i)] + 0.5f * r * g[static_cast<std::size_t>(i)];
  }
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(x[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)], 1e-6f) << i;
  // The closing segment is point 1's spacing toward point n: the chord at
  // point 1 between points 5 and 2 with the closing length 3.
  const std::vector<float> u = {0, 1, 2, 3, 4, 7};
  std::vector<float> y = {0, 3, 0, 0, 6};
  ersper(u, y, 0.0f);  // weight 0: unchanged whatever the chord
  EXPECT_EQ(y[0], 0.0f);
  y = {0, 3, 0, 0, 6};
  ersper(u, y, 0.5f);  // one pass of weight 0.25: the chord at point 1 is 6 + (3/4)(3 - 6)
  EXPECT_NEAR(y[0], 0.25f * (6.0f + 0.75f * (3.0f - 6.0f)), 1e-6f);
}

TEST(Trid, SolvesTheBandAndIgnoresTheRest) {
  // lda 5, order 4; the entries off the three diagonals are large.
  shared::Array<float, 2> a;
  a.allocate(5, 5);
  a.fill(1.0e6f);
  const float d[4] = {4, 5, 6, 7}, lo[4] = {0, 1, -1, 2}, up[4] = {1, -2, 1, 0};
  for (int i = 1; i <= 4; ++i) {
    a(i, i) = d[i - 1];
    if (i > 1) a(i, i - 1) = lo[i - 1];
    if (i < 4) a(i, i + 1) = up[i - 1];
  }
  const float x[4] = {1, -1, 2, 0.5f};
  std::vector<float> b(4);
  for (int i = 1; i <= 4; ++i)
    b[static_cast<std::size_t>(i - 1)] = d[i - 1] * x[i - 1] + (i > 1 ? lo[i - 1] * x[i - 2] : 0.0f) + (i < 4 ? up[i - 1] * x[i] : 0.0f);
  EXPECT_TRUE(trid(shared::View2<const float>(a.data(), 5, 5), b));
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(b[static_cast<std::size_t>(i)], x[i], 1e-6f);
  // Order 2 as the closed form.
  shared::Array<float, 2> m;
  m.allocate(2, 2);
  m(1, 1) = 2, m(1, 2) = 1, m(2, 1) = 3, m(2, 2) = 4;
  std::vector<float> r = {5, 6};
  EXPECT_TRUE(trid(shared::View2<const float>(m.data(), 2, 2), r));
  const float b2 = (6.0f - 3.0f * 5.0f / 2.0f) / (4.0f - 1.0f * 3.0f / 2.0f);
  EXPECT_NEAR(r[1], b2, 1e-6f);
  EXPECT_NEAR(r[0], 5.0f / 2.0f - 0.5f * b2, 1e-6f);
}

TEST(Trid, AZeroPivotIsReported) {
  shared::Array<float, 2> m;
  m.allocate(3, 3);
  m(1, 1) = 1, m(1, 2) = 1, m(2, 1) = 1, m(2, 2) = 1, m(2, 3) = 1, m(3, 2) = 1, m(3, 3) = 1;
  std::vector<float> r = {1, 2, 3};
  EXPECT_FALSE(trid(shared::View2<const float>(m.data(), 3, 3), r));
}

// ---------------------------------------------------------------- rebuild

// A closed cut of the wedge-bow box at y = 0.13 with its ends.
struct ClosedCut {
  Fixture f;
  boats::Network hull = box_wedge(11, 13);
  OwnedCuts cuts{120, 1};
  int m = 0;
  ClosedCut() {
    const float p[1] = {0.13f};
    EXPECT_EQ(slices(f.t, database(hull), p, cuts.set(), cuts.end_points()), Step::done);
    m = cuts.n(1);
  }
};

TEST(Rebuild, EachSideRunsOverItsOwnHalfFromBowToStern) {
  const float jc = 7.0f;
  for (int side : {1, 2}) {
    ClosedCut c;
    const CutPoint bow = c.cuts.end_points().bow(1), aft = c.cuts.end_points().aft(1);
    ASSERT_EQ(rebuild_side(c.cuts.set(), 1, c.cuts.end_points(), side, c.cuts.work()), Step::done);
    const CutSet r = c.cuts.set();
    const int n = r.n(1);
    EXPECT_EQ(n, c.m + 2) << side;
    int c1 = 0, c2 = 0;
    for (int k = 1; k <= n; ++k) {
      if (k > 1) { EXPECT_GE(r.s(k, 1), r.s(k - 1, 1)) << side << " " << k; }
      if (r.s(k, 1) == 0.0f && c1 == 0 && r.x(k, 1) == bow.x && r.eta(k, 1) == bow.eta) c1 = k;
      if (r.s(k, 1) == 1.0f && r.x(k, 1) == aft.x && r.eta(k, 1) == aft.eta) c2 = k;
      // Between the ends the side's own half: port (side 1) above the keel
      // line in girth, starboard below.
      if (r.s(k, 1) > 0.0f && r.s(k, 1) < 1.0f) {
        if (side == 1) { EXPECT_GE(r.eta(k, 1), jc) << k; }
        if (side == 2) { EXPECT_LE(r.eta(k, 1), jc) << k; }
      }
    }
    EXPECT_GT(c1, 1);
    EXPECT_GT(c2, c1);
    EXPECT_LT(r.s(1, 1), 0.0f);
    EXPECT_GT(r.s(n, 1), 1.0f);
  }
}

// Two points more than the closed cut held: a column without the room is
// refused with the capacity line, the cut unchanged.
TEST(Rebuild, ACutThatWouldOutgrowItsColumnIsRefused) {
  ClosedCut c;
  OwnedCuts tight(c.m + 1, 1);
  const CutSet t = tight.set();
  for (int k = 1; k <= c.m; ++k) t.set(k, 1, c.cuts.set().point(k, 1));
  t.n(1) = c.m;
  const CutEnds e = c.cuts.end_points();
  const float first_s = t.s(2, 1);
  c.f.t.iconst.iside = 1;
  EXPECT_EQ(portstar(c.f.t, t, e, tight.work()), Step::failed);
  EXPECT_EQ(t.n(1), c.m);
  EXPECT_EQ(t.s(2, 1), first_s);
  EXPECT_EQ(c.f.output(),
            shared::fmt("(3a,i5,a)", " error cutting waterline,", " array dimension exceeded", " ( idc =", c.m + 1, " )"));
}

TEST(Rebuild, NoSideNoChange) {
  ClosedCut c;
  c.f.t.iconst.iside = 3;
  const float before = c.cuts.s(3, 1);
  EXPECT_EQ(portstar(c.f.t, c.cuts.set(), c.cuts.end_points(), c.cuts.work()), Step::done);
  EXPECT_EQ(c.cuts.n(1), c.m);
  EXPECT_EQ(c.cuts.s(3, 1), before);
}

// A cut of one point repeated has no length between its ends: the
// parameters stay finite.
TEST(Rebuild, CoincidentEndPointsStayFinite) {
  OwnedCuts c(12, 1);
  const CutSet s = c.set();
  for (int k = 1; k <= 4; ++k) s.set(k, 1, {1, 2, 3, static_cast<float>(k - 1) / 3.0f, 2, 5});
  s.n(1) = 4;
  const CutEnds e = c.end_points();
  e.sbow(1) = 1, e.saft(1) = 2;
  e.xbow(1) = e.xaft(1) = 1, e.ybow(1) = e.yaft(1) = 2, e.zbow(1) = e.zaft(1) = 3;
  ASSERT_EQ(rebuild_side(s, 1, e, 2, c.work()), Step::done);
  for (int k = 1; k <= s.n(1); ++k) EXPECT_TRUE(std::isfinite(s.s(k, 1))) << k;
}

}  // namespace
}  // namespace tornev::test
