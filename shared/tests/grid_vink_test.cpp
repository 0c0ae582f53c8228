// Vinokur stretching, its secant iteration on the end gaps, and the
// relaxed distribution espace: closed forms, end gaps and the guards.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "shared/vink.hpp"

namespace {

using shared::kClusteredFirst;
using shared::kClusteredLast;
using shared::kTwoSided;

bool rising(const std::vector<float>& x) {
  for (std::size_t k = 1; k < x.size(); ++k)
    if (!(x[k] > x[k - 1])) return false;
  return true;
}

TEST(Vink, EqualEvenSlopesGiveTheUniformDistribution) {
  std::vector<float> x(11);
  const shared::Gaps g = shared::vink(x, 0.0f, 1.0f, 0.1f, 0.1f, kTwoSided);
  for (int k = 0; k < 11; ++k) EXPECT_NEAR(x[k], 0.1f * static_cast<float>(k), 1e-6f) << k;
  EXPECT_NEAR(g.gap1, 0.1f, 1e-6f);
  EXPECT_NEAR(g.gap2, 0.1f, 1e-6f);
}

// Slopes below the even spacing cluster the points at both ends alike
// (tanh band); slopes above it move them towards the middle (tan band).
TEST(Vink, TwoSidedClustersAtBothEndsOrTowardsTheMiddle) {
  for (float slope : {0.02f, 0.3f}) {
    std::vector<float> x(21);
    const shared::Gaps g = shared::vink(x, 0.0f, 2.0f, slope, slope, kTwoSided);
    EXPECT_TRUE(rising(x)) << slope;
    EXPECT_NEAR(g.gap1, g.gap2, 1e-5f) << slope;
    for (int k = 0; k < 21; ++k) EXPECT_NEAR(x[k], 2.0f - x[20 - k], 2e-6f) << slope << " " << k;
    if (slope < 0.1f) {
      EXPECT_LT(g.gap1, 0.1f);
    } else {
      EXPECT_GT(g.gap1, 0.1f);
    }
  }
}

TEST(Vink, TwoPointsAreTheEndsInEveryMode) {
  for (int mode : {kTwoSided, kClusteredLast, kClusteredFirst}) {
    std::vector<float> x(2);
    shared::vink(x, 1.0f, 3.0f, 0.5f, 0.25f, mode);
    EXPECT_EQ(x[0], 1.0f) << mode;
    EXPECT_FLOAT_EQ(x[1], 3.0f) << mode;
  }
}

// One-sided: the ends are exact whatever the weight, the clustered end has
// its gap near the requested one, and with weight 0 the tanh function alone.
TEST(Vink, OneSidedKeepsItsEndsAndClustersAtOneEnd) {
  struct Case {
    int mode;
    float slope1, slope2;
  };
  for (const Case c : {Case{kClusteredLast, 0.0f, 0.01f}, Case{kClusteredLast, 0.7f, 0.01f},
                       Case{kClusteredFirst, 0.01f, 0.0f}, Case{kClusteredFirst, 0.01f, 0.3f}}) {
    std::vector<float> x(31);
    const shared::Gaps g = shared::vink(x, 2.0f, 5.0f, c.slope1, c.slope2, c.mode);
    EXPECT_EQ(x[0], 2.0f);
    EXPECT_EQ(x[30], 5.0f);
    EXPECT_TRUE(rising(x));
    const float clustered = c.mode == kClusteredLast ? g.gap2 : g.gap1;
    const float far = c.mode == kClusteredLast ? g.gap1 : g.gap2;
    EXPECT_LT(clustered, 0.05f);
    EXPECT_GT(far, 0.1f);
  }
}

// The secant iteration meets both requested gaps far better than one
// evaluation with those slopes.
TEST(Vinkiter, MatchesBothEndSpacings) {
  std::vector<float> x(41), once(41);
  shared::vinkiter(x, 0.0f, 1.0f, 0.01f, 0.05f, kTwoSided);
  const shared::Gaps g1 = shared::vink(once, 0.0f, 1.0f, 0.01f, 0.05f, kTwoSided);
  EXPECT_EQ(x[0], 0.0f);
  EXPECT_FLOAT_EQ(x[40], 1.0f);
  EXPECT_TRUE(rising(x));
  const float e1 = std::abs(x[1] - x[0] - 0.01f), e2 = std::abs(x[40] - x[39] - 0.05f);
  EXPECT_LT(e1, 1e-5f);
  EXPECT_LT(e2, 5e-5f);
  EXPECT_LT(e1, 0.01f * std::abs(g1.gap1 - 0.01f));
  EXPECT_LT(e2, 0.01f * std::abs(g1.gap2 - 0.05f));
}

TEST(Vinkiter, OneSidedModesMatchTheirEnd) {
  std::vector<float> last(25), first(25);
  shared::vinkiter(last, 0.0f, 3.0f, 0.0f, 0.02f, kClusteredLast);
  shared::vinkiter(first, 1.0f, 2.0f, 0.005f, 0.0f, kClusteredFirst);
  EXPECT_NEAR(last[24] - last[23], 0.02f, 1e-5f);
  EXPECT_NEAR(first[1] - first[0], 0.005f, 1e-6f);
  EXPECT_TRUE(rising(last));
  EXPECT_TRUE(rising(first));
}

TEST(Vinkiter, AnUnknownModeLeavesTheArrayAlone) {
  std::vector<float> x(10, 7.0f);
  shared::vinkiter(x, 0.0f, 1.0f, 0.01f, 0.02f, 3);
  for (float v : x) EXPECT_EQ(v, 7.0f);
}

// The divisions that the closed form leaves open: B = 1 in the one-sided
// modes (the hyperbolic-sine quotient 0/0), a zero, wrong-sign or
// non-finite spacing, a zero-length interval. Every result is finite and
// monotone, the guarded end takes the even gap.
TEST(Vink, GuardedDivisionsGiveFiniteDistributions) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    int mode;
    float slope1, slope2;
    bool uniform;  // the result is the even distribution
  };
  const Case cases[] = {
      {"one-sided last, B = 1", kClusteredLast, 0.5f, 0.1f, true},
      {"one-sided first, B = 1", kClusteredFirst, 0.1f, 0.0f, true},
      {"zero first spacing", kTwoSided, 0.0f, 0.1f, true},
      {"wrong-sign last spacing", kTwoSided, 0.1f, -0.05f, true},
      {"not-a-number spacing", kTwoSided, nan, 0.1f, true},
      {"zero spacing of a one-sided end", kClusteredLast, 0.0f, 0.0f, true},
      {"zero first spacing, clustered last", kTwoSided, 0.0f, 0.02f, false},
  };
  for (const Case& c : cases) {
    std::vector<float> x(11);
    shared::vink(x, 0.0f, 1.0f, c.slope1, c.slope2, c.mode);
    EXPECT_TRUE(rising(x)) << c.what;
    for (int k = 0; k < 11; ++k) {
      EXPECT_TRUE(std::isfinite(x[k])) << c.what;
      if (c.uniform) {
        EXPECT_NEAR(x[k], 0.1f * static_cast<float>(k), 2e-6f) << c.what << " " << k;
      }
    }
  }
  std::vector<float> flat(5);
  const shared::Gaps g = shared::vink(flat, 2.0f, 2.0f, 0.1f, 0.1f, kTwoSided);
  for (float v : flat) EXPECT_EQ(v, 2.0f);
  EXPECT_EQ(g.gap1, 0.0f);
}

// A zero requested gap cannot be met (its residual would divide by it):
// vinkiter makes one evaluation, finite and monotone.
TEST(Vinkiter, ZeroRequestedSpacingMakesOneFiniteEvaluation) {
  for (int mode : {kTwoSided, kClusteredFirst}) {
    std::vector<float> x(21);
    shared::vinkiter(x, 0.0f, 1.0f, 0.0f, 0.03f, mode);
    EXPECT_TRUE(rising(x)) << mode;
  }
  std::vector<float> three(3);
  shared::vinkiter(three, 0.0f, 1.0f, 0.2f, 0.2f, kTwoSided);  // too few points to iterate
  EXPECT_TRUE(rising(three));
}

TEST(Espace, RelaxesTowardsBothEndGaps) {
  std::vector<float> x(41);
  shared::espace(x, 0.0f, 2.0f, 0.02f, 0.08f, 0.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_EQ(x[0], 0.0f);
  EXPECT_EQ(x[40], 2.0f);
  EXPECT_TRUE(rising(x));
  const float g1 = x[1] - x[0], g2 = x[40] - x[39];
  EXPECT_NEAR(g1, 0.02f, 0.004f);
  EXPECT_NEAR(g2, 0.08f, 0.008f);
}

TEST(Espace, SmallCountsAndReversedIntervals) {
  std::vector<float> three(3);
  shared::espace(three, 0.0f, 1.0f, 0.1f, 0.3f, 0, 0, 0, 0);
  EXPECT_FLOAT_EQ(three[1], 0.5f * (1.0f + (0.1f - 0.3f) / 0.4f));
  std::vector<float> reversed(5);
  shared::espace(reversed, 1.0f, 0.0f, 0.1f, 0.1f, 0, 0, 0, 0);
  for (int k = 0; k < 5; ++k) EXPECT_FLOAT_EQ(reversed[k], 1.0f - 0.25f * static_cast<float>(k));
  std::vector<float> one(1, 9.0f);
  shared::espace(one, 3.0f, 4.0f, 0.1f, 0.1f, 0, 0, 0, 0);
  EXPECT_EQ(one[0], 3.0f);
}

}  // namespace
