// What the loop's record vouches for: an ended loop submitted again
// reports its kept summary only while the record and the case files are
// as the loop left them, and otherwise says what changed and how to run
// the deck anew, its summary untouched; a deck or network file edited
// while the job runs stops the job before anything is recorded against
// it. And what the summary says of a case's figures: a case that
// converged on the files of an earlier run is held to the figures its
// forces file holds, a case held when MAX_PASSES stopped the loop names
// MAX_PASSES, and a case at speed 0 has no coefficients for want of a
// dynamic pressure.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "job_folder.hpp"
#include "one_case_job.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using tornev::test::in_order;

// The one case of OneCaseJob, run1 at 2 ft/s, at another speed; with
// `forced`, its ITERATION row sets the force flag, so that tornev builds
// the case's data set however converged it finds it.
std::string deck_at(const std::string& speed, bool forced = false) {
  Deck d = wigley_deck();
  if (forced) d.iteration = {"8 1 0.001 0.5 0.0002 0.75 0.05 0.75"};
  add_case(d, "run1", speed);
  return d.text();
}

// ------------------------------------------------ an ended loop again

// What is done to the folder of a loop that ended, before the deck is
// submitted again; what the job then says (empty: it reports the kept
// summary), between "but " and "; its summary is not reported again".
struct Afterwards {
  const char* label;
  std::function<void(SubmitFolder&)> done;
  std::string said;
};

void PrintTo(const Afterwards& a, std::ostream* os) { *os << a.label; }

// The one case, run1, converged in pass 3: its first job's output, its
// kept summary and when that was written.
class RecordReportEnded : public ::testing::TestWithParam<Afterwards> {
 protected:
  void SetUp() override {
    f.write("wigley.deck", deck_at("2.0"));
    first = f.run({"wigley.deck"});
    ASSERT_EQ(first.status, 0) << first.output;
    summary = f.read("wigley.deck.passes/summary");
    written = fs::last_write_time(f.path("wigley.deck.passes/summary"));
  }

  SubmitFolder f;
  Job first;
  std::string summary;
  fs::file_time_type written;
};

TEST_P(RecordReportEnded, ReportsTheKeptSummaryOnlyWhileTheRecordAndCaseFilesAreAsTheLoopLeftThem) {
  const Afterwards& a = GetParam();
  ASSERT_NE(first.output.find(summary), std::string::npos) << first.output;
  a.done(f);
  if (HasFatalFailure()) return;
  const Job again = f.run({"wigley.deck"});
  if (a.said.empty()) {
    EXPECT_EQ(again.status, 0) << again.output;
    const std::string reported = "deck wigley.deck: the loop ended after pass 3\n"
                                 "deck wigley.deck: its record wigley.deck.passes/ is reported again; to run the deck "
                                 "anew as it stands, remove the record (an edited deck or network file runs anew by "
                                 "itself)\n";
    EXPECT_NE(again.output.find(reported + summary), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("pass 1: tornev"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("scratch folder"), std::string::npos) << again.output;
  } else {
    EXPECT_EQ(again.status, 2) << again.output;
    EXPECT_NE(again.output.find("error: deck wigley.deck: the loop ended after pass 3, but " + a.said +
                                "; its summary is not reported again: remove the record (rm -r wigley.deck.passes/) "
                                "to run the deck anew\n"),
              std::string::npos)
        << again.output;
    EXPECT_EQ(again.output.find("converged"), std::string::npos) << again.output;
    EXPECT_EQ(again.output.find("summary of wigley.deck"), std::string::npos) << again.output;
  }
  // The kept summary is never written again, whether reported or not.
  EXPECT_EQ(f.read("wigley.deck.passes/summary"), summary);
  EXPECT_EQ(fs::last_write_time(f.path("wigley.deck.passes/summary")), written);
  EXPECT_FALSE(f.exists("wigley.deck.passes/tornev.4.out"));
}

INSTANTIATE_TEST_SUITE_P(
    RecordReport, RecordReportEnded,
    ::testing::Values(
        Afterwards{"Untouched", [](SubmitFolder&) {}, ""},
        // A deck beside it at 2.5 ft/s whose case is also cases/run1: its
        // one pass starts from the first loop's files and, its data set
        // forced, runs the solver on them and appends to the forces file.
        Afterwards{"CaseFilesOfAnotherDeck",
                   [](SubmitFolder& f) {
                     f.write("faster.deck", deck_at("2.5", true));
                     f.env["MAX_PASSES"] = "1";
                     const Job j = f.run({"faster.deck"});
                     f.env.erase("MAX_PASSES");
                     ASSERT_EQ(j.status, 0) << j.output;
                     ASSERT_NE(j.output.find("\npass 1: case block 1 of 1\n"), std::string::npos) << j.output;
                     const std::string summary = f.read("faster.deck.passes/summary");
                     ASSERT_NE(summary.find("speed 2.5 ft/s"), std::string::npos) << summary;
                     // Its figures are its own pass's solver run, not an earlier run's.
                     ASSERT_NE(summary.find("run1: converged in pass 1\n"), std::string::npos) << summary;
                     ASSERT_NE(summary.find("\n  from the solver run of pass 1: sink "), std::string::npos) << summary;
                   },
                   "its case files are not those the loop left: the case file cases/run1.fm changed"},
        Afterwards{"CaseFilesRemoved",
                   [](SubmitFolder& f) {
                     fs::remove_all(f.path("cases"));
                     fs::create_directory(f.path("cases"));
                   },
                   "its case files are not those the loop left: the case file cases/run1.d01 was removed; the case "
                   "file cases/run1.fm was removed; the case file cases/run1.t01 was removed"},
        Afterwards{"TornevsOutputRemoved",
                   [](SubmitFolder& f) { fs::remove(f.path("wigley.deck.passes/tornev.3.out")); },
                   "its record wigley.deck.passes/ is not as the loop left it: the record's file "
                   "wigley.deck.passes/tornev.3.out was removed"},
        Afterwards{"StateEdited", [](SubmitFolder& f) { f.write("wigley.deck.passes/state", "1 end\n"); },
                   "its record wigley.deck.passes/ is not as the loop left it: its state says the loop ended after "
                   "pass 1, its files after pass 3"},
        Afterwards{"AFailedRunAdded",
                   [](SubmitFolder& f) { f.write("wigley.deck.passes/failed.2.1.out", "\n error in fsfsor\n"); },
                   "its record wigley.deck.passes/ is not as the loop left it: the record's file "
                   "wigley.deck.passes/failed.2.1.out is new"}),
    [](const auto& info) { return std::string(info.param.label); });

// ------------------------------------------- inputs edited while it runs

class RecordReportInputs : public OneCaseJob {};

// What a job stopped for an input edited under it says of the next
// submission.
const std::string kNextSubmission =
    ", and the next submission runs the deck anew as it then stands (or resumes, when the file is put back as it "
    "was)\n";

// The deck edited while tornev's pass 2 runs on it: the pass is not
// recorded and the job stops with 2; the deck put back as it was, the next
// submission repeats the pass and ends as a job never stopped.
TEST_F(RecordReportInputs, ADeckEditedWhileTornevRunsStopsThePassUnrecordedAndResumesOnceItIsBack) {
  f.pause_after_tornev(2);
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  ASSERT_TRUE(f.await("tornev.holding")) << f.read("first.out");
  f.write("wigley.deck", deck_at("2.5"));
  f.write("tornev.release", "");
  const Job first = f.wait(pid, "first.out");
  EXPECT_EQ(first.status, 2) << first.output;
  EXPECT_NE(first.output.find("error: deck wigley.deck: the deck changed while the job ran; the job stops after pass "
                              "2's tornev, which read it, and does not record the pass" + kNextSubmission),
            std::string::npos)
      << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "2 tornev\n");
  EXPECT_FALSE(f.exists("wigley.deck.passes/tornev.2.out"));
  EXPECT_FALSE(f.exists("wigley.deck.passes/tornev.2.data"));
  EXPECT_FALSE(f.exists("wigley.deck.passes/summary"));

  f.write("wigley.deck", deck().text());
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: resuming at pass 2, tornev's pass\n"), std::string::npos) << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
            "summary of wigley.deck\nrun1: converged in pass 3\nall 1 cases converged\n");
  EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
  EXPECT_EQ(case_files(f), reference_cases());
}

// The network file edited while the solver runs in pass 2: the job stops
// with 2 before tornev reads it in pass 3; the next submission, on the
// edited network, runs the deck anew with the first loop kept aside.
TEST_F(RecordReportInputs, ANetworkFileEditedWhileTheSolverRunsStopsTheJobAndTheNextSubmissionRunsAnew) {
  f.env["PAUSE_RUN"] = "2";
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  ASSERT_TRUE(f.await("solver.paused")) << f.read("first.out");
  f.write("nets/wigley.hull", f.read("nets/wigley.hull") + "\n");
  f.write("solver.resume", "");
  const Job first = f.wait(pid, "first.out");
  EXPECT_EQ(first.status, 2) << first.output;
  EXPECT_NE(first.output.find("error: deck wigley.deck: the file nets/wigley.hull changed while the job ran; the job "
                              "stops before pass 3" + kNextSubmission),
            std::string::npos)
      << first.output;
  EXPECT_EQ(f.read("wigley.deck.passes/state"), "3 tornev\n");
  EXPECT_FALSE(f.exists("wigley.deck.passes/tornev.3.out"));
  EXPECT_FALSE(f.exists("wigley.deck.passes/summary"));

  f.env.erase("PAUSE_RUN");
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_EQ(in_order(lines_of(j.output),
                     {"deck wigley.deck: the file nets/wigley.hull changed since the record wigley.deck.passes/ was "
                      "made; it is kept in wigley.deck.passes.previous/ with the case files of its loop (3), and the "
                      "deck runs anew",
                      "deck wigley.deck: a new loop in " + fs::canonical(f.dir()).string(), "pass 1: tornev",
                      "pass 3: the case list is empty"}),
            "")
      << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
            "summary of wigley.deck\nrun1: converged in pass 3\nall 1 cases converged\n");
  // A blank line more in the network changes no panel: the new loop's
  // files are those of a loop that ran through.
  EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
  EXPECT_FALSE(f.exists("wigley.deck.passes.previous/summary"));
}

// ------------------------------------------------ the figures' verdict

// The bundled example on its coarse grid, its ITERATION row replaced.
std::string bundled_with_row(const std::string& row) {
  std::string deck = SubmitFolder::coarse(SubmitFolder::bundled_deck("fine", "4.484"));
  const std::string heading = "nrep iforce tolyfs omegay tolsnk omegas toltrm omegat\n";
  const std::size_t at = deck.find(heading) + heading.size();
  deck.replace(at, deck.find('\n', at) - at, row);
  return deck;
}

// The line of a summary that begins with `start`; empty when none does.
std::string line_starting(const std::string& summary, const std::string& start) {
  for (const std::string& l : lines_of(summary))
    if (l.rfind(start, 0) == 0) return l;
  return "";
}

// A loose surface and sink and trim over-relaxed by 1.1: tornev meets its
// tests in pass 4, after three solver runs whose sink, trim and resistance
// still move by 0.014 ft, 0.02 degrees and 3 %. The record removed, the
// deck submitted again converges in pass 1 on those files, without a
// solver run: the figures those runs left still move, and the case is
// still not converged.
TEST(RecordReportFigures, ACaseConvergedOnTheFilesOfAnEarlierRunIsHeldToTheirFigures) {
  SubmitFolder f;
  f.use_bundled_example();
  f.write("loose deck", bundled_with_row("14 0 0.01 0.6 0.0005 1.1 0.005 1.1"));
  const Job first = f.run({"loose deck"});
  EXPECT_EQ(first.status, 1) << first.output;
  const std::string was = f.read("loose deck.passes/summary");
  const std::string moving = ", but the figures of its last solver runs still move\n";
  EXPECT_NE(was.find("\nfine: not converged: tornev's tests were met in pass 4" + moving), std::string::npos) << was;
  const std::string figures = line_starting(was, "  over its last 3 solver runs the resistance changed by ");
  ASSERT_FALSE(figures.empty()) << was;

  fs::remove_all(f.path("loose deck.passes"));
  const Job again = f.run({"loose deck"});
  EXPECT_EQ(again.status, 1) << again.output;
  EXPECT_NE(again.output.find("case fine: the case folder holds files of an earlier run, which pass 1 starts from: "),
            std::string::npos)
      << again.output;
  const std::string summary = f.read("loose deck.passes/summary");
  EXPECT_NE(summary.find("\nfine: not converged: tornev's tests were met in pass 1" + moving), std::string::npos)
      << summary;
  EXPECT_EQ(line_starting(summary, "  over its last "), figures) << summary;
  EXPECT_TRUE(fates(summary).ends_with("\n1 of 1 cases did not converge\n")) << summary;
  EXPECT_EQ(summary.find("converged in pass 1"), std::string::npos) << summary;
}

// IterateJob's case held by its figures when its twelve rows run out, its
// surface test never met, here stopped by MAX_PASSES=8 first: its figures
// held over the solver runs of passes 6 to 8, and its line names what
// stopped the loop.
TEST(RecordReportFigures, ACaseHeldWhenMaxPassesStopsTheLoopNamesMaxPasses) {
  SubmitFolder f;
  f.use_bundled_example();
  f.write("fine deck", bundled_with_row("12 0 0.0000001 0.5 0.00001 1.0 0.0001 1.0"));
  f.env["MAX_PASSES"] = "8";
  const Job j = f.run({"fine deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("pass 8: MAX_PASSES=8 reached\n"), std::string::npos) << j.output;
  const std::string summary = f.read("fine deck.passes/summary");
  EXPECT_EQ(fates(summary),
            "summary of fine deck\nfine: converged by its figures after pass 8: tornev's tests were not met when "
            "MAX_PASSES=8 stopped the loop, but the figures of its last solver runs held\nall 1 cases converged\n")
      << summary;
  EXPECT_NE(summary.find("  from the solver run of pass 8: sink "), std::string::npos) << summary;
  EXPECT_NE(summary.find("  over its last 3 solver runs the resistance changed by "), std::string::npos) << summary;
  EXPECT_EQ(summary.find("ITERATION rows ran out"), std::string::npos) << summary;
}

// ------------------------------------------------- the forces table

// A case at rest beside one under way, both converged on the stand-in
// solver's loads: the one at rest has its loads as forces alone, since
// there is no dynamic pressure to divide them by; the other its
// coefficients on q S.
TEST(RecordReportForces, ACaseAtSpeedZeroHasNoCoefficientsForWantOfADynamicPressure) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "still", "0.");
  add_case(d, "run1", "2.0");
  f.write("wigley.deck", d.text());
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  const std::string summary = f.read("wigley.deck.passes/summary");
  const std::size_t still = summary.find("\nstill: converged in pass ");
  const std::size_t run1 = summary.find("\nrun1: converged in pass ");
  ASSERT_NE(still, std::string::npos) << summary;
  ASSERT_NE(run1, std::string::npos) << summary;
  const std::string at_rest = summary.substr(still, run1 - still), under_way = summary.substr(run1);
  EXPECT_NE(at_rest.find("\n  the case as tornev read it: speed 0 ft/s"), std::string::npos) << summary;
  const std::string none = "\n  no coefficients: at speed 0 there is no dynamic pressure to divide by:\n"
                           "    wave resistance (of the pressure)        ";
  const std::size_t at = at_rest.find(none);
  ASSERT_NE(at, std::string::npos) << summary;
  const std::string row = at_rest.substr(at + none.size(), at_rest.find('\n', at + none.size()) - at - none.size());
  EXPECT_TRUE(row.ends_with(" lb")) << "a force and no coefficient: " << row;
  EXPECT_EQ(summary.find("wetted area at rest:"), std::string::npos) << summary;
  EXPECT_NE(under_way.find("\n  coefficients on q S: q = rho U^2 / 2, S = "), std::string::npos) << summary;
}

}  // namespace
}  // namespace queue::test
