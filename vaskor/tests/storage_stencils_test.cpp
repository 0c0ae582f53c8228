// The doublet-gradient stencil storage: capacities, byte counts per module,
// failure lines with each module's own capacity, and the release. set_ddpq
// allocates the counts and point lists; set_ddpq_terms the term lists, with
// the capacity that the couplings and wake jumps of the connectivity give.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "storage_bench.hpp"

namespace vaskor::test {
namespace {

// What set_fix leaves for set_ddpq: the two capacities it sets first. The
// first kpfs body panels are free-surface panels (all by default).
void prepare(Bench& b, int nsing, int kpfs = -1) {
  b.s.nets.nsing = nsing;
  b.s.nets.kpfs = kpfs < 0 ? nsing : kpfs;
  b.s.wakjmp.nwjmax = 6;
  b.s.pdub.npdmax = 3;
}

// What the connectivity leaves for set_ddpq_terms: body panels 1 to nsing
// in one grid line through sides `back` and `ahead` (4 and 2 along xsi, 1
// and 3 along zeta), each panel entered through the side that faces its
// neighbour; one coupling (the panel itself) and no wake jump.
void line_of_panels(Bench& b, int back, int ahead) {
  auto& s = b.s;
  const int n = s.nets.nsing;
  s.nabors.nvlpan.allocate(n, 4);
  s.nabors.nvlsid.allocate(n, 4);
  s.pdub.npd.allocate(n);
  s.wakjmp.nwj.allocate(n, 4);
  for (int k = 1; k <= n; ++k) {
    s.pdub.npd(k) = 1;
    if (k > 1) {
      s.nabors.nvlpan(k, back) = k - 1;
      s.nabors.nvlsid(k, back) = ahead;
    }
    if (k < n) {
      s.nabors.nvlpan(k, ahead) = k + 1;
      s.nabors.nvlsid(k, ahead) = back;
    }
  }
}

const std::vector<std::string> kHeadings = {" allocate ddpq arrays", " allocate ddpqe arrays",
                                            " allocate ddpqc arrays", " allocate ddpqu arrays"};

// Bytes per body panel that set_ddpq adds: the count and point lists of
// mod_ddpq with its edge set (408), and per free-surface panel those of
// mod_ddpqc (312) and of mod_ddpqu with its seven points (424).
constexpr std::int64_t kPointBytes = 408 + 312 + 424;

// Bytes that set_ddpq_terms adds: 14 term lists for every body panel, and
// the edge set's 4 with edge points on; 14 and 14 for every free-surface
// panel.
std::int64_t term_bytes(const State& s) {
  const std::int64_t nsing = s.nets.nsing, kpfs = s.nets.kpfs;
  const std::int64_t edge = s.tvbc.edgpts ? nsing : 0;
  return 4 * (s.ddpq.ndbmax * (14 * nsing + 4 * edge) +
              (14 * s.ddpqc.ndbmaxc + 14 * s.ddpqu.ndbmaxu) * kpfs);
}

TEST(StorageStencils, PointCapacitiesAndExtents) {
  Bench b;
  prepare(b, 10, 6);
  set_ddpq(b.s);
  EXPECT_EQ(b.s.ddpq.nddmax, 5);
  EXPECT_EQ(b.s.ddpqc.nddmaxc, 5);
  EXPECT_EQ(b.s.ddpqu.nddmaxu, 7);
  EXPECT_EQ(b.s.ddpq.qe.dde.extent(1), 5);
  EXPECT_EQ(b.s.ddpqu.p.kdd.extent(1), 7);
  EXPECT_EQ(b.s.ddpq.q.dd2.extent(2), 10);
  EXPECT_EQ(b.s.ddpq.pe.ndde.extent(1), 10);
  EXPECT_EQ(b.s.ddpqc.q.dd2.extent(2), 6) << "the copy set holds the free-surface panels";
  EXPECT_EQ(b.s.ddpqu.q.ndb.extent(1), 6) << "the upwind set holds the free-surface panels";
  EXPECT_FALSE(b.s.ddpq.p.kdb.allocated()) << "the term lists wait for the connectivity";
  EXPECT_FALSE(b.s.ddpqu.q.db2.allocated());
  EXPECT_EQ(b.s.ddpq.ndbmax, 0);
}

// The term capacity: the most terms a stencil along either grid line can
// hold, the panel and two neighbours each way with their couplings and the
// wake jumps crossed, and no more than the capacities of the connectivity
// allow (4 nwjmax + 5 npdmax, 6 nwjmax + 7 npdmax for the upwind set). The
// copy and upwind sets take the most of the free-surface panels.
TEST(StorageStencils, TermCapacityFromTheConnectivity) {
  const struct {
    const char* name;
    int nsing;
    bool zeta;
    std::function<void(State&)> tables;
    int central, upwind;
    int kpfs = -1;  // all free-surface panels
    int copy = -1;  // as central
  } cases[] = {
      {"a lone panel", 1, false, {}, 1, 1},
      {"two panels", 2, false, {}, 2, 2},
      {"a line of five", 5, false, {}, 5, 5},
      {"a line of five along zeta", 5, true, {}, 5, 5},
      {"edge points on", 5, false, [](State& s) { s.tvbc.edgpts = true; }, 6, 6},
      {"three couplings of the middle panel", 5, false, [](State& s) { s.pdub.npd(3) = 3; }, 7, 7},
      // Panel 2: itself, panel 1, then 3 and 4 beyond side 2 of panel 2.
      {"two jumps on side 2 of panel 2", 5, false, [](State& s) { s.wakjmp.nwj(2, 2) = 2; }, 8, 8},
      // Panel 2: itself, panel 1 across one jump, 3 and 4 across the other.
      {"jumps on both sides of panel 2", 5, false,
       [](State& s) { s.wakjmp.nwj(2, 2) = s.wakjmp.nwj(2, 4) = 1; }, 7, 7},
      {"the test hook's room", 5, false, [](State& s) { s.term_room = 12; }, 12, 12},
      // The middle panel: 3 + 2 * (3 + 6 + 3 + 6 + 6) = 51.
      {"every coupling and jump the connectivity holds", 5, false,
       [](State& s) {
         for (int k = 1; k <= 5; ++k) {
           s.pdub.npd(k) = 3;
           for (int side = 1; side <= 4; ++side) s.wakjmp.nwj(k, side) = 6;
         }
       },
       39, 51},
      // Panels 1 and 2 on the free surface: panel 2 takes four terms, the
      // hull panel 3 seven.
      {"three couplings of the last hull panel", 5, false, [](State& s) { s.pdub.npd(5) = 3; }, 7,
       4, 2, 4},
      {"no free surface", 5, false, {}, 5, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bench b;
    prepare(b, c.nsing, c.kpfs);
    line_of_panels(b, c.zeta ? 1 : 4, c.zeta ? 3 : 2);
    if (c.tables) c.tables(b.s);
    set_ddpq(b.s);
    b.take();
    set_ddpq_terms(b.s);
    EXPECT_EQ(b.take(), std::vector<std::string>{}) << "set_ddpq_terms prints nothing";
    const int copy = c.copy < 0 ? c.central : c.copy;
    EXPECT_EQ(b.s.ddpq.ndbmax, c.central);
    EXPECT_EQ(b.s.ddpqc.ndbmaxc, copy);
    EXPECT_EQ(b.s.ddpqu.ndbmaxu, c.upwind);
    EXPECT_EQ(b.s.ddpq.p.kdb.extent(1), c.central);
    EXPECT_EQ(b.s.ddpq.qe.dbe.extent(1), c.central);
    EXPECT_EQ(b.s.ddpqc.q.dbx.extent(1), copy);
    EXPECT_EQ(b.s.ddpqu.q.db2.extent(1), c.upwind);
    EXPECT_EQ(b.s.ddpq.p.kdb.extent(2), c.nsing);
    EXPECT_EQ(b.s.ddpq.qe.dbe.extent(2), b.s.tvbc.edgpts ? c.nsing : 0)
        << "the edge stencils take terms only with edge points on";
    EXPECT_EQ(b.s.ddpqu.p.kdb.extent(2), b.s.nets.kpfs);
  }
}

// Bytes per body panel and per free-surface panel of the two steps,
// measured by failing the first array of the next module.
TEST(StorageStencils, BytesPerPanel) {
  const struct {
    int nsing, kpfs;
    bool edgpts = false;
  } sizes[] = {{0, 0}, {1, 1}, {1, 0}, {1000, 1000}, {1000, 600}, {1000, 600, true}};
  for (const auto& z : sizes) {
    SCOPED_TRACE(std::to_string(z.nsing) + " " + std::to_string(z.kpfs) + " " +
                 std::to_string(z.edgpts));
    const auto bytes_before = [&](const std::string& array) {
      Bench b;
      prepare(b, z.nsing, z.kpfs);
      b.s.pointers.nbytes = 500;  // what set_fix counted before
      b.s.fail_allocation_of = array;
      set_ddpq(b.s);
      return b.s.pointers.nbytes - 500;
    };
    EXPECT_EQ(bytes_before("nddpc"), 408 * z.nsing);
    EXPECT_EQ(bytes_before("nddpu") - bytes_before("nddpc"), 312 * z.kpfs);
    EXPECT_EQ(bytes_before(""), 408 * z.nsing + (312 + 424) * z.kpfs);

    Bench b;
    prepare(b, z.nsing, z.kpfs);
    b.s.tvbc.edgpts = z.edgpts;
    line_of_panels(b, 4, 2);
    set_ddpq(b.s);
    const std::int64_t points = b.s.pointers.nbytes;
    set_ddpq_terms(b.s);
    EXPECT_EQ(b.s.pointers.nbytes - points, term_bytes(b.s));
  }
}

TEST(StorageStencils, PrintsItsFrame) {
  Bench b;
  prepare(b, 1000);
  b.s.pointers.nbytes = 1234;
  set_ddpq(b.s);
  std::vector<std::string> expected = kHeadings;
  expected.insert(expected.end(), {total_line(1234 + kPointBytes * 1000),
                                   " set_ddpq run time = <t>", "", kRuleLine});
  EXPECT_EQ(b.take(), expected);
}

TEST(StorageStencils, RunsWhateverTheFlagSays) {
  Bench b;
  prepare(b, 4);
  b.s.const_.errflg = 1.0f;  // left by a failed set_fix
  set_ddpq(b.s);
  EXPECT_TRUE(b.s.ddpqu.q.dd2.allocated());
  EXPECT_EQ(b.s.const_.errflg, 1.0f);
}

// A failing array of either step: the headings set_ddpq printed before it
// (set_ddpq_terms prints none) and the failure line with the extents,
// the term lists with the capacity of their own module.
TEST(StorageStencils, FailureLines) {
  const struct {
    std::string array;
    bool terms;    // an array of set_ddpq_terms
    int headings;  // headings printed before the line
    std::string line;
  } cases[] = {
      {"nddp", false, 1, "error allocating nddp(" + field(1000) + ")"},
      {"kddp", false, 1, "error allocating kddp(" + field(5) + "," + field(1000) + ")"},
      {"ddq2", false, 1, "error allocating ddq2(" + field(5) + "," + field(1000) + ")"},
      {"ndbqe", false, 2, "error allocating ndbqe(" + field(1000) + ")"},
      {"kddpc", false, 3, "error allocating kddpc(" + field(5) + "," + field(600) + ")"},
      {"nddpu", false, 4, "error allocating nddpu(" + field(600) + ")"},
      {"kddpu", false, 4, "error allocating kddpu(" + field(7) + "," + field(600) + ")"},
      {"ndbq2u", false, 4, "error allocating ndbq2u(" + field(600) + ")"},
      // A line of panels with three couplings each: 15 terms.
      {"dbpx", true, 0, "error allocating dbpx(" + field(15) + "," + field(1000) + ")"},
      // Without edge points the edge set holds no terms.
      {"kdbqe", true, 0, "error allocating kdbqe(" + field(15) + "," + field(0) + ")"},
      {"dbpxc", true, 0, "error allocating dbpxc(" + field(15) + "," + field(600) + ")"},
      {"kdbpu", true, 0, "error allocating kdbpu(" + field(15) + "," + field(600) + ")"},
      {"dbq2u", true, 0, "error allocating dbq2u(" + field(15) + "," + field(600) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.array);
    Bench b;
    prepare(b, 1000, 600);
    line_of_panels(b, 4, 2);
    for (int k = 1; k <= 1000; ++k) b.s.pdub.npd(k) = 3;
    b.s.fail_allocation_of = c.array;
    set_ddpq(b.s);
    if (c.terms) {
      EXPECT_EQ(b.s.const_.errflg, 0.0f);
      b.take();
      set_ddpq_terms(b.s);
    }
    std::vector<std::string> expected(kHeadings.begin(), kHeadings.begin() + c.headings);
    expected.push_back(c.line);
    EXPECT_EQ(b.take(), expected);
    EXPECT_EQ(b.s.const_.errflg, 1.0f);
  }
}

TEST(StorageStencils, FirstArrayFailsWithNothingCounted) {
  Bench b;
  prepare(b, 1000);
  b.s.pointers.nbytes = 77;
  b.s.fail_allocation_of = "nddp";
  set_ddpq(b.s);
  EXPECT_EQ(b.s.pointers.nbytes, 77);
  EXPECT_FALSE(b.s.ddpq.p.ndd.allocated());
}

TEST(StorageStencils, FailureAtTheUpwindSetKeepsTheOthers) {
  Bench b;
  prepare(b, 1000);
  b.s.fail_allocation_of = "nddpu";
  set_ddpq(b.s);
  EXPECT_EQ(b.s.pointers.nbytes, (408 + 312) * 1000);
  EXPECT_TRUE(b.s.ddpq.qe.dde.allocated());
  EXPECT_TRUE(b.s.ddpqc.q.dd2.allocated());
  EXPECT_FALSE(b.s.ddpqu.p.ndd.allocated());
  EXPECT_EQ(b.s.ddpqu.nddmaxu, 7);
  b.take();

  free_ddpq(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{
                          "", " deallocate mod_ddpq arrays", "", " deallocate mod_ddpqe arrays", "",
                          " deallocate mod_ddpqc arrays", "", " free_ddpq run time = <t>", "",
                          kRuleLine}));
  EXPECT_FALSE(b.s.ddpq.p.ndd.allocated());
  EXPECT_FALSE(b.s.ddpq.qe.dde.allocated());
  EXPECT_FALSE(b.s.ddpqc.q.dd2.allocated());
  EXPECT_EQ(b.s.pointers.nbytes, (408 + 312) * 1000);
}

// A failing term list leaves the lists before it allocated; free_ddpq
// releases those with the rest.
TEST(StorageStencils, FailureInTheTermListsKeepsWhatCameBefore) {
  Bench b;
  prepare(b, 10);
  line_of_panels(b, 4, 2);
  set_ddpq(b.s);
  b.s.fail_allocation_of = "kdbpc";
  set_ddpq_terms(b.s);
  EXPECT_EQ(b.s.pointers.nbytes, (kPointBytes + 4 * 14 * 5) * 10);
  EXPECT_TRUE(b.s.ddpq.qe.kdbe.allocated());
  EXPECT_TRUE(b.s.ddpqc.p.ndb.allocated());
  EXPECT_FALSE(b.s.ddpqc.p.kdb.allocated());
  EXPECT_FALSE(b.s.ddpqu.p.kdb.allocated());
  EXPECT_EQ(b.s.const_.errflg, 1.0f);
  free_ddpq(b.s);
  EXPECT_FALSE(b.s.ddpq.qe.kdbe.allocated());
  EXPECT_FALSE(b.s.ddpqc.p.ndb.allocated());
}

TEST(StorageStencils, ReleaseOfEverythingAndOfNothing) {
  Bench b;
  prepare(b, 3);
  line_of_panels(b, 4, 2);
  free_ddpq(b.s);
  const std::vector<std::string> frame = b.take();
  set_ddpq(b.s);
  set_ddpq_terms(b.s);
  const std::int64_t counted = b.s.pointers.nbytes;
  b.take();
  free_ddpq(b.s);
  EXPECT_EQ(b.take(), frame);
  EXPECT_FALSE(b.s.ddpqu.q.db2.allocated());
  EXPECT_FALSE(b.s.ddpq.pe.ndde.allocated());
  EXPECT_FALSE(b.s.ddpq.pe.dbe.allocated());
  EXPECT_EQ(b.s.pointers.nbytes, counted);
}

}  // namespace
}  // namespace vaskor::test
