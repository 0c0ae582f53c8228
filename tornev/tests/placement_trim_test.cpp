// The root trim and its helpers: the reordering of a network, the boxes
// that narrow the search, the intersection of lines with a bilinear mesh
// (a flat panel, a shared edge, near misses, a twisted panel whose roots
// pair up wrongly), and a plate trimmed at a flat hull bottom.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "floating/placement/trim.hpp"
#include "placement_fixture.hpp"

namespace tornev {
namespace {

using placement::IndexRange;

// Three arrays of one extent, as a network of imax by jmax.
struct Net {
  shared::Array<float, 2> x, y, z;
  Net(int imax, int jmax, const test::PointAt& at) {
    x.allocate(imax, jmax), y.allocate(imax, jmax), z.allocate(imax, jmax);
    for (int j = 1; j <= jmax; ++j)
      for (int i = 1; i <= imax; ++i) {
        const test::Point p = at(i, j);
        x(i, j) = p.x, y(i, j) = p.y, z(i, j) = p.z;
      }
  }
  shared::Grid grid() { return shared::grid_of(x, y, z); }
  placement::Coordinates flat() {
    auto v = [](shared::Array<float, 2>& a) { return shared::View1<float>(a.data(), a.size()); };
    return {v(x), v(y), v(z)};
  }
};

TEST(SwitchNetwork, TransposesKeepsOrRefusesByItsCodes) {
  auto at = [](int i, int j) { return test::Point{float(10 * i + j), 0, 0}; };
  {
    Net in(3, 2, at), out(3, 2, [](int, int) { return test::Point{}; });
    placement::switch_network(in.flat(), 3, 2, 3, 2, out.flat(), 2, 1);
    // Output (k, l) = input (l, k), leading dimension 2, copied back over
    // the input in the same storage order.
    const float want[] = {11, 12, 21, 22, 31, 32};
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(out.x.data()[k], want[k]) << k;
      EXPECT_EQ(in.x.data()[k], want[k]) << k;
    }
  }
  for (auto [ic, jc] : {std::pair{1, 2}, {1, 1}, {2, 2}, {3, 1}}) {
    Net in(3, 2, at), out(3, 2, [](int, int) { return test::Point{-1, 0, 0}; });
    placement::switch_network(in.flat(), 3, 2, 3, 2, out.flat(), ic, jc);
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(in.x(i, j), 10 * i + j);
        EXPECT_EQ(out.x(i, j), ic == 1 && jc == 2 ? 10 * i + j : -1.0f) << ic << jc;
      }
  }
  Net in(3, 2, at), out(3, 2, [](int, int) { return test::Point{}; });
  placement::switch_network(in.flat(), 3, 2, 3, 2, out.flat(), -1, -2);
  EXPECT_EQ(in.x(1, 1), 32.0f);
  EXPECT_EQ(in.x(3, 2), 11.0f);
}

// A flat mesh in the plane y = 0: point (i, j) at x = i - 1, z = j - 1.
test::Point flat(int i, int j) { return {float(i - 1), 0.0f, float(j - 1)}; }

TEST(Intlim, NarrowsToTheOverlapAndCountsATouchingBoxAsOverlapping) {
  Net mesh(5, 4, flat);
  // A vertical line over the panel (3, 2) only, its box touching panel
  // row 2's box exactly at the margin.
  Net line(3, 1, [](int i, int) { return test::Point{2.5f, float(i - 2), 1.6f}; });
  shared::Array<float, 2> fflags, hflags;
  fflags.allocate(3, 1), hflags.allocate(5, 4);
  IndexRange fr{1, 3, 1, 1}, hr{1, 5, 1, 4};
  placement::intlim(line.grid(), fflags.view(), mesh.grid(), hflags.view(), fr, hr, 0.4f);
  // Panels whose x range reaches 2.1 .. 2.9 and z range 1.2 .. 2.0: column
  // 3, rows 2 and 3, row 3 touching z = 1.6 + 0.4 exactly.
  EXPECT_EQ(hflags(3, 2), 1.0f);
  EXPECT_EQ(hflags(3, 3), 1.0f);
  EXPECT_EQ(hflags(2, 2), 0.0f);
  EXPECT_EQ(hflags(3, 1), 0.0f);
  EXPECT_EQ(hr.i1, 3);
  EXPECT_EQ(hr.i2, 4);
  EXPECT_EQ(hr.j1, 2);
  EXPECT_EQ(hr.j2, 4);
  EXPECT_EQ(fflags(1, 1), 1.0f);
  EXPECT_EQ(fflags(2, 1), 1.0f);
  EXPECT_EQ(fr.i1, 1);
  EXPECT_EQ(fr.i2, 3);

  // A line far from the mesh: every panel flag 0 and the mesh range kept.
  Net far(3, 1, [](int i, int) { return test::Point{20.0f, float(i), 20.0f}; });
  IndexRange fr2{1, 3, 1, 1}, hr2{1, 5, 1, 4};
  placement::intlim(far.grid(), fflags.view(), mesh.grid(), hflags.view(), fr2, hr2, 0.4f);
  EXPECT_EQ(hr2.i1, 1);
  EXPECT_EQ(hr2.i2, 5);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(hflags(i, j), 0.0f);
  EXPECT_EQ(fflags(1, 1), 0.0f);
}

// One search of bilint over every segment and panel of the two networks.
struct Search {
  Net lines, mesh;
  shared::Array<float, 2> fflags, hflags;
  shared::Array<float, 1> etas, xsit, etat, xint, yint, zint, find;
  placement::BilintLines bl;
  placement::BilintMesh bm;

  Search(int ni, int nj, const test::PointAt& line, int mi, int mj, const test::PointAt& m)
      : lines(ni, nj, line), mesh(mi, mj, m) {
    fflags.allocate(ni, nj), hflags.allocate(mi, mj);
    fflags.fill(1.0f), hflags.fill(1.0f);
    for (auto* a : {&etas, &xsit, &etat, &xint, &yint, &zint, &find}) {
      a->allocate(nj);
      a->fill(-1.0f);
    }
    bl = {lines.grid(), fflags.view(), 1, {1, ni, 1, nj}, 0, 0};
    bm = {mesh.grid(), hflags.view(), 1, 1, {1, mi, 1, mj}, 0, 0, 0, 0};
  }
  void run(float dtol) {
    placement::bilint(bl, bm, {etas.view(), xsit.view(), etat.view(), xint.view(), yint.view(), zint.view(), find.view()},
                      dtol);
  }
};

TEST(Bilint, ALineThroughAFlatPanelsCentreHitsItAtHalfAndHalf) {
  // A vertical segment from y = -1 to 1 through the centre of panel (2, 3).
  Search s(2, 1, [](int i, int) { return test::Point{1.5f, i == 1 ? -1.0f : 1.0f, 2.5f}; }, 4, 5, flat);
  s.run(0.5f);
  EXPECT_EQ(s.find(1), 1.0f);
  EXPECT_FLOAT_EQ(s.etas(1), 1.5f);
  EXPECT_FLOAT_EQ(s.xsit(1), 2.5f);
  EXPECT_FLOAT_EQ(s.etat(1), 3.5f);
  EXPECT_FLOAT_EQ(s.xint(1), 1.5f);
  EXPECT_FLOAT_EQ(s.yint(1), 0.0f);
  EXPECT_FLOAT_EQ(s.zint(1), 2.5f);
}

TEST(Bilint, AnEdgeSharedByTwoPanelsIsAStrictHitInEitherSearchDirection) {
  // Through the edge x = 1 between panels (1, 1) and (2, 1): p = 1 of the
  // first or p = 0 of the second, the same place.
  for (int dir : {1, -1}) {
    Search s(2, 1, [](int i, int) { return test::Point{1.0f, i == 1 ? -1.0f : 1.0f, 0.5f}; }, 3, 2, flat);
    s.bm.itdir = dir;
    s.run(0.0f);
    EXPECT_EQ(s.find(1), 1.0f);
    EXPECT_FLOAT_EQ(s.xsit(1), 2.0f);
    EXPECT_FLOAT_EQ(s.etat(1), 1.5f);
  }
}

TEST(Bilint, AFoundLineKeepsItsResultsAndNearMissesNeedATolerance) {
  // A line that ends 0.25 short of the mesh above it, its first segment's
  // extension allowed.
  auto line = [](int i, int) { return test::Point{1.5f, 0.25f + 0.5f * float(i - 1), 1.5f}; };
  {
    Search s(3, 1, line, 4, 4, flat);
    s.find(1) = 2.0f;
    s.bl.lxs1 = 1;
    s.run(1.0f);
    EXPECT_EQ(s.etas(1), -1.0f);
  }
  {
    Search s(3, 1, line, 4, 4, flat);
    s.bl.lxs1 = 1;
    s.run(1.0f);
    EXPECT_EQ(s.find(1), 1.0f);
    EXPECT_FLOAT_EQ(s.etas(1), 0.5f);  // half a segment before point 1
    EXPECT_FLOAT_EQ(s.yint(1), 0.0f);
  }
  for (float dtol : {0.0f, 0.1f}) {
    Search s(3, 1, line, 4, 4, flat);
    s.bl.lxs1 = 1;
    s.run(dtol);
    EXPECT_EQ(s.find(1), -1.0f) << dtol;
  }
  {
    Search s(3, 1, line, 4, 4, flat);  // no extension allowed
    s.run(1.0f);
    EXPECT_EQ(s.find(1), -1.0f);
  }
}

TEST(Bilint, OnATwistedPanelOnlyAPairOfRootsThatMeetsTheLineIsTaken) {
  // The saddle y = 0.5 - p - q + 2pq over the unit square, met twice by the
  // segment below. Its roots p = 0.6082, 0.0379 and q = 0.0312, 0.4214 pair
  // up as (0.6082, 0.4214) and (0.0379, 0.0312); the first pair in the
  // order of the search, (0.6082, 0.0312), would lie 0.4 off the line.
  auto saddle = [](int i, int j) {
    const float y = (i + j) % 2 == 0 ? 0.5f : -0.5f;
    return test::Point{float(i - 1), y, float(j - 1)};
  };
  // The segment from (1.6, -0.8, 1.1) by (-1.9, 1.5, -1.3).
  auto segment = [](int i, int) {
    return i == 1 ? test::Point{1.6f, -0.8f, 1.1f} : test::Point{1.6f - 1.9f, -0.8f + 1.5f, 1.1f - 1.3f};
  };
  Search s(2, 1, segment, 2, 2, saddle);
  s.run(0.5f);
  ASSERT_EQ(s.find(1), 1.0f);
  EXPECT_NEAR(s.xsit(1), 1.0f + 0.608212f, 1e-5f);
  EXPECT_NEAR(s.etat(1), 1.0f + 0.421408f, 1e-5f);
  EXPECT_NEAR(s.etas(1), 1.0f + 0.521994f, 1e-5f);
  const float p = s.xsit(1) - 1.0f, q = s.etat(1) - 1.0f;
  EXPECT_NEAR(s.yint(1), 0.5f - p - q + 2.0f * p * q, 1e-5f);  // the point is on the surface
  EXPECT_NEAR(s.xint(1), p, 1e-5f);
  EXPECT_NEAR(s.zint(1), q, 1e-5f);
}

// A plate trimmed where it passes through the barge's flat bottom, y = 0.5.
struct Trim : test::Placed {
  explicit Trim(test::Plate p) : Placed(p, 0.0f) {
    const placement::FoilArrays a = placement::foil_arrays(t, kKeelFoil);
    for (int j = 1; j <= a.ji; ++j)
      for (int i = 1; i <= a.ii; ++i) {
        a.placed.x(i, j) = a.read.x(i, j);
        a.placed.y(i, j) = a.read.y(i, j);
        a.placed.z(i, j) = a.read.z(i, j);
      }
  }
};

TEST(Trimfl, PutsTheRootOnTheBottomAndKeepsTheRelativeSpacing) {
  for (float y0 : {0.3f, 0.6f}) {  // the root inside the hull, or below it
    test::Plate plate;
    plate.y0 = y0;
    Trim s(plate);
    ASSERT_EQ(placement::trimfl(s.t, "keel", 0), Step::done) << s.output();
    const placement::FoilArrays a = placement::foil_arrays(s.t, kKeelFoil);
    const float dy = (plate.y1 - y0) / float(plate.ji - 1);
    for (int i = 1; i <= a.ii; ++i) {
      EXPECT_FLOAT_EQ(a.placed.y(i, 1), 0.5f) << y0 << " " << i;
      EXPECT_FLOAT_EQ(a.placed.y(i, a.ji), plate.y1);
      EXPECT_EQ(a.placed.x(i, 3), plate(i, 1).x);
      for (int j = 1; j <= a.ji; ++j)  // evenly spaced before, evenly spaced after
        EXPECT_NEAR(a.placed.y(i, j), 0.5f + float(j - 1) * (plate.y1 - 0.5f) / float(a.ji - 1), 1e-6f);
    }
    // The record of each face from the leading edge: found, at the same
    // fraction of the first segment, on the bottom.
    for (int side = 1; side <= 2; ++side)
      for (int k = 1; k <= a.m; ++k) {
        EXPECT_EQ(a.root.find(k, side), 1.0f);
        EXPECT_NEAR(a.root.etas(k, side), 1.0f + (0.5f - y0) / dy, 1e-5f);
        EXPECT_FLOAT_EQ(a.root.yint(k, side), 0.5f);
        const int station = side == 1 ? a.m + 1 - k : a.m - 1 + k;
        EXPECT_EQ(a.root.xint(k, side), plate(station, 1).x);
        EXPECT_EQ(a.placed_faces.x(k, 2, side), a.placed.x(station, 2));
        EXPECT_LT(s.off_hull(kKeelFoil, station), 1e-6f);
      }
  }
}

TEST(Trimfl, AShortageOfWorkMemoryChangesNothingButTheCounters) {
  Trim s(test::Plate{});
  s.t.iconst.nwbase = nwdim - 10;
  const float before = placement::foil_arrays(s.t, kKeelFoil).placed.y(1, 1);
  EXPECT_EQ(placement::trimfl(s.t, "keel", 0), Step::failed);
  EXPECT_EQ(s.output(), " : not enough memory to heel,sink,trim,cut keel at hull\n");
  EXPECT_GT(s.t.iconst.nwtop, nwdim);
  EXPECT_EQ(s.t.iconst.nwmax, s.t.iconst.nwtop);
  EXPECT_EQ(placement::foil_arrays(s.t, kKeelFoil).placed.y(1, 1), before);
}

}  // namespace
}  // namespace tornev
