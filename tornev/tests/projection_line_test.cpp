// Root lines projected onto the combined mesh: projections folded into
// their side's half and split into hull and free-surface indices, root
// points on the Wigley hull's grid and its free surface found at their
// indices, the listing with its range warnings, and the failures that
// abandon the case.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "support/projection_meshes.hpp"
#include "state.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

using projection::GridIndices;
using projection::kNotOnGrid;

// One case: side and (u, v) go in, (fu, fv) is the expected pair, and changed is the expected
// return value, true when either index had to move.
struct Fold {
  int side;
  float u, v;
  float fu, fv;
  bool changed;
};

class FoldTest : public ::testing::TestWithParam<Fold> {};

// The Wigley mesh: 65 by 21 points, the middle column 33.
TEST_P(FoldTest, AProjectionIsFoldedIntoItsSidesHalfAndClampedToTheMesh) {
  const Fold f = GetParam();
  // fold rewrites u and v in place, so it gets local copies and the results are read back from
  // them.
  float u = f.u, v = f.v;
  EXPECT_EQ(projection::fold(u, v, f.side, 65, 21), f.changed);
  EXPECT_FLOAT_EQ(u, f.fu);
  EXPECT_FLOAT_EQ(v, f.fv);
}

// Folding mirrors u about column 33 as 66 - u when it lies in the other side's half: on side 1,
// 33.3 becomes 32.7, and on side 2, 32.7 becomes 33.3. Clamping then keeps u within 1 to 65 and v
// within 1 to 21, so 0.6 becomes 1 and 21.5 becomes 21. The limits are inclusive: the middle
// column with the last row, (33, 21), stays put and reports no change.
INSTANTIATE_TEST_SUITE_P(Folds, FoldTest,
                         ::testing::Values(Fold{1, 33.3f, 5.0f, 32.7f, 5.0f, true}, Fold{1, 10.0f, 5.0f, 10.0f, 5.0f, false},
                                           Fold{1, 0.6f, 5.0f, 1.0f, 5.0f, true}, Fold{2, 32.7f, 5.0f, 33.3f, 5.0f, true},
                                           Fold{2, 65.2f, 5.0f, 65.0f, 5.0f, true}, Fold{2, 40.0f, 0.5f, 40.0f, 1.0f, true},
                                           Fold{1, 20.0f, 21.5f, 20.0f, 21.0f, true}, Fold{1, 33.0f, 21.0f, 33.0f, 21.0f, false}));

// A fractional mesh position on one side and the four grid indices expected from it; a grid that
// does not hold the point has kNotOnGrid in both of its indices.
struct Split {
  int side;
  float u, v;
  GridIndices want;
};

class SplitTest : public ::testing::TestWithParam<Split> {};

// Nine free-surface rows: the free surface below row 9, the hull beyond
// row 10, the band of cells between them on both.
TEST_P(SplitTest, MeshIndicesBecomeHullAndFreeSurfaceIndices) {
  const Split s = GetParam();
  const GridIndices g = projection::split(s.u, s.v, s.side, 65, 9);
  EXPECT_FLOAT_EQ(g.uhl, s.want.uhl);
  EXPECT_FLOAT_EQ(g.vhl, s.want.vhl);
  EXPECT_FLOAT_EQ(g.ufs, s.want.ufs);
  EXPECT_FLOAT_EQ(g.vfs, s.want.vfs);
}

// With 31 points a side, side 1 gives ufs = u - 1 and uhl = 33 - u, so 20.5 becomes 19.5 and 12.5;
// side 2 gives ufs = 65 - u and uhl = u - 33, so 44.5 becomes 20.5 and 11.5. Across rows, vfs = 10
// - v and vhl = v - 9, so 8.5 becomes 1.5 and 11.25 becomes 2.25. In the band from row 9 to row 10
// both v indices are held at 1 or above, and both ends of the band belong to it.
INSTANTIATE_TEST_SUITE_P(Splits, SplitTest,
                         ::testing::Values(Split{1, 20.5f, 9.0f, {12.5f, 1.0f, 19.5f, 1.0f}},
                                           Split{2, 44.5f, 9.0f, {11.5f, 1.0f, 20.5f, 1.0f}},
                                           Split{1, 20.5f, 8.5f, {kNotOnGrid, kNotOnGrid, 19.5f, 1.5f}},
                                           Split{2, 44.5f, 8.5f, {kNotOnGrid, kNotOnGrid, 20.5f, 1.5f}},
                                           Split{1, 20.5f, 11.25f, {12.5f, 2.25f, kNotOnGrid, kNotOnGrid}},
                                           Split{2, 44.5f, 11.25f, {11.5f, 2.25f, kNotOnGrid, kNotOnGrid}},
                                           Split{1, 20.5f, 10.0f, {12.5f, 1.0f, 19.5f, 1.0f}}));

// The Wigley mesh as hlfsnorm leaves it, built once.
const MeshStore& wigley_mesh() {
  // The lambda runs on the first call only; later calls share the same mesh, which is handed out
  // const so that no test can alter it for another.
  static const std::unique_ptr<MeshStore> m = [] {
    const WigleyGrids& g = wigley_grids();
    auto s = std::make_unique<MeshStore>(g.sizes().ni, g.sizes().nj);
    build_mesh(*s, g.sizes(), g.inputs());
    return s;
  }();
  return *m;
}

// A root point on the grids: face, and hull or free-surface grid point
// (i, j) of that side.
struct OnGrid {
  int face;
  bool hull;
  int i, j;
};

// Four points for each face. The order matters: the n-th entry of a face becomes its root point n,
// and the test below counts the same way to find each result. The point at j = 1 lies on the
// waterline, where both grids can claim it.
const std::vector<OnGrid> kRootPoints = {{1, true, 10, 4}, {1, false, 5, 4}, {1, true, 15, 1}, {1, true, 28, 9},
                                         {2, true, 20, 6}, {2, false, 25, 6}, {2, false, 12, 2}, {2, true, 3, 2}};

// The foil's root points on both faces, with the grid points they lie on.
FoilStore foil_on_grids(const WigleyGrids& g) {
  FoilStore f(4, 3);
  // Counters by face; faces are numbered from 1, so element 0 is unused.
  int n[3] = {};
  for (const OnGrid& p : kRootPoints)
    f.root(++n[p.face], p.face, p.hull ? g.hull.at(p.i, p.j, p.face) : g.surface.at(p.i, p.j, p.face));
  return f;
}

TEST(RootLine, RootPointsOnTheHullAndTheFreeSurfaceComeBackAtTheirGridPoints) {
  const WigleyGrids& g = wigley_grids();
  FoilStore f = foil_on_grids(g);
  std::ostringstream text;
  shared::Printer out(text);
  // The foil's points were taken from the same grids the mesh was built from, so each projection
  // should land where it started.
  projection::hlfsproj(out, wigley_mesh().mesh, f.roots, WigleyGrids::kJofs, 0);
  int n[3] = {};
  for (const OnGrid& p : kRootPoints) {
    const int i = ++n[p.face], s = p.face;
    SCOPED_TRACE(::testing::Message() << "face " << s << " point " << i);
    // An iprj of at least 1 marks a point that was projected.
    EXPECT_GE(f.iprj(i, s), 1);
    // The point already lies on the mesh, so only rounding is left in the distance.
    EXPECT_LT(f.dprj(i, s), 1.0e-4f);
    // The point recorded for the projection is the foil's own at j = 1, its root.
    EXPECT_EQ(f.xpt(i, s), f.xflg(i, 1, s));
    if (p.hull) {
      EXPECT_NEAR(f.uhl(i, s), p.i, 1.0e-3f);
      EXPECT_NEAR(f.vhl(i, s), p.j, 1.0e-3f);
      if (p.j == 1) {
        // On the waterline, where the seam has collapsed: on the hull's
        // first cells, or between them and the free surface's last ones.
        if (f.vfs(i, s) != kNotOnGrid) {
          EXPECT_FLOAT_EQ(f.vfs(i, s), 1.0f);
          // The hull's columns run against the free surface's, so on the waterline hull column i
          // meets surface column 32 - i: the point at i = 15 is expected at 17.
          EXPECT_NEAR(f.ufs(i, s), WigleyGrids::kIohl + 1 - p.i, 1.0e-3f);
        }
      } else {
        EXPECT_EQ(f.ufs(i, s), kNotOnGrid);
        EXPECT_EQ(f.vfs(i, s), kNotOnGrid);
      }
    } else {
      EXPECT_NEAR(f.ufs(i, s), p.i, 1.0e-3f);
      EXPECT_NEAR(f.vfs(i, s), p.j, 1.0e-3f);
      EXPECT_EQ(f.uhl(i, s), kNotOnGrid);
      EXPECT_EQ(f.vhl(i, s), kNotOnGrid);
    }
  }
  // When all projections succeed, hlfsproj prints nothing.
  EXPECT_EQ(text.str(), "");
}

// The listing of a keel's indices, made up to show every form and warning.
TEST(RootLine, TheListingShowsEachIndexInItsFormAndWarnsOfThoseOutsideTheirGrid) {
  FoilStore f(3, 2);
  const float m = kNotOnGrid;
  // Each row holds ufs and vfs of face 1, then of face 2, followed by uhl and vhl in the same
  // order, which is also the order of the printed columns.
  const float rows[3][8] = {{3.5f, 2.25f, m, m, 10.0f, 1.0f, m, m},
                            {-0.5f, 9.0f, -2.0f, 9.001f, 33.0f, 0.5f, 32.5f, 12.5f},
                            {-10000.0f, 40.0f, 33.0f, 0.0f, m, m, m, m}};
  for (int i = 1; i <= 3; ++i) {
    f.ufs(i, 1) = rows[i - 1][0], f.vfs(i, 1) = rows[i - 1][1], f.ufs(i, 2) = rows[i - 1][2], f.vfs(i, 2) = rows[i - 1][3];
    f.uhl(i, 1) = rows[i - 1][4], f.vhl(i, 1) = rows[i - 1][5], f.uhl(i, 2) = rows[i - 1][6], f.vhl(i, 2) = rows[i - 1][7];
  }
  ISizes s{};
  // These sizes set the limits of the warnings: u up to 32 on both grids, v up to 9 on the free
  // surface and up to 12 on the hull.
  s.iofs = 31, s.jofs = 9, s.iohl = 31, s.johl = 11;
  std::ostringstream text;
  shared::Printer out(text);
  projection::list_roots(out, kFoils[1], f.roots, s);
  out.flush();
  // A vfs of 9.000 passes and 9.001 is warned of, so the limit itself is allowed. Of the negative
  // ufs values only -0.5 draws a warning; -2 and -10000 draw none. In the third row -10000 needs
  // ten characters with its three decimals, one more than the column has, and prints as asterisks.
  // The debug line follows the rows that have indices on both grids, after their warnings, and is
  // absent from the third, which has no hull indices.
  EXPECT_EQ(text.str(),
            "\n"
            "ikeel uklfs(1) vklfs(1) uklfs(2) vklfs(2) uklhl(1) vklhl(1) uklhl(2) vklhl(2)\n"
            "    1    3.500    2.250 -1.0E+06 -1.0E+06   10.000    1.000 -1.0E+06 -1.0E+06\n"
            "debug: ufs,vfs,uhl,vhl all active\n"
            "    2   -0.500    9.000   -2.000    9.001   33.000    0.500   32.500   12.500\n"
            "error, uprjklfs(i,1).lt.0.0\n"
            "error, vprjklfs(i,2).gt.jofs\n"
            "error, uprjklhl(i,1).gt.iohl+1\n"
            "error, vprjklhl(i,1).lt.1.0\n"
            "error, uprjklhl(i,2).gt.iohl+1\n"
            "error, vprjklhl(i,2).gt.johl+1\n"
            "debug: ufs,vfs,uhl,vhl all active\n"
            "    3*********   40.000   33.000    0.000 -1.0E+06 -1.0E+06 -1.0E+06 -1.0E+06\n"
            "error, vprjklfs(i,1).gt.jofs\n"
            "error, uprjklfs(i,2).gt.iofs+1\n"
            "error, vprjklfs(i,2).lt.1.0\n");
  EXPECT_EQ(kFoils[0].word, "frud");
  FoilStore none(1, 1);
  // Without root points only the blank line and the heading are printed.
  none.roots.npt = 0;
  std::ostringstream empty;
  shared::Printer e(empty);
  projection::list_roots(e, kFoils[2], none.roots, s);
  e.flush();
  EXPECT_EQ(empty.str(), "\nirudr urdfs(1) vrdfs(1) urdfs(2) vrdfs(2) urdhl(1) vrdhl(1) urdhl(2) vrdhl(2)\n");
}

// A case of the Wigley mesh with a keel and a rudder, in a folder of its
// own for the grid file.
struct WigleyCase {
  // Members are initialised in the order they are declared: the streams must come before t, and g
  // before the mesh and the foils made from it.
  std::istringstream in;
  std::ostringstream out;
  State t{in, out};
  TempDir dir{"hlfsfrklrd"};
  const WigleyGrids& g = wigley_grids();
  MeshStore mesh{g.sizes().ni, g.sizes().nj};
  FoilStore keel = foil_on_grids(g), rudder = foil_on_grids(g), frud{2, 2};

  WigleyCase() {
    const MeshSizes s = g.sizes();
    t.isizes.iofs = s.iofs, t.isizes.jofs = s.jofs, t.isizes.iohl = s.iohl, t.isizes.johl = s.johl;
    t.isizes.iohlfs = s.ni, t.isizes.johlfs = s.nj;
    // Only the keel and the rudder are switched on among the foils; frud is passed to the run but
    // stays out of it.
    t.logics.lsurf = t.logics.lhull = t.logics.lkeel = t.logics.lrudr = true;
    t.charvs.casnam.assign("w1");
  }
  Step run() {
    const auto here = std::filesystem::current_path();
    // The grid file goes to the working folder, which belongs to the whole process, so it is
    // switched for the call and put back afterwards for the later tests.
    std::filesystem::current_path(dir.path());
    const Step s = projection::hlfsfrklrd(t, mesh.mesh, g.inputs(), {frud.roots, keel.roots, rudder.roots});
    std::filesystem::current_path(here);
    return s;
  }
  std::string output() {
    t.out.flush();
    return out.str();
  }
};

TEST(RootLine, EveryFoilPresentIsProjectedAndListedAndTheCaseIsGood) {
  WigleyCase c;
  // A marker value: still finding 5 after the run shows that the absent foil was not touched.
  c.frud.iprj(1, 1) = 5;
  EXPECT_EQ(c.run(), Step::done);
  EXPECT_TRUE(c.dir.exists("hlfsnorm.grd"));
  EXPECT_EQ(c.frud.iprj(1, 1), 5);
  const std::vector<std::string> l = lines_of(c.output());
  const std::string keel = "ikeel uklfs(1) vklfs(1) uklfs(2) vklfs(2) uklhl(1) vklhl(1) uklhl(2) vklhl(2)";
  const std::string rudder = "irudr urdfs(1) vrdfs(1) urdfs(2) vrdfs(2) urdhl(1) vrdhl(1) urdhl(2) vrdhl(2)";
  EXPECT_EQ(in_order(l, {"", keel, "", rudder}), "");
  // The first root point of each face: a hull point on side 1, a hull
  // point on side 2.
  EXPECT_EQ(l[2], "    1 -1.0E+06 -1.0E+06 -1.0E+06 -1.0E+06   10.000    4.000   20.000    6.000");
  // Point numbers are printed five wide, so rows 1 to 4 begin with four spaces; four rows each for
  // keel and rudder make 8.
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.starts_with("    "); }), 8);
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.starts_with("error"); }), 0);
}

TEST(RootLine, AFoilBeyondTheMeshFailsTheCaseAtEachPointAndTheLaterFoilsAreNotProjected) {
  WigleyCase c;
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 4; ++i) {
      // Shifting the whole keel by 20 in z takes it far off the mesh; point 3 of face 1 is put
      // back below, which leaves seven failures out of eight.
      for (int j = 1; j <= 3; ++j) c.keel.zflg(i, j, s) += 20.0f;
      c.rudder.iprj(i, s) = 5;
    }
  c.keel.root(3, 1, {5.0f, 0.0f, -3.0f});  // over the free surface: projected
  EXPECT_EQ(c.run(), Step::failed);
  // Both faces are tried in full before the failures are reported, so the seven surftris lines
  // come ahead of the seven keel lines. No listing is printed for the failed foil.
  EXPECT_EQ(c.output(),
            "surftris: error projecting point ip=    1 jp=    1\n"
            "surftris: error projecting point ip=    2 jp=    1\n"
            "surftris: error projecting point ip=    4 jp=    1\n"
            "surftris: error projecting point ip=    1 jp=    1\n"
            "surftris: error projecting point ip=    2 jp=    1\n"
            "surftris: error projecting point ip=    3 jp=    1\n"
            "surftris: error projecting point ip=    4 jp=    1\n"
            "error:keel projection to hlfs mesh failed at keel side     1 keel i=    1\n"
            "error:keel projection to hlfs mesh failed at keel side     1 keel i=    2\n"
            "error:keel projection to hlfs mesh failed at keel side     1 keel i=    4\n"
            "error:keel projection to hlfs mesh failed at keel side     2 keel i=    1\n"
            "error:keel projection to hlfs mesh failed at keel side     2 keel i=    2\n"
            "error:keel projection to hlfs mesh failed at keel side     2 keel i=    3\n"
            "error:keel projection to hlfs mesh failed at keel side     2 keel i=    4\n");
  // The one good point keeps its result even though the case fails.
  EXPECT_EQ(c.keel.iprj(3, 1), 1);
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(c.rudder.iprj(i, s), 5);
}

TEST(RootLine, WithNoFoilTheMeshIsBuiltAndTheCaseIsGoodWithoutALine) {
  WigleyCase c;
  c.t.logics.lkeel = c.t.logics.lrudr = false;
  EXPECT_EQ(c.run(), Step::done);
  EXPECT_TRUE(c.dir.exists("hlfsnorm.grd"));
  EXPECT_EQ(c.output(), "");
}

TEST(RootLine, HlprojClearsTheLeadingBlockOfAnIntegerArray) {
  shared::Array<std::int32_t, 2> a;
  a.allocate(4, 3);
  a.fill(9);
  hlproj(a.view(), 2, 2);
  // A count of zero clears nothing; without that, column 3 or rows beyond 2 would lose their 9s.
  hlproj(a.view(), 0, 3);
  // Only the 2 by 2 block is zero. The array has 4 rows, so this also shows that the clearing
  // steps by the array's own column length and not by the block's.
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(a(i, j), i <= 2 && j <= 2 ? 0 : 9) << i << " " << j;
}

}  // namespace
}  // namespace tornev::test
