// The doublet-gradient stencil storage: capacities, byte counts per module,
// failure lines with each module's own capacity, and the release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage_bench.hpp"

namespace vaskor::test {
namespace {

// What set_fix leaves for set_ddpq: the two capacities it sets first.
void prepare(Bench& b, int nsing) {
  b.s.nets.nsing = nsing;
  b.s.wakjmp.nwjmax = 6;
  b.s.pdub.npdmax = 3;
}

const std::vector<std::string> kHeadings = {" allocate ddpq arrays", " allocate ddpqe arrays",
                                            " allocate ddpqc arrays", " allocate ddpqu arrays"};

TEST(StorageStencils, CapacitiesAndExtents) {
  Bench b;
  prepare(b, 10);
  set_ddpq(b.s);
  EXPECT_EQ(b.s.ddpq.nddmax, 5);
  EXPECT_EQ(b.s.ddpq.ndbmax, 39);
  EXPECT_EQ(b.s.ddpqc.nddmaxc, 5);
  EXPECT_EQ(b.s.ddpqc.ndbmaxc, 39);
  EXPECT_EQ(b.s.ddpqu.nddmaxu, 7);
  EXPECT_EQ(b.s.ddpqu.ndbmaxu, 57);
  EXPECT_EQ(b.s.ddpq.p.kdb.extent(1), 39);
  EXPECT_EQ(b.s.ddpq.qe.dde.extent(1), 5);
  EXPECT_EQ(b.s.ddpqu.p.kdd.extent(1), 7);
  EXPECT_EQ(b.s.ddpqu.q.dbx.extent(1), 57);
  EXPECT_EQ(b.s.ddpqc.q.db2.extent(2), 10);
}

// Bytes per body panel of the three modules, measured by failing the first
// array of the next module.
TEST(StorageStencils, BytesPerBodyPanel) {
  for (const int nsing : {0, 1, 1000}) {
    SCOPED_TRACE(nsing);
    const auto bytes_before = [&](const std::string& array) {
      Bench b;
      prepare(b, nsing);
      b.s.pointers.nbytes = 500;  // what set_fix counted before
      b.s.fail_allocation_of = array;
      set_ddpq(b.s);
      return b.s.pointers.nbytes - 500;
    };
    EXPECT_EQ(bytes_before("nddpc"), 3216 * nsing);
    EXPECT_EQ(bytes_before("nddpu") - bytes_before("nddpc"), 2496 * nsing);
    EXPECT_EQ(bytes_before(""), 9328 * nsing);
  }
}

TEST(StorageStencils, PrintsItsFrame) {
  Bench b;
  prepare(b, 1000);
  b.s.pointers.nbytes = 1234;
  set_ddpq(b.s);
  std::vector<std::string> expected = kHeadings;
  expected.insert(expected.end(), {total_line(1234 + 9328000), " set_ddpq run time = <t>", "",
                                   kRuleLine});
  EXPECT_EQ(b.take(), expected);
}

TEST(StorageStencils, RunsWhateverTheFlagSays) {
  Bench b;
  prepare(b, 4);
  b.s.const_.errflg = 1.0f;  // left by a failed set_fix
  set_ddpq(b.s);
  EXPECT_TRUE(b.s.ddpqu.q.db2.allocated());
  EXPECT_EQ(b.s.const_.errflg, 1.0f);
}

TEST(StorageStencils, FailureLines) {
  const struct {
    std::string array;
    int headings;  // headings printed before the line
    std::string line;
  } cases[] = {
      {"nddp", 1, "error allocating nddp(" + field(1000) + ")"},
      {"kddp", 1, "error allocating kddp(" + field(5) + "," + field(1000) + ")"},
      {"dbpx", 1, "error allocating dbpx(" + field(39) + "," + field(1000) + ")"},
      {"ddq2", 1, "error allocating ddq2(" + field(5) + "," + field(1000) + ")"},
      {"ndbqe", 2, "error allocating ndbqe(" + field(1000) + ")"},
      {"kdbqe", 2, "error allocating kdbqe(" + field(39) + "," + field(1000) + ")"},
      {"kddpc", 3, "error allocating kddpc(" + field(5) + "," + field(1000) + ")"},
      {"dbpxc", 3, "error allocating dbpxc(" + field(39) + "," + field(1000) + ")"},
      {"nddpu", 4, "error allocating nddpu(" + field(1000) + ")"},
      {"kddpu", 4, "error allocating kddpu(" + field(7) + "," + field(1000) + ")"},
      {"kdbpu", 4, "error allocating kdbpu(" + field(57) + "," + field(1000) + ")"},
      {"dbpxu", 4, "error allocating dbpxu(" + field(57) + "," + field(1000) + ")"},
      {"dbq2u", 4, "error allocating dbq2u(" + field(57) + "," + field(1000) + ")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.array);
    Bench b;
    prepare(b, 1000);
    b.s.fail_allocation_of = c.array;
    set_ddpq(b.s);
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
  EXPECT_EQ(b.s.pointers.nbytes, (3216 + 2496) * 1000);
  EXPECT_TRUE(b.s.ddpq.qe.dbe.allocated());
  EXPECT_TRUE(b.s.ddpqc.q.db2.allocated());
  EXPECT_FALSE(b.s.ddpqu.p.ndd.allocated());
  EXPECT_EQ(b.s.ddpqu.nddmaxu, 7);
  b.take();

  free_ddpq(b.s);
  EXPECT_EQ(b.take(), (std::vector<std::string>{
                          "", " deallocate mod_ddpq arrays", "", " deallocate mod_ddpqe arrays", "",
                          " deallocate mod_ddpqc arrays", "", " free_ddpq run time = <t>", "",
                          kRuleLine}));
  EXPECT_FALSE(b.s.ddpq.p.ndd.allocated());
  EXPECT_FALSE(b.s.ddpq.qe.dbe.allocated());
  EXPECT_FALSE(b.s.ddpqc.q.db2.allocated());
  EXPECT_EQ(b.s.pointers.nbytes, (3216 + 2496) * 1000);
}

TEST(StorageStencils, ReleaseOfEverythingAndOfNothing) {
  Bench b;
  prepare(b, 3);
  free_ddpq(b.s);
  const std::vector<std::string> frame = b.take();
  set_ddpq(b.s);
  const std::int64_t counted = b.s.pointers.nbytes;
  b.take();
  free_ddpq(b.s);
  EXPECT_EQ(b.take(), frame);
  EXPECT_FALSE(b.s.ddpqu.q.db2.allocated());
  EXPECT_FALSE(b.s.ddpq.pe.ndde.allocated());
  EXPECT_EQ(b.s.pointers.nbytes, counted);
}

}  // namespace
}  // namespace vaskor::test
