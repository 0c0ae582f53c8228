// The foil grids: the sweep schedule of the smoothing, one face smoothed
// on a cylinder, the edge points of foilinit on flat and swept foils, and
// setfoils over the three foils, with the databases it refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "appendage_fixture.hpp"
#include "appendages/appendage_grids/appendage_grids.hpp"
#include "appendages/appendage_grids/ramp.hpp"
#include "phases.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/sample_networks.hpp"

namespace tornev::test {
namespace {

using appendage::Face;
using appendage::FoilGrids;
using appendage::Ramp;
using appendage::SmoothingWork;
using shared::Array;

// ------------------------------------------------------------ sweep schedule

struct Schedule {
  // Points along i and j of the face. Only their product enters the sweep count, so a 29 by 5 face
  // is scheduled as 145 points.
  int ni, nj;
  float c, w0;
  // The expected sweeps are c times the square root of ni * nj, cut to a whole number: 7 by 5 at c
  // = 15 gives 88.7, so 88. The ramp is a tenth of that, cut again to 8.
  int sweeps, nramp;
};

TEST(FoilSmoothing, TheSweepCountsGrowWithTheRootOfThePointsAndTheFactorRampsOverATenth) {
  const Schedule rows[] = {
      {10, 10, 15.0f, 0.375f, 150, 15}, {5, 9, 15.0f, 0.375f, 100, 10}, {8, 8, 15.0f, 0.375f, 120, 12},
      {8, 8, 10.0f, 0.25f, 80, 8},      {29, 5, 15.0f, 0.375f, 180, 18}, {29, 5, 10.0f, 0.25f, 120, 12},
      {7, 5, 15.0f, 0.375f, 88, 8},     {11, 9, 15.0f, 0.375f, 149, 14},
      // A ramp of one sweep would divide by zero: none, every sweep at 2 w0.
      {1, 1, 15.0f, 0.375f, 15, 0},
  };
  for (const Schedule& s : rows) {
    const Ramp r(s.c, s.w0, s.ni, s.nj);
    EXPECT_EQ(r.sweeps, s.sweeps) << s.ni << "x" << s.nj;
    EXPECT_EQ(r.nramp, s.nramp) << s.ni << "x" << s.nj;
    std::vector<float> omega;
    // The callback stands in for a smoothing sweep and only records the factor it is handed. The
    // residuals it returns are default ones, so the schedule is tested without a grid.
    r.run([&](int k, float w) {
      // The sweep number counts from 1 without gaps: before the k-th factor is stored, the vector
      // holds k - 1 of them.
      EXPECT_EQ(k, static_cast<int>(omega.size()) + 1);
      omega.push_back(w);
      return shared::Residuals{};
    });
    ASSERT_EQ(static_cast<int>(omega.size()), s.sweeps);
    // The ramp includes both ends: sweep 1 runs at w0 and sweep nramp at 2 w0. For 10 by 10 points
    // the factor climbs from 0.375 to 0.75 over sweeps 1 to 15.
    if (s.nramp >= 2) {
      EXPECT_NEAR(omega.front(), s.w0, 1e-6f * s.w0);
      EXPECT_NEAR(omega[static_cast<std::size_t>(s.nramp - 1)], 2.0f * s.w0, 1e-5f * s.w0) << s.ni << "x" << s.nj;
      for (int k = 1; k < s.nramp; ++k) EXPECT_LT(omega[static_cast<std::size_t>(k - 1)], omega[static_cast<std::size_t>(k)]);
    }
    // Here k is a zero-based index, so the loop starts at the first sweep after the ramp and holds
    // each factor to the ramp's last one. With no ramp the maximum with 1 makes the first sweep
    // the reference and keeps the index from going below zero.
    for (int k = std::max(s.nramp, 1); k < s.sweeps; ++k)
      EXPECT_EQ(omega[static_cast<std::size_t>(k)], omega[static_cast<std::size_t>(std::max(s.nramp, 1) - 1)]);
    // The loop above only shows that the factors are equal when there is no ramp; this fixes their
    // value, 0.75 for w0 = 0.375.
    if (s.nramp == 0) {
      EXPECT_EQ(omega.front(), 2.0f * s.w0);
    }
  }
}

// ------------------------------------------------------------ one face

// A face of ni by nj points on a quarter cylinder, its edges stretched,
// its start grid filled, with foilgrid's scratch.
struct CylinderFace {
  // The database has its own size, 21 by 11, apart from the face's ni by nj. The parameters u and
  // v therefore run over 1 to 21 and 1 to 11 whatever the face's size.
  boats::Network db = cylinder(21, 11);
  int ni, nj;
  Array<float, 2> x, y, z, u, v, p, q, s, t;
  explicit CylinderFace(int ni_, int nj_) : ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z, &u, &v, &p, &q}) a->allocate(ni, nj);
    // The edge scratch follows the face: s has a row for each i and t one for each j, with two
    // columns apiece.
    s.allocate(ni, 2), t.allocate(nj, 2);
    // The edges must be set before partfi fills the face from them. On a 10 by 10 face u(4, 1) is
    // 1 + 20 * (3/9)^2 = 3.22, where even spacing would give 7.67, so the smoothing has something
    // to move.
    stretched_edges({u.view(), v.view()}, ni, nj, db.imax(), db.jmax());
    shared::partfi(db.grid(), {u.view(), v.view()}, grid(), {s.view(), t.view()});
  }
  shared::Grid grid() { return {x.view(), y.view(), z.view(), ni, nj}; }
  Face face() { return {grid(), {u.view(), v.view()}}; }
  // The s and t handed over here are the arrays partfi used in the constructor; their contents are
  // scratch and need not survive between the two calls.
  SmoothingWork work() { return {{p.view(), q.view()}, {s.view(), t.view()}}; }
  // Flattens the face to x, y, z, u, v in turn, i running fastest. Value a of point (i, j) sits at
  // a * ni * nj + (j - 1) * ni + i - 1, and the cylinder test indexes by this layout, so the two
  // must change together.
  std::vector<float> all() const {
    std::vector<float> out;
    for (const auto* a : {&x, &y, &z, &u, &v})
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) out.push_back((*a)(i, j));
    return out;
  }
  bool edge(int i, int j) const { return i == 1 || i == ni || j == 1 || j == nj; }
};

TEST(FoilSmoothing, OnACylinderEveryPointStaysOnTheSurfaceAndTheEdgesStay) {
  CylinderFace f(10, 10);
  const std::vector<float> before = f.all();
  std::ostringstream os;
  shared::Printer out(os);
  const appendage::Smoothing r = appendage::foilgrid(out, f.db.grid(), f.face(), f.work());
  out.flush();
  EXPECT_EQ(r.itertm, 150);
  // The first 27 characters are the 22 of the label and the sweep count in a field of 5. The
  // residuals behind them are not compared as text.
  EXPECT_EQ(os.str().substr(0, 27), " itertm,resrms,resmax=  150") << os.str();
  // The rest of the line is two residuals in fields of 13 characters and the newline.
  EXPECT_EQ(os.str().size(), 27u + 26u + 1u);
  EXPECT_LT(r.res.resmax, 1e-3f);
  const std::vector<float> after = f.all();
  int moved = 0;
  for (int j = 1; j <= f.nj; ++j)
    for (int i = 1; i <= f.ni; ++i) {
      // The point is evaluated afresh from the stored u and v, so this catches a smoother that
      // moves the parameters and leaves x, y, z behind, or the reverse.
      const shared::Point p = shared::xyzuv(f.db.grid(), f.u(i, j), f.v(i, j));
      // Comparing bits is stricter than comparing floats: it also tells -0 from +0.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(f.x(i, j))) << i << " " << j;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(p.y), std::bit_cast<std::uint32_t>(f.y(i, j))) << i << " " << j;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(p.z), std::bit_cast<std::uint32_t>(f.z(i, j))) << i << " " << j;
      // The offsets into all(): for i = 3, j = 2 on 10 by 10 points k is 12 and n is 100, so the
      // point's v is at 4 * 100 + 12 = 412.
      const std::size_t k = static_cast<std::size_t>((j - 1) * f.ni + i - 1), n = static_cast<std::size_t>(f.ni * f.nj);
      for (std::size_t a = 0; a < 5; ++a) {
        if (f.edge(i, j))
          EXPECT_EQ(std::bit_cast<std::uint32_t>(after[a * n + k]), std::bit_cast<std::uint32_t>(before[a * n + k]));
        else if (after[a * n + k] != before[a * n + k])
          ++moved;
      }
    }
  // Without this a smoother that left the whole face alone would still pass the edge checks.
  EXPECT_GT(moved, 0);
}

// Without an interior point nothing moves; the line carries the count and
// zero residuals. An empty face prints nothing.
TEST(FoilSmoothing, AFaceWithoutInteriorPointsKeepsItsStartGrid) {
  struct Row {
    int ni, nj;
    std::string line;
  };
  // The count comes from the number of points even where no point is free: 2 by 9 gives 15 *
  // sqrt(18) = 63.6, so 63, and 2 by 2 gives 30.
  const Row rows[] = {{2, 9, " itertm,resrms,resmax=   63  0.00000E+00  0.00000E+00\n"},
                      {9, 2, " itertm,resrms,resmax=   63  0.00000E+00  0.00000E+00\n"},
                      {2, 2, " itertm,resrms,resmax=   30  0.00000E+00  0.00000E+00\n"}};
  for (const Row& r : rows) {
    CylinderFace f(r.ni, r.nj);
    const std::vector<float> before = f.all();
    std::ostringstream os;
    shared::Printer out(os);
    appendage::foilgrid(out, f.db.grid(), f.face(), f.work());
    out.flush();
    EXPECT_EQ(os.str(), r.line);
    EXPECT_EQ(f.all(), before);
  }
  std::ostringstream os;
  shared::Printer out(os);
  // A face of 0 by 0 points with empty views, passed with empty scratch as well: the routine has
  // to return before it touches either.
  const Face empty{{{}, {}, {}, 0, 0}, {}};
  EXPECT_EQ(appendage::foilgrid(out, cylinder(3, 3).grid(), empty, {}).itertm, 0);
  out.flush();
  EXPECT_EQ(os.str(), "");
}

// ------------------------------------------------------------ foilinit

// A keel database and its grids in a state's work array.
struct KeelRig {
  // The rig is declared before t because members are initialised in this order and t refers into
  // the rig.
  Rig r;
  State& t = r.t;
  int io, jo;

  KeelRig(const FoilShape& shape, int m, int ji, int io_, int jo_) : io(io_), jo(jo_) {
    t.logics.lkeel = true;
    // The database wraps both faces in 2m - 1 points with the leading edge at i = m, while io
    // counts the points of one face of the grid.
    t.isizes.iikl = 2 * m - 1, t.isizes.jikl = ji, t.isizes.iokl = io, t.isizes.jokl = jo;
    r.store(ptr::mxckdb, ptr::myckdb, ptr::mzckdb, foil_database(shape, m, ji));
    r.sides({ptr::mxklt, ptr::myklt, ptr::mzklt, ptr::mukl, ptr::mvkl, ptr::mxkl, ptr::mykl, ptr::mzkl}, io, jo);
    // The floor goes in after the last array is placed, since scratch taken later must lie above
    // all of them.
    r.floor();
    for (int k = 1; k <= 4; ++k) {
      // An end spacing of one even interval in each of the four entries; for io = 9 that is 1/8.
      // Tests that want another spacing overwrite an entry after construction.
      t.rclust.dsikl.flat(k) = 1.0f / static_cast<float>(io - 1);
      t.rclust.dsjkl.flat(k) = 1.0f / static_cast<float>(jo - 1);
    }
    // Twice the area of the trapezoid, one for each face, with the thickness ignored: a span of 2
    // and chords of 1 and 0.6 give 2 * 1.6 = 3.2.
    t.rconst.swetkl = 2.0f * static_cast<float>(shape.span * 0.5 * (shape.root_chord + shape.tip_chord));
  }
  FoilGrids grids() { return appendage::foil_grids(t, kKeelFoil); }
  Step edges() {
    Scratch sc(t);
    // The work arrays must hold the longer of the database's two directions, where (iikl + 1) / 2
    // is the m points of one face, and the longer of the grid's. With m = 9, ji = 7, io = 9 and jo
    // = 6 both lengths are 9.
    const appendage::EdgeWork w = appendage::edge_work(sc, std::max(t.isizes.jikl, (t.isizes.iikl + 1) / 2), std::max(io, jo));
    return appendage::foilinit(t, "keel", grids(), {t.rclust.dsikl, t.rclust.dsjkl, t.rconst.swetkl}, w);
  }
};

TEST(FoilEdges, AFlatPlateWithEvenEntriesGetsEvenRowsAndSharesItsLeadingEdge) {
  KeelRig k(FoilShape{.thickness = 0.0}, 9, 7, 9, 6);
  ASSERT_EQ(k.edges(), Step::done) << k.r.printed();
  const FoilGrids g = k.grids();
  const int m = 9;
  for (int f = 1; f <= 2; ++f) {
    const Face face = g.face(f);
    // The corner on the database's root leading edge, exactly.
    EXPECT_EQ(face.uv.u(1, 1), static_cast<float>(m));
    EXPECT_EQ(face.uv.v(1, 1), 1.0f);
    // Even entries on an even plate: even rows, on the root and the tip.
    for (int j : {1, k.jo})
      for (int i = 1; i <= k.io; ++i) {
        // The factor 2f - 3 is -1 on face 1 and +1 on face 2, so u runs from 9 at the leading edge
        // down to 1 on the one and up to 17 on the other.
        const float expect = static_cast<float>(m) + static_cast<float>(2 * f - 3) * static_cast<float>(i - 1) *
                                                          static_cast<float>(m - 1) / static_cast<float>(k.io - 1);
        EXPECT_NEAR(face.uv.u(i, j), expect, 2e-5f) << f << " " << i << " " << j;
        // The v of both rows is exact, not just near: 1 on the root and 7, the database's last
        // section, on the tip.
        EXPECT_EQ(face.uv.v(i, j), j == 1 ? 1.0f : 7.0f);
      }
  }
  // Both faces share their leading-edge column point for point.
  const Face a = g.face(1), b = g.face(2);
  // Each face stores its own copy of column i = 1, so the match has to be exact for the wrapped
  // surface to close at the leading edge.
  for (int j = 1; j <= k.jo; ++j) {
    EXPECT_EQ(a.grid.x(1, j), b.grid.x(1, j));
    EXPECT_EQ(a.grid.y(1, j), b.grid.y(1, j));
    EXPECT_EQ(a.grid.z(1, j), b.grid.z(1, j));
    EXPECT_EQ(a.uv.u(1, j), b.uv.u(1, j));
    EXPECT_EQ(a.uv.v(1, j), b.uv.v(1, j));
  }
  // Nothing off the edges is written.
  for (int f = 1; f <= 2; ++f)
    for (int j = 2; j < k.jo; ++j)
      for (int i = 2; i < k.io; ++i) EXPECT_EQ(g.face(f).uv.u(i, j), 0.0f);
}

// The spanwise end intervals: an automatic spacing scaled by the factor,
// never beyond 1.5 even intervals; the parameter is the transverse
// distance alone, so a sweep along x leaves the distribution as it was.
TEST(FoilEdges, TheSpanwiseEndIntervalsGrowWithTheFactorBelowTheirCapAndIgnoreSweep) {
  const int ji = 41, jo = 9;
  // The plate's sections are evenly spaced over the span, so v - 1 over ji - 1 is directly the
  // fraction of the span taken by the first interval.
  const auto first_interval = [&](const FoilGrids& g, int i) {
    return (g.face(1).uv.v(i, 2) - 1.0f) / static_cast<float>(ji - 1);
  };
  std::vector<float> intervals;
  for (float factor : {0.5f, 1.0f, 2.0f, 1000.0f}) {
    KeelRig k(FoilShape{.thickness = 0.0}, 9, ji, 9, jo);
    // Only the first entry changes, and the interval is read at i = 1, the leading edge. A factor
    // of 1 repeats what the constructor set.
    k.t.rclust.dsjkl.flat(1) = factor / static_cast<float>(jo - 1);
    ASSERT_EQ(k.edges(), Step::done);
    intervals.push_back(first_interval(k.grids(), 1));
  }
  // With jo = 9 an even interval is 1/8 of the span and the cap 0.1875. The factor of 1000 must
  // come within 5 percent of it, and no factor may pass it by more than 2 percent.
  const float smax = 1.5f / static_cast<float>(jo - 1);
  for (std::size_t n = 1; n < intervals.size(); ++n) EXPECT_GT(intervals[n], intervals[n - 1]);
  for (float d : intervals) EXPECT_LT(d, smax * 1.02f);
  EXPECT_NEAR(intervals.back(), smax, 0.05f * smax);

  // The two foils differ in x alone, so y, z and with them the transverse distances are identical.
  // That is why v can be compared for equality at the leading edge (i = 1) and the trailing edge
  // (i = 9).
  KeelRig straight(FoilShape{.tip_chord = 0.6}, 9, 11, 9, jo), swept(FoilShape{.tip_chord = 0.6, .sweep = 0.8}, 9, 11, 9, jo);
  ASSERT_EQ(straight.edges(), Step::done);
  ASSERT_EQ(swept.edges(), Step::done);
  for (int f = 1; f <= 2; ++f)
    for (int j = 1; j <= jo; ++j)
      for (int i : {1, 9}) EXPECT_EQ(straight.grids().face(f).uv.v(i, j), swept.grids().face(f).uv.v(i, j)) << f << i << j;
}

// ------------------------------------------------------------ setfoils

// The three foils with their own sizes.
struct ThreeFoils {
  Rig r;
  State& t = r.t;
  struct Foil {
    const Appendage& names;
    FoilShape shape;
    int m, ji, io, jo;
  };
  // Filled in the order forward rudder, keel, rudder, which is also the order of the lines
  // setfoils is expected to print.
  std::vector<Foil> foils;

  explicit ThreeFoils(bool frud, bool keel, bool rudr) {
    if (frud) foils.push_back({kFrudFoil, FoilShape{.root_chord = 0.4, .tip_chord = 0.3, .span = 1.0}, 7, 5, 7, 5});
    if (keel) foils.push_back({kKeelFoil, FoilShape{.tip_chord = 0.55, .sweep = 0.3}, 13, 11, 11, 9});
    if (rudr) foils.push_back({kRudrFoil, FoilShape{.root_chord = 0.5, .span = 1.4, .slant = 0.2}, 11, 9, 9, 7});
    for (const Foil& f : foils) {
      // The appendage's names hold pointers to members, so one loop serves all three foils. The
      // plain dot binds tighter than the .* operator, so f.names.present is looked up first and
      // then applied to t.logics.
      t.logics.*f.names.present = true;
      t.isizes.*f.names.ii = 2 * f.m - 1, t.isizes.*f.names.ji = f.ji;
      t.isizes.*f.names.io = f.io, t.isizes.*f.names.jo = f.jo;
      r.store(f.names.db.current.x, f.names.db.current.y, f.names.db.current.z, foil_database(f.shape, f.m, f.ji));
      const GridSlots& g = f.names.grid;
      r.sides({g.generated.x, g.generated.y, g.generated.z, g.u, g.v, g.global.x, g.global.y, g.global.z}, f.io, f.jo);
      auto& dsi = t.rclust.*f.names.dsi;
      auto& dsj = t.rclust.*f.names.dsj;
      // Entries 1 and 3 ask for 0.3 of an even interval and entries 2 and 4 for 0.8; for the
      // keel's io = 11 these are 0.03 and 0.08. Uneven ends make the chordwise distribution do
      // some work.
      for (int k = 1; k <= 4; ++k) dsi.flat(k) = (k % 2 == 1 ? 0.3f : 0.8f) / static_cast<float>(f.io - 1);
      for (int k = 1; k <= 4; ++k) dsj.flat(k) = 1.0f / static_cast<float>(f.jo - 1);
      t.rconst.*f.names.swet = 1.5f;
    }
    r.floor();
  }
  Step run() {
    int ns = 0, nt = 0;
    // The sizes passed on are twice the largest io and jo among the foils present: with all three,
    // 22 and 18 from the keel's 11 by 9.
    for (const Foil& f : foils) ns = std::max(ns, 2 * f.io), nt = std::max(nt, 2 * f.jo);
    return setfoils(t, ns, nt);
  }
};

TEST(SetFoils, EachFoilIsBuiltOnItsDatabaseAndCopiedIntoGlobalAxes) {
  ThreeFoils s(true, true, true);
  const Step built = s.run();
  const std::string out = s.r.printed();
  EXPECT_EQ(built, Step::done) << out;
  EXPECT_EQ(out.substr(0, out.find(" setfoils run time = ")),
            "setfoils: processing frud\nsetfoils: processing keel\nsetfoils: processing rudr\n");
  // The time itself changes from run to run, so only the length is held: 21 characters of label, a
  // field of 10 and the newline.
  EXPECT_EQ(out.substr(out.find(" setfoils run time = ")).size(), 21u + 10u + 1u);
  for (const auto& f : s.foils) {
    const FoilGrids g = appendage::foil_grids(s.t, f.names);
    for (int k = 1; k <= 2; ++k) {
      const Face face = g.face(k);
      const shared::Grid global = g.global(k);
      for (int j = 1; j <= f.jo; ++j)
        for (int i = 1; i <= f.io; ++i) {
          // Equality is exact, as on the cylinder: the stored grid must be the database evaluated
          // at the stored parameters.
          const shared::Point p = shared::xyzuv(g.db, face.uv.u(i, j), face.uv.v(i, j));
          ASSERT_EQ(p.x, face.grid.x(i, j)) << f.names.word << k << " " << i << " " << j;
          ASSERT_EQ(p.y, face.grid.y(i, j));
          ASSERT_EQ(p.z, face.grid.z(i, j));
          ASSERT_EQ(global.x(i, j), face.grid.x(i, j));
          ASSERT_EQ(global.y(i, j), face.grid.y(i, j));
          ASSERT_EQ(global.z(i, j), face.grid.z(i, j));
        }
      // On the database's own face: u within the face's half of the section.
      const float m = static_cast<float>(f.m);
      for (int j = 1; j <= f.jo; ++j)
        for (int i = 1; i <= f.io; ++i) {
          const float u = face.uv.u(i, j);
          // The leading edge u = m belongs to both ranges. For the keel's m = 13 face 1 spans 1 to
          // 13 and face 2 spans 13 to 25.
          EXPECT_TRUE(k == 1 ? (u >= 1.0f && u <= m) : (u >= m && u <= 2.0f * m - 1.0f)) << u;
          // Face 1 lies on the negative side of the foil's mid-plane, which the slant carries to z
          // = slant at the tip. The bound is thus 0 for the keel and 0.2 for the rudder, plus
          // rounding.
          EXPECT_TRUE(k == 1 ? face.grid.z(i, j) <= 1e-6f + static_cast<float>(f.shape.slant) : true);
        }
      EXPECT_EQ(face.uv.u(f.io, 1), k == 1 ? 1.0f : 2.0f * m - 1.0f);  // the trailing edge
    }
    for (int j = 1; j <= f.jo; ++j) {
      EXPECT_EQ(g.face(1).grid.x(1, j), g.face(2).grid.x(1, j));
      EXPECT_EQ(g.face(1).grid.z(1, j), g.face(2).grid.z(1, j));
    }
  }
}

// A keel alone: its line, and the other foils' arrays are not touched.
TEST(SetFoils, AKeelAloneLeavesTheOtherFoilsAlone) {
  ThreeFoils s(false, true, false);
  // The forward rudder's grid arrays exist but the foil does not.
  s.r.sides({ptr::mxfrt, ptr::mufr, ptr::mxfr}, 5, 4, 7.5f);
  // These arrays were placed after the constructor set the floor, so it has to be raised again or
  // scratch could overlap them.
  s.r.floor();
  EXPECT_EQ(s.run(), Step::done);
  const std::string out = s.r.printed();
  EXPECT_EQ(out.substr(0, out.find(" setfoils run time = ")), "setfoils: processing keel\n");
  for (Pointer p : {ptr::mxfrt, ptr::mufr, ptr::mxfr}) {
    const auto a = s.t.reals(p.side(1), 5, 4, 2);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= 4; ++j)
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(a(i, j, k), 7.5f);
  }
}

// A database that admits no edge distribution fails the case, naming the
// foil, and the foils after it are not built.
TEST(SetFoils, ADegenerateDatabaseFailsTheCase) {
  struct Row {
    const char* name;
    std::function<void(shared::Grid)> spoil;
    std::string message;
  };
  const Row rows[] = {
      {"RootSectionOfNoLength",
       [](shared::Grid g) {
         // The first pass assigns point 1 to itself, so the source stays intact while the whole
         // root section collapses onto it and its chord becomes zero.
         for (int i = 1; i <= g.imax; ++i) g.x(i, 1) = g.x(1, 1), g.y(i, 1) = g.y(1, 1), g.z(i, 1) = g.z(1, 1);
       },
       " case1: error in foilinit ... keel root section has no length\n"},
      {"TipAtTheRootsTransverseDistance",
       [](shared::Grid g) {
         // Every section takes the y and z of the root while x is kept. Only transverse distance
         // counts along the span, so the tip ends up at distance zero from the root.
         for (int j = 1; j <= g.jmax; ++j)
           for (int i = 1; i <= g.imax; ++i) g.y(i, j) = g.y(i, 1), g.z(i, j) = g.z(i, 1);
       },
       " case1: error in foilinit ... keel tip lies at the transverse distance of the root along the leading edge\n"},
  };
  for (const Row& r : rows) {
    ThreeFoils s(false, true, true);
    // With no forward rudder the keel is the first foil; the rudder behind it is there to show
    // that building stops.
    const auto& k = s.foils[0];
    const ISizes& z = s.t.isizes;
    const Triple& d = k.names.db.current;
    // These views lie on the state's own work array, so the damage reaches the database setfoils
    // will read.
    r.spoil({s.t.reals(d.x.side(1), z.iikl, z.jikl), s.t.reals(d.y.side(1), z.iikl, z.jikl),
             s.t.reals(d.z.side(1), z.iikl, z.jikl), z.iikl, z.jikl});
    EXPECT_EQ(s.run(), Step::failed) << r.name;
    // The whole output is compared, which also rules out a line for the rudder and the closing run
    // time.
    EXPECT_EQ(s.r.printed(), "setfoils: processing keel\n" + r.message) << r.name;
  }
}

// A keel without a hull is never placed: its database is all zero, its
// case is abandoned with the message and writes no solver input, and the
// run goes on to its end.
TEST(SetFoils, AKeelWithoutAHullAbandonsItsCase) {
  TempDir dir("tornev");
  std::filesystem::create_directories(dir.path() / "cases");
  Deck d;
  d.network("keel.db", "keel", {9, 7});
  d.add_case("run1");
  write_sample_networks(d, dir);
  const Result r = run_tornev(d.text(), dir);
  // An abandoned case does not make the program fail: the exit status stays 0.
  EXPECT_EQ(r.status, 0) << r.output;
  // The two lines are searched for as one string, so the message must follow the keel's line
  // directly.
  EXPECT_NE(r.output.find("setfoils: processing keel\n run1: error in foilinit ... keel root section has no length\n"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "cases" / "run1.g00"));
  // The memory line is looked for to show that the run carried on after the case was given up.
  EXPECT_NE(r.output.find(" words of work memory required for this job :"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tornev::test
