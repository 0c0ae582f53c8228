// The pieces of the foil-root edge groups on their own: the root stencil of
// a foil, the weights of one boundary edge, and which wakes and upstream
// foils each call ties the root edges to.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>
#include <functional>
#include <string>

#include "solver_files/solver_input/foil_roots.hpp"

namespace tornev::foil_roots {
namespace {

// A foil's two faces from a function of (face, i, j).
struct TestFoil {
  // The arrays own the points and `faces` below views them, so the two have to live in one object.
  // Copying or moving a TestFoil could leave `faces` pointing at the arrays of the old object.
  shared::Array<float, 2> x[2], y[2], z[2];
  FoilGrid faces;

  // Fills both faces point by point. `point` gets the face as 1 or 2, while the arrays are indexed
  // by 0 or 1; i and j count from 1, with j = 1 on the root.
  TestFoil(int io, int jo, int net, const std::function<void(int, int, int, float*)>& point) {
    for (int f = 0; f < 2; ++f) {
      // EXPECT rather than ASSERT: a fatal assertion returns from its function, which googletest
      // cannot do inside a constructor.
      EXPECT_TRUE(x[f].allocate(io, jo) && y[f].allocate(io, jo) && z[f].allocate(io, jo));
      for (int j = 1; j <= jo; ++j)
        for (int i = 1; i <= io; ++i) {
          float p[3];
          point(f + 1, i, j, p);
          x[f](i, j) = p[0], y[f](i, j) = p[1], z[f](i, j) = p[2];
        }
    }
    const auto grid = [&](int f) { return shared::ConstGrid{x[f].view(), y[f].view(), z[f].view(), io, jo}; };
    faces = {grid(0), grid(1), io, jo, net};
  }
};

// A flat plate of zero thickness: equal root segments, straight rows
// evenly spaced in span.
TestFoil flat(int io, int jo = 3, int net = 7) {
  // The lambda ignores the face, so both faces coincide. Returning the object unnamed builds it in
  // the caller's variable, which keeps the views in `faces` on the right arrays.
  return TestFoil(io, jo, net, [](int, int i, int j, float* p) {
    p[0] = 1.5f * static_cast<float>(i - 1), p[1] = 0.5f * static_cast<float>(j - 1), p[2] = 0.0f;
  });
}

// One of the four panel entries of a root point: the panel's network, column and row, and its
// weight. A negative network number means the mirror image of that network.
struct Entry {
  int net, col, row;
  float w;
};
Entry entry(const RootStencil& s, int l, int p) { return {s.netprt(l, p), s.ipanrt(l, p), s.jpanrt(l, p), s.wpanrt(l, p)}; }

// Expects the entries in the order l = 1..4: first column rows 1 and 2, then second column rows 1
// and 2.
void expect_weights(const RootStencil& s, int p, std::array<float, 4> w) {
  for (int l = 1; l <= 4; ++l) EXPECT_FLOAT_EQ(s.wpanrt(l, p), w[static_cast<std::size_t>(l - 1)]) << p << " " << l;
}

TEST(RootStencil, AFlatFoilExtrapolatesHalfARowBelowTheFirstPanels) {
  TestFoil f = flat(5);
  RootStencil s;
  ASSERT_TRUE(s.allocate(9));
  ASSERT_EQ(loadfoil(f.faces, true, s), "");
  // The weights are products of a chordwise and a spanwise pair. Panel centres lie 0.5 and 1.5
  // rows above the root, so the rows weigh 1.5 and -0.5. At an end point the columns are
  // extrapolated the same way: 1.5 * 1.5 = 2.25, 1.5 * -0.5 = -0.75 and -0.5 * -0.5 = 0.25.
  expect_weights(s, 1, {2.25f, -0.75f, -0.75f, 0.25f});
  // Between two equal segments the columns weigh 0.5 each, which gives 0.5 * 1.5 = 0.75 and 0.5 *
  // -0.5 = -0.25.
  for (int p = 2; p <= 8; ++p) expect_weights(s, p, {0.75f, -0.25f, 0.75f, -0.25f});
  // At the last point the nearer column is the second one, so the pairs of point 1 change places.
  expect_weights(s, 9, {-0.75f, 0.25f, 2.25f, -0.75f});
  for (int p = 1; p <= 9; ++p) {
    EXPECT_EQ(s.npanrt(p), 4);
    // sroot is the length along the root from the port trailing edge, round the leading edge, to
    // the starboard trailing edge: five stations per face share one point and give 9 points, from
    // 0 to 12.
    EXPECT_EQ(s.sroot(p), 1.5f * static_cast<float>(p - 1));
  }
}

TEST(RootStencil, TwoStationsMakeThreePointsOnTheSameTwoSegments) {
  TestFoil f = flat(2);
  RootStencil s;
  ASSERT_TRUE(s.allocate(3));
  ASSERT_EQ(loadfoil(f.faces, true, s), "");
  for (int p = 1; p <= 3; ++p) {
    // With one segment per face there is no second segment on the same face to extrapolate from,
    // so even the end points use columns 1 and 2 across the leading edge.
    for (int l = 1; l <= 4; ++l) EXPECT_EQ(s.ipanrt(l, p), l <= 2 ? 1 : 2) << p;
    float sum = 0;
    for (int l = 1; l <= 4; ++l) sum += s.wpanrt(l, p);
    EXPECT_NEAR(sum, 1.0f, 1e-6f);
  }
}

// The panels of points 2 (port face, columns 4 and 3) and 6 (starboard,
// columns 1 and 2) of a foil of five stations, network 7.
TEST(RootStencil, OneSidedPortPanelsAreTheImagesTwoSidedTheWrappedColumns) {
  // `two` is the flag handed to loadfoil, and net and col are the expected entries l = 1..4. With
  // five stations, point 2 is port station 4, between face columns 4 and 3. In the wrapped
  // numbering, which starts at the port trailing edge, these are columns 1 and 2. Point 6 is
  // starboard station 2, whose face columns 1 and 2 become 4 + 1 = 5 and 4 + 2 = 6.
  struct Case {
    bool two;
    int p;
    int net[4], col[4];
  } cases[] = {
      {false, 2, {-7, -7, -7, -7}, {4, 4, 3, 3}},
      {false, 6, {7, 7, 7, 7}, {1, 1, 2, 2}},
      {true, 2, {7, 7, 7, 7}, {1, 1, 2, 2}},
      {true, 6, {7, 7, 7, 7}, {5, 5, 6, 6}},
      {false, 5, {-7, -7, 7, 7}, {1, 1, 1, 1}},  // the leading edge blends the faces' first columns
      {true, 5, {7, 7, 7, 7}, {4, 4, 5, 5}},
  };
  for (const Case& c : cases) {
    TestFoil f = flat(5);
    RootStencil s;
    ASSERT_TRUE(s.allocate(9));
    ASSERT_EQ(loadfoil(f.faces, c.two, s), "");
    for (int l = 1; l <= 4; ++l) {
      const Entry e = entry(s, l, c.p);
      EXPECT_EQ(e.net, c.net[l - 1]) << c.two << " " << c.p << " " << l;
      EXPECT_EQ(e.col, c.col[l - 1]) << c.two << " " << c.p << " " << l;
      EXPECT_EQ(e.row, l % 2 == 1 ? 1 : 2) << c.two << " " << c.p << " " << l;
    }
  }
}

// A thick, cambered section on rows that are neither straight nor evenly
// spaced: four entries at every point, weights adding up to 1; the
// leading-edge point is the starboard face's.
TEST(RootStencil, WeightsAddUpToOneAndTheLeadingEdgeIsTheStarboardFacesPoint) {
  const int io = 7, jo = 4;
  TestFoil f(io, jo, 3, [](int face, int i, int j, float* p) {
    // With four rows v takes the values 0, 1/9, 4/9 and 1, so the row spacing grows outward and
    // the spanwise weights cannot be the flat foil's 1.5 and -0.5.
    const float u = static_cast<float>(i - 1) / 6.0f, v = static_cast<float>((j - 1) * (j - 1)) / 9.0f;
    const float t = 0.12f * std::sin(3.14159f * u) * (1.0f - 0.5f * v);
    // The shift of 0.01 applies to face 1 at its first station. It makes the two leading-edge
    // points differ, without which the checks on xroot(io) below could not tell which face was
    // used.
    p[0] = 2.0f * u + 0.3f * v + (face == 1 && i == 1 ? 0.01f : 0.0f);
    p[1] = 0.5f + 1.7f * v + 0.05f * u * u;
    p[2] = (face == 1 ? -t : t) + 0.02f * u;
  });
  RootStencil s;
  ASSERT_TRUE(s.allocate(2 * io - 1 + 4));  // larger than the foil: the rest stays untouched
  ASSERT_EQ(loadfoil(f.faces, true, s), "");
  for (int p = 1; p <= 2 * io - 1; ++p) {
    EXPECT_EQ(s.npanrt(p), 4);
    float sum = 0;
    for (int l = 1; l <= 4; ++l) sum += s.wpanrt(l, p);
    EXPECT_NEAR(sum, 1.0f, 2e-6f) << p;
  }
  EXPECT_EQ(s.xroot(io), f.faces.face2.x(1, 1));
  EXPECT_NE(s.xroot(io), f.faces.face1.x(1, 1));
  // Point 14 is the first one past the foil's 13 points; its panel count must still be 0 after the
  // load.
  EXPECT_EQ(s.npanrt(2 * io), 0);
}

TEST(RootStencil, WhatCannotBeExtrapolatedIsRefused) {
  struct Case {
    const char* name;
    int io, jo;
    // Left empty where the sizes alone cause the refusal. Calling an empty std::function throws,
    // hence the test before the call in the loop.
    std::function<void(TestFoil&)> change;
    std::string refusal;
  } cases[] = {
      {"one station", 1, 3, {}, "io = 1, fewer than 2 root stations"},
      {"two span stations", 5, 2, {}, "jo = 2, fewer than 3 span stations"},
      {"three equal root points at the port trailing edge", 5, 3,
       [](TestFoil& f) {
         // Stations 4 and 5 move onto station 3. Since y and z are already equal along the root,
         // the first two segments counted from the port trailing edge shrink to nothing, and point
         // 1 has no length to extrapolate over.
         for (int i : {4, 5}) f.x[0](i, 1) = f.x[0](3, 1);
       },
       "root segments 1 and 2 are both of zero length"},
      {"the first two rows on the root", 5, 3,
       [](TestFoil& f) {
         // In the flat foil x does not change with j, so equal y puts the rows on top of each
         // other at stations 2 and 3. These bound column 2, whose panels then have no height.
         for (int j : {2, 3}) f.y[1](2, j) = f.y[1](2, 1), f.y[1](3, j) = f.y[1](3, 1);
       },
       "the first panel row of face 2 is collapsed at station 2"},
  };
  for (const Case& c : cases) {
    TestFoil f = flat(c.io, c.jo);
    if (c.change) c.change(f);
    RootStencil s;
    ASSERT_TRUE(s.allocate(9));
    EXPECT_EQ(loadfoil(f.faces, true, s), c.refusal) << c.name;
  }
}

// ---------------------------------------------------------------- edge weights

const float kPi = std::acos(-1.0f);

// u runs from -1 at the leading edge to 1 at the trailing edge, and the load rises from 0 to 1. At
// u = 0, θ is π/2 and the load is (π/2 + 1)/π, about 0.818.
TEST(EdgeWeights, TheChordLoadAndItsPrimitive) {
  EXPECT_EQ(chord_load(-1.0f, kPi), 0.0f);
  EXPECT_FLOAT_EQ(chord_load(0.0f, kPi), (1.0f + kPi / 2.0f) / kPi);
  EXPECT_FLOAT_EQ(chord_load(1.0f, kPi), 1.0f);
  for (float theta : {0.3f, 1.0f, 2.0f, 2.9f})  // u = -cos θ: (θ + sin θ)/π
    EXPECT_NEAR(chord_load(-std::cos(theta), kPi), (theta + std::sin(theta)) / kPi, 2e-6f) << theta;
  // F' = π f, by central differences.
  const float h = 1.0e-2f;
  // The samples stay further than h from -1 and 1, so both differences are taken inside the chord.
  for (float u : {-0.9f, -0.5f, 0.0f, 0.3f, 0.8f}) {
    const float d = (chord_load_primitive(u + h, kPi) - chord_load_primitive(u - h, kPi)) / (2.0f * h);
    EXPECT_NEAR(d, kPi * chord_load(u, kPi), 2e-3f) << u;
  }
}

TEST(EdgeWeights, TheMeanLoadOverAPartOfTheChord) {
  // fmean takes fractions of the chord from 0 to 1, with u = 2x - 1. Over the whole chord the
  // integral of (θ + sin θ)/π times sin θ is 1.5, and half of that is the mean 0.75.
  EXPECT_NEAR(fmean(0.0f, 1.0f, kPi), 0.75f, 1e-6f);
  // Against Simpson's rule on f.
  for (auto [a, b] : {std::pair{0.0f, 0.25f}, {0.1f, 0.7f}, {0.5f, 1.0f}}) {
    double sum = 0;
    // Simpson's rule needs an even number of intervals. Its coefficients 1, 4, 2, ..., 4, 1 add up
    // to 3n = 600, so dividing the sum by 3n gives the mean directly and the width b - a drops
    // out.
    const int n = 200;
    for (int k = 0; k <= n; ++k) {
      const double x = a + (b - a) * k / n;
      const double c = (k == 0 || k == n) ? 1 : (k % 2 ? 4 : 2);
      sum += c * chord_load(static_cast<float>(2 * x - 1), kPi);
    }
    EXPECT_NEAR(fmean(a, b, kPi), sum / (3 * n), 2e-5) << a << " " << b;
  }
  // Over no width: the load at the point.
  EXPECT_EQ(fmean(0.3f, 0.3f, kPi), chord_load(2.0f * 0.3f - 1.0f, kPi));
  EXPECT_EQ(fmean(1.0f, 1.0f, kPi), 1.0f);
  EXPECT_EQ(fmean(0.0f, 0.0f, kPi), 0.0f);
}

// A jump of 1 gives full weight and a jump of 2 the mean panel size over frac * chord, at most 1:
// (1 + 3)/2 over 0.5 * 10 is 0.4. The other jump values tested give 0. A zero chord must end at 1
// even when the quotient is 0/0, where a plain comparison with NaN would be false.
TEST(EdgeWeights, TheJumpWeight) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    int jump;
    float frac, chord, h1, h2, w;
  } cases[] = {
      {0, 0.5f, 10.0f, 1.0f, 1.0f, 0.0f}, {3, 0.5f, 10.0f, 1.0f, 1.0f, 0.0f}, {-1, 0.5f, 10.0f, 1.0f, 1.0f, 0.0f},
      {1, 0.5f, 10.0f, 1.0f, 1.0f, 1.0f}, {2, 0.5f, 10.0f, 1.0f, 3.0f, 0.4f},
      {2, 0.1f, 10.0f, 1.0f, 3.0f, 1.0f},  // panels larger than frac·chord: capped
      {2, 0.5f, 0.0f, 1.0f, 1.0f, 1.0f},   // an infinite quotient
      {2, 0.5f, 0.0f, 0.0f, 0.0f, 1.0f},   // not a number
      {2, 0.5f, inf, 1.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(wjump(c.jump, c.frac, c.chord, c.h1, c.h2), c.w) << c.jump << " " << c.frac << " " << c.chord;
}

// The chord runs from x = 1 to 9. lama and lamb bound the part of the edge beside the chord, as
// fractions of the edge; xfrle and xfrte are the ends of that part as fractions of the chord. For
// an edge from 0 to 4, the chord begins at 1/4 = 0.25 of the edge, and the part ends at (4 - 1)/8
// = 0.375 of the chord.
TEST(EdgeWeights, TheOverlapOfAnEdgeWithTheRootChord) {
  struct Case {
    const char* name;
    float xa, xb;
    Overlap o;
  } cases[] = {
      {"inside the chord", 3.0f, 5.0f, {0.0f, 1.0f, 0.25f, 0.5f}},
      {"from ahead of the leading edge", 0.0f, 4.0f, {0.25f, 1.0f, 0.0f, 0.375f}},
      {"to behind the trailing edge", 4.0f, 10.0f, {0.0f, 5.0f / 6.0f, 0.375f, 1.0f}},
      {"over the whole chord", 0.0f, 10.0f, {0.1f, 0.9f, 0.0f, 1.0f}},
      {"wholly ahead", -3.0f, -1.0f, {1.0f, 1.0f, 0.0f, 0.0f}},
      {"wholly behind", 11.0f, 13.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
      {"one x̄ inside", 4.0f, 4.0f, {0.0f, 1.0f, 0.375f, 0.375f}},
      {"one x̄ ahead", -2.0f, -2.0f, {1.0f, 1.0f, 0.0f, 0.0f}},
      {"one x̄ behind", 12.0f, 12.0f, {0.0f, 0.0f, 1.0f, 1.0f}},
      {"one x̄ at the trailing edge", 9.0f, 9.0f, {0.0f, 1.0f, 1.0f, 1.0f}},
      {"running forward across the leading edge", 4.0f, 0.0f, {0.0f, 1.0f, 0.375f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Overlap o = overlap(c.xa, c.xb, 1.0f, 9.0f);
    EXPECT_FLOAT_EQ(o.lama, c.o.lama) << c.name;
    EXPECT_FLOAT_EQ(o.lamb, c.o.lamb) << c.name;
    EXPECT_FLOAT_EQ(o.xfrle, c.o.xfrle) << c.name;
    EXPECT_FLOAT_EQ(o.xfrte, c.o.xfrte) << c.name;
    for (float v : {o.lama, o.lamb, o.xfrle, o.xfrte}) {
      EXPECT_GE(v, 0.0f) << c.name;
      EXPECT_LE(v, 1.0f) << c.name;
    }
  }
}

TEST(EdgeWeights, TheWakeWeights) {
  // With the whole jump the two wakes share the edge: they add up to 1.
  for (auto [xa, xb] : {std::pair{0.0f, 4.0f}, {3.0f, 5.0f}, {4.0f, 10.0f}, {-3.0f, -1.0f}}) {
    // The edge from -3 to -1 lies ahead of the chord, so xfrle and xfrte are both 0 and fmean is
    // called over no width. The sum has to hold there too.
    const Overlap o = overlap(xa, xb, 1.0f, 9.0f);
    const float fm = fmean(o.xfrle, o.xfrte, kPi);
    EXPECT_NEAR(wtle(1.0f, fm, o, 0.3f, 0.2f) + wtte(1.0f, fm, o, 0.3f, 0.2f), 1.0f, 1e-6f) << xa;
  }
  // Without the jump: shares by the offsets of an edge that holds both ends.
  const Overlap o = overlap(3.0f, 5.0f, 1.0f, 9.0f);
  // With offsets 0.3 and 0.1 the shares are about 0.75 and 0.25. The 1e-6 added to each offset
  // keeps the quotient defined when both are 0, and the doubled term below the line keeps the sum
  // at 1.
  EXPECT_FLOAT_EQ(wtle(0.0f, 0.5f, o, 0.3f, 0.1f), (0.3f + 1e-6f) / (0.4f + 2e-6f));
  EXPECT_FLOAT_EQ(wtte(0.0f, 0.5f, o, 0.3f, 0.1f), (0.1f + 1e-6f) / (0.4f + 2e-6f));
  EXPECT_FLOAT_EQ(wtle(0.0f, 0.5f, o, 1.0f, 0.0f), (1.0f + 1e-6f) / (1.0f + 2e-6f));
}

// s is edge length per unit of t, and a0 and a1 are the integrals of 1 - t and t. From t = 0.25 to
// 1 they are 0.28125 and 0.46875, and s = 0.5/0.75. A width of about 1e-6 counts as none, since
// dividing by it would make s about a million.
TEST(EdgeWeights, TheIntegralOverOneSegment) {
  // The two shares add up to the width crossed; a linear root value 1 - t
  // + t integrates to the edge length covered.
  const SegmentPiece p = segment_piece(0.25f, 1.0f, 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(p.s, 0.5f / 0.75f);
  EXPECT_FLOAT_EQ(p.a0 + p.a1, 0.75f);
  EXPECT_FLOAT_EQ(p.a1, (1.0f - 0.0625f) / 2.0f);
  EXPECT_FLOAT_EQ((p.a0 + p.a1) * p.s, 0.5f);
  // Walked downward (a port face): the same weights.
  const SegmentPiece q = segment_piece(1.0f, 0.25f, 0.0f, 0.5f);
  // The products are compared because they are the weights; if walking downward turns the sign of
  // both factors, the product stays the same.
  EXPECT_FLOAT_EQ(q.a0 * q.s, p.a0 * p.s);
  EXPECT_FLOAT_EQ(q.a1 * q.s, p.a1 * p.s);
  // Across no width: no weight.
  EXPECT_EQ(segment_piece(0.5f, 0.500001f, 0.0f, 1.0f).s, 0.0f);
}

// ---------------------------------------------------------------- the ties

struct TieCase {
  const char* name;
  // The index of the foil whose root is tied: 0 forward rudder, 1 keel, 2 rudder, in the order of
  // kFoils.
  int foil;
  InLine l;
  Ties port, star;
};

// Builds the in-line state. Networks, wakes and station counts differ from foil to foil, so a tie
// to the wrong foil shows up as a wrong number. d1, d2 and d3 are the cant differences of forward
// rudder to keel, forward rudder to rudder and keel to rudder; a positive one means the upstream
// foil is canted less.
InLine line(bool frud, bool keel, bool rudr, bool frkl, bool frrd, bool klrd, float d1, float d2, float d3) {
  InLine l;
  l.foil[kFrudFoil.index] = {.present = frud, .net = frud ? 5 : 0, .wake = frud ? 18 : 0, .io = 7};
  l.foil[kKeelFoil.index] = {.present = keel, .net = keel ? 6 : 0, .wake = keel ? 19 : 0, .io = 9};
  l.foil[kRudrFoil.index] = {.present = rudr, .net = rudr ? 8 : 0, .wake = rudr ? 21 : 0, .io = 11};
  l.lfrkl = frkl, l.lfrrd = frrd, l.lklrd = klrd;
  l.dcant[0] = d1, l.dcant[1] = d2, l.dcant[2] = d3;
  return l;
}

// In order: the wake of an upstream foil in line, the foil's own wake, up to two other upstream
// wakes, then network and station count of up to two upstream foils. 0 stands for none.
Ties tie(int inl, int own, int up1, int up2, int f1 = 0, int i1 = 0, int f2 = 0, int i2 = 0) {
  return {inl, own, up1, up2, f1, i1, f2, i2};
}

// An upstream foil canted less is tied in the port call, one canted more in the starboard call,
// and one with no difference in neither. Entries fill from the front: with the forward rudder
// canted less and the keel more, the keel's 6 and 9 stand in the first foil pair of the starboard
// call.
const TieCase kTies[] = {
    {"forward rudder", 0, line(true, true, true, false, false, false, 2, 4, 2), tie(0, 18, 0, 0), tie(0, 18, 0, 0)},
    {"keel, forward rudder canted less", 1, line(true, true, true, false, false, false, 2, 0, 0),
     tie(0, 19, 18, 0, 5, 7), tie(0, 19, 18, 0)},
    {"keel, forward rudder canted more", 1, line(true, true, true, false, false, false, -2, 0, 0),
     tie(0, 19, 18, 0), tie(0, 19, 18, 0, 5, 7)},
    {"keel, forward rudder not in line at no cant difference", 1, line(true, true, true, false, false, false, 0, 0, 0),
     tie(0, 19, 18, 0), tie(0, 19, 18, 0)},
    {"keel, forward rudder in line", 1, line(true, true, true, true, false, false, 0, 0, 0), tie(18, 19, 0, 0),
     tie(18, 19, 0, 0)},
    {"keel without forward rudder", 1, line(false, true, true, false, false, false, 0, 0, 0), tie(0, 19, 0, 0),
     tie(0, 19, 0, 0)},
    {"rudder, forward rudder in line, keel canted less", 2, line(true, true, true, false, true, false, 2, 0, 3),
     tie(18, 21, 19, 0, 6, 9), tie(18, 21, 19, 0)},
    {"rudder, keel in line, forward rudder canted more", 2, line(true, true, true, false, false, true, 0, -2, 0),
     tie(19, 21, 18, 0), tie(19, 21, 18, 0, 5, 7)},
    {"rudder, both upstream foils canted less", 2, line(true, true, true, false, false, false, 1, 2, 1),
     tie(0, 21, 18, 19, 5, 7, 6, 9), tie(0, 21, 18, 19)},
    {"rudder, both upstream foils canted more", 2, line(true, true, true, false, false, false, -1, -2, -1),
     tie(0, 21, 18, 19), tie(0, 21, 18, 19, 5, 7, 6, 9)},
    {"rudder, the forward rudder canted less, the keel more", 2, line(true, true, true, false, false, false, 3, 2, -1),
     tie(0, 21, 18, 19, 5, 7), tie(0, 21, 18, 19, 6, 9)},
    {"rudder, forward rudder in line with the keel, keel canted less", 2,
     line(true, true, true, true, false, false, 0, 2, 2), tie(0, 21, 19, 0, 6, 9), tie(0, 21, 19, 0)},
    {"rudder, all three in line", 2, line(true, true, true, true, false, true, 0, 0, 0), tie(19, 21, 0, 0),
     tie(19, 21, 0, 0)},
    // Each in line with the rudder, not with each other: the keel's wake
    // overrides; such a data set is refused before its solver input.
    {"rudder, forward rudder and keel each in line with it only", 2,
     line(true, true, true, false, true, true, 0.015f, 0.008f, -0.007f), tie(19, 21, 0, 0), tie(19, 21, 0, 0)},
    {"rudder, forward rudder in line, no keel", 2, line(true, false, true, false, true, false, 0, 0, 0),
     tie(18, 21, 0, 0), tie(18, 21, 0, 0)},
    {"rudder alone", 2, line(false, false, true, false, false, false, 0, 0, 0), tie(0, 21, 0, 0), tie(0, 21, 0, 0)},
};

class TiesTable : public ::testing::TestWithParam<TieCase> {};

TEST_P(TiesTable, WakesInBothCallsUpstreamFoilsInOne) {
  const TieCase& c = GetParam();
  EXPECT_EQ(ties(c.foil, Call::port, c.l), c.port);
  EXPECT_EQ(ties(c.foil, Call::star, c.l), c.star);
}

// Googletest wants unique names without spaces or punctuation, so other characters become
// underscores; two cases differing only in punctuation would collide. The cast matters because
// isalnum is undefined for negative char values.
INSTANTIATE_TEST_SUITE_P(InLineCombinations, TiesTable, ::testing::ValuesIn(kTies), [](const auto& info) {
  std::string s;
  for (const char* p = info.param.name; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return s;
});

}  // namespace
}  // namespace tornev::foil_roots
