// The post-processor on States filled by hand: the forces and moments of
// plates with known pressures, the summaries and their image factors, the
// pass structure with and without a free surface, the buoyancy of a closed
// box, the print decision and the linearised pressures of the free-surface
// solution.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "forces_fixture.hpp"
#include "printout.hpp"
#include "shared/records.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using forcefix::ForcesModel;
using shared::fmt;

// Lines of a text, without their line ends.
std::vector<std::string> text_lines(const std::string& t) { return lines_of(t); }

std::string printed_row(float a, float b, float c, float d, float e, float f) {
  std::string r = fmt("(1x,6e13.5)", a, b, c, d, e, f);
  r.pop_back();
  return r;
}

// A record of fmt() without its line end.
std::string one(std::string r) {
  r.pop_back();
  return r;
}

// A plate of ni-1 by nj-1 unit panels in the plane z = 0: x = i-1, y = j-1.
Network unit_plate(int ntype, const std::string& name, int ni, int nj, double z = 0.0) {
  return grid(ntype, name, ni, nj, [=](int i, int j) { return Point{i - 1.0, j - 1.0, z}; });
}

// Two unit panels in z = 0 (normal +z) with cp 0.75 and -1.25.
struct TwoPanels : ForcesModel {
  TwoPanels() : ForcesModel({unit_plate(2, "plate", 3, 2)}) {
    s.case_.sref = 2.0f;
    s.case_.bref = 4.0f;
    s.case_.cref = 0.5f;
    velocity1(1, [](int k) { return std::array<float, 3>{k == 1 ? 0.5f : 1.5f, 0.0f, 0.0f}; });
  }
};

TEST(ForcesPoster, PlateForcesAndMomentsAboutTheMomentCentre) {
  TwoPanels m;
  const auto lines = text_lines(m.run(poster));
  // Forces -A*cp*n: (0, 0, -0.75) at (0.5, 0.5) and (0, 0, 1.25) at (1.5, 0.5).
  EXPECT_FLOAT_EQ(m.s.post.cfzn(1), 0.5f / 2.0f);
  EXPECT_FLOAT_EQ(m.s.post.cmxn(1), 0.25f / 2.0f);
  EXPECT_FLOAT_EQ(m.s.post.cmyn(1), -1.5f / 2.0f);
  EXPECT_EQ(m.s.post.cp1u(1), 0.75f);
  EXPECT_EQ(m.s.post.cp1u(2), -1.25f);
  EXPECT_EQ(m.s.post.cpp(2), -1.25f);
  // One pass titled " final solution"; the network row pair prints the
  // moments over bref, cref, bref, the body-axes row repeated in w axes.
  EXPECT_EQ(printout::count(lines, " final solution"), 1);
  EXPECT_EQ(printout::count(lines, " solution for fr=0"), 0);
  const int at = printout::find(lines, " network summary");
  ASSERT_GE(at, 0);
  const int name = printout::find(lines, " plate", at);
  ASSERT_GE(name, 0);
  const auto areas = printout::numbers(lines[name + 1]);
  ASSERT_EQ(areas.size(), 5u);
  EXPECT_EQ(areas[0], 1);
  EXPECT_EQ(areas[1], 2.0);
  EXPECT_EQ(areas[2], 2.0);
  const double gfs = std::pow(0.5, 3.8) + std::pow(1.5, 3.8);
  EXPECT_NEAR(areas[3], 1.5 * (std::pow(gfs / 2.0, 0.856) - 1.0), 1e-5);
  EXPECT_NEAR(areas[4], areas[3], 1e-6);  // every u > 0: the x sum is the speed sum
  EXPECT_EQ(lines[name + 2], printed_row(0, 0, 0.25f, 0.03125f, -1.5f, 0));
  EXPECT_EQ(lines[name + 3], lines[name + 2]);
  // The totals without images equal the network.
  const int tot = printout::find(lines, " total configuration");
  ASSERT_GE(tot, 0);
  EXPECT_EQ(lines[tot + 7], printed_row(0, 0, 0.25f, 0.03125f, -1.5f, 0));
  EXPECT_EQ(lines.back().substr(0, 19), " poster run time = ");
}

// The closing stage of a pass line for line: network, component and
// configuration summaries with their headings, then poster's last lines.
TEST(ForcesPoster, SummariesColumnForColumn) {
  TwoPanels m;
  const auto lines = text_lines(m.run(poster));
  const float sum = 1.0f * std::pow(0.5f, 3.8f) + 1.0f * std::pow(1.5f, 3.8f);
  const float gff = 1.5f * (std::pow(sum / 2.0f, 0.856f) - 1.0f);
  const std::string forces = printed_row(0, 0, 0.25f, 0.03125f, -1.5f, 0);
  const std::string h_force = "      cfx          cfy          cfz          cmx          cmy          cmz";
  const std::string h_wind = "      cfxw         cfyw         cfzw         cmxw         cmyw         cmzw";
  const std::string areas = one(fmt("(1x,i7,6x,4e13.5)", 1, 2.0f, 2.0f, gff, gff));
  const std::vector<std::string> expected = {
      " ****************************************",
      "",
      " network summary",
      "",
      " network name",
      "       n           awet         apln         gffs         gffx",
      h_force,
      h_wind,
      "",
      " plate",
      areas,
      forces,
      forces,
      "",
      " ********************",
      "",
      " component summary",
      "",
      "      komp         awet         apln         gffs         gffx",
      h_force,
      h_wind,
      "",
      areas,
      forces,
      forces,
      "",
      " ********************",
      "",
      " total configuration",
      "",
      "                   awet         apln         gffs         gffx",
      h_force,
      h_wind,
      "",
      one(fmt("(1x,13x,4e13.5)", 2.0f, 2.0f, gff, gff)),
      forces,
      forces,
      "",
      " ****************************************",
      "",
  };
  const int at = printout::find(lines, " final solution") + 2;
  ASSERT_EQ(lines.size(), at + expected.size() + 1);
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[at + i], expected[i]) << "line " << i;
  EXPECT_EQ(lines.back().substr(0, 19), " poster run time = ");
}

struct ImageCase {
  const char* name;
  int iisym, iigpr;
  std::vector<float> factors;  // fx fy fz mx my mz and the area factor
};

TEST(ForcesPoster, ImageFactorsOfTheTotals) {
  const std::vector<ImageCase> cases = {
      {"none", 0, 0, {1, 1, 1, 1, 1, 1, 1}},
      {"symmetry plane", 1, 0, {2, 0, 2, 0, 2, 0, 2}},
      {"ground plane", 0, 1, {2, 2, 0, 0, 0, 2, 2}},
      {"both", 1, 1, {4, 0, 0, 0, 0, 0, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A tilted plate gives every component of force and moment.
    ForcesModel m({grid(2, "tilted", 2, 2, [](int i, int j) {
      return Point{i - 1.0 + 0.5 * (j - 1), 0.25 * (i - 1) + (j - 1) + 3.0, 0.5 * (i - 1) - 2.0};
    })});
    m.s.option.iisym = c.iisym;
    m.s.option.iigpr = c.iigpr;
    m.velocity1(1, [](int) { return std::array<float, 3>{0.5f, 0.0f, 0.0f}; });
    const auto lines = text_lines(m.run(poster));
    const auto& p = m.s.post;
    const auto& f = c.factors;
    const int tot = printout::find(lines, " total configuration");
    ASSERT_GE(tot, 0);
    const auto areas = printout::numbers(lines[tot + 6]);
    ASSERT_EQ(areas.size(), 4u);
    EXPECT_NEAR(areas[0], f[6] * m.s.pans.area(1), 5e-5);  // five digits printed
    EXPECT_EQ(lines[tot + 7],
              printed_row(f[0] * p.cfxn(1), f[1] * p.cfyn(1), f[2] * p.cfzn(1), f[3] * p.cmxn(1),
                          f[4] * p.cmyn(1), f[5] * p.cmzn(1)));
    for (float v : {p.cfxn(1), p.cfyn(1), p.cfzn(1), p.cmxn(1), p.cmyn(1), p.cmzn(1)}) EXPECT_NE(v, 0.0f);
  }
}

TEST(ForcesPoster, ComponentSummaryOnePerNumberInUse) {
  std::vector<Network> nets = {unit_plate(2, "a", 2, 2), unit_plate(2, "b", 2, 2, 1.0),
                               unit_plate(2, "c", 2, 2, 2.0), unit_plate(2, "d", 2, 2, 3.0)};
  nets[0].komp = 5;
  nets[1].komp = 1;
  nets[2].komp = 2;
  nets[3].komp = 5;
  ForcesModel m(nets);
  for (int n = 1; n <= 4; ++n)
    m.velocity1(n, [n](int) { return std::array<float, 3>{0.25f * static_cast<float>(n), 0.0f, 0.0f}; });
  const auto lines = text_lines(m.run(poster));
  const int at = printout::find(lines, " component summary");
  ASSERT_GE(at, 0);
  const int tot = printout::find(lines, " ********************", at);
  // Heading (5 lines), then per component number an area row and a row pair.
  ASSERT_EQ(tot - at, 6 + 3 * 3 + 1);
  const auto& p = m.s.post;
  const int expect_komp[3] = {1, 2, 5};
  for (int e = 0; e < 3; ++e) {
    const auto a = printout::numbers(lines[at + 6 + 3 * e]);
    EXPECT_EQ(a[0], expect_komp[e]);
    EXPECT_EQ(a[1], e == 2 ? 2.0 : 1.0);
  }
  EXPECT_EQ(lines[at + 6 + 3 * 2 + 1], printed_row(0, 0, p.cfzn(1) + p.cfzn(4), p.cmxn(1) + p.cmxn(4),
                                                   p.cmyn(1) + p.cmyn(4), 0));
}

TEST(ForcesPoster, PrintDecisionPerNetwork) {
  struct Case {
    int iuvw, juvw1, juvw2;
    bool first, second;
  };
  const std::vector<Case> cases = {
      {0, 0, 0, false, false}, {1, 0, 0, true, true},  {3, 0, 0, true, true},
      {2, 0, 0, false, false}, {0, 1, 0, true, false}, {0, 0, 3, false, true},
      {0, 2, 4, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.iuvw << " " << c.juvw1 << " " << c.juvw2);
    std::vector<Network> nets = {unit_plate(2, "one", 2, 3), unit_plate(2, "two", 3, 2, 1.0)};
    nets[0].juvw = c.juvw1;
    nets[1].juvw = c.juvw2;
    ForcesModel m(nets);
    m.s.print.iuvw = c.iuvw;
    const auto lines = text_lines(m.run(poster));
    EXPECT_EQ(
        printout::count(lines, one(fmt("(a,i5,a,i5)", " pressure distribution on network", 1, " column", 2))),
        c.first ? 1 : 0);
    EXPECT_EQ(printout::count(lines, one(fmt("(a,i5)", " section summary for network", 1))), c.first ? 1 : 0);
    EXPECT_EQ(printout::count(lines, one(fmt("(a,i5)", " section summary for network", 2))), c.second ? 1 : 0);
    // A printed pass sets the separator before the network summary.
    const int at = printout::find(lines, " network summary");
    EXPECT_EQ(lines[at - 2] == " ********************", c.first || c.second);
  }
}

TEST(ForcesPoster, PressureDistributionAndSectionSummaryLines) {
  TwoPanels m;
  m.s.print.iuvw = 1;
  m.s.lforms.ndigl = 3;
  m.s.sing.dub1(1) = 0.125f;
  m.s.sing.dub1(2) = 0.5f;
  m.s.sing.sig1(2) = -0.25f;
  const auto lines = text_lines(m.run(poster));
  const int at = printout::find(lines, " pressure distribution on network    1 column    1");
  ASSERT_GE(at, 0);
  EXPECT_EQ(lines[at + 2], " plate");
  EXPECT_EQ(lines[at + 4], "   k      xc        yc        zc        uu        vu        wu       cpu");
  EXPECT_EQ(lines[at + 5], "         dub       sig");
  EXPECT_EQ(lines[at + 7], "     1     0.500     0.500     0.000   0.50000   0.00000   0.00000   0.75000");
  EXPECT_EQ(lines[at + 8], "         0.12500   0.00000");
  EXPECT_EQ(lines[at + 9], "     2     1.500     0.500     0.000   1.50000   0.00000   0.00000  -1.25000");
  EXPECT_EQ(lines[at + 10], "         0.50000  -0.25000");
  const int sec = printout::find(lines, " section summary for network    1");
  ASSERT_GE(sec, 0);
  EXPECT_EQ(lines[sec + 4], "       j           awet         apln         gffs         gffx");
  EXPECT_EQ(lines[sec + 5], "      2y/b         xave         yave         zave         chrd         circ");
  // Section points (0, .5), (1, .5), (2, .5): mean (1, .5, 0), chord 2;
  // circulation 4 pi (0.5 - 0.125).
  const float circ = m.s.const_.fourpi * 0.5f - m.s.const_.fourpi * 0.125f;
  EXPECT_EQ(lines[sec + 10], printed_row(2.0f * 0.5f / 4.0f, 1.0f, 0.5f, 0.0f, 2.0f, circ));
  EXPECT_EQ(m.s.post.circ(1), circ);
  EXPECT_EQ(lines[sec + 11], printed_row(0, 0, 0.25f, 0.03125f, -1.5f, 0));
}

// A free-surface network and a plate: three passes, the free-surface pass
// titled with the Froude number, pass 0 never printed.
TEST(ForcesPoster, ThreePassesWithAFreeSurface) {
  ForcesModel m({unit_plate(1, "free-surface star", 2, 2, 0.0), unit_plate(2, "plate", 2, 2, 2.0)});
  m.s.print.iuvw = 3;
  m.s.case_.uboat = 2.0f;
  m.s.case_.xlboat = 4.0f;
  m.s.case_.grav = 1.0f;
  m.velocity1(1, [](int) { return std::array<float, 3>{1.0f, 0.0f, 0.0f}; });
  m.velocity1(2, [](int) { return std::array<float, 3>{0.5f, 0.0f, 0.0f}; });
  for (int k = 1; k <= 2; ++k) m.s.sing.sig2(k) = 0.0f;
  const auto lines = text_lines(m.run(poster));
  EXPECT_EQ(printout::count(lines, " (fr**2)/2 * bouyancy terms"), 1);
  EXPECT_EQ(printout::count(lines, " solution for fr=0"), 1);
  EXPECT_EQ(printout::count(lines, " solution for fr=   1.00000"), 1);
  EXPECT_EQ(printout::count(lines, " total configuration, (fr**2)/2 * bouyancy terms"), 1);
  EXPECT_EQ(printout::count(lines, " total configuration, fr=0"), 1);
  EXPECT_EQ(printout::count(lines, " total configuration, fr=   1.00000"), 1);
  // Passes 1 and 2 print both networks' pressures; pass 0 none.
  EXPECT_EQ(printout::count(lines, " pressure distribution on network    2 column    1"), 2);
  EXPECT_EQ(printout::count(lines, " section summary for network    1"), 2);
  // Pass 0 integrates yc/xlboat: the plate at z = 2, yc = 0.5, normal +z.
  // The last pass holds the free-surface solution: V2 = onset flow, so
  // cp2u = 1 + 0.25 - 2*0.5 = 0.25 on the plate.
  EXPECT_EQ(m.s.post.cp2u(2), 0.25f);
  EXPECT_EQ(m.s.post.cpp(2), 0.25f);
  EXPECT_FLOAT_EQ(m.s.post.cfzn(2), -0.25f);
  // The free-surface network's row has no form values in any pass.
  const int at = printout::find(lines, " free-surface star");
  EXPECT_EQ(printout::numbers(lines[at + 1]).size(), 3u);
}

// A closed box of 2 by 1 by 0.5 lying at 1 <= y <= 2: in pass 0 its force
// is V/(xlboat*sref) along y, with nothing along x or z.
TEST(ForcesPoster, BuoyancyOfAClosedBoxInPassZero) {
  const double x0 = 0, x1 = 2, y0 = 1, y1 = 2, z0 = 0, z1 = 0.5;
  auto face = [](const std::string& name, Point o, Point a, Point b) {
    return grid(2, name, 3, 3, [=](int i, int j) {
      const double u = 0.5 * (i - 1), v = 0.5 * (j - 1);
      return Point{o.x + u * a.x + v * b.x, o.y + u * a.y + v * b.y, o.z + u * a.z + v * b.z};
    });
  };
  // Each face ordered so that the normal a x b points out of the box.
  std::vector<Network> nets = {
      unit_plate(1, "free-surface star", 2, 2, 5.0),
      face("x0", {x0, y0, z0}, {0, 0, z1 - z0}, {0, y1 - y0, 0}),
      face("x1", {x1, y0, z0}, {0, y1 - y0, 0}, {0, 0, z1 - z0}),
      face("y0", {x0, y0, z0}, {x1 - x0, 0, 0}, {0, 0, z1 - z0}),
      face("y1", {x0, y1, z0}, {0, 0, z1 - z0}, {x1 - x0, 0, 0}),
      face("z0", {x0, y0, z0}, {0, y1 - y0, 0}, {x1 - x0, 0, 0}),
      face("z1", {x0, y0, z1}, {x1 - x0, 0, 0}, {0, y1 - y0, 0}),
  };
  ForcesModel m(nets);
  m.s.case_.xlboat = 4.0f;
  m.s.case_.sref = 0.5f;
  m.s.case_.uboat = 1.0f;
  const auto lines = text_lines(m.run(poster));
  // The totals of pass 0 are the first configuration totals printed.
  const int tot = printout::find(lines, " total configuration, (fr**2)/2 * bouyancy terms");
  ASSERT_GE(tot, 0);
  const auto f = printout::numbers(lines[tot + 7]);
  ASSERT_EQ(f.size(), 6u);
  const double volume = (x1 - x0) * (y1 - y0) * (z1 - z0);
  EXPECT_NEAR(std::fabs(f[1]), volume / (4.0 * 0.5), 1e-6);
  EXPECT_NEAR(f[0], 0.0, 1e-6);
  EXPECT_NEAR(f[2], 0.0, 1e-6);
  // Wetted area of the box, both areas only in pass 0.
  const auto a = printout::numbers(lines[tot + 6]);
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[0], 2 * (2 * 1 + 2 * 0.5 + 1 * 0.5), 1e-5);
}

// The free-surface solution's velocity from the stencils, the edge points
// when they are on, the normal velocity and the linearised pressure.
TEST(ForcesPoster, LinearisedPressureOfTheFreeSurfaceSolution) {
  ForcesModel m({unit_plate(1, "free-surface star", 3, 2, 0.0), unit_plate(2, "plate", 2, 2, 2.0)});
  auto& s = m.s;
  s.case_.uboat = 1.0f;
  for (int k = 1; k <= 3; ++k) {
    s.pqnvel.u1u(k) = 1.0f;
    s.pqnvel.axn(k) = 0.0f;
    s.pqnvel.ayn(k) = 0.0f;
    s.pqnvel.azn(k) = s.const_.fourpi;
  }
  s.sing.sig2(3) = 0.125f;
  s.sing.dub2(1) = 2.0f;
  s.sing.dub2(2) = -1.0f;
  s.sing.dub2e(2, 3) = 4.0f;
  // Panel 1: p stencil of two entries and an edge point; q stencil of one.
  auto& p = s.ddpq.p;
  p.ndb(1) = 2;
  p.kdb(1, 1) = 1;
  p.kdb(2, 1) = 2;
  p.dbx(1, 1) = 0.25f;
  p.dbx(2, 1) = 0.5f;
  p.dbx(3, 1) = 0.0625f;  // the edge-point weights follow the entries
  s.tvbc.kpedgp(1) = 2;
  s.tvbc.nsedgp(1) = 3;
  auto& q = s.ddpq.q;
  q.ndb(1) = 1;
  q.kdb(1, 1) = 2;
  q.dby(1, 1) = 1.0f;
  for (bool edges : {false, true}) {
    SCOPED_TRACE(edges);
    s.tvbc.edgpts = edges;
    m.run(poster);
    // u = uinf + 2*0.25 + (-1)*0.5 (+ 4*0.0625), v = (-1)*1.
    const float u = edges ? 1.25f : 1.0f;
    EXPECT_EQ(s.pqnvel.u2u(1), u);
    EXPECT_EQ(s.pqnvel.v2u(1), -1.0f);
    EXPECT_EQ(s.post.cp2u(1), 1.0f + 1.0f - 2.0f * u);
    // Panel 2 has no stencil: V2 = onset flow = V1, so cp2u = cp1u = 0.
    EXPECT_EQ(s.post.cp2u(2), 0.0f);
    EXPECT_EQ(s.post.cp2u(2), s.post.cp1u(2));
    // The plate: the source adds 4 pi sig along z and to the normal velocity.
    EXPECT_FLOAT_EQ(s.pqnvel.w2u(3), s.const_.fourpi * 0.125f);
    EXPECT_FLOAT_EQ(s.bc.vnrm(3), s.const_.fourpi * 0.125f);
    EXPECT_EQ(s.bc.vnrm(1), 0.0f);
  }
}

}  // namespace
}  // namespace vaskor::test
