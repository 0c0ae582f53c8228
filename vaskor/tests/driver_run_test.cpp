// The run driver end to end: the printed frame of a run from the banner to
// the total time, the byte totals of every allocation group, and the path
// of an allocation failure in each group (its line, the release of what
// exists, the total time and a failure status).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"
#include "version.hpp"

namespace vaskor::test {
namespace {

const std::string kRule = " ****************************************";

// One flat configuration network of 3 by 3 points: 4 body panels, one
// network, no free surface, no wake, no lists.
Deck titled_plate() {
  Deck d;
  d.title = "one plate";
  d.networks.push_back(grid(2, "plate", 3, 3, [](int i, int j) {
    return Point{1.0 * (i - 1), 0.0, 1.0 * (j - 1)};
  }));
  return d;
}

std::vector<std::string> banner() {
  const std::string stars = " *******************************************************";
  return {"",
          std::string(" VASKOR_") + kVersion + "  " + kDescription,
          "",
          stars,
          "",
          std::string("      vaskor  ") + kDescriptionLower,
          "",
          std::string("      version ") + kVersion + ", released " + kReleaseDate,
          "",
          stars};
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The release tail of every run: the stencils, the global arrays and the
// matrix arrays, then the total time.
const std::vector<std::string> kReleaseTail = {
    "",
    " deallocate mod_ddpq arrays",
    "",
    " deallocate mod_ddpqe arrays",
    "",
    " deallocate mod_ddpqc arrays",
    "",
    " free_ddpq run time = <t>",
    "",
    kRule,
    "",
    " deallocate global arrays (except very large global arrays)",
    " free_fix run time = <t>",
    "",
    kRule,
    "",
    " deallocate very large matrix arrays",
    " free_mem run time = <t>",
    "",
    kRule,
    "",
    " total vaskor run time = <t>",
    "",
};

std::vector<std::string> first_lines(const std::vector<std::string>& all, size_t n) {
  return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min(n, all.size()))};
}

std::vector<std::string> last_lines(const std::vector<std::string>& all, size_t n) {
  return {all.end() - static_cast<std::ptrdiff_t>(std::min(n, all.size())), all.end()};
}

std::vector<std::string> memory_totals(const std::string& output) {
  std::vector<std::string> v;
  for (const auto& l : lines_of(output))
    if (l.rfind(" total bytes of memory now allocated =", 0) == 0) v.push_back(l);
  return v;
}

TEST(RunFrame, BannerScanAndAllocationOfTheGlobalGroups) {
  TempDir dir;
  CaseResult r = run_program(titled_plate().text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // Global arrays of 4 body panels in one network: input lists 16*4 + 32,
  // networks and bc 240*4 + 88, panels 192*4 + 224*4, wake jumps to
  // coplanar wakes 760*4, edge conditions 304*4: 7064. The stencils' counts
  // and point lists add 408*4 (the copy and upwind sets hold the free-surface
  // panels, none here).
  const std::vector<std::string> expected =
      banner() + std::vector<std::string>{
                     "",
                     " scan input to determine global memory allocation parameters",
                     " input0 run time = <t>",
                     " ingeo0 run time = <t>",
                     " allocate global arrays (except very large global arrays)",
                     " total bytes of memory now allocated =             7064",
                     " set_fix run time = <t>",
                     " allocate ddpq arrays",
                     " allocate ddpqe arrays",
                     " allocate ddpqc arrays",
                     " allocate ddpqu arrays",
                     " total bytes of memory now allocated =             8696",
                     " set_ddpq run time = <t>",
                     "",
                     kRule,
                     "",
                     " one plate",
                 };
  const auto all = lines_of(mask_times(r.output));
  EXPECT_EQ(first_lines(all, expected.size()), expected);
  EXPECT_EQ(last_lines(all, kReleaseTail.size()), kReleaseTail);
}

TEST(RunFrame, ByteTotalsOfOnePlate) {
  TempDir dir;
  CaseResult r = run_program(titled_plate().text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // set_vel adds 24*4. The central stencils' 14 term lists follow (the edge
  // set has none without edge points), of 2 terms (a panel and its one
  // neighbour along each grid line): 112*4.
  // set_mem, with 4 unknowns in one block: asig, adub and amat 64 each,
  // xrhs 16, two relation arrays of 144*4 entries (4608; those of the
  // edge-doublet terms are empty without edge points), four of 4 (64), the
  // block tables 5*2*4 = 40 and dinv 8*16 = 128. set_post adds 192*4 +
  // 24 + 108*2 + 72 + 16*4 = 1144; free_vel and free_post take their
  // groups back.
  const std::vector<std::string> expected = {
      " total bytes of memory now allocated =             7064",
      " total bytes of memory now allocated =             8696",
      " total bytes of memory now allocated =             8792",
      " total bytes of memory now allocated =            14288",
      " total bytes of memory now allocated =            14192",
      " total bytes of memory now allocated =            15336",
      " total bytes of memory now allocated =            14192",
  };
  EXPECT_EQ(memory_totals(r.output), expected);
}

// A network table of no networks: every array has extent 0, the matrix
// blocking has one empty block, and the run goes through to its end.
TEST(RunFrame, NoNetworksRunsThrough) {
  Deck d;
  TempDir dir;
  CaseResult r = run_program(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> expected = {
      " total bytes of memory now allocated =                0",
      " total bytes of memory now allocated =                0",
      " total bytes of memory now allocated =                0",
      " total bytes of memory now allocated =               40",
      " total bytes of memory now allocated =               40",
      " total bytes of memory now allocated =              112",
      " total bytes of memory now allocated =               40",
  };
  EXPECT_EQ(memory_totals(r.output), expected);
  EXPECT_EQ(last_lines(lines_of(mask_times(r.output)), kReleaseTail.size()), kReleaseTail);
}

// string: one record of a blank and the text without its trailing blanks;
// only the blank counts as trailing.
TEST(RunFrame, StringPrintsTheTrimmedText) {
  struct Case {
    std::string text, record;
  } cases[] = {
      {"abc   ", " abc"},
      {"", " "},
      {std::string(60, ' '), " "},
      {"a b\t ", " a b\t"},
      {std::string(80, 'T'), " " + std::string(80, 'T')},
  };
  for (const auto& c : cases) {
    std::istringstream in;
    std::ostringstream out;
    State s(in, out);
    vaskor::string(s, c.text);
    s.out.flush();
    EXPECT_EQ(out.str(), c.record + "\n") << "'" << c.text << "'";
  }
}

TEST(RunFrame, BlankTitleEchoesOneBlank) {
  Deck d = titled_plate();
  d.title = "";
  TempDir dir;
  CaseResult r = run_program(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto all = lines_of(r.output);
  const auto rule = std::find(all.begin(), all.end(), kRule);
  ASSERT_GE(all.end() - rule, 4);
  EXPECT_EQ(std::vector<std::string>(rule, rule + 4), (std::vector<std::string>{kRule, "", " ", ""}));
}

// An allocation failure in each group: the failing array's line, then the
// release tail; the phases after the failing group do not run.
struct GroupFailure {
  const char* group;
  const char* array;                // the array whose allocation fails
  std::vector<std::string> before;  // the lines that end with the failure line
  std::vector<std::string> absent;  // texts that must not appear
  std::vector<std::string> present;
};

void PrintTo(const GroupFailure& f, std::ostream* os) { *os << f.group; }

class AllocationFailure : public testing::TestWithParam<GroupFailure> {};

TEST_P(AllocationFailure, PrintsItsLineReleasesAndFails) {
  const GroupFailure& f = GetParam();
  TempDir dir;
  CaseResult r = run_in_process(titled_plate().text(), dir, f.array);
  EXPECT_EQ(r.status, 1);
  const auto all = lines_of(mask_times(r.output));
  const auto at = std::search(all.begin(), all.end(), f.before.begin(), f.before.end());
  EXPECT_NE(at, all.end()) << r.output;
  // The release tail follows the failure line and its empty line directly.
  EXPECT_EQ(all.end() - at,
            static_cast<std::ptrdiff_t>(f.before.size() + kReleaseTail.size()));
  EXPECT_EQ(last_lines(all, kReleaseTail.size()), kReleaseTail);
  for (const auto& text : f.absent) EXPECT_EQ(r.output.find(text), std::string::npos) << text;
  for (const auto& text : f.present) EXPECT_NE(r.output.find(text), std::string::npos) << text;
}

const GroupFailure kGroupFailures[] = {
    // The upwind set holds the free-surface panels: none here.
    {"Stencils",
     "nddpu",
     {" allocate ddpqu arrays", "error allocating nddpu(       0)"},
     {" inputs run time", "set_ddpq run time"},
     {" set_fix run time"}},
    {"StencilTerms",
     "kdbq",
     {" set_vel run time = <t>", "", "error allocating kdbq(       2,       4)"},
     {" centralv run time", " set_mem", "deallocate temporary velocity"},
     {" tvwaks run time"}},
    {"VelocityArrays",
     "wbar",
     {" allocate temporary velocity calculation arrays", "error allocating wbar(       4)"},
     {" centralv run time", " set_mem", "deallocate temporary velocity", " aicmat"},
     {" tvwaks run time"}},
    {"MatrixArrays",
     "amat",
     {" allocate very large matrix arrays", "error allocating amat(       4,       4)"},
     {"nblock(1)", " aicmat", "deallocate temporary velocity"},
     {" tvtest run time"}},
    {"PostArrays",
     "side",
     {"error allocating side(       4,       4)"},
     {" poster run time", "deallocate temporary post-processing"},
     {" allocate temporary post-processing arrays", " free_vel run time"}},
};

INSTANTIATE_TEST_SUITE_P(Groups, AllocationFailure, testing::ValuesIn(kGroupFailures),
                         [](const auto& info) { return std::string(info.param.group); });

// A failure among the global arrays: the full read never runs; after the
// banner and the scan come the lines of both allocation routines, the
// release lines and the total time.
TEST(RunFrame, GlobalAllocationFailureWholeOutput) {
  TempDir dir;
  CaseResult r = run_in_process(titled_plate().text(), dir, "kwpl");
  EXPECT_EQ(r.status, 1);
  // Before kwpl: input lists 16*4 + 32, neighbours 128*4, ntype 4 and the
  // four (nsing) arrays of mod_bc 64: 676; the stencils' counts and point
  // lists add 408*4.
  const std::vector<std::string> expected =
      banner() +
      std::vector<std::string>{
          "",
          " scan input to determine global memory allocation parameters",
          " input0 run time = <t>",
          " ingeo0 run time = <t>",
          " allocate global arrays (except very large global arrays)",
          "error allocating kwpl(       0,       1)",
          " allocate ddpq arrays",
          " allocate ddpqe arrays",
          " allocate ddpqc arrays",
          " allocate ddpqu arrays",
          " total bytes of memory now allocated =             2308",
          " set_ddpq run time = <t>",
          "",
          kRule,
      } +
      kReleaseTail;
  EXPECT_EQ(lines_of(mask_times(r.output)), expected);
}

}  // namespace
}  // namespace vaskor::test
