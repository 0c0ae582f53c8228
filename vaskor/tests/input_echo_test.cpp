// End-to-end checks of the input reading: the echo of the cards, the network
// summaries, the user-list echo and the byte totals of every allocation
// group, against values worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A flat network in a plane y = y0, i along x with spacing dx from x0, j
// along z with unit spacing.
Network echo_plate(int ntype, const std::string& name, int ni, int nj, double x0 = 0, double dx = 1,
                   double y0 = 0) {
  return grid(ntype, name, ni, nj, [=](int i, int j) {
    return Point{x0 + dx * (i - 1), y0, 1.0 * (j - 1)};
  });
}

// The lines that follow the first line equal to `first`, `first` included.
std::vector<std::string> block_from(const std::string& output, const std::string& first,
                                    size_t count) {
  auto all = lines_of(output);
  auto it = std::find(all.begin(), all.end(), first);
  if (it == all.end()) return {"<no line \"" + first + "\">"};
  std::vector<std::string> v(it, all.end());
  if (v.size() > count) v.resize(count);
  return v;
}

// Every line that begins with `head`.
std::vector<std::string> lines_starting(const std::string& output, const std::string& head) {
  std::vector<std::string> v;
  for (const auto& l : lines_of(output))
    if (l.rfind(head, 0) == 0) v.push_back(l);
  return v;
}

TEST(InputEcho, CardsAfterDefaultsAndConversions) {
  Deck d;
  d.title = "echo case";
  d.sref = 0;  // below eps: 1.0
  d.cref = 2.5;
  d.bref = 0;
  d.xcg = 1;
  d.ycg = -0.5;
  d.zcg = 0.25;
  d.ysym = 0.1;
  d.uboat = -2;  // negative speed: 0
  d.xlboat = 30;
  d.grav = 0;  // 32.174
  d.alp = 90;
  d.heel = 10;
  d.sink = 0.05;
  d.trim = -1.5;
  d.dkeel = 2;
  d.drudr = -3;
  d.iupvbc = -1;  // stored as its magnitude
  d.inrmzero = -2;
  d.limup1 = 7;
  d.limup2 = 4;  // both 4
  d.itec = 1;
  d.solve1.imeth = 0;  // 6
  d.solve1.nblok = -2;
  d.solve1.blocks = {1, 3};
  d.solve2.imeth = -2;  // -3
  d.solve2.itermx = 7;
  d.solve2.solres = 1e-3;
  d.networks.push_back(echo_plate(2, "plate", 3, 3));
  TempDir dir;
  CaseResult r = run_program(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;

  const std::vector<std::string> expected = {
      " echo case",
      "",
      "          sref         cref         bref          xcg          ycg          zcg",
      "   0.10000E+01  0.25000E+01  0.10000E+01  0.10000E+01 -0.50000E+00  0.25000E+00",
      "         iisym         ysym        iigpr        ileak",
      "             0  0.10000E+00            0            0",
      "         uboat       xlboat         grav          alp          bet",
      "   0.00000E+00  0.30000E+02  0.32174E+02  0.90000E+02  0.00000E+00",
      "          heel         sink         trim        dkeel        drudr",
      "   0.10000E+02  0.50000E-01 -0.15000E+01  0.20000E+01 -0.30000E+01",
      "           dens          visc",
      "   0.199050E+01  0.120000E-04",
      "     iupvwl    iradbc    iupvbc    ilagbc   xautowl",
      "          0         0         1         0   0.00000",
      "     iwkshd    iwkjmp    iordst    iordwl     ivisc",
      "          0         0         0         0         0",
      "           eps          rnf          rff       limup1       limup2",
      "   0.10000E-05  0.25000E+01  0.50000E+01            4            4",
      "",
      "    idisk  iread1  iread2",
      "        0       0       0",
      "    imeth   icond   iperm   iblsz   nblok  itermx       solres",
      "        6       0       0       0      -2     164  0.10000E-04",
      "       -3       0       0       0       0       7  0.10000E-02",
      "  jblsz(1)=",
      "        1       3",
      "",
      "    ifmst    itec   iscan",
      "        0       1       0",
      "",
      " transverse boundary condition specifications",
      "  nnab inab jnab snab nnab inab jnab snab  npe  nwe",
      "",
      " nedginmx =    0",
      " npedginmx=    0",
      " nwedginmx=    0",
      "",
      " inputs run time = <t>",
      "",
      " ****************************************",
  };
  EXPECT_EQ(block_from(mask_times(r.output), " echo case", expected.size()), expected);
}

// A free-surface patch of 4 by 3 points (6 panels) away from a plate of 3
// by 3 (4 panels) below it, with a wake of 2 by 3 points (2 panels) from the
// plate's trailing edge: nsing 10, kpfs 6, kpan 12, nnet 3, mxcolw 2,
// mxcol 2.
Deck three_kinds() {
  Deck d;
  d.iwkshd = 1;  // the wake column finds its shedding panel by itself
  d.networks.push_back(echo_plate(1, "water", 4, 3, -5));
  d.networks.push_back(echo_plate(2, "hull", 3, 3, 10, 0.5, 1));
  Network w = echo_plate(11, "wake", 2, 3, 11, 20, 1);
  w.komp = 0;
  d.networks.push_back(w);
  return d;
}

TEST(InputEcho, NetworkSummariesOfThreeKinds) {
  TempDir dir;
  CaseResult r = run_program(three_kinds().text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> expected = {
      " network summaries",
      "",
      " network type       nnets   nnet1   nnet2   kpans   kpan1   kpan2",
      "",
      " free-surface           1       1       1       6       1       6",
      " configuration          1       2       2       4       7      10",
      " wake                   1       3       3       2      11      12",
      "",
      " network name",
      "    ntype    komp    klas    nrow    ncol    ipan    lpan    npan",
      "",
      " water",
      "        1       1       0       3       2       1       6       6",
      " hull",
      "        2       1       0       2       2       7      10       4",
      " wake",
      "       11                       1       2      11      12       2",
      "",
      " ingeom run time = <t>",
  };
  EXPECT_EQ(block_from(mask_times(r.output), " network summaries", expected.size()), expected);
}

TEST(InputEcho, ByteTotalsOfEveryGroup) {
  TempDir dir;
  CaseResult r = run_program(three_kinds().text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // set_fix, by module group: input lists 16*10 + print 32*3 = 256; networks,
  // bc and hinges 240*10 + 4*6 + 16*2*3 + 88*3 = 2784; panels 192*12 +
  // 224*10 + 152*6 = 5456; wake jumps to coplanar wakes 760*10 + 32*6 = 7792;
  // edge conditions 304*10 = 3040: 19328 in all. The stencils' counts and
  // point lists add 408*10, and 736*6 for the free-surface panels, which
  // alone the copy and upwind sets hold. set_vel adds 24*10. The term lists
  // follow, of 3 terms, the most a stencil here can take: 14 lists a body
  // panel (168*10; the edge set has none without edge points), 28 a
  // free-surface panel (336*6). set_mem adds asig 400, adub 480, amat 400,
  // xrhs 40, two relation arrays of 144*10 entries (11520; those of the
  // edge-doublet terms are empty without edge points), four of 10 (160),
  // the block tables 5*1*2*4 = 40 and dinv 8*10*10 = 800. set_post adds
  // 192*10 + 24*3 + 108*2 + 72 + 16*12 = 2472; the free routines take the
  // temporary groups back.
  const std::vector<std::string> expected = {
      " total bytes of memory now allocated =            19328",
      " total bytes of memory now allocated =            27824",
      " total bytes of memory now allocated =            28064",
      " total bytes of memory now allocated =            45600",
      " total bytes of memory now allocated =            45360",
      " total bytes of memory now allocated =            47832",
      " total bytes of memory now allocated =            45360",
  };
  EXPECT_EQ(lines_starting(r.output, " total bytes of memory now allocated ="), expected);
  const std::vector<std::string> blocking = {
      " matrix blocking 1st solution (steady basis flow)",
      "",
      "   nbl   kp1   kp2  kpsz   kb1   kb2  kbsz  ndub  ndbe  nsig",
      "     1     1    10    10     1    10    10    10     0     0",
      " total     1    10    10     1    10    10    10     0     0",
  };
  EXPECT_EQ(block_from(r.output, blocking[0], blocking.size()), blocking);
  EXPECT_EQ(lines_starting(r.output, " matrix blocking 2nd").size(), 0u);
  EXPECT_EQ(lines_of(r.output).end()[-2].rfind(" total vaskor run time =", 0), 0u);
}

// The three kinds with every echoed list and two transverse edge groups
// with edge points on: lists 24 to 26 with 2, 1 and 1 records, one coplanar
// wake, groups of 3 and 1 weight records and 1 and 0 wake records.
Deck three_kinds_with_lists() {
  Deck d = three_kinds();
  d.wlint = {{2, 1, 2, 1, 1, 1, 0.5, 1}, {2, 1, 1, 2, 2, 3, -0.25, 2}};
  d.wlbc = {{1, 1, 3, 1, 1, 1, 0.75, 1.5}};
  d.transom = {{2, 2, 2, 2, 10.5, 0.25, -0.125}};
  d.coplanar = {{2, 1, 2, 1, 2, 3, 1, 2, 1.0}};
  EdgeGroup g1;
  g1.edge = {2, 1, 1, 4};
  g1.nabor = {1, 3, 1, 2};
  g1.weights = {{2, 1, 1, 0.5, ""}, {-2, 2, 1, 0.25, ""}, {1, 3, 2, 0.25, "    1   -1"}};
  g1.wakes = {{3, 1, 1.0}};
  EdgeGroup g2;
  g2.edge = {2, 2, 2, 2};
  g2.nabor = {2, 1, 2, 4};
  g2.weights = {{2, 2, 2, 1.0, ""}};
  d.edges = {g1, g2};
  d.iedgpts = 1;
  return d;
}

TEST(InputEcho, ListsAndTransverseGroups) {
  Deck d = three_kinds_with_lists();
  TempDir dir;
  CaseResult r = run_program(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> expected = {
      " steady waterline integral specifications",
      "    ntwls   i1wls   i2wls   j1wls   j2wls   nswls    xwlint    mwltyp",
      "        2       1       2       1       1       1   0.50000         1",
      "        2       1       1       2       2       3  -0.25000         2",
      "",
      " steady waterline boundary condition specifications",
      "    nttbc   i1tbc   i2tbc   j1tbc   j2tbc   nstbc    xwetch    xdrytr",
      "        1       1       3       1       1       1   0.75000   1.50000",
      "",
      " transom corner point specifications",
      "    nttrn    itrn    jtrn   nstrn    xtrnsm    ytrnsm    ztrnsm",
      "        2       2       2       2  10.50000   0.25000  -0.12500",
      "",
      " coplanar wake specifications",
      "     nncw    nni1    nni2    nnj1    nnj2    nwcw    nwj1    nwj2      rncw",
      "        2       1       2       1       2       3       1       2   1.00000",
      "",
      " transverse boundary condition specifications",
      "  nnab inab jnab snab nnab inab jnab snab  npe  nwe",
      "     2    1    1    4    1    3    1    2    3    1",
      "     2    2    2    2    2    1    2    4    1    0",
      "",
      " nedginmx =    2",
      " npedginmx=    3",
      " nwedginmx=    1",
  };
  EXPECT_EQ(block_from(r.output, expected[0], expected.size()), expected);
}


TEST(InputEcho, ByteTotalsWithListsAndEdgeGroups) {
  TempDir dir;
  CaseResult r = run_program(three_kinds_with_lists().text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // The case of ByteTotalsOfEveryGroup with the lists: their record arrays
  // add 4 * (8*2 + 8 + 7 + 9 + 11*2 + 7*3*2 + 3*1*2) = 440 to set_fix, 19768
  // in all. With the coplanar wake and the edge points a stencil can take 9
  // terms, one of a free-surface panel 4: the term lists add 648*10 +
  // 448*6. The two edge sides give the first solution two
  // edge-doublet unknowns, 12 in all: set_mem adds asig 400, adub 480, amat
  // 576, xrhs 48, the relation arrays 28800 + 160, the block tables 40 and
  // dinv 8*12*12 = 1152, 31656 in all.
  const std::vector<std::string> expected = {
      " total bytes of memory now allocated =            19768",
      " total bytes of memory now allocated =            28264",
      " total bytes of memory now allocated =            28504",
      " total bytes of memory now allocated =            69328",
      " total bytes of memory now allocated =            69088",
      " total bytes of memory now allocated =            71560",
      " total bytes of memory now allocated =            69088",
  };
  EXPECT_EQ(lines_starting(r.output, " total bytes of memory now allocated ="), expected);
  const std::vector<std::string> blocking = {
      " matrix blocking 1st solution (steady basis flow)",
      "",
      "   nbl   kp1   kp2  kpsz   kb1   kb2  kbsz  ndub  ndbe  nsig",
      "     1     1    10    10     1    12    12    10     2     0",
      " total     1    10    10     1    12    12    10     2     0",
  };
  EXPECT_EQ(block_from(r.output, blocking[0], blocking.size()), blocking);
}

TEST(InputEcho, PipeReadsLikeAFile) {
  const std::string input = three_kinds().text();
  TempDir a, b;
  CaseResult file = run_program(input, a);
  CaseResult pipe = run_program(input, b, true);
  EXPECT_EQ(pipe.status, file.status);
  EXPECT_EQ(mask_times(pipe.output), mask_times(file.output));
  EXPECT_NE(pipe.output.find(" network summaries"), std::string::npos);
}

TEST(InputEcho, AllocationFailureReleasesAndEndsWithFailure) {
  Deck d;
  d.networks.push_back(echo_plate(2, "plate", 3, 3));
  d.vnormal = {{1, 1, 2, 1, 2, 0.1, 0}};
  TempDir dir;
  CaseResult r = run_in_process(d.text(), dir, "npvnrm");
  EXPECT_NE(r.status, 0);
  const std::string out = mask_times(r.output);
  // The failing array is the seventh of the global group; set_ddpq still
  // runs; the full read never does; the release tail and the total follow.
  const std::vector<std::string> expected = {
      " allocate global arrays (except very large global arrays)",
      "error allocating npvnrm(       1)",
      " allocate ddpq arrays",
  };
  EXPECT_EQ(block_from(out, expected[0], expected.size()), expected);
  EXPECT_EQ(out.find(" inputs run time"), std::string::npos);
  EXPECT_NE(out.find(" free_ddpq run time = <t>"), std::string::npos);
  EXPECT_NE(out.find(" free_fix run time = <t>"), std::string::npos);
  EXPECT_NE(out.find(" free_mem run time = <t>"), std::string::npos);
  EXPECT_NE(out.find("\n total vaskor run time ="), std::string::npos);
}

}  // namespace
}  // namespace vaskor::test
