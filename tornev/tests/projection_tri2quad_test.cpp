// A point in the plane of a cell turned into the cell's bilinear
// coordinates: corners, parallelograms, the widened square's bounds, a
// point outside, bilinear cells out of plane, and frames without a normal.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>

#include "appendages/projection/projection.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

using projection::Projected;
using projection::QuadFrame;
using shared::Vec3;

// Runs one tri2quad call in its constructor and keeps the result and the printed text for the
// checks. The stream is declared before the printer because the printer is built on it.
struct Call {
  std::ostringstream text;
  shared::Printer out{text};
  Projected p;

  // Takes q as the point to invert and orig as the point that d is measured from: q (1, 1, 0) with
  // orig (1, 1, 0.25) gives d = 0.25. The -7 in u, v and d is a mark, so a test can tell a field
  // the call left alone from one it set.
  Call(const QuadFrame& cell, Vec3 q, Vec3 orig, int idebug = 0) {
    p = {.x = q.x, .y = q.y, .z = q.z, .u = -7, .v = -7, .d = -7, .iproj = 1};
    projection::tri2quad(out, cell, p, orig, idebug);
  }
  // The flush comes first so that the text compared holds everything printed so far.
  std::string output() {
    out.flush();
    return text.str();
  }
};

// The unit square in z = 0 with its centre and normal.
const QuadFrame kSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0.5f, 0.5f, 0}, {0, 0, 1}};

// Corners count from zero, so corner two is the third of the frame, (1, 1, 0). Its position is
// compared exactly, while u, v and d are allowed float rounding.
TEST(Tri2Quad, APointAtCornerTwoIsTheCornerItself) {
  Call c(kSquare, {1, 1, 0}, {1, 1, 0.25f});
  EXPECT_EQ(c.p.iproj, 1);
  EXPECT_FLOAT_EQ(c.p.u, 1.0f);
  EXPECT_FLOAT_EQ(c.p.v, 1.0f);
  EXPECT_EQ(c.p.x, 1.0f);
  EXPECT_EQ(c.p.y, 1.0f);
  EXPECT_EQ(c.p.z, 0.0f);
  EXPECT_FLOAT_EQ(c.p.d, 0.25f);
  EXPECT_EQ(c.output(), "");
}

// The corners satisfy c0 - c1 + c2 - c3 = 0, so the cell has no xsi * eta term. The point is then
// 0.25 * (2, 1) + 0.5 * (1, 2) = (1.0, 1.25), which gives u = 0.25 and v = 0.5. All four
// candidates tie at distance zero, and nmind = 1 in the text pins the choice among equals.
TEST(Tri2Quad, AParallelogramGivesFourEqualCandidatesAndTakesTheFirst) {
  const QuadFrame cell{{0, 0, 0}, {2, 1, 0}, {3, 3, 0}, {1, 2, 0}, {1.5f, 1.5f, 0}, {0, 0, 1}};
  Call c(cell, {1.0f, 1.25f, 0}, {1.0f, 1.25f, 0}, 1);
  EXPECT_EQ(c.p.iproj, 1);
  EXPECT_FLOAT_EQ(c.p.u, 0.25f);
  EXPECT_FLOAT_EQ(c.p.v, 0.5f);
  EXPECT_EQ(c.output(),
            "tri2quad: number of good solutions ngood=    4\n"
            "tri2quad: number of solutions nsol=    4\n"
            "    n         xsi         eta         dist         asol         bsol\n"
            "    1     0.25000     0.50000  0.00000E+00  2.50000E-01 -5.00000E-01\n"
            "    2     0.25000     0.50000  0.00000E+00  2.50000E-01 -5.00000E-01\n"
            "    3     0.25000     0.50000  0.00000E+00  2.50000E-01 -5.00000E-01\n"
            "    4     0.25000     0.50000  0.00000E+00  2.50000E-01 -5.00000E-01\n"
            "tri2quad: accepting best good solution nmind=    1\n"
            "     xproj     yproj     zproj     uproj     vproj     dproj\n"
            "   1.00000   1.25000   0.00000   0.25000   0.50000   0.00000\n");
}

// The square's edge widened by 0.001: a bound is good, beyond it not.
struct Bound {
  float xsi;
  // The status expected: 1 when a candidate lies within the widened square, 2 when the nearest one
  // outside it had to be taken.
  int iproj;
};

class Tri2QuadBound : public ::testing::TestWithParam<Bound> {};

// On the unit square xsi equals x, and eta stays at 0.5, so xsi alone decides the status. Beyond
// the bound u still comes back as given, 1.0011 for instance, and is not clamped to the edge.
TEST_P(Tri2QuadBound, TheWidenedSquareHoldsItsBounds) {
  const Bound b = GetParam();
  Call c(kSquare, {b.xsi, 0.5f, 0}, {b.xsi, 0.5f, 0});
  EXPECT_EQ(c.p.iproj, b.iproj);
  EXPECT_FLOAT_EQ(c.p.u, b.xsi);
  EXPECT_EQ(c.output(), b.iproj == 1 ? "" : "tri2quad: number of good solutions ngood=    0\n");
}

// Each end of the range gets a pair: the bound itself, which still counts as good, and a value
// 0.0001 further out, which does not.
INSTANTIATE_TEST_SUITE_P(Bounds, Tri2QuadBound,
                         ::testing::Values(Bound{1.001f, 1}, Bound{1.0011f, 2}, Bound{-0.001f, 1}, Bound{-0.0011f, 2}));

// A status of 2 still delivers a full result: u and v run on past 1 to 1.5 and 2.0, and the
// position stays at the point. With orig straight above it, d is just the height 0.5.
TEST(Tri2Quad, APointOutsideTakesTheNearestCandidateAndSaysThatNoneWasGood) {
  Call c(kSquare, {1.5f, 2.0f, 0}, {1.5f, 2.0f, 0.5f});
  EXPECT_EQ(c.p.iproj, 2);
  EXPECT_FLOAT_EQ(c.p.u, 1.5f);
  EXPECT_FLOAT_EQ(c.p.v, 2.0f);
  EXPECT_FLOAT_EQ(c.p.x, 1.5f);
  EXPECT_FLOAT_EQ(c.p.y, 2.0f);
  EXPECT_FLOAT_EQ(c.p.d, 0.5f);
  EXPECT_EQ(c.output(), "tri2quad: number of good solutions ngood=    0\n");
}

TEST(Tri2Quad, WithDiagnosticsAPointOutsideDumpsTheInversion) {
  Call c(kSquare, {1.5f, 2.0f, 0}, {1.5f, 2.0f, 0.5f}, 1);
  const std::vector<std::string> l = lines_of(c.output());
  // In order: the good count, 42 lines of inversion dump, the solution count, the table heading,
  // two candidates, the accepting line, and a heading with its values, 50 in all. It is an
  // assertion because the indexing below would otherwise run past the end of a shorter output.
  ASSERT_EQ(l.size(), 1u + 42u + 1u + 1u + 2u + 1u + 2u);
  EXPECT_EQ(l[0], "tri2quad: number of good solutions ngood=    0");
  EXPECT_EQ(l[1], "        x0        y0        z0");
  EXPECT_EQ(l[2], "   0.00000   0.00000   0.00000");
  EXPECT_EQ(l[17], "     xtest     ytest     ztest");
  EXPECT_EQ(l[18], "   1.00000   0.00000   0.00000");
  EXPECT_EQ(l[39], "      axsi      bxsi      cxsi     abxsi");
  EXPECT_EQ(l[41], "      aeta      beta      ceta     abeta");
  EXPECT_EQ(l[43], "tri2quad: number of solutions nsol=    2");
  EXPECT_EQ(l[47], "tri2quad: accepting best non-good solution nmind=    1");
}

// With all four corners at one point there is nothing to invert. Status -1 leaves the result as it
// came in, so x is still 0.5 and u and d keep their -7 mark.
TEST(Tri2Quad, ADegenerateCellHasNoCandidate) {
  const QuadFrame cell{{1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}, {0, 0, 1}};
  Call c(cell, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 1});
  EXPECT_EQ(c.p.iproj, -1);
  EXPECT_EQ(c.p.x, 0.5f);
  EXPECT_EQ(c.p.u, -7.0f);
  EXPECT_EQ(c.p.d, -7.0f);
  EXPECT_EQ(c.output(), "tri2quad: number of good solutions ngood=    0\ntri2quad: error, no solutions found\n");
}

TEST(Tri2Quad, AFrameWithoutANormalHasNoCandidateRatherThanNaNs) {
  // A zero, a NaN and an infinite normal, each put on an otherwise sound square so that only the
  // normal can cause the failure. A NaN leaking into x or u would fail the comparisons, since NaN
  // equals nothing.
  for (const Vec3 n : {Vec3{0, 0, 0}, Vec3{NAN, 0, 1}, Vec3{0, INFINITY, 0}}) {
    QuadFrame cell = kSquare;
    cell.normal = n;
    Call c(cell, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 1});
    EXPECT_EQ(c.p.iproj, -1);
    EXPECT_EQ(c.p.x, 0.5f);
    EXPECT_EQ(c.p.u, -7.0f);
    // Unlike the degenerate cell, no count of good solutions is printed here, only the error.
    EXPECT_EQ(c.output(), "tri2quad: error, no solutions found\n");
  }
}

// Bilinear cells out of their plane: the image of (xsi, eta) comes back
// at (xsi, eta).
TEST(Tri2Quad, TheImageOfAPointOfABilinearCellComesBackAtItsCoordinates) {
  // The fixed seed repeats the same cells on every run with a given standard library. Cells and
  // points draw from one generator, so an added or removed draw changes all the cases after it.
  std::mt19937 rng(44);
  std::uniform_real_distribution<float> jitter(-0.3f, 0.3f), unit(0.0f, 1.0f);
  int checked = 0;
  for (int cell_no = 0; cell_no < 40; ++cell_no) {
    // The cell's size lies between 0.5 and 2.5, and the jitter scales with it, so each corner
    // coordinate moves by at most 0.3 of the size.
    const float s = 0.5f + 2.0f * unit(rng);
    const Vec3 p[4] = {{s * jitter(rng), s * jitter(rng), s * jitter(rng)},
                       {s * (1 + jitter(rng)), s * jitter(rng), s * jitter(rng)},
                       {s * (1 + jitter(rng)), s * (1 + jitter(rng)), s * jitter(rng)},
                       {s * jitter(rng), s * (1 + jitter(rng)), s * jitter(rng)}};
    const Vec3 centre = 0.25f * (p[0] + p[1] + p[2] + p[3]);
    // a and b join the midpoints of opposite sides, which are the bilinear map's derivatives by
    // xsi and eta at the centre. Their normalised cross product is therefore the surface normal
    // there.
    const Vec3 a = 0.5f * (p[1] + p[2]) - 0.5f * (p[0] + p[3]), b = 0.5f * (p[3] + p[2]) - 0.5f * (p[0] + p[1]);
    const Vec3 n = shared::cross(a, b) / shared::length(shared::cross(a, b));
    const QuadFrame cell{p[0], p[1], p[2], p[3], centre, n};
    for (int k = 0; k < 10; ++k) {
      const double xsi = unit(rng), eta = unit(rng);
      // One coordinate of the bilinear map; at xsi = eta = 1 the terms reduce to c2. Since xsi and
      // eta are doubles, the products and the sum are formed in double and rounded to float once,
      // at the end.
      const auto at = [&](float c0, float c1, float c2, float c3) {
        return static_cast<float>(c0 + (c1 - c0) * xsi + (c3 - c0) * eta + (c0 - c1 + c2 - c3) * xsi * eta);
      };
      const Vec3 q{at(p[0].x, p[1].x, p[2].x, p[3].x), at(p[0].y, p[1].y, p[2].y, p[3].y),
                   at(p[0].z, p[1].z, p[2].z, p[3].z)};
      Call c(cell, q, q + 0.2f * n);
      EXPECT_EQ(c.p.iproj, 1) << cell_no << " " << k;
      EXPECT_NEAR(c.p.u, xsi, 1.0e-5) << cell_no << " " << k;
      EXPECT_NEAR(c.p.v, eta, 1.0e-5) << cell_no << " " << k;
      EXPECT_EQ(c.output(), "");
      ++checked;
    }
  }
  // 40 cells of 10 points each; the count keeps the test from passing with its loops cut short.
  EXPECT_EQ(checked, 400);
}

}  // namespace
}  // namespace tornev::test
