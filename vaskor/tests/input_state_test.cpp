// What the two passes over the solver input leave in the modules: defaults,
// conversions, counts, ranges and the stored list records.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "phases.hpp"
#include "support/deck.hpp"

namespace vaskor::test {
namespace {

Network plate_from_x(int ntype, int ni, int nj, double x0 = 0) {
  return grid(ntype, "plate", ni, nj,
              [x0](int i, int j) { return Point{x0 + i, 0.0, 1.0 * j}; });
}

// The reading phases of a run, up to the geometry, on a State of its own.
struct ReadCase {
  std::istringstream in;
  std::ostringstream out;
  State s;
  explicit ReadCase(const Deck& d) : in(d.text()), s(in, out) {
    size_and_allocate(s);
    read_case(s);
  }
};

Deck one_plate() {
  Deck d;
  d.networks.push_back(plate_from_x(2, 3, 3));
  return d;
}

TEST(InputState, DecimalsFollowTheBoatLength) {
  struct Case {
    double xlboat;
    int ndigl, ndiga, ndigv;
  } cases[] = {{0, 5, 5, 5}, {30, 4, 3, 3}, {100, 3, 2, 1}, {1000, 2, 1, 0}};
  for (const auto& c : cases) {
    Deck d = one_plate();
    d.xlboat = c.xlboat;
    ReadCase r(d);
    EXPECT_EQ(r.s.lforms.ndigl, c.ndigl) << c.xlboat;
    EXPECT_EQ(r.s.lforms.ndiga, c.ndiga) << c.xlboat;
    EXPECT_EQ(r.s.lforms.ndigv, c.ndigv) << c.xlboat;
  }
}

TEST(InputState, SolutionMethodsAndLimits) {
  struct Case {
    int imeth, stored;
  } methods[] = {{0, 6}, {2, 3}, {-2, -3}, {-50, -6}, {3, 3}, {99, 6}};
  for (const auto& c : methods) {
    Deck d = one_plate();
    d.solve1.imeth = c.imeth;
    ReadCase r(d);
    EXPECT_EQ(r.s.matrix.imeth(1), c.stored) << c.imeth;
  }
  struct Limits {
    int lup1, lup2, limup1, limup2;
  } limits[] = {{0, 0, 3, 5}, {7, 4, 4, 4}, {0, 1, 2, 2}, {1, 9, 2, 5}};
  for (const auto& c : limits) {
    Deck d = one_plate();
    d.limup1 = c.lup1;
    d.limup2 = c.lup2;
    ReadCase r(d);
    EXPECT_EQ(r.s.bc.limup1, c.limup1) << c.lup1 << " " << c.lup2;
    EXPECT_EQ(r.s.bc.limup2, c.limup2) << c.lup1 << " " << c.lup2;
  }
}

TEST(InputState, CaseDefaultsAndOnsetFlow) {
  Deck d = one_plate();
  d.alp = 90;
  d.uboat = -2;
  ReadCase r(d);
  const auto& c = r.s.case_;
  EXPECT_EQ(c.sref, 1.0f);
  EXPECT_EQ(c.uboat, 0.0f);
  EXPECT_NEAR(c.uinf, 0.0f, 1e-7f);
  EXPECT_FLOAT_EQ(c.winf, 1.0f);
  EXPECT_EQ(r.s.matrix.itermx(1), 164);  // itermx 0 takes the iteration cap
  EXPECT_FLOAT_EQ(r.s.matrix.solres(2), 1.0e-5f);
}

TEST(InputState, ScanCountsRangesAndKinds) {
  Deck d;
  d.networks.push_back(plate_from_x(1, 11, 6));
  d.networks.push_back(plate_from_x(1, 21, 6, 20));
  d.networks.push_back(plate_from_x(3, 5, 5, 50));
  d.damping = {{1, 1, 2, 1, 1, 2}, {-1, 1, 1, 1, 1, 1}};  // a negative first field counts
  ReadCase r(d);
  const auto& n = r.s.nets;
  EXPECT_EQ(n.kpfs, 150);
  EXPECT_EQ(n.kpfs1, 1);
  EXPECT_EQ(n.kpfs2, 150);
  EXPECT_EQ(n.kpcfg1, 151);
  EXPECT_EQ(n.kpcfg2, 166);
  EXPECT_EQ(n.nsing, 166);
  EXPECT_EQ(n.nsing1, 1);
  EXPECT_EQ(n.nwake1, 0);
  EXPECT_EQ(n.nwake2, -1);
  EXPECT_EQ(n.kpwak, 0);
  EXPECT_EQ(r.s.bc.mxcolw, 0);
  EXPECT_EQ(n.mxcol, 5);
  EXPECT_EQ(r.s.inputs.nsdmp, 2);
  EXPECT_EQ(r.s.inputs.npkdmp(2), -1);
}

TEST(InputState, CornersOfTheGrid) {
  Deck d;
  d.networks.push_back(plate_from_x(2, 3, 3));
  d.networks.push_back(plate_from_x(2, 3, 2, 10));
  ReadCase r(d);
  const auto& p = r.s.pans;
  // Panel 1 of network 1 spans P(1,1), P(2,1), P(2,2), P(1,2).
  EXPECT_EQ(p.x(1, 1), 1.0f);
  EXPECT_EQ(p.x(1, 2), 2.0f);
  EXPECT_EQ(p.z(1, 3), 2.0f);
  EXPECT_EQ(p.z(1, 4), 2.0f);
  // Corner 4 of panel 1 is corner 1 of panel 3; corner 3 of panel 2 is
  // corner 2 of panel 4.
  EXPECT_EQ(p.x(1, 4), p.x(3, 1));
  EXPECT_EQ(p.z(1, 4), p.z(3, 1));
  EXPECT_EQ(p.x(2, 3), p.x(4, 2));
  EXPECT_EQ(p.z(2, 3), p.z(4, 2));
  // The second network starts after the first.
  EXPECT_EQ(r.s.nets.ipan(2), 5);
  EXPECT_EQ(p.x(5, 1), 11.0f);
  EXPECT_EQ(r.s.netsch.name(1).trimmed(), "plate");
}

// Grid points in free layout: a row on one line with commas, a row over two
// lines with text after its last point, which the read of the row drops.
// Both passes read row by row, so they agree.
TEST(InputState, GridRowsInFreeLayout) {
  Deck d;
  d.networks.push_back(plate_from_x(2, 3, 2));
  std::string text = d.text();
  text = text.substr(0, text.find("network x,y,z coordinates\n")) +
         "network x,y,z coordinates\n"
         "    3    2          free layout\n"
         "0,0,0, 1,0,0, 2,0,0\n"
         "0 0 1  1 0 1\n"
         "  2.0 0 1.5 this rest of the line is not read\n";
  std::istringstream in(text);
  std::ostringstream out;
  State s(in, out);
  ASSERT_TRUE(size_and_allocate(s));
  read_case(s);
  const auto& p = s.pans;
  const float x[2][4] = {{0, 1, 1, 0}, {1, 2, 2, 1}};
  const float z[2][4] = {{0, 0, 1, 1}, {0, 0, 1.5f, 1}};
  for (int k = 1; k <= 2; ++k)
    for (int c = 1; c <= 4; ++c) {
      EXPECT_EQ(p.x(k, c), x[k - 1][c - 1]) << k << " " << c;
      EXPECT_EQ(p.z(k, c), z[k - 1][c - 1]) << k << " " << c;
      EXPECT_EQ(p.y(k, c), 0.0f);
    }
  EXPECT_EQ(s.nets.kpan, 2);
  EXPECT_EQ(s.netsch.name(1).trimmed(), "free layout");
}

TEST(InputState, HingeCountFollowsTheListAndRecords) {
  Deck d = one_plate();
  d.vnormal = {{1, 1, 1, 1, 1, 5.0, 0}, {1, 1, 1, 2, 2, 5.0, 2}, {1, 2, 2, 1, 1, 5.0, 1}};
  d.hinges = {{0, 0, 0, 1, 0, 0, 1}, {0, 1, 0, 1, 1, 0, -2}, {0, 0, 1, 1, 0, 1, 2}};
  ReadCase r(d);
  EXPECT_EQ(r.s.transp.nhinge, 3);  // more records than the largest number
  EXPECT_EQ(r.s.transp.ihtype(2), -2);
  EXPECT_FLOAT_EQ(r.s.transp.yhnge1(2), 1.0f);
  EXPECT_EQ(r.s.inputs.ivnrmd(2), 2);
}

TEST(InputState, SwitchedOffListsReadNothing) {
  // With the waterline-integral list off, the next lines are list 25's.
  Deck d = one_plate();
  d.wlbc = {{1, 1, 2, 1, 1, 1, 0.5, 0.25}};
  ReadCase r(d);
  EXPECT_EQ(r.s.inputs.nwln, 0);
  EXPECT_EQ(r.s.inputs.ntbc, 1);
  EXPECT_FLOAT_EQ(r.s.inputs.xdrytr(1), 0.25f);
}

TEST(InputState, ImageFlagsOfWeightRecords) {
  struct Case {
    int iisym, iigpr;
    std::string flags;
    int network;
    int sym, gpr;
  } cases[] = {
      {0, 1, "", -2, 1, -1},  {1, 0, "", -2, -1, 1},         {0, 0, "", -2, 1, 1},
      {1, 1, "", -2, 1, -1},  {1, 0, "    1   -1", -2, 1, -1}, {0, 1, "", 2, 1, 1},
  };
  for (const auto& c : cases) {
    Deck d = one_plate();
    d.networks.push_back(plate_from_x(2, 3, 3, 10));
    d.iisym = c.iisym;
    d.iigpr = c.iigpr;
    EdgeGroup g;
    g.edge = {1, 1, 1, 4};
    g.nabor = {2, 1, 1, 2};
    g.weights = {{c.network, 1, 2, 0.5, c.flags}};
    d.edges = {g};
    ReadCase r(d);
    const auto& in = r.s.inputs;
    ASSERT_EQ(in.nedginmx, 1);
    EXPECT_EQ(in.npedgin(1), 1);
    EXPECT_EQ(in.nnpedgin(1, 1), 2) << c.flags;
    EXPECT_EQ(in.kpvsyme(1, 1), c.sym) << c.iisym << c.iigpr << c.flags;
    EXPECT_EQ(in.kpwgpre(1, 1), c.gpr) << c.iisym << c.iigpr << c.flags;
  }
}

TEST(InputState, EdgeSwitchesDependOnEdgePoints) {
  Deck d = one_plate();
  d.iedgcps = 1;
  d.iedgcpv = 1;
  std::istringstream in(d.text());
  std::ostringstream out;
  State s(in, out);
  input0(s);
  EXPECT_FALSE(s.tvbc.edgpts);
  EXPECT_TRUE(s.tvbc.edgcps);  // as read; the run driver turns it off
}

TEST(InputState, ShortTitleAndLongTitle) {
  Deck d = one_plate();
  d.title = std::string(90, 'T');
  ReadCase r(d);
  EXPECT_EQ(r.s.casech.title.view(), std::string(80, 'T'));
}

}  // namespace
}  // namespace vaskor::test
