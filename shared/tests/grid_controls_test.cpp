// Thomas-Middlecoff controls and the controls of fixed on grids whose
// controls are known in closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixture.hpp"
#include "shared/controls.hpp"

namespace {

using gridtest::Controls;
using gridtest::Edges;
using gridtest::Net;
using shared::Point;

// x(i, j) = (i - 1)^2, y = j - 1: the edge j = 1 has its points at
// 0, 1, 4, 9, ...; every edge i = const is evenly spaced.
TEST(Tandm, ParabolicEdge) {
  const int ni = 6, nj = 4;
  Net g(ni, nj, [](int i, int j) {
    return Point{static_cast<float>((i - 1) * (i - 1)), static_cast<float>(j - 1), 0.0f};
  });
  Edges e(ni, nj);
  Controls c(ni, nj, -7.0f);
  shared::tandm(g.grid(), e.view(), c.view());
  EXPECT_FLOAT_EQ(c.phi(1, 1), 1.0f);
  for (int i = 2; i <= ni - 1; ++i) EXPECT_FLOAT_EQ(c.phi(i, 1), -1.0f / static_cast<float>(i - 1)) << i;
  EXPECT_FLOAT_EQ(c.phi(ni, 1), 1.0f / 9.0f);
  for (int j = 1; j <= nj; ++j) {
    EXPECT_EQ(c.psi(1, j), 0.0f);
    EXPECT_EQ(c.psi(ni, j), 0.0f);
  }
  // phi varies linearly in t between its two edges (both alike here), psi
  // is 0 throughout; sss and ttt were overwritten with the grid's.
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      EXPECT_NEAR(c.phi(i, j), c.phi(i, 1), 1e-6f) << i << " " << j;
      EXPECT_NEAR(c.psi(i, j), 0.0f, 1e-7f);
    }
  EXPECT_FLOAT_EQ(e.sss(2, 1), 1.0f / 25.0f);
  EXPECT_FLOAT_EQ(e.ttt(2, 1), 1.0f / 3.0f);
}

TEST(Tandm, EvenStraightEdgesAndAPoleGiveZero) {
  // A sector of a disc: the edge i = 1 is the centre, a pole of
  // coincident points; the other edges are evenly spaced.
  const int ni = 5, nj = 6;
  Net g(ni, nj, [](int i, int j) {
    const float r = static_cast<float>(i - 1), a = 0.2f * static_cast<float>(j - 1);
    return Point{r * std::cos(a), r * std::sin(a), 0.0f};
  });
  Edges e(ni, nj);
  Controls c(ni, nj, -7.0f);
  shared::tandm(g.grid(), e.view(), c.view());
  for (int j = 1; j <= nj; ++j) EXPECT_EQ(c.psi(1, j), 0.0f) << j;
  for (int i = 1; i <= ni; ++i) EXPECT_NEAR(c.phi(i, 1), 0.0f, 1e-5f) << i;
}

TEST(Pptfi, SidesLinearInArcLengthBetweenTheCorners) {
  const int ni = 5, nj = 4;
  Controls c(ni, nj, -7.0f);
  for (int i = 1; i <= ni; ++i) c.phi(i, 1) = static_cast<float>(i), c.phi(i, nj) = 10.0f + static_cast<float>(i);
  for (int j = 1; j <= nj; ++j) c.psi(1, j) = -static_cast<float>(j), c.psi(ni, j) = 3.0f * static_cast<float>(j);
  Edges e(ni, nj);
  const float t[] = {0.0f, 0.1f, 0.7f, 1.0f}, s[] = {0.0f, 0.2f, 0.3f, 0.9f, 1.0f};
  for (int j = 1; j <= nj; ++j) e.ttt(j, 1) = e.ttt(j, 2) = t[j - 1];
  for (int i = 1; i <= ni; ++i) e.sss(i, 1) = e.sss(i, 2) = s[i - 1];
  shared::pptfi(c.view(), e.view(), ni, nj);
  for (int j = 2; j <= nj - 1; ++j) {
    EXPECT_FLOAT_EQ(c.phi(1, j), (1 - t[j - 1]) * 1.0f + t[j - 1] * 11.0f);
    EXPECT_FLOAT_EQ(c.phi(ni, j), (1 - t[j - 1]) * 5.0f + t[j - 1] * 15.0f);
  }
  for (int i = 2; i <= ni - 1; ++i) EXPECT_FLOAT_EQ(c.psi(i, 1), (1 - s[i - 1]) * -1.0f + s[i - 1] * 3.0f);
  // Equal parameters on opposite edges: phi interior linear in t between
  // its edges, psi linear in s.
  for (int j = 2; j <= nj - 1; ++j)
    for (int i = 2; i <= ni - 1; ++i) {
      EXPECT_NEAR(c.phi(i, j), (1 - t[j - 1]) * c.phi(i, 1) + t[j - 1] * c.phi(i, nj), 1e-5f);
      EXPECT_NEAR(c.psi(i, j), (1 - s[i - 1]) * c.psi(1, j) + s[i - 1] * c.psi(ni, j), 1e-5f);
    }
}

TEST(Fixed, UniformPlaneGivesZero) {
  Net g = gridtest::plane(6, 5);
  Controls c(6, 5, -7.0f);
  EXPECT_EQ(shared::fixed(g.grid(), c.view()).count, 0);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(c.phi(i, j), 0.0f);
      EXPECT_EQ(c.psi(i, j), 0.0f);
    }
}

// x = 2^i, y = j: phi -2/3 at the interior columns, -1 at i = 1, -1/2 at
// i = imax, and psi 0 everywhere.
TEST(Fixed, PowersOfTwo) {
  const int ni = 7, nj = 4;
  Net g(ni, nj, [](int i, int j) { return Point{std::ldexp(1.0f, i), static_cast<float>(j), 0.0f}; });
  Controls c(ni, nj, -7.0f);
  EXPECT_EQ(shared::fixed(g.grid(), c.view()).count, 0);
  for (int j = 1; j <= nj; ++j) {
    EXPECT_FLOAT_EQ(c.phi(1, j), -1.0f);
    for (int i = 2; i <= ni - 1; ++i) EXPECT_FLOAT_EQ(c.phi(i, j), -2.0f / 3.0f);
    EXPECT_FLOAT_EQ(c.phi(ni, j), -0.5f);
    for (int i = 1; i <= ni; ++i) EXPECT_EQ(c.psi(i, j), 0.0f);
  }
}

// Coincident points leave no tangent plane: J = 0 would divide by zero.
// The points of a pole edge and of a collapsed cell get controls 0 and are
// counted, the first named; every value is finite.
TEST(Fixed, DegenerateCellsGetZeroAndAreCounted) {
  const int ni = 5, nj = 4;
  Net g(ni, nj, [](int i, int j) {
    const float r = static_cast<float>(i - 1), a = 0.3f * static_cast<float>(j - 1);
    return Point{r * std::cos(a), r * std::sin(a), 0.1f * r * r};
  });
  Controls c(ni, nj, -7.0f);
  const shared::Degenerate d = shared::fixed(g.grid(), c.view());
  EXPECT_EQ(d.count, nj);  // the pole i = 1
  EXPECT_EQ(d.i, 1);
  EXPECT_EQ(d.j, 1);
  for (int j = 1; j <= nj; ++j) {
    EXPECT_EQ(c.phi(1, j), 0.0f);
    EXPECT_EQ(c.psi(1, j), 0.0f);
    for (int i = 1; i <= ni; ++i) EXPECT_TRUE(std::isfinite(c.phi(i, j)) && std::isfinite(c.psi(i, j)));
  }
  Net all(4, 4);  // every point at the origin
  Controls z(4, 4, -7.0f);
  EXPECT_EQ(shared::fixed(all.grid(), z.view()).count, 16);
  EXPECT_EQ(z.phi(2, 3), 0.0f);
}

}  // namespace
