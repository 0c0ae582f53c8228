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
void prepare_bench(Bench& b, int nsing, int kpfs = -1) {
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

const std::vector<std::string> kStencilHeadings = {" allocate ddpq arrays", " allocate ddpqe arrays",
                                                   " allocate ddpqc arrays", " allocate ddpqu arrays"};

// Bytes per body panel that set_ddpq adds: the count and point lists of
// mod_ddpq with its edge set (408), and per free-surface panel those of
// mod_ddpqc (312) and of mod_ddpqu with its seven points (424).
constexpr std::int64_t kPointBytes = 408 + 312 + 424;

TEST(StorageStencils, PointCapacitiesAndExtents) {
  Bench b;
  prepare_bench(b, 10, 6);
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
    prepare_bench(b, c.nsing, c.kpfs);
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

// The bytes of the stencil arrays allocated now, measured from their
// extents and element sizes, apart from the count the steps keep.
struct Held {
  std::int64_t bytes = 0;
  template <class T, int N>
  void operator()(const shared::Array<T, N>& a) {
    if (!a.allocated()) return;
    std::int64_t n = static_cast<std::int64_t>(sizeof(T));
    for (int d = 1; d <= N; ++d) n *= a.extent(d);
    bytes += n;
  }
  void operator()(const StencilSet& s) {
    for (const I1* a : {&s.ndd, &s.ndd2, &s.ndb, &s.ndb2}) (*this)(*a);
    for (const I2* a : {&s.kdd, &s.kdd2, &s.kdb, &s.kdb2}) (*this)(*a);
    for (const R2* a : {&s.dd, &s.ddx, &s.ddy, &s.ddz, &s.dd2, &s.db, &s.dbx, &s.dby, &s.dbz, &s.db2})
      (*this)(*a);
  }
  void operator()(const EdgeStencilSet& s) {
    for (const I1* a : {&s.ndde, &s.ndbe}) (*this)(*a);
    for (const I2* a : {&s.kdde, &s.kdbe}) (*this)(*a);
    for (const R2* a : {&s.dde, &s.dbe}) (*this)(*a);
  }
};

// The bytes held by each stencil module: the central stencils, their edge
// set, the copy and the upwind stencils.
struct Modules {
  std::int64_t central = 0, edge = 0, copy = 0, upwind = 0;
  std::int64_t total() const { return central + edge + copy + upwind; }
  Modules operator-(const Modules& o) const {
    return {central - o.central, edge - o.edge, copy - o.copy, upwind - o.upwind};
  }
};

Modules held_bytes(const State& s) {
  const auto of = [](const auto&... sets) {
    Held h;
    (h(sets), ...);
    return h.bytes;
  };
  return {of(s.ddpq.p, s.ddpq.q), of(s.ddpq.pe, s.ddpq.qe), of(s.ddpqc.p, s.ddpqc.q),
          of(s.ddpqu.p, s.ddpqu.q)};
}

// The bytes each step counts, and those its arrays hold, for a grid line
// of nsing panels whose first kpfs are free-surface panels.
struct Counted {
  std::int64_t points, terms;  // the count's growth in each step
  Modules held_points, held_terms;  // what each step's arrays hold
};

Counted counted(int nsing, int kpfs, bool edgpts = false, int term_room = 0) {
  Bench b;
  prepare_bench(b, nsing, kpfs);
  b.s.tvbc.edgpts = edgpts;
  b.s.term_room = term_room;
  line_of_panels(b, 4, 2);
  b.s.pointers.nbytes = 500;  // what set_fix counted before
  set_ddpq(b.s);
  Counted c{};
  c.points = b.s.pointers.nbytes - 500;
  c.held_points = held_bytes(b.s);
  set_ddpq_terms(b.s);
  c.terms = b.s.pointers.nbytes - 500 - c.points;
  c.held_terms = held_bytes(b.s) - c.held_points;
  EXPECT_EQ(b.s.const_.errflg, 0.0f);
  return c;
}

// What each step adds to the count is what its arrays hold, measured from
// their extents, however the panels split between the hull and the free
// surface; nothing when there are no panels.
TEST(StorageStencils, TheCountIsWhatTheArraysHold) {
  const struct {
    int nsing, kpfs;
    bool edgpts = false;
  } sizes[] = {{0, 0}, {1, 1}, {1, 0}, {7, 3}, {1000, 1000}, {1000, 600}, {1000, 600, true}};
  for (const auto& z : sizes) {
    SCOPED_TRACE(std::to_string(z.nsing) + " " + std::to_string(z.kpfs) + " " +
                 std::to_string(z.edgpts));
    const Counted c = counted(z.nsing, z.kpfs, z.edgpts);
    EXPECT_EQ(c.points, c.held_points.total());
    EXPECT_EQ(c.terms, c.held_terms.total());
    if (z.nsing == 0) {
      EXPECT_EQ(c.points + c.terms, 0) << "no panels, no stencil storage";
    } else {
      EXPECT_GT(c.points, 0);
      EXPECT_GT(c.terms, 0);
    }
  }
}

// A step stopped by a failing array has counted the arrays it allocated
// before it, and no other: those of each module in turn.
TEST(StorageStencils, AFailureLeavesTheCountOfWhatWasAllocated) {
  for (const char* array : {"nddp", "ddq2", "nddpe", "kddqe", "nddpc", "ddq2c", "nddpu", "ddqyu"}) {
    SCOPED_TRACE(array);
    Bench b;
    prepare_bench(b, 100, 40);
    b.s.fail_allocation_of = array;
    set_ddpq(b.s);
    EXPECT_EQ(b.s.const_.errflg, 1.0f);
    EXPECT_EQ(b.s.pointers.nbytes, held_bytes(b.s).total());
  }
  for (const char* array : {"kdbp", "dbqz", "kdbpe", "dbqe", "kdbp2c", "dbqxc", "kdbpu", "dbq2u"}) {
    SCOPED_TRACE(array);
    Bench b;
    prepare_bench(b, 100, 40);
    b.s.tvbc.edgpts = true;
    line_of_panels(b, 4, 2);
    set_ddpq(b.s);
    b.s.fail_allocation_of = array;
    set_ddpq_terms(b.s);
    EXPECT_EQ(b.s.const_.errflg, 1.0f);
    EXPECT_EQ(b.s.pointers.nbytes, held_bytes(b.s).total());
  }
}

// The central stencils and their edge set keep so much per body panel, the
// copy and the upwind stencils so much per free-surface panel, and none of
// them anything that does not grow with its panels: the bytes of any size
// follow from those of one hull panel and one free-surface panel. The copy
// holds per panel what the central stencils hold. The term lists grow in
// proportion to their capacity.
void expect_in_proportion(const Modules& m, const Modules& hull, const Modules& fs, int nsing,
                          int kpfs) {
  EXPECT_EQ(m.central, nsing * hull.central);
  EXPECT_EQ(m.edge, nsing * hull.edge);
  EXPECT_EQ(m.copy, kpfs * fs.copy);
  EXPECT_EQ(m.upwind, kpfs * fs.upwind);
}

TEST(StorageStencils, TheStorageGrowsInProportionToThePanels) {
  // With the term room of the test hook every size has the same capacity.
  const Counted hull = counted(1, 0, true, 12);
  const Counted fs = counted(1, 1, true, 12);
  for (const Modules* m : {&hull.held_points, &hull.held_terms}) {
    EXPECT_GT(m->central, 0);
    EXPECT_GT(m->edge, 0);
    EXPECT_EQ(m->copy, 0) << "a hull panel keeps no copy";
    EXPECT_EQ(m->upwind, 0) << "nor upwind stencils";
  }
  for (const Modules* m : {&fs.held_points, &fs.held_terms}) {
    EXPECT_EQ(m->copy, m->central) << "the copy of the central stencils";
    EXPECT_GT(m->upwind, 0);
  }
  const struct {
    int nsing, kpfs;
  } sizes[] = {{2, 0}, {2, 2}, {10, 3}, {1000, 600}, {1000, 1000}, {4321, 17}};
  for (const auto& z : sizes) {
    SCOPED_TRACE(std::to_string(z.nsing) + " " + std::to_string(z.kpfs));
    const Counted c = counted(z.nsing, z.kpfs, true, 12);
    expect_in_proportion(c.held_points, hull.held_points, fs.held_points, z.nsing, z.kpfs);
    expect_in_proportion(c.held_terms, hull.held_terms, fs.held_terms, z.nsing, z.kpfs);
    EXPECT_EQ(c.points, c.held_points.total());
    EXPECT_EQ(c.terms, c.held_terms.total());
  }
  // Twice the term capacity, twice the term lists; the point lists stay.
  const Counted wide = counted(1000, 600, true, 24);
  const Counted narrow = counted(1000, 600, true, 12);
  EXPECT_EQ(wide.terms, 2 * narrow.terms);
  EXPECT_EQ(wide.points, narrow.points);
}

TEST(StorageStencils, PrintsItsFrame) {
  Bench b;
  prepare_bench(b, 1000);
  b.s.pointers.nbytes = 1234;
  set_ddpq(b.s);
  std::vector<std::string> expected = kStencilHeadings;
  expected.insert(expected.end(), {total_line(1234 + kPointBytes * 1000),
                                   " set_ddpq run time = <t>", "", kRuleLine});
  EXPECT_EQ(b.take(), expected);
}

TEST(StorageStencils, RunsWhateverTheFlagSays) {
  Bench b;
  prepare_bench(b, 4);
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
    prepare_bench(b, 1000, 600);
    line_of_panels(b, 4, 2);
    for (int k = 1; k <= 1000; ++k) b.s.pdub.npd(k) = 3;
    b.s.fail_allocation_of = c.array;
    set_ddpq(b.s);
    if (c.terms) {
      EXPECT_EQ(b.s.const_.errflg, 0.0f);
      b.take();
      set_ddpq_terms(b.s);
    }
    std::vector<std::string> expected(kStencilHeadings.begin(), kStencilHeadings.begin() + c.headings);
    expected.push_back(c.line);
    EXPECT_EQ(b.take(), expected);
    EXPECT_EQ(b.s.const_.errflg, 1.0f);
  }
}

TEST(StorageStencils, FirstArrayFailsWithNothingCounted) {
  Bench b;
  prepare_bench(b, 1000);
  b.s.pointers.nbytes = 77;
  b.s.fail_allocation_of = "nddp";
  set_ddpq(b.s);
  EXPECT_EQ(b.s.pointers.nbytes, 77);
  EXPECT_FALSE(b.s.ddpq.p.ndd.allocated());
}

TEST(StorageStencils, FailureAtTheUpwindSetKeepsTheOthers) {
  Bench b;
  prepare_bench(b, 1000);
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
  prepare_bench(b, 10);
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
  prepare_bench(b, 3);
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
