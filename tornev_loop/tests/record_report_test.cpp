// What the loop's record vouches for: an ended loop submitted again
// reports its kept summary only while the record and the case files are
// as the loop left them, and otherwise says what changed and how to run
// the deck anew, its summary untouched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "job_folder.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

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
                     ASSERT_NE(f.read("faster.deck.passes/summary").find("speed 2.5 ft/s"), std::string::npos);
                   },
                   "its case files are not those the loop left: the case file cases/run1.fm changed"},
        Afterwards{"CaseFilesRemoved",
                   [](SubmitFolder& f) {
                     fs::remove_all(f.path("cases"));
                     fs::create_directory(f.path("cases"));
                   },
                   "its case files are not those the loop left: the case file cases/run1.d01 was removed; the case "
                   "file cases/run1.fm was removed; the case file cases/run1.t01 was removed"},
        Afterwards{"StateEdited", [](SubmitFolder& f) { f.write("wigley.deck.passes/state", "1 end\n"); },
                   "its record wigley.deck.passes/ is not as the loop left it: its state says the loop ended after "
                   "pass 1, its files after pass 3"}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace queue::test
