// Iteration mode 2 end to end in a scratch folder: the first pass writes
// the case list, the run script and the forces-and-moments files; the next
// reads the case list and passes over a case that is not in it; the pass
// at the last ITERATION row appends the stop block. And the environment
// values that the mode reads, refused when they are missing or wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "shared/fm_layout.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// Mode 2 with the forces-and-moments option on and three ITERATION rows.
Deck mode2() {
  Deck d;
  d.set(2, 7, "2");
  d.set(3, 2, "1");
  d.iteration = {"2 0 0.001 0.5 0.002 0.6 0.01 0.7", "1 1 0.1 0.2 0.3 0.4 0.5 0.6"};
  d.add_case("run1");
  d.add_case("run2");
  return d;
}

struct Scratch {
  TempDir dir{"tornev"};
  std::filesystem::path scratch = dir.path() / "scratch";
  Scratch() {
    std::filesystem::create_directory(scratch);
    std::filesystem::create_directory(dir.path() / "cases");
  }
  Result pass(const Deck& d, const std::string& iterac, const std::string& iforce = "0") {
    return run_tornev(d.text(), dir, {{"TMPDIR", scratch.string()}, {"ITERAC", iterac}, {"IFORCE", iforce}});
  }
  std::string scratch_file(const std::string& name) const { return shared::testing::read_file(scratch / name); }
  // Every file of the scratch folder and its text.
  std::map<std::string, std::string> scratch_files() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(scratch))
      files[e.path().filename()] = shared::testing::read_file(e.path());
    return files;
  }
};

// The solver's lines of a record with these loads, as the solver writes them.
std::string solver_lines(int ifm, int ivisc) {
  const float zero[6] = {}, totals[6] = {1e-3f, 2e-3f, 3e-3f, 4e-3f, 5e-3f, 6e-3f};
  return shared::fm::solver_lines(ifm, ivisc, zero, totals, zero);
}

TEST(IterationMode2, ThreePassesFromTheFirstToTheStopBlock) {
  Scratch s;
  const Deck d = mode2();
  const Result first = s.pass(d, "1");
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_NE(first.output.find("  iterac  iforce    tolyfs    omegay    tolsnk    omegas    toltrm    omegat\n"
                              "       1       0  0.001000  0.500000  0.002000  0.600000  0.010000  0.700000\n\n"),
            std::string::npos)
      << first.output;
  EXPECT_EQ(s.scratch_file("tornev.data"), "run1\nrun2\n");
  const std::string script = s.scratch_file("vaskor.exec");
  EXPECT_NE(script.find("/bin/cp 'cases/run1.g01' \"$TMPDIR/input\""), std::string::npos) << script;
  EXPECT_NE(script.find("/bin/cp 'cases/run2.g01' \"$TMPDIR/input\""), std::string::npos);
  EXPECT_EQ(script.find("vaskor.stop"), std::string::npos);
  for (const char* f : {"cases/run1.fm", "cases/run2.fm", "cases/run1.g01", "cases/run2.g01"})
    EXPECT_TRUE(s.dir.exists(f)) << f;
  EXPECT_NE(first.output.find("run1: new .fm file is cases/run1.fm\nrun1: updating .fm file cases/run1.fm\n"),
            std::string::npos);

  // The solver ran on run1 only; run2 is left out of the case list.
  s.dir.write("cases/run1.fm", s.dir.read("cases/run1.fm") + solver_lines(1, 0));
  std::ofstream(s.scratch / "tornev.data") << "run1\n";
  const Result second = s.pass(d, "2");
  ASSERT_EQ(second.status, 0) << second.output;
  EXPECT_NE(second.output.find("run1: old .fm file is cases/run1.fm"), std::string::npos) << second.output;
  EXPECT_EQ(second.output.find("run2"), std::string::npos);
  EXPECT_EQ(s.scratch_file("tornev.data"), "run1\n");
  EXPECT_EQ(s.scratch_file("vaskor.exec").find("run2"), std::string::npos);
  EXPECT_EQ(s.scratch_file("vaskor.exec").find("vaskor.stop"), std::string::npos);
  EXPECT_EQ(lines_of(s.dir.read("cases/run1.fm")).size(), 7u + 7u + 5u);

  // The last row: its force flag (1) takes every case of the deck, and
  // run2, whose solver never ran, drops out; the stop block follows the
  // case blocks. (A first record without the solver's lines is a read error.)
  s.dir.write("cases/run1.fm", s.dir.read("cases/run1.fm") + solver_lines(1, 0));
  const Result last = s.pass(d, "3");
  ASSERT_EQ(last.status, 0) << last.output;
  EXPECT_NE(last.output.find("run2: error reading .fm file\n"), std::string::npos) << last.output;
  const std::string touch = "touch '" + (s.scratch / "vaskor.stop").string() + "'";
  EXPECT_NE(last.output.find("\n" + touch + "\n words of work memory"), std::string::npos) << last.output;
  const std::string end = s.scratch_file("vaskor.exec");
  EXPECT_LT(end.find("run1.g01"), end.find(touch));
  EXPECT_EQ(end.substr(end.size() - touch.size() - 15), "#! /bin/csh\n\n" + touch + "\n\n");
  EXPECT_EQ(s.scratch_file("tornev.data"), "run1\n");
}

TEST(IterationMode2, APassBeyondTheLastRowWritesOnlyTheStopBlock) {
  Scratch s;
  std::ofstream(s.scratch / "tornev.data") << "run1\n";
  Deck d = mode2();
  d.set(3, 2, "0");
  const Result r = s.pass(d, "107");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string touch = "touch '" + (s.scratch / "vaskor.stop").string() + "'";
  EXPECT_EQ(s.scratch_file("vaskor.exec"), "#! /bin/csh\n\n" + touch + "\n\n");
  // run1 is built but enters no case list.
  EXPECT_TRUE(s.dir.exists("cases/run1.g00"));
  EXPECT_FALSE(std::filesystem::exists(s.scratch / "tornev.data"));
  // The row beyond the table holds zeros.
  EXPECT_NE(r.output.find("\n     107       0  0.000000"), std::string::npos) << r.output;
}

// A pass that stops, on a bad attitude card, on more cases than its case
// list takes or on a case name that makes no file name, does so before it
// builds any case: it leaves the outer loop the case files, the case list
// and the run script of the pass before, and the pass of the mended deck
// goes on from them.
struct StoppedPass {
  const char* name;
  std::function<void(Deck&)> damage;
  std::string iterac;
  int status;
  std::string message;
};

void PrintTo(const StoppedPass& p, std::ostream* os) { *os << p.name; }

class IterationStoppedPass : public ::testing::TestWithParam<StoppedPass> {};

TEST_P(IterationStoppedPass, LeavesTheFilesOfThePassBefore) {
  const StoppedPass& p = GetParam();
  Scratch s;
  const Deck d = mode2();
  ASSERT_EQ(s.pass(d, "1").status, 0);
  s.dir.write("cases/run1.fm", s.dir.read("cases/run1.fm") + solver_lines(1, 0));
  s.dir.write("cases/run2.fm", s.dir.read("cases/run2.fm") + solver_lines(1, 0));
  const std::map<std::string, std::string> before = s.scratch_files();
  const std::string fm1 = s.dir.read("cases/run1.fm"), fm2 = s.dir.read("cases/run2.fm");

  Deck bad = d;
  p.damage(bad);
  const Result stopped = s.pass(bad, p.iterac);
  EXPECT_EQ(stopped.status, p.status) << stopped.output;
  EXPECT_NE(stopped.output.find(p.message), std::string::npos) << stopped.output;
  EXPECT_EQ(s.dir.read("cases/run1.fm"), fm1);
  EXPECT_EQ(s.dir.read("cases/run2.fm"), fm2);
  // The case list, the run script and the waterline record as the pass
  // before left them, and nothing else in the scratch folder.
  EXPECT_EQ(s.scratch_files(), before);
  EXPECT_EQ(before.size(), 3u);

  const Result mended = s.pass(d, "2");
  ASSERT_EQ(mended.status, 0) << mended.output;
  EXPECT_EQ(s.scratch_file("tornev.data"), "run1\nrun2\n");
  EXPECT_NE(s.scratch_file("vaskor.exec").find("/bin/cp 'cases/run2.g01' \"$TMPDIR/input\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IterationStoppedPass,
    ::testing::Values(
        StoppedPass{"OnABadAttitudeCard", [](Deck& d) { d.cases.back() = "      fast"; }, "2", 2,
                    " error ... reading standard input, line 77: bad real field 'fast' in columns 1-10"},
        StoppedPass{"OnMoreCasesThanOnePassTakes",
                    [](Deck& d) {
                      for (int k = 3; k <= 101; ++k) d.add_case("run" + std::to_string(k));
                    },
                    "2", 1,
                    " error ... DATASET section: 101 cases, more than the 100 (ncasmx) of a pass's case list in "
                    "iteration mode 2; the first beyond them is case run101 (deck line "},
        // The last row's force flag runs every case: the second makes no file
        // name, and the first is not built either.
        StoppedPass{"OnACaseNameThatMakesNoFileName", [](Deck& d) { d.cases[2] = std::string(255, 'r'); }, "3", 1,
                    "r, case line (deck line 76): a case name is the stem of the names of the case's files in the "
                    "case folder, of at most 236 characters, not 255"}),
    [](const auto& info) { return std::string(info.param.name); });

// A run script that cannot be put in place stops the pass with a message,
// and the case list written with it is not put in place either.
TEST(IterationMode2, AScratchFileThatCannotBeReplacedStopsThePass) {
  Scratch s;
  std::filesystem::create_directories(s.scratch / "vaskor.exec" / "in the way");
  const Result r = s.pass(mode2(), "1");
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find(" error ... cannot write " + (s.scratch / "vaskor.exec").string() + "\n"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(std::filesystem::exists(s.scratch / "tornev.data"));
  EXPECT_TRUE(std::filesystem::is_directory(s.scratch / "vaskor.exec" / "in the way"));
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(s.scratch)) ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left
}

struct Environment {
  const char* name;
  std::map<std::string, std::string> env;  // TMPDIR is the scratch folder unless given
  std::string message;
};

void PrintTo(const Environment& e, std::ostream* os) { *os << e.name; }

class IterationEnvironment : public ::testing::TestWithParam<Environment> {};

TEST_P(IterationEnvironment, IsRefusedWithAMessage) {
  const Environment& e = GetParam();
  Scratch s;
  std::map<std::string, std::string> env = e.env;
  if (!env.count("TMPDIR")) env["TMPDIR"] = s.scratch.string();
  if (env["TMPDIR"] == "<unset>") env.erase("TMPDIR");
  const Result r = run_tornev(mode2().text(), s.dir, env);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find(e.message), std::string::npos) << r.output;
  EXPECT_TRUE(std::filesystem::is_empty(s.dir.path() / "cases"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IterationEnvironment,
    ::testing::Values(
        Environment{"IterationNumberMissing", {{"IFORCE", "0"}},
                    " error ... ITERAC is not set; iteration mode 2 takes it from the environment"},
        Environment{"ForceFlagBlank", {{"IFORCE", "  "}, {"ITERAC", "1"}},
                    " error ... IFORCE is not set; iteration mode 2 takes it from the environment"},
        Environment{"IterationNumberNotAnInteger", {{"IFORCE", "0"}, {"ITERAC", "1x2"}},
                    " error ... ITERAC=1x2 is not an integer"},
        Environment{"IterationNumberZero", {{"IFORCE", "0"}, {"ITERAC", "0"}},
                    " error ... ITERAC=0 names no row of the ITERATION table (1 to 9999)"},
        Environment{"IterationNumberBeyondTheTable", {{"IFORCE", "0"}, {"ITERAC", "10000"}},
                    " error ... ITERAC=10000 names no row of the ITERATION table (1 to 9999)"},
        Environment{"ScratchFolderMissing", {{"TMPDIR", "/nonexistent/scratch"}, {"IFORCE", "0"}, {"ITERAC", "1"}},
                    " error ... the scratch folder TMPDIR is not a folder: /nonexistent/scratch"},
        // Unset TMPDIR falls back on /tmp with a notice; the pass then stops on
        // the missing force flag before it touches /tmp.
        Environment{"ScratchFolderUnset", {{"TMPDIR", "<unset>"}},
                    " notice ... TMPDIR is not set, the scratch folder is /tmp\n"
                    " error ... IFORCE is not set; iteration mode 2 takes it from the environment"},
        Environment{"ScratchFolderTooLong", {{"TMPDIR", "/" + std::string(299, 't')}, {"IFORCE", "0"}, {"ITERAC", "1"}},
                    " error ... TMPDIR is longer than 256 characters: /ttt"},
        Environment{"CaseListMissing", {{"IFORCE", "0"}, {"ITERAC", "2"}},
                    " error ... the case list of the previous pass is missing: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IterationMode2, TheCaseListHoldsAtMost100Names) {
  Scratch s;
  std::string list;
  for (int k = 1; k <= 101; ++k) list += "case" + std::to_string(k) + "\n";
  std::ofstream(s.scratch / "tornev.data") << list;
  const Result r = s.pass(mode2(), "2");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find(" error ... ncas=  101 > ncasmx=  100\n"), std::string::npos) << r.output;
}

TEST(IterationMode1, SuffixesCountTheForcesAndMomentsPass) {
  Deck d;
  d.set(2, 7, "1");
  d.set(3, 2, "1");
  d.add_case("run1");
  TempDir dir("tornev");
  std::filesystem::create_directory(dir.path() / "cases");
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // Without a free-surface read-back the suffix is 01 with the option on;
  // outside mode 2 no forces-and-moments record and no scratch file is
  // written.
  EXPECT_TRUE(dir.exists("cases/run1.g01"));
  EXPECT_FALSE(dir.exists("cases/run1.fm"));
}

}  // namespace
}  // namespace tornev::test
