// The relaxation sweep on the hull surface and the projection it falls
// back on: foot points on a plane and a cylinder, on the window's edge and
// on a collapsed panel; a flat uniform patch is a fixed point; every point
// a sweep moves is the database's surface at its parameters, moved as the
// kernel's point solver moves it; parameters stay in their side's half; a
// failed projection leaves its point where it was and fails the sweep; a
// point of no denominator or of no length to measure by adds nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hull_surface_fixture.hpp"
#include "shared/uvsolv.hpp"

namespace tornev::test {
namespace {

using hullpanel::Projection;
using hullpanel::Window;

constexpr int kStarboard = 2;

Vec3 vec(shared::Point p) { return {p.x, p.y, p.z}; }

// ------------------------------------------------------------ projection

TEST(HullProjection, TheFootOfAPointOverAPlane) {
  Database db = plane(11, 9);
  const Projection q = hullpanel::hullproj(db.surface(), kStarboard, {3.3f, 0.7f, 1.6f});
  EXPECT_EQ(q.status, 1);
  EXPECT_NEAR(q.r.x, 3.3f, 1e-6f);
  EXPECT_NEAR(q.r.y, 0.0f, 1e-6f);
  EXPECT_NEAR(q.r.z, 1.6f, 1e-6f);
  EXPECT_NEAR(q.u, 4.3f, 1e-6f);
  EXPECT_NEAR(q.v, 3.4f, 1e-6f);
  EXPECT_NEAR(q.dist, 0.7f, 1e-6f);
}

TEST(HullProjection, TheFootOfAPointOutsideACylinderLiesBelowItOnTheFacets) {
  Database db = cylinder(21, 17, 1.0f, 10.0f);
  const float phi = 0.6f;
  const Vec3 p{4.1f, 1.3f * std::cos(phi), 1.3f * std::sin(phi)};
  const Projection q = hullpanel::hullproj(db.surface(), kStarboard, p);
  ASSERT_EQ(q.status, 1);
  EXPECT_LE(shared::distance(q.r, vec(shared::xyzuv(db.grid(), q.u, q.v))), 1e-5f);
  EXPECT_NEAR(q.r.x, p.x, 1e-5f);
  EXPECT_NEAR(std::atan2(q.r.z, q.r.y), phi, 1e-3f);
  EXPECT_NEAR(q.dist, 0.3f, 0.01f);  // the facets lie a little inside the circle
}

TEST(HullProjection, APointBeyondTheKeelLineSettlesOnTheWindowsEdge) {
  Database db = plane(11, 9);
  const Projection q = hullpanel::hullproj(db.surface(), kStarboard, {3.3f, 0.5f, -1.2f});
  EXPECT_EQ(q.status, 2);
  EXPECT_NEAR(q.r.x, 3.3f, 1e-6f);
  EXPECT_EQ(q.r.z, 0.0f);
  EXPECT_EQ(q.v, 5.0f);
}

TEST(HullProjection, ACollapsedPanelGivesItsCentroid) {
  Database db = plane(11, 9);
  for (auto [i, j] : {std::pair{4, 2}, {5, 2}, {4, 3}, {5, 3}}) db.x(i, j) = 3.5f, db.z(i, j) = 2.5f;
  const Window one{4, 5, 2, 3};
  const Projection q = hullpanel::prosrf(db.surface(), one, {3.5f, 0.4f, 2.5f}, 10);
  EXPECT_EQ(q.status, -1);
  EXPECT_EQ(q.r.x, db.xc(4, 2));
  EXPECT_EQ(q.r.z, db.zc(4, 2));
  EXPECT_EQ(q.u, 4.5f);
  EXPECT_EQ(q.v, 2.5f);
}

// A start that fails may leave a centroid nearer than the foot point that
// a later start finds: the foot point stands.
TEST(HullProjection, AFootPointFoundStandsAgainstANearerCentroidOfAFailedStart) {
  Database db = plane(11, 9);
  const Vec3 p{3.3f, 0.7f, 1.6f};
  // A far panel whose centroid lies at the point: the nearest start, which
  // its one allowed visit cannot take to the foot point.
  db.xc(8, 1) = p.x, db.yc(8, 1) = p.y, db.zc(8, 1) = p.z;
  const Projection q = hullpanel::prosrf(db.surface(), hullpanel::side_window(kStarboard, 11, 9), p, 1);
  EXPECT_EQ(q.status, 1);
  EXPECT_NEAR(q.r.x, 3.3f, 1e-6f);
  EXPECT_NEAR(q.r.z, 1.6f, 1e-6f);
}

TEST(HullProjection, AWindowOfOnePanelStartsFromIt) {
  Database db = plane(11, 9);
  const Projection q = hullpanel::prosrf(db.surface(), {4, 5, 2, 3}, {3.4f, -0.3f, 2.2f}, 10);
  EXPECT_EQ(q.status, 1);
  EXPECT_NEAR(q.u, 4.4f, 1e-6f);
  EXPECT_NEAR(q.v, 2.8f, 1e-6f);
}

// ------------------------------------------------------------ the sweep

// A patch of one side in arrays of its own, its points where its
// parameters put them on the database.
struct Patch {
  int ni, nj;
  shared::Array<float, 2> x, y, z, u, v, phi, psi;
  shared::Array<std::int32_t, 2> kproj;
  Patch(int ni_, int nj_) : ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z, &u, &v, &phi, &psi}) a->allocate(ni, nj);
    kproj.allocate(ni, nj);
  }
  shared::Grid grid() { return {x.view(), y.view(), z.view(), ni, nj}; }
  shared::UV uv() { return {u.view(), v.view()}; }
  shared::Controls controls() { return {phi.view(), psi.view()}; }
  void on(Database& db) { shared::xyzuv(db.grid(), uv(), grid()); }
  hullpanel::Sweep sweep(Database& db, Printing& p, float omega, int iter) {
    float tproj = 0.0f;
    return hullpanel::hullsolv(p.t.out, db.surface(), kStarboard, grid(), uv(), controls(), kproj.view(), omega,
                               iter, tproj);
  }
};

// On the starboard half of a cylinder: u from 3 across 13 stations, v from
// the waterline to the keel line, the interior disturbed.
Patch disturbed(Database& db) {
  Patch p(13, 9);
  for (int j = 1; j <= p.nj; ++j)
    for (int i = 1; i <= p.ni; ++i) {
      const bool edge = i == 1 || i == p.ni || j == 1 || j == p.nj;
      p.u(i, j) = 2.0f + static_cast<float>(i) + (edge ? 0.0f : 0.3f * std::sin(1.7f * static_cast<float>(i * j)));
      p.v(i, j) = 1.0f + static_cast<float>(j - 1) * static_cast<float>(db.keel() - 1) / static_cast<float>(p.nj - 1) +
                  (edge ? 0.0f : 0.2f * std::cos(2.3f * static_cast<float>(i + j)));
    }
  p.on(db);
  return p;
}

TEST(HullSweep, AFlatUniformPatchIsAFixedPoint) {
  Database db = plane(11, 9);
  Patch p(7, 5);
  for (int j = 1; j <= p.nj; ++j)
    for (int i = 1; i <= p.ni; ++i) p.u(i, j) = static_cast<float>(i + 1), p.v(i, j) = static_cast<float>(j);
  p.on(db);
  const Patch before = p;
  Printing out;
  for (int iter = 1; iter <= 4; ++iter) {
    const hullpanel::Sweep s = p.sweep(db, out, 0.7f, iter);
    EXPECT_EQ(s.istat, 0);
    EXPECT_EQ(s.resmax, 0.0f);
  }
  for (int j = 1; j <= p.nj; ++j)
    for (int i = 1; i <= p.ni; ++i) {
      EXPECT_EQ(p.x(i, j), before.x(i, j));
      EXPECT_EQ(p.z(i, j), before.z(i, j));
      EXPECT_EQ(p.u(i, j), before.u(i, j));
      EXPECT_EQ(p.v(i, j), before.v(i, j));
    }
}

TEST(HullSweep, MovesEveryPointAsTheKernelsPointSolverOntoTheSurfaceAtItsParameters) {
  Database db = cylinder(21, 17, 1.0f, 10.0f);
  Patch p = disturbed(db), kernel = disturbed(db);
  for (int j = 2; j < p.nj; ++j)
    for (int i = 2; i < p.ni; ++i)
      p.phi(i, j) = kernel.phi(i, j) = 0.2f * static_cast<float>(i - 7),
      p.psi(i, j) = kernel.psi(i, j) = -0.1f * static_cast<float>(j);
  Printing out;
  for (int iter = 1; iter <= 8; ++iter) {
    const hullpanel::Sweep s = p.sweep(db, out, 0.6f, iter);
    ASSERT_EQ(s.istat, 0);
    shared::uvsolv(db.grid(), kernel.uv(), kernel.grid(), kernel.controls(), 0.6f, iter);
  }
  for (int j = 1; j <= p.nj; ++j)
    for (int i = 1; i <= p.ni; ++i) {
      SCOPED_TRACE(testing::Message() << i << " " << j);
      EXPECT_EQ(p.kproj(i, j), 0);
      EXPECT_EQ(p.u(i, j), kernel.u(i, j));
      EXPECT_EQ(p.v(i, j), kernel.v(i, j));
      const shared::Point s = shared::xyzuv(db.grid(), p.u(i, j), p.v(i, j));
      EXPECT_EQ(p.x(i, j), s.x);
      EXPECT_EQ(p.y(i, j), s.y);
      EXPECT_EQ(p.z(i, j), s.z);
    }
}

// Controls that pull every point far outward: the parameters stop at the
// database's ends and at the side's half, the keel line.
TEST(HullSweep, TheParametersStayInTheirSidesHalf) {
  Database db = cylinder(21, 17, 1.0f, 10.0f);
  Patch p = disturbed(db);
  for (int j = 2; j < p.nj; ++j)
    for (int i = 2; i < p.ni; ++i) p.phi(i, j) = (i < 7 ? -1.0f : 1.0f) * 40.0f, p.psi(i, j) = 40.0f;
  Printing out;
  for (int iter = 1; iter <= 20; ++iter) p.sweep(db, out, 0.7f, iter);
  bool reached = false;
  for (int j = 2; j < p.nj; ++j)
    for (int i = 2; i < p.ni; ++i) {
      EXPECT_GE(p.u(i, j), 1.0f);
      EXPECT_LE(p.u(i, j), 21.0f);
      EXPECT_GE(p.v(i, j), 1.0f);
      EXPECT_LE(p.v(i, j), 9.0f);
      reached = reached || p.v(i, j) == 9.0f || p.u(i, j) == 21.0f || p.u(i, j) == 1.0f;
      const shared::Point s = shared::xyzuv(db.grid(), p.u(i, j), p.v(i, j));
      EXPECT_EQ(p.x(i, j), s.x);
      EXPECT_EQ(p.z(i, j), s.z);
    }
  EXPECT_TRUE(reached);
}

// A patch on one straight line of the plane: no metric at any interior
// point, which moves in space and is projected. Where the database has no
// normals the projection fails.
struct Collinear {
  Database db = plane(11, 9);
  Patch p{5, 3};
  Collinear() {
    for (int j = 1; j <= p.nj; ++j)
      for (int i = 1; i <= p.ni; ++i) p.u(i, j) = 1.0f + static_cast<float>(i) + 0.5f * static_cast<float>(j), p.v(i, j) = 3.0f;
    p.on(db);
    for (int j = 1; j <= db.nj; ++j)
      for (int i = 1; i <= 5; ++i) db.dsn(i, j) = 0.0f;  // x up to 4
  }
};

TEST(HullSweep, AFailedProjectionLeavesItsPointAndFailsTheSweepThoughLaterOnesSucceed) {
  Collinear c;
  const Patch before = c.p;
  Printing out;
  const hullpanel::Sweep s = c.p.sweep(c.db, out, 0.7f, 1);
  EXPECT_EQ(s.istat, -1);
  EXPECT_EQ(c.p.kproj(2, 2), -1);
  for (auto a : {&Patch::x, &Patch::y, &Patch::z, &Patch::u, &Patch::v})
    EXPECT_EQ((c.p.*a)(2, 2), (before.*a)(2, 2));
  // The last point of the sweep, x = 5, projected onto the plane.
  EXPECT_EQ(c.p.kproj(4, 2), 1);
  const shared::Point q = shared::xyzuv(c.db.grid(), c.p.u(4, 2), c.p.v(4, 2));
  EXPECT_EQ(c.p.x(4, 2), q.x);
  EXPECT_EQ(c.p.y(4, 2), q.y);
  EXPECT_EQ(c.p.z(4, 2), q.z);
  EXPECT_NE(out.printed().find("error in hullsolv, projecting relaxed point i,j=    2    2"), std::string::npos)
      << out.printed();
}

TEST(HullSweep, APointWithoutDenominatorStaysAndOneOnItsNeighbourCountsNothing) {
  Database db = plane(11, 9);
  Patch p(3, 3);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) p.u(i, j) = 4.0f, p.v(i, j) = 3.0f;  // every neighbour at one point
  p.u(2, 2) = 4.5f;
  p.on(db);
  Printing out;
  hullpanel::Sweep s = p.sweep(db, out, 0.7f, 1);
  EXPECT_EQ(p.u(2, 2), 4.5f);
  EXPECT_EQ(s.resmax, 0.0f);
  EXPECT_EQ(s.resrms, 0.0f);
  // The centre on its east neighbour: it moves, and has no length to
  // measure the move by.
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i) p.u(i, j) = 3.0f + static_cast<float>(i), p.v(i, j) = 1.0f + static_cast<float>(j);
  p.u(2, 2) = 6.0f;
  p.on(db);
  s = p.sweep(db, out, 0.7f, 1);
  EXPECT_NE(p.u(2, 2), 6.0f);
  EXPECT_EQ(s.resmax, 0.0f);
  EXPECT_EQ(s.resrms, 0.0f);
  // A patch without interior points.
  Patch flat(4, 2);
  s = flat.sweep(db, out, 0.7f, 1);
  EXPECT_EQ(s.resrms, 0.0f);
  EXPECT_EQ(s.istat, 0);
}

}  // namespace
}  // namespace tornev::test
