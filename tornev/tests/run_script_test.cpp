// The run script: what its blocks hold for a few option sets, its case
// blocks run one at a time by csh as the loop program runs them (the files
// each copies to the solver and back, the solver it calls, the fate it
// leaves as its exit status), and the whole script run by csh on a case
// folder whose path holds a blank, for a case whose name holds ";" and
// "$", with a stand-in for the solver that writes the solver's files; a
// stand-in that fails leaves the case files as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>

#include "solver_files/casefiles/run_script.hpp"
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

// Case paths, among them ones that begin with "-" (a blank case folder, or
// a folder whose name begins so), which cp, mv and rm must take as files
// and not as options.
struct CasePath {
  const char* label;
  std::string outdir, name;
};

void PrintTo(const CasePath& c, std::ostream* os) { *os << c.label; }

const CasePath kCasePaths[] = {
    {"InACaseFolder", "cases", "run1"},
    {"NamedLikeAnOption", "", "-t"},
    {"NamedLikeRecursiveRemoval", "", "-rf"},
    {"NamedLikeALongOption", "", "--target-directory=old"},
    {"InAFolderNamedLikeAnOption", "-old", "run1"},
};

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
// STANDIN_FAIL set it writes a part of its output and exits 1. With
// STANDIN_RECORD naming a folder it keeps there first what it was given:
// the folder it runs in (in "folder"), its standard input (in "stdin") and
// a copy of each file of its folder (in files/), and it prints its output
// on standard output and a line on standard error in place of writing the
// output file. With STANDIN_PLOT_FOLDER set its plot file is a folder, which
// no cp copies back.
const char* kStandIn = R"(#!/bin/sh
if [ -n "$STANDIN_RECORD" ]; then
  pwd -P > "$STANDIN_RECORD/folder"
  cat > "$STANDIN_RECORD/stdin"
  mkdir -p "$STANDIN_RECORD/files"
  for f in *; do if [ -f "$f" ]; then cp "$f" "$STANDIN_RECORD/files/"; fi; done
  echo "solver output"
  echo "solver message" >&2
else
  cat > /dev/null
  echo "solver output" > output
fi
if [ -n "$STANDIN_FAIL" ]; then exit 1; fi
printf '  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n  1.00000E-03  2.00000E-03  3.00000E-03  4.00000E-03  5.00000E-03  6.00000E-03\n' >> tfms
if [ -n "$STANDIN_PLOT_FOLDER" ]; then mkdir tecout; else echo "plot" > tecout; fi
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

  // What the stand-in keeps of what it was given (STANDIN_RECORD).
  fs::path record = dir.path() / "record";

  // Block b of the script alone (the case blocks in the order of the case
  // list, then the stop block), cut at the line each block begins with and
  // run by csh as the loop program runs the blocks: from the folder
  // `from` (when empty, the one tornev ran in) outside a batch queue,
  // TMPDIR `tmpdir` (when empty, the scratch folder), the stand-in keeping
  // in `record` what it was given, with the variables of env.
  Result block(int b, std::map<std::string, std::string> env = {}, const fs::path& from = {},
               const std::string& tmpdir = {}) {
    std::vector<std::string> blocks;
    for (const std::string& line : lines_of(read_file(scratch / "vaskor.exec"))) {
      if (line == kBlockStart) blocks.emplace_back();
      if (!blocks.empty()) blocks.back() += line + "\n";
    }
    EXPECT_EQ(blocks.size(), 3u);  // two cases and the stop block
    if (b > static_cast<int>(blocks.size())) return {-1, "no block " + std::to_string(b)};
    std::ofstream(dir.path() / "block.csh") << blocks[b - 1];
    fs::remove_all(record);
    fs::create_directories(record);
    env["STANDIN_RECORD"] = record.string();
    return run_csh(from.empty() ? dir.path().string() : from.string(), (dir.path() / "block.csh").string(),
                   bin.string(), tmpdir.empty() ? scratch.string() : tmpdir, env);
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


// ------------------------------------------------------- one block by csh

// The solver's files that a case block may copy in, with the extension of
// the case file of the first pass that each comes from.
const std::pair<const char*, const char*> kSolverInputs[] = {
    {"input", ".g01"}, {"tfms", ".fm"}, {"pxxfs", ".p01"}, {"scninp", ".x01"}, {"dub1", ".z01"}, {"dub2", ".n01"},
};

// A case block run alone, as the loop program runs each block, on a
// scratch folder that holds a surface file left by another case: the
// block copies in, under the solver's names, the case files that are
// there and nothing else; runs the solver found on the PATH (vaskor_cw)
// in the scratch folder on its input, its standard output and error
// going to its printed output; copies each result back under the case's
// name and the pass's suffix, the solver's lines appended to the
// forces-and-moments file, and removes the solver input; leaves nothing of
// the case's inputs in the scratch folder for the next case; and ends with
// its fate as its exit status: 0, or 11 (the solver failed), 12 (a copy
// in failed: the solver not run) or 13 (a copy back failed), each of the
// three with a line that says so and every case file as it was.
struct BlockCase {
  const char* label;
  std::vector<std::string> absent = {};         // case files (their extensions) that are not there
  std::string folder = {};                      // a case file that is a folder, which cp cannot copy in
  std::map<std::string, std::string> env = {};  // the stand-in's options
  bool from_scratch = false;                    // csh started in the scratch folder, not where tornev ran
  bool submitted = false;                       // QSUB_WORKDIR a copy of tornev's folder: the block works there
  std::string tmpdir = {};                      // TMPDIR, relative to tornev's folder; "" the scratch folder
  int status = 0;
  std::vector<std::string> given = {};  // the solver's files it was given; empty: the solver did not run
  std::string said = {};                // the block's line after the case name; "" when it says nothing
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.label; }

const std::vector<std::string> kEveryInput = [] {
  std::vector<std::string> files;
  for (const auto& [file, ext] : kSolverInputs) files.push_back(file);
  return files;
}();

const BlockCase kBlockCases[] = {
    {.label = "EveryCaseFileThere", .given = kEveryInput},
    {.label = "OnlyTheCaseFilesThatAreThere", .absent = {".p01", ".x01", ".z01", ".n01"}, .given = {"input", "tfms"}},
    {.label = "StartedInAnotherFolder", .from_scratch = true, .given = kEveryInput},
    {.label = "InTheSubmitFolderOfAQueue", .submitted = true, .given = kEveryInput},
    {.label = "ScratchFolderNamedLikeAnOption", .tmpdir = "-scratch", .given = kEveryInput},
    {.label = "SolverFails",
     .env = {{"STANDIN_FAIL", "1"}},
     .status = 11,
     .given = kEveryInput,
     .said = ": vaskor_cw failed, no results copied back and no case file removed"},
    {.label = "CopyInFails",
     .folder = ".x01",
     .status = 12,
     .said = ": copy-in failed, vaskor_cw not run and no case file changed"},
    {.label = "CopyBackFails",
     .env = {{"STANDIN_PLOT_FOLDER", "1"}},
     .status = 13,
     .given = kEveryInput,
     .said = ": vaskor_cw ran, but the copy-back failed: the solver input kept"},
};

class RunScriptBlock : public ::testing::TestWithParam<BlockCase> {};

TEST_P(RunScriptBlock, CopiesInRunsTheSolverCopiesBackAndEndsWithItsFate) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  const BlockCase& c = GetParam();
  CshRun run("cases", "run1");
  const fs::path scratch = c.tmpdir.empty() ? run.scratch : run.dir.path() / c.tmpdir;
  fs::create_directories(scratch);
  std::ofstream(scratch / "pxxfs") << "another case's surface\n";
  for (const std::string& ext : c.absent) fs::remove(run.cases / ("run1" + ext));
  if (!c.folder.empty()) {
    fs::remove(run.cases / ("run1" + c.folder));
    fs::create_directories(run.cases / ("run1" + c.folder));
  }
  fs::path cases = run.cases;  // where the block works
  std::map<std::string, std::string> env = c.env;
  if (c.submitted) {
    const fs::path submit = run.dir.path() / "submitted";
    fs::create_directories(submit);
    fs::copy(run.cases, submit / "cases", fs::copy_options::recursive);
    env["QSUB_WORKDIR"] = submit.string();
    cases = submit / "cases";
  }
  const auto own = tree(run.cases);
  const auto before = tree(cases);
  const Result r = run.block(1, env, c.from_scratch ? run.scratch : fs::path(), c.tmpdir);
  EXPECT_EQ(r.status, c.status) << r.output;
  if (c.said.empty()) {
    EXPECT_EQ(r.output, "");
  } else {
    EXPECT_NE(r.output.find("run1" + c.said + "\n"), std::string::npos) << r.output;
  }

  // What the solver was given.
  const std::string printed = "solver output\nsolver message\n";
  if (c.given.empty()) {
    EXPECT_FALSE(fs::exists(run.record / "folder")) << "the solver ran";
  } else {
    EXPECT_EQ(read_file(run.record / "folder"), fs::canonical(scratch).string() + "\n");
    EXPECT_EQ(read_file(run.record / "stdin"), before.at("run1.g01"));
    const auto files = tree(run.record / "files");
    for (const auto& [file, ext] : kSolverInputs) {
      const bool given = std::find(c.given.begin(), c.given.end(), file) != c.given.end();
      EXPECT_EQ(files.count(file), given ? 1u : 0u) << file;
      if (given && files.count(file)) {
        EXPECT_EQ(files.at(file), before.at("run1" + std::string(ext))) << file;
      }
    }
    EXPECT_EQ(read_file(scratch / "output"), printed);  // left for the loop to keep
  }

  // The case files: the results in place of the pass's and the solver
  // input removed, or every one as it was.
  auto expected = before;
  if (c.status == 0) {
    expected["run1.d01"] = printed;
    expected["run1.t01"] = "plot\n";
    expected["run1.v01"] = "scan\n";
    expected["run1.z01"] = "d1\n";
    expected["run1.n01"] = "d2\n";
    expected["run1.l01"] = "span\n";
    expected["run1.fm"] = before.at("run1.fm") +
                          "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00\n"
                          "  1.00000E-03  2.00000E-03  3.00000E-03  4.00000E-03  5.00000E-03  6.00000E-03\n";
    expected.erase("run1.g01");
  }
  EXPECT_EQ(tree(cases), expected);
  if (c.submitted) {
    EXPECT_EQ(tree(run.cases), own);
  }

  // Nothing of the case's inputs is left for the next case's solver, and
  // the span loads were moved, not copied.
  for (const std::string& file : kEveryInput) EXPECT_FALSE(fs::exists(scratch / file)) << file;
  EXPECT_FALSE(fs::exists(scratch / "spanload"));
}

INSTANTIATE_TEST_SUITE_P(Fates, RunScriptBlock, ::testing::ValuesIn(kBlockCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The second case's block after the first's, the second case with no case
// files but its solver input and its forces-and-moments file: its solver
// is given those two alone, none of the first case's files.
TEST(RunScriptBlocks, TheNextCaseIsGivenNothingOfTheCaseBefore) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  CshRun run("cases", "run1");
  for (const char* ext : {".p01", ".x01", ".z01", ".n01"}) fs::remove(run.cases / ("run2" + std::string(ext)));
  const Result first = run.block(1);
  EXPECT_EQ(first.status, 0) << first.output;
  const auto before = tree(run.cases);
  const Result second = run.block(2);
  EXPECT_EQ(second.status, 0) << second.output;
  std::map<std::string, std::string> given;
  for (const auto& [file, text] : tree(run.record / "files"))
    if (std::find(kEveryInput.begin(), kEveryInput.end(), file) != kEveryInput.end()) given[file] = text;
  EXPECT_EQ(given, (std::map<std::string, std::string>{{"input", before.at("run2.g01")}, {"tfms", before.at("run2.fm")}}));
}

}  // namespace
}  // namespace tornev::test
