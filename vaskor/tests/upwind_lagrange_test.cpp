// One-sided Lagrange derivative weights: the worked examples, exactness for
// polynomials up to the degree of the shortest sub-stencil, invariance under
// shift and scale, and the calls that make no weights.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "freesurface/upwind.hpp"

namespace vaskor::test {
namespace {

using freesurface::Fit;
using freesurface::lgrnge;

R1 row(const std::vector<float>& v, int extent = 7) {
  R1 a;
  a.allocate(extent);
  for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<int>(i) + 1) = v[i];
  return a;
}

struct Example {
  std::vector<float> s;
  int order, nmax;
  std::vector<float> w;
};

TEST(UpwindLagrange, WorkedExamples) {
  const float s1 = 0.0f, s2 = -0.7f, s3 = -1.9f;
  const Example examples[] = {
      {{0.0f, -1.0f}, 2, 3, {1.0f, -1.0f}},
      {{0.0f, -1.0f}, 3, 3, {1.0f, -1.0f}},
      {{0.0f, 1.0f}, 3, 3, {-1.0f, 1.0f}},
      {{0.0f, -1.0f, -2.0f}, 3, 3, {1.5f, -2.0f, 0.5f}},
      {{0.0f, 1.0f, 2.0f}, 3, 3, {-1.5f, 2.0f, -0.5f}},
      {{0.0f, -1.0f, -2.0f}, 2, 3, {1.25f, -1.5f, 0.25f}},
      {{0.0f, -1.0f, -2.0f}, 5, 5, {1.5f, -2.0f, 0.5f}},
      // Uneven one-sided spacing against the closed form of three points.
      {{s1, s2, s3},
       3,
       3,
       {1.0f / (s1 - s2) + 1.0f / (s1 - s3), (s1 - s3) / ((s2 - s1) * (s2 - s3)),
        (s1 - s2) / ((s3 - s1) * (s3 - s2))}},
      // Four points, order 2: the mean of the 2-, 3- and 4-point stencils.
      {{0.0f, -1.0f, -2.0f, -3.0f},
       2,
       4,
       {(1.0f + 1.5f + 11.0f / 6) / 3, (-1.0f - 2.0f - 3.0f) / 3, (0.5f + 1.5f) / 3,
        (-1.0f / 3) / 3}},
  };
  for (const auto& e : examples) {
    const int n = static_cast<int>(e.s.size());
    const R1 s = row(e.s);
    R1 w = row({});
    EXPECT_EQ(lgrnge(s, w, n, e.order, e.nmax), Fit::made);
    for (int i = 1; i <= n; ++i)
      EXPECT_NEAR(w(i), e.w[static_cast<std::size_t>(i - 1)], 2e-6)
          << "n " << n << " order " << e.order << " point " << i;
  }
}

// Sum w f(s) = f'(s(1)) for every polynomial f of degree below min(n, order),
// and not for degree min(n, order) itself: the weights are one-sided
// differences of that order. Their sum is 0 and they reproduce a linear
// function.
TEST(UpwindLagrange, ExactForTheDegreeOfTheShortestSubStencil) {
  const std::vector<float> up = {0.0f, -0.8f, -1.5f, -2.7f, -3.2f};
  const std::vector<float> down = {0.2f, 0.9f, 2.0f, 2.5f, 3.9f};
  for (const auto* pts : {&up, &down})
    for (int n = 2; n <= 5; ++n)
      for (int order = 2; order <= n; ++order) {
        const R1 s = row(*pts);
        R1 w = row({});
        ASSERT_EQ(lgrnge(s, w, n, order, 5), Fit::made);
        const int m = std::min(n, order);
        const std::string what = "n " + std::to_string(n) + " order " + std::to_string(order);
        double sum = 0, first = 0;
        for (int i = 1; i <= n; ++i) {
          sum += w(i);
          first += w(i) * (s(i) - 1.3);
        }
        EXPECT_NEAR(sum, 0.0, 1e-5) << what;
        EXPECT_NEAR(first, 1.0, 1e-5) << what;
        for (int degree = 1; degree <= m; ++degree) {
          double d = 0;
          for (int i = 1; i <= n; ++i) d += w(i) * std::pow(s(i) - s(1), degree);
          // d/ds of (s - s1)^degree at s1: 1 for degree 1, else 0.
          const double want = degree == 1 ? 1.0 : 0.0;
          if (degree < m) {
            EXPECT_NEAR(d, want, 1e-4) << what << " degree " << degree;
          } else if (degree > 1) {
            EXPECT_GT(std::fabs(d - want), 1e-3) << what << " degree " << degree;
          }
        }
      }
}

TEST(UpwindLagrange, IndependentOfShiftAndScaledByTheSpacing) {
  const R1 s = row({0.0f, -1.0f, -2.5f});
  const R1 shifted = row({10.0f, 9.0f, 7.5f});
  const R1 scaled = row({0.0f, -0.25f, -0.625f});
  R1 w = row({}), ws = row({}), wh = row({});
  ASSERT_EQ(lgrnge(s, w, 3, 3, 3), Fit::made);
  ASSERT_EQ(lgrnge(shifted, ws, 3, 3, 3), Fit::made);
  ASSERT_EQ(lgrnge(scaled, wh, 3, 3, 3), Fit::made);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_NEAR(ws(i), w(i), 1e-5);
    EXPECT_NEAR(wh(i), 4.0f * w(i), 1e-5);
  }
}

// A call that makes no weights leaves none of an earlier call behind: the
// entries 1..n that exist are zero, and the result says why.
TEST(UpwindLagrange, NoWeightsLeaveZerosAndSaySo) {
  struct Case {
    std::vector<float> s;
    int n, nmax;
    Fit fit;
    int cleared;  // entries set to zero
  };
  const Case cases[] = {
      {{0.0f}, 0, 3, Fit::count_out_of_range, 0},
      {{0.0f}, 1, 3, Fit::count_out_of_range, 1},
      {{0.0f, -1.0f, -2.0f, -3.0f}, 4, 3, Fit::count_out_of_range, 4},
      {{0.0f, -1.0f, -2.0f, -3.0f, -4.0f, -5.0f, -6.0f}, 9, 5, Fit::count_out_of_range, 7},
      {{0.0f, -1.0f, -1.0f}, 3, 3, Fit::degenerate, 3},
      {{0.0f, 0.0f}, 2, 3, Fit::degenerate, 2},
      {{0.0f, -1e-30f, -2e-30f}, 3, 3, Fit::degenerate, 3},
  };
  for (const auto& c : cases) {
    const R1 s = row(c.s);
    R1 w = row({9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f, 9.0f});
    EXPECT_EQ(lgrnge(s, w, c.n, 3, c.nmax), c.fit) << "n " << c.n;
    for (int i = 1; i <= 7; ++i)
      EXPECT_EQ(w(i), i <= c.cleared ? 0.0f : 9.0f) << "n " << c.n << " entry " << i;
  }
}

}  // namespace
}  // namespace vaskor::test
