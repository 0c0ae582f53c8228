// The hull search database: panel and point normals, the closed bow line,
// the links between panels and the mean edge length.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "floating/networks/databases.hpp"
#include "floating/networks/networks.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

using test::Point;
namespace p = ptr;

// A hull database of ni by nj laid out from its size card alone (no
// extension lines) and filled from a point function.
struct Search : test::Fixture {
  int ni, nj;
  Search(int imax, int jmax, const test::PointAt& at) : ni(imax), nj(jmax) {
    card(kHull, ni, nj);
    t.isizes.jfrext = 0;
    points(t);
    t.isizes.jihl = nj;
    out.str("");
    shared::Grid g = grid_at(t, p::mxihdb, p::myihdb, p::mzihdb, ni, nj);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const Point q = at(i, j);
        g.x(i, j) = q.x;
        g.y(i, j) = q.y;
        g.z(i, j) = q.z;
      }
  }
  HullSearch arrays() { return hull_search(t, ni, nj, ni, nj); }
  int run() {
    return status_of([&] { loadh1(t, arrays()); });
  }
};

// The plane through the origin spanned by the unit vectors u and v.
Point plane(int i, int j) {
  const float u[3] = {0.6f, 0.0f, 0.8f}, v[3] = {0.0f, 1.0f, 0.0f};
  const float a = float(i - 1), b = 0.5f * float(j - 1);
  return {a * u[0] + b * v[0], a * u[1] + b * v[1], a * u[2] + b * v[2]};
}

TEST(HullSearch, APlaneGivesThePlanesNormalEverywhere) {
  Search s(4, 7, plane);
  ASSERT_EQ(s.run(), -1);
  EXPECT_EQ(s.output(), "");
  const HullSearch h = s.arrays();
  // u x v = (-0.8, 0, 0.6).
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 4; ++i) {
      EXPECT_NEAR(h.snx(i, j), -0.8f, 1e-6f);
      EXPECT_NEAR(h.sny(i, j), 0.0f, 1e-6f);
      EXPECT_NEAR(h.snz(i, j), 0.6f, 1e-6f);
      if (i < 4 && j < 7) {
        EXPECT_NEAR(h.panels.xn(i, j), -0.8f, 1e-6f);
        EXPECT_NEAR(h.panels.area(i, j), 0.5f, 1e-6f);
      }
    }
  // The bow pairs move to their midpoints; the panel data keep the points
  // as they were, the keel line's bow point and the stern keep theirs.
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(h.points.y(1, j), h.points.y(1, 8 - j));
    EXPECT_FLOAT_EQ(h.points.y(1, j), 1.5f);
  }
  EXPECT_EQ(h.points.y(1, 4), 1.5f);
  EXPECT_EQ(h.points.y(4, 1), 0.0f);
  EXPECT_FLOAT_EQ(h.panels.yc(1, 1), 0.25f);
  // One mean edge length at every point, of the points after the closure.
  float sum = 0;
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 3; ++i)
      sum += std::hypot(h.points.x(i + 1, j) - h.points.x(i, j), h.points.y(i + 1, j) - h.points.y(i, j),
                        h.points.z(i + 1, j) - h.points.z(i, j));
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 4; ++i)
      sum += std::hypot(h.points.x(i, j + 1) - h.points.x(i, j), h.points.y(i, j + 1) - h.points.y(i, j),
                        h.points.z(i, j + 1) - h.points.z(i, j));
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 4; ++i) EXPECT_NEAR(h.dsn(i, j), sum / 45.0f, 1e-5f);
}

TEST(HullSearch, AUniformUnitGridHasMeanEdgeLengthOne) {
  Search s(5, 2, [](int i, int j) { return Point{float(i - 1), float(j - 1), 0.0f}; });
  ASSERT_EQ(s.run(), -1);
  const HullSearch h = s.arrays();
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(h.dsn(i, j), 1.0f);
}

TEST(HullSearch, LinksAreMutualWithTheBowMirrors) {
  for (int nj : {7, 6}) {
    SCOPED_TRACE(nj);
    Search s(4, nj, plane);
    ASSERT_EQ(s.run(), -1);
    const HullSearch h = s.arrays();
    const int np = 3, mp = nj - 1;
    struct Link {
      shared::View2<std::int32_t> i, j;
    } sides[4] = {{h.imni, h.imnj}, {h.imxi, h.imxj}, {h.jmni, h.jmnj}, {h.jmxi, h.jmxj}};
    for (int j = 1; j <= mp; ++j)
      for (int i = 1; i <= np; ++i)
        for (const Link& l : sides) {
          const int li = l.i(i, j), lj = l.j(i, j);
          if (li == 0) {
            EXPECT_EQ(lj, 0);
            continue;
          }
          ASSERT_TRUE(li >= 1 && li <= np && lj >= 1 && lj <= mp) << i << "," << j;
          bool back = false;
          for (const Link& m : sides) back = back || (m.i(li, lj) == i && m.j(li, lj) == j);
          EXPECT_TRUE(back) << i << "," << j << " -> " << li << "," << lj;
        }
    // Interior links, the edges, and the bow mirror of panel (1, j).
    EXPECT_EQ(h.imni(2, 2), 1);
    EXPECT_EQ(h.imxi(2, 2), 3);
    EXPECT_EQ(h.jmnj(2, 2), 1);
    EXPECT_EQ(h.jmxj(2, 2), 3);
    EXPECT_EQ(h.imxi(3, 2), 0);
    EXPECT_EQ(h.jmni(2, 1), 0);
    EXPECT_EQ(h.jmxj(2, mp), 0);
    EXPECT_EQ(h.imni(1, 1), 1);
    EXPECT_EQ(h.imnj(1, 1), nj - 1);
    EXPECT_EQ(h.imnj(1, nj - 1), 1);
    if (nj % 2 == 0) {
      // No keel line: the middle bow panel has no mirror.
      EXPECT_EQ(h.imni(1, nj / 2), 0);
      EXPECT_EQ(h.imnj(1, nj / 2), 0);
    }
  }
}

TEST(HullSearch, APanelWithoutAreaIsReportedAndCountsWithAZeroNormal) {
  // Panel (2, 1) collapses: its two j-lines meet between i = 2 and 3.
  Search s(4, 3, [](int i, int j) {
    Point q = plane(i, j);
    if ((i == 2 || i == 3) && j == 2) q = plane(i, 1);
    return q;
  });
  ASSERT_EQ(s.run(), -1);
  EXPECT_EQ(s.output(), "warning in netnrm: area fails for panel i,j=    2    1\n");
  const HullSearch h = s.arrays();
  EXPECT_EQ(h.panels.area(2, 1), 0.0f);
  EXPECT_EQ(h.panels.xn(2, 1), 0.0f);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 4; ++i)
      EXPECT_NEAR(std::hypot(h.snx(i, j), h.sny(i, j), h.snz(i, j)), 1.0f, 1e-6f);
}

TEST(HullSearch, APointNormalThatIsNotPositiveStopsTheRun) {
  // The stern corner of the first girth line has one panel, without area.
  Search zero(3, 3, [](int i, int j) { return i == 3 && j == 2 ? plane(3, 1) : i >= 2 && j <= 2 ? plane(i, 1) : plane(i, j); });
  EXPECT_EQ(zero.run(), 1);
  const std::string out = zero.output();
  EXPECT_EQ(out.substr(out.rfind("error")), "error: hull mesh point normal is zero at i , j =     3    1\n");
  // A point at infinity leaves normals that are not numbers.
  Search inf(4, 3, [](int i, int j) {
    Point q = plane(i, j);
    if (i == 2 && j == 2) q.x = std::numeric_limits<float>::infinity();
    return q;
  });
  EXPECT_EQ(inf.run(), 1);
  EXPECT_NE(inf.output().find("error: hull mesh point normal is zero at i , j = "), std::string::npos);
}

}  // namespace
}  // namespace tornev
