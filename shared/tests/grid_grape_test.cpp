// Boundary targets (angdel) and the GRAPE update (pqcalc) on plane grids
// whose angles, spacings and controls are known in closed form.
#include <gtest/gtest.h>

#include <cmath>

#include "grid_fixture.hpp"
#include "shared/controls.hpp"
#include "shared/grape.hpp"

namespace {

using gridtest::Carried;
using gridtest::Controls;
using gridtest::Edges;
using gridtest::Net;
using gridtest::Scratch;
using gridtest::Targets;
using shared::Point;
using shared::TargetRule;
using shared::TargetRules;

const float hpi = 0.5f * std::acos(-1.0f);

TargetRules all(TargetRule r) { return {r, r, r, r}; }

struct Targeted {
  Edges e;
  Targets t;
  Scratch w;
  Targeted(Net& g, const TargetRules& rules, int ni, int nj) : e(ni, nj), t(ni, nj), w(std::max(ni, nj)) {
    shared::angdel(rules, g.grid(ni, nj), e.view(), t.view(), w.view());
  }
};

// Straight perpendicular lines at uneven spacings: right angles, and as
// spacings the distances to the second and last-but-one lines.
TEST(Angdel, PerpendicularLinesMeasureRightAnglesAndFirstCells) {
  const float xs[] = {0, 0.5f, 2, 2.2f, 4}, ys[] = {0, 0.25f, 1, 3};
  Net g(5, 4, [&](int i, int j) { return Point{xs[i - 1], 0.0f, ys[j - 1]}; });
  Targeted r(g, all({1, 1}), 5, 4);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_FLOAT_EQ(r.t.angles(i, 1), hpi);
    EXPECT_FLOAT_EQ(r.t.angles(i, 2), hpi);
    EXPECT_FLOAT_EQ(r.t.deltas(i, 1), 0.25f);
    EXPECT_FLOAT_EQ(r.t.deltas(i, 2), 2.0f);
  }
  for (int j = 1; j <= 4; ++j) {
    EXPECT_FLOAT_EQ(r.t.anglet(j, 1), hpi);
    EXPECT_FLOAT_EQ(r.t.deltat(j, 1), 0.5f);
    EXPECT_FLOAT_EQ(r.t.deltat(j, 2), 1.8f);
  }
}

// A parallelogram grid whose lines cross at alpha: mode 1 and mode 6 give
// alpha, mode 3 pulls towards a right angle with exactly alpha at the ends.
Net parallelogram(int ni, int nj, float alpha) {
  return Net(ni, nj, [=](int i, int j) {
    const float a = static_cast<float>(i - 1), b = static_cast<float>(j - 1);
    return Point{a + b * std::cos(alpha), b * std::sin(alpha), 0.0f};
  });
}

TEST(Angdel, ParallelogramAngleModes) {
  const float alpha = 1.1f;
  const int ni = 21, nj = 6;
  Net g = parallelogram(ni, nj, alpha);
  for (int mode : {1, 6}) {
    Targeted r(g, all({mode, 0}), ni, nj);
    for (int i = 1; i <= ni; ++i) EXPECT_NEAR(r.t.angles(i, 1), alpha, 2e-6f) << mode << " " << i;
    for (int j = 1; j <= nj; ++j) EXPECT_NEAR(r.t.anglet(j, 2), alpha, 2e-6f) << mode << " " << j;
  }
  Targeted r(g, all({3, 0, 0.2f, 0.1f}), ni, nj);
  EXPECT_NEAR(r.t.angles(1, 1), alpha, 2e-6f);
  EXPECT_NEAR(r.t.angles(ni, 2), alpha, 2e-6f);
  for (int i = 2; i <= ni - 1; ++i) {
    const float s = r.e.sss(i, 1);
    const float w = std::exp(std::max({-2.3f * s / 0.2f, -75.0f, -2.3f * (1 - s) / 0.1f}));
    EXPECT_NEAR(r.t.angles(i, 1), hpi + w * (alpha - hpi), 2e-6f) << i;
  }
  EXPECT_LT(std::abs(r.t.angles(11, 1) - hpi), 0.01f * std::abs(alpha - hpi));  // mid-edge: nearly right
}

// Mode 2 interpolates the two end angles linearly in arc length, not in the
// point index; the edge j = 1 here has uneven points.
TEST(Angdel, ModeTwoIsLinearInArcLength) {
  const float xs[] = {0, 0.1f, 0.3f, 1.5f, 2};
  Net g(5, 3, [&](int i, int j) {
    // The crossing lines fan out: the angle at i = 1 and at i = 5 differ.
    const float x = xs[i - 1];
    return Point{x + static_cast<float>(j - 1) * 0.5f * (x - 1.0f), static_cast<float>(j - 1), 0.0f};
  });
  Targeted r(g, all({2, 2}), 5, 3);
  const float a1 = r.t.angles(1, 1), a5 = r.t.angles(5, 1);
  EXPECT_GT(std::abs(a1 - a5), 0.3f);
  for (int i = 2; i <= 4; ++i) {
    const float s = r.e.sss(i, 1);
    EXPECT_FLOAT_EQ(r.t.angles(i, 1), a5 * s + (1 - s) * a1);
    EXPECT_FLOAT_EQ(r.t.deltas(i, 1), r.t.deltas(5, 1) * s + (1 - s) * r.t.deltas(1, 1));
  }
}

// Degenerate and small cases: a collapsed edge gets right angles; decay
// distances of 0 keep the exact end values and give right angles inside;
// with imax = 2 the edges j have no interior; spacing mode 3 with equal
// fractions; both modes 0 leave the columns alone but sss, ttt are new.
TEST(Angdel, CollapsedEdgesSmallDecaysAndUnchangedColumns) {
  Net pole(5, 4, [](int i, int j) {
    const float r = static_cast<float>(j - 1), a = 0.3f * static_cast<float>(i - 1);
    return Point{r * std::cos(a), r * std::sin(a), 0.0f};
  });
  Targeted rp(pole, all({1, 1}), 5, 4);
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(rp.t.angles(i, 1), hpi) << i;

  const float alpha = 1.2f;
  Net g = parallelogram(7, 5, alpha);
  Targeted rd(g, all({3, 0, 0.0f, -1.0f}), 7, 5);
  EXPECT_NEAR(rd.t.angles(1, 1), alpha, 2e-6f);
  EXPECT_NEAR(rd.t.angles(7, 1), alpha, 2e-6f);
  for (int i = 2; i <= 6; ++i) EXPECT_FLOAT_EQ(rd.t.angles(i, 1), hpi);

  Targeted r2(g, all({4, 3, 0.3f, 0.3f, 0.1f, 0.1f}), 2, 5);
  EXPECT_NEAR(r2.t.angles(1, 1), alpha, 2e-6f);
  EXPECT_NEAR(r2.t.angles(2, 1), alpha, 2e-6f);
  EXPECT_FLOAT_EQ(r2.t.deltas(2, 1), 1.0f);

  TargetRules three = all({0, 0});
  three[shared::kEdgeI1] = {0, 3, 0, 0, 0.25f, 0.25f};
  Targeted r3(g, three, 7, 5);
  EXPECT_FLOAT_EQ(r3.t.deltat(1, 1), 1.0f);
  EXPECT_FLOAT_EQ(r3.t.deltat(5, 1), 1.0f);
  for (int j = 2; j <= 4; ++j) EXPECT_FLOAT_EQ(r3.t.deltat(j, 1), 0.25f * 6.0f);  // lines j have length 6
  EXPECT_EQ(r3.t.anglet(3, 1), -9.0f);
  EXPECT_EQ(r3.t.deltat(3, 2), -9.0f);
  EXPECT_EQ(r3.t.angles(3, 1), -9.0f);
  EXPECT_FLOAT_EQ(r3.e.sss(7, 2), 1.0f);
}

// The mesh utility's settings (4, 1) keep each corner's own angle and turn
// towards a right angle away from the corners.
TEST(Angdel, MeshUtilitySettingsKeepTheCornerAngles) {
  const float alpha = 1.0f;
  Net g = parallelogram(30, 12, alpha);
  const float fi = std::min(6.0f / 29.0f, 0.33333f), fj = std::min(6.0f / 11.0f, 0.33333f);
  Targeted r(g, {TargetRule{4, 1, fi, fi}, TargetRule{4, 1, fi, fi}, TargetRule{4, 1, fj, fj},
            TargetRule{4, 1, fj, fj}},
        30, 12);
  EXPECT_NEAR(r.t.angles(1, 1), alpha, 2e-6f);
  EXPECT_NEAR(r.t.anglet(12, 2), alpha, 2e-6f);
  EXPECT_LT(std::abs(r.t.angles(15, 2) - hpi), 0.01f * std::abs(alpha - hpi));
  EXPECT_FLOAT_EQ(r.t.deltat(6, 1), 1.0f);
}

// ------------------------------------------------------------------ pqcalc

// A grid with its own targets and carried arrays: base controls from fixed,
// targets measured (modes 1, 1), edges started as the callers do.
struct Grape {
  int ni, nj;
  Net g;
  Controls base, out;
  Edges e;
  Targets t;
  Carried k;
  Scratch w;
  Grape(Net net, int ni_, int nj_)
      : ni(ni_), nj(nj_), g(std::move(net)), base(ni, nj), out(ni, nj, -7.0f), e(ni, nj), t(ni, nj),
        k(ni, nj), w(std::max(ni, nj)) {
    shared::fixed(g.grid(), base.view());
    shared::angdel(all({1, 1}), g.grid(), e.view(), t.view(), w.view());
    shared::start_grape(base.view(), t.view(), k.view(), ni, nj);
  }
  shared::Degenerate run(shared::GrapeSettings& s, float& omega) {
    return shared::pqcalc(g.grid(), out.view(), base.view(), k.view(), t.view(), s, omega, w.view());
  }
};

TEST(Pqcalc, LawsZeroGiveTheBase) {
  Net g(6, 5, [](int i, int j) {
    return Point{std::ldexp(1.0f, i), static_cast<float>(j * j), 0.1f * static_cast<float>(i * j)};
  });
  Grape q(std::move(g), 6, 5);
  shared::GrapeSettings s;  // every law 0
  float omega = 0.4f;
  q.k.phis.fill(5.0f), q.k.psit.fill(5.0f);
  q.run(s, omega);
  for (int j = 1; j <= 5; ++j)
    for (int i = 1; i <= 6; ++i) {
      EXPECT_EQ(q.out.phi(i, j), q.base.phi(i, j));
      EXPECT_EQ(q.out.psi(i, j), q.base.psi(i, j));
    }
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(q.k.phis(i, 2), q.base.phi(i, 5));
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(q.k.psit(j, 1), q.base.psi(1, j));
}

// A uniform orthogonal grid with right-angle targets and its own spacings
// is a fixed point: every output and edge value 0 but for the rounding of
// cos(pi/2), the scales unchanged.
TEST(Pqcalc, UniformOrthogonalGridIsAFixedPoint) {
  Grape q(gridtest::plane(9, 7), 9, 7);
  shared::GrapeSettings s = shared::GrapeSettings::exponential(0.4f, 0.05f, 0.1f);
  float omega = 0.5f;
  for (int n = 0; n < 3; ++n) EXPECT_EQ(q.run(s, omega).count, 0);
  for (int j = 1; j <= 7; ++j)
    for (int i = 1; i <= 9; ++i) {
      EXPECT_NEAR(q.out.phi(i, j), 0.0f, 1e-6f);
      EXPECT_NEAR(q.out.psi(i, j), 0.0f, 1e-6f);
    }
  for (int i = 1; i <= 9; ++i) {
    EXPECT_FLOAT_EQ(q.k.dasks(i, 1), 1.0f);
    EXPECT_NEAR(q.k.phis(i, 2), 0.0f, 1e-6f);
  }
}

// The decay factors read off the field: with w = 1, base 0 and the edge
// values of phi on j = 1 alone at 1 (omega 0: the edge values stay), phi is
// the factor of its distance from that edge.
TEST(Pqcalc, DecayLaws) {
  struct Case {
    int law;
    float decay;
    int nj, j;
    float factor;
  };
  const Case cases[] = {{1, 0.4f, 11, 1, 1.0f},   {1, 0.4f, 11, 5, std::exp(-2.3f)},
                        {-1, 0.5f, 9, 1, 1.0f},   {-1, 0.5f, 9, 3, 0.5f},
                        {-1, 0.5f, 9, 6, 0.0f},   {-1, -0.5f, 9, 9, 1.0f}};
  for (const Case& c : cases) {
    Grape q(gridtest::plane(5, c.nj), 5, c.nj);
    q.base.phi.fill(0.0f);
    q.k.phis.fill(0.0f);
    for (int i = 1; i <= 5; ++i) q.k.phis(i, 1) = 1.0f;
    shared::GrapeSettings s;
    s.w = 1.0f;
    s.edge[shared::kEdgeJ1].phi = {c.law, c.decay, 1.0f};
    float omega = 0.0f;
    q.run(s, omega);
    EXPECT_NEAR(q.out.phi(3, c.j), c.factor, 1e-6f) << c.law << " " << c.decay << " " << c.j;
  }
}

// x = 2^i, y = j: at the interior points of the edge j = 1 the target phi
// is -2/3 (the grid's own, its targets measured on it). From 0 the capped
// step is 0.1 |change|; from 10 it is max(|10|, 1) 0.1 = 1.
TEST(Pqcalc, CappedStepsOfTheEdgeValues) {
  for (float start : {0.0f, 10.0f}) {
    Net g(7, 5, [](int i, int j) { return Point{std::ldexp(1.0f, i), static_cast<float>(j), 0.0f}; });
    Grape q(std::move(g), 7, 5);
    q.k.phis.fill(start);
    shared::GrapeSettings s = shared::GrapeSettings::exponential(0.4f, 0.4f, 0.0f);
    float omega = 0.3f;
    q.run(s, omega);
    const float change = -2.0f / 3.0f - start;
    const float expect = start + std::copysign(std::min(std::abs(change) * 0.1f, std::max(std::abs(start), 1.0f) * 0.1f), change);
    for (int i = 2; i <= 6; ++i) EXPECT_NEAR(q.k.phis(i, 1), expect, 2e-6f) << start << " " << i;
  }
}

TEST(Pqcalc, NegativeRelaxationAndFactorsTakeTheirDefaults) {
  Grape q(gridtest::plane(5, 5), 5, 5);
  shared::GrapeSettings s = shared::GrapeSettings::exponential(0.4f, 0.4f, 0.0f);
  s.a = -1.0f, s.b = -2.0f;
  float omega = -1.0f;
  q.run(s, omega);
  EXPECT_EQ(omega, 0.5f);
  EXPECT_EQ(s.a, 0.1f);
  EXPECT_EQ(s.b, 0.1f);
}

// A target derivative of zero length (scale 0) or along the edge (angle 0)
// leaves no cell to solve on: the edge values stay, the points are counted.
TEST(Pqcalc, DegenerateTargetsKeepTheEdgeValues) {
  for (bool zero_scale : {true, false}) {
    Grape q(gridtest::plane(6, 5), 6, 5);
    q.k.phis.fill(3.0f);
    if (zero_scale)
      q.k.dasks.fill(0.0f);
    else
      q.t.angles.fill(0.0f);
    shared::GrapeSettings s = shared::GrapeSettings::exponential(0.4f, 0.4f, 0.0f);
    float omega = 0.5f;
    const shared::Degenerate d = q.run(s, omega);
    EXPECT_EQ(d.count, 12) << zero_scale;  // both edges j, six points each
    EXPECT_EQ(d.i, 1);
    EXPECT_EQ(d.j, 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(q.k.phis(i, 1), 3.0f);
    for (int j = 1; j <= 5; ++j)
      for (int i = 1; i <= 6; ++i) EXPECT_TRUE(std::isfinite(q.out.phi(i, j)) && std::isfinite(q.out.psi(i, j)));
  }
}

// ------------------------------------------------------------------ the seams of pqcalc

// A target rule that aims every point along the edge's own cross
// derivative at half the scale, and remembers what it was handed.
struct HalfScale : shared::AimRule {
  mutable int calls = 0;
  mutable bool handed_current = true;
  bool aim(shared::ConstGrid, const shared::GrapeEdge&, float, shared::EdgeAim& p) const override {
    ++calls;
    if (p.edge < 2 && shared::length(p.across) == 0.0f) handed_current = false;
    if (p.edge == shared::kEdgeJ1 && p.m == 3) return false;  // no target here
    p.scale = 0.5f * p.scale;
    p.across = (p.scale / shared::length(p.across)) * p.across;
    return true;
  }
};

// The rule is asked at every point of every edge, its derivative and scale
// are taken, and where it has no target the edge values stay.
TEST(Pqcalc, ATargetRuleSetsTheDerivativesAndScales) {
  Grape q(gridtest::plane(6, 5), 6, 5);
  q.k.phis.fill(2.0f);
  HalfScale rule;
  shared::GrapeSettings s = shared::GrapeSettings::exponential(0.4f, 0.4f, 0.0f);
  s.aim = &rule;
  float omega = 0.5f;
  EXPECT_EQ(q.run(s, omega).count, 0);
  EXPECT_EQ(rule.calls, 2 * 6 + 2 * 5);
  EXPECT_TRUE(rule.handed_current);
  EXPECT_EQ(q.k.dasks(3, 1), 1.0f);  // no target: scale and edge values as they were
  EXPECT_EQ(q.k.phis(3, 1), 2.0f);
  EXPECT_EQ(q.k.dasks(4, 1), 0.5f);
  EXPECT_EQ(q.k.daskt(2, 2), 0.5f);
  EXPECT_NE(q.k.phis(4, 1), 2.0f);
}

// With the corner terms from the edge values one point in from each
// corner, the corner value of an edge reaches only its own line of the
// field, and the value next to it reaches the corner terms as well; a
// grid at its targets keeps its base controls.
TEST(Pqcalc, InnerCornerTermsComeFromTheSecondEdgePoints) {
  const auto field_with = [](float bump_s11, float bump_s21) {
    Grape q(gridtest::plane(7, 6), 7, 6);
    shared::GrapeSettings s = shared::GrapeSettings::exponential(0.4f, 0.4f, 0.0f);
    s.inner_corners = true;
    float omega = 0.0f;  // no step: the edge values stay the base's, but for the bumps
    q.k.phis(1, 1) += bump_s11;
    q.k.phis(2, 1) += bump_s21;
    q.run(s, omega);
    return q;
  };
  const Grape still = field_with(0.0f, 0.0f);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 7; ++i) EXPECT_NEAR(still.out.phi(i, j), still.base.phi(i, j), 1e-6f) << i << " " << j;
  const Grape own = field_with(1.0f, 0.0f);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= 7; ++i)
      if (i == 1)
        EXPECT_GT(std::abs(own.out.phi(i, j) - still.out.phi(i, j)), 1e-6f) << j;
      else
        EXPECT_EQ(own.out.phi(i, j), still.out.phi(i, j)) << i << " " << j;
  const Grape next = field_with(0.0f, 1.0f);
  // At (1, 2) the edge j = 1 does not reach the point through its own term
  // (i = 1, not 2) but through the corner term of (1, 1).
  EXPECT_GT(std::abs(next.out.phi(1, 2) - still.out.phi(1, 2)), 1e-6f);
}

}  // namespace
