// The centreline curves of the two sides and their common parameter: the
// knots at the curves' ends and the junction ends, pieces by arc length or
// by index, junctions on one side only, foils off the curves, touching
// junctions and zones cut at their neighbours; and the boundary points
// placed on twin straight curves, their iteration's pass limit, and the
// stem lengthened for a forward rudder's root.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "hull_surface_fixture.hpp"

namespace tornev::test {
namespace {

using hullpanel::Centreline;
using hullpanel::FoilRoot;

constexpr int kD = 40;  // the boundary arrays' bound

// Six (n, 2) arrays of one polyline per side.
struct OwnedPolylines {
  shared::Array<float, 2> x, y, z, s, xsi, eta;
  explicit OwnedPolylines(int n) {
    for (auto* a : {&x, &y, &z, &s, &xsi, &eta}) a->allocate(n, 2);
  }
  hullpanel::Polylines view() { return {x.view(), y.view(), z.view(), s.view(), xsi.view(), eta.view()}; }
  hullpanel::ConstPolylines cview() { return {x.view(), y.view(), z.view(), s.view(), xsi.view(), eta.view()}; }
  // Side k's points from index 1, the arc length along them.
  void side(int k, const std::vector<Vec3>& p) {
    for (std::size_t m = 0; m < p.size(); ++m) {
      const int i = static_cast<int>(m) + 1;
      x(i, k) = p[m].x, y(i, k) = p[m].y, z(i, k) = p[m].z;
      s(i, k) = m == 0 ? 0.0f : s(i - 1, k) + shared::distance(p[m], p[m - 1]);
      xsi(i, k) = static_cast<float>(i), eta(i, k) = static_cast<float>(k);
    }
  }
};

// A foil's root section from a to b on both faces, (n, 2, 2).
struct OwnedRoot {
  shared::Array<float, 3> x, y, z;
  int n;
  OwnedRoot(int n_, Vec3 a, Vec3 b) : n(n_) {
    for (auto* q : {&x, &y, &z}) q->allocate(n, 2, 2);
    for (int f = 1; f <= 2; ++f)
      for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i - 1) / static_cast<float>(n - 1);
        x(i, 1, f) = a.x + t * (b.x - a.x), y(i, 1, f) = a.y + t * (b.y - a.y), z(i, 1, f) = a.z + t * (b.z - a.z);
        x(i, 2, f) = x(i, 1, f), y(i, 2, f) = y(i, 1, f) + 1.0f, z(i, 2, f) = z(i, 1, f);
      }
  }
  FoilRoot root() { return {x.view(), y.view(), z.view(), n, 2}; }
};

// Points along x at y = 1 (the keel line's depth) on side k's sign of z.
std::vector<Vec3> keel_line(const std::vector<float>& xs, int k) {
  std::vector<Vec3> p;
  for (float x : xs) p.push_back({x, 1.0f, k == 1 ? -0.0f : 0.0f});
  return p;
}
std::vector<float> stations(int n, float step = 1.0f) {
  std::vector<float> x;
  for (int i = 0; i < n; ++i) x.push_back(step * static_cast<float>(i));
  return x;
}

// The curves of both sides from the boundary, the stretch starting at
// index 1 on both.
struct Curves {
  OwnedPolylines boundary{kD}, curves{kD};
  shared::Small<std::int32_t, 16> nhtrm;
  Logics logics{};
  FoilRoot frroot, klroot, rdroot;
  Centreline c;

  // Side k's stretch along the keel line, after the points `before` of the
  // boundary (its waterline part).
  void side(int k, const std::vector<float>& xs, const std::vector<Vec3>& before = {}) {
    std::vector<Vec3> p = before;
    for (const Vec3& q : keel_line(xs, k)) p.push_back(q);
    boundary.side(k, p);
    const int p0 = static_cast<int>(before.size()) + 1;
    nhtrm(2 + k) = p0;
    nhtrm(k) = p0 + static_cast<int>(xs.size()) - 1;
  }
  // Junction q (0 forward rudder, 1 keel, 2 rudder): its ends' boundary
  // indices on side 1 and side 2.
  void junction(int q, int le1, int te1, int le2, int te2) {
    const int a = 5 + 4 * q, p1 = nhtrm(3) - 1, p2 = nhtrm(4) - 1;
    nhtrm(a) = le1 + p1, nhtrm(a + 1) = le2 + p2, nhtrm(a + 2) = te1 + p1, nhtrm(a + 3) = te2 + p2;
    logics.*kFoils[q].present = true;
  }
  void build() {
    c = hullpanel::centreline_indices(nhtrm, logics);
    hullpanel::centreline_curves(c, boundary.cview(), nhtrm, frroot, klroot, rdroot, 1e-5f, curves.view());
  }
  float t(int k, int side) { return curves.s(k, side); }
};

// Curves of 11 points, side 2's stretched by 1.2, with junction q at the
// given ends, built.
void stretched(Curves& c, int q, int le1, int te1, int le2, int te2) {
  c.side(1, stations(11));
  c.side(2, stations(11, 1.2f));
  c.junction(q, le1, te1, le2, te2);
  c.build();
}

TEST(HullCentreline, IdenticalCurvesTakeTheirArcLength) {
  Curves c;
  c.side(1, stations(11));
  c.side(2, stations(11));
  c.build();
  EXPECT_EQ(c.c.tclbeg, 0.0f);
  EXPECT_EQ(c.c.tclend, 10.0f);
  for (int k = 1; k <= 11; ++k)
    for (int side = 1; side <= 2; ++side) EXPECT_FLOAT_EQ(c.t(k, side), static_cast<float>(k - 1));
}

// A keel whose ends lie at other indices and arc lengths on the two sides:
// each end takes the mean of its arc lengths on both, the pieces between
// map linearly in each side's arc length.
TEST(HullCentreline, JunctionEndsTakeOneParameterOnBothSides) {
  Curves c;
  c.side(1, stations(11));
  c.side(2, stations(13));
  c.junction(1, 4, 7, 4, 8);
  c.build();
  EXPECT_TRUE(c.c.kl.on_both);
  EXPECT_FLOAT_EQ(c.c.kl.tle, 3.0f);
  EXPECT_FLOAT_EQ(c.c.kl.tte, 6.5f);
  EXPECT_FLOAT_EQ(c.c.tclend, 11.0f);
  EXPECT_FLOAT_EQ(c.t(4, 1), 3.0f);
  EXPECT_FLOAT_EQ(c.t(4, 2), 3.0f);
  EXPECT_FLOAT_EQ(c.t(7, 1), 6.5f);
  EXPECT_FLOAT_EQ(c.t(8, 2), 6.5f);
  EXPECT_FLOAT_EQ(c.t(11, 1), 11.0f);
  EXPECT_FLOAT_EQ(c.t(13, 2), 11.0f);
  EXPECT_FLOAT_EQ(c.t(5, 1), 3.0f + 3.5f / 3.0f);  // side 1's junction piece: 3 to 6 onto 3 to 6.5
  EXPECT_FLOAT_EQ(c.t(6, 2), 3.0f + 3.5f * 2.0f / 4.0f);  // side 2's: 3 to 7 onto 3 to 6.5
  EXPECT_FLOAT_EQ(c.t(9, 1), 6.5f + 4.5f * 2.0f / 4.0f);  // the last piece: 6 to 10 onto 6.5 to 11
}

// A junction at the curve's first point has no first piece; one at its
// last point leaves the last piece only its end.
TEST(HullCentreline, JunctionsAtTheCurvesEnds) {
  Curves a;
  stretched(a, 1, 1, 4, 1, 4);
  EXPECT_FLOAT_EQ(a.t(1, 1), a.c.kl.tle);
  EXPECT_FLOAT_EQ(a.t(4, 2), a.c.kl.tte);
  EXPECT_FLOAT_EQ(a.c.kl.tte, 0.5f * (3.0f + 3.6f));
  Curves b;
  stretched(b, 2, 7, 11, 7, 11);
  EXPECT_FLOAT_EQ(b.t(11, 1), b.c.tclend);
  EXPECT_FLOAT_EQ(b.t(11, 2), b.c.tclend);
  EXPECT_FLOAT_EQ(b.t(7, 2), b.c.rd.tle);
  EXPECT_FLOAT_EQ(b.t(9, 1), b.c.rd.tle + 0.5f * (b.c.tclend - b.c.rd.tle));
}

// The keel's aft end is the rudder's forward end: no gap piece, and the
// shared point takes the rudder's value.
TEST(HullCentreline, TouchingJunctionsShareTheLaterForwardEnd) {
  Curves c;
  c.side(1, stations(13));
  c.side(2, stations(13, 1.1f));
  c.junction(1, 3, 6, 3, 6);
  c.junction(2, 6, 10, 6, 10);
  c.build();
  EXPECT_FLOAT_EQ(c.t(6, 1), c.c.rd.tle);
  EXPECT_FLOAT_EQ(c.t(6, 2), c.c.rd.tle);
  EXPECT_FLOAT_EQ(c.c.rd.tle, c.c.kl.tte);
}

// A keel whose root ends are out of order on side 2 is on one curve only:
// it takes no part in the parameter and has no zone.
TEST(HullCentreline, AJunctionOnOneSideOnlyIsLeftOut) {
  Curves c;
  stretched(c, 1, 4, 7, 7, 7);
  EXPECT_FALSE(c.c.kl.on_both);
  EXPECT_EQ(c.c.kl.fwd, 0.0f);
  EXPECT_EQ(c.c.kl.aft, 0.0f);
  for (int k = 1; k <= 11; ++k) EXPECT_FLOAT_EQ(c.t(k, 2), 1.1f * static_cast<float>(k - 1)) << k;
}

// A forward rudder off the curves stands ahead of their first points by
// its distance from the root's trailing point, a rudder behind the hull
// beyond their last points by its distance from the root's leading point;
// their zones may reach onto the curves.
TEST(HullCentreline, FoilsOffTheCurvesStandBeyondTheirEnds) {
  Curves c;
  c.side(1, stations(11));
  c.side(2, stations(11));
  OwnedRoot fr(5, {-5.0f, 5.0f, 0.0f}, {-3.0f, 1.0f, 0.0f}), rd(5, {12.0f, 1.0f, 0.0f}, {14.0f, 1.0f, 0.0f});
  c.logics.lfrud = c.logics.lrudr = true;
  c.frroot = fr.root(), c.rdroot = rd.root();
  c.build();
  EXPECT_FALSE(c.c.fr.on_both);
  EXPECT_FLOAT_EQ(c.c.fr.tte, 0.0f - 3.0f);  // (-3, 1, 0) from (0, 1, 0)
  EXPECT_FLOAT_EQ(c.c.fr.chord, std::sqrt(4.0f + 16.0f));
  EXPECT_FLOAT_EQ(c.c.fr.aft, -3.0f + std::sqrt(20.0f));
  EXPECT_FLOAT_EQ(c.c.rd.tle, 10.0f + 2.0f);
  EXPECT_FLOAT_EQ(c.c.rd.fwd, 12.0f - 2.0f);
  for (int k = 1; k <= 11; ++k) EXPECT_FLOAT_EQ(c.t(k, 1), static_cast<float>(k - 1));
}

// With keel and rudder on both curves, the keel's aft zone limit stops at
// the rudder's forward end where that lies within a root length.
TEST(HullCentreline, AZoneIsCutAtTheNextJunction) {
  Curves c;
  c.side(1, stations(21, 0.5f));
  c.side(2, stations(21, 0.5f));
  OwnedRoot kl(5, {2.0f, 1.0f, 0.0f}, {5.0f, 1.0f, 0.0f}), rd(5, {6.5f, 1.0f, 0.0f}, {8.0f, 1.0f, 0.0f});
  c.klroot = kl.root(), c.rdroot = rd.root();
  c.junction(1, 5, 11, 5, 11);   // 2 to 5
  c.junction(2, 14, 17, 14, 17);  // 6.5 to 8
  c.build();
  EXPECT_FLOAT_EQ(c.c.kl.chord, 3.0f);
  EXPECT_FLOAT_EQ(c.c.kl.aft, 6.5f);  // not min(10, 5 + 3)
  EXPECT_FLOAT_EQ(c.c.kl.fwd, 0.0f);  // max(0, 2 - 3)
  EXPECT_FLOAT_EQ(c.c.rd.fwd, 5.0f);  // 6.5 - 1.5, ending at the keel's aft end, not beyond it
}

// A piece shorter than the curve's tolerance on one side is spaced by
// index there.
TEST(HullCentreline, APieceOfNoLengthIsSpacedByIndex) {
  Curves c;
  std::vector<float> side1 = stations(11);
  for (int k = 4; k <= 7; ++k) side1[static_cast<std::size_t>(k - 1)] = 3.0f;  // points 4 to 7 at one place
  for (int k = 8; k <= 11; ++k) side1[static_cast<std::size_t>(k - 1)] = static_cast<float>(k - 4);
  c.side(1, side1);
  c.side(2, stations(11));
  c.junction(1, 4, 7, 4, 7);
  c.build();
  for (int k = 4; k <= 7; ++k)
    EXPECT_FLOAT_EQ(c.t(k, 1), c.c.kl.tle + (c.c.kl.tte - c.c.kl.tle) * static_cast<float>(k - 4) / 3.0f) << k;
}

// ------------------------------------------------------------ the points

// A hull of beam 1 whose curves run straight along its keel line from 0 to
// 10: the boundary's waterline part across the beam before them, the
// waterline of 11 stations, 5 points on the stem and stern edges.
struct Points {
  Curves c;
  OwnedPolylines waterline{11}, points{19};
  shared::Array<float, 2> work[6];
  hullpanel::PointSettings set;
  Printing out;

  Points() {
    for (int k = 1; k <= 2; ++k) {
      const float sz = k == 1 ? -1.0f : 1.0f;
      c.side(k, stations(21, 0.5f), {{0.0f, 0.0f, 0.5f * sz}, {0.0f, 0.5f, 0.25f * sz}});
      std::vector<Vec3> wl;
      for (float x : stations(11)) wl.push_back({x, 0.0f, sz * 0.5f * std::sin(0.31415927f * x)});
      waterline.side(k, wl);
    }
    for (auto& a : work) a.allocate(19, 2);
    set.iohl = 11, set.johl = 5, set.nbeam(1) = set.nbeam(2) = 3;
    set.stem = set.stern = 1.0f;
    set.ds_stem_wl = set.ds_stem_keel = set.ds_stern_wl = set.ds_stern_keel = 0.1f;
  }
  hullpanel::Design design() {
    c.build();
    return hullpanel::design(c.c, c.curves.cview(), c.boundary.cview(), waterline.cview(), set);
  }
  hullpanel::PointWork w() {
    return {work[0].view(), work[1].view(), work[2].view(), work[3].view(), work[4].view(), work[5].view()};
  }
  int place(int itermx) {
    const hullpanel::Design d = design();
    return hullpanel::centreline_points(out.t, c.c, d, c.curves.cview(), waterline.cview(), set, itermx, w(),
                                        points.view());
  }
};

// Straight twin curves without zones: the points' arc length is the
// design's, so the first pass converges and its points are the result.
TEST(HullBoundaryPoints, TwinStraightCurvesConvergeAtTheFirstPass) {
  Points p;
  const hullpanel::Design d = p.design();
  EXPECT_FLOAT_EQ(d.beamcl, 1.0f);  // sqrt(1 x 1): the boundary's z range and the widest station
  EXPECT_FLOAT_EQ(d.tclstm, 1.0f);
  EXPECT_FLOAT_EQ(d.tclstn, 9.0f);
  EXPECT_EQ(p.place(10 * 19), 1);
  const hullpanel::PointWork w = p.w();
  for (int k = 1; k <= 19; ++k) {
    EXPECT_NEAR(p.points.s(k, 1), w.tpcl0(k, 1), 1e-5f) << k;
    EXPECT_EQ(p.points.s(k, 1), p.points.s(k, 2));
    EXPECT_EQ(p.points.x(k, 1), p.points.x(k, 2)) << k;
    EXPECT_NEAR(p.points.x(k, 1), w.tpcl0(k, 1), 1e-5f) << k;  // on the straight keel line
  }
  EXPECT_EQ(p.out.printed(), "");
}

// A keel's zone refines the points around its root, which takes passes:
// the pass beyond the limit prints the one warning and ends the iteration.
TEST(HullBoundaryPoints, ThePassBeyondTheLimitWarnsOnce) {
  Points p;
  OwnedRoot kl(5, {4.0f, 1.0f, 0.0f}, {6.0f, 1.0f, 0.0f});
  p.c.klroot = kl.root();
  p.c.junction(1, 9, 13, 9, 13);
  const int passes = p.place(1);
  EXPECT_EQ(passes, 2);
  EXPECT_EQ(p.out.printed(), " case1: warning in cntrln ... itercl=    2 > itermx=    1\n");
  Points q;
  q.c.klroot = kl.root();
  q.c.junction(1, 9, 13, 9, 13);
  EXPECT_GT(q.place(10 * 19), 2);
  EXPECT_EQ(q.out.printed(), "");
}

// A forward rudder's root on both curves that ends beyond the nominal stem
// lengthens the stem to 1.1 times its reach; one off the curves does not.
TEST(HullBoundaryPoints, AForwardRudderRootLengthensTheStem) {
  Points p;
  OwnedRoot fr(5, {1.0f, 1.0f, 0.0f}, {2.0f, 1.0f, 0.0f});
  p.c.frroot = fr.root();
  p.c.junction(0, 3, 5, 3, 5);  // 1 to 2
  p.set.reach_fr = 1.1f;
  hullpanel::Design d = p.design();
  EXPECT_FLOAT_EQ(d.tclstm, 1.1f * 2.0f);
  EXPECT_FLOAT_EQ(d.lengthened_stem, 2.2f);
  EXPECT_FLOAT_EQ(d.lengthened_stern, 1.0f);
  Points q;
  q.c.frroot = fr.root();
  q.c.logics.lfrud = true;
  q.set.reach_fr = 1.1f;
  d = q.design();
  EXPECT_FLOAT_EQ(d.tclstm, 1.0f);
  EXPECT_FLOAT_EQ(d.lengthened_stem, 1.0f);
}

}  // namespace
}  // namespace tornev::test
