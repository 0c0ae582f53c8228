// The edge targets of the hull's grape phase: the spacing laws of its
// target rule against their closed forms, the limited step of the edge
// values towards the rule's targets, and degenerate edges (a collapsed
// stem, a target spacing of 0, a first cell of no length, a stretch beyond
// its range) that keep what they had instead of turning not finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "shared/grape.hpp"

namespace tornev::test {
namespace {

using namespace tornev::hullpanel;

// ------------------------------------------------------------ spacing laws

struct Law {
  const char* what;
  std::function<float()> value;
  float expected, tolerance;
};

TEST(HullTargetSpacing, TheLawsAgainstTheirClosedForms) {
  const Law laws[] = {
      {"bottom edge, line perpendicular", [] { return top_boundary_spacing(1.0f, 1.0f); }, 0.3314f, 5e-5f},
      {"bottom edge, sine 0.5", [] { return top_boundary_spacing(1.0f, 0.5f); }, 0.603f, 5e-4f},
      {"bottom edge, sine 0.1", [] { return top_boundary_spacing(1.0f, 0.1f); }, 0.971f, 5e-4f},
      {"bottom edge, sine 1e-4", [] { return top_boundary_spacing(1.0f, 1e-4f); }, 1.0f, 1e-6f},
      {"bottom edge, sine 0", [] { return top_boundary_spacing(2.0f, 0.0f); }, 2.0f, 0.0f},
      {"upper bound, 21 points, 0.075", [] { return upper_bounded_fraction(0.075f, 21); }, 0.0731f, 5e-5f},
      {"upper bound, 21 points, 0.1", [] { return upper_bounded_fraction(0.1f, 21); }, 0.0881f, 5e-5f},
      {"upper bound, 21 points, 10", [] { return upper_bounded_fraction(10.0f, 21); }, 0.1f, 1e-7f},
      {"upper bound, 21 points, 0.05", [] { return upper_bounded_fraction(0.05f, 21); }, 0.05f, 0.0f},
      {"upper bound, 21 points, 0.01", [] { return upper_bounded_fraction(0.01f, 21); }, 0.01f, 0.0f},
      {"upper bound, 5 points, 0.7", [] { return upper_bounded_fraction(0.7f, 5); }, 0.25f, 0.0f},
      {"lower bound, 0.001 of 21 points", [] { return lower_bounded_step(0.001f, 21, 0.333f, 10.0f); }, 0.1665f, 1e-6f},
      {"lower bound, 0.05 of 21 points", [] { return lower_bounded_step(0.05f, 21, 0.333f, 10.0f); }, 0.501f, 5e-4f},
  };
  for (const Law& l : laws) EXPECT_NEAR(l.value(), l.expected, l.tolerance) << l.what;
}

// ------------------------------------------------------------ the update

// A flat, uniform patch of one side in arrays of its own with the edge
// values and targets of the grape phase: right angles, unit spacings.
struct Update {
  int ni = 9, nj = 9;
  shared::Array<float, 2> x, y, z, phi, psi, phi0, psi0;
  shared::Array<float, 2> phis, psis, phit, psit, dasks, daskt, angles, anglet, deltas, deltat;
  shared::Array<float, 1> w[6];
  float omega = 0.35f;

  Update() {
    for (auto* a : {&x, &y, &z, &phi, &psi, &phi0, &psi0}) a->allocate(ni, nj);
    for (auto* a : {&phis, &psis, &dasks, &angles, &deltas}) a->allocate(ni, 2);
    for (auto* a : {&phit, &psit, &daskt, &anglet, &deltat}) a->allocate(nj, 2);
    for (auto& a : w) a.allocate(std::max(ni, nj));
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) x(i, j) = static_cast<float>(i - 1), z(i, j) = static_cast<float>(j - 1);
    reset();
  }
  void reset() {
    phis.fill(0.0f), psis.fill(0.0f), phit.fill(0.0f), psit.fill(0.0f);
    angles.fill(1.5707964f), anglet.fill(1.5707964f);
    deltas.fill(1.0f), deltat.fill(1.0f), dasks.fill(1.0f), daskt.fill(1.0f);
  }
  shared::Degenerate run() {
    return pqhull({x.view(), y.view(), z.view(), ni, nj}, {phi.view(), psi.view()}, {phi0.view(), psi0.view()},
                  {phis.view(), psis.view(), phit.view(), psit.view(), dasks.view(), daskt.view()},
                  {angles.view(), anglet.view(), deltas.view(), deltat.view()}, omega,
                  {w[0].view(), w[1].view(), w[2].view(), w[3].view(), w[4].view(), w[5].view()});
  }
  // The edge value of phi at point j of the edge i = 1 after one update
  // from the kept value v, its spacing in use asking for a first cell of
  // eight times the patch's.
  float phi_after(float v) {
    reset();
    daskt(5, 1) = 8.0f;
    phit(5, 1) = v;
    run();
    return phit(5, 1);
  }
};

// The edge value moves towards the rule's target phi* by at most a tenth
// of the difference and at most a tenth of max(|value|, 1): from 0 by 0.1
// when the target lies 1 or more away, and from 1 below the target by 0.1.
TEST(HullTargetUpdate, EdgeValuesMoveALimitedStepTowardsTheTarget) {
  Update u;
  // The target, where the step changes its sign.
  float lo = -1000.0f, hi = 1000.0f;
  for (int k = 0; k < 60; ++k) {
    const float mid = 0.5f * (lo + hi);
    (u.phi_after(mid) > mid ? lo : hi) = mid;
  }
  const float target = 0.5f * (lo + hi);
  ASSERT_GT(std::fabs(target), 1.5f) << "the spacing asked for moves the target away from 0";
  EXPECT_FLOAT_EQ(u.phi_after(0.0f), target > 0.0f ? 0.1f : -0.1f);
  const float below = target - 1.0f;
  EXPECT_NEAR(u.phi_after(below), below + 0.1f, 1e-5f * std::max(std::fabs(target), 1.0f));
  const float far = target + 5000.0f;
  EXPECT_NEAR(u.phi_after(far), far - std::min(500.0f, 0.1f * far), 1e-2f);
}

// A collapsed stem (every point of i = 1 at one point) has no tangent
// there, and a target spacing of 0 on the bottom edge no target: those
// points keep their edge values and spacings; all values stay finite.
TEST(HullTargetUpdate, EdgePointsWithoutATargetKeepTheirValues) {
  Update u;
  for (int j = 1; j <= u.nj; ++j) u.x(1, j) = 0.0f, u.z(1, j) = 4.0f;
  u.reset();
  for (int j = 1; j <= u.nj; ++j) u.phit(j, 1) = 0.25f, u.psit(j, 1) = -0.5f, u.daskt(j, 1) = 0.7f;
  u.deltas(5, 2) = 0.0f;
  u.phis(5, 2) = 0.125f;
  const float kept = u.dasks(5, 2);
  u.run();
  for (int j = 1; j <= u.nj; ++j) {
    EXPECT_EQ(u.phit(j, 1), 0.25f) << j;
    EXPECT_EQ(u.psit(j, 1), -0.5f) << j;
    EXPECT_EQ(u.daskt(j, 1), 0.7f) << j;
  }
  EXPECT_EQ(u.phis(5, 2), 0.125f);
  EXPECT_EQ(u.dasks(5, 2), kept);
  for (int j = 1; j <= u.nj; ++j)
    for (int i = 1; i <= u.ni; ++i) EXPECT_TRUE(std::isfinite(u.phi(i, j)) && std::isfinite(u.psi(i, j)));
}

// ------------------------------------------------------------ the targets

struct Targets {
  int ni = 9, nj = 7;
  shared::Array<float, 2> x, y, z, s, t, angi, angj, deli, delj;
  shared::Array<float, 1> w[6];
  Targets() {
    for (auto* a : {&x, &y, &z}) a->allocate(ni, nj);
    for (auto* a : {&s, &angi, &deli}) a->allocate(ni, 2);
    for (auto* a : {&t, &angj, &delj}) a->allocate(nj, 2);
    for (auto& a : w) a.allocate(std::max(ni, nj));
  }
  void run() {
    anghll({x.view(), y.view(), z.view(), ni, nj}, {s.view(), t.view()},
           {angi.view(), angj.view(), deli.view(), delj.view()}, Decays{}, 10.0f,
           {w[0].view(), w[1].view(), w[2].view(), w[3].view(), w[4].view(), w[5].view()});
  }
  bool finite() const {
    for (int e = 1; e <= 2; ++e) {
      for (int i = 1; i <= ni; ++i)
        if (!std::isfinite(angi(i, e)) || !std::isfinite(deli(i, e))) return false;
      for (int j = 1; j <= nj; ++j)
        if (!std::isfinite(angj(j, e)) || !std::isfinite(delj(j, e))) return false;
    }
    return true;
  }
};

// A hull's patch that closes to a point at its stem, and one collapsed
// altogether: no angle, chord or spacing divides by zero.
TEST(HullTargets, CollapsedEdgesGiveFiniteTargets) {
  Targets a;
  for (int j = 1; j <= a.nj; ++j)
    for (int i = 1; i <= a.ni; ++i) {
      const float f = static_cast<float>(i - 1) / static_cast<float>(a.ni - 1);
      a.x(i, j) = 10.0f * f, a.y(i, j) = f * static_cast<float>(j - 1) / 6.0f, a.z(i, j) = f * (1.0f - a.y(i, j));
    }
  a.run();
  EXPECT_TRUE(a.finite());
  Targets b;
  for (int j = 1; j <= b.nj; ++j)
    for (int i = 1; i <= b.ni; ++i) b.x(i, j) = 1.0f, b.y(i, j) = 2.0f, b.z(i, j) = 3.0f;
  b.run();
  EXPECT_TRUE(b.finite());
}

// ------------------------------------------------------------ the smoothed copy

struct Copy {
  int ni = 7, nj = 9;
  shared::Array<float, 2> x, y, z, xt, yt, zt, deli;
  Copy() {
    for (auto* a : {&x, &y, &z, &xt, &yt, &zt}) a->allocate(ni, nj);
    deli.allocate(ni, 2);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) x(i, j) = static_cast<float>(i - 1), z(i, j) = static_cast<float>(j - 1);
    deli.fill(0.5f);
  }
  void run() { hulljtmp({x.view(), y.view(), z.view(), ni, nj}, deli.view(), 5, 1.0f, 0.5f, {xt.view(), yt.view(), zt.view(), ni, nj}); }
};

// A line whose first cells have no length has no ratio to stretch by: it
// keeps its points, and the other lines are re-distributed.
TEST(HullSmoothedCopy, ALineWithFirstCellsOfNoLengthKeepsItsPoints) {
  Copy c;
  c.z(4, 2) = c.z(4, 1);
  c.z(4, c.nj - 1) = c.z(4, c.nj);
  c.run();
  for (int j = 1; j <= c.nj; ++j) {
    EXPECT_EQ(c.zt(4, j), c.z(4, j)) << j;
    for (int i = 1; i <= c.ni; ++i) EXPECT_TRUE(std::isfinite(c.xt(i, j)) && std::isfinite(c.zt(i, j)));
  }
  EXPECT_NE(c.zt(3, 2), c.z(3, 2));
}

// Targets far beyond the first cells ask for stretch factors outside
// (0, 2), which are limited: the copy stays finite, its lines in order.
TEST(HullSmoothedCopy, StretchFactorsBeyondTheirRangeAreLimited) {
  for (float target : {100.0f, 1e-6f}) {
    Copy c;
    c.deli.fill(target);
    c.run();
    for (int i = 2; i < c.ni; ++i)
      for (int j = 1; j < c.nj; ++j) {
        ASSERT_TRUE(std::isfinite(c.zt(i, j)) && std::isfinite(c.xt(i, j))) << target << " " << i << " " << j;
        EXPECT_LT(c.zt(i, j), c.zt(i, j + 1)) << target << " " << i << " " << j;
      }
  }
}

}  // namespace
}  // namespace tornev::test
