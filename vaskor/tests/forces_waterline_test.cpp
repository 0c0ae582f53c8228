// The waterline integrals of the free-surface pass on a wall panel whose
// top edge is the waterline: the hydrostatic force of the strip between the
// edge and the wave height, the classes that are printed only or added to
// the network, the transom rule for a strip below the surface, and the line
// of the forces-and-moments file that carries them.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "forces_fixture.hpp"
#include "printout.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using forcefix::ForcesModel;

// A free-surface panel and a wall panel whose side 1 (P1 -> P2) lies on
// y = 0: vertical with normal +z, or sloped 45 degrees (normal (0, -1, 1)
// over root 2). Speed 1, gravity 1: G = 2, fr = 1. The first-solution
// velocity 0.5 along x and the onset flow as second solution give
// cp2u = 1 + 0.25 - 1 = 0.25 on the wall: wave height h = -0.125 above
// the edge, strip pressure q = 0.125.
struct Wall : ForcesModel {
  explicit Wall(bool sloped)
      : ForcesModel({grid(1, "free-surface star", 2, 2, [](int i, int j) { return Point{i - 1.0, 0.0, j + 1.0}; }),
                     grid(2, "wall", 2, 2, [=](int i, int j) {
                       return Point{i - 1.0, j - 1.0, sloped ? j - 1.0 : 0.0};
                     })}) {
    s.case_.uboat = 1.0f;
    s.case_.grav = 1.0f;
    s.case_.xlboat = 1.0f;
    velocity1(1, [](int) { return std::array<float, 3>{1.0f, 0.0f, 0.0f}; });
    velocity1(2, [](int) { return std::array<float, 3>{0.5f, 0.0f, 0.0f}; });
  }
  void regular(int type, float weight = 1.0f) {
    s.stdywl.nwltyp(2, 1) = type;
    s.stdywl.rwlint(2, 1) = weight;
  }
  void transom(int type) {
    s.stdywl.ntrtyp(2, 1) = type;
    s.stdywl.rtrint(2, 1) = 1.0f;
  }
};

// The values of the row after the line `title` (the first one from `from`).
std::vector<double> row_after(const std::vector<std::string>& lines, const std::string& title, int from = 0) {
  for (int i = from; i + 1 < static_cast<int>(lines.size()); ++i)
    if (lines[i] == title) return printout::numbers(lines[i + 1]);
  return {};
}

TEST(ForcesWaterline, StripForceOnAVerticalWall) {
  Wall m(false);
  m.regular(1);
  m.s.files.ifmst = 101;
  TempDir dir;
  m.s.workdir = dir.path().string();
  const auto lines = lines_of(m.run(poster));
  // -G h^2 / 2 along the normal: -(2 * 0.125^2 / 2) = -0.015625 at the edge
  // midpoint (0.5, 0, 0): moment (0, 0.0078125, 0).
  const auto total = row_after(lines, " total waterline integral");
  ASSERT_EQ(total.size(), 6u);
  EXPECT_NEAR(total[2], -0.015625, 1e-7);
  EXPECT_NEAR(total[4], 0.0078125, 1e-8);
  EXPECT_EQ(total[0], 0.0);
  EXPECT_EQ(total[1], 0.0);
  EXPECT_EQ(printout::count(lines, " regular waterline integral contributions"), 1);
  EXPECT_EQ(printout::count(lines, " to be included in total forces and moments"), 1);
  EXPECT_EQ(printout::count(lines, " not to be included in total forces and moments"), 0);
  EXPECT_EQ(printout::count(lines, " transom waterline integral contributions"), 0);
  // The summaries of pass 2 come twice, the second with the load added.
  EXPECT_EQ(printout::count(lines, " network summary"), 4);
  EXPECT_EQ(printout::count(lines, " total configuration, fr=   1.00000"), 2);
  EXPECT_NEAR(m.s.post.cfzn(2), -0.25f - 0.015625f, 1e-6);
  // Line W of tfms carries the class-2 totals.
  const auto file = lines_of(dir.read("tfms"));
  ASSERT_EQ(file.size(), 3u);
  EXPECT_EQ(file[2], "  0.00000E+00  0.00000E+00 -1.56250E-02  0.00000E+00  7.81250E-03  0.00000E+00");
}

TEST(ForcesWaterline, ClassOneIsPrintedOnly) {
  Wall m(false);
  m.regular(-1);
  m.s.files.ifmst = 101;
  TempDir dir;
  m.s.workdir = dir.path().string();
  const auto lines = lines_of(m.run(poster));
  EXPECT_EQ(printout::count(lines, " not to be included in total forces and moments"), 1);
  EXPECT_EQ(printout::count(lines, " to be included in total forces and moments"), 0);
  EXPECT_NEAR(row_after(lines, " total waterline integral")[2], -0.015625, 1e-7);
  EXPECT_EQ(printout::count(lines, " network summary"), 3);
  EXPECT_NEAR(m.s.post.cfzn(2), -0.25f, 1e-6);
  EXPECT_EQ(lines_of(dir.read("tfms"))[2],
            "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
}

TEST(ForcesWaterline, EdgesOutsideTheIntegralAddNothing) {
  struct Case {
    const char* name;
    void (*setup)(Wall&);
    int blocks;
  };
  const std::vector<Case> cases = {
      {"weight at the tolerance", [](Wall& w) { w.regular(1, 1.0e-6f); }, 0},
      {"type 0", [](Wall& w) { w.regular(0); }, 0},
      {"at rest", [](Wall& w) {
         w.regular(1);
         w.s.case_.uboat = 0.0f;
       }, 0},
      // An edge marked on the free-surface panel starts the block, with a
      // zero total and no network row.
      {"free-surface panel", [](Wall& w) {
         w.s.stdywl.nwltyp(1, 1) = 1;
         w.s.stdywl.rwlint(1, 1) = 1.0f;
       }, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Wall m(false);
    c.setup(m);
    const auto lines = lines_of(m.run(poster));
    EXPECT_EQ(printout::count(lines, " regular waterline integral contributions"), c.blocks);
    EXPECT_EQ(printout::count(lines, " network summary"), 3);
    if (c.blocks == 1) {
      EXPECT_EQ(printout::count(lines, " wall"), 3);  // summaries only
      EXPECT_EQ(row_after(lines, " total waterline integral"), std::vector<double>(6, 0.0));
    }
  }
}

TEST(ForcesWaterline, TransomStripBelowTheSurfaceIsVertical) {
  // On the sloped wall the regular rule takes the panel normal: force
  // -(G h^2/2) * root 2 * n = (0, 0.015625, -0.015625). The transom rule
  // with the surface above the edge takes the vertical strip under the
  // edge: normal (0, 0, 1), width 1, force (0, 0, -0.015625).
  for (bool transom : {false, true}) {
    SCOPED_TRACE(transom);
    Wall m(true);
    if (transom)
      m.transom(1);
    else
      m.regular(1);
    const auto lines = lines_of(m.run(poster));
    const auto total = row_after(lines, " total waterline integral");
    ASSERT_EQ(total.size(), 6u);
    EXPECT_NEAR(total[1], transom ? 0.0 : 0.015625, 1e-7);
    EXPECT_NEAR(total[2], -0.015625, 1e-7);
    EXPECT_EQ(printout::count(lines, " transom waterline integral contributions"), transom ? 1 : 0);
  }
}

TEST(ForcesWaterline, TransomEdgeAtTheSurfaceHasNoForce) {
  Wall m(true);
  m.transom(1);
  m.velocity1(2, [](int) { return std::array<float, 3>{1.0f, 0.0f, 0.0f}; });  // cp2u = 0: h = 0
  const auto lines = lines_of(m.run(poster));
  const auto total = row_after(lines, " total waterline integral");
  ASSERT_EQ(total.size(), 6u);
  for (double v : total) EXPECT_EQ(v, 0.0);
}

TEST(ForcesWaterline, EdgeWithoutVerticalExtentIsSkippedWithAWarning) {
  // A horizontal panel: the area rate would divide by zero.
  ForcesModel m({grid(1, "free-surface star", 2, 2, [](int i, int j) { return Point{i - 1.0, 0.0, j + 1.0}; }),
                 grid(2, "deck", 2, 2, [](int i, int j) { return Point{i - 1.0, 0.0, j - 1.0}; })});
  m.s.case_.uboat = 1.0f;
  m.s.case_.grav = 1.0f;
  m.s.stdywl.nwltyp(2, 1) = 1;
  m.s.stdywl.rwlint(2, 1) = 1.0f;
  const auto lines = lines_of(m.run(poster));
  const std::string skipped = " warning in poster: waterline edge 1 of panel 2 has no vertical extent, edge skipped";
  EXPECT_EQ(printout::count(lines, skipped), 1);
  const auto total = row_after(lines, " total waterline integral");
  ASSERT_EQ(total.size(), 6u);
  for (double v : total) EXPECT_EQ(v, 0.0);
  // The deck contributed no edge: no row of its own, nothing added to it,
  // so the summaries are not printed again.
  EXPECT_EQ(printout::count(lines, " deck"), 3);
  EXPECT_EQ(printout::count(lines, " network summary"), 3);
}

}  // namespace
}  // namespace vaskor::test
