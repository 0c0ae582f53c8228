// The matrix arrays: numbering of the unknowns of both solutions, the
// matrix blocking and its print, the failure lines, and the release.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "storage_bench.hpp"

// The huge-allocation test needs the sanitizer's allocator to answer a
// request it cannot meet with a null pointer, as the C library does,
// instead of ending the process.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
#endif

namespace vaskor::test {
namespace {

// Runs set_mem on small made-up networks and compares the numbering of the unknowns, the block
// ranges, the byte counts and the printed table with values worked out by hand. build turns a list
// of Net entries into the size counters, calls set_fix, and fills the network table afterwards,
// since those arrays don't exist earlier. A test then adjusts single inputs in the State and calls
// set_mem, which numbers the unknowns, splits the panels into blocks and allocates the matrices.
// Panels and unknowns are counted separately, because a panel may carry none, one or several
// unknowns. The last tests cover allocation failures, free_mem and the totals across the temporary
// groups.
struct Net {
  int ntype, nrow, ncol;
};

// Sizes, network table and global arrays for the networks given, in the
// order free surface, configuration, wake; both solutions get the same
// block controls.
void build(Bench& b, const std::vector<Net>& nets, int nblok = 0, int iblsz = 0,
           const std::vector<int>& sizes = {}) {
  auto& n = b.s.nets;
  n.nnet = static_cast<int>(nets.size());
  // The counters are added to, not reset, so build may run once per Bench. They have to be
  // complete before set_fix, which sizes the global arrays from them.
  for (const Net& x : nets) {
    const int panels = x.nrow * x.ncol;
    n.kpan += panels;
    // Types up to 10 count as body panels, with type 1 counted as free surface as well; types
    // above 10 add to kpan but not to nsing. This is why 80 panels can go with 60 body panels in
    // the failure test.
    if (x.ntype <= 10) {
      n.nsing += panels;
      ++n.nbod;
    }
    if (x.ntype == 1) {
      n.kpfs += panels;
      ++n.nfsf;
    }
    if (x.ntype > 10) b.s.bc.mxcolw = std::max(b.s.bc.mxcolw, x.ncol);
  }
  n.nfsf1 = n.nfsf > 0 ? 1 : 0;
  n.nfsf2 = n.nfsf;
  for (int i = 1; i <= 2; ++i) {
    b.s.matrix.nblok(i) = nblok;
    b.s.matrix.iblsz(i) = iblsz;
  }
  set_fix(b.s);
  ASSERT_EQ(b.s.const_.errflg, 0.0f);
  int first = 1;
  for (int k = 1; k <= n.nnet; ++k) {
    const Net& x = nets[static_cast<std::size_t>(k - 1)];
    n.nrow(k) = x.nrow;
    n.ncol(k) = x.ncol;
    // Panel numbers start at 1 and run on through the networks, so three networks of 20 panels get
    // 1-20, 21-40 and 41-60. A network without rows gets a last panel one below its first, and the
    // next network starts at the same number.
    n.ipan(k) = first;
    n.lpan(k) = first - 1 + x.nrow * x.ncol;
    b.s.bc.ntype(k) = x.ntype;
    first += x.nrow * x.ncol;
  }
  // jblsz1 and jblsz2 exist only for a negative nblok and then have -nblok entries, so a caller
  // passing sizes must pass nblok as minus their number, as in -2 with {400, 600}.
  for (std::size_t k = 0; k < sizes.size(); ++k) {
    b.s.matrix.jblsz1(static_cast<int>(k + 1)) = sizes[k];
    b.s.matrix.jblsz2(static_cast<int>(k + 1)) = sizes[k];
  }
  // Discards what set_fix printed, so that the indices and whole-output comparisons in the tests
  // start at the first line of set_mem.
  b.take();
}

using Ranges = std::vector<std::pair<int, int>>;

// Both ends of a range are inclusive; a block without panels shows as a last number one below the
// first, such as 1 to 0.
Ranges panel_ranges(const State& s, int i) {
  Ranges r;
  for (int b = 1; b <= s.matrix.nblock(i); ++b)
    r.emplace_back(s.matrix.kpbl1(b, i), s.matrix.kpbl2(b, i));
  return r;
}

Ranges unknown_ranges(const State& s, int i) {
  Ranges r;
  for (int b = 1; b <= s.matrix.nblock(i); ++b) {
    r.emplace_back(s.matrix.kbl1(b, i), s.matrix.kbl2(b, i));
    // The stored block size has to agree with the range for empty blocks too: 21 to 20 gives 0.
    EXPECT_EQ(s.matrix.jblsz(b, i), s.matrix.kbl2(b, i) - s.matrix.kbl1(b, i) + 1);
  }
  return r;
}

// Blocks of equal size with a shorter last one: steps(401, 5000) gives twelve full blocks up to
// 4812 and then 4813 to 5000.
Ranges steps(int size, int total) {
  Ranges r;
  for (int k = 1; k <= total; k += size) r.emplace_back(k, std::min(k + size - 1, total));
  return r;
}

// nblok picks the rule: positive for equal shares, negative for the listed sizes, zero for a size
// chosen by set_mem with iblsz as the card value. largest counts unknowns, not panels, and is what
// iblsz holds after set_mem.
struct Blocking {
  std::string what;
  std::vector<Net> nets;
  int nblok = 0, iblsz = 0;
  std::vector<int> sizes;
  Ranges panels, unknowns;
  int largest = 0;
};

// Equal shares end block b at panels * b / nblok in whole numbers: three panels in five blocks end
// at 0, 1, 1, 2 and 3, so two blocks are empty. A size chosen by set_mem covers whole columns
// here, as 260 = 13 columns of 20 rows, and a block may run on into the next network. Listed sizes
// apply to panels even past the last one: 400 and 700 reach panel 1100, while the unknowns stop at
// 1000.
std::vector<Blocking> blockings() {
  // The middle network has panels but no unknowns, so 60 panels carry 40 unknowns. Cut into two
  // blocks of 30 panels, the first ends inside that network and has unknowns 1-20, and the second
  // has 21-40.
  const std::vector<Net> gap = {{2, 10, 2}, {5, 10, 2}, {2, 10, 2}};
  return {
      {"equal shares", {{2, 10, 100}}, 3, 0, {},
       {{1, 333}, {334, 666}, {667, 1000}}, {{1, 333}, {334, 666}, {667, 1000}}, 334},
      {"user sizes", {{2, 10, 100}}, -2, 0, {400, 600},
       {{1, 400}, {401, 1000}}, {{1, 400}, {401, 1000}}, 600},
      {"columns packed, the next network continuing", {{2, 20, 30}, {2, 20, 5}}, 0, 0, {},
       {{1, 260}, {261, 520}, {521, 700}}, {{1, 260}, {261, 520}, {521, 700}}, 260},
      {"card size raised to the rows", {{2, 20, 3}}, 0, 10, {},
       {{1, 20}, {21, 40}, {41, 60}}, {{1, 20}, {21, 40}, {41, 60}}, 20},
      {"card size above every rule", {{2, 20, 30}}, 0, 500, {},
       {{1, 500}, {501, 600}}, {{1, 500}, {501, 600}}, 500},
      {"six times the free-surface rows", {{1, 50, 10}, {2, 10, 100}}, 0, 0, {},
       steps(300, 1500), steps(300, 1500), 300},
      {"default size above 3000 panels", {{2, 1, 5000}}, 0, 0, {},
       steps(401, 5000), steps(401, 5000), 401},
      {"a block without unknowns", gap, 3, 0, {},
       {{1, 20}, {21, 40}, {41, 60}}, {{1, 20}, {21, 20}, {21, 40}}, 20},
      {"block ends without unknowns", gap, 2, 0, {},
       {{1, 30}, {31, 60}}, {{1, 20}, {21, 40}}, 20},
      {"first panels without unknowns", {{5, 10, 1}, {2, 10, 2}}, 1, 0, {},
       {{1, 30}}, {{1, 20}}, 20},
      {"user sizes beyond the panels", {{2, 10, 100}}, -2, 0, {400, 700},
       {{1, 400}, {401, 1100}}, {{1, 400}, {401, 1000}}, 600},
      {"more blocks than panels", {{2, 3, 1}}, 5, 0, {},
       {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 3}}, {{1, 0}, {1, 1}, {2, 1}, {2, 2}, {3, 3}}, 1},
      {"a network without panel rows", {{2, 0, 5}, {2, 10, 2}}, 0, 0, {},
       {{1, 20}}, {{1, 20}}, 20},
  };
}

TEST(StorageMatrixBlocking, PanelAndUnknownRanges) {
  for (const Blocking& c : blockings()) {
    SCOPED_TRACE(c.what);
    Bench b;
    build(b, c.nets, c.nblok, c.iblsz, c.sizes);
    set_mem(b.s);
    ASSERT_EQ(b.s.const_.errflg, 0.0f);
    std::int64_t squares = 0;
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(b.s.matrix.nblock(i), static_cast<int>(c.panels.size()));
      EXPECT_EQ(panel_ranges(b.s, i), c.panels);
      EXPECT_EQ(unknown_ranges(b.s, i), c.unknowns);
      EXPECT_EQ(b.s.matrix.iblsz(i), c.largest);
    }
    // The squares are summed for one solution, not for both, because dinv has room for one set of
    // blocks. Blocks of 400 and 600 unknowns need 160000 + 360000 = 520000 elements, and an empty
    // block adds nothing.
    for (const auto& [k1, k2] : c.unknowns) squares += std::int64_t{k2 - k1 + 1} * (k2 - k1 + 1);
    EXPECT_EQ(b.s.pointers.dinv.size(), squares);
    EXPECT_EQ(b.s.matrix.nblkmx, static_cast<int>(c.panels.size()));
  }
}

TEST(StorageMatrixBlocking, PrintsTheFrameAndTheTable) {
  Bench b;
  build(b, {{2, 10, 2}, {5, 10, 2}, {2, 10, 2}}, 3);
  // Taken after build, so the global arrays are already included and the difference is due to
  // set_mem alone.
  const std::int64_t before = b.s.pointers.nbytes;
  set_mem(b.s);
  // asig, adub, amat, xrhs, the relation arrays (those of the edge-doublet
  // terms empty without edge points), the block tables, dinv.
  const std::int64_t bytes = 4 * 60 * 60 + 4 * 60 * 60 + 4 * 40 * 40 + 4 * 40 +
                             2 * 4 * 144 * 60 + 4 * 4 * 60 + 5 * 2 * 4 * 3 + 8 * (400 + 400);
  // The sum is 111960 bytes: asig and adub are sized by the 60 panels, amat and xrhs by the 40
  // unknowns, and dinv has 800 elements of eight bytes. Leaving out the empty middle block is what
  // makes it 400 + 400.
  EXPECT_EQ(b.s.pointers.nbytes, before + bytes);
  // Both block counts are printed, but one table is expected, that of the first solution. Its
  // second row shows the empty block as 21 to 20 with size 0.
  EXPECT_EQ(b.take(), (std::vector<std::string>{
                          "",
                          " allocate very large matrix arrays",
                          "",
                          " nblock(1)=       3",
                          " nblock(2)=       3",
                          "",
                          total_line(before + bytes),
                          "",
                          " matrix blocking 1st solution (steady basis flow)",
                          "",
                          "   nbl   kp1   kp2  kpsz   kb1   kb2  kbsz  ndub  ndbe  nsig",
                          "     1     1    20    20     1    20    20    20     0     0",
                          "     2    21    40    20    21    20     0     0     0     0",
                          "     3    41    60    20    21    40    20    20     0     0",
                          " total     1    60    60     1    40    40    40     0     0",
                          "",
                          " set_mem run time = <t>",
                          "",
                          kRuleLine,
                      }));
}

// The inverted diagonal blocks serve the blocked iterative solve alone:
// with both solutions solved directly (method 3, negative to list the
// debug tables) dinv is empty, and the blocking is printed all the same.
TEST(StorageMatrixBlocking, BlockInversesOnlyForTheBlockedSolve) {
  const struct {
    int imeth1, imeth2;
    bool inverses;
  } cases[] = {{3, 3, false}, {-3, 3, false}, {3, 6, true}, {-6, 3, true}, {6, 6, true}};
  // The sign of imeth is ignored, so -6 counts like 6, and one solution with method 6 is enough.
  // The size is 800 for one such solution as for two, because the storage is shared between them.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.imeth1) + " " + std::to_string(c.imeth2));
    Bench b;
    build(b, {{2, 10, 2}, {5, 10, 2}, {2, 10, 2}}, 3);
    b.s.matrix.imeth(1) = c.imeth1;
    b.s.matrix.imeth(2) = c.imeth2;
    const std::int64_t before = b.s.pointers.nbytes;
    set_mem(b.s);
    EXPECT_EQ(b.s.const_.errflg, 0.0f);
    EXPECT_TRUE(b.s.pointers.dinv.allocated());
    EXPECT_EQ(b.s.pointers.dinv.size(), c.inverses ? 800 : 0);
    // Everything apart from dinv, 105560 bytes, must not depend on the method.
    const std::int64_t rest = 4 * 60 * 60 + 4 * 60 * 60 + 4 * 40 * 40 + 4 * 40 +
                              2 * 4 * 144 * 60 + 4 * 4 * 60 + 5 * 2 * 4 * 3;
    EXPECT_EQ(b.s.pointers.nbytes, before + rest + (c.inverses ? 8 * 800 : 0));
    const auto lines = b.take();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "     3    41    60    20    21    40    20    20     0     0"),
              lines.end());
  }
}

TEST(StorageMatrixNumbering, EdgeDoublets) {
  for (const bool edgpts : {true, false}) {
    SCOPED_TRACE(edgpts);
    Bench b;
    build(b, {{2, 12, 1}}, 1);
    b.s.tvbc.edgpts = edgpts;
    // Marks edges 2 and 4 of panel 11 as carrying a doublet of their own. edgison is a global
    // array, so it can be set only after build.
    b.s.tvbc.edgison(11, 2) = 1;
    b.s.tvbc.edgison(11, 4) = 1;
    set_mem(b.s);
    const auto& f = b.s.fsbcwl;
    for (int i = 1; i <= 2; ++i) {
      EXPECT_EQ(f.ildub(10, i), 10);
      EXPECT_EQ(f.ildub(11, i), 11);
      EXPECT_EQ(f.ildube(11, 1, i), 0);
      // Edge doublets are numbered directly after their own panel: panel 11 has 11, its edges 12
      // and 13, and panel 12 moves on to 14. With edgpts off the marks are ignored and panel 12
      // keeps 12.
      EXPECT_EQ(f.ildube(11, 2, i), edgpts ? 12 : 0);
      EXPECT_EQ(f.ildube(11, 3, i), 0);
      EXPECT_EQ(f.ildube(11, 4, i), edgpts ? 13 : 0);
      EXPECT_EQ(f.ildub(12, i), edgpts ? 14 : 12);
      EXPECT_EQ(f.ksingc(i), edgpts ? 14 : 12);
    }
    const auto lines = b.take();
    // The three last columns add up to the block size: 12 doublets, 2 edge doublets and 0 sources
    // make 14.
    const std::string row = edgpts ? "     1     1    12    12     1    14    14    12     2     0"
                                   : "     1     1    12    12     1    12    12    12     0     0";
    EXPECT_NE(std::find(lines.begin(), lines.end(), row), lines.end());
  }
}

TEST(StorageMatrixNumbering, SourcesAndPanelsWithoutUnknowns) {
  Bench b;
  build(b, {{3, 2, 1}, {5, 2, 1}, {2, 2, 1}}, 1);
  set_mem(b.s);
  const auto& f = b.s.fsbcwl;
  // Doublets and sources share one running number, and 0 means that the panel has no such unknown.
  // The type 3 panels take 1 and 2 as sources, the type 5 panels take none, and the type 2 panels
  // go on with 3 and 4.
  const int dub[] = {0, 0, 0, 0, 3, 4};
  const int sig[] = {1, 2, 0, 0, 0, 0};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(f.ildub(k, 1), dub[k - 1]) << k;
    EXPECT_EQ(f.ilsig(k, 1), sig[k - 1]) << k;
  }
  EXPECT_EQ(f.ksingc(1), 4);
  EXPECT_EQ(f.ksingd, 4);
  // With a single block the total row has index 12 in the output, right after the one block row.
  EXPECT_EQ(b.take()[12], " total     1     6     6     1     4     4     2     0     2");
}

// A free-surface network of four panels and a configuration network of
// two; panels 2 (own normal) and 3 (stencil normal) are near vertical, and
// so would be configuration panel 5, which the test must not reach.
void near_vertical(Bench& b, float uboat) {
  build(b, {{1, 2, 2}, {2, 2, 1}}, 1);
  b.s.case_.uboat = uboat;
  b.s.nets.nfsf = 1;
  // The limit below which the vertical part of a normal counts as small. Panels start at 1.0,
  // clearly above it, and single panels are then lowered.
  b.s.fsbcwl.ynvert = 0.1f;
  for (int k = 1; k <= 6; ++k) {
    b.s.pans.ant(k, 2, 3) = 1.0f;
    // ayn carries a factor of fourpi, so both kinds of normal have to be scaled alike before they
    // are compared with the limit: panel 3 gets 0.05 after division.
    b.s.pqnvel.ayn(k) = b.s.const_.fourpi;
  }
  b.s.pans.ant(2, 2, 3) = 0.05f;
  b.s.pqnvel.ayn(3) = 0.05f * b.s.const_.fourpi;
  // Lies on the limit with a negative sign and must not count as near vertical. It catches a
  // comparison that forgets the magnitude, since -0.1 is below 0.1, and one that includes the
  // limit itself.
  b.s.pans.ant(4, 2, 3) = -0.1f;
  b.s.pans.ant(5, 2, 3) = 0.0f;
  set_mem(b.s);
}

TEST(StorageMatrixNumbering, NearVerticalFreeSurfacePanelsInTheSecondSolution) {
  Bench b;
  near_vertical(b, 2.0f);
  const auto& f = b.s.fsbcwl;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(f.isvert(k, 1), 0) << k;
    // Only the second solution marks panels, and only those of the free-surface network; panel 5
    // has a vertical part of 0 and still stays unmarked.
    EXPECT_EQ(f.isvert(k, 2), k == 2 || k == 3 ? 1 : 0) << k;
    EXPECT_EQ(f.ildub(k, 1), k);
    EXPECT_EQ(f.ilsig(k, 1), 0);
    EXPECT_EQ(b.s.transm.istran(k, 1), 0);
    EXPECT_EQ(b.s.transm.istran(k, 2), 0);
  }
  // A marked panel gets a source in addition to its doublet, numbered directly after it: panel 2
  // has 2 and 3, panel 3 has 4 and 5, and panel 4 goes on with 6. Six panels thus give eight
  // unknowns.
  const int dub2[] = {1, 2, 4, 6, 7, 8};
  const int sig2[] = {0, 3, 5, 0, 0, 0};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(f.ildub(k, 2), dub2[k - 1]) << k;
    EXPECT_EQ(f.ilsig(k, 2), sig2[k - 1]) << k;
  }
  EXPECT_EQ(f.ksingc(1), 6);
  EXPECT_EQ(f.ksingc(2), 8);
  // The shared storage follows the larger solution: 8 unknowns against 6, so amat has 8 rows and
  // dinv 8 * 8 = 64 elements, not 36 + 64.
  EXPECT_EQ(f.ksingd, 8);
  EXPECT_EQ(b.s.pointers.amat.extent(1), 8);
  EXPECT_EQ(b.s.pointers.dinv.size(), 64);

  const auto lines = b.take();
  // Counts from the end: the last three lines are the run time, an empty line and the rule, and
  // the seven before them are the table of the second solution with its surrounding empty lines.
  const std::vector<std::string> second(lines.end() - 10, lines.end() - 3);
  EXPECT_EQ(second, (std::vector<std::string>{
                        "",
                        " matrix blocking 2nd solution (steady free-surface flow)",
                        "",
                        "   nbl   kp1   kp2  kpsz   kb1   kb2  kbsz  ndub  ndbe  nsig",
                        "     1     1     6     6     1     8     8     6     0     2",
                        " total     1     6     6     1     8     8     6     0     2",
                        "",
                    }));
}

TEST(StorageMatrixNumbering, NoNearVerticalPanelsWithoutSpeed) {
  // The second value equals the eps that Bench sets, so a speed at that limit still counts as
  // none.
  for (const float uboat : {0.0f, 1.0e-6f}) {
    SCOPED_TRACE(uboat);
    Bench b;
    near_vertical(b, uboat);
    const auto& f = b.s.fsbcwl;
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(f.isvert(k, 2), 0) << k;
    EXPECT_EQ(f.ksingc(2), f.ksingc(1));
    const auto lines = b.take();
    // The block count of the second solution is still printed, but its table is left out when it
    // has the same unknowns as the first.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), " nblock(2)=       1"), 1);
    EXPECT_EQ(std::find(lines.begin(), lines.end(),
                        " matrix blocking 2nd solution (steady free-surface flow)"),
              lines.end());
  }
}

TEST(StorageMatrixArrays, HugePanelCountFailsThroughTheAllocator) {
  Bench b;
  // The sizes are set directly, without build, since set_fix would try to allocate arrays for them
  // first. asig would need 10^14 four-byte elements; that product doesn't fit 32 bits, so the size
  // has to be formed in 64 bits for the request to fail as expected.
  b.s.nets.nsing = 10000000;
  b.s.nets.kpan = 10000000;
  set_mem(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{"", " allocate very large matrix arrays",
                                                "error allocating asig(10000000,10000000)"}));
  EXPECT_EQ(b.s.const_.errflg, 1.0f);
  EXPECT_EQ(b.s.pointers.nbytes, 0);
  EXPECT_FALSE(b.s.pointers.asig.allocated());
  // Releasing after a failure in the first array has to work with nothing allocated.
  free_mem(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{"", " deallocate very large matrix arrays",
                                                " free_mem run time = <t>", "", kRuleLine}));
}

TEST(StorageMatrixArrays, FailureLines) {
  // 60 body panels, 80 panels in all with the wake, 40 unknowns, 3 blocks.
  const std::vector<Net> nets = {{2, 10, 2}, {5, 10, 2}, {2, 10, 2}, {11, 10, 2}};
  const std::vector<std::string> blocks = {"", " nblock(1)=       3", " nblock(2)=       3"};
  const struct {
    std::string array;
    std::string line;
    // The matrices and relation arrays come before the block count is known, the block tables and
    // dinv after it. This tells whether the two nblock lines stand before the failure line.
    bool after_block_count;
    bool edgpts = false;
  } cases[] = {
      {"adub", "error allocating adub(" + field(80) + "," + field(60) + ")", false},
      {"amat", "error allocating amat(" + field(40) + "," + field(40) + ")", false},
      {"xrhs", "error allocating xrhs(" + field(40) + ")", false},
      {"blit", "error allocating blit(" + field(144) + "," + field(60) + ")", false},
      {"nlit", "error allocating nlit(" + field(60) + ")", false},
      // The edge-doublet terms have panels only with edge points on.
      {"nslite", "error allocating nslite(" + field(144) + "," + field(0) + ")", false},
      {"klite", "error allocating klite(" + field(144) + "," + field(60) + ")", false, true},
      {"jblsz", "error allocating jblsz(" + field(3) + ",2)", true},
      {"kpbl2", "error allocating kpbl2(" + field(3) + ",2)", true},
      {"dinv", "error allocating dinv(" + field(800) + ")", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.array);
    Bench b;
    build(b, nets, 3);
    b.s.tvbc.edgpts = c.edgpts;
    b.s.fail_allocation_of = c.array;
    set_mem(b.s);
    std::vector<std::string> expected = {"", " allocate very large matrix arrays"};
    // The nblock lines go between the heading and the failure line, which stays last; no total or
    // run time follows.
    if (c.after_block_count) expected.insert(expected.end(), blocks.begin(), blocks.end());
    expected.push_back(c.line);
    EXPECT_EQ(b.take(), expected);
    EXPECT_EQ(b.s.const_.errflg, 1.0f);
  }
}

TEST(StorageMatrixArrays, ReleaseAfterAFailureInTheSystemMatrix) {
  Bench b;
  build(b, {{2, 10, 2}}, 1);
  const std::int64_t before = b.s.pointers.nbytes;
  b.s.fail_allocation_of = "amat";
  set_mem(b.s);
  EXPECT_TRUE(b.s.pointers.asig.allocated());
  EXPECT_TRUE(b.s.pointers.adub.allocated());
  EXPECT_FALSE(b.s.pointers.amat.allocated());
  // Counts the two matrices that were allocated, 2 * 4 * 20 * 20 = 3200 bytes, and nothing for
  // amat.
  EXPECT_EQ(b.s.pointers.nbytes, before + 2 * 4 * 20 * 20);
  b.take();
  free_mem(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{"", " deallocate very large matrix arrays",
                                                " free_mem run time = <t>", "", kRuleLine}));
  EXPECT_FALSE(b.s.pointers.asig.allocated());
  EXPECT_FALSE(b.s.pointers.adub.allocated());
  // free_mem doesn't lower the byte count, in contrast to free_vel in the totals test.
  EXPECT_EQ(b.s.pointers.nbytes, before + 2 * 4 * 20 * 20);
}

TEST(StorageMatrixArrays, ReleasesEverything) {
  Bench b;
  build(b, {{2, 10, 2}}, 1);
  set_mem(b.s);
  free_mem(b.s);
  const auto& p = b.s.pointers;
  for (const bool allocated : {p.asig.allocated(), p.adub.allocated(), p.amat.allocated(),
                               p.xrhs.allocated(), p.nlite.allocated(), p.dinv.allocated(),
                               b.s.matrix.jblsz.allocated(), b.s.matrix.kpbl2.allocated()})
    EXPECT_FALSE(allocated);
  EXPECT_TRUE(b.s.fsbcwl.ildub.allocated());  // a global array, released by free_fix
}

// The byte totals of a whole run: set_vel and free_vel around set_mem,
// then the post-processing group.
TEST(StorageMatrixArrays, TotalsAcrossTheTemporaryGroups) {
  Bench b;
  build(b, {{2, 10, 2}}, 1);
  // build doesn't set the largest column count, so it is given here, before the groups are set up.
  b.s.nets.mxcol = 2;
  set_ddpq(b.s);
  set_vel(b.s);
  set_mem(b.s);
  const std::int64_t after_mem = b.s.pointers.nbytes;
  b.take();
  free_vel(b.s);
  // free_vel takes its 24 bytes for each of the 20 panels, 480 in all, off the count, although
  // set_mem has added its own bytes in between.
  EXPECT_EQ(b.take()[2], total_line(after_mem - 24 * 20));
  set_post(b.s);
  free_post(b.s);
  // The same total has to come back after the post-processing group, so free_post subtracts
  // exactly what set_post added. The line is the fourth from the end of the output.
  EXPECT_EQ(b.take().end()[-4], total_line(after_mem - 24 * 20));
}

}  // namespace
}  // namespace vaskor::test
