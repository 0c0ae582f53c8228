// The job stopped at every point of its loop, and resumed: a cancel (TERM
// to the job's process group, as a queue sends it, or INT) while any
// program that the loop runs is under way, the warning before the time
// limit (USR1 to the job alone), a full case folder, scratch folder or
// record; each next submission ends with the case files and the forces
// records of a job that was never stopped, byte for byte. And the lock on
// the deck under another name, a failed solver run's output kept with its
// errors in the summary, and the summary built from a record.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <string>

#include "shared/verdicts.hpp"
#include "job_folder.hpp"
#include "one_case_job.hpp"
#include "record.hpp"
#include "summary.hpp"
#include "support/run.hpp"
#include "support/small_disk.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using tornev::test::in_order;
using tornev::test::SmallDisk;

// One case, run1; the job stopped and resumed.
class IterateJobStopped : public OneCaseJob {
 protected:
  // The job's end, as the job that was never stopped ended.
  void ends_as_never_stopped(const Job& j) const {
    EXPECT_EQ(j.status, 0) << j.output;
    EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
              "summary of wigley.deck\nrun1: converged in pass 3\nall 1 cases converged\n")
        << j.output;
    EXPECT_EQ(f.read("cases/run1.fm"), reference_fm()) << j.output;
    EXPECT_EQ(case_files(f), reference_cases());
  }

  // The next submission resumes at `at` and ends as the job that was
  // never stopped.
  void resumes_at(const std::string& at) {
    const Job j = next_submission();
    EXPECT_NE(j.output.find("deck wigley.deck: resuming at pass " + at + "\n"), std::string::npos) << j.output;
    ends_as_never_stopped(j);
  }

  // Starts the job, fills `disk` once the file `holding` shows that the job
  // waits (after `before`), lets the job go on by writing `release`, and
  // returns its end: a full disk stops it with 2.
  Job stopped_by(const SmallDisk& disk, const std::string& holding, const std::string& release,
                 const std::function<void()>& before = [] {}) {
    const pid_t pid = f.start({"wigley.deck"}, "first.out");
    EXPECT_TRUE(f.await(holding)) << f.read("first.out");
    before();
    disk.fill();
    f.write(release, "");
    Job first = f.wait(pid, "first.out");
    EXPECT_EQ(first.status, 2) << first.output;
    return first;
  }

  // The next submission, on the same deck.
  Job next_submission() {
    for (const char* cue : {"HOLD_RUN", "HOLD_END", "PAUSE_RUN"}) f.env.erase(cue);
    return f.run({"wigley.deck"});
  }

  // Starts the job and waits until `holding` exists, or the job ends
  // first: its process id, or 0 when it ended (`ended` then holds its end).
  pid_t start_until(const std::string& holding, Job& ended) {
    const pid_t pid = f.start({"wigley.deck"}, "first.out");
    for (int n = 0; !f.exists(holding); ++n) {
      int rc = 0;
      if (waitpid(pid, &rc, WNOHANG) == pid || n > 6000) {
        ended.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc);
        ended.output = f.read("first.out");
        return 0;
      }
      usleep(20000);
    }
    return pid;
  }

};

// ------------------------------------------- a cancel inside every program

// A point of the loop where a program runs: a stand-in holds there.
struct Hold {
  const char* label;
  std::function<void(SubmitFolder&)> set;
  std::string holding;      // the file that says the stand-in holds
  int signal = SIGTERM;
  std::function<void(SubmitFolder&)> undo = [](SubmitFolder&) {};
};

void PrintTo(const Hold& h, std::ostream* os) { *os << h.label; }

// A program of the loop held on its call number `call`.
Hold program(const char* label, const std::string& name, int call, int signal = SIGTERM) {
  return {label, [=](SubmitFolder& f) { f.hold(name, call); }, "helper.holding", signal,
          [=](SubmitFolder& f) { f.release(name); }};
}

Hold solver(const char* label, const char* cue) {
  return {label, [=](SubmitFolder& f) { f.env[cue] = "2"; }, "solver.holding"};
}

class IterateJobCancelled : public IterateJobStopped, public ::testing::WithParamInterface<Hold> {};

// The cancel comes while the program runs: the job ends with 143, and the
// next submission ends as a job never stopped. A program that the loop
// never runs as often is never held, and the job runs to its end.
TEST_P(IterateJobCancelled, WhileAProgramOfTheLoopRunsResumesToTheSameEnd) {
  const Hold& h = GetParam();
  h.set(f);
  Job first;
  if (const pid_t pid = start_until(h.holding, first)) {
    kill(-pid, h.signal);
    f.write("helper.release", "");  // a program that takes no cancel ends its work
    first = f.wait(pid, "first.out");
    EXPECT_EQ(first.status, 143) << first.output;
    EXPECT_NE(first.output.find("cancelled; the next submission of wigley.deck resumes at "), std::string::npos)
        << first.output;
    h.undo(f);
    ends_as_never_stopped(next_submission());
  } else {
    ends_as_never_stopped(first);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Points, IterateJobCancelled,
    ::testing::Values(
        // The programs the loop runs: tornev's passes, the case blocks'
        // csh, the solver at its start and at its end.
        program("TornevPass1", "tornev", 1), program("TornevPass2", "tornev", 2), program("Csh1", "csh", 1),
        program("Csh2", "csh", 2), program("Csh2ByInterrupt", "csh", 2, SIGINT), solver("SolverAtItsStart", "HOLD_RUN"),
        solver("SolverAtItsEnd", "HOLD_END"),
        // Programs a job script might run on its way: each held where it
        // runs in the second pass, if the job runs it at all.
        program("Awk", "awk", 1), program("Ls", "ls", 1), program("Wc", "wc", 1), program("Grep", "grep", 4),
        program("Cat", "cat", 3), program("Cp", "cp", 9), program("Mv", "mv", 7)),
    [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------ the warning before the limit

// Slurm's warning (USR1 to the job alone) while the solver runs: the block
// ends, is recorded, and the job stops at the next step, the next pass's
// tornev; the next submission goes on there, the block not run again.
TEST_F(IterateJobStopped, AWarningBeforeTheTimeLimitEndsTheCaseBlockFirst) {
  f.env["PAUSE_RUN"] = "2";
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  ASSERT_TRUE(f.await("solver.paused")) << f.read("first.out");
  kill(pid, SIGUSR1);
  f.write("solver.resume", "");
  const Job first = f.wait(pid, "first.out");
  EXPECT_EQ(first.status, 143) << first.output;
  EXPECT_NE(first.output.find(
                "stopped ahead of the time limit; the next submission of wigley.deck resumes at pass 3, tornev's pass"),
            std::string::npos)
      << first.output;
  resumes_at("3, tornev's pass");
  EXPECT_EQ(f.read("solver.runs"), "2\n");  // as in a job never stopped
}

// The warning while tornev runs: its pass is recorded, then the job stops.
TEST_F(IterateJobStopped, AWarningBeforeTheTimeLimitEndsTornevsPassFirst) {
  f.pause_after_tornev(2);
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  ASSERT_TRUE(f.await("tornev.holding")) << f.read("first.out");
  kill(pid, SIGUSR1);
  f.write("tornev.release", "");
  const Job first = f.wait(pid, "first.out");
  EXPECT_EQ(first.status, 143) << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 script 0\n");
  const Job j = next_submission();
  EXPECT_EQ(j.output.find("pass 2: tornev"), std::string::npos) << j.output;
  ends_as_never_stopped(j);
}

// -------------------------------------------------------- full disks

// The case folder fills while the solver of pass 2 runs: its results cannot
// come back, the job stops with 2 naming the file, the case files stay as
// they were; the next submission on a freed disk runs the block again.
TEST_F(IterateJobStopped, AFullCaseFolderStopsTheJobAndTheNextSubmissionConverges) {
  const SmallDisk disk(f.path("cases"));
  ASSERT_TRUE(disk.available()) << disk.why_not();
  f.env["PAUSE_RUN"] = "2";
  std::string fm;
  const Job first = stopped_by(disk, "solver.paused", "solver.resume", [&] { fm = f.read("cases/run1.fm"); });
  EXPECT_NE(first.output.find("error: case block 1 of pass 2 (case run1) could not copy the solver's results back: "),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("'cases/run1.d01.new': No space left on device"), std::string::npos) << first.output;
  EXPECT_EQ(f.read("cases/run1.fm"), fm);
  EXPECT_TRUE(f.exists("cases/run1.g01"));
  for (const auto& [name, text] : case_files(f)) EXPECT_EQ(name.find(".new"), std::string::npos) << name;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 script 0\n");
  disk.free();
  resumes_at("2, case block 1 of 1");
}

// The case folder fills before tornev's second pass writes its case
// files: a full disk is no failed case. The job stops with 2 naming the
// file and the system's reason, the pass not recorded; once there is room
// the next submission repeats the pass and ends as a job never stopped.
TEST_F(IterateJobStopped, ACaseFolderFullWhileTornevWritesStopsTheJobToRepeatThePass) {
  const SmallDisk disk(f.path("cases"));
  ASSERT_TRUE(disk.available()) << disk.why_not();
  f.hold("tornev", 2);
  const Job first = stopped_by(disk, "helper.holding", "helper.release");
  EXPECT_NE(first.output.find("error: pass 2: tornev could not write a case file: run1: error "), std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find(": No space left on device; the pass is not recorded: once there is room, the next "
                              "submission repeats pass 2\n"),
            std::string::npos)
      << first.output;
  EXPECT_EQ(first.output.find("failed in pass"), std::string::npos) << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 tornev\n");
  f.release("tornev");
  disk.free();
  resumes_at("2, tornev's pass");
}

// The record's folder has room for the last pass but not for the summary
// (many cases make it long): the job stops with 2 naming the summary, its
// state not yet ended; once there is room the next submission writes the
// summary of the loop it resumes, as a job never stopped does.
TEST(IterateJob, ASummaryAFullDiskRefusesIsWrittenByTheNextSubmission) {
  const auto deck = [] {
    Deck d = wigley_deck();
    for (int k = 1; k <= 24; ++k) add_case(d, "run" + std::to_string(k), "2." + std::to_string(k % 10));
    return d.text();
  };
  SubmitFolder ref;
  ref.write("wigley.deck", deck());
  ASSERT_EQ(ref.run({"wigley.deck"}).status, 0);
  const std::string summary = ref.read("wigley.deck.passes/summary");
  ASSERT_GT(summary.size(), 3u * 4096u) << "a summary of a few pages";

  SubmitFolder f;
  f.write("wigley.deck", deck());
  const SmallDisk disk(f.dir(), 4u << 20);
  ASSERT_TRUE(disk.available()) << disk.why_not();
  f.pause_after_tornev(3);
  // The job's output outside the small disk, which it would fill.
  const pid_t pid = f.start({"wigley.deck"}, "../first.out");
  ASSERT_TRUE(f.await("tornev.holding")) << f.read("../first.out");
  // Full, then a page of room: what the rest of the pass's record needs.
  disk.fill();
  disk.free_bytes(4096);
  f.write("tornev.release", "");
  const Job first = f.wait(pid, "../first.out");
  EXPECT_EQ(first.status, 2) << first.output;
  EXPECT_NE(first.output.find("error: cannot write " + (fs::canonical(f.dir()) / "wigley.deck.passes/summary").string() +
                              ": No space left on device\n"),
            std::string::npos)
      << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "3 script 0\n");
  disk.free();
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: resuming at pass 3, after its case blocks\n"), std::string::npos) << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")), fates(summary));
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "3 end\n");
}

// The scratch folder is full from the start: tornev cannot write its case
// list, the job stops with 2 and tornev's message names the file; the next
// submission repeats the pass, the forces files that it had begun begun
// anew.
TEST_F(IterateJobStopped, AFullScratchFolderStopsTheJobAndTheNextSubmissionConverges) {
  const SmallDisk disk(f.env.at("SCRATCH_BASE"));
  ASSERT_TRUE(disk.available()) << disk.why_not();
  disk.fill();
  const Job first = f.run({"wigley.deck"});
  EXPECT_EQ(first.status, 2) << first.output;
  EXPECT_NE(first.output.find("/tornev.data"), std::string::npos) << first.output;
  EXPECT_NE(first.output.find("error: tornev stopped in pass 1 with status 1 (its output: "
                              "wigley.deck.passes/tornev.1.out); the scratch folder " +
                              f.env.at("SCRATCH_BASE")),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find(" is full (No space left on device); the next submission repeats pass 1\n"),
            std::string::npos)
      << first.output;
  disk.free();
  const Job j = next_submission();
  EXPECT_EQ(in_order(lines_of(j.output),
                     {"deck wigley.deck: resuming at pass 1, tornev's pass", "pass 1: tornev",
                      "pass 1: removing cases/run1.fm, to be written anew after an attempt that was cut short",
                      "pass 1: tornev", "pass 1: 1 cases in the case list"}),
            "")
      << j.output;
  ends_as_never_stopped(j);
}

// The scratch folder fills while the solver of pass 2 runs: it cannot
// write its results and fails, which is no failed case: the job stops with
// 2, saying the scratch folder is full; once there is room the next
// submission runs the block again.
TEST_F(IterateJobStopped, AScratchFolderFullWhileTheSolverRunsStopsTheJob) {
  const SmallDisk disk(f.env.at("SCRATCH_BASE"));
  ASSERT_TRUE(disk.available()) << disk.why_not();
  f.env["PAUSE_RUN"] = "2";
  const Job first = stopped_by(disk, "solver.paused", "solver.resume");
  EXPECT_NE(first.output.find(" is full (No space left on device): the solver of case block 1 of pass 2 (case run1) "
                              "could not write its files; once there is room, the next submission runs the block "
                              "again\n"),
            std::string::npos)
      << first.output;
  EXPECT_EQ(first.output.find("solver failed"), std::string::npos) << first.output;
  EXPECT_FALSE(f.exists("wigley.deck.passes/failed.2.1.out"));
  disk.free();
  resumes_at("2, case block 1 of 1");
}

// The scratch folder fills while tornev's second pass ends: the case block
// cannot copy the solver input there, the job stops with 2 naming the
// file, and the next submission runs the block.
TEST_F(IterateJobStopped, AScratchFolderFullAtTheCopyInStopsTheJob) {
  const SmallDisk disk(f.env.at("SCRATCH_BASE"));
  ASSERT_TRUE(disk.available()) << disk.why_not();
  f.pause_after_tornev(2);
  const Job first = stopped_by(disk, "tornev.holding", "tornev.release");
  EXPECT_NE(first.output.find("error: case block 1 of pass 2 (case run1) could not copy the case files to the solver: "),
            std::string::npos)
      << first.output;
  EXPECT_NE(first.output.find("/input': No space left on device"), std::string::npos) << first.output;
  disk.free();
  resumes_at("2, case block 1 of 1");
}

// The submit folder, where the record is, fills while tornev's second pass
// ends: the pass cannot be recorded, the job stops with 2 naming the file,
// and the next submission repeats the pass on the forces file cut back to
// where the pass began.
TEST_F(IterateJobStopped, AFullRecordStopsTheJobAndTheNextSubmissionRepeatsThePass) {
  const SmallDisk disk(f.dir());
  ASSERT_TRUE(disk.available()) << disk.why_not();
  f.pause_after_tornev(2);
  const Job first = stopped_by(disk, "tornev.holding", "tornev.release");
  EXPECT_NE(first.output.find("wigley.deck.passes/tornev.2.data: No space left on device"), std::string::npos)
      << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 tornev\n");
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 7u + 5u);  // pass 2's record begun
  disk.free();
  const Job j = next_submission();
  EXPECT_EQ(in_order(lines_of(j.output), {"deck wigley.deck: resuming at pass 2, tornev's pass",
                                          "pass 2: cutting cases/run1.fm back to where the pass began",
                                          "pass 2: tornev", "pass 2: 1 cases in the case list"}),
            "")
      << j.output;
  ends_as_never_stopped(j);
}

// ------------------------------------------------------------- the lock

// The deck under another name, a link to it, while a job runs it: refused.
// The next submission under the link resumes the same record.
TEST_F(IterateJobStopped, AnotherNameOfTheDeckFindsItsLockAndItsRecord) {
  fs::create_symlink("wigley.deck", f.path("link.deck"));
  f.env["HOLD_RUN"] = "2";
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  ASSERT_TRUE(f.await("solver.holding")) << f.read("first.out");
  const Job second = f.run({"link.deck"});
  EXPECT_EQ(second.status, 2) << second.output;
  EXPECT_NE(second.output.find("error: another job runs the deck link.deck now"), std::string::npos) << second.output;
  kill(-pid, SIGTERM);
  EXPECT_EQ(f.wait(pid, "first.out").status, 143);
  f.env.erase("HOLD_RUN");
  const Job j = f.run({"link.deck"});
  EXPECT_NE(j.output.find("deck link.deck: resuming at pass 2, case block 1 of 1\n"), std::string::npos) << j.output;
  EXPECT_FALSE(f.exists("link.deck.passes"));
  EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
}

// No program that the job starts holds the record's lock, which marks a
// job that runs: the programs hold the deck's alone, which a submission
// waits on only while the job that took it is gone and they end with it.
TEST_F(IterateJobStopped, NoProgramOfTheJobHoldsItsLock) {
  const fs::path lock = fs::canonical(f.dir()) / "wigley.deck.passes" / "lock";
  const std::string check = "for fd in /proc/$$/fd/*; do\n"
                            "  [ \"$(readlink \"$fd\")\" = '" + lock.string() + "' ] && { echo holds the lock; exit 3; }\n"
                            "done\n";
  fs::remove(f.bin() / "tornev");
  std::ofstream(f.bin() / "tornev") << "#!/bin/sh\n" << check << "exec '" << TORNEV_EXE << "'\n";
  const std::string solver = shared::testing::read_file(f.bin() / "vaskor_cw");
  std::ofstream(f.bin() / "vaskor_cw") << "#!/bin/sh\n" << check << solver.substr(solver.find('\n') + 1);
  for (const char* p : {"tornev", "vaskor_cw"}) fs::permissions(f.bin() / p, fs::perms::owner_all);
  ends_as_never_stopped(f.run({"wigley.deck"}));
}

// ------------------------------------------------- a failed solver run

// The solver fails on the second case with an error: its printed output is
// kept in the record, the run script's output says where, and the summary
// shows the error under the case's line.
TEST(IterateJob, AFailedSolverRunKeepsItsOutputAndShowsItsErrors) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  add_case(d, "run4", "3.5");
  f.write("wigley.deck", d.text());
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 1) << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
            "summary of wigley.deck\n"
            "run1: converged in pass 3\n"
            "run4: failed in the solver run of pass 1 (see wigley.deck.passes/vaskor.1.out)\n"
            "  error in tecout: network 1 point i= 1 j= 1: v = 2.84159E+03 does not fit its field of the plot file\n"
            "1 of 2 cases did not converge\n");
  EXPECT_NE(f.read("wigley.deck.passes/vaskor.1.out")
                .find("run4: vaskor_cw failed, no results copied back and no case file removed\n"
                      "run4: the solver's printed output is kept in wigley.deck.passes/failed.1.2.out\n"),
            std::string::npos)
      << f.read("wigley.deck.passes/vaskor.1.out");
  EXPECT_EQ(lines_of(f.read("wigley.deck.passes/failed.1.2.out")).size(), 4u);
  EXPECT_FALSE(f.exists("wigley.deck.passes/failed.1.1.out"));
}

// ------------------------------------------------- the summary's reading

// A record laid out by hand: the summary takes each case's fate from the
// case lists, the failed solver runs and the end of tornev's verdicts as
// tornev owns it.
TEST(JobSummary, TakesEachCaseFateFromTheRecord) {
  shared::testing::TempDir dir("summary");
  const job::Record r(dir.path() / "deck", dir.path());
  fs::create_directories(dir.path() / "deck.passes");
  const auto put = [&](const std::string& name, const std::string& text) { dir.write("deck.passes/" + name, text); };
  const std::string no(shared::verdicts::kConvergedNoDataSet), but(shared::verdicts::kConvergedDataSet);
  // Pass 1 takes every case: a fails, the others are listed, the solver
  // fails on c. Pass 2, with the force flag, takes every case again: a
  // fails again, b converges but is built, c cannot go on; d and e go on.
  // Pass 3 takes those of pass 2's list: b converges again, built again, e
  // converges, d goes on.
  put("tornev.1.out", "a: error ... the case path holds a quote\nb: froude number fr=   0.2\n");
  put("tornev.1.data", "b\nc\nd\ne\n");
  put("failed.1.2.out", "\n error in fsfsor, solution file dub2 not found\n vaskor run time =  0.1\n");
  put("tornev.2.out", "a: error ... the case path holds a quote\nb: sink and trim converged," + but +
                          "\nc: needs to be analyzed or already converged\n");
  put("tornev.2.data", "b\nd\ne\n");
  put("tornev.3.out", "b: sink and trim converged," + but + "\ne: surface shape converged, sink and trim converged," + no +
                          "\nd: surface shape converged, sink and trim unconverged, data set created\n");
  put("tornev.3.data", "b\nd\n");
  job::DeckFacts deck;
  for (const char* name : {"a", "b", "c", "d", "e"}) deck.cases.push_back({.name = name, .fm = {}, .path = {}, .attitude = {}});
  deck.row_iforce = {0, 1, 0};
  const std::vector<job::CaseRecord> cases = job::case_records(r, deck, 3, 0);
  EXPECT_EQ(job::summary_text("deck", cases),
            "summary of deck\n"
            "a: failed in pass 2 (see deck.passes/tornev.2.out)\n"
            "b: converged in pass 3\n"
            "c: failed in the solver run of pass 1 (see deck.passes/vaskor.1.out)\n"
            "  error in fsfsor, solution file dub2 not found\n"
            "d: unconverged after pass 3\n"
            "e: converged in pass 3\n"
            "3 of 5 cases did not converge\n");
  EXPECT_FALSE(job::all_converged(cases));
}

// The verdicts that tell a converged case: every one that ends as tornev
// ends it, and no other line.
TEST(JobSummary, TellsAConvergedVerdictByItsEnding) {
  const std::string no(shared::verdicts::kConvergedNoDataSet), but(shared::verdicts::kConvergedDataSet);
  EXPECT_TRUE(job::converged_verdict("run1: sink and trim converged," + no, "run1"));
  EXPECT_TRUE(job::converged_verdict("run1: surface shape converged," + but, "run1"));
  EXPECT_TRUE(job::converged_verdict("run1: surface shape converged, sink and trim converged," + no, "run1"));
  EXPECT_FALSE(job::converged_verdict("run1: surface shape converged, sink and trim unconverged, data set created", "run1"));
  EXPECT_FALSE(job::converged_verdict("run10: sink and trim converged," + no, "run1"));
}

}  // namespace
}  // namespace queue::test
