// The outer loop by hand of docs/preprocessor.md, as a user pastes it into a
// shell: the block that begins with "export TMPDIR=$(mktemp -d)", run with bash in the
// folder of the bundled Wigley deck (on its coarser grid) with the built
// tornev and solver on the PATH, ends with the case converged, its files in the case folder and its
// scratch folder gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "job_folder.hpp"
#include "process.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

// The code block of docs/preprocessor.md that begins with `first`, from
// that line to the block's end.
std::string docs_block(const std::string& first) {
  const std::string doc =
      shared::testing::read_file(fs::path(EXAMPLES_DIR).parent_path() / "docs" / "preprocessor.md");
  const std::size_t at = doc.find("```\n" + first);
  if (at == std::string::npos) return "";
  const std::size_t from = at + 4;
  return doc.substr(from, doc.find("```", from) - from);
}

TEST(HandLoop, RunsAsWrittenToTheConvergedCase) {
  const std::string block = docs_block("export TMPDIR=$(mktemp -d)");
  ASSERT_NE(block, "") << "docs/preprocessor.md holds the hand loop";
  SubmitFolder f;
  f.use_bundled_example();
  f.write("deck", SubmitFolder::coarse(shared::testing::read_file(fs::path(EXAMPLES_DIR) / "wigley" / "deck")));
  // The shell's TMPDIR, under which mktemp makes the loop's own folder.
  const fs::path shells = f.dir().parent_path() / "shell tmp";
  fs::create_directories(shells);
  const char* path = std::getenv("PATH");
  const std::vector<std::string> env = clean_environment(
      {{"PATH", f.bin().string() + ":" + (path ? path : "/usr/bin:/bin")}, {"TMPDIR", shells.string()}});
  const fs::path out = f.path("loop.out");
  const Job j = wait_for(spawn({"/bin/bash", "-c", block}, f.dir(), env, out), out, 300);
  ASSERT_EQ(j.status, 0) << block << j.output;
  EXPECT_EQ(j.output, "wigley: surface shape converged, sink and trim converged, no data set created\n") << j.output;
  // Pass 8 found the case converged; passes 1 to 7 ran the solver, whose
  // files came back into the case folder.
  EXPECT_TRUE(f.exists("out.8"));
  EXPECT_FALSE(f.exists("out.9"));
  EXPECT_TRUE(f.exists("cases/wigley.t07"));
  EXPECT_TRUE(fs::is_empty(shells)) << "the loop's scratch folder is removed";
}

}  // namespace
}  // namespace queue::test
