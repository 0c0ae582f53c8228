// The hull networks of Wigley data sets as the data-set loop panels them,
// one- and two-sided, with and without the free surface, upright and
// heeled: every point on the hull database and near the analytic hull,
// its surface parameters in its side's half, the first row the cut
// waterline, the two sides' centreline edges one line; the panels in the
// order the solver takes them (port reversed in i) face out of the hull,
// none collapsed or skewed; upright, the panels close the displaced volume
// with the waterplane and cover the wetted area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "boats/wigley.hpp"
#include "hull_paneling_fixture.hpp"
#include "shared/surface.hpp"
#include "shared/vec3.hpp"

namespace tornev::test {
namespace {

using shared::Vec3;

struct Paneled {
  WigleyDataSet run;
  int ni, nj, iihl, jihl;
  shared::View<float, 3> x, y, z, u, v;
  shared::ConstGrid now, rest;
  shared::View2<float> xwl, ywl, zwl;

  explicit Paneled(const WigleyCase& c) : run(c) {
    State& t = run.t();
    ni = t.isizes.iohl, nj = t.isizes.johl, iihl = t.isizes.iihl, jihl = t.isizes.jihl;
    const auto block = [&](Pointer p) { return t.reals(p.side(1), ni, nj, 2); };
    x = block(ptr::mxhl), y = block(ptr::myhl), z = block(ptr::mzhl), u = block(ptr::muhl), v = block(ptr::mvhl);
    const auto db = [&](Pointer p) { return t.reals(p.side(1), iihl, jihl); };
    now = {db(ptr::mxchdb), db(ptr::mychdb), db(ptr::mzchdb), iihl, jihl};
    rest = {db(ptr::mxihdb), db(ptr::myihdb), db(ptr::mzihdb), iihl, jihl};
    const auto wl = [&](Pointer p) { return t.reals(p.side(1), ni, 2); };
    xwl = wl(ptr::mxwl), ywl = wl(ptr::mywl), zwl = wl(ptr::mzwl);
  }
  Vec3 point(int i, int j, int side) const { return {x(i, j, side), y(i, j, side), z(i, j, side)}; }
  // Point (i, j) of a side as the solver numbers it: port (side 1) with i
  // running from the stern.
  Vec3 solver_point(int i, int j, int side) const { return point(side == 1 ? ni + 1 - i : i, j, side); }
  Vec3 rest_point(int i, int j, int side) const {
    const shared::Point p = shared::xyzuv(rest, u(side == 1 ? ni + 1 - i : i, j, side), v(side == 1 ? ni + 1 - i : i, j, side));
    return {p.x, p.y, p.z};
  }
};

std::string name_of(const ::testing::TestParamInfo<WigleyCase>& p) {
  const WigleyCase& c = p.param;
  return std::to_string(c.nsides) + "Sided" + (c.surf ? "WithSurface" : "") + "Heel" +
         std::to_string(static_cast<int>(c.heel));
}

// Each data set runs once for the tests that look at it.
const Paneled& paneled(const WigleyCase& c) {
  static std::map<std::string, std::unique_ptr<Paneled>> runs;
  const std::string key = name_of(::testing::TestParamInfo<WigleyCase>(c, 0));
  auto& r = runs[key];
  if (!r) r = std::make_unique<Paneled>(c);
  return *r;
}

class WigleyPaneling : public ::testing::TestWithParam<WigleyCase> {};

// The largest distance, at the cells' centres, of the database's bilinear
// facets from the analytic hull across its half-breadth.
float faceting_error(shared::ConstGrid db, const boats::WigleyHull& h) {
  float worst = 0.0f;
  for (int j = 1; j < db.jmax; ++j)
    for (int i = 1; i < db.imax; ++i) {
      const shared::Point c = shared::xyzuv(db, static_cast<float>(i) + 0.5f, static_cast<float>(j) + 0.5f);
      if (c.y < 0.0f) continue;
      const float zh = static_cast<float>(boats::wigley_half_breadth(h, c.x, c.y));
      worst = std::max(worst, std::fabs(std::fabs(c.z) - zh));
    }
  return worst;
}

TEST_P(WigleyPaneling, TheNetworksLieOnTheHullAndCloseIt) {
  const WigleyCase c = GetParam();
  const Paneled& p = paneled(c);
  ASSERT_EQ(p.run.status, 0) << p.run.out.str();
  const std::string out = p.run.out.str();
  ASSERT_NE(out.find(" panhl run time ="), std::string::npos) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  EXPECT_EQ(out.find("warning in"), std::string::npos) << out;

  const boats::WigleyHull h;
  const float l = 10.0f, tol = 1e-6f * l;
  const float facets = faceting_error(p.rest, h);
  const int half = (p.jihl + 1) / 2;
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j <= p.nj; ++j)
      for (int i = 1; i <= p.ni; ++i) {
        SCOPED_TRACE(testing::Message() << "side " << side << " i " << i << " j " << j);
        const float u = p.u(i, j, side), v = p.v(i, j, side);
        // On the database at the case's attitude where its parameters say.
        const shared::Point s = shared::xyzuv(p.now, u, v);
        const Vec3 r = p.point(i, j, side);
        EXPECT_LE(shared::distance(r, {s.x, s.y, s.z}), tol);
        EXPECT_GE(u, 1.0f);
        EXPECT_LE(u, static_cast<float>(p.iihl));
        EXPECT_GE(v, side == 1 ? static_cast<float>(half) : 1.0f);
        EXPECT_LE(v, side == 1 ? static_cast<float>(p.jihl) : static_cast<float>(half));
        // At rest, on the analytic hull within the facets' error; port is
        // the side z < 0.
        const shared::Point a = shared::xyzuv(p.rest, u, v);
        const float zh = static_cast<float>(boats::wigley_half_breadth(h, a.x, std::max(a.y, 0.0f)));
        EXPECT_NEAR(std::fabs(a.z), zh, 1.5f * facets + tol);
        EXPECT_LE(side == 1 ? a.z : -a.z, tol);
      }
  // The first row is the cut waterline, point for point.
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= p.ni; ++i) {
      EXPECT_EQ(p.x(i, 1, side), p.xwl(i, side)) << side << " " << i;
      EXPECT_EQ(p.y(i, 1, side), p.ywl(i, side)) << side << " " << i;
      EXPECT_EQ(p.z(i, 1, side), p.zwl(i, side)) << side << " " << i;
    }
  // The stem, bottom and stern edges of the two sides are one line.
  for (int j = 1; j <= p.nj; ++j) {
    EXPECT_LE(shared::distance(p.point(1, j, 1), p.point(1, j, 2)), tol) << "stem " << j;
    EXPECT_LE(shared::distance(p.point(p.ni, j, 1), p.point(p.ni, j, 2)), tol) << "stern " << j;
  }
  for (int i = 1; i <= p.ni; ++i)
    EXPECT_LE(shared::distance(p.point(i, p.nj, 1), p.point(i, p.nj, 2)), tol) << "bottom " << i;
}

// The solver's panel (i, j) of a side: corners (i, j), (i + 1, j),
// (i + 1, j + 1), (i, j + 1), its area vector 4 p x q of the medians, its
// skew the distance of the corners from the mean plane over p + q.
struct Panel {
  Vec3 c, n;
  float area, skew;
};
Panel panel(Vec3 p1, Vec3 p2, Vec3 p3, Vec3 p4) {
  Panel r;
  r.c = 0.25f * ((p4 + p3) + (p2 + p1));
  const Vec3 a = 0.25f * (((p3 + p2) - p4) - p1), b = 0.25f * (((p4 + p3) - p1) - p2);
  r.n = 4.0f * shared::cross(a, b);
  r.area = shared::length(r.n);
  r.skew = std::fabs(shared::dot(p4 - r.c, (1.0f / r.area) * r.n)) / (shared::length(a) + shared::length(b));
  return r;
}

TEST_P(WigleyPaneling, ThePanelsFaceOutAndCoverTheWettedHull) {
  const WigleyCase c = GetParam();
  const Paneled& p = paneled(c);
  ASSERT_EQ(p.run.status, 0) << p.run.out.str();
  const boats::WigleyHull h;
  double volume = 0.0, wetted = 0.0;
  float smallest = 1e30f, total = 0.0f;
  int count = 0;
  for (int side = 1; side <= 2; ++side)
    for (int j = 1; j < p.nj; ++j)
      for (int i = 1; i < p.ni; ++i) {
        SCOPED_TRACE(testing::Message() << "side " << side << " solver panel " << i << " " << j);
        const Panel now = panel(p.solver_point(i, j, side), p.solver_point(i + 1, j, side),
                                p.solver_point(i + 1, j + 1, side), p.solver_point(i, j + 1, side));
        EXPECT_LT(now.skew, 0.5f);
        smallest = std::min(smallest, now.area);
        total += now.area;
        ++count;
        // Outward at rest: along the gradient of |z| - b(x) g(y) of the
        // analytic hull at the panel's centre, the side's sign for z.
        const Panel at_rest = panel(p.rest_point(i, j, side), p.rest_point(i + 1, j, side),
                                    p.rest_point(i + 1, j + 1, side), p.rest_point(i, j + 1, side));
        const double xc = at_rest.c.x, yc = std::max(at_rest.c.y, 0.0f);
        const double xi = 2.0 * xc / h.length - 1.0, eta = yc / h.draught;
        const double b = 0.5 * h.beam * (1.0 - xi * xi), g = 1.0 - eta * eta;
        const double grad[3] = {0.5 * h.beam * 2.0 * xi * 2.0 / h.length * g, b * 2.0 * eta / h.draught,
                                side == 1 ? -1.0 : 1.0};
        EXPECT_GT(grad[0] * at_rest.n.x + grad[1] * at_rest.n.y + grad[2] * at_rest.n.z, 0.0);
        // The divergence theorem with the field (0, y, 0), which vanishes
        // on the waterplane.
        volume += static_cast<double>(now.c.y) * now.n.y;
        wetted += now.area;
      }
  EXPECT_GT(smallest, 1e-3f * total / static_cast<float>(count));
  if (c.heel == 0.0f) {
    const boats::Hydrostatics exact = boats::wigley_hydrostatics(h);
    EXPECT_NEAR(volume, (4.0 / 9.0) * h.length * h.beam * h.draught, 0.01 * exact.volume);
    EXPECT_NEAR(wetted, exact.wetted_area, 0.01 * exact.wetted_area);
  }
}

INSTANTIATE_TEST_SUITE_P(DataSets, WigleyPaneling,
                         ::testing::Values(WigleyCase{1, false, 0.0f}, WigleyCase{2, false, 0.0f},
                                           WigleyCase{2, true, 0.0f}, WigleyCase{2, false, 10.0f},
                                           WigleyCase{2, true, 10.0f}),
                         name_of);

}  // namespace
}  // namespace tornev::test
