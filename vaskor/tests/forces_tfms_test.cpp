// The solver's lines of the forces-and-moments file: which lines the
// options ask for, their exact columns, the moment transfer to the datum
// point, and the lines appended after whatever the file held, which stays
// unchanged (also when its last line has no line end).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "forces_fixture.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using forcefix::ForcesModel;

// Two unit panels in z = 0 (normal +z) with cp 0.75 and -1.25: cfz 0.25,
// cmx 0.03125 and cmy -1.5 as written (sref 2, bref 4, cref 0.5).
struct Plate : ForcesModel {
  explicit Plate(const TempDir& dir)
      : ForcesModel({grid(2, "plate", 3, 2, [](int i, int j) { return Point{i - 1.0, j - 1.0, 0.0}; })}) {
    s.case_.sref = 2.0f;
    s.case_.bref = 4.0f;
    s.case_.cref = 0.5f;
    s.workdir = dir.path().string();
    velocity1(1, [](int k) { return std::array<float, 3>{k == 1 ? 0.5f : 1.5f, 0.0f, 0.0f}; });
  }
};

const std::string kZeros = "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n";
const std::string kTotals = "  0.00000E+00  0.00000E+00  2.50000E-01  3.12500E-02 -1.50000E+00  0.00000E+00\n";

struct LinesCase {
  const char* name;
  int ifmst, ivisc;
  std::string lines;
};

TEST(ForcesTfms, LinesAskedForByTheOptions) {
  const std::vector<LinesCase> cases = {
      {"viscous set and totals", 1, 0, kZeros + kTotals},
      {"option 3 the same", 3, 1, kZeros + kTotals},
      {"no viscous line", 1, -1, kTotals},
      {"no viscous line for any negative option", 3, -2, kTotals},
      {"waterline line too, zero without a free surface", 101, 0, kZeros + kTotals + kZeros},
      {"totals at the datum point", 4, -1,
       "  0.00000E+00  0.00000E+00  2.50000E-01 -9.37500E-02 -1.00000E+00  0.00000E+00\n"},
      {"all three at the datum point", 104, 0,
       kZeros + "  0.00000E+00  0.00000E+00  2.50000E-01 -9.37500E-02 -1.00000E+00  0.00000E+00\n" + kZeros},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    Plate m(dir);
    m.s.files.ifmst = c.ifmst;
    m.s.option.ivisc = c.ivisc;
    // Datum (1, 2, -1) from the moment centre at the origin: cmx gets
    // -(dz*cfy - dy*cfz)/bref = -0.125, cmy -(dx*cfz - dz*cfx)/cref = +0.5.
    m.s.case_.xdatum = 1.0f;
    m.s.case_.ydatum = 2.0f;
    m.s.case_.zdatum = -1.0f;
    const std::string out = m.run(poster);
    EXPECT_EQ(dir.read("tfms"), c.lines);
    const bool datum = c.ifmst == 4 || c.ifmst == 104;
    EXPECT_EQ(out.find("\ntransferring moments to datum from cg, where:\n") != std::string::npos, datum);
    EXPECT_EQ(out.find("        cfxcf        cfycf        cfzcf        cmxcf        cmycf        cmzcf") !=
                  std::string::npos,
              datum && c.ivisc >= 0);
  }
}

TEST(ForcesTfms, DatumBlockPrintsTheValuesAboutTheCentreOfGravity) {
  TempDir dir;
  Plate m(dir);
  m.s.files.ifmst = 104;
  m.s.case_.xdatum = 1.0f;
  const auto lines = lines_of(m.run(poster));
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != "transferring moments to datum from cg, where:") ++at;
  ASSERT_LT(at + 4, lines.size());
  EXPECT_EQ(lines[at + 1], "        cfxcf        cfycf        cfzcf        cmxcf        cmycf        cmzcf");
  EXPECT_EQ(lines[at + 2], "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00");
  EXPECT_EQ(lines[at + 3], "         cfxt         cfyt         cfzt         cmxt         cmyt         cmzt");
  EXPECT_EQ(lines[at + 4], "  0.00000E+00  0.00000E+00  0.25000E+00  0.31250E-01 -0.15000E+01  0.00000E+00");
}

TEST(ForcesTfms, NoFileWithoutTheOption) {
  TempDir dir;
  Plate m(dir);
  m.s.files.ifmst = 0;
  m.run(poster);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "tfms"));
}

TEST(ForcesTfms, AppendedAfterTheExistingLinesUnchanged) {
  const std::string head = "case1          0.12345     1\n  1.00000E+00  2.00000E+00\n";
  struct Case {
    const char* name;
    std::string before, after;
  };
  const std::vector<Case> cases = {
      {"with a final line end", head, head + kZeros + kTotals},
      {"without a final line end", head + "last line", head + "last line\n" + kZeros + kTotals},
      {"windows line ends", "first\r\nsecond\r\n", "first\r\nsecond\r\n" + kZeros + kTotals},
      {"empty file", "", kZeros + kTotals},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    dir.write("tfms", c.before);
    Plate m(dir);
    m.s.files.ifmst = 1;
    m.run(poster);
    EXPECT_EQ(dir.read("tfms"), c.after);
  }
}

// A pressure that is not a number (from a failed solution) reaches the
// totals: the run stops and the file keeps what it held.
TEST(ForcesTfms, ValueThatIsNotANumberStopsBeforeWriting) {
  TempDir dir;
  dir.write("tfms", "earlier lines\n");
  Plate m(dir);
  m.s.files.ifmst = 1;
  m.velocity1(1, [](int k) { return std::array<float, 3>{k == 1 ? std::nanf("") : 1.5f, 0.0f, 0.0f}; });
  EXPECT_THROW(m.run(poster), shared::Stop);
  EXPECT_NE(m.out.str().find(" error in poster: a value of the forces-and-moments lines is not a finite number; " +
                             dir.file("tfms") + " is left as it was"),
            std::string::npos)
      << m.out.str();
  EXPECT_EQ(dir.read("tfms"), "earlier lines\n");
}

TEST(ForcesTfms, UnwritableFileStopsTheRun) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "tfms");  // a folder in its place
  Plate m(dir);
  m.s.files.ifmst = 1;
  EXPECT_THROW(m.run(poster), shared::Stop);
  const std::string out = m.out.str();
  EXPECT_NE(out.find(" error in poster: cannot "), std::string::npos) << out;
  EXPECT_NE(out.find(" the forces-and-moments file " + dir.file("tfms")), std::string::npos) << out;
}

}  // namespace
}  // namespace vaskor::test
