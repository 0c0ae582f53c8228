// Panel frames from corner points: closed-form panels, closed bodies whose
// vector areas cancel, the degenerate-panel warnings, the default boundary
// values and the stops.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry_fixture.hpp"
#include "phases.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using geomfix::expect_vec;
using geomfix::PanelModel;
using geomfix::quad;
using geomfix::run_panels;
using geomfix::V3;

V3 axis(const State& s, int k, int m) {
  return {s.pans.ant(k, 1, m), s.pans.ant(k, 2, m), s.pans.ant(k, 3, m)};
}

// The printed lines before the closing run-time line of panels.
std::vector<std::string> lines_before_time(const std::string& text) {
  std::vector<std::string> out;
  for (const auto& l : lines_of(text)) {
    if (l.find(" panels run time =") == 0) break;
    out.push_back(l);
  }
  return out;
}

TEST(GeometryPanels, FlatRectangle) {
  PanelModel m({quad(2, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0})});
  ASSERT_EQ(run_panels(m), 0);
  const auto& p = m.s.pans;
  expect_vec({p.xc(1), p.yc(1), p.zc(1)}, {1, 0.5, 0});
  EXPECT_FLOAT_EQ(p.smp(1), 1.0f);
  EXPECT_FLOAT_EQ(p.smq(1), 0.5f);
  EXPECT_FLOAT_EQ(p.area(1), 2.0f);
  expect_vec(axis(m.s, 1, 1), {1, 0, 0});
  expect_vec(axis(m.s, 1, 2), {0, 1, 0});
  expect_vec(axis(m.s, 1, 3), {0, 0, 1});
  const float xe[4] = {-1, 1, 1, -1}, ye[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
  for (int c = 1; c <= 4; ++c) {
    EXPECT_FLOAT_EQ(p.xe(1, c), xe[c - 1]);
    EXPECT_FLOAT_EQ(p.ye(1, c), ye[c - 1]);
  }
  EXPECT_EQ(p.ze(1), 0.0f);
  const V3 mid[4] = {{1, 0, 0}, {2, 0.5, 0}, {1, 1, 0}, {0, 0.5, 0}};
  for (int e = 1; e <= 4; ++e) expect_vec({p.xedg(1, e), p.yedg(1, e), p.zedg(1, e)}, mid[e - 1]);
  EXPECT_EQ(lines_before_time(m.text()).size(), 0u);
}

TEST(GeometryPanels, ReversedCornersReverseTheNormal) {
  PanelModel m({quad(2, {0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0})});
  ASSERT_EQ(run_panels(m), 0);
  expect_vec(axis(m.s, 1, 3), {0, 0, -1});
  EXPECT_FLOAT_EQ(m.s.pans.area(1), 2.0f);
}

// Corners 1 and 3 raised by h, 2 and 4 lowered: the skew is h itself.
TEST(GeometryPanels, TwistedSquare) {
  for (const float h : {0.5f, 0.6f}) {
    PanelModel m({quad(2, {0, 0, h}, {1, 0, -h}, {1, 1, h}, {0, 1, -h})});
    ASSERT_EQ(run_panels(m), 0);
    EXPECT_FLOAT_EQ(m.s.pans.area(1), 1.0f);
    expect_vec(axis(m.s, 1, 3), {0, 0, 1});
    EXPECT_FLOAT_EQ(m.s.pans.ze(1), h);
    const auto printed = lines_before_time(m.text());
    if (h > 0.5f) {
      ASSERT_EQ(printed.size(), 1u);
      EXPECT_EQ(printed[0], " warning from panels: panel    1 skew > skewmx");
    } else {
      EXPECT_TRUE(printed.empty());
    }
  }
}

// A general bent panel: the frame is orthonormal and right-handed, the
// area is half the cross product of the diagonals, and each corner is the
// centre plus its in-plane coordinates plus the twist height, +ze at
// corners 1 and 3 and -ze at corners 2 and 4.
TEST(GeometryPanels, BentPanelsRebuildTheirCorners) {
  const std::vector<std::array<Point, 4>> panels_ = {
      {{{0, 0, 0}, {1.2, 0.1, 0.05}, {1.1, 0.9, -0.1}, {-0.1, 1.0, 0.2}}},
      {{{3, 1, 2}, {3.5, 1.8, 2.1}, {2.7, 2.3, 2.9}, {2.4, 1.1, 2.6}}},
      {{{0, 0, 0}, {0, 2, 0.3}, {0.4, 2.1, 1.5}, {0.5, -0.2, 1.4}}},
  };
  for (const auto& c : panels_) {
    PanelModel m({quad(2, c[0], c[1], c[2], c[3])});
    ASSERT_EQ(run_panels(m), 0);
    const auto& p = m.s.pans;
    const V3 t[3] = {axis(m.s, 1, 1), axis(m.s, 1, 2), axis(m.s, 1, 3)};
    const auto dotv = [](V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; };
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) EXPECT_NEAR(dotv(t[a], t[b]), a == b ? 1.0 : 0.0, 2e-6);
    const V3 t1xt2 = {t[0].y * t[1].z - t[0].z * t[1].y, t[0].z * t[1].x - t[0].x * t[1].z,
                      t[0].x * t[1].y - t[0].y * t[1].x};
    expect_vec(t1xt2, t[2], 2e-6);
    const V3 d1 = {c[2].x - c[0].x, c[2].y - c[0].y, c[2].z - c[0].z};
    const V3 d2 = {c[3].x - c[1].x, c[3].y - c[1].y, c[3].z - c[1].z};
    const V3 va = {0.5 * (d1.y * d2.z - d1.z * d2.y), 0.5 * (d1.z * d2.x - d1.x * d2.z),
                   0.5 * (d1.x * d2.y - d1.y * d2.x)};
    const double a = std::sqrt(dotv(va, va));
    EXPECT_NEAR(p.area(1), a, 2e-6 * a);
    expect_vec(t[2], {va.x / a, va.y / a, va.z / a}, 2e-6);
    const double sign[4] = {1, -1, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const double xe = p.xe(1, k + 1), ye = p.ye(1, k + 1), ze = sign[k] * p.ze(1);
      expect_vec({p.xc(1) + xe * t[0].x + ye * t[1].x + ze * t[2].x,
                  p.yc(1) + xe * t[0].y + ye * t[1].y + ze * t[2].y,
                  p.zc(1) + xe * t[0].z + ye * t[1].z + ze * t[2].z},
                 {c[k].x, c[k].y, c[k].z}, 5e-6);
    }
    const auto mid = [&](int s1, int s2) {
      return V3{(c[s1].x + c[s2].x) / 2, (c[s1].y + c[s2].y) / 2, (c[s1].z + c[s2].z) / 2};
    };
    const V3 m4 = mid(3, 0), m2 = mid(1, 2), m1 = mid(0, 1), m3 = mid(2, 3);
    const auto dist = [](V3 u, V3 v) {
      return std::sqrt((u.x - v.x) * (u.x - v.x) + (u.y - v.y) * (u.y - v.y) +
                       (u.z - v.z) * (u.z - v.z));
    };
    EXPECT_NEAR(p.smp(1), dist(m4, m2) / 2, 2e-6);
    EXPECT_NEAR(p.smq(1), dist(m1, m3) / 2, 2e-6);
    const V3 mids[4] = {m1, m2, m3, m4};
    for (int e = 1; e <= 4; ++e)
      expect_vec({p.xedg(1, e), p.yedg(1, e), p.zedg(1, e)}, mids[e - 1]);
  }
}

TEST(GeometryPanels, TriangleKeepsTheMeanOfItsFourCorners) {
  PanelModel m({quad(2, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0})});
  ASSERT_EQ(run_panels(m), 0);
  expect_vec({m.s.pans.xc(1), m.s.pans.yc(1), m.s.pans.zc(1)}, {0.25, 0.5, 0});
  EXPECT_FLOAT_EQ(m.s.pans.area(1), 0.5f);
  EXPECT_TRUE(lines_before_time(m.text()).empty());
}

TEST(GeometryPanels, CollinearCornersWarnAndKeepATinyArea) {
  PanelModel m({quad(2, {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {1, 0, 0})});
  ASSERT_EQ(run_panels(m), 0);
  EXPECT_EQ(m.s.pans.area(1), 1.0e-6f * 1.0e-6f);
  expect_vec(axis(m.s, 1, 3), {0, 0, 0}, 0);
  expect_vec(axis(m.s, 1, 1), {0, 0, 0}, 0);
  expect_vec(axis(m.s, 1, 2), {1, 0, 0}, 0);
  EXPECT_EQ(m.s.pans.ze(1), 0.0f);
  const auto printed = lines_before_time(m.text());
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0], " warning from panels: panel    1 sqrt(area) < eps");
}

// The face of the unit cube through origin o spanned by u then v (u x v
// outward), n by n panels with a stretched spacing.
Network cube_face(Point o, Point u, Point v, int n) {
  return grid(2, "face", n + 1, n + 1, [=](int i, int j) {
    const double s = std::pow((i - 1.0) / n, 1.3), t = std::pow((j - 1.0) / n, 0.8);
    return Point{o.x + s * u.x + t * v.x, o.y + s * u.y + t * v.y, o.z + s * u.z + t * v.z};
  });
}

// Sphere of radius r: i runs from the north pole to the south pole, j once
// round; the poles and the seam are shared points.
Network polar_sphere(double r, int ni, int nj) {
  const double pi = std::acos(-1.0);
  return grid(2, "sphere", ni, nj, [=](int i, int j) {
    if (i == 1) return Point{0, 0, r};
    if (i == ni) return Point{0, 0, -r};
    const double th = pi * (i - 1) / (ni - 1);
    const double ph = j == nj ? 0.0 : 2 * pi * (j - 1) / (nj - 1);
    return Point{r * std::sin(th) * std::cos(ph), r * std::sin(th) * std::sin(ph),
                 r * std::cos(th)};
  });
}

struct Closed {
  const char* name;
  std::vector<Network> nets;
  V3 centre;
  double area_low, area_high;
};

// A closed body: its vector areas (area times unit normal) add up to zero,
// every normal points out, and the areas add up to the surface area.
TEST(GeometryPanels, ClosedBodiesHaveZeroVectorArea) {
  const int n = 4;
  const double sphere_area = 4 * std::acos(-1.0) * 2.0 * 2.0;
  const std::vector<Closed> bodies = {
      {"cube",
       {cube_face({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, n),
        cube_face({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, n),
        cube_face({0, 0, 0}, {1, 0, 0}, {0, 0, 1}, n),
        cube_face({0, 1, 0}, {0, 0, 1}, {1, 0, 0}, n),
        cube_face({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, n),
        cube_face({0, 0, 1}, {1, 0, 0}, {0, 1, 0}, n)},
       {0.5, 0.5, 0.5},
       6 - 1e-5,
       6 + 1e-5},
      {"sphere", {polar_sphere(2.0, 13, 25)}, {0, 0, 0}, 0.97 * sphere_area, sphere_area},
  };
  for (const auto& b : bodies) {
    SCOPED_TRACE(b.name);
    PanelModel m(b.nets);
    ASSERT_EQ(run_panels(m), 0);
    EXPECT_TRUE(lines_before_time(m.text()).empty());
    double sx = 0, sy = 0, sz = 0, total = 0;
    const auto& p = m.s.pans;
    for (int k = 1; k <= m.s.nets.kpan; ++k) {
      const V3 t3 = axis(m.s, k, 3);
      sx += p.area(k) * t3.x;
      sy += p.area(k) * t3.y;
      sz += p.area(k) * t3.z;
      total += p.area(k);
      const V3 out{p.xc(k) - b.centre.x, p.yc(k) - b.centre.y, p.zc(k) - b.centre.z};
      EXPECT_GT(out.x * t3.x + out.y * t3.y + out.z * t3.z, 0.0) << "panel " << k;
    }
    EXPECT_NEAR(sx, 0.0, 1e-5 * total);
    EXPECT_NEAR(sy, 0.0, 1e-5 * total);
    EXPECT_NEAR(sz, 0.0, 1e-5 * total);
    EXPECT_GT(total, b.area_low);
    EXPECT_LT(total, b.area_high);
  }
}

// Free-surface panels: damping code limup2, no normal velocity, the onset
// potential; type 2 no normal velocity, type 3 the normal onset component;
// wake panels get frames but neither edge points nor boundary values.
TEST(GeometryPanels, DefaultBoundaryValues) {
  const float ca = std::cos(0.3f), sa = std::sin(0.3f);
  PanelModel m({quad(1, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}),
                quad(2, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1}),
                quad(3, {2, 0, 0}, {2, 1, 0}, {3, 1, 1}, {3, 0, 1}),
                quad(11, {5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0})});
  m.onset(ca, 0.0f, sa);
  m.s.bc.limup2 = 4;
  ASSERT_EQ(run_panels(m), 0);
  const auto& bc = m.s.bc;
  const auto& p = m.s.pans;
  EXPECT_EQ(bc.kdmp(1), 4);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NEAR(bc.ptotspec(k), ca * p.xc(k) + sa * p.zc(k), 1e-6) << k;
    EXPECT_EQ(m.s.transp.uinfk(k), ca);
    EXPECT_EQ(m.s.transp.winfk(k), sa);
  }
  EXPECT_EQ(bc.vnrmspec(1), 0.0f);
  EXPECT_EQ(bc.vnrmspec(2), 0.0f);
  // panel 3 is tilted 45 degrees: normal (1, 0, -1)/sqrt 2
  expect_vec(axis(m.s, 3, 3), {std::sqrt(0.5), 0, -std::sqrt(0.5)});
  EXPECT_NEAR(bc.vnrmspec(3), std::sqrt(0.5) * (ca - sa), 1e-6);
  // the wake panel
  EXPECT_FLOAT_EQ(p.area(4), 1.0f);
  expect_vec(axis(m.s, 4, 3), {0, 0, 1});
  for (int e = 1; e <= 4; ++e) EXPECT_EQ(p.xedg(4, e), 0.0f);
}

TEST(GeometryPanels, NoConfigurationNetworkSkipsItsDefaults) {
  PanelModel m({quad(1, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1})});
  ASSERT_EQ(run_panels(m), 0);
  EXPECT_EQ(m.s.bc.kdmp(1), 5);
}

struct PanelStopCase {
  const char* name;
  std::vector<Network> nets;
  std::vector<std::string> tail;  // the last lines printed
};

// Every stop of the panel frames: the invalid network type, and a panel
// with no extent along q (its axes would divide by zero).
TEST(GeometryPanels, Stops) {
  const std::vector<PanelStopCase> cases = {
      {"type 5 network",
       {quad(2, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}),
        quad(5, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1})},
       {"", " error in panels:", " invalid network: ntype(    2)=    5"}},
      {"zero q median",
       {quad(2, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 0})},
       {" warning from panels: panel    1 sqrt(area) < eps", "",
        " error in panels:", " panel    1 has zero size in the q direction (smq = 0)"}},
      {"zero wake panel",
       {quad(2, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}),
        quad(12, {3, 3, 3}, {3, 3, 3}, {3, 3, 3}, {3, 3, 3})},
       {" warning from panels: panel    2 sqrt(area) < eps", "",
        " error in panels:", " panel    2 has zero size in the q direction (smq = 0)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelModel m(c.nets);
    EXPECT_EQ(run_panels(m), 1);
    const auto got = lines_of(m.text());
    ASSERT_EQ(got, c.tail);
  }
}

TEST(GeometryPanels, InvalidTypeStopsAfterTheEarlierDefaults) {
  PanelModel m({quad(2, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}),
                quad(5, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1})});
  EXPECT_EQ(run_panels(m), 1);
  EXPECT_FLOAT_EQ(m.s.bc.ptotspec(1), 0.5f);
}

}  // namespace
}  // namespace vaskor::test
