// The point solver on plane networks: the still uniform grid, the closed-
// form step of the first visited point in each sweep order, fixed edges,
// parameters past the network, and the guarded degenerate cells.
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixture.hpp"
#include "shared/uvsolv.hpp"

namespace {

using gridtest::Controls;
using gridtest::Net;
using gridtest::Params;

// A uniform grid on the plane network (k, l, 0): u = i, v = j, x = i, y = j.
struct Plane {
  int ni, nj;
  Net net, g;
  Params uv;
  Controls c;
  Plane(int ni_, int nj_, float phi = 0.0f)
      : ni(ni_), nj(nj_), net(gridtest::plane(ni, nj)), g(gridtest::plane(ni, nj)), uv(ni, nj), c(ni, nj) {
    c.phi.fill(phi);
  }
  shared::Residuals sweep(float omega, int iter) {
    return shared::uvsolv(net.grid(), uv.view(), g.grid(), c.view(), omega, iter);
  }
};

TEST(Uvsolv, UniformPlaneGridStaysWithZeroResiduals) {
  Plane p(6, 5);
  const shared::Residuals r = p.sweep(0.7f, 1);
  EXPECT_EQ(r.resrms, 0.0f);
  EXPECT_EQ(r.resmax, 0.0f);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(p.uv.u(i, j), static_cast<float>(i));
      EXPECT_EQ(p.g.x(i, j), static_cast<float>(i));
    }
}

// With phi = 1 (w = 0.25, D = 2.25) the first visited point moves by
// omega 0.5/2.25 in u; with phi = 4 (w = 2, D = 4) by 0.5 omega; v stays.
// The first visited point names the sweep order of iter.
TEST(Uvsolv, FirstVisitedPointStepAndSweepOrder) {
  struct Case {
    int iter, i, j;
  };
  const Case order[] = {{1, 2, 2}, {2, 5, 2}, {3, 2, 4}, {4, 5, 4}, {5, 2, 2}, {0, 5, 4}, {-3, 5, 4}};
  for (float phi : {1.0f, 4.0f}) {
    const float step = phi == 1.0f ? 0.5f / 2.25f : 0.5f;
    for (const Case c : order) {
      Plane p(6, 5, phi);
      const float omega = 0.6f;
      p.sweep(omega, c.iter);
      EXPECT_FLOAT_EQ(p.uv.u(c.i, c.j), static_cast<float>(c.i) + omega * step) << phi << " " << c.iter;
      EXPECT_FLOAT_EQ(p.g.x(c.i, c.j), p.uv.u(c.i, c.j));
      EXPECT_EQ(p.uv.v(c.i, c.j), static_cast<float>(c.j));
    }
  }
}

TEST(Uvsolv, EdgePointsNeverMove) {
  Plane p(5, 4, 3.0f);
  p.c.psi.fill(-2.0f);
  for (int iter = 1; iter <= 8; ++iter) p.sweep(0.9f, iter);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) {
      if (i != 1 && i != 5 && j != 1 && j != 4) continue;
      EXPECT_EQ(p.uv.u(i, j), static_cast<float>(i));
      EXPECT_EQ(p.uv.v(i, j), static_cast<float>(j));
      EXPECT_EQ(p.g.x(i, j), static_cast<float>(i));
      EXPECT_EQ(p.g.y(i, j), static_cast<float>(j));
    }
}

// A parameter pushed past the network stays stored as computed; the point
// itself stays on the network's edge.
TEST(Uvsolv, ParameterPastTheNetworkIsStoredThePointClamped) {
  Plane p(3, 3, 4.0f);
  const shared::Residuals r = p.sweep(3.0f, 1);  // step 0.5 omega = 1.5
  EXPECT_FLOAT_EQ(p.uv.u(2, 2), 3.5f);
  EXPECT_EQ(p.g.x(2, 2), 3.0f);
  EXPECT_FLOAT_EQ(r.resmax, 1.0f);  // moved 1 against a neighbour distance 1
  EXPECT_FLOAT_EQ(r.resrms, 1.0f);
}

// Cells with J = 0 (collinear neighbours) or D = 0 (all neighbours on the
// point) would divide by zero: the point keeps u, v and x, y, z, the
// residuals stay 0. A grid without interior gives 0, not 0/0.
TEST(Uvsolv, DegenerateCellsAndGridsWithoutInterior) {
  struct Case {
    const char* what;
    float yscale, xscale;  // the grid's points (xscale i, yscale j, 0)
  };
  for (const Case c : {Case{"collinear: J = 0", 0.0f, 1.0f}, Case{"coincident: D = 0", 0.0f, 0.0f}}) {
    Plane p(5, 5, 2.0f);
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 5; ++i) {
        p.g.x(i, j) = c.xscale * static_cast<float>(i);
        p.g.y(i, j) = c.yscale * static_cast<float>(j);
      }
    const shared::Residuals r = p.sweep(0.5f, 1);
    EXPECT_EQ(r.resrms, 0.0f) << c.what;
    EXPECT_EQ(r.resmax, 0.0f) << c.what;
    EXPECT_EQ(p.uv.u(3, 3), 3.0f) << c.what;
    EXPECT_EQ(p.g.x(3, 3), c.xscale * 3.0f) << c.what;
  }
  Plane thin(2, 6, 1.0f);
  const shared::Residuals r = thin.sweep(0.5f, 1);
  EXPECT_EQ(r.resrms, 0.0f);
  EXPECT_EQ(r.resmax, 0.0f);
}

// A point lying on one of its neighbours has no length to measure its move
// by: it moves but adds nothing to the residuals.
TEST(Uvsolv, PointOnANeighbourAddsNothingToTheResiduals) {
  Plane p(3, 3, 1.0f);
  p.g.y(2, 1) = 2.0f;  // the neighbour below sits on the point (2, 2)
  const shared::Residuals r = p.sweep(0.5f, 1);
  EXPECT_NE(p.uv.u(2, 2), 2.0f);
  EXPECT_EQ(r.resrms, 0.0f);
  EXPECT_EQ(r.resmax, 0.0f);
}

}  // namespace
