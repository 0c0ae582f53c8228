// A case file written onto a full disk: the solver input, the free-surface
// file and the forces-and-moments file each fail their case with the line
// that names the file, and the line ends with the system's reason after
// its last ": ", as the outer loop reads it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "readback_fixture.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/small_disk.hpp"
#include "verdicts.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// What a case printed when its file met the full disk, and the file's path
// as the case names it; why_not when no full disk could be made.
struct Written {
  std::string why_not;
  std::vector<std::string> lines;
  std::string path;
};

// A pass of one case whose case folder is full.
Written solver_input() {
  TempDir dir("tornev");
  const SmallDisk disk(dir.path() / "cases");
  if (!disk.available()) return {disk.why_not(), {}, {}};
  disk.fill();
  Deck d;
  d.add_case("run1");
  return {"", lines_of(run_tornev(d.text(), dir).output), "cases/run1.g00"};
}

// The free-surface file of a case on a 5 by 3 grid, written into its full
// case folder.
Written free_surface_file() {
  SurfaceCase c(5, 3);
  const SmallDisk disk(c.dir.path());
  if (!disk.available()) return {disk.why_not(), {}, {}};
  c.t.iconst.iterg = 1;
  c.fill(c.now(), [](int i, int j, int s) { return ring(5, 3, i, j, s); });
  c.fill(c.previous(), [](int i, int j, int s) { return ring(5, 3, i, j, s); });
  disk.fill();
  EXPECT_EQ(pxxout(c.t, c.now(), c.previous()), Step::failed);
  return {"", c.printed(), c.dir.file("c15.p01")};
}

// A pass of iteration mode 2 whose forces-and-moments file, a link into a
// folder of its own, meets the full disk after the solver input has been
// written.
Written forces_and_moments_file() {
  TempDir dir("tornev");
  fs::create_directories(dir.path() / "cases");
  fs::create_directories(dir.path() / "scratch");
  const SmallDisk disk(dir.path() / "full");
  if (!disk.available()) return {disk.why_not(), {}, {}};
  fs::create_symlink("../full/run1.fm", dir.path() / "cases" / "run1.fm");
  disk.fill();
  Deck d;
  d.set(2, 7, "2");
  d.set(3, 2, "1");
  d.add_case("run1");
  const Result r =
      run_tornev(d.text(), dir, {{"TMPDIR", (dir.path() / "scratch").string()}, {"ITERAC", "1"}, {"IFORCE", "0"}});
  return {"", lines_of(r.output), "cases/run1.fm"};
}

struct FullDisk {
  const char* name;
  std::function<Written()> write;
  std::string case_name;
  std::string said;  // between the case name and the path
};

void PrintTo(const FullDisk& c, std::ostream* os) { *os << c.name; }

class CaseFileOnAFullDisk : public ::testing::TestWithParam<FullDisk> {};

TEST_P(CaseFileOnAFullDisk, FailsItsCaseWithTheSystemsReason) {
  const FullDisk& c = GetParam();
  const Written w = c.write();
  ASSERT_EQ(w.why_not, "");
  const std::string reason = std::strerror(ENOSPC);
  const std::string line = c.case_name + c.said + w.path + std::string(kReasonAfter) + reason;
  std::size_t found = 0;
  for (const std::string& l : w.lines)
    if (l.starts_with(c.case_name + std::string(kCaseError))) {
      ++found;
      EXPECT_EQ(l, line);
    }
  EXPECT_EQ(found, 1u) << joined(w.lines);
  // The outer loop's reading of the line: the reason after its last ": ".
  EXPECT_EQ(line.substr(line.rfind(kReasonAfter) + kReasonAfter.size()), "No space left on device");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseFileOnAFullDisk,
    ::testing::Values(FullDisk{"SolverInput", solver_input, "run1", std::string(kWriteError) + ".gxx file "},
                      FullDisk{"FreeSurfaceFile", free_surface_file, "c15", std::string(kWriteError) + ".pxx file "},
                      FullDisk{"ForcesAndMomentsFile", forces_and_moments_file, "run1",
                               std::string(kUpdateError) + ".fm file "}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornev::test
