// Surface evaluation at real-valued indices, edge parameters in space and
// in (u, v), transfinite interpolation and the algebraic start grid.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "grid_fixture.hpp"
#include "shared/surface.hpp"

namespace {

using gridtest::Edges;
using gridtest::Net;
using gridtest::Params;
using shared::Point;

// A doubly curved network: a patch of the sphere of radius 5, unevenly
// spaced in both directions.
Net sphere_patch(int ni, int nj) {
  return Net(ni, nj, [](int i, int j) {
    const float a = 0.1f * static_cast<float>(i * i) / 4.0f, b = 0.15f * static_cast<float>(j);
    return Point{5.0f * std::cos(b) * std::cos(a), 5.0f * std::cos(b) * std::sin(a), 5.0f * std::sin(b)};
  });
}

TEST(Xyzuv, ExactAtTheNetworkPoints) {
  Net n = sphere_patch(5, 4);
  for (int j = 1; j <= 4; ++j)
    for (int i = 1; i <= 5; ++i) {
      const Point p = shared::xyzuv(n.grid(), static_cast<float>(i), static_cast<float>(j));
      EXPECT_EQ(p.x, n.x(i, j));
      EXPECT_EQ(p.y, n.y(i, j));
      EXPECT_EQ(p.z, n.z(i, j));
    }
}

// Parameters outside the network are limited onto its edges, infinite
// ones too; one that is not a number counts as 1 and is reported.
TEST(Xyzuv, ClampedOutsideAndNotANumberCountsAsTheFirstIndex) {
  Net n = sphere_patch(5, 4);
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float u, v;
    int i, j;  // the network point it must give
  };
  for (const Case c : {Case{0.5f, 2.0f, 1, 2}, Case{8.0f, 2.0f, 5, 2}, Case{3.0f, -inf, 3, 1},
                       Case{inf, inf, 5, 4}, Case{nan, 3.0f, 1, 3}, Case{2.0f, nan, 2, 1}}) {
    const Point p = shared::xyzuv(n.grid(), c.u, c.v);
    EXPECT_EQ(p.x, n.x(c.i, c.j)) << c.u << " " << c.v;
    EXPECT_EQ(p.y, n.y(c.i, c.j)) << c.u << " " << c.v;
    EXPECT_EQ(p.z, n.z(c.i, c.j)) << c.u << " " << c.v;
  }
  Params uv(2, 1);
  uv.u(1, 1) = nan, uv.v(2, 1) = nan;
  Net out(2, 1);
  EXPECT_EQ(shared::xyzuv(n.grid(), uv.view(), out.grid()), 2);
  EXPECT_EQ(out.x(1, 1), n.x(1, 1));
  EXPECT_EQ(out.x(2, 1), n.x(2, 1));
}

TEST(Xyzuv, CellMeanAndTheLastCell) {
  Net n = sphere_patch(5, 4);
  const Point p = shared::xyzuv(n.grid(), 1.5f, 1.5f);
  EXPECT_FLOAT_EQ(p.x, 0.25f * (n.x(1, 1) + n.x(2, 1) + n.x(1, 2) + n.x(2, 2)));
  EXPECT_FLOAT_EQ(p.z, 0.25f * (n.z(1, 1) + n.z(2, 1) + n.z(1, 2) + n.z(2, 2)));
  const Point q = shared::xyzuv(n.grid(), 5.0f, 3.5f);
  EXPECT_FLOAT_EQ(q.y, 0.5f * (n.y(5, 3) + n.y(5, 4)));
}

TEST(Xyzst, EvenEdgesCollapsedEdgesAndEnds) {
  // Edge j = 1 evenly spaced along x, edge j = 3 unevenly, edge i = 1 a
  // single point (a pole).
  Net g(4, 3, [](int i, int j) {
    const float x = j == 3 ? static_cast<float>((i - 1) * (i - 1)) : static_cast<float>(i - 1);
    return Point{i == 1 ? 0.0f : x, i == 1 ? 0.0f : static_cast<float>(j - 1), 0.0f};
  });
  Edges e(4, 3);
  shared::xyzst(g.grid(), e.view());
  for (int i = 1; i <= 4; ++i) EXPECT_FLOAT_EQ(e.sss(i, 1), static_cast<float>(i - 1) / 3.0f);
  EXPECT_EQ(e.sss(1, 2), 0.0f);
  EXPECT_FLOAT_EQ(e.sss(4, 2), 1.0f);
  for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(e.ttt(j, 1), static_cast<float>(j - 1) / 2.0f);  // pole
  EXPECT_FLOAT_EQ(e.ttt(2, 2), 1.0f / (1.0f + std::sqrt(37.0f)));
}

TEST(Uvst, LengthsInTheParameterPlane) {
  Params uv(3, 2);
  uv.u(2, 1) = 1.5f;  // edge j = 1: steps 0.5 and 1.5
  Edges e(3, 2);
  shared::uvst(uv.view(), 3, 2, e.view());
  EXPECT_FLOAT_EQ(e.sss(2, 1), 0.25f);
  EXPECT_FLOAT_EQ(e.sss(2, 2), 0.5f);
  EXPECT_FLOAT_EQ(e.ttt(2, 1), 1.0f);
}

// A (u, v) grid bilinear in i and j comes back from its edges when the
// edge parameters are uniform.
TEST(Uvtfi, ReproducesABilinearParameterGrid) {
  const int ni = 6, nj = 5;
  Params uv(ni, nj), ref(ni, nj);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const float s = static_cast<float>(i - 1) / (ni - 1), t = static_cast<float>(j - 1) / (nj - 1);
      ref.u(i, j) = 1.0f + 3.0f * s + 0.5f * t + 0.8f * s * t;
      ref.v(i, j) = 2.0f - 1.0f * s + 4.0f * t + 0.3f * s * t;
      const bool edge = i == 1 || i == ni || j == 1 || j == nj;
      uv.u(i, j) = edge ? ref.u(i, j) : -99.0f;
      uv.v(i, j) = edge ? ref.v(i, j) : -99.0f;
    }
  Edges e(ni, nj);
  for (int i = 1; i <= ni; ++i) e.sss(i, 1) = e.sss(i, 2) = static_cast<float>(i - 1) / (ni - 1);
  for (int j = 1; j <= nj; ++j) e.ttt(j, 1) = e.ttt(j, 2) = static_cast<float>(j - 1) / (nj - 1);
  shared::uvtfi(uv.view(), ni, nj, e.view());
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      EXPECT_NEAR(uv.u(i, j), ref.u(i, j), 2e-6f) << i << " " << j;
      EXPECT_NEAR(uv.v(i, j), ref.v(i, j), 2e-6f) << i << " " << j;
    }
}

// The parameter grid of the network's own edges reproduces the network.
TEST(Partfi, ReproducesTheNetwork) {
  const int ni = 7, nj = 5;
  Net n = sphere_patch(ni, nj), g(ni, nj);
  Params uv(ni, nj);
  for (int j = 2; j <= nj - 1; ++j)
    for (int i = 2; i <= ni - 1; ++i) uv.u(i, j) = uv.v(i, j) = -5.0f;
  Edges e(ni, nj);
  EXPECT_EQ(shared::partfi(n.grid(), uv.view(), g.grid(), e.view()), 0);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      EXPECT_NEAR(uv.u(i, j), static_cast<float>(i), 2e-6f);
      EXPECT_NEAR(g.x(i, j), n.x(i, j), 1e-5f);
      EXPECT_NEAR(g.y(i, j), n.y(i, j), 1e-5f);
      EXPECT_NEAR(g.z(i, j), n.z(i, j), 1e-5f);
    }
  // On return the edge parameters are those of the grid in space: the
  // edge j = 1 is unevenly spaced in space although even in (u, v).
  Edges space(ni, nj);
  shared::xyzst(g.grid(), space.view());
  for (int i = 1; i <= ni; ++i) EXPECT_EQ(e.sss(i, 1), space.sss(i, 1));
  EXPECT_LT(e.sss(2, 1), 1.0f / 6.0f - 0.05f);
}

// An affine surface comes back from its four edges, whatever the spacing
// of the edges, so long as opposite edges are spaced alike: the blend
// follows the edges' arc lengths.
TEST(Algtfi, ReproducesAnAffineSurfaceFromItsEdges) {
  const int ni = 7, nj = 6;
  auto s = [&](int i) { const float u = static_cast<float>(i - 1) / (ni - 1); return u * u; };
  auto t = [&](int j) { const float v = static_cast<float>(j - 1) / (nj - 1); return v * (2.0f - v); };
  auto affine = [&](int i, int j) {
    return Point{1.0f + 4.0f * s(i) + 1.0f * t(j), -0.5f + 0.5f * s(i) + 3.0f * t(j), 2.0f - 1.0f * s(i) + 0.7f * t(j)};
  };
  Net g(ni, nj, [&](int i, int j) {
    const bool edge = i == 1 || i == ni || j == 1 || j == nj;
    return edge ? affine(i, j) : Point{99.0f, 99.0f, 99.0f};
  });
  Edges e(ni, nj);
  shared::algtfi(g.grid(), e.view());
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const Point p = affine(i, j);
      EXPECT_NEAR(g.x(i, j), p.x, 2e-6f) << i << " " << j;
      EXPECT_NEAR(g.y(i, j), p.y, 2e-6f) << i << " " << j;
      EXPECT_NEAR(g.z(i, j), p.z, 2e-6f) << i << " " << j;
    }
  // The edge parameters on return are those of the edges in space.
  EXPECT_NEAR(e.sss(2, 1), s(2), 1e-6f);
  EXPECT_NEAR(e.ttt(3, 2), t(3), 1e-6f);
}

// Opposite edges spaced differently: the interior lines move linearly from
// one spacing to the other across the grid.
TEST(Xyztfi, InteriorLinesBlendTheSpacingsOfOppositeEdges) {
  const int ni = 5, nj = 5;
  Net g(ni, nj, [&](int i, int j) {
    const float v = static_cast<float>(j - 1) / (nj - 1);
    const float even = static_cast<float>(i - 1) / (ni - 1), clustered = even * even;
    const float x = j == 1 ? even : j == nj ? clustered : (i == 1 ? 0.0f : i == ni ? 1.0f : -9.0f);
    return Point{x, v, 0.0f};
  });
  Edges e(ni, nj);
  shared::algtfi(g.grid(), e.view());
  for (int j = 2; j <= nj - 1; ++j) {
    const float v = static_cast<float>(j - 1) / (nj - 1);
    for (int i = 2; i <= ni - 1; ++i) {
      const float even = static_cast<float>(i - 1) / (ni - 1);
      EXPECT_NEAR(g.x(i, j), (1.0f - v) * even + v * even * even, 2e-6f) << i << " " << j;
      EXPECT_NEAR(g.y(i, j), v, 2e-6f);
    }
  }
}

// A grid of two points in a direction is its edges: nothing is written.
TEST(Xyztfi, AGridOfTwoLinesIsItsEdges) {
  for (auto [ni, nj] : {std::pair{2, 5}, std::pair{5, 2}}) {
    Net g(ni, nj, [](int i, int j) { return Point{static_cast<float>(i), static_cast<float>(j), 7.0f}; });
    Edges e(ni, nj);
    shared::xyzst(g.grid(), e.view());
    Net before = g;
    shared::xyztfi(g.grid(), e.view());
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) EXPECT_EQ(g.x(i, j), before.x(i, j));
  }
}

}  // namespace
