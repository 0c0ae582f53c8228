// A deck in a folder of its own, whose relative paths start there; and
// what the job says of where the next submission resumes when it is
// cancelled, and where a resumed job resumes: in words.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "job_folder.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using tornev::test::in_order;

Job cancelled_when(const SubmitFolder& f, const std::string& holding) {
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  EXPECT_TRUE(f.await(holding)) << f.read("first.out");
  kill(-pid, SIGTERM);
  return f.wait(pid, "first.out");
}

// ------------------------------------------------ the deck's own folder

// A deck in a folder below the submit folder, with its network folder and
// case folder beside it, given by its path or in a deck list.
class LoopContinuationDeckFolder : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(LoopContinuationDeckFolder, IsTheFolderItsRelativePathsStartFrom) {
  SubmitFolder f;
  fs::create_directories(f.path("runs/w"));
  fs::rename(f.path("nets"), f.path("runs/w/nets"));
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  f.write("runs/w/wigley.deck", d.text());
  f.write("decks", "runs/w/wigley.deck\n");
  f.env["SLURM_ARRAY_TASK_ID"] = "1";
  const Job j = f.run(GetParam());
  EXPECT_EQ(j.status, 0) << j.output;
  const std::string folder = fs::canonical(f.path("runs/w")).string();
  EXPECT_EQ(in_order(lines_of(j.output), {"deck runs/w/wigley.deck: a new loop in " + folder,
                                           "made the deck's case folder cases (DATASET section), which did not exist",
                                           "summary of runs/w/wigley.deck", "run1: converged in pass 3"}),
            "")
      << j.output;
  EXPECT_TRUE(f.exists("runs/w/cases/run1.fm"));
  EXPECT_TRUE(f.exists("runs/w/cases/run1.t01"));
  EXPECT_FALSE(f.exists("cases/run1.fm"));
  EXPECT_TRUE(f.exists("runs/w/wigley.deck.passes/summary"));
  // The solver ran in the deck's folder too: the stand-in counts its runs
  // in QSUB_WORKDIR.
  EXPECT_EQ(f.read("runs/w/solver.runs"), "2\n");
}

INSTANTIATE_TEST_SUITE_P(LoopContinuation, LoopContinuationDeckFolder,
                         ::testing::Values(std::vector<std::string>{"runs/w/wigley.deck"},
                                           std::vector<std::string>{"--decks", "decks"}),
                         [](const auto& info) { return info.index == 0 ? "ByItsPath" : "InADeckList"; });

// -------------------------------------------------- where it resumes

// Two cases; the job cancelled while the solver runs the second in pass
// 1: it says where the next submission resumes in words, and so does the
// next submission.
TEST(LoopContinuationWords, SayWhereTheNextSubmissionResumes) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  add_case(d, "run2", "2.5");
  f.write("wigley.deck", d.text());
  f.env["HOLD_RUN"] = "2";
  const Job first = cancelled_when(f, "solver.holding");
  EXPECT_EQ(first.status, 143) << first.output;
  EXPECT_NE(first.output.find("cancelled; the next submission of wigley.deck resumes at pass 1, case block 2 of 2\n"),
            std::string::npos)
      << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "1 script 1\n");
  f.env.erase("HOLD_RUN");
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: resuming at pass 1, case block 2 of 2\n"), std::string::npos) << j.output;
}

}  // namespace
}  // namespace queue::test
