// The derivative weights of a one-sided stencil that ends at a waterline
// edge: their sums and moments, exactness for the polynomial degree they
// fit, the worked values of short stencils, and the calls that fit nothing
// or meet coinciding positions.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "freesurface/freesurface.hpp"

namespace vaskor {
namespace {

using freesurface::FitStatus;
using freesurface::polytr;

R1 array_of(const std::vector<float>& v, int size) {
  R1 a;
  a.allocate(size);
  for (size_t i = 0; i < v.size(); ++i) a(static_cast<int>(i) + 1) = v[i];
  return a;
}

// Derivative weights at nodes[0] of the polynomial through all the nodes,
// in double precision.
std::vector<double> lagrange(const std::vector<double>& nodes) {
  const size_t n = nodes.size();
  std::vector<double> w(n, 0.0);
  for (size_t i = 0; i < n; ++i) {
    double num = 0.0;
    for (size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      double p = 1.0;
      for (size_t l = 0; l < n; ++l)
        if (l != i && l != j) p *= nodes[0] - nodes[l];
      num += p;
    }
    double den = 1.0;
    for (size_t j = 0; j < n; ++j)
      if (j != i) den *= nodes[i] - nodes[j];
    w[i] = num / den;
  }
  return w;
}

struct PolytrCase {
  const char* name;
  std::vector<float> x;  // stencil positions, the last one the hull panel's
  float xedge;
  int limup1, limup2;
  bool second;  // second mode: the unmoved last point is appended
  int degree;   // highest polynomial degree the weights differentiate exactly
};

// The nodes the weights belong to: x(1..n-1), the edge, and in the second
// mode below limup2 the unmoved last position.
std::vector<double> nodes_of(const PolytrCase& c, int count) {
  std::vector<double> h(c.x.begin(), c.x.end() - 1);
  h.push_back(c.xedge);
  if (count > static_cast<int>(c.x.size())) h.push_back(c.x.back());
  return h;
}

const PolytrCase kPolytrCases[] = {
    {"two points", {0.0f, -1.0f}, -0.6f, 2, 5, false, 1},
    {"three points, order 2", {0.0f, -1.0f, -2.2f}, -1.6f, 2, 5, false, 1},
    {"three points, order 3", {0.0f, -1.0f, -2.2f}, -1.6f, 3, 5, false, 2},
    {"five points, order 3", {0.0f, -0.8f, -1.7f, -2.5f, -3.6f}, -3.1f, 3, 5, false, 2},
    {"second mode, order 2", {0.0f, -1.0f, -2.2f}, -1.6f, 2, 5, true, 1},
    {"second mode, power fit alone", {0.0f, -1.0f, -2.2f}, -1.6f, 3, 5, true, 3},
    {"second mode, four points", {0.0f, -1.0f, -1.9f, -3.0f}, -2.4f, 4, 5, true, 4},
    {"second mode at limup2", {0.0f, -1.0f, -2.2f}, -1.6f, 3, 3, true, 2},
};

class PolytrWeights : public ::testing::TestWithParam<PolytrCase> {};

TEST_P(PolytrWeights, SumToZeroAndDifferentiateTheirDegreeExactly) {
  const PolytrCase& c = GetParam();
  const int n = static_cast<int>(c.x.size());
  R1 x = array_of(c.x, n);
  R1 w;
  w.allocate(n + 1);
  const auto fit = polytr(x, w, n, c.limup1, c.limup2, c.xedge, !c.second, c.second);
  ASSERT_EQ(fit.status, FitStatus::made);
  const int expected_count = c.second ? std::min(n + 1, c.limup2) : n;
  ASSERT_EQ(fit.count, expected_count);
  for (int i = 1; i <= n; ++i) EXPECT_EQ(x(i), c.x[static_cast<size_t>(i - 1)]) << "x restored";

  const std::vector<double> h = nodes_of(c, fit.count);
  for (int p = 0; p <= c.degree; ++p) {
    double sum = 0.0;
    for (int i = 1; i <= fit.count; ++i) sum += w(i) * std::pow(h[static_cast<size_t>(i - 1)], p);
    const double exact = p == 1 ? 1.0 : (p == 0 ? 0.0 : p * std::pow(h[0], p - 1));
    EXPECT_NEAR(sum, exact, 2e-4) << "degree " << p;
  }
  double next = 0.0;
  for (int i = 1; i <= fit.count; ++i)
    next += w(i) * std::pow(h[static_cast<size_t>(i - 1)], c.degree + 1);
  EXPECT_GT(std::abs(next - (c.degree + 1) * std::pow(h[0], c.degree)), 1e-3)
      << "the weights should not be exact one degree higher";
}

void PrintTo(const PolytrCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(Stencils, PolytrWeights, ::testing::ValuesIn(kPolytrCases),
                         [](const auto& info) {
                           std::string s = info.param.name;
                           for (char& ch : s)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return s;
                         });

// Worked values: the nested sub-stencils start at the first point and their
// derivatives are averaged; the power fit of the second mode replaces the
// longest one.
TEST(PolytrWeights, AverageTheNestedSubStencils) {
  struct Worked {
    std::vector<float> x;
    float xedge;
    int limup1, limup2;
    bool second;
    std::vector<std::vector<double>> parts;  // node sets whose weights are averaged
  };
  const Worked cases[] = {
      {{0.0f, -1.0f}, -0.6f, 2, 5, false, {{0.0, -0.6}}},
      {{0.0f, -1.0f, -2.2f}, -1.6f, 2, 5, false, {{0.0, -1.0}, {0.0, -1.0, -1.6}}},
      {{0.0f, -1.0f, -2.2f}, -1.6f, 2, 5, true, {{0.0, -1.0}, {0.0, -1.0, -1.6, -2.2}}},
      {{0.0f, -1.0f, -2.2f}, -1.6f, 3, 5, true, {{0.0, -1.0, -1.6, -2.2}}},
  };
  for (const Worked& c : cases) {
    const int n = static_cast<int>(c.x.size());
    R1 x = array_of(c.x, n);
    R1 w;
    w.allocate(n + 1);
    const auto fit = polytr(x, w, n, c.limup1, c.limup2, c.xedge, !c.second, c.second);
    ASSERT_EQ(fit.status, FitStatus::made);
    std::vector<double> want(static_cast<size_t>(fit.count), 0.0);
    for (const auto& part : c.parts) {
      const std::vector<double> l = lagrange(part);
      for (size_t i = 0; i < l.size(); ++i) want[i] += l[i] / static_cast<double>(c.parts.size());
    }
    for (int i = 1; i <= fit.count; ++i)
      EXPECT_NEAR(w(i), want[static_cast<size_t>(i - 1)], 2e-5) << "n=" << n << " weight " << i;
  }
}

TEST(PolytrWeights, TwoPointsAreTheDifferenceToTheEdge) {
  R1 x = array_of({0.5f, -1.5f}, 2);
  R1 w;
  w.allocate(3);
  ASSERT_EQ(polytr(x, w, 2, 2, 5, -0.5f, true, false).status, FitStatus::made);
  EXPECT_FLOAT_EQ(w(1), 1.0f / (0.5f - -0.5f));
  EXPECT_FLOAT_EQ(w(2), 1.0f / (-0.5f - 0.5f));
}

TEST(PolytrWeights, SecondModeAtLimup2IsTheFirstMode) {
  R1 x = array_of({0.0f, -1.0f, -2.2f}, 3);
  R1 a, b;
  a.allocate(4);
  b.allocate(4);
  ASSERT_EQ(polytr(x, a, 3, 2, 3, -1.6f, true, false).count, 3);
  ASSERT_EQ(polytr(x, b, 3, 2, 3, -1.6f, false, true).count, 3);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(a(i), b(i));
}

// A call that fits nothing leaves no weights of an earlier call behind and
// says so.
TEST(PolytrWeights, NothingToFitClearsTheWeights) {
  struct Empty {
    int n;
    bool lfitn, lfitn1;
  };
  for (const Empty& e : {Empty{1, true, false}, Empty{4, true, false}, Empty{3, false, false}}) {
    R1 x = array_of({0.0f, -1.0f, -2.0f, -3.0f}, 4);
    R1 w = array_of({7.0f, 7.0f, 7.0f, 7.0f, 7.0f}, 5);
    const auto fit = polytr(x, w, e.n, 2, 3, -2.5f, e.lfitn, e.lfitn1);
    EXPECT_EQ(fit.status, FitStatus::none) << "n=" << e.n;
    EXPECT_EQ(fit.count, 0);
    for (int i = 1; i <= e.n + 1; ++i) EXPECT_EQ(w(i), 0.0f) << "n=" << e.n << " weight " << i;
  }
}

// Coinciding positions make the fit singular: the factorisation reports it
// (a hull panel at the edge itself) or a Lagrange divisor is zero; the
// weights come back zero, never non-finite.
TEST(PolytrWeights, CoincidingPositionsAreReported) {
  R1 x = array_of({0.0f, -1.0f, -1.6f}, 3);
  R1 w;
  w.allocate(4);
  auto fit = polytr(x, w, 3, 3, 5, -1.6f, false, true);
  EXPECT_EQ(fit.status, FitStatus::singular);
  EXPECT_NE(fit.info, 0);
  ASSERT_NE(fit.routine, nullptr);
  EXPECT_STREQ(fit.routine, "sgetrf");
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(w(i), 0.0f);
  EXPECT_EQ(x(3), -1.6f);

  fit = polytr(x, w, 3, 2, 5, 0.0f, true, false);
  EXPECT_EQ(fit.status, FitStatus::singular);
  EXPECT_EQ(fit.routine, nullptr);
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(std::isfinite(w(i)));
}

}  // namespace
}  // namespace vaskor
