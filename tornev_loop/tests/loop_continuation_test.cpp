// What the job says of where the next submission resumes when it is
// cancelled, and where a resumed job resumes: in words.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>

#include "job_folder.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

Job cancelled_when(const SubmitFolder& f, const std::string& holding) {
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  EXPECT_TRUE(f.await(holding)) << f.read("first.out");
  kill(-pid, SIGTERM);
  return f.wait(pid, "first.out");
}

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
