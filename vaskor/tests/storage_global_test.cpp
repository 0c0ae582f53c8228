// The global arrays: byte counts per array family, the iteration cap, the
// failure lines and what stays allocated after them, and the release.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "storage_bench.hpp"

namespace vaskor::test {
namespace {

// Checks how set_fix sizes, counts and reports its arrays, and how free_fix drops them, by running
// both on a State filled from a Sizes record. apply_sizes copies the record into the State before
// set_fix runs, and formulas written out from the same record give the expected bytes. Naming an
// array in fail_allocation_of stops set_fix at that array, so the byte count left in
// pointers.nbytes measures what came before it. The same switch drives the failure table, where
// the printed line, the error flag and the arrays left behind are compared. The default sizes
// differ within the input lists, so that swapping two of those counts changes the sum.
struct Sizes {
  int nnet = 5, nsing = 1000, kpan = 1200, kpfs = 300, mxcolw = 10, nhinge = 2;
  int nsdmp = 3, nsvnrm = 4, nsptot = 5, nsnvl = 6, nsngp = 7, nswksh = 8;
  int nwln = 2, ntbc = 3, ntrn = 4, nscopl = 5, nswjmp = 6;
  int nedginmx = 3, npedginmx = 5, nwedginmx = 2;
  int nblok1 = 0, nblok2 = 0;
};

// Has to run before set_fix, which takes the array extents from these State variables; a size
// changed afterwards would no longer match the arrays.
void apply_sizes(State& s, const Sizes& z) {
  s.nets.nnet = z.nnet;
  s.nets.nsing = z.nsing;
  s.nets.kpan = z.kpan;
  s.nets.kpfs = z.kpfs;
  s.bc.mxcolw = z.mxcolw;
  s.transp.nhinge = z.nhinge;
  auto& m = s.inputs;
  m.nsdmp = z.nsdmp;
  m.nsvnrm = z.nsvnrm;
  m.nsptot = z.nsptot;
  m.nsnvl = z.nsnvl;
  m.nsngp = z.nsngp;
  m.nswksh = z.nswksh;
  m.nwln = z.nwln;
  m.ntbc = z.ntbc;
  m.ntrn = z.ntrn;
  m.nscopl = z.nscopl;
  m.nswjmp = z.nswjmp;
  m.nedginmx = z.nedginmx;
  m.npedginmx = z.npedginmx;
  m.nwedginmx = z.nwedginmx;
  s.matrix.nblok(1) = z.nblok1;
  s.matrix.nblok(2) = z.nblok2;
}

// Bytes of each family of global arrays, from the array tables.
std::int64_t input_list_bytes(const Sizes& z) {
  // Each coefficient counts four-byte elements per list entry, so six arrays of nsdmp entries give
  // 6 * nsdmp. The last two products belong to tables with two extents. With the default sizes the
  // sum is 699 elements.
  const std::int64_t records = 6 * z.nsdmp + 7 * z.nsvnrm + 6 * z.nsptot + 15 * z.nsnvl +
                               12 * z.nsngp + 15 * z.nswksh + 8 * z.nwln + 8 * z.ntbc +
                               7 * z.ntrn + 9 * z.nscopl + 10 * z.nswjmp + 11 * z.nedginmx +
                               7 * z.npedginmx * z.nedginmx + 3 * z.nwedginmx * z.nedginmx;
  // The 16 bytes per body panel are those of nedginkn(nsing,4). The defaults give 4 * 699 + 16000
  // + 160 = 18956 bytes.
  return 4 * records + 16 * std::int64_t{z.nsing} + 32 * std::int64_t{z.nnet};
}
std::int64_t network_bytes(const Sizes& z) {
  return 240 * std::int64_t{z.nsing} + 4 * z.kpfs + 16 * z.mxcolw * z.nnet + 28 * z.nhinge +
         88 * z.nnet;
}
std::int64_t panel_bytes(const Sizes& z) {
  // For the defaults this is 230400 + 224000 + 45600 = 500000 bytes. Both kpan and nsing appear
  // because some arrays cover wake panels too and others stop at the body panels.
  return 192 * std::int64_t{z.kpan} + 224 * std::int64_t{z.nsing} + 152 * z.kpfs;
}
std::int64_t wake_bytes(const Sizes& z) {
  // The coefficient 760 holds fixed extents such as the 6 of kwj(6,nsing,4), so a new nwjmax
  // changes it, while the list size nswjmp does not enter. A negative nblok adds one four-byte
  // entry per block, and zero or a positive count adds nothing.
  return 760 * std::int64_t{z.nsing} + 32 * z.kpfs + (z.nblok1 < 0 ? 4 * -z.nblok1 : 0) +
         (z.nblok2 < 0 ? 4 * -z.nblok2 : 0);
}
std::int64_t edge_bytes(const Sizes& z) { return 304 * std::int64_t{z.nsing}; }

// The byte count reached just before the named array (the allocation of
// that array is made to fail), or after the whole group ("").
std::int64_t bytes_before(const Sizes& z, const std::string& array) {
  Bench b;
  apply_sizes(b.s, z);
  // Has to be set before set_fix, and on a fresh Bench, so that the count starts without bytes
  // from an earlier run.
  b.s.fail_allocation_of = array;
  set_fix(b.s);
  return b.s.pointers.nbytes;
}

class StorageGlobalBytes : public testing::TestWithParam<Sizes> {};

TEST_P(StorageGlobalBytes, EachFamilyAddsItsFormula) {
  const Sizes z = GetParam();
  // The named arrays are the first of the network, panel, wake and edge families. Each difference
  // below therefore isolates one family, and a change to the allocation order in set_fix means
  // choosing new names here.
  const std::int64_t a = bytes_before(z, "mvlpan");
  const std::int64_t b = bytes_before(z, "x");
  const std::int64_t c = bytes_before(z, "nwj");
  const std::int64_t d = bytes_before(z, "edgison");
  const std::int64_t all = bytes_before(z, "");
  EXPECT_EQ(a, input_list_bytes(z));
  EXPECT_EQ(b - a, network_bytes(z));
  EXPECT_EQ(c - b, panel_bytes(z));
  EXPECT_EQ(d - c, wake_bytes(z));
  EXPECT_EQ(all - d, edge_bytes(z));
}

// One network and ten body panels remain, because the lists alone are meant to be empty. The
// negative block counts still add 4 * 20 + 4 * 3 = 92 bytes, so the wake family comes to 7600 + 92
// = 7692.
Sizes empty_lists() {
  Sizes z;
  z.nsdmp = z.nsvnrm = z.nsptot = z.nsnvl = z.nsngp = z.nswksh = 0;
  z.nwln = z.ntbc = z.ntrn = z.nscopl = z.nswjmp = 0;
  z.nedginmx = z.npedginmx = z.nwedginmx = 0;
  z.kpfs = z.mxcolw = z.nhinge = 0;
  z.nnet = 1;
  z.nsing = z.kpan = 10;
  z.nblok1 = -20;
  z.nblok2 = -3;
  return z;
}

// The two counts are judged separately: 5 adds no bytes and -4 adds 16, which gives 769616 for the
// wake family.
Sizes mixed_blocks() {
  Sizes z;
  z.nblok1 = 5;
  z.nblok2 = -4;
  return z;
}

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// the struct would appear as raw bytes. It has to stay in the namespace of Sizes.
void PrintTo(const Sizes& z, std::ostream* os) {
  *os << "nsing " << z.nsing << ", nblok " << z.nblok1 << " " << z.nblok2;
}

// Names are matched by position, so a value added to the instantiation below needs its own entry
// here at the same place. GoogleTest accepts only unique names of letters, digits and underscores.
std::string size_name(const testing::TestParamInfo<Sizes>& i) {
  static const char* const names[] = {"Typical", "EmptyLists", "MixedBlocks"};
  return names[i.index];
}

INSTANTIATE_TEST_SUITE_P(Sizes, StorageGlobalBytes,
                         testing::Values(Sizes{}, empty_lists(), mixed_blocks()), size_name);

TEST(StorageGlobalArrays, WakeArraysOfAThousandPanels) {
  Sizes z;  // nsing 1000, kpfs 300, both nblok non-negative
  EXPECT_EQ(bytes_before(z, "edgison") - bytes_before(z, "nwj"), 769600);
}

TEST(StorageGlobalArrays, PrintsItsFrameWithTheTotal) {
  Bench b;
  const Sizes z;
  apply_sizes(b.s, z);
  set_fix(b.s);
  // The families add up to 18956 + 242496 + 500000 + 769600 + 304000 = 1835052 bytes, the number
  // expected in the total line.
  const std::int64_t total = input_list_bytes(z) + network_bytes(z) + panel_bytes(z) +
                             wake_bytes(z) + edge_bytes(z);
  EXPECT_EQ(b.s.pointers.nbytes, total);
  EXPECT_EQ(b.take(), (std::vector<std::string>{
                          " allocate global arrays (except very large global arrays)",
                          total_line(total), " set_fix run time = <t>"}));
  EXPECT_EQ(b.s.const_.errflg, 0.0f);
  // These two maxima are the first extents of kwj and kpd, as the failure lines further down show.
  EXPECT_EQ(b.s.wakjmp.nwjmax, 6);
  EXPECT_EQ(b.s.pdub.npdmax, 3);
}

TEST(StorageGlobalArrays, IterationCap) {
  // The values above 3000 panels fit the whole part of (0.3 * nsing) to the power 0.75: 6000 gives
  // 1800^0.75 = 276.3, hence 276. At 3000 this is 164, and smaller counts keep that value, as the
  // case of 1000 panels shows.
  const struct {
    int nsing, mxiter;
  } cases[] = {{1000, 164}, {3000, 164}, {3001, 164}, {6000, 276}, {10000, 405}, {30000, 924}};
  for (const auto& c : cases) {
    Bench b;
    Sizes z = empty_lists();
    z.nsing = z.kpan = c.nsing;
    apply_sizes(b.s, z);
    set_fix(b.s);
    EXPECT_EQ(b.s.matrix.mxiter, c.mxiter) << c.nsing << " body panels";
  }
}

TEST(StorageGlobalArrays, EmptyListsGiveEmptyArrays) {
  Bench b;
  Sizes z = empty_lists();
  z.nblok1 = z.nblok2 = 0;
  apply_sizes(b.s, z);
  set_fix(b.s);
  EXPECT_EQ(b.s.const_.errflg, 0.0f);
  // An empty list still yields an allocated array of size 0, unlike jblsz1 and jblsz2 below, which
  // are not allocated at all when their block count is zero.
  EXPECT_TRUE(b.s.inputs.npkdmp.allocated());
  EXPECT_EQ(b.s.inputs.npkdmp.size(), 0);
  EXPECT_EQ(b.s.inputs.rwedgin.size(), 0);
  EXPECT_TRUE(b.s.bc.kwpu.allocated());
  EXPECT_EQ(b.s.bc.kwpu.extent(2), 1);
  EXPECT_EQ(b.s.inputs.nedginkn.extent(1), 10);
  EXPECT_EQ(b.s.inputs.nedginkn.extent(2), 4);
  EXPECT_EQ(b.s.print.jcorn.size(), 1);
  EXPECT_FALSE(b.s.matrix.jblsz1.allocated());
  EXPECT_FALSE(b.s.matrix.jblsz2.allocated());
}

TEST(StorageGlobalArrays, BlockSizeArraysOnlyForNegativeBlockCounts) {
  Bench b;
  Sizes z;
  z.nblok1 = 4;
  z.nblok2 = -20;
  apply_sizes(b.s, z);
  set_fix(b.s);
  EXPECT_FALSE(b.s.matrix.jblsz1.allocated());
  ASSERT_TRUE(b.s.matrix.jblsz2.allocated());
  EXPECT_EQ(b.s.matrix.jblsz2.size(), 20);
}

TEST(StorageGlobalArrays, ZeroFilled) {
  Bench b;
  apply_sizes(b.s, Sizes{});
  set_fix(b.s);
  // The nonzero fill comes before the release so that recycled heap memory may still hold 3.0. A
  // set_fix that left out the zero fill could otherwise pass on fresh pages that happen to be
  // zero.
  b.s.pans.ant.fill(3.0f);
  free_fix(b.s);
  set_fix(b.s);
  for (std::int64_t k = 0; k < b.s.pans.ant.size(); ++k) ASSERT_EQ(b.s.pans.ant.data()[k], 0.0f);
}

// A failure: the line, the flag, nothing after the line, and which arrays
// exist afterwards.
struct GlobalFailure {
  std::string array;
  Sizes sizes;
  std::string line;
  // May be null where the line alone is enough; the loop that runs the cases tests it before
  // calling.
  std::function<void(const State&)> check;
};

std::vector<GlobalFailure> failures() {
  const Sizes z;
  Sizes blocks = z;
  // jblsz1 is allocated for a negative count only, so its failure can't be provoked with the
  // default sizes.
  blocks.nblok1 = -20;
  return {
      {"npvnrm", z, "error allocating npvnrm(" + field(4) + ")",
       [](const State& s) {
         EXPECT_TRUE(s.inputs.kdmpd.allocated());
         EXPECT_FALSE(s.inputs.npvnrm.allocated());
         EXPECT_FALSE(s.inputs.i1nrm.allocated());
         // Only the six nsdmp arrays are counted, 6 * 4 * 3 = 72 bytes; the array that failed adds
         // nothing.
         EXPECT_EQ(s.pointers.nbytes, 6 * 4 * 3);
       }},
      {"nedginkn", z, "error allocating nedginkn(" + field(1000) + ",4)",
       [](const State& s) {
         EXPECT_TRUE(s.inputs.rwedgin.allocated());
         EXPECT_FALSE(s.print.jcorn.allocated());
       }},
      {"kwpl", z, "error allocating kwpl(" + field(10) + "," + field(5) + ")",
       [](const State& s) {
         EXPECT_TRUE(s.bc.kwpu.allocated());
         EXPECT_FALSE(s.bc.kwpl.allocated());
         EXPECT_FALSE(s.bc.kwpus.allocated());
       }},
      {"name", z, "error allocating name(" + field(5) + ")",
       [](const State& s) { EXPECT_FALSE(s.nets.komp.allocated()); }},
      {"x", z, "error allocating x(" + field(1200) + ",4)", nullptr},
      {"ant", z, "error allocating ant(" + field(1200) + ",3,3)", nullptr},
      {"xfs", z, "error allocating xfs(" + field(300) + ",4)", nullptr},
      {"dube", z, "error allocating dube(" + field(1000) + ",4,2)", nullptr},
      {"upzet", z, "error allocating upzet(" + field(1000) + ")", nullptr},
      {"kwj", z, "error allocating kwj(" + field(6) + "," + field(1000) + ",4)",
       [](const State& s) {
         EXPECT_TRUE(s.wakjmp.nwj.allocated());
         EXPECT_FALSE(s.wakjmp.kwj.allocated());
         EXPECT_FALSE(s.wakjmp.rwj.allocated());
       }},
      {"rwj", z, "error allocating rwj(" + field(6) + "," + field(1000) + ",4)",
       [](const State& s) { EXPECT_TRUE(s.wakjmp.kwj.allocated()); }},
      {"rwetch", z, "error allocating rwetch(" + field(300) + ",4)", nullptr},
      {"ildube", z, "error allocating ildube(" + field(1000) + ",4,2)", nullptr},
      {"istran", z, "error allocating istran(" + field(1000) + ",2)", nullptr},
      {"jblsz1", blocks, "error allocating jblsz1(" + field(20) + ")",
       [](const State& s) {
         EXPECT_TRUE(s.grdvel.w1lzad.allocated());
         EXPECT_FALSE(s.pdub.npd.allocated());
       }},
      {"kpd", z, "error allocating kpd(" + field(3) + "," + field(1000) + ")", nullptr},
      {"edgison", z, "error allocating edgison(" + field(1000) + ",4)", nullptr},
      {"kpedgp", z, "error allocating kpedgp(" + field(1000) + ")", nullptr},
      {"u2e", z, "error allocating u2e(" + field(1000) + ",4)",
       [](const State& s) {
         EXPECT_TRUE(s.tvbc.cp1e.allocated());
         EXPECT_FALSE(s.tvbc.cp2e.allocated());
       }},
  };
}

TEST(StorageGlobalArrays, FailureLinesAndWhatStays) {
  for (const GlobalFailure& f : failures()) {
    SCOPED_TRACE(f.array);
    Bench b;
    apply_sizes(b.s, f.sizes);
    b.s.fail_allocation_of = f.array;
    set_fix(b.s);
    // The failure line is the last one: neither the total nor the run time may follow it.
    EXPECT_EQ(b.take(), (std::vector<std::string>{
                            " allocate global arrays (except very large global arrays)", f.line}));
    EXPECT_EQ(b.s.const_.errflg, 1.0f);
    // The cap stays unset even when a late array such as u2e fails, while nwjmax is already set
    // when an early one such as npvnrm does. That fixes both places in the order of set_fix.
    EXPECT_EQ(b.s.matrix.mxiter, 0);
    EXPECT_EQ(b.s.wakjmp.nwjmax, 6);
    if (f.check) f.check(b.s);
  }
}

TEST(StorageGlobalArrays, ReleaseAfterPartialAllocation) {
  Bench b;
  apply_sizes(b.s, Sizes{});
  b.s.fail_allocation_of = "kwpl";
  set_fix(b.s);
  const std::int64_t counted = b.s.pointers.nbytes;
  // Drops the lines of the failed set_fix so that the next call returns those of free_fix alone.
  b.take();
  free_fix(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{
                          "", " deallocate global arrays (except very large global arrays)",
                          " free_fix run time = <t>", "", kRuleLine}));
  EXPECT_FALSE(b.s.inputs.npkdmp.allocated());
  EXPECT_FALSE(b.s.nabors.ngpsid.allocated());
  EXPECT_FALSE(b.s.bc.kwpu.allocated());
  // free_fix leaves the byte count as it was, so the count is no measure of what is still
  // allocated after a release.
  EXPECT_EQ(b.s.pointers.nbytes, counted);
}

TEST(StorageGlobalArrays, ReleaseOfNothing) {
  Bench b;
  apply_sizes(b.s, Sizes{});
  // Releasing without a prior set_fix is allowed and prints the same frame as a real release.
  free_fix(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{
                          "", " deallocate global arrays (except very large global arrays)",
                          " free_fix run time = <t>", "", kRuleLine}));
}

TEST(StorageGlobalArrays, ReleasesEverything) {
  Bench b;
  Sizes z;
  // Both counts are negative so that the two optional block size arrays exist and their release is
  // tested too.
  z.nblok1 = -2;
  z.nblok2 = -3;
  apply_sizes(b.s, z);
  set_fix(b.s);
  free_fix(b.s);
  EXPECT_FALSE(b.s.matrix.jblsz1.allocated());
  EXPECT_FALSE(b.s.matrix.jblsz2.allocated());
  EXPECT_FALSE(b.s.netsch.name.allocated());
  EXPECT_FALSE(b.s.tvbc.cp2e.allocated());
  // Everything is gone, so a second allocation succeeds again.
  set_fix(b.s);
  EXPECT_EQ(b.s.const_.errflg, 0.0f);
}

}  // namespace
}  // namespace vaskor::test
