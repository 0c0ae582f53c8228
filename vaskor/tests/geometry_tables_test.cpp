// The printed panel tables of a small configuration, column for column:
// on a State built directly and through a whole solver run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "geometry_fixture.hpp"
#include "phases.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using geomfix::PanelModel;
using geomfix::quad;

// Network 1: one free-surface panel in the plane y = 0; network 2 ("hull",
// type 2): two unit panels in z = 0, x from 0 to 2; network 3 (type 3, not
// flagged); network 4: one wake panel. Panel 2 is turned about hinge line
// 1 (type 2) by 5 degrees, panel 3 has the normal velocity 0.25.
std::vector<Network> networks() {
  Network fs = quad(1, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, "free surface");
  Network hull = grid(2, "hull", 3, 2, [](int i, int j) { return Point{i - 1.0, j - 1.0, 0}; });
  Network body = quad(3, {0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}, "body");
  Network wake = quad(11, {2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {2, 1, 0}, "wake");
  fs.jpnt = hull.jpnt = wake.jpnt = 1;
  return {fs, hull, body, wake};
}

const std::vector<double> kHinge = {0, 0, 0, 0, 0, 1, 2};
const std::vector<std::vector<double>> kCards = {{2, 1, 1, 1, 1, 5.0, 1}, {2, 2, 2, 1, 1, 0.25, 0}};

// Worked out from the table formats: e13.5 gives "  0.50000E+00".
const std::vector<std::string> kTables = {
    "",
    " network    1 panel control points",
    "",
    " free surface",
    "",
    "     k",
    "            xc           yc           zc           xn           yn           zn",
    "          area         vnrm         ptot         kdmp",
    "",
    "     1",
    "   0.50000E+00  0.00000E+00  0.50000E+00  0.00000E+00 -0.10000E+01  0.00000E+00",
    "   0.10000E+01  0.00000E+00  0.50000E+00            5",
    "",
    " network    2 panel control points",
    "",
    " hull",
    "",
    "     k",
    "            xc           yc           zc           xn           yn           zn",
    "          area         vnrm         ptot",
    "",
    "     2",
    "   0.50000E+00  0.50000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.10000E+01",
    "   0.10000E+01  0.00000E+00  0.50000E+00",
    "     3",
    "   0.15000E+01  0.50000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.10000E+01",
    "   0.10000E+01  0.25000E+00  0.15000E+01",
    "",
    " network    2 panel nonzero normal velocities",
    "",
    " hull",
    "",
    "     k     ivnrm      vnrm    ihinge    ihtype    anghng    iblmod    angaft",
    "",
    "     2         2  0.000000         1         2    5.0000         0    0.0000",
    "     3         0  0.250000         0         0    0.0000         0    0.0000",
    "",
    " network    4 panel control points",
    "",
    " wake",
    "",
    "     k",
    "            xc           yc           zc           xn           yn           zn",
    "          area",
    "",
    "     5",
    "   0.25000E+01  0.50000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.10000E+01",
    "   0.10000E+01",
    "",
    " panels run time = <t>",
    "",
    " ****************************************",
    "",
};

TEST(GeometryTables, PanelTablesOfFlaggedNetworks) {
  PanelModel m(networks());
  m.hinges({kHinge});
  m.normal_velocities(kCards);
  panels(m.s);
  EXPECT_EQ(lines_of(mask_times(m.text())), kTables);
}

TEST(GeometryTables, NothingPrintedWithoutFlags) {
  auto nets = networks();
  for (auto& n : nets) n.jpnt = 0;
  PanelModel m(nets);
  panels(m.s);
  const std::vector<std::string> tail(kTables.end() - 4, kTables.end());
  EXPECT_EQ(lines_of(mask_times(m.text())), tail);
}

TEST(GeometryTables, GlobalOptionPrintsEveryNetwork) {
  auto nets = networks();
  for (auto& n : nets) n.jpnt = 0;
  PanelModel m(nets);
  m.s.print.ipnt = 1;
  panels(m.s);
  const auto got = lines_of(m.text());
  EXPECT_EQ(std::count(got.begin(), got.end(), " network    3 panel control points"), 1);
  EXPECT_EQ(std::count(got.begin(), got.end(), " network    3 panel nonzero normal velocities"), 1);
}

// The same tables from a solver input read by the solver itself.
TEST(GeometryTables, PanelTablesOfASolverRun) {
  Deck d;
  d.networks = networks();
  d.hinges = {kHinge};
  d.vnormal = kCards;
  TempDir dir;
  const CaseResult r = run_in_process(d.text(), dir);
  const auto got = lines_of(mask_times(r.output));
  const auto first = std::find(got.begin(), got.end(), kTables[1]);
  ASSERT_NE(first, got.end()) << r.output;
  ASSERT_GE(first - got.begin(), 1);
  const std::vector<std::string> block(first - 1, std::min(got.end(), first - 1 + kTables.size()));
  EXPECT_EQ(block, kTables);
}

}  // namespace
}  // namespace vaskor::test
