// The free-surface edges at the floated hull: the boat's vertical, the
// inner row on a Wigley hull's waterline, the outer row on the ellipse of
// the free-surface extents, the side edges on the centreplane or routed
// past a rudder and a forward rudder, and the cases that give no grid.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "boats/wigley.hpp"
#include "surface/freesurface_edges/edges.hpp"
#include "shared/attitude.hpp"
#include "shared/stop.hpp"
#include "surface_edges_fixture.hpp"
#include "work_words.hpp"

namespace tornev {
namespace {

using test::Words;

using test::FreeSurface;
using test::Plate;

// ---------------------------------------------------------------- vertical

// The direction (dxdy, 1, dzdy) is the global vertical projected onto the
// heeled and trimmed centreplane.
TEST(FreeSurfaceVertical, TheGlobalVerticalInTheCentreplane) {
  struct Case {
    float heel, trim;
  };
  for (const Case c : {Case{0, 0}, Case{0, 4}, Case{12, 0}, Case{20, -3}, Case{-35, 6}}) {
    SCOPED_TRACE(::testing::Message() << "heel " << c.heel << " trim " << c.trim);
    FreeSurface f;
    f.t.rconst.heel = c.heel;
    f.t.rconst.trim = c.trim;
    fs::Vertical v;
    ASSERT_TRUE(fs::vertical(f.t, v));
    // The centreplane's normal: the body z axis at the attitude.
    shared::Attitude a;
    a.heel = c.heel;
    a.trim = c.trim;
    float x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 1;
    shared::heels(a, y0, z0);
    shared::heels(a, y1, z1);
    shared::trims(a, x0, y0);
    shared::trims(a, x1, y1);
    const double nx = x1 - x0, ny = y1 - y0, nz = z1 - z0;
    EXPECT_NEAR(v.dxdy * nx + 1.0 * ny + v.dzdy * nz, 0.0, 1.0e-6);
    // In the plane of the vertical and the normal.
    const double cross = (v.dxdy * nz - v.dzdy * nx);
    EXPECT_NEAR(cross, 0.0, 1.0e-6);
    if (c.heel == 0) {
      EXPECT_EQ(v.dxdy, 0.0f);
      EXPECT_EQ(v.dzdy, 0.0f);
    }
    if (c.trim == 0) {
      EXPECT_NEAR(v.dzdy, std::tan(c.heel * std::acos(-1.0) / 180.0), 1.0e-6);
    }
  }
  FreeSurface f;
  f.t.rconst.heel = 90.0f;
  fs::Vertical v;
  EXPECT_FALSE(fs::vertical(f.t, v));
}

// ---------------------------------------------------------------- Wigley hull

TEST(FreeSurfaceEdges, AroundAFloatedWigleyHull) {
  FreeSurface f;
  f.lay_out([](int i, int j, int k) { return 0.01f * std::sin(0.3f * i + 0.7f * j) * (k == 1 ? 1.0f : 0.8f); });
  const Step edges = f.run();
  EXPECT_EQ(f.output(), "");
  EXPECT_EQ(edges, Step::done);
  const ISizes& s = f.t.isizes;
  const int ni = s.iofs, nj = s.jofs;
  auto pn = f.grid(ptr::mpnfs);
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    // The inner row: the waterline from the stern, at the elevation.
    for (int i = 1; i <= ni; ++i) {
      EXPECT_EQ(f.x(i, 1, k), f.wl(ptr::mxwl)(ni + 1 - i, k));
      EXPECT_EQ(f.z(i, 1, k), f.wl(ptr::mzwl)(ni + 1 - i, k));
      EXPECT_EQ(f.y(i, 1, k), pn(i, 1, k));
    }
    // The outer row on the ellipse about (xrp, zrp), aft semi-axis xaftfs,
    // forward semi-axis xfwdfs, zoutfs across, from the centreplane behind
    // the boat to the centreplane ahead; side 1 to port.
    for (int i = 1; i <= ni; ++i) {
      const double dx = f.x(i, nj, k) - 5.0, a = dx > 0 ? 15.0 : 10.0;
      EXPECT_NEAR(dx * dx / (a * a) + f.z(i, nj, k) * f.z(i, nj, k) / 100.0, 1.0, 1.0e-5) << i;
      EXPECT_LE(f.z(i, nj, k) * (k == 1 ? 1 : -1), 1.0e-5f);
      EXPECT_EQ(f.y(i, nj, k), pn(i, nj, k));
    }
    EXPECT_NEAR(f.x(1, nj, k), 20.0f, 1.0e-4f);
    EXPECT_NEAR(f.x(ni, nj, k), -5.0f, 1.0e-4f);
    // The side edges in the centreplane, on the line from the stern (bow)
    // to the outer row, their points growing apart outward.
    for (int i : {1, ni}) {
      for (int j = 1; j <= nj; ++j) EXPECT_NEAR(f.z(i, j, k), 0.0f, 1.0e-6f) << i << " " << j;
      for (int j = 2; j <= nj; ++j) {
        const float gap = std::fabs(f.x(i, j, k) - f.x(i, j - 1, k));
        EXPECT_GT(gap, 0.0f);
        if (j > 2) {
          EXPECT_GT(gap, std::fabs(f.x(i, j - 1, k) - f.x(i, j - 2, k)) * 0.99f) << i << " " << j;
        }
      }
    }
    // No rudder: the stations of a straight path.
    for (bool aft : {true, false}) {
      EXPECT_EQ(f.stations(aft)(1, k), 0.0f);
      EXPECT_EQ(f.stations(aft)(nj, k), 0.0f);
      for (int j = 2; j < nj; ++j) EXPECT_EQ(f.stations(aft)(j, k), -1.0e7f);
    }
  }
  // Both sides mirror each other on the flat surface's sides.
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      EXPECT_NEAR(f.x(i, j, 1), f.x(i, j, 2), 1.0e-4f) << i << " " << j;
      EXPECT_NEAR(f.z(i, j, 1), -f.z(i, j, 2), 1.0e-4f) << i << " " << j;
    }
  // The interior lies between the edges: every point between its row's
  // inner and outer neighbours in z on side 2.
  for (int j = 2; j < nj; ++j)
    for (int i = 2; i < ni; ++i) EXPECT_GT(f.z(i, j, 2), f.z(i, j - 1, 2) - 1.0e-5f) << i << " " << j;
}

// ---------------------------------------------------------------- rudders

// The edges up to a side edge, then the side edge with scratch the test
// keeps, so that its paths can be read.
struct SideEdgeRun {
  FreeSurface& f;
  std::unique_ptr<Scratch> sc;
  fs::EdgeWork w;
  bool ok = false;

  SideEdgeRun(FreeSurface& fs_, bool aft) : f(fs_) {
    f.place_rudders();
    State& t = f.t;
    const ISizes& s = t.isizes;
    const fs::Surface g{f.grid(ptr::mxfs), f.grid(ptr::myfs), f.grid(ptr::mzfs), f.grid(ptr::mpnfs), s.iofs, s.jofs};
    const fs::Waterline wl{f.wl(ptr::mxwl), f.wl(ptr::mywl), f.wl(ptr::mzwl), s.iohl};
    fs::Vertical v;
    fs::vertical(t, v);
    fs::fsjmin(g, wl, v);
    {
      Scratch outer(t);
      const fs::OuterWork ow{outer.reals(s.iofs), outer.reals(s.iofs), outer.reals(s.iofs), outer.reals(s.iofs)};
      EXPECT_EQ(fs::fsjmax(t, g, v, ow), Step::done);
    }
    sc = std::make_unique<Scratch>(t);
    w = fs::edge_work(*sc, s.jofs, s.iohl, ((aft ? s.iird : s.iifr) + 1) / 2);
    ok = (aft ? fs::fsimin : fs::fsimax)(t, g, wl, v, w) == Step::done;
  }
};

// A rudder entirely behind the stern: every line is routed from the stern
// point past the leading edge, along the face of its side to the trailing
// edge and on to the outer row; the edge points on the rudder carry its
// stations.
TEST(FreeSurfaceEdges, AftEdgeRoutedPastARudderBehindTheStern) {
  FreeSurface f;
  const Plate p;
  f.rudder(true, p);
  f.lay_out();
  SideEdgeRun r(f, true);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(f.output(), "");
  const int m = (p.n + 1) / 2, nj = f.t.isizes.jofs;
  const float off = -1.0e7f;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= nj; ++j) {
      EXPECT_EQ(r.w.np(j, k), m + 2);
      EXPECT_EQ(r.w.ile(j, k), 2);
      EXPECT_EQ(r.w.ite(j, k), m + 1);
      EXPECT_EQ(r.w.tp(1, j, k), off);
      EXPECT_EQ(r.w.tp(m + 2, j, k), off);
      EXPECT_EQ(r.w.xp(2, j, k), p.le);
      EXPECT_EQ(r.w.xp(m + 1, j, k), p.te);
      // The rudder's ends at the same fraction of both sides' paths.
      EXPECT_EQ(r.w.sp(2, j, 1), r.w.sp(2, j, 2));
      EXPECT_EQ(r.w.sp(m + 1, j, 1), r.w.sp(m + 1, j, 2));
    }
  // The edge points: never across the rudder's centreplane between its
  // ends, on the face of their side there, with its stations.
  int on_rudder = 0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j < nj; ++j) {
      const float x = f.x(1, j, k), z = f.z(1, j, k), st = f.stations(true)(j, k);
      EXPECT_LE(z * (k == 1 ? 1 : -1), 1.0e-7f);
      if (x > p.le + 1.0e-4f && x < p.te - 1.0e-4f) {
        ++on_rudder;
        EXPECT_GT(std::fabs(z), 0.0f);
        EXPECT_GE(st, 1.0f);
        EXPECT_LE(st, static_cast<float>(m));
      } else {
        EXPECT_EQ(st, off);
      }
    }
  EXPECT_GT(on_rudder, 0);
  EXPECT_EQ(f.stations(true)(1, 1), off);
  EXPECT_EQ(f.stations(true)(nj, 2), off);
}

// A forward rudder ahead of the bow: the forward edge meets its trailing
// edge first.
TEST(FreeSurfaceEdges, ForwardEdgeRoutedPastAForwardRudderAheadOfTheBow) {
  FreeSurface f;
  const Plate p = f.forward_rudder_ahead_of_the_bow();
  f.lay_out();
  SideEdgeRun r(f, false);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(f.output(), "");
  const int m = (p.n + 1) / 2, ni = f.t.isizes.iofs, nj = f.t.isizes.jofs;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= nj; ++j) {
      EXPECT_EQ(r.w.np(j, k), m + 2);
      EXPECT_EQ(r.w.ite(j, k), 2);
      EXPECT_EQ(r.w.ile(j, k), m + 1);
      EXPECT_EQ(r.w.xp(2, j, k), p.te);
      EXPECT_EQ(r.w.xp(m + 1, j, k), p.le);
    }
  int on_rudder = 0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j < nj; ++j) {
      const float x = f.x(ni, j, k), z = f.z(ni, j, k);
      EXPECT_LE(z * (k == 1 ? 1 : -1), 1.0e-7f);
      if (x > p.le + 1.0e-4f && x < p.te - 1.0e-4f) {
        ++on_rudder;
        EXPECT_GT(std::fabs(z), 0.0f);
        EXPECT_GE(f.stations(false)(j, k), 1.0f);
      }
    }
  EXPECT_GT(on_rudder, 0);
}

// A rudder that meets the hull at the stern: the path starts at its
// junction with the waterline and follows the face aft to the trailing
// edge; it has no leading edge.
TEST(FreeSurfaceEdges, ARudderMeetingTheHullIsFollowedFromTheJunction) {
  FreeSurface f;
  Plate p;
  p.le = 9.5f;
  p.te = 10.8f;
  f.rudder(true, p);
  f.lay_out();
  SideEdgeRun r(f, true);
  ASSERT_TRUE(r.ok);
  const int m = (p.n + 1) / 2;
  for (int k = 1; k <= 2; ++k) {
    const int np = r.w.np(1, k), c = np - 2;
    EXPECT_GE(c, 1);
    EXPECT_LE(c, m - 1);
    EXPECT_EQ(r.w.ile(1, k), 0);
    EXPECT_EQ(r.w.ite(1, k), c + 1);
    EXPECT_EQ(r.w.xp(c + 1, 1, k), p.te);
    // The junction on the face, where the waterline's half-breadth is the
    // plate's: between its stations.
    const float xj = r.w.xp(1, 1, k);
    EXPECT_GT(xj, p.le);
    EXPECT_LT(xj, 10.0f);
    EXPECT_NEAR(boats::wigley_half_breadth(f.hull, xj, 0.0), 0.5 * p.thick, 2.0e-3);
    EXPECT_GT(r.w.tp(1, 1, k), 1.0f);
  }
}

// Only an uncanted rudder is followed: a cant of 1.0e-6 degrees still is,
// 0.5 degrees is not.
TEST(FreeSurfaceEdges, OnlyAnUncantedRudderIsRouted) {
  for (auto [cant, routed] : {std::pair{1.0e-6f, true}, {0.5f, false}}) {
    SCOPED_TRACE(cant);
    FreeSurface f;
    f.rudder(true, Plate{});
    f.t.rcants.rudr.cant = cant;
    f.lay_out();
    SideEdgeRun r(f, true);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.w.np(5, 1), routed ? 6 : 2);
  }
}

// Five points along the edge cannot meet the rudder's targets: the
// iteration stops after its 50 passes with one warning, and the edge of
// the last pass stands, its points between the ends.
TEST(FreeSurfaceEdges, TheSideEdgeIterationStopsAtItsPassLimitWithAWarning) {
  FreeSurface f(41, 5);
  f.rudder(true, Plate{});
  f.lay_out();
  const Step edges = f.run();
  EXPECT_EQ(f.output(), " case1: warning in fsimin ... iterio=   51 > itermx=   50\n");
  EXPECT_EQ(edges, Step::done);
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j < 5; ++j) {
      EXPECT_GT(f.x(1, j, k), f.x(1, j - 1, k));
      EXPECT_LT(f.x(1, j, k), f.x(1, 5, k));
    }
}

// ---------------------------------------------------------------- refusals

// A geometry that admits no grid fails the case with its line, before a
// division could put a number that is not one into the grid.
TEST(FreeSurfaceEdges, GeometriesThatAdmitNoGridFailTheCase) {
  struct Case {
    const char* name;
    std::function<void(FreeSurface&)> before;  // before the layout
    std::function<void(FreeSurface&)> spoil;   // after the rudders are placed
    std::string line;
  };
  const std::vector<Case> cases = {
      {"heel of 90 degrees", [](FreeSurface& f) { f.t.rconst.heel = 90.0f; }, {},
       " case1: error in fsedge ... a heel of 90 degrees lays the centreplane in the water surface"},
      {"hull and surface grids that differ", [](FreeSurface& f) { f.t.isizes.iohl = 40; }, {},
       " case1: error in fsedge ... the hull grid has 40 points along its waterline, the free surface 41"},
      {"trace clear of the ellipse", [](FreeSurface& f) { f.t.rconst.zrp = 20.0f; }, {},
       " case1: error in fsjmax ... the trace of the centreplane misses the outer ellipse"},
      {"no width", [](FreeSurface& f) { f.t.rconst.zoutfs = 0.0f; }, {},
       " case1: error in fsjmax ... the free-surface extents are not all positive"},
      {"stern spacing beyond the row", [](FreeSurface& f) { f.t.rclust.dsifs(1, 2) = 5.0f; }, {},
       " case1: error in fsjmax ... the stern spacing of the outer row exceeds its length"},
      {"a transom stern on five points", {},
       [](FreeSurface& f) { f.wl(ptr::mxwl)(4, 1) = f.wl(ptr::mxwl)(4, 2) = 10.0f; },
       " case1: error in fsjmax ... too few points beyond the inner row's stern for the outer row's spacing"},
      {"outer row at the stern", [](FreeSurface& f) { f.t.rconst.xaftfs = 5.0f; }, {},
       " case1: error in fsimin ... the two ends of the edge coincide"},
      {"rudder rows at one level", [](FreeSurface& f) { Plate p; p.root = 0.2f; f.rudder(true, p); },
       [](FreeSurface& f) {
         auto y = f.t.reals(ptr::mycrdb.side(1), 7, 4);
         for (int i = 1; i <= 7; ++i) y(i, 2) = y(i, 1);
       },
       " case1: error in fsimin ... the first two span rows of the rudder stand at one level above the water at "
       "station 4"},
      {"hull crossing at the trailing edge",
       [](FreeSurface& f) {
         Plate p;
         p.le = 9.0f;
         p.te = 10.0f;
         f.rudder(true, p);
       },
       {}, " case1: error in fsimin ... the rudder path of grid line 1 has a piece of no length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreeSurface f(c.name == std::string("a transom stern on five points") ? 5 : 41);
    if (c.before) c.before(f);
    f.lay_out();
    f.after_placing = c.spoil;
    EXPECT_EQ(f.run(), Step::failed);
    EXPECT_EQ(f.output(), c.line + "\n");
    // Nothing that is not a number in the grid.
    for (Pointer p : {ptr::mxfs, ptr::myfs, ptr::mzfs}) {
      auto g = f.grid(p);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= f.t.isizes.jofs; ++j)
          for (int i = 1; i <= f.t.isizes.iofs; ++i) EXPECT_FALSE(std::isnan(g(i, j, k)));
    }
  }
}

// The scratch of each edge from nwbase: a work array too small for one
// stops the run with its line and the memory status.
TEST(FreeSurfaceEdges, AWorkArrayTooSmallForAnEdgeStopsTheRun) {
  struct Case {
    const char* what;
    std::int32_t free_words;  // above nwbase
  };
  // 41 by 11 points, no rudder, a forward rudder of 7 stations: the outer
  // row takes 4 iofs = 164 words, the aft edge 20 jofs + 33 jofs + 6 iohl =
  // 829, the forward edge 60 jofs + 33 jofs + 6 iohl + 32 = 1301.
  const Case cases[] = {{"jmax edge", 163}, {"imin edge", 164}, {"imax edge", 829}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreeSurface f;
    f.forward_rudder_ahead_of_the_bow();
    f.lay_out();
    f.t.iconst.nwbase = nwdim - c.free_words;
    int status = -1;
    try {
      static_cast<void>(f.run());
    } catch (const shared::Stop& s) {
      status = s.status;
    }
    EXPECT_EQ(status, 3);
    EXPECT_EQ(f.output(), std::string(" case1: not enough memory to create free-surface ") + c.what + "\n");
  }
  FreeSurface f;
  f.forward_rudder_ahead_of_the_bow();
  f.lay_out();
  f.t.iconst.nwbase = nwdim - 1301;
  EXPECT_EQ(f.run(), Step::done);
  EXPECT_EQ(f.output(), "");
  EXPECT_EQ(f.t.iconst.nwtop, nwdim - 1301 + 4 * 41 + 4 * 11);
}

}  // namespace
}  // namespace tornev
