// Points projected onto plates cell by cell (surfproj) and through the
// triangles that split the cells (surftris): a point above a cell, a walk
// from the nearest centroids across the cells to the one that holds the
// point, a point beyond the open edge, walks held to their first cell, a
// direction field along the plate, and the two chained.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "appendages/projection/walk.hpp"
#include "support/projection_meshes.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

using projection::PointSet;
using projection::Walking;

// n points on one line.
struct Points {
  shared::Array<float, 2> x, y, z, d, px, py, pz, u, v;
  shared::Array<std::int32_t, 2> iprj;
  PointSet set;

  explicit Points(const std::vector<Vec3>& p) {
    const int n = static_cast<int>(p.size());
    for (auto* a : {&x, &y, &z, &d, &px, &py, &pz, &u, &v}) a->allocate(n, 1);
    iprj.allocate(n, 1);
    for (int i = 1; i <= n; ++i) x(i, 1) = p[i - 1].x, y(i, 1) = p[i - 1].y, z(i, 1) = p[i - 1].z;
    set = {x.view(), y.view(), z.view(), iprj.view(), d.view(), px.view(), py.view(), pz.view(), u.view(), v.view()};
  }
  Vec3 projection(int i) const { return {px(i, 1), py(i, 1), pz(i, 1)}; }
};

// Which projection a case runs.
enum class Kind { cells, triangles };

struct Projection {
  std::ostringstream text;
  shared::Printer out{text};

  void project(Kind k, const CombinedMesh& m, const Points& p, Walking w, int idebug = 0) {
    if (k == Kind::cells)
      projection::surfproj(m, p.set, w);
    else
      projection::surftris(out, m, p.set, w, idebug);
  }
  std::string output() {
    out.flush();
    return text.str();
  }
};

// A plate of 5 by 4 points a unit apart in z = 0, normals up.
MeshStore unit_plate() {
  MeshStore s(5, 4);
  plate(s, [](int i, int j) { return Vec3{static_cast<float>(i - 1), static_cast<float>(j - 1), 0}; }, {0, 0, 1});
  return s;
}

// One row of cells: ten narrow ones from x = 0 to 1, then one to x = 21;
// the nine nearest centroids of a point over the wide cell are narrow cells.
MeshStore strip() {
  MeshStore s(12, 2);
  plate(
      s, [](int i, int j) { return Vec3{i <= 11 ? 0.1f * static_cast<float>(i - 1) : 21.0f, static_cast<float>(j - 1), 0}; },
      {0, 0, 1});
  return s;
}

class Projections : public ::testing::TestWithParam<Kind> {};

// A point at height h above (or below) the plate's point of parameters
// (u, v).
struct Above {
  float u, v, h;
};

// The plate of 5 by 4 points tilted in space: rows a unit apart along
// (0.36, 0.48, 0.8), columns half a unit apart along (0.8, -0.6, 0), its
// normal (0.48, 0.64, -0.6) the cross product of the two.
const Vec3 kOrigin{2.0f, -1.0f, 3.0f}, kRow{0.36f, 0.48f, 0.8f}, kColumn{0.4f, -0.3f, 0.0f},
    kNormal{0.48f, 0.64f, -0.6f};

Vec3 on_tilted_plate(float u, float v) { return kOrigin + (u - 1.0f) * kRow + (v - 1.0f) * kColumn; }

MeshStore tilted_plate() {
  MeshStore s(5, 4);
  plate(s, [](int i, int j) { return on_tilted_plate(static_cast<float>(i), static_cast<float>(j)); }, kNormal);
  return s;
}

// Points placed by their parameters and heights over every part of the
// plate, on both faces: each lands at its foot, at the parameters it was
// placed by, its distance its height.
TEST_P(Projections, PointsOffATiltedPlateLandAtTheirFeet) {
  const Above cases[] = {{2.5f, 2.5f, 0.3f},  {4.25f, 1.5f, -0.2f}, {1.1f, 3.9f, 0.05f}, {4.9f, 1.05f, -1.0f},
                         {3.3f, 2.2f, 0.0f},  {1.5f, 1.5f, 2.0f},   {4.6f, 3.7f, 0.45f}, {2.05f, 3.4f, -0.6f},
                         {3.75f, 1.25f, 0.1f}};
  MeshStore s = tilted_plate();
  std::vector<Vec3> at;
  for (const Above& c : cases) at.push_back(on_tilted_plate(c.u, c.v) + c.h * kNormal);
  Points p(at);
  Projection r;
  r.project(GetParam(), s.mesh, p, {.mode = 0, .maxstp = 9});
  for (int k = 1; k <= static_cast<int>(at.size()); ++k) {
    const Above& c = cases[k - 1];
    SCOPED_TRACE(std::to_string(c.u) + " " + std::to_string(c.v) + " " + std::to_string(c.h));
    EXPECT_EQ(p.iprj(k, 1), 1);
    EXPECT_NEAR(p.u(k, 1), c.u, 2.0e-5f);
    EXPECT_NEAR(p.v(k, 1), c.v, 2.0e-5f);
    EXPECT_NEAR(p.d(k, 1), std::fabs(c.h), 2.0e-6f);
    const Vec3 foot = on_tilted_plate(c.u, c.v);
    EXPECT_NEAR(p.projection(k).x, foot.x, 2.0e-6f);
    EXPECT_NEAR(p.projection(k).y, foot.y, 2.0e-6f);
    EXPECT_NEAR(p.projection(k).z, foot.z, 2.0e-6f);
  }
  EXPECT_EQ(r.output(), "");
}

// Points over the strip's wide cell and its narrow ones: the walks from
// the nearest centroids reach the cell under each point, whose parameter
// along the strip follows from x on its own cell (a tenth of a unit for
// the first ten, twenty units for the last).
TEST_P(Projections, WalksCrossFromTheNearestCentroidsToTheCellUnderThePoint) {
  const Vec3 at[] = {{1.5f, 0.5f, 0.2f}, {5.0f, 0.1f, -0.3f}, {12.0f, 0.75f, 1.0f}, {20.5f, 0.9f, 0.05f},
                     {0.35f, 0.4f, 0.2f}, {0.97f, 0.6f, -0.1f}, {1.02f, 0.3f, 0.4f}};
  MeshStore s = strip();
  Points p(std::vector<Vec3>(std::begin(at), std::end(at)));
  Projection r;
  r.project(GetParam(), s.mesh, p, {.mode = 0, .maxstp = 14});
  for (int k = 1; k <= static_cast<int>(std::size(at)); ++k) {
    const Vec3 a = at[k - 1];
    SCOPED_TRACE(std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.z));
    const float u = a.x <= 1.0f ? 1.0f + 10.0f * a.x : 11.0f + (a.x - 1.0f) / 20.0f;
    EXPECT_EQ(p.iprj(k, 1), 1);
    EXPECT_NEAR(p.u(k, 1), u, 1.0e-5f);
    EXPECT_NEAR(p.v(k, 1), 1.0f + a.y, 1.0e-5f);
    EXPECT_NEAR(p.d(k, 1), std::fabs(a.z), 1.0e-6f);
    EXPECT_NEAR(p.projection(k).x, a.x, 2.0e-5f);  // from u, whose last bit is 20 units long
    EXPECT_NEAR(p.projection(k).y, a.y, 1.0e-6f);
    EXPECT_NEAR(p.projection(k).z, 0.0f, 1.0e-6f);
  }
  EXPECT_EQ(r.output(), "");
}

TEST_P(Projections, AWalkHeldToItsFirstCellGivesTheNearestCentroid) {
  MeshStore s = strip();
  Points p({{1.5f, 0.5f, 0.2f}});
  Projection r;
  r.project(GetParam(), s.mesh, p, {.mode = 0, .maxstp = 1});
  EXPECT_EQ(p.iprj(1, 1), -1);
  EXPECT_FLOAT_EQ(p.u(1, 1), 10.5f);
  EXPECT_FLOAT_EQ(p.v(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(p.projection(1).x, 0.95f);
  EXPECT_NEAR(p.d(1, 1), std::sqrt(0.55 * 0.55 + 0.2 * 0.2), 1.0e-6);
  EXPECT_EQ(r.output(), GetParam() == Kind::cells ? "" : "surftris: error projecting point ip=    1 jp=    1\n");
}

TEST_P(Projections, APointBeyondAnOpenEdgeGetsTheNearestCentroid) {
  MeshStore s = strip();
  Points p({{-5.0f, 0.5f, 0.2f}});
  Projection r;
  r.project(GetParam(), s.mesh, p, {.mode = 0, .maxstp = 14});
  EXPECT_EQ(p.iprj(1, 1), -1);
  EXPECT_FLOAT_EQ(p.u(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(p.v(1, 1), 1.5f);
  EXPECT_FLOAT_EQ(p.projection(1).x, 0.05f);
  EXPECT_NEAR(p.d(1, 1), std::sqrt(5.05 * 5.05 + 0.2 * 0.2), 1.0e-5);
  EXPECT_EQ(r.output(), GetParam() == Kind::cells ? "" : "surftris: error projecting point ip=    1 jp=    1\n");
}

TEST_P(Projections, ADirectionFieldAlongThePlatePlacesNothing) {
  MeshStore s = unit_plate();
  Points p({{1.5f, 1.5f, 0.3f}});
  Projection r;
  r.project(GetParam(), s.mesh, p, {.mode = 1, .maxstp = 9});
  EXPECT_EQ(p.iprj(1, 1), -1);
  EXPECT_FLOAT_EQ(p.u(1, 1), 2.5f);
  EXPECT_FLOAT_EQ(p.v(1, 1), 2.5f);
  EXPECT_NEAR(p.d(1, 1), 0.3f, 1.0e-6f);
}

// Points already projected are left as they are; one that failed before
// is projected again; one that is not a number is not projected at all.
TEST_P(Projections, OnlyPointsBelowStatusOneAreProjectedAndThoseThatAreNumbers) {
  MeshStore s = unit_plate();
  Points p({{1.5f, 1.5f, 0.3f}, {1.5f, 1.5f, 0.3f}, {2.5f, 1.5f, 0.3f}, {NAN, 1.5f, 0.3f}});
  for (int i = 1; i <= 3; ++i) p.u(i, 1) = p.v(i, 1) = p.d(i, 1) = p.px(i, 1) = -3.0f;
  p.iprj(1, 1) = 1, p.iprj(2, 1) = 2, p.iprj(3, 1) = -1;
  Projection r;
  r.project(GetParam(), s.mesh, p, {.mode = 0, .maxstp = 9});
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(p.iprj(i, 1), i);
    EXPECT_EQ(p.u(i, 1), -3.0f);
    EXPECT_EQ(p.d(i, 1), -3.0f);
    EXPECT_EQ(p.px(i, 1), -3.0f);
  }
  EXPECT_EQ(p.iprj(3, 1), 1);
  EXPECT_NEAR(p.u(3, 1), 3.5f, 1.0e-5f);
  EXPECT_EQ(p.iprj(4, 1), 0);
  EXPECT_EQ(p.d(4, 1), 0.0f);
  EXPECT_TRUE(std::isnan(p.px(4, 1)));
  EXPECT_EQ(r.output(), GetParam() == Kind::cells ? "" : "surftris: error projecting point ip=    4 jp=    1\n");
}

INSTANTIATE_TEST_SUITE_P(CellsAndTriangles, Projections, ::testing::Values(Kind::cells, Kind::triangles),
                         [](const ::testing::TestParamInfo<Kind>& p) {
                           return std::string(p.param == Kind::cells ? "Cells" : "Triangles");
                         });

// One cell across which the point normals turn over: the cell's iteration
// meets a direction of no length at its centre and fails, the triangles
// place the point, and chained the second projection places what the
// first left.
TEST(Projections, WhatTheCellsLeaveTheTrianglesPlace) {
  MeshStore s(2, 2);
  plate(s, [](int i, int j) { return Vec3{static_cast<float>(i - 1), static_cast<float>(j - 1), 0}; }, {0, 0, 1});
  s.mesh.znphlfs(1, 2) = s.mesh.znphlfs(2, 2) = -1.0f;
  Points p({{0.6f, 0.2f, 0.3f}});
  Projection r;
  const Walking w{.mode = 0, .maxstp = 3};
  projection::surfproj(s.mesh, p.set, w);
  EXPECT_EQ(p.iprj(1, 1), -1);
  EXPECT_FLOAT_EQ(p.u(1, 1), 1.5f);
  projection::surftris(r.out, s.mesh, p.set, w, 0);
  EXPECT_EQ(p.iprj(1, 1), 1);
  EXPECT_NEAR(p.u(1, 1), 1.6f, 1.0e-5f);
  EXPECT_NEAR(p.v(1, 1), 1.2f, 1.0e-5f);
  EXPECT_NEAR(p.d(1, 1), 0.3f, 1.0e-6f);
  EXPECT_EQ(r.output(), "");
}

TEST(Projections, TheTrianglesTraceTheirCallsOfTri2QuadWhenAsked) {
  MeshStore s = unit_plate();
  Points p({{1.5f, 1.5f, 0.3f}});
  Projection r;
  projection::surftris(r.out, s.mesh, p.set, {.mode = 0, .maxstp = 9}, 1);
  const std::vector<std::string> l = lines_of(r.output());
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "surftris: calling tri2quad");
  EXPECT_EQ(l[1], "          for projection point ip=    1 jp=    1");
  EXPECT_EQ(l[2], "          onto surface panel   is=    2 js=    2");
  EXPECT_EQ(l[3], "tri2quad: number of good solutions ngood=    2");
}

// The candidates: nearest centroid first, ties to the lower j, then the
// lower i; cells without area are marked and never taken.
TEST(Projections, CandidatesAreTheNearestCentroidsTiesToTheLowerRowThenColumn) {
  MeshStore s(4, 3);
  plate(s, [](int i, int j) { return Vec3{static_cast<float>(i - 1), static_cast<float>(j - 1), 0}; }, {0, 0, 1});
  s.mesh.areahlfs(3, 2) = 0.0f;
  const projection::detail::Candidates c = projection::detail::nearest_cells(s.mesh, {1, 1, 0.5f}, true);
  ASSERT_EQ(c.n, 5);
  const int want[5][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}, {3, 1}};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(c.cell[static_cast<std::size_t>(k)].i, want[k][0]) << k;
    EXPECT_EQ(c.cell[static_cast<std::size_t>(k)].j, want[k][1]) << k;
  }
  EXPECT_EQ(s.mesh.ifhlfs(3, 2), 1);
  EXPECT_EQ(s.mesh.ifhlfs(1, 1), 0);
  EXPECT_FLOAT_EQ(s.mesh.wkhlfs(2, 2), std::sqrt(0.75f));
}

}  // namespace
}  // namespace tornev::test
