// One-dimensional smoothing with fixed ends: the closed-form three-point
// cases, linear data, the weighted forms at weights 0 and 1, and points at
// zero distance from a neighbour.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "shared/smooth.hpp"

namespace {

using Vec = std::vector<float>;

TEST(Smooth, ThreePointClosedForms) {
  struct Case {
    const char* what;
    Vec s, f;
    float eps;
    std::function<void(const Vec&, Vec&, float)> run;
    float middle;
  };
  auto irs = [](const Vec& s, Vec& f, float e) { shared::irsfix(s, f, e); };
  auto ers = [](const Vec& s, Vec& f, float e) { shared::ersfix(s, f, e); };
  const Case cases[] = {
      {"irsfix eps 1", {0, 1, 2}, {0, 1, 0}, 1.0f, irs, 1.0f / 3.0f},
      {"ersfix eps 1: one pass and one that changes nothing", {0, 1, 2}, {0, 1, 0}, 1.0f, ers, 0.5f},
      {"ersfix eps 0.5", {0, 1, 2}, {0, 1, 0}, 0.5f, ers, 0.75f},
      {"ersfix uneven chord", {0, 1, 3}, {0, 1, 4}, 1.0f, ers, 7.0f / 6.0f},
      {"ersfix eps 2: two passes", {0, 1, 2}, {0, 1, 0}, 2.0f, ers, 0.25f},
      {"ersfix eps 0", {0, 1, 2}, {0, 1, 0}, 0.0f, ers, 1.0f},
      {"ersfix eps < 0", {0, 1, 2}, {0, 1, 0}, -3.0f, ers, 1.0f},
  };
  for (const Case& c : cases) {
    Vec f = c.f;
    c.run(c.s, f, c.eps);
    EXPECT_FLOAT_EQ(f[1], c.middle) << c.what;
    EXPECT_EQ(f[0], c.f[0]) << c.what;
    EXPECT_EQ(f[2], c.f[2]) << c.what;
  }
}

// Values linear in s come back unchanged from all four routines, on even,
// uneven, rising and falling grids and for any weights; the ends exactly.
TEST(Smooth, LinearDataIsLeftUnchanged) {
  const Vec grids[] = {{0, 1, 2, 3, 4, 5, 6}, {0, 0.1f, 0.5f, 0.6f, 2, 2.2f, 3}, {3, 2.5f, 1, 0.7f, 0, -1, -4}};
  const Vec w = {1, 0.3f, 0.9f, 0, 0.5f, 1, 0.2f};
  for (const Vec& s : grids) {
    Vec lin(s.size());
    for (std::size_t k = 0; k < s.size(); ++k) lin[k] = 2.0f - 0.75f * s[k];
    const std::function<void(Vec&)> runs[] = {
        [&](Vec& f) { shared::irsfix(s, f, 3.0f); }, [&](Vec& f) { shared::ersfix(s, f, 2.5f); },
        [&](Vec& f) { shared::irswgt(s, f, 3.0f, w); }, [&](Vec& f) { shared::erswgt(s, f, 2.5f, w); }};
    for (const auto& run : runs) {
      Vec f = lin;
      run(f);
      EXPECT_EQ(f.front(), lin.front());
      EXPECT_EQ(f.back(), lin.back());
      for (std::size_t k = 0; k < s.size(); ++k) EXPECT_NEAR(f[k], lin[k], 3e-6f) << k;
    }
  }
}

TEST(Smooth, WeightsOneAndZero) {
  const Vec s = {0, 0.5f, 1.5f, 2, 3.5f, 4};
  const Vec f0 = {1, -2, 4, 0.5f, 3, 2};
  const Vec ones(6, 1.0f), zeros(6, 0.0f);
  Vec a = f0, b = f0;
  shared::irsfix(s, a, 0.8f);
  shared::irswgt(s, b, 0.8f, ones);
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(a[k], b[k], 1e-6f) << k;
  a = f0, b = f0;
  shared::ersfix(s, a, 1.7f);
  shared::erswgt(s, b, 1.7f, ones);
  for (int k = 0; k < 6; ++k) EXPECT_FLOAT_EQ(a[k], b[k]) << k;
  for (auto run : {+[](const Vec& s, Vec& f, const Vec& w) { shared::irswgt(s, f, 0.8f, w); },
                   +[](const Vec& s, Vec& f, const Vec& w) { shared::erswgt(s, f, 1.7f, w); }}) {
    Vec c = f0;
    run(s, c, zeros);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(c[k], f0[k]) << k;
  }
}

TEST(Smooth, OneOrTwoPointsAreLeftAlone) {
  for (std::size_t n : {1u, 2u}) {
    const Vec s = n == 1 ? Vec{0} : Vec{0, 1};
    Vec f(n, 5.0f), w(n, 1.0f);
    shared::irsfix(s, f, 1.0f);
    shared::ersfix(s, f, 1.0f);
    shared::irswgt(s, f, 1.0f, w);
    shared::erswgt(s, f, 1.0f, w);
    for (float v : f) EXPECT_EQ(v, 5.0f);
  }
}

// A point at zero distance from a neighbour would divide by zero in the
// second-derivative weights: the implicit forms hold it, and the rest of
// the line is still smoothed. The explicit forms hold a point between two
// coinciding neighbours (no chord) and move the others to their chords.
TEST(Smooth, ZeroSpacingHoldsThePoint) {
  const Vec s = {0, 1, 1, 2, 3, 4};
  const Vec f0 = {0, 5, -3, 1, 6, 0};
  Vec f = f0;
  shared::irsfix(s, f, 1.0f);
  EXPECT_EQ(f[1], 5.0f);
  EXPECT_EQ(f[2], -3.0f);
  EXPECT_NE(f[4], 6.0f);
  for (float v : f) EXPECT_TRUE(std::isfinite(v));
  Vec g = f0;
  shared::irswgt(s, g, 1.0f, Vec(6, 0.5f));
  EXPECT_EQ(g[1], 5.0f);
  EXPECT_EQ(g[2], -3.0f);
  for (float v : g) EXPECT_TRUE(std::isfinite(v));

  const Vec s3 = {0, 1, 1, 1, 2};
  Vec h = {0, 5, -3, 2, 0};
  shared::ersfix(s3, h, 1.0f);
  EXPECT_EQ(h[2], -3.0f);                 // neighbours coincide with it: held
  EXPECT_FLOAT_EQ(h[1], 0.5f * (5 - 3));  // chord value at s = 1 is f(3)
  EXPECT_FLOAT_EQ(h[3], 0.5f * (2 - 3));
}

}  // namespace
