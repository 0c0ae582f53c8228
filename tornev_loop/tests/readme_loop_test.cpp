// The recipes of the documents, as a user pastes them into a shell. The
// outer loop by hand of docs/preprocessor.md: the block that begins with
// "export TMPDIR=$(mktemp -d)", run with bash in the folder of the bundled
// Wigley deck (on its coarser grid) with the built tornev and solver on the
// PATH, ends with the case converged, its files in the case folder and its
// scratch folder gone. The README's speed series: its block, run in the
// folder of the same deck ending with a blank line (as an edited deck often
// does), with the programs and scripts where the README installs them and
// an sbatch that runs the array's tasks one after the other, runs each
// deck's case at its own Froude number in its own case folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "job_folder.hpp"
#include "process.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;

// The code block of a document of the repository (its path from the top)
// that begins with `first`, from that line to the block's end.
std::string doc_block(const std::string& document, const std::string& first) {
  const std::string doc = shared::testing::read_file(fs::path(EXAMPLES_DIR).parent_path() / document);
  const std::size_t at = doc.find("```\n" + first);
  if (at == std::string::npos) return "";
  const std::size_t from = at + 4;
  return doc.substr(from, doc.find("```", from) - from);
}

TEST(HandLoop, RunsAsWrittenToTheConvergedCase) {
  const std::string block = doc_block("docs/preprocessor.md", "export TMPDIR=$(mktemp -d)");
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

// A stand-in for Slurm's sbatch that runs a job array's tasks at once, one
// after the other, as the queue would start them: each with its task
// number and the submit folder, the --export list's variables set, its
// output in the file the --output pattern names (%x the job name vaskor, %A
// the job id 1, %a the task). It prints the job id, as sbatch does.
const char* const kArraySbatch = R"(#!/bin/bash
set -u
array= output= exports=
while [ $# -gt 0 ]; do
  case $1 in
    --array=*) array=${1#--array=} ;;
    --output=*) output=${1#--output=} ;;
    --export=*) exports=${1#--export=} ;;
    -*) echo "sbatch: no option $1 in this stand-in" >&2; exit 1 ;;
    *) break ;;
  esac
  shift
done
[ -n "$array" ] && [ -n "$output" ] || { echo "sbatch: this stand-in takes an --array and an --output" >&2; exit 1; }
echo "Submitted batch job 1"
for n in $(seq "${array%-*}" "${array#*-}"); do
  out=${output//%x/vaskor}; out=${out//%A/1}; out=${out//%a/$n}
  (
    IFS=,
    for kv in $exports; do [ "$kv" = ALL ] || export "$kv"; done
    unset IFS
    SLURM_ARRAY_TASK_ID=$n SLURM_SUBMIT_DIR=$PWD exec bash "$@"
  ) > "$out" 2>&1
  echo "$n $?" >> sbatch.tasks
done
)";

TEST(ReadmeSpeedSeries, RunsAsWrittenEachDeckAtItsOwnFroudeNumber) {
  const std::string block = doc_block("README.md", "bash ~/vaskor/share/vaskor/speed_series");
  ASSERT_NE(block, "") << "README.md holds the speed series";
  SubmitFolder f;
  f.use_bundled_example();
  const std::string bundled = shared::testing::read_file(fs::path(EXAMPLES_DIR) / "wigley" / "deck");
  f.write("deck", SubmitFolder::coarse(bundled) + "\n");
  // The installed programs and scripts where the README puts them, and the
  // queue's sbatch.
  const fs::path home = f.dir().parent_path() / "home";
  fs::create_directories(home / "vaskor" / "share" / "vaskor");
  fs::create_symlink(f.bin(), home / "vaskor" / "bin");
  fs::create_symlink(SPEED_SERIES, home / "vaskor" / "share" / "vaskor" / "speed_series");
  fs::create_symlink(JOB_SCRIPT, home / "vaskor" / "share" / "vaskor" / "iterate.sbatch");
  const fs::path queue = f.dir().parent_path() / "queue";
  fs::create_directories(queue);
  {
    std::ofstream(queue / "sbatch") << kArraySbatch;
  }
  fs::permissions(queue / "sbatch", fs::perms::owner_all);
  const char* path = std::getenv("PATH");
  // One pass a deck: the case as the job read it, its solver run and its
  // files, but not the loop to convergence.
  const std::vector<std::string> env =
      clean_environment({{"PATH", queue.string() + ":" + (path ? path : "/usr/bin:/bin")},
                         {"HOME", home.string()},
                         {"MAX_PASSES", "1"},
                         {"SCRATCH_BASE", f.env.at("SCRATCH_BASE")}});
  const fs::path out = f.path("recipe.out");
  const Job j = wait_for(spawn({"/bin/bash", "-c", block}, f.dir(), env, out), out, 300);
  ASSERT_EQ(j.status, 0) << block << j.output;
  EXPECT_EQ(f.read("decks"), "deck-0.25\ndeck-0.30\ndeck-0.35\n");
  EXPECT_EQ(f.read("sbatch.tasks"), "1 1\n2 1\n3 1\n") << "each task stops unconverged at MAX_PASSES=1";
  const struct {
    std::string fn, speed, shown;
  } series[] = {{"0.25", "   4.48428", "speed 4.48428 ft/s (2.66 knots, Froude number 0.250)"},
                {"0.30", "   5.38113", "speed 5.38113 ft/s (3.19 knots, Froude number 0.300)"},
                {"0.35", "   6.27799", "speed 6.27799 ft/s (3.72 knots, Froude number 0.350)"}};
  for (std::size_t k = 0; k < std::size(series); ++k) {
    const auto& s = series[k];
    SCOPED_TRACE("Froude number " + s.fn);
    const std::vector<std::string> deck = lines_of(f.read("deck-" + s.fn));
    const std::vector<std::string> given = lines_of(f.read("deck"));
    ASSERT_EQ(deck.size(), given.size());
    // The speed field of the case's attitude card and the case folder
    // differ from the deck's; nothing else does.
    for (std::size_t i = 0; i < deck.size(); ++i) {
      if (given[i] == "cases") {
        EXPECT_EQ(deck[i], "cases-" + s.fn);
      } else if (i > 0 && given[i - 1] == "wigley") {
        EXPECT_EQ(deck[i], s.speed + given[i].substr(10));
      } else {
        EXPECT_EQ(deck[i], given[i]) << "deck line " << i + 1;
      }
    }
    const std::string task = f.read("vaskor-1_" + std::to_string(k + 1) + ".out");
    EXPECT_NE(task.find("case wigley: " + s.shown + ", heel 0"), std::string::npos) << task;
    EXPECT_NE(task.find("summary of deck-" + s.fn + "\nwigley: unconverged after pass 1\n"), std::string::npos) << task;
    EXPECT_TRUE(f.exists("cases-" + s.fn + "/wigley.t01")) << "the case's solver run, in its own case folder";
  }
  EXPECT_FALSE(f.exists("cases/wigley.fm"));
}

}  // namespace
}  // namespace queue::test
