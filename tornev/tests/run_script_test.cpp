// The run script: the case block of one option set line by line, and the
// script run by csh on a case folder whose path holds a blank, for a case
// whose name holds ";" and "$", with a stand-in for the solver that writes
// the solver's files; a stand-in that fails leaves the case files as they
// were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/sample_networks.hpp"
#include "support/small_disk.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// Every option of the case block on: the forces-and-moments file, the
// surface file, the scan points, both solution files in and out, the
// printed output, the plot file, the scan results and the span loads (of
// a lifting free surface: a foil without a hull has no placed shape to
// panel, and its case is abandoned).
Deck every_option(const std::string& outdir, const std::string& name) {
  Deck d;
  d.set(2, 7, "2");
  d.cards[3] = {"0", "1", "1", "1", "0", "0"};
  d.cards[4] = {"1", "1", "1", "1"};
  d.set(12, 4, "1");
  d.set(12, 5, "1");
  d.card_paths = {{12, {"old/dub1", "old/dub2"}}};
  d.set(19, 2, "1");
  d.network("surf.db", "surf", {21, 9}, {}, 1);
  d.iteration = {"1 0 0.001 0.5 0.002 0.5 0.01 0.5"};
  d.outdir = outdir;
  d.add_case(name);
  return d;
}

std::map<std::string, std::string> pass_one(const fs::path& scratch) {
  return {{"TMPDIR", scratch.string()}, {"ITERAC", "1"}, {"IFORCE", "0"}};
}

// A folder with a case folder and a scratch folder, and the first pass of a
// deck run in it.
struct FirstPass {
  TempDir dir{"tornev"};
  Result r;
  explicit FirstPass(const Deck& d) {
    fs::create_directories(dir.path() / "scratch");
    fs::create_directories(dir.path() / "cases");
    if (!d.outdir.empty()) fs::create_directories(dir.path() / d.outdir);
    write_sample_networks(d, dir);
    r = run_tornev(d.text(), dir, pass_one(dir.path() / "scratch"));
  }
  std::string script() const { return read_file(dir.path() / "scratch" / "vaskor.exec"); }
};

// The case block of every option for a case path P, and the stop block:
// each case file that is there copied to the solver, the copy checked; the
// solver run when every copy succeeded; each result copied back under a
// temporary name, put in place when every copy succeeded (the
// forces-and-moments file last) and the solver input removed only then;
// the block's fate left as its exit status.
std::string every_option_script(const std::string& here, const std::string& p, const std::string& name) {
  const std::string q = "'" + p;
  return "#! /bin/csh\n"
         "\n"
         "if ( $?QSUB_WORKDIR == 0 ) setenv QSUB_WORKDIR '" + here + "'\n"
         "if ( $?TMPDIR == 0 ) setenv TMPDIR /tmp\n"
         "if ( \"$TMPDIR\" == \"\" ) setenv TMPDIR /tmp\n"
         "if ( \"$TMPDIR\" =~ -* ) setenv TMPDIR \"./$TMPDIR\"\n"
         "cd \"$QSUB_WORKDIR\"\n"
         "set block_status = 0\n"
         "if ( -e \"$TMPDIR/pxxfs\" ) then\n"
         "  /bin/rm -f \"$TMPDIR/pxxfs\"\n"
         "endif\n"
         "if ( -e " + q + ".fm' ) then\n"
         "  /bin/cp " + q + ".fm' \"$TMPDIR/tfms\"\n"
         "  if ( $status != 0 ) set block_status = 12\n"
         "endif\n"
         "if ( -e " + q + ".g01' ) then\n"
         "  /bin/cp " + q + ".g01' \"$TMPDIR/input\"\n"
         "  if ( $status != 0 ) set block_status = 12\n"
         "endif\n"
         "if ( -f " + q + ".p01' ) then\n"
         "  /bin/cp " + q + ".p01' \"$TMPDIR/pxxfs\"\n"
         "  if ( $status != 0 ) set block_status = 12\n"
         "endif\n"
         "if ( -e " + q + ".x01' ) then\n"
         "  /bin/cp " + q + ".x01' \"$TMPDIR/scninp\"\n"
         "  if ( $status != 0 ) set block_status = 12\n"
         "endif\n"
         "if ( -e " + q + ".z01' ) then\n"
         "  /bin/cp " + q + ".z01' \"$TMPDIR/dub1\"\n"
         "  if ( $status != 0 ) set block_status = 12\n"
         "endif\n"
         "if ( -e " + q + ".n01' ) then\n"
         "  /bin/cp " + q + ".n01' \"$TMPDIR/dub2\"\n"
         "  if ( $status != 0 ) set block_status = 12\n"
         "endif\n"
         "if ( $block_status == 0 ) then\n"
         "  cd \"$TMPDIR\"\n"
         "  vaskor_cw < input >& output\n"
         "  set vaskor_status = $status\n"
         "  cd \"$QSUB_WORKDIR\"\n"
         "  if ( $vaskor_status != 0 ) then\n"
         "    echo '" + name + ": vaskor_cw failed, no results copied back and no case file removed'\n"
         "    set block_status = 11\n"
         "  else\n"
         "    /bin/rm -f " + q + ".d01.new' " + q + ".t01.new' " + q + ".v01.new' " + q + ".z01.new' " + q +
         ".n01.new' " + q + ".l01.new' " + q + ".fm.new'\n"
         "    if ( -e \"$TMPDIR/output\" ) then\n"
         "      /bin/cp \"$TMPDIR/output\" " + q + ".d01.new'\n"
         "      if ( $status != 0 ) set block_status = 13\n"
         "    endif\n"
         "    if ( -e \"$TMPDIR/tecout\" ) then\n"
         "      /bin/cp \"$TMPDIR/tecout\" " + q + ".t01.new'\n"
         "      if ( $status != 0 ) set block_status = 13\n"
         "    endif\n"
         "    if ( -e \"$TMPDIR/scnout\" ) then\n"
         "      /bin/cp \"$TMPDIR/scnout\" " + q + ".v01.new'\n"
         "      if ( $status != 0 ) set block_status = 13\n"
         "    endif\n"
         "    if ( -e \"$TMPDIR/dub1\" ) then\n"
         "      /bin/cp \"$TMPDIR/dub1\" " + q + ".z01.new'\n"
         "      if ( $status != 0 ) set block_status = 13\n"
         "    endif\n"
         "    if ( -e \"$TMPDIR/dub2\" ) then\n"
         "      /bin/cp \"$TMPDIR/dub2\" " + q + ".n01.new'\n"
         "      if ( $status != 0 ) set block_status = 13\n"
         "    endif\n"
         "    if ( -e \"$TMPDIR/spanload\" ) then\n"
         "      /bin/mv \"$TMPDIR/spanload\" " + q + ".l01.new'\n"
         "      if ( $status != 0 ) set block_status = 13\n"
         "    endif\n"
         "    if ( -e \"$TMPDIR/tfms\" ) then\n"
         "      /bin/cp \"$TMPDIR/tfms\" " + q + ".fm.new'\n"
         "      if ( $status != 0 ) set block_status = 13\n"
         "    endif\n"
         "    if ( $block_status == 0 ) then\n"
         "      if ( -e " + q + ".d01.new' ) then\n"
         "        /bin/mv -f " + q + ".d01.new' " + q + ".d01'\n"
         "        if ( $status != 0 ) set block_status = 13\n"
         "      endif\n"
         "      if ( -e " + q + ".t01.new' ) then\n"
         "        /bin/mv -f " + q + ".t01.new' " + q + ".t01'\n"
         "        if ( $status != 0 ) set block_status = 13\n"
         "      endif\n"
         "      if ( -e " + q + ".v01.new' ) then\n"
         "        /bin/mv -f " + q + ".v01.new' " + q + ".v01'\n"
         "        if ( $status != 0 ) set block_status = 13\n"
         "      endif\n"
         "      if ( -e " + q + ".z01.new' ) then\n"
         "        /bin/mv -f " + q + ".z01.new' " + q + ".z01'\n"
         "        if ( $status != 0 ) set block_status = 13\n"
         "      endif\n"
         "      if ( -e " + q + ".n01.new' ) then\n"
         "        /bin/mv -f " + q + ".n01.new' " + q + ".n01'\n"
         "        if ( $status != 0 ) set block_status = 13\n"
         "      endif\n"
         "      if ( -e " + q + ".l01.new' ) then\n"
         "        /bin/mv -f " + q + ".l01.new' " + q + ".l01'\n"
         "        if ( $status != 0 ) set block_status = 13\n"
         "      endif\n"
         "      if ( -e " + q + ".fm.new' ) then\n"
         "        /bin/mv -f " + q + ".fm.new' " + q + ".fm'\n"
         "        if ( $status != 0 ) set block_status = 13\n"
         "      endif\n"
         "    endif\n"
         "    if ( $block_status != 0 ) then\n"
         "      /bin/rm -f " + q + ".d01.new' " + q + ".t01.new' " + q + ".v01.new' " + q + ".z01.new' " + q +
         ".n01.new' " + q + ".l01.new' " + q + ".fm.new'\n"
         "      echo '" + name + ": vaskor_cw ran, but the copy-back failed: the solver input kept'\n"
         "    else\n"
         "      /bin/rm -f " + q + ".g01'\n"
         "    endif\n"
         "  endif\n"
         "else\n"
         "  echo '" + name + ": copy-in failed, vaskor_cw not run and no case file changed'\n"
         "endif\n"
         "if ( -e \"$TMPDIR/pxxfs\" ) then\n"
         "  /bin/rm -f \"$TMPDIR/pxxfs\"\n"
         "endif\n"
         "/bin/rm -f \"$TMPDIR/tfms\" \"$TMPDIR/input\" \"$TMPDIR/scninp\" \"$TMPDIR/dub1\" \"$TMPDIR/dub2\"\n"
         "if ( $block_status != 0 ) /bin/sh -c \"exit $block_status\"\n"
         "\n"
         "#! /bin/csh\n"
         "\n"
         "touch '" + here + "/scratch/vaskor.stop'\n"
         "\n";
}

// A case path that begins with "-" (a blank case folder, or a folder whose
// name begins so) gets "./" before it in every command, so that cp, mv and
// rm take it as a file and not as an option.
struct CasePath {
  const char* label;
  std::string outdir, name, path_in_script;
};

void PrintTo(const CasePath& c, std::ostream* os) { *os << c.label; }

const CasePath kCasePaths[] = {
    {"InACaseFolder", "cases", "run1", "cases/run1"},
    {"NamedLikeAnOption", "", "-t", "./-t"},
    {"NamedLikeRecursiveRemoval", "", "-rf", "./-rf"},
    {"NamedLikeALongOption", "", "--target-directory=old", "./--target-directory=old"},
    {"InAFolderNamedLikeAnOption", "-old", "run1", "./-old/run1"},
};

class RunScriptCaseBlock : public ::testing::TestWithParam<CasePath> {};

TEST_P(RunScriptCaseBlock, OfEveryOption) {
  const CasePath& c = GetParam();
  FirstPass p(every_option(c.outdir, c.name));
  ASSERT_EQ(p.r.status, 0) << p.r.output;
  EXPECT_EQ(p.script(), every_option_script(p.dir.path().string(), c.path_in_script, c.name));
}

INSTANTIATE_TEST_SUITE_P(Paths, RunScriptCaseBlock, ::testing::ValuesIn(kCasePaths),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RunScript, TheSmallestBlockKeepsTheSolverInputAndCopiesNothingBack) {
  Deck d;
  d.set(2, 7, "-2");
  d.set(3, 1, "1");
  d.add_case("run1");
  FirstPass p(d);
  ASSERT_EQ(p.r.status, 0) << p.r.output;
  const std::string script = p.script();
  const std::string between = script.substr(script.find("    echo"), script.find("  endif\nelse") - script.find("    echo"));
  EXPECT_EQ(between, "    echo 'run1: vaskor_cw failed, no results copied back and no case file removed'\n"
                     "    set block_status = 11\n"
                     "  else\n");
  EXPECT_NE(script.find("  /bin/cp 'cases/run1.g00' \"$TMPDIR/input\"\n"), std::string::npos);
  EXPECT_EQ(script.find("tfms"), std::string::npos);
  EXPECT_EQ(script.find("vaskor.stop"), std::string::npos);  // no ITERATION rows
}

TEST(RunScript, ACaseNameThatCannotBeQuotedIsRefused) {
  Deck d;
  d.set(2, 7, "2");
  d.add_case("it's");
  d.add_case("bang!");
  d.add_case("run1");
  FirstPass p(d);
  const Result& r = p.r;
  const TempDir& dir = p.dir;
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("it's: error ... the case path holds a quote, a line end or \"!\", which the run script "
                          "cannot take: cases/it's\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("bang!: error ... the case path"), std::string::npos);
  EXPECT_EQ(read_file(dir.path() / "scratch" / "tornev.data"), "run1\n");
  EXPECT_FALSE(fs::exists(dir.path() / "cases" / "it's.g00"));
}

// ------------------------------------------------------------ run by csh

// A stand-in for the solver: it reads its input, appends its lines to tfms
// and writes its other files, all in the folder it runs in; with
// STANDIN_FAIL set it writes a part of its output and exits 1.
const char* kStandIn = R"(#!/bin/sh
cat > /dev/null
echo "solver output" > output
if [ -n "$STANDIN_FAIL" ]; then exit 1; fi
printf '  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n  1.00000E-03  2.00000E-03  3.00000E-03  4.00000E-03  5.00000E-03  6.00000E-03\n' >> tfms
echo "plot" > tecout
echo "scan" > scnout
echo "d1" > dub1
echo "d2" > dub2
echo "span" > spanload
)";

// Every file under a folder with its contents.
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = read_file(e.path());
  return files;
}

// The first pass of two cases, the script to be run by csh: by default in
// a case folder whose path holds a blank (given as an absolute path), the
// first case's name holding ";" and "$"; or in the case folder and under
// the name given, the folder relative to where tornev runs.
struct CshRun {
  TempDir dir{"tornev"};
  fs::path cases;
  fs::path scratch = dir.path() / "scratch";
  fs::path bin = dir.path() / "bin";
  std::string name;

  CshRun() : CshRun("", "run;$x", true) {}
  CshRun(const std::string& outdir, const std::string& case_name, bool absolute = false)
      : cases(absolute ? dir.path() / "case folder" : dir.path() / outdir), name(case_name) {
    for (const fs::path& p : {cases, scratch, bin}) fs::create_directories(p);
    std::ofstream(bin / "vaskor_cw") << kStandIn;
    fs::permissions(bin / "vaskor_cw", fs::perms::owner_all);
    Deck d = every_option(absolute ? cases.string() : outdir, name);
    d.add_case("run2");
    write_sample_networks(d, dir);
    const Result r = run_tornev(d.text(), dir, pass_one(scratch));
    EXPECT_EQ(r.status, 0) << r.output;
    // The case files the script copies to the solver.
    for (const char* c : {name.c_str(), "run2"})
      for (const char* ext : {".x01", ".z01", ".n01", ".p01"}) std::ofstream(cases / (std::string(c) + ext)) << ext << "\n";
  }

  // The script run by csh from the folder tornev ran in, outside a batch
  // queue (no QSUB_WORKDIR).
  Result csh(bool fail) {
    return run_script(dir, bin.string(), scratch.string(),
                      fail ? std::map<std::string, std::string>{{"STANDIN_FAIL", "1"}}
                           : std::map<std::string, std::string>{});
  }
};

TEST(RunScriptCsh, CopiesResultsBackWithBlanksAndShellCharactersTakenLiterally) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  CshRun run;
  const auto before = tree(run.dir.path());
  const Result r = run.csh(false);
  EXPECT_EQ(r.status, 0) << r.output;
  const auto after = tree(run.dir.path());
  const std::string c = "case folder/" + run.name;
  EXPECT_EQ(after.at(c + ".d01"), "solver output\n");
  EXPECT_EQ(after.at(c + ".t01"), "plot\n");
  EXPECT_EQ(after.at(c + ".v01"), "scan\n");
  EXPECT_EQ(after.at(c + ".z01"), "d1\n");
  EXPECT_EQ(after.at(c + ".n01"), "d2\n");
  EXPECT_EQ(after.at(c + ".l01"), "span\n");
  EXPECT_EQ(after.count(c + ".g01"), 0u);  // the solver input is removed
  EXPECT_EQ(after.at(c + ".fm"), before.at(c + ".fm") +
                                     "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
                                     "  1.00000E-03  2.00000E-03  3.00000E-03  4.00000E-03  5.00000E-03  6.00000E-03\n");
  EXPECT_EQ(after.at("case folder/run2.t01"), "plot\n");
  EXPECT_TRUE(after.count("scratch/vaskor.stop"));
  // Nothing outside the case and scratch folders changed.
  for (const auto& [file, text] : after) {
    if (file.rfind("case folder/", 0) == 0 || file.rfind("scratch/", 0) == 0) continue;
    EXPECT_TRUE(before.count(file) && before.at(file) == text) << file;
  }
  EXPECT_EQ(after.count("scratch/pxxfs"), 0u);
}

TEST(RunScriptCsh, AFailingSolverLeavesTheCaseFilesAsTheyWere) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  CshRun run;
  const auto before = tree(run.cases);
  const Result r = run.csh(true);
  EXPECT_EQ(r.status, 0) << r.output;  // the stop block's
  EXPECT_EQ(tree(run.cases), before);
  // Both cases ran and said so: the script went on after the first.
  EXPECT_NE(r.output.find(run.name + ": vaskor_cw failed, no results copied back and no case file removed\n"
                                     "run2: vaskor_cw failed"),
            std::string::npos)
      << r.output;
}

// A case folder that is full when the results come back: no result is put
// in place, every case file stays as it was, the solver input with them,
// no temporary file is left, and the script goes on with the next case.
// A scratch folder that is full when the case files go in: the solver is
// not run on what was copied, the case files stay as they were.
struct FullFolder {
  const char* label;
  bool scratch;  // else the case folder
  std::string said;
};

void PrintTo(const FullFolder& c, std::ostream* os) { *os << c.label; }

class RunScriptCshFullFolder : public ::testing::TestWithParam<FullFolder> {};

TEST_P(RunScriptCshFullFolder, KeepsTheCaseFilesAsTheyWere) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  const FullFolder& c = GetParam();
  CshRun run;
  const SmallDisk disk(c.scratch ? run.scratch : run.cases);
  ASSERT_TRUE(disk.available()) << disk.why_not();
  const auto before = tree(run.cases);
  disk.fill();
  const Result r = run.csh(false);
  disk.free();
  EXPECT_EQ(r.status, 0) << r.output;  // the stop block's
  EXPECT_EQ(tree(run.cases), before) << r.output;
  EXPECT_NE(r.output.find(run.name + c.said + "\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("run2" + c.said + "\n"), std::string::npos) << r.output;
  if (c.scratch) {
    EXPECT_FALSE(fs::exists(run.scratch / "output")) << "the solver ran";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, RunScriptCshFullFolder,
    ::testing::Values(FullFolder{"CaseFolder", false, ": vaskor_cw ran, but the copy-back failed: the solver input kept"},
                      FullFolder{"ScratchFolder", true, ": copy-in failed, vaskor_cw not run and no case file changed"}),
    [](const auto& info) { return std::string(info.param.label); });

// Case names and folders that begin with "-": every file is copied to the
// solver, copied back and removed as for any other name, and nothing else
// is made or changed.
class RunScriptCshCasePath : public ::testing::TestWithParam<CasePath> {};

TEST_P(RunScriptCshCasePath, CopiesAndRemovesItsFilesAsForAnyOtherName) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  const CasePath& c = GetParam();
  CshRun run(c.outdir, c.name);
  const auto before = tree(run.dir.path());
  const Result r = run.csh(false);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output, "");  // no command complained
  const auto after = tree(run.dir.path());
  const std::string p = c.outdir.empty() ? c.name : c.outdir + "/" + c.name;
  for (const char* ext : {".d01", ".t01", ".v01", ".z01", ".n01", ".l01"}) EXPECT_TRUE(after.count(p + ext)) << p + ext;
  EXPECT_EQ(after.at(p + ".d01"), "solver output\n");
  EXPECT_EQ(after.at(p + ".l01"), "span\n");
  EXPECT_EQ(after.count(p + ".g01"), 0u);
  EXPECT_NE(after.at(p + ".fm"), before.at(p + ".fm"));
  for (const auto& [file, text] : after) {
    if (file.rfind(p + ".", 0) == 0 || file.rfind("scratch/", 0) == 0 || file.find("run2.") != std::string::npos)
      continue;
    EXPECT_TRUE(before.count(file) && before.at(file) == text) << file;
  }
  for (const auto& [file, text] : before) {
    if (!after.count(file)) {
      EXPECT_TRUE(file == p + ".g01" || file.find("run2.g01") != std::string::npos) << file;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, RunScriptCshCasePath, ::testing::ValuesIn(kCasePaths),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tornev::test
