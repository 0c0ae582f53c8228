// Every program of the toolchain, and the job script, answers --help (or
// -h) with its usage on standard output and status 0, having read nothing
// and written nothing else; a program that takes its input on standard
// input refuses an argument with its usage on standard error and status 2.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run.hpp"

namespace queue::test {
namespace {

namespace fs = std::filesystem;
using shared::testing::TempDir;
using tornev::test::sh_quoted;

struct Call {
  const char* name;
  std::string program;  // run by bash when it ends in .sbatch
  std::string arguments;
  int status;
  std::string out, err;  // the first line of each, empty: nothing
};

void PrintTo(const Call& c, std::ostream* os) { *os << c.name; }

class ProgramHelp : public ::testing::TestWithParam<Call> {};

TEST_P(ProgramHelp, GoesToStandardOutput) {
  const Call& c = GetParam();
  TempDir dir("help");
  const bool script = c.program.ends_with(".sbatch");
  const std::string cmd = "cd " + sh_quoted(dir.path().string()) + " && env VASKOR_BIN=" +
                          sh_quoted(fs::path(TORNEV_LOOP_EXE).parent_path().string()) + (script ? " bash " : " ") +
                          sh_quoted(c.program) + " " + c.arguments + " < /dev/null > out 2> err";
  const int rc = std::system(cmd.c_str());
  EXPECT_EQ(WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, c.status);
  const auto first = [&](const std::string& name) {
    const std::string text = dir.read(name);
    return text.substr(0, text.find('\n'));
  };
  EXPECT_EQ(first("out"), c.out);
  EXPECT_EQ(first("err"), c.err);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir.path())) files.push_back(e.path().filename());
  EXPECT_EQ(files.size(), 2u) << "only out and err";
}

const std::string kLoop =
    "usage: iterate.sbatch DECK | iterate.sbatch --decks LIST (in a job array); a deck whose name begins with \"-\" "
    "is written ./-deck";

INSTANTIATE_TEST_SUITE_P(
    Programs, ProgramHelp,
    ::testing::Values(
        Call{"Boatgen", BOATGEN_EXE, "--help", 0, "usage: boatgen wigley|barge|yacht FOLDER", ""},
        Call{"BoatgenShort", BOATGEN_EXE, "-h", 0, "usage: boatgen wigley|barge|yacht FOLDER", ""},
        Call{"BoatgenWithoutArguments", BOATGEN_EXE, "", 2, "", "usage: boatgen wigley|barge|yacht FOLDER"},
        Call{"Tornev", TORNEV_EXE, "--help", 0, "usage: tornev < DECK", ""},
        Call{"TornevGivenTheDeckAsAnArgument", TORNEV_EXE, "deck", 2, "", "usage: tornev < DECK"},
        Call{"Vaskor", VASKOR_EXE, "--help", 0, "usage: vaskor < INPUT", ""},
        Call{"VaskorUnderItsOtherName", VASKOR_CW_EXE, "-h", 0, "usage: vaskor < INPUT", ""},
        Call{"VaskorGivenTwoArguments", VASKOR_EXE, "--help input", 2, "", "usage: vaskor < INPUT"},
        Call{"Zelmesh", ZELMESH_EXE, "--help", 0, "usage: zelmesh", ""},
        Call{"ZelmeshGivenAFile", ZELMESH_EXE, "mesh.hull", 2, "", "usage: zelmesh"},
        Call{"TornevLoop", TORNEV_LOOP_EXE, "--help", 0, kLoop, ""},
        Call{"JobScript", JOB_SCRIPT, "--help", 0, kLoop, ""},
        Call{"JobScriptShort", JOB_SCRIPT, "-h", 0, kLoop, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace queue::test
