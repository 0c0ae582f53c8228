// The combined mesh of hull and free surface, on the Wigley hull's panel
// grid with a flat free surface around it: the rows and rings, the seams
// that collapse and the links that bridge them, the point normals, and the
// grid file; sizes that admit no mesh refused.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/projection_meshes.hpp"
#include "shared/messages.hpp"
#include "state.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

using projection::MeshScratch;

bool same(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
Vec3 mean(Vec3 a, Vec3 b) { return {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)}; }

// The Wigley hull's outward unit normal at a point of the hull (B 1, L 10,
// T 0.625; z = +-(B/2)(1 - (2x/L - 1)^2)(1 - (y/T)^2)).
Vec3 wigley_normal(Vec3 p) {
  const double b = 1.0, l = 10.0, t = 0.625, x = p.x, y = p.y;
  const double f = 2.0 * x / l - 1.0;
  const double hx = 0.5 * b * (-2.0 * f * 2.0 / l) * (1.0 - (y / t) * (y / t));
  const double hy = 0.5 * b * (1.0 - f * f) * (-2.0 * y / (t * t));
  const double sz = p.z < 0.0f ? -1.0 : 1.0;
  const double n[3] = {-hx, -hy, sz};
  const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
  return {static_cast<float>(n[0] / len), static_cast<float>(n[1] / len), static_cast<float>(n[2] / len)};
}

double degrees_between(Vec3 a, Vec3 b) {
  const double c = std::clamp(static_cast<double>(shared::dot(a, b)) / (shared::length(a) * shared::length(b)), -1.0, 1.0);
  return std::acos(c) * 180.0 / std::acos(-1.0);
}

// The Wigley mesh after the first stage alone, and after the second.
struct Staged {
  const WigleyGrids& g = wigley_grids();
  MeshSizes s = g.sizes();
  MeshStore first{s.ni, s.nj}, second{s.ni, s.nj};
  MeshScratch sc1{s.ni, s.nj}, sc2{s.ni, s.nj};

  Staged() {
    projection::place_points(first.mesh, sc1, s, g.inputs());
    projection::place_points(second.mesh, sc2, s, g.inputs());
    projection::repair_edges(second.mesh, sc2, s);
  }
  static const Staged& get() {
    static const Staged st;
    return st;
  }
};

TEST(CombinedMesh, RowsAreClosedRingsOfTheFreeSurfaceFromOutsideInThenTheHullAndAClosingRow) {
  const Staged& st = Staged::get();
  const WigleyGrids& g = st.g;
  const CombinedMesh& m = st.first.mesh;
  const int n = WigleyGrids::kIohl, jofs = WigleyGrids::kJofs, ni = m.ni, nj = m.nj;
  ASSERT_EQ(ni, 65);
  ASSERT_EQ(nj, 21);
  for (int j = 1; j <= jofs; ++j) {
    const int s = jofs + 1 - j;
    EXPECT_TRUE(same(m.point(1, j), mean(g.surface.at(1, s, 1), g.surface.at(1, s, 2)))) << j;
    EXPECT_TRUE(same(m.point(n + 2, j), mean(g.surface.at(n, s, 1), g.surface.at(n, s, 2)))) << j;
    for (int a = 1; a <= n; ++a) {
      EXPECT_TRUE(same(m.point(1 + a, j), g.surface.at(a, s, 1))) << a << " " << j;
      EXPECT_TRUE(same(m.point(2 * n + 3 - a, j), g.surface.at(a, s, 2))) << a << " " << j;
    }
  }
  for (int s = 1; s <= WigleyGrids::kJohl; ++s) {
    const int j = jofs + s;
    EXPECT_TRUE(same(m.point(1, j), mean(g.hull.at(n, s, 1), g.hull.at(n, s, 2)))) << j;
    EXPECT_TRUE(same(m.point(n + 2, j), mean(g.hull.at(1, s, 1), g.hull.at(1, s, 2)))) << j;
    for (int a = 1; a <= n; ++a) {
      EXPECT_TRUE(same(m.point(n + 2 - a, j), g.hull.at(a, s, 1))) << a << " " << j;
      EXPECT_TRUE(same(m.point(n + 2 + a, j), g.hull.at(a, s, 2))) << a << " " << j;
    }
  }
  for (int j = 1; j <= nj; ++j) EXPECT_TRUE(same(m.point(ni, j), m.point(1, j))) << j;
  // The closing row folds the last hull row onto itself.
  for (int q = 1; q <= ni; ++q) {
    EXPECT_TRUE(same(m.point(q, nj), m.point(ni + 1 - q, nj))) << q;
    EXPECT_TRUE(same(m.point(q, nj), mean(m.point(q, nj - 1), m.point(ni + 1 - q, nj - 1)))) << q;
  }
  EXPECT_TRUE(same(m.point((ni + 1) / 2, nj), m.point((ni + 1) / 2, nj - 1)));
}

TEST(CombinedMesh, TheFirstStageLinksEveryCellInARegularPatternAndKeepsItsCorners) {
  const Staged& st = Staged::get();
  const CombinedMesh& m = st.first.mesh;
  const MeshScratch& sc = st.sc1;
  const int ni = m.ni, nj = m.nj;
  for (int j = 1; j <= nj - 1; ++j)
    for (int i = 1; i <= ni - 1; ++i) {
      const int want[5][3] = {{},
                              {j == 1 ? 0 : i, j == 1 ? 0 : j - 1, j == 1 ? 0 : 3},
                              {i == ni - 1 ? 1 : i + 1, j, 4},
                              {j == nj - 1 ? ni - i : i, j == nj - 1 ? nj - 1 : j + 1, j == nj - 1 ? 3 : 1},
                              {i == 1 ? ni - 1 : i - 1, j, 2}};
      for (int k = 1; k <= 4; ++k) {
        const projection::Link l = m.across(k);
        EXPECT_EQ(l.ii(i, j), want[k][0]) << i << " " << j << " " << k;
        EXPECT_EQ(l.jj(i, j), want[k][1]) << i << " " << j << " " << k;
        EXPECT_EQ(sc.nbii(i, j, k), want[k][0]);
        EXPECT_EQ(sc.nbjj(i, j, k), want[k][1]);
        EXPECT_EQ(sc.nbkk(i, j, k), want[k][2]);
      }
      const Vec3 c[4] = {m.point(i, j), m.point(i + 1, j), m.point(i + 1, j + 1), m.point(i, j + 1)};
      for (int k = 1; k <= 4; ++k) EXPECT_TRUE(same(sc.corner(i, j, k), c[k - 1])) << i << " " << j << " " << k;
    }
}

// Where the seams meet, the mesh's edges have no length: the waterline
// seam (the surface's inner row is the hull's waterline), the bow and stern
// lines of both sides, and the keel under the closing row.
TEST(CombinedMesh, TheWaterlineSeamTheEndColumnsAndTheFoldCollapseAndAreBridged) {
  const Staged& st = Staged::get();
  const CombinedMesh& m = st.second.mesh;
  const MeshScratch& sc = st.sc2;
  const int ni = m.ni, nj = m.nj, jofs = WigleyGrids::kJofs, c = (ni + 1) / 2;
  const auto link = [&](int i, int j, int k) {
    const projection::Link l = m.across(k);
    return std::vector<int>{l.ii(i, j), l.jj(i, j), sc.nbkk(i, j, k)};
  };
  const std::vector<int> none{0, 0, 0};
  const auto end_column = [&](int i) { return i == 1 || i == c - 1 || i == c || i == ni - 1; };
  for (int i = 1; i <= ni; ++i) {
    EXPECT_EQ(sc.dsj(i, jofs), 0.0f) << i;
    EXPECT_TRUE(same(m.point(i, jofs), m.point(i, jofs + 1))) << i;
    EXPECT_EQ(sc.dsj(i, nj - 1), 0.0f) << i;
  }
  for (int i = 1; i <= ni - 1; ++i) {
    EXPECT_EQ(link(i, jofs, 2), none) << i;
    EXPECT_EQ(link(i, jofs, 4), none) << i;
    if (end_column(i)) continue;
    EXPECT_EQ(link(i, jofs - 1, 3), (std::vector<int>{i, jofs + 1, 1})) << i;
    EXPECT_EQ(link(i, jofs + 1, 1), (std::vector<int>{i, jofs - 1, 3})) << i;
    // Across the keel into the other side's cell.
    EXPECT_EQ(link(i, nj - 2, 3), (std::vector<int>{ni - i, nj - 2, 3})) << i;
  }
  for (int j = 1; j <= nj; ++j)
    for (int col : {1, c - 1, c, ni - 1}) {
      EXPECT_EQ(sc.dsi(col, j), 0.0f) << col << " " << j;
      EXPECT_TRUE(same(m.point(col, j), m.point(col + 1, j))) << col << " " << j;
      if (j < nj) {
        EXPECT_EQ(link(col, j, 1), none) << col << " " << j;
      }
      if (j > 1) {
        EXPECT_EQ(link(col, j - 1, 3), none) << col << " " << j;
      }
    }
  // Across the bow and stern lines the cells of the two sides meet.
  for (int j = 1; j <= nj - 1; ++j) {
    if (j == jofs || j == nj - 1) continue;
    EXPECT_EQ(link(2, j, 4), (std::vector<int>{ni - 2, j, 2})) << j;
    EXPECT_EQ(link(ni - 2, j, 2), (std::vector<int>{2, j, 4})) << j;
    EXPECT_EQ(link(c - 2, j, 2), (std::vector<int>{c + 1, j, 4})) << j;
    EXPECT_EQ(link(c + 1, j, 4), (std::vector<int>{c - 2, j, 2})) << j;
  }
}

TEST(CombinedMesh, EveryPointHasATenthOfTheMeanEdgeLengthOfTheMeshAsPlaced) {
  const Staged& st = Staged::get();
  const CombinedMesh& placed = st.first.mesh;
  const int ni = placed.ni, nj = placed.nj;
  double sum = 0.0;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      if (i < ni) sum += shared::distance(placed.point(i, j), placed.point(i + 1, j));
      if (j < nj) sum += shared::distance(placed.point(i, j), placed.point(i, j + 1));
    }
  const double d = 0.1 * sum / (nj * (ni - 1) + ni * (nj - 1));
  const float d0 = st.second.mesh.dnhlfs(1, 1);
  EXPECT_NEAR(d0, d, 1.0e-5 * d);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) EXPECT_EQ(st.second.mesh.dnhlfs(i, j), d0);
}

struct Built {
  const WigleyGrids& g = wigley_grids();
  MeshSizes s = g.sizes();
  MeshStore store{s.ni, s.nj};
  Built() { build_mesh(store, s, g.inputs()); }
  static const Built& get() {
    static const Built b;
    return b;
  }
};

TEST(CombinedMesh, PointNormalsAreTheFlatSurfacesAndTheWigleyHullsOwn) {
  const Built& b = Built::get();
  const CombinedMesh& m = b.store.mesh;
  const int n = WigleyGrids::kIohl, jofs = WigleyGrids::kJofs, ni = m.ni, nj = m.nj;
  const auto interior = [&](int i) { return (i >= 3 && i <= n) || (i >= n + 4 && i <= 2 * n + 1); };
  // The free surface: one vertical normal on both sides, away from the
  // waterline row (whose points meet the hull).
  const float up = m.ynphlfs(3, 1);
  EXPECT_NEAR(std::fabs(up), 1.0f, 1.0e-6f);
  for (int j = 1; j <= jofs - 1; ++j)
    for (int i = 1; i <= ni; ++i) {
      if (!interior(i)) continue;
      EXPECT_NEAR(m.xnphlfs(i, j), 0.0f, 2.0e-6f) << i << " " << j;
      EXPECT_NEAR(m.ynphlfs(i, j), up, 2.0e-6f) << i << " " << j;
      EXPECT_NEAR(m.znphlfs(i, j), 0.0f, 2.0e-6f) << i << " " << j;
    }
  // The hull: within 2 degrees of the analytic normal, all facing one way.
  double worst = 0.0;
  int out = 0, in = 0;
  for (int j = jofs + 2; j <= nj - 2; ++j)
    for (int i = 1; i <= ni; ++i) {
      if (!interior(i)) continue;
      const Vec3 a = wigley_normal(m.point(i, j)), p = m.normal(i, j);
      const double angle = degrees_between(p, a);
      (angle < 90.0 ? out : in) += 1;
      worst = std::max(worst, std::min(angle, 180.0 - angle));
    }
  EXPECT_LT(worst, 2.0);
  EXPECT_TRUE(out == 0 || in == 0) << out << " " << in;
  // The waterline points take the normals of the free-surface and hull
  // cells around them, turned halfway between the two.
  for (int i = 3; i <= n; ++i) {
    const Vec3 p = m.normal(i, jofs);
    EXPECT_NEAR(shared::length(p), 1.0f, 1.0e-6f) << i;
    EXPECT_GT(p.y * up, 0.3f) << i;
    EXPECT_GT(std::fabs(p.z), 0.3f) << i;
  }
}

TEST(CombinedMesh, CellsWithoutAreaHaveNoNormalAndAddNothing) {
  const Built& b = Built::get();
  const CombinedMesh& m = b.store.mesh;
  const int ni = m.ni, nj = m.nj, jofs = WigleyGrids::kJofs, c = (ni + 1) / 2;
  for (int j = 1; j <= nj - 1; ++j)
    for (int col : {1, c - 1, c, ni - 1}) {
      EXPECT_EQ(m.areahlfs(col, j), 0.0f) << col << " " << j;
      EXPECT_TRUE(same(m.cell_normal(col, j), {})) << col << " " << j;
    }
  for (int i = 1; i <= ni - 1; ++i) EXPECT_EQ(m.areahlfs(i, jofs), 0.0f) << i;
  // The points of the end columns on the free surface meet only cells
  // without area and the surface's own: they get its normal.
  const float up = m.ynphlfs(3, 1);
  for (int j = 1; j <= jofs - 1; ++j)
    for (int i : {1, 2, c - 1, c, c + 1, ni - 1, ni}) {
      EXPECT_NEAR(m.ynphlfs(i, j), up, 2.0e-6f) << i << " " << j;
    }
}

// Without a free surface the first row is the hull's waterline, round both
// sides: each of its points has the normal of its own cells, not one for
// the whole ring, the normal of the hull halfway down its first cells; a
// ring longer than a hundred cells as well.
TEST(CombinedMesh, WithoutAFreeSurfaceEachPointOfTheWaterlineRowHasItsOwnNormal) {
  const WigleyGrids& g = wigley_grids();
  const MeshSizes s = g.sizes(false);
  MeshStore store(s.ni, s.nj);
  build_mesh(store, s, g.inputs());
  const CombinedMesh& m = store.mesh;
  const int n = WigleyGrids::kIohl;
  double worst = 0.0;
  for (int i = 3; i <= 2 * n + 1; ++i) {
    if (i == n + 2 || i == n + 1 || i == n + 3) continue;
    const Vec3 p = m.normal(i, 1), a = wigley_normal(mean(m.point(i, 1), m.point(i, 2)));
    const double angle = degrees_between(p, a);
    worst = std::max(worst, std::min(angle, 180.0 - angle));
  }
  EXPECT_LT(worst, 4.0);
  EXPECT_LT(m.znphlfs(n / 2, 1) * m.znphlfs(n + 2 + n / 2, 1), -0.9f);

  // The analytic hull on 70 stations a side: 143 points round.
  const int iohl = 70, johl = 6;
  SideGridStore hull(iohl, johl);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= johl; ++j)
      for (int i = 1; i <= iohl; ++i) {
        const double x = 10.0 * (i - 1) / (iohl - 1), y = 0.6 * (j - 1) / (johl - 1), f = x / 5.0 - 1.0;
        const double z = 0.5 * (1.0 - f * f) * (1.0 - (y / 0.625) * (y / 0.625));
        hull.set(i, j, k, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(k == 1 ? -z : z)});
      }
  const MeshSizes wide{.iohl = iohl, .johl = johl, .ni = 2 * iohl + 3, .nj = johl + 1, .lhull = true};
  MeshStore big(wide.ni, wide.nj);
  build_mesh(big, wide, {{}, {}, {}, hull.x.view(), hull.y.view(), hull.z.view()});
  const CombinedMesh& w = big.mesh;
  worst = 0.0;
  for (int i = 3; i <= 2 * iohl + 1; ++i) {
    if (i >= iohl + 1 && i <= iohl + 3) continue;
    const double angle = degrees_between(w.normal(i, 1), wigley_normal(mean(w.point(i, 1), w.point(i, 2))));
    worst = std::max(worst, std::min(angle, 180.0 - angle));
  }
  EXPECT_LT(worst, 2.0);
}

// A mesh whose points all coincide has no cell with area: no normal
// anywhere, the closing row's means included, and no offset length.
TEST(CombinedMesh, PointsThatAllCoincideGetZeroNormalsNotDivisionsByZero) {
  const MeshSizes s{.iofs = 2, .jofs = 2, .iohl = 2, .johl = 2, .ni = 7, .nj = 5, .lsurf = true, .lhull = true};
  SideGridStore fs(2, 2), hl(2, 2);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) fs.set(i, j, k, {1, 2, 3}), hl.set(i, j, k, {1, 2, 3});
  MeshStore store(s.ni, s.nj);
  build_mesh(store, s, {fs.x.view(), fs.y.view(), fs.z.view(), hl.x.view(), hl.y.view(), hl.z.view()});
  const CombinedMesh& m = store.mesh;
  for (int j = 1; j <= s.nj; ++j)
    for (int i = 1; i <= s.ni; ++i) {
      EXPECT_TRUE(same(m.normal(i, j), {})) << i << " " << j;
      EXPECT_EQ(m.dnhlfs(i, j), 0.0f);
    }
}

// Sizes the rings, rows and seam steps cannot mesh.
struct Unmeshable {
  const char* what;
  MeshSizes s;
  bool refused;
};

class MeshSizesTest : public ::testing::TestWithParam<Unmeshable> {};

TEST_P(MeshSizesTest, AreRefusedBeforeAnythingIsBuilt) {
  const Unmeshable& u = GetParam();
  EXPECT_EQ(projection::cannot_mesh(u.s).empty(), !u.refused) << projection::cannot_mesh(u.s);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, MeshSizesTest,
    ::testing::Values(
        Unmeshable{"Wigley", {.iofs = 31, .jofs = 9, .iohl = 31, .johl = 11, .ni = 65, .nj = 21, .lsurf = true, .lhull = true}, false},
        Unmeshable{"HullAlone", {.iohl = 31, .johl = 11, .ni = 65, .nj = 12, .lhull = true}, false},
        Unmeshable{"SurfaceAlone", {.iofs = 31, .jofs = 9, .ni = 65, .nj = 10, .lsurf = true}, false},
        Unmeshable{"Smallest", {.iofs = 1, .jofs = 2, .iohl = 1, .johl = 1, .ni = 5, .nj = 4, .lsurf = true, .lhull = true}, false},
        Unmeshable{"Nothing", {.ni = 5, .nj = 3}, true},
        Unmeshable{"SurfaceWiderThanHull", {.iofs = 41, .jofs = 9, .iohl = 31, .johl = 11, .ni = 85, .nj = 21, .lsurf = true, .lhull = true}, true},
        Unmeshable{"NarrowerThanFive", {.iohl = 0, .johl = 2, .ni = 3, .nj = 3, .lhull = true}, true},
        Unmeshable{"FewerThanThreeRows", {.iohl = 5, .johl = 1, .ni = 13, .nj = 2, .lhull = true}, true},
        Unmeshable{"OneSurfaceRow", {.iofs = 5, .jofs = 1, .iohl = 5, .johl = 3, .ni = 13, .nj = 5, .lsurf = true, .lhull = true}, true},
        Unmeshable{"NoHullRowBelowTheSeam", {.iofs = 5, .jofs = 3, .iohl = 5, .johl = 0, .ni = 13, .nj = 4, .lsurf = true, .lhull = true}, true},
        Unmeshable{"RowsNotTheGrids", {.iofs = 31, .jofs = 9, .iohl = 31, .johl = 11, .ni = 65, .nj = 22, .lsurf = true, .lhull = true}, true},
        Unmeshable{"RingsNotTheGrids", {.iohl = 31, .johl = 11, .ni = 67, .nj = 12, .lhull = true}, true}),
    [](const ::testing::TestParamInfo<Unmeshable>& p) { return std::string(p.param.what); });

// The State of a case with the sizes and flags of s.
struct MeshCase {
  std::istringstream in;
  std::ostringstream out;
  State t{in, out};

  explicit MeshCase(const MeshSizes& s) {
    t.isizes.iofs = s.iofs, t.isizes.jofs = s.jofs, t.isizes.iohl = s.iohl, t.isizes.johl = s.johl;
    t.isizes.iohlfs = s.ni, t.isizes.johlfs = s.nj;
    t.logics.lsurf = s.lsurf, t.logics.lhull = s.lhull;
    t.charvs.casnam.assign("case7");
  }
  std::string output() {
    t.out.flush();
    return out.str();
  }
};

TEST(CombinedMesh, ARefusedMeshFailsTheCaseWithItsLine) {
  MeshCase c({.iofs = 41, .jofs = 9, .iohl = 31, .johl = 11, .ni = 85, .nj = 21, .lsurf = true, .lhull = true});
  c.t.logics.lkeel = true;
  EXPECT_EQ(projection::hlfsfrklrd(c.t, {}, {}, {}), Step::failed);
  EXPECT_EQ(c.output(),
            "case7: error in hlfsnorm: cannot build the combined mesh: the free surface has 41 points in i and the "
            "hull 31, not one count\n");
}

// Runs f in the folder, as the grid file goes to the working folder.
template <class F>
void in_folder(const TempDir& dir, F f) {
  const auto here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  f();
  std::filesystem::current_path(here);
}

std::string values(const std::vector<float>& v) { return shared::format_records("(1p6e13.5)", shared::FList(v)); }

TEST(CombinedMesh, TheGridFileHoldsTheMeshAndTheMeshMovedAlongItsNormalsWhichComesBackAsItWas) {
  const Built& b = Built::get();
  const WigleyGrids& g = b.g;
  MeshCase c(b.s);
  MeshStore store(b.s.ni, b.s.nj);
  TempDir dir("hlfsnorm");
  in_folder(dir, [&] { EXPECT_FALSE(projection::hlfsnorm(c.t, store.mesh, g.inputs())); });
  const CombinedMesh& m = store.mesh;
  const CombinedMesh& staged = b.store.mesh;
  const int ni = m.ni, nj = m.nj;
  std::vector<float> grid[3], moved[3];
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      // Bit for bit the mesh of the three stages alone.
      EXPECT_TRUE(same(m.point(i, j), staged.point(i, j))) << i << " " << j;
      EXPECT_TRUE(same(m.normal(i, j), staged.normal(i, j))) << i << " " << j;
      const Vec3 p = m.point(i, j), n = m.normal(i, j);
      const float d = m.dnhlfs(i, j);
      grid[0].push_back(p.x), grid[1].push_back(p.y), grid[2].push_back(p.z);
      moved[0].push_back(p.x + (0.01f * n.x) * d);
      moved[1].push_back(p.y + (0.01f * n.y) * d);
      moved[2].push_back(p.z + (0.01f * n.z) * d);
    }
  const std::string header = shared::fmt("(2i5)", ni, nj);
  const std::string want = header + values(grid[0]) + values(grid[1]) + values(grid[2]) + header + values(moved[0]) +
                           values(moved[1]) + values(moved[2]);
  const std::string file = dir.read("hlfsnorm.grd");
  EXPECT_EQ(file, want);
  const std::size_t per_array = (static_cast<std::size_t>(ni * nj) + 5) / 6;
  EXPECT_EQ(lines_of(file).size(), 2 * (1 + 3 * per_array));
  EXPECT_EQ(lines_of(file)[0], "   65   21");
  EXPECT_EQ(c.output(), "");
}

TEST(CombinedMesh, AGridFileThatCannotBeWrittenStopsTheRunNamingIt) {
  const Built& b = Built::get();
  for (const bool full : {false, true}) {
    MeshCase c(b.s);
    MeshStore store(b.s.ni, b.s.nj);
    TempDir dir("hlfsnorm");
    if (full) {
      if (!std::filesystem::exists("/dev/full")) continue;
      std::filesystem::create_symlink("/dev/full", dir.path() / "hlfsnorm.grd");
    } else {
      std::filesystem::create_directory(dir.path() / "hlfsnorm.grd");
    }
    in_folder(dir, [&] {
      EXPECT_THROW(
          {
            const projection::Refusal r = projection::hlfsnorm(c.t, store.mesh, b.g.inputs());
            (void)r;
          },
          shared::Stop);
    });
    EXPECT_EQ(c.output(), full ? " error in hlfsnorm: cannot write hlfsnorm.grd\n" : " error in hlfsnorm: cannot open hlfsnorm.grd\n");
  }
}

}  // namespace
}  // namespace tornev::test
