// Arc lengths and table lookup: the polylines and tables of the kernel's
// callers, linear functions reproduced exactly, extrapolation past both
// ends, falling and flat tables, and the zero-length interval.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "shared/arc.hpp"
#include "shared/intrp.hpp"

namespace {

using V = std::vector<float>;

TEST(Arc, CumulativeLengthInThreeDimensions) {
  const V x{0, 3, 3}, y{0, 4, 4}, z{0, 0, 12};
  V s(3, -1.0f);
  shared::arc3(x, y, z, s);
  EXPECT_EQ(s, (V{0, 5, 17}));
  shared::arcn(s);
  EXPECT_EQ(s[0], 0.0f);
  EXPECT_FLOAT_EQ(s[1], 5.0f / 17.0f);
  EXPECT_EQ(s[2], 1.0f);
}

TEST(Arc, CumulativeLengthInThePlane) {
  const V x{0, 3, 3, 0}, y{0, 4, 0, 0};
  V s(4);
  shared::arc2(x, y, s);
  EXPECT_EQ(s, (V{0, 5, 9, 12}));
}

TEST(Arc, OnePointWritesOnlyTheFirstLength) {
  const V x{7}, y{8}, z{9};
  V s{-1.0f, -1.0f};
  shared::arc3(std::span<const float>(x), y, z, s);
  EXPECT_EQ(s, (V{0, -1}));
  shared::arc2(std::span<const float>(x), y, s);
  EXPECT_EQ(s, (V{0, -1}));
}

TEST(Arc, NormalisingByZeroLeavesTheArrayAlone) {
  V s{0, 2, -3, 0};
  shared::arcn(s);
  EXPECT_EQ(s, (V{0, 2, -3, 0}));
  V neg{0, -1, -2};
  shared::arcn(neg);
  EXPECT_EQ(neg, (V{-0.0f, 0.5f, 1.0f}));
}

// One target of a one-value table and what it must give.
struct Lookup {
  const char* name;
  V x, f;
  float target, value;
};

void PrintTo(const Lookup& c, std::ostream* os) { *os << c.name; }

class Intrp1 : public ::testing::TestWithParam<Lookup> {};

TEST_P(Intrp1, GivesTheTabulatedLine) {
  const Lookup& c = GetParam();
  const V xv{c.target};
  V fv{-99.0f};
  EXPECT_EQ(shared::intrp1(c.x, c.f, xv, fv), 0);
  EXPECT_FLOAT_EQ(fv[0], c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Intrp1,
    ::testing::Values(Lookup{"OnATableAbscissa", {0, 1, 2}, {0, 10, 20}, 1.0f, 10.0f},
                      Lookup{"BeyondTheLast", {0, 1, 2}, {0, 10, 20}, 2.5f, 25.0f},
                      Lookup{"BeforeTheFirst", {0, 1, 2}, {0, 10, 20}, -1.0f, -10.0f},
                      Lookup{"FallingTable", {2, 1, 0}, {20, 10, 0}, 1.5f, 15.0f},
                      Lookup{"FallingBeyondTheLast", {2, 1, 0}, {20, 10, 0}, -0.5f, -5.0f},
                      Lookup{"AtTheFirstAbscissa", {0, 1, 2}, {3, 10, 20}, 0.0f, 3.0f},
                      // Rising by its ends, not monotone: the first interval that
                      // qualifies wins (x(1) to x(2), t = 0.75).
                      Lookup{"FirstQualifyingInterval", {0, 2, 1, 3}, {0, 8, 100, 0}, 1.5f, 6.0f},
                      Lookup{"OnePointTable", {4}, {7}, 100.0f, 7.0f},
                      Lookup{"FlatTableGivesTheMean", {1, 5, 1}, {1, 2, 6}, -3.0f, 3.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Intrp, ReproducesLinearFunctionsOnAnUnevenTable) {
  // f1 = 3x - 2, f2 = -x/4 + 1, f3 = 8x, f4 = 0.5: dyadic values, so the
  // lines come back exactly, inside the table and beyond both ends.
  const V x{-1.0f, -0.5f, 0.25f, 2.0f, 6.0f};
  V f1, f2, f3, f4;
  for (float v : x) {
    f1.push_back(3.0f * v - 2.0f);
    f2.push_back(-v / 4.0f + 1.0f);
    f3.push_back(8.0f * v);
    f4.push_back(0.5f);
  }
  const V xv{-3.0f, -1.0f, -0.75f, 0.25f, 1.5f, 6.0f, 10.0f};
  const auto m = xv.size();
  V r1(m), r2(m), r3(m), r4(m), g1(m), g2(m), g3(m), h1(m), h2(m), k1(m);
  EXPECT_EQ(shared::intrp4(x, f1, f2, f3, f4, xv, r1, r2, r3, r4), 0);
  EXPECT_EQ(shared::intrp3(x, f1, f2, f3, xv, g1, g2, g3), 0);
  EXPECT_EQ(shared::intrp2(x, f1, f2, xv, h1, h2), 0);
  EXPECT_EQ(shared::intrp1(x, f1, xv, k1), 0);
  for (std::size_t j = 0; j < m; ++j) {
    SCOPED_TRACE(xv[j]);
    EXPECT_EQ(r1[j], 3.0f * xv[j] - 2.0f);
    EXPECT_EQ(r2[j], -xv[j] / 4.0f + 1.0f);
    EXPECT_EQ(r3[j], 8.0f * xv[j]);
    EXPECT_EQ(r4[j], 0.5f);
    EXPECT_EQ(g1[j], r1[j]);
    EXPECT_EQ(g2[j], r2[j]);
    EXPECT_EQ(g3[j], r3[j]);
    EXPECT_EQ(h1[j], r1[j]);
    EXPECT_EQ(h2[j], r2[j]);
    EXPECT_EQ(k1[j], r1[j]);
  }
}

TEST(Intrp, FractionalIndex) {
  const V x{0, 1, 2};
  const V xv{0.5f, 3.0f, -1.0f, 2.0f, 0.0f};
  V fi(xv.size());
  EXPECT_EQ(shared::intrp0(x, xv, fi), 0);
  EXPECT_EQ(fi, (V{1.5f, 4.0f, 0.0f, 3.0f, 1.0f}));
}

TEST(Intrp, FlatTableGivesTheMiddleIndexAndTheMeans) {
  const V x{2, 0, 5, 2};
  const V f1{1, 2, 3, 6}, f2{-4, 0, 0, 0};
  const V xv{-10.0f, 2.0f, 50.0f};
  V fi(3), a(3), b(3);
  shared::intrp0(x, xv, fi);
  shared::intrp2(x, f1, f2, xv, a, b);
  EXPECT_EQ(fi, (V{2.5f, 2.5f, 2.5f}));
  EXPECT_EQ(a, (V{3, 3, 3}));
  EXPECT_EQ(b, (V{-1, -1, -1}));
}

TEST(Intrp, NoTargetsWriteNothing) {
  const V x{0, 1}, f{0, 1};
  V fv{42.0f};
  EXPECT_EQ(shared::intrp1(x, f, std::span<const float>(), std::span<float>(fv).first(0)), 0);
  EXPECT_EQ(fv[0], 42.0f);
}

TEST(Intrp, EndAbscissaNotANumberWritesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const V x{0, 1, nan}, f{0, 1, 2};
  const V xv{0.5f};
  V fv{42.0f}, fi{42.0f};
  shared::intrp1(x, f, xv, fv);
  shared::intrp0(x, xv, fi);
  EXPECT_EQ(fv[0], 42.0f);
  EXPECT_EQ(fi[0], 42.0f);
}

TEST(Intrp, ZeroLengthIntervalTakesTheMeanOfItsEnds) {
  // The first two abscissae coincide: targets at or before them fall into
  // an interval without slope; targets beyond it are sound.
  const V x{1, 1, 3}, f{2, 4, 8};
  const V xv{1.0f, 0.0f, 2.0f};
  V fv(3), fi(3);
  EXPECT_EQ(shared::intrp1(x, f, xv, fv), 2);
  EXPECT_EQ(fv, (V{3, 3, 6}));
  EXPECT_EQ(shared::intrp0(x, xv, fi), 2);
  EXPECT_EQ(fi, (V{1.5f, 1.5f, 2.5f}));
  for (float v : fv) EXPECT_TRUE(std::isfinite(v));
  // The last two equal, a target beyond them.
  const V x2{0, 2, 2}, f2{0, 4, 6};
  const V beyond{5.0f};
  V r(1);
  EXPECT_EQ(shared::intrp1(x2, f2, beyond, r), 1);
  EXPECT_EQ(r[0], 5.0f);
}

}  // namespace
