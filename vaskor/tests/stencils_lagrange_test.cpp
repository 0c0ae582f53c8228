// Lagrange derivative weights: the closed forms of few points, exactness for
// polynomials on uneven abscissae, and coincident abscissae refused.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "stencils/stencils.hpp"

namespace vaskor::test {
namespace {

// Checks the weights that lgrng2 gives for the first and second derivative at x0 from values at n
// points. A helper copies the abscissae into the 1-based arrays of the solver, calls the routine
// and hands back its status with both weight sets. The tests compare these with closed forms,
// apply them to polynomials, and try the empty and coincident sets.
struct Weights {
  bool ok = false;
  std::vector<float> w1, w2;
};

Weights weights(const std::vector<float>& xs, float x0) {
  const int n = static_cast<int>(xs.size());
  R1 x, w1, w2;
  x.allocate(n + 1);
  w1.allocate(n + 1);
  w2.allocate(n + 1);
  // Both arrays have one element more than n, and the marker 99 shows whether the routine writes
  // past its points.
  w1.fill(99.0f);
  w2.fill(99.0f);
  for (int i = 1; i <= n; ++i) x(i) = xs[static_cast<size_t>(i - 1)];
  Weights r;
  r.ok = stencils::lgrng2(x, w1, w2, n, x0);
  for (int i = 1; i <= n + 1; ++i) {
    r.w1.push_back(w1(i));
    r.w2.push_back(w2(i));
  }
  return r;
}

// Weights follow the order of the points, as the two orderings of -1, 0, 1 show. For 0, -1, 0.5 at
// x0 = 0.5 the first point's weight is (2 * 0.5 + 0.5) / (-0.5) = -3. Moving x0 leaves the second
// weights alone, since a parabola's second derivative is constant.
TEST(StencilsLagrange, ClosedFormsOfFewPoints) {
  struct Case {
    std::vector<float> x;
    float x0;
    std::vector<float> w1, w2;
  } cases[] = {
      {{2.0f}, 0.0f, {0.0f}, {0.0f}},
      {{0.0f, 0.5f}, 0.0f, {-2.0f, 2.0f}, {0.0f, 0.0f}},
      {{-1.0f, 0.0f, 1.0f}, 0.0f, {-0.5f, 0.0f, 0.5f}, {1.0f, -2.0f, 1.0f}},
      {{0.0f, -1.0f, 1.0f}, 0.0f, {0.0f, -0.5f, 0.5f}, {-2.0f, 1.0f, 1.0f}},
      {{0.0f, 1.0f, 2.0f}, 0.0f, {-1.5f, 2.0f, -0.5f}, {1.0f, -2.0f, 1.0f}},
      {{0.0f, -1.0f, 0.5f}, 0.0f, {-1.0f, -1.0f / 3, 4.0f / 3}, {-4.0f, 4.0f / 3, 8.0f / 3}},
      {{0.0f, -1.0f, 0.5f}, 0.5f, {-3.0f, 1.0f / 3, 8.0f / 3}, {-4.0f, 4.0f / 3, 8.0f / 3}},
  };
  for (const auto& c : cases) {
    const Weights r = weights(c.x, c.x0);
    ASSERT_TRUE(r.ok);
    for (size_t i = 0; i < c.x.size(); ++i) {
      EXPECT_NEAR(r.w1[i], c.w1[i], 1e-6) << "point " << i + 1 << " of " << c.x.size();
      EXPECT_NEAR(r.w2[i], c.w2[i], 1e-6) << "point " << i + 1 << " of " << c.x.size();
    }
    EXPECT_EQ(r.w1[c.x.size()], 99.0f) << "only n weights are written";
  }
}

// Any n points give the exact first derivative of a polynomial of degree
// n - 1 and the exact second derivative; uneven and one-sided sets alike.
TEST(StencilsLagrange, ExactForPolynomialsOnUnevenPoints) {
  struct Case {
    std::vector<float> x;
    float x0;
  } cases[] = {
      {{0.0f, -1.5f, 0.5f}, 0.0f},
      {{0.0f, 0.5f, 2.0f}, 0.0f},
      {{0.0f, -0.75f, -2.25f, 1.25f}, 0.0f},
      {{0.0f, 1.0f, 2.5f, -0.5f}, 0.0f},
      {{0.0f, -0.5f, 0.75f, 0.25f}, 0.25f},
      {{0.0f, -1.0f, -1.5f, 0.5f, 2.0f}, 0.0f},
  };
  for (const auto& c : cases) {
    const Weights r = weights(c.x, c.x0);
    ASSERT_TRUE(r.ok);
    const int n = static_cast<int>(c.x.size());
    // f(x) = sum_m a_m x^m with a = 0.7, -1.3, 2.1, 0.4, -0.9 up to degree n - 1.
    const double a[5] = {0.7, -1.3, 2.1, 0.4, -0.9};
    double d1 = 0, d2 = 0, got1 = 0, got2 = 0;
    // At x0 = 0 only m = 1 survives, because pow(0, 0) is 1, giving -1.3; the second derivative is
    // then 2 * 2.1 = 4.2. At x0 = 0.25 with four points they are -0.175 and 4.8.
    for (int m = 1; m < n; ++m) d1 += m * a[m] * std::pow(c.x0, m - 1);
    for (int m = 2; m < n; ++m) d2 += m * (m - 1) * a[m] * std::pow(c.x0, m - 2);
    for (int i = 0; i < n; ++i) {
      double f = 0;
      for (int m = 0; m < n; ++m) f += a[m] * std::pow(c.x[static_cast<size_t>(i)], m);
      got1 += r.w1[static_cast<size_t>(i)] * f;
      got2 += r.w2[static_cast<size_t>(i)] * f;
    }
    EXPECT_NEAR(got1, d1, 2e-5) << n << " points";
    // The tolerance is wider here because second-derivative weights grow with the inverse square
    // of the spacing, and float rounding with them.
    EXPECT_NEAR(got2, d2, 2e-4) << n << " points";
  }
}

TEST(StencilsLagrange, NoPointsWriteNothing) {
  R1 x, w1, w2;
  x.allocate(1);
  w1.allocate(1);
  w2.allocate(1);
  w1(1) = 7.0f;
  w2(1) = 8.0f;
  // An empty set counts as success, not as an error.
  EXPECT_TRUE(stencils::lgrng2(x, w1, w2, 0, 0.0f));
  EXPECT_EQ(w1(1), 7.0f);
  EXPECT_EQ(w2(1), 8.0f);
}

TEST(StencilsLagrange, CoincidentAbscissaeAreRefused) {
  // The equal pair is refused even away from x0; the next line has it at x0 with no other point.
  EXPECT_FALSE(weights({0.0f, 1.0f, 1.0f}, 0.0f).ok);
  EXPECT_FALSE(weights({0.0f, 0.0f}, 0.0f).ok);
}

}  // namespace
}  // namespace vaskor::test
