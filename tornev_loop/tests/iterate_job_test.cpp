// The queue's job script run as a queue runs it, on the Wigley hull in a
// submit folder whose name holds a blank, with the built tornev and a
// stand-in solver: the passes and the run script after each, the files
// copied back, the loop going on past a case that fails, the stop marker,
// the job's status and summary, the choice of a deck in a job array; and a
// job cancelled or killed at each point of a pass, whose next submission
// ends with the files of a job that was never stopped.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "job_folder.hpp"
#include "one_case_job.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using tornev::test::in_order;

// The scratch folder the job named in its output.
std::string scratch_of(const Job& j) {
  for (const std::string& l : lines_of(j.output))
    if (l.rfind("scratch folder ", 0) == 0) return l.substr(15);
  return "";
}

// Starts the job on wigley.deck, waits until `holding` exists in the
// submit folder and cancels the job as a queue does (TERM to every process
// of the job); what it printed and its status.
Job cancelled_when(const SubmitFolder& f, const std::string& holding) {
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  EXPECT_TRUE(f.await(holding)) << f.read("first.out");
  kill(-pid, SIGTERM);
  return f.wait(pid, "first.out");
}

TEST(IterateJob, GoesOnPastFailingCasesAndSaysWhichConverged) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  add_case(d, "run2", "2.0");  // a folder stands where its solver input goes
  add_case(d, "run3", "3.0");  // the solver fails on it
  f.write("wigley.deck", d.text());
  fs::create_directories(f.path("cases/run2.g01"));
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 1) << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
            "summary of wigley.deck\n"
            "run1: converged in pass 3\n"
            "run2: failed in pass 1 (see wigley.deck.passes/tornev.1.out)\n"
            "  run2: error writing .gxx file cases/run2.g01: Is a directory\n"
            "run3: failed in the solver run of pass 1 (see wigley.deck.passes/vaskor.1.out)\n"
            "2 of 3 cases did not converge\n");
  EXPECT_EQ(in_order(lines_of(j.output),
                     {"pass 1: tornev", "pass 1: 2 cases in the case list", "pass 1: case block 1 of 2",
                      "pass 1: case block 2 of 2", "pass 2: tornev", "pass 2: 1 cases in the case list",
                      "pass 2: case block 1 of 1", "pass 3: tornev", "pass 3: 0 cases in the case list",
                      "pass 3: the case list is empty", "2 of 3 cases did not converge"}),
            "")
      << j.output;
  // A case that failed: its error line below its row, and what to do.
  EXPECT_NE(j.output.find("  run2           -           -         -          -          -  failed\n"
                          "      run2: error writing .gxx file cases/run2.g01: Is a directory\n"
                          "      the loop goes on without it; once mended, submit the deck again (an edited deck runs "
                          "anew, an unedited one after removing wigley.deck.passes/)\n"),
            std::string::npos)
      << j.output;
  EXPECT_NE(j.output.find("  solver failed\n      its printed output: wigley.deck.passes/failed.1.2.out; the loop "
                          "goes on without it"),
            std::string::npos)
      << j.output;
  EXPECT_NE(f.read("wigley.deck.passes/summary")
                .find("\nto run them again once mended, submit the deck again: edited, or unedited after removing "
                      "wigley.deck.passes/;\nan edit that only adds ITERATION rows at the end goes on from the last "
                      "pass with the cases unconverged there, any other runs anew\n"),
            std::string::npos);
  // The results of each pass were copied back into the case folder; the
  // solver input goes once it has run, and stays for the failed run.
  EXPECT_EQ(f.read("cases/run1.d01"), "solver output\n");
  EXPECT_EQ(f.read("cases/run1.t01"), "plot\n");
  EXPECT_FALSE(f.exists("cases/run1.g01"));
  EXPECT_TRUE(f.exists("cases/run3.g01"));
  EXPECT_FALSE(f.exists("cases/run3.t01"));
  // The head and two whole records: passes 1 and 2 with the solver's lines.
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 2u * 7u);
  EXPECT_NE(f.read("wigley.deck.passes/tornev.2.out").find("run3: error reading .fm file\n"),
            std::string::npos)
      << f.read("wigley.deck.passes/tornev.2.out") << f.read("wigley.deck.passes/vaskor.1.out");
  const std::string scratch = scratch_of(j);
  ASSERT_FALSE(scratch.empty()) << j.output;
  EXPECT_FALSE(fs::exists(scratch));

  // Submitted again, an ended loop only reports.
  const Job again = f.run({"wigley.deck"});
  EXPECT_EQ(again.status, 1) << again.output;
  EXPECT_NE(again.output.find("deck wigley.deck: the loop ended after pass 3\n"), std::string::npos) << again.output;
  EXPECT_NE(again.output.find("2 of 3 cases did not converge\n"), std::string::npos);
  EXPECT_FALSE(f.exists("wigley.deck.passes/tornev.4.out"));
}

// The deck edited between two submissions: the second runs the edited
// deck anew, from flat water, and says so, the first loop's record and
// case files kept aside; never the first loop's figures as converged. An
// edited network file does the same; the deck as it was only reports.
TEST(IterateJob, AnEditedDeckRunsAnewWithTheOldRecordKeptAside) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  f.write("wigley.deck", d.text());
  ASSERT_EQ(f.run({"wigley.deck"}).status, 0);
  const std::string first_summary = f.read("wigley.deck.passes/summary");
  ASSERT_NE(first_summary.find("speed 2 ft/s"), std::string::npos) << first_summary;

  Deck faster = wigley_deck();
  add_case(faster, "run1", "2.5");
  f.write("wigley.deck", faster.text());
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_EQ(in_order(lines_of(j.output),
                     {"deck wigley.deck: the deck changed since the record wigley.deck.passes/ was made; it is kept "
                      "in wigley.deck.passes.previous/ with the case files of its loop (3), and the deck runs anew",
                      "deck wigley.deck: a new loop in " + fs::canonical(f.dir()).string(),
                      "case run1: speed 2.5 ft/s (1.48 knots, Froude number 0.139), heel 0, yaw 0, keel 0, rudder 0 "
                      "degrees",
                      "pass 1: tornev", "pass 3: the case list is empty"}),
            "")
      << j.output;
  EXPECT_EQ(j.output.find("files of an earlier run"), std::string::npos) << "the new loop starts from flat water";
  const std::string summary = f.read("wigley.deck.passes/summary");
  EXPECT_NE(summary.find("run1: converged in pass 3\n  the case as tornev read it: speed 2.5 ft/s"), std::string::npos)
      << summary;
  // The new loop's forces file holds its own records alone, at 2.5 ft/s;
  // the first loop's record and files are kept whole.
  const std::vector<std::string> fm = lines_of(f.read("cases/run1.fm"));
  ASSERT_EQ(fm.size(), 7u + 2u * 7u);
  EXPECT_EQ(fm[7].substr(0, 10), "   2.50000") << fm[7];
  EXPECT_EQ(f.read("wigley.deck.passes.previous/summary"), first_summary);
  EXPECT_EQ(f.read("wigley.deck.passes.previous/case files/cases/run1.fm").substr(0, 0), "");
  EXPECT_EQ(lines_of(f.read("wigley.deck.passes.previous/case files/cases/run1.fm"))[7].substr(0, 10), "   2.00000");
  EXPECT_FALSE(f.exists("wigley.deck.passes.previous/lock"));

  // Submitted again unedited, the ended loop only reports; with a network
  // file edited, the deck runs anew.
  const Job again = f.run({"wigley.deck"});
  EXPECT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("deck wigley.deck: the loop ended after pass 3\n"), std::string::npos) << again.output;
  f.write("nets/wigley.hull", f.read("nets/wigley.hull") + "\n");
  f.env["MAX_PASSES"] = "1";
  const Job edited = f.run({"wigley.deck"});
  EXPECT_EQ(edited.status, 1) << edited.output;
  EXPECT_NE(edited.output.find("deck wigley.deck: the file nets/wigley.hull changed since the record "
                               "wigley.deck.passes/ was made; it is kept in wigley.deck.passes.previous/"),
            std::string::npos)
      << edited.output;
}

// A case line of two words, the second the case's restart name though the
// deck has no restart folder: tornev's warning of it is on the job's
// screen after the pass that printed it, once, and in the summary with
// that pass, and the case's line gives the heel as read. A fresh folder
// without its case folder has it made before the first pass, and runs.
TEST(IterateJob, ShowsTornevsWarningsAndTheCaseAsReadAndMakesTheCaseFolder) {
  SubmitFolder f;
  fs::remove_all(f.path("cases"));
  Deck d = wigley_deck();
  d.set(2, 1, "2");  // a heel needs both sides
  d.add_case("run1 base", {"2.0", "0.5", "0.", "0.", "0.", "0.", "0."});
  f.write("wigley.deck", d.text());
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  const std::string warning = "warning ... case run1, case line (deck line ";
  EXPECT_EQ(in_order(lines_of(j.output),
                     {"deck wigley.deck: a new loop in " + fs::canonical(f.dir()).string(),
                      "made the deck's case folder cases (DATASET section), which did not exist",
                      "case run1: speed 2 ft/s (1.18 knots, Froude number 0.112), heel 0.5, yaw 0, keel 0, rudder 0 "
                      "degrees",
                      "pass 1: tornev", "pass 1: tornev's warnings and notices (wigley.deck.passes/tornev.1.out):",
                      "pass 1: case block 1 of 1", "pass 2: tornev", "all 1 cases converged"}),
            "")
      << j.output;
  const std::size_t at = j.output.find("\n  " + warning);
  ASSERT_NE(at, std::string::npos) << j.output;
  EXPECT_LT(at, j.output.find("pass 1: case block 1 of 1")) << j.output;
  EXPECT_EQ(at, j.output.rfind("\n  " + warning)) << "once, though every pass prints it";
  EXPECT_NE(j.output.find("): base, its second word, is the case's restart name: with the restart folder none the "
                          "case starts from the files of case base in the case folder (a case name holds no blank)\n"),
            std::string::npos)
      << j.output;
  const std::string summary = f.read("wigley.deck.passes/summary");
  EXPECT_NE(summary.find("tornev's warnings and notices, each with the pass it first came in:\n"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\n  pass 1: " + warning), std::string::npos) << summary;
  EXPECT_NE(summary.find("the case as tornev read it: speed 2 ft/s (1.18 knots, Froude number 0.112), heel 0.5,"),
            std::string::npos)
      << summary;
  EXPECT_TRUE(f.exists("cases/run1.fm"));
}

// A surface test finer than the loop resolves: tornev never finds the
// coarse Wigley's surface converged, but once its resistance, sink and trim
// hold over its last three solver runs the job takes the case as converged
// by its figures, says so and quotes them, and ends with status 0.
TEST(IterateJob, ACaseWhoseFiguresHoldWhenTheRowsRunOutConvergesByItsFigures) {
  SubmitFolder f;
  f.use_bundled_example();
  std::string deck = SubmitFolder::coarse(SubmitFolder::bundled_deck("fine", "4.484"));
  const std::string heading = "nrep iforce tolyfs omegay tolsnk omegas toltrm omegat\n";
  const std::size_t row = deck.find(heading) + heading.size();
  deck.replace(row, deck.find('\n', row) - row, "12 0 0.0000001 0.5 0.00001 1.0 0.0001 1.0");
  f.write("fine deck", deck);
  const Job j = f.run({"fine deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  const std::string summary = f.read("fine deck.passes/summary");
  EXPECT_EQ(fates(summary),
            "summary of fine deck\nfine: converged by its figures after pass 12: tornev's tests were not met when the "
            "ITERATION rows ran out, but the figures of its last solver runs held\nall 1 cases converged\n")
      << summary;
  EXPECT_NE(summary.find("  from the solver run of pass 12: sink "), std::string::npos) << summary;
  EXPECT_NE(summary.find("  over its last 3 solver runs the resistance changed by "), std::string::npos) << summary;
  // Two rows give two solver runs: too few to tell, and the case stays
  // unconverged.
  SubmitFolder g;
  g.use_bundled_example();
  std::string two = SubmitFolder::coarse(SubmitFolder::bundled_deck("fine", "4.484"));
  const std::size_t at = two.find(heading) + heading.size();
  two.replace(at, two.find('\n', at) - at, "2 0 0.0000001 0.5 0.00001 1.0 0.0001 1.0");
  g.write("fine deck", two);
  const Job k = g.run({"fine deck"});
  EXPECT_EQ(k.status, 1) << k.output;
  EXPECT_EQ(fates(g.read("fine deck.passes/summary")),
            "summary of fine deck\nfine: unconverged after pass 2\n1 of 1 cases did not converge\n");
}

TEST(IterateJob, EndsAtTheStopMarkerWithTheCaseUnconverged) {
  SubmitFolder f;
  Deck d = wigley_deck(2);
  add_case(d, "run1", "2.0");
  f.write("short deck", d.text());
  const Job j = f.run({"short deck"});
  EXPECT_EQ(j.status, 1) << j.output;
  EXPECT_NE(j.output.find("pass 2: the stop marker exists\n"), std::string::npos) << j.output;
  EXPECT_EQ(fates(f.read("short deck.passes/summary")),
            "summary of short deck\nrun1: unconverged after pass 2\n1 of 1 cases did not converge\n");
  EXPECT_TRUE(f.exists("short deck.passes/vaskor.stop"));
  EXPECT_FALSE(f.exists("short deck.passes/tornev.3.out"));
  // The last pass's solver run was made and copied back.
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 2u * 7u);
}

// ------------------------------------------------- arguments and the queue

struct Call {
  const char* name;
  std::vector<std::string> args;
  std::map<std::string, std::string> env;
  int status;
  std::string output;  // a line of the output
  bool from_outside = false;  // the job starts in another folder than the submit folder
};

void PrintTo(const Call& c, std::ostream* os) { *os << c.name; }

class IterateJobCall : public ::testing::TestWithParam<Call> {};

// The decks of a sweep: speed 2.0 and 2.5, listed with a comment and a blank
// line between them; each pass stops the loop after one pass.
TEST_P(IterateJobCall, TakesItsDeckAndFolderOrSaysWhyNot) {
  const Call& c = GetParam();
  SubmitFolder f;
  for (const auto& [name, speed] : {std::pair{"speed 2.deck", "2.0"}, std::pair{"speed 2.5.deck", "2.5"}}) {
    Deck d = wigley_deck();
    add_case(d, std::string("run") + speed, speed);
    f.write(name, d.text());
  }
  f.write("decks", "speed 2.deck\n# the faster one\n\nspeed 2.5.deck\n");
  Deck option = wigley_deck();
  add_case(option, "run-2", "2.0");
  f.write("-deck", option.text());
  Deck mode0 = wigley_deck();
  mode0.set(2, 7, "0");
  add_case(mode0, "run1", "2.0");
  f.write("mode 0.deck", mode0.text());
  for (const auto& [name, value] : c.env) f.env[name] = value == "<submit folder>" ? f.dir().string() : value;
  if (c.from_outside) f.cwd = f.dir().parent_path();
  const Job j = f.run(c.args);
  EXPECT_EQ(j.status, c.status) << j.output;
  EXPECT_NE(j.output.find(c.output), std::string::npos) << j.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IterateJobCall,
    ::testing::Values(
        Call{"NoDeck", {}, {}, 2, "usage: iterate.sbatch DECK | iterate.sbatch --decks LIST (in a job array)"},
        Call{"TwoDecks", {"a", "b"}, {}, 2, "usage: iterate.sbatch DECK"},
        Call{"DeckMissing", {"nodeck"}, {}, 2, "error: no deck nodeck in "},
        Call{"ListOutsideAnArray", {"--decks", "decks"}, {}, 2,
             "error: --decks takes the deck of a job array's task: submit with --array"},
        Call{"ListTooShort", {"--decks", "decks"}, {{"SLURM_ARRAY_TASK_ID", "3"}}, 2,
             "error: the deck list decks has no deck number 3"},
        Call{"SolverMissing", {"speed 2.deck"}, {{"VASKOR_BIN", "/nonexistent"}, {"PATH", "/usr/bin:/bin"}}, 2,
             "is not on the PATH (VASKOR_BIN names the folder of tornev and vaskor_cw)"},
        Call{"MaxPassesNotANumber", {"speed 2.deck"}, {{"MAX_PASSES", "x"}}, 2,
             "error: MAX_PASSES=x is not a whole number"},
        Call{"DeckNamedLikeAnOption", {"-deck"}, {}, 2, "a deck whose name begins with \"-\" is written ./-deck"},
        Call{"DeckNamedLikeAnOptionWrittenAsAPath", {"./-deck"}, {{"MAX_PASSES", "1"}}, 1,
             "summary of ./-deck\nrun-2: unconverged after pass 1\n"},
        Call{"DeckOutOfTheRunScriptMode", {"mode 0.deck"}, {}, 2,
             "error: the deck mode 0.deck is in iteration mode 0, not 2 or -2"},
        Call{"SlurmArrayTask", {"--decks", "decks"}, {{"SLURM_ARRAY_TASK_ID", "2"}, {"MAX_PASSES", "1"}}, 1,
             "summary of speed 2.5.deck\nrun2.5: unconverged after pass 1\n"},
        Call{"PbsArrayTaskFromItsSubmitFolder",
             {"--decks", "decks"},
             {{"PBS_ARRAY_INDEX", "1"}, {"PBS_O_WORKDIR", "<submit folder>"}, {"MAX_PASSES", "1"}},
             1,
             "summary of speed 2.deck\nrun2.0: unconverged after pass 1\n",
             true}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------- resuming

// One case, run1; the job cancelled and resumed.
class IterateJobResume : public OneCaseJob {
 protected:
  // The next submission ends as the job that was never stopped.
  void resumes_to_the_same_end(const std::string& at) {
    f.env.erase("HOLD_RUN");
    const Job j = f.run({"wigley.deck"});
    EXPECT_EQ(j.status, 0) << j.output;
    EXPECT_NE(j.output.find("deck wigley.deck: resuming at pass " + at + "\n"), std::string::npos) << j.output;
    EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
              "summary of wigley.deck\nrun1: converged in pass 3\nall 1 cases converged\n");
    EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
    EXPECT_EQ(f.read("cases/run1.t01"), "plot\n");
  }

  // Starts the job, its solver held in its second run (pass 2), and waits
  // until the solver runs.
  pid_t held_in_pass_2() {
    f.env["HOLD_RUN"] = "2";
    const pid_t pid = f.start({"wigley.deck"}, "first.out");
    EXPECT_TRUE(f.await("solver.holding")) << f.read("first.out");
    return pid;
  }

};

TEST_F(IterateJobResume, ACancelWhileTheSolverRunsRunsItsCaseBlockAgain) {
  const pid_t pid = held_in_pass_2();
  // A second job on the deck is refused while the first one runs.
  const Job second = f.run({"wigley.deck"});
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.output.find("error: another job runs the deck wigley.deck now"), std::string::npos)
      << second.output;
  // The queue's cancel: TERM to every process of the job.
  kill(-pid, SIGTERM);
  const Job first = f.wait(pid, "first.out");
  EXPECT_EQ(first.status, 143) << first.output;
  EXPECT_NE(first.output.find("cancelled; the next submission of wigley.deck resumes at pass 2, case block 1 of 1"),
            std::string::npos)
      << first.output;
  EXPECT_FALSE(fs::exists(scratch_of(first)));
  resumes_to_the_same_end("2, case block 1 of 1");
}

// The cancel reaches the job script while its case block still runs, and
// the block goes on to its end: here the solver fails on it and the block
// reports the failure, as when the queue's TERM reaches the solver before
// csh. The block is not done, whatever its exit status: the next
// submission runs it again on its inputs, and the case converges.
TEST_F(IterateJobResume, ACancelDuringACaseBlockRunsItAgainHoweverTheBlockEnds) {
  const pid_t pid = held_in_pass_2();
  kill(pid, SIGTERM);
  f.write("solver.release", "");
  const Job first = f.wait(pid, "first.out");
  EXPECT_EQ(first.status, 143) << first.output;
  EXPECT_NE(first.output.find("cancelled; the next submission of wigley.deck resumes at pass 2, case block 1 of 1"),
            std::string::npos)
      << first.output;
  fs::remove(f.path("solver.release"));
  resumes_to_the_same_end("2, case block 1 of 1");
}

TEST_F(IterateJobResume, AJobKilledInTheCopyBackRunsItsCaseBlockAgainOnItsInputs) {
  const pid_t pid = held_in_pass_2();
  kill(-pid, SIGKILL);
  EXPECT_EQ(f.wait(pid, "first.out").status, 128 + SIGKILL);
  // What the case block does after the solver, before the kill: the
  // solver's lines copied back and the solver input removed.
  f.write("cases/run1.fm", f.read("cases/run1.fm") + "  0.00000E+00\n  0.00000E+00\n");
  fs::remove(f.path("cases/run1.g01"));
  resumes_to_the_same_end("2, case block 1 of 1");
}

TEST_F(IterateJobResume, ACancelWhileTornevRunsKeepsItsPass) {
  f.hold_after_tornev(2);
  const Job first = cancelled_when(f, "tornev.holding");
  EXPECT_EQ(first.status, 143) << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 script 0\n");
  resumes_to_the_same_end("2, case block 1 of 1");
  EXPECT_EQ(f.read("job.out").find("pass 2: tornev"), std::string::npos);
}

TEST_F(IterateJobResume, AJobKilledAfterTornevsPassRunsThePassAgain) {
  f.kill_after_tornev(2);
  const Job first = f.run({"wigley.deck"});
  EXPECT_EQ(first.status, 128 + SIGKILL) << first.output;
  // The pass had appended its record; the repeat starts from before it.
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 7u + 5u);
  resumes_to_the_same_end("2, tornev's pass");
}

// Two cases, the first pass killed when it had written the first case's
// files only: the half record is removed, and the file that the repeat
// began, so that both files begin anew.
TEST(IterateJob, AJobKilledInTheFirstPassBeginsTheFilesAnew) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  add_case(d, "run2", "2.5");
  f.write("wigley.deck", d.text());
  f.kill_after_tornev(1);
  const Job first = f.run({"wigley.deck"});
  EXPECT_EQ(first.status, 128 + SIGKILL) << first.output;
  fs::remove(f.path("cases/run2.fm"));
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_EQ(in_order(lines_of(j.output),
                     {"deck wigley.deck: resuming at pass 1, tornev's pass", "pass 1: tornev",
                      "pass 1: removing cases/run1.fm, to be written anew after an attempt that was cut short",
                      "pass 1: removing cases/run2.fm, to be written anew after an attempt that was cut short",
                      "pass 1: tornev", "pass 1: 2 cases in the case list", "all 2 cases converged"}),
            "")
      << j.output;
  for (const char* fm : {"cases/run1.fm", "cases/run2.fm"}) EXPECT_EQ(lines_of(f.read(fm)).size(), 7u + 2u * 7u) << fm;
}

// Two cases, the second starting away from its sink and trim: the first
// converges in pass 3, the second in pass 5. A job cancelled while the
// solver runs the second case in pass 3 keeps the first one converged, and
// the next submission ends both as a job never stopped would.
TEST(IterateJob, ACancelAfterACaseConvergedKeepsItConverged) {
  const auto deck = [] {
    Deck d = wigley_deck();
    add_case(d, "run1", "2.0");
    d.add_case("run2", {"2.0", "0.", "0.", "0.", "0.", "0.3", "2.0"});
    return d.text();
  };
  const std::string summary =
      "summary of wigley.deck\nrun1: converged in pass 3\nrun2: converged in pass 5\nall 2 cases converged\n";
  SubmitFolder f;
  f.write("wigley.deck", deck());
  f.env["HOLD_RUN"] = "5";  // passes 1 and 2 run the solver twice each; pass 3 on run2 alone
  const Job first = cancelled_when(f, "solver.holding");
  EXPECT_EQ(first.status, 143) << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "3 script 0\n");
  f.env.erase("HOLD_RUN");
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: resuming at pass 3, case block 1 of 1\n"), std::string::npos) << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")), summary);
  // The head and a whole record for every pass that ran the solver on the
  // case: run1 in passes 1 and 2, run2 in passes 1 to 4.
  EXPECT_EQ(lines_of(f.read("cases/run1.fm")).size(), 7u + 2u * 7u);
  EXPECT_EQ(lines_of(f.read("cases/run2.fm")).size(), 7u + 4u * 7u);
}

}  // namespace
}  // namespace queue::test
