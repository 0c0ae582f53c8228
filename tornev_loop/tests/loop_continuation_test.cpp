// The loop that goes on: a deck edited only by ITERATION rows added at the
// end (a line added, the last line's repeat count raised) goes on from its
// last pass, ended or cut short, and ends as the deck with those rows from
// the start; any other edit runs anew. What the summary says to do about a
// case unconverged when the rows ran out, from its surface's last changes.
// And what the job says at its start and on a cancel: the weight and
// centre each waterline and the cases float at, where each comes from, and
// where the next submission resumes, in words; a deck in a folder of its
// own, whose relative paths start there.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "job_folder.hpp"
#include "one_case_job.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;
using tornev::test::in_order;

// The ITERATION line of OneCaseJob's deck but for its repeat count.
std::string row_line(int nrep, const std::string& omegay = "0.5") {
  return std::to_string(nrep) + " 0 0.001 " + omegay + " 0.0002 0.75 0.05 0.75";
}

// OneCaseJob's deck, run1 at 2 ft/s, with these ITERATION lines.
std::string deck_with_rows(const std::vector<std::string>& rows) {
  Deck d = wigley_deck();
  d.iteration = rows;
  add_case(d, "run1", "2.0");
  return d.text();
}

Job cancelled_when(const SubmitFolder& f, const std::string& holding) {
  const pid_t pid = f.start({"wigley.deck"}, "first.out");
  EXPECT_TRUE(f.await(holding)) << f.read("first.out");
  kill(-pid, SIGTERM);
  return f.wait(pid, "first.out");
}

// ------------------------------------------------------- rows added

// The deck's ITERATION lines before and after an edit.
struct RowsEdit {
  const char* label;
  std::vector<std::string> before, after;
};

void PrintTo(const RowsEdit& e, std::ostream* os) { *os << e.label; }

class LoopContinuationRows : public OneCaseJob, public ::testing::WithParamInterface<RowsEdit> {
 protected:
  // The loop on the edited deck ends as the deck of eight rows that ran
  // through: the same case files, the same forces file, converged in pass
  // 3; no pass before 3 ran again and no record was set aside.
  void ends_as_the_deck_with_the_rows_from_the_start(const Job& j) {
    EXPECT_EQ(j.status, 0) << j.output;
    EXPECT_EQ(j.output.find("pass 1: tornev"), std::string::npos) << j.output;
    EXPECT_EQ(j.output.find("pass 2: tornev"), std::string::npos) << j.output;
    EXPECT_NE(j.output.find("\npass 3: tornev\n"), std::string::npos) << j.output;
    EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
              "summary of wigley.deck\nrun1: converged in pass 3\nall 1 cases converged\n");
    EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
    EXPECT_EQ(case_files(f), reference_cases());
    EXPECT_FALSE(f.exists("wigley.deck.passes.previous"));
    EXPECT_FALSE(f.exists("wigley.deck.passes/vaskor.stop"));
    EXPECT_EQ(f.read("wigley.deck.passes/state"), "3 end\n");
  }
};

// The loop ended when its two rows ran out, run1 unconverged; the edited
// deck goes on at pass 3, its stop marker and summary gone.
TEST_P(LoopContinuationRows, AnEndedLoopGoesOnFromItsLastPass) {
  const RowsEdit& e = GetParam();
  f.write("wigley.deck", deck_with_rows(e.before));
  const Job first = f.run({"wigley.deck"});
  ASSERT_EQ(first.status, 1) << first.output;
  ASSERT_TRUE(f.exists("wigley.deck.passes/vaskor.stop"));
  EXPECT_NE(f.read("wigley.deck.passes/summary").find("run1: unconverged after pass 2\n"), std::string::npos);
  f.write("wigley.deck", deck_with_rows(e.after));
  const Job j = f.run({"wigley.deck"});
  EXPECT_NE(j.output.find("deck wigley.deck: 6 ITERATION rows added (the rows before unchanged): the loop goes on "
                          "from pass 2\n"),
            std::string::npos)
      << j.output;
  ends_as_the_deck_with_the_rows_from_the_start(j);
  // Its sink and trim as the pass table gives them, signed.
  EXPECT_NE(f.read("wigley.deck.passes/summary").find("\n  from the solver run of pass 2: sink (down) "),
            std::string::npos);
}

// The job cancelled in the last row's pass, whose run script ends with the
// stop block: the edited deck resumes at that pass's case block and goes
// on past the stop block.
TEST_P(LoopContinuationRows, ACutLoopResumesAndGoesOnPastTheStopBlock) {
  const RowsEdit& e = GetParam();
  f.write("wigley.deck", deck_with_rows(e.before));
  f.env["HOLD_RUN"] = "2";
  const Job first = cancelled_when(f, "solver.holding");
  ASSERT_EQ(first.status, 143) << first.output;
  ASSERT_EQ(f.read("wigley.deck.passes/state"), "2 script 0\n");
  f.env.erase("HOLD_RUN");
  f.write("wigley.deck", deck_with_rows(e.after));
  const Job j = f.run({"wigley.deck"});
  EXPECT_NE(j.output.find("deck wigley.deck: 6 ITERATION rows added (the rows before unchanged): resuming at pass "
                          "2, case block 1 of 1\n"),
            std::string::npos)
      << j.output;
  ends_as_the_deck_with_the_rows_from_the_start(j);
}

INSTANTIATE_TEST_SUITE_P(LoopContinuation, LoopContinuationRows,
                         ::testing::Values(RowsEdit{"TheLastLinesRepeatCountRaised", {row_line(2)}, {row_line(8)}},
                                           RowsEdit{"ALineAddedAtTheEnd", {row_line(2)}, {row_line(2), row_line(6)}}),
                         [](const auto& info) { return std::string(info.param.label); });

// What is done to the deck of two rows whose loop ended, and the exit
// status of the deck as edited; the edit runs the deck anew, the old
// record set aside.
struct OtherEdit {
  const char* label;
  std::string deck;
  int status;
};

void PrintTo(const OtherEdit& e, std::ostream* os) { *os << e.label; }

class LoopContinuationOtherEdits : public ::testing::TestWithParam<OtherEdit> {};

TEST_P(LoopContinuationOtherEdits, RunTheDeckAnew) {
  SubmitFolder f;
  f.write("wigley.deck", deck_with_rows({row_line(2)}));
  ASSERT_EQ(f.run({"wigley.deck"}).status, 1);
  f.write("wigley.deck", GetParam().deck);
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, GetParam().status) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: the deck changed since the record wigley.deck.passes/ was made; it is "
                          "kept in wigley.deck.passes.previous/ with the case files of its loop"),
            std::string::npos)
      << j.output;
  EXPECT_NE(j.output.find("\npass 1: tornev\n"), std::string::npos) << j.output;
  EXPECT_EQ(j.output.find("ITERATION rows added"), std::string::npos) << j.output;
  EXPECT_TRUE(f.exists("wigley.deck.passes.previous/vaskor.stop"));
}

INSTANTIATE_TEST_SUITE_P(
    LoopContinuation, LoopContinuationOtherEdits,
    ::testing::Values(
        // The rows the loop ran on are not those the deck begins with.
        OtherEdit{"ARowBeforeTheEndChanged", deck_with_rows({row_line(2, "0.6"), row_line(6)}), 0},
        OtherEdit{"ARowRemoved", deck_with_rows({row_line(1)}), 1},
        // Eight rows, and a card that they override.
        OtherEdit{"AnotherCardChanged",
                  [] {
                    Deck d = wigley_deck();
                    d.set(22, 1, "0.00002");
                    add_case(d, "run1", "2.0");
                    return d.text();
                  }(),
                  0}),
    [](const auto& info) { return std::string(info.param.label); });

class LoopContinuationEnded : public OneCaseJob {};

// Rows added to a loop that ended with no case left to run: nothing goes
// on, and the kept summary is reported as it stands.
TEST_F(LoopContinuationEnded, WithNoCaseLeftReportsItsSummary) {
  ASSERT_EQ(f.run({"wigley.deck"}).status, 0);
  const std::string summary = f.read("wigley.deck.passes/summary");
  f.write("wigley.deck", deck_with_rows({row_line(10)}));
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: 2 ITERATION rows added (the rows before unchanged), but the loop ended "
                          "after pass 3 with no case left to run: its summary stands\n"
                          "deck wigley.deck: the loop ended after pass 3\n"),
            std::string::npos)
      << j.output;
  EXPECT_NE(j.output.find(summary), std::string::npos) << j.output;
  EXPECT_EQ(j.output.find("pass 4: tornev"), std::string::npos) << j.output;
  EXPECT_EQ(f.read("wigley.deck.passes/summary"), summary);
}

// The ITERATION section's text edited, its rows as they were: the record
// stands for the deck, whose loop ended when its rows ran out.
TEST_F(LoopContinuationEnded, WithTheSectionsTextAloneEditedReportsItsSummary) {
  f.write("wigley.deck", deck_with_rows({row_line(2)}));
  ASSERT_EQ(f.run({"wigley.deck"}).status, 1);
  const std::string summary = f.read("wigley.deck.passes/summary");
  const std::string heading = "ITERATION\nnrep iforce tolyfs omegay tolsnk omegas toltrm omegat\n";
  std::string edited = deck_with_rows({row_line(2)});
  edited.replace(edited.find(heading), heading.size(), "ITERATION\nrepeats, force flag, tolerances and relaxations\n");
  f.write("wigley.deck", edited);
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 1) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: its ITERATION rows unchanged (the section's text alone edited), but the "
                          "loop ended after pass 2, the last of its rows: its summary stands\n"),
            std::string::npos)
      << j.output;
  EXPECT_NE(j.output.find(summary), std::string::npos) << j.output;
  EXPECT_EQ(j.output.find("pass 3: tornev"), std::string::npos) << j.output;
}

// A loop that MAX_PASSES ended goes on with rows added once MAX_PASSES
// allows the next pass, and not before.
TEST_F(LoopContinuationEnded, ByMaxPassesGoesOnOnceItAllowsTheNextPass) {
  f.env["MAX_PASSES"] = "2";
  ASSERT_EQ(f.run({"wigley.deck"}).status, 1);
  f.write("wigley.deck", deck_with_rows({row_line(10)}));
  const Job held = f.run({"wigley.deck"});
  EXPECT_EQ(held.status, 1) << held.output;
  EXPECT_NE(held.output.find("deck wigley.deck: 2 ITERATION rows added (the rows before unchanged), but "
                             "MAX_PASSES=2 ends the loop after pass 2, where it ended (raise MAX_PASSES to go on): "
                             "its summary stands\n"),
            std::string::npos)
      << held.output;
  EXPECT_EQ(held.output.find("pass 3: tornev"), std::string::npos) << held.output;
  f.env.erase("MAX_PASSES");
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: 2 ITERATION rows added (the rows before unchanged): the loop goes on "
                          "from pass 2\n"),
            std::string::npos)
      << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")),
            "summary of wigley.deck\nrun1: converged in pass 3\nall 1 cases converged\n");
  EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
  EXPECT_EQ(case_files(f), reference_cases());
}

// A record made before the deck's rows were kept in made_for (its lines
// end with the cases) resumes for the unedited deck.
TEST_F(LoopContinuationEnded, ARecordOfAnEarlierMadeForResumes) {
  f.env["HOLD_RUN"] = "2";
  ASSERT_EQ(cancelled_when(f, "solver.holding").status, 143);
  f.env.erase("HOLD_RUN");
  std::string earlier;
  for (const std::string& l : lines_of(f.read("wigley.deck.passes/made_for")))
    if (l.rfind("outside ", 0) != 0 && l.rfind("row ", 0) != 0) earlier += l + "\n";
  ASSERT_NE(earlier, f.read("wigley.deck.passes/made_for"));
  f.write("wigley.deck.passes/made_for", earlier);
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: resuming at pass 2, case block 1 of 1\n"), std::string::npos) << j.output;
  EXPECT_EQ(f.read("cases/run1.fm"), reference_fm());
}

// ------------------------------------------- the surface's trend, advised

// The bundled Wigley deck with five rows of this surface relaxation: what
// the summary says to do below its unconverged case.
struct Trend {
  const char* label;
  std::string omegay;
  std::string advice;
};

void PrintTo(const Trend& t, std::ostream* os) { *os << t.label; }

std::string bundled_rows(const std::string& rows) {
  std::string deck = SubmitFolder::bundled_deck("wigley", "5.381");
  const std::string bundled = "\n14 0 0.0005 0.6 0.00001 1.1 0.0001 1.1\n";
  const std::size_t at = deck.find(bundled);
  if (at == std::string::npos) throw std::runtime_error("the bundled deck's ITERATION line is not as written here");
  deck.replace(at, bundled.size(), "\n" + rows + "\n");
  return deck;
}

class LoopContinuationAdvice : public ::testing::TestWithParam<Trend> {};

TEST_P(LoopContinuationAdvice, ReadsTheSurfacesChangeOverTheLastPasses) {
  const Trend& t = GetParam();
  SubmitFolder f;
  f.use_bundled_example();
  f.write("wigley.deck", bundled_rows("5 0 0.0005 " + t.omegay + " 0.00001 1.1 0.0001 1.1"));
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 1) << j.output;
  const std::string summary = f.read("wigley.deck.passes/summary");
  EXPECT_NE(summary.find("\nwigley: unconverged after pass 5\n  " + t.advice + "; the loop goes on from where it "
                         "stopped\n"),
            std::string::npos)
      << summary;
  EXPECT_EQ(summary.find("swinging"), std::string::npos) << summary;
}

INSTANTIATE_TEST_SUITE_P(
    LoopContinuation, LoopContinuationAdvice,
    ::testing::Values(
        Trend{"FallingSteadily", "0.6",
              "add ITERATION rows: the surface's change fell steadily (-4.816E-02, -3.630E-02, -1.964E-02, -8.965E-03 "
              "ft over passes 2 to 5)"},
        Trend{"Swinging", "1.6",
              "add ITERATION rows with a smaller surface relaxation, omegay (ITERATION value 4): the surface's change "
              "swings (-1.270E-01, 4.406E-02, -4.442E-02, 3.737E-02 ft over passes 2 to 5)"}),
    [](const auto& info) { return std::string(info.param.label); });

// With the solver's own surface: the deck of five rows that went on with
// three more ends as the deck that had the eight rows from the start.
TEST(LoopContinuationAdvice, TheRowsAddedEndAsTheDeckWithThemFromTheStart) {
  const std::string row = " 0 0.0005 0.6 0.00001 1.1 0.0001 1.1";
  SubmitFolder whole;
  whole.use_bundled_example();
  whole.write("wigley.deck", bundled_rows("8" + row));
  const Job reference = whole.run({"wigley.deck"});
  ASSERT_EQ(reference.status, 0) << reference.output;
  SubmitFolder f;
  f.use_bundled_example();
  f.write("wigley.deck", bundled_rows("5" + row));
  ASSERT_EQ(f.run({"wigley.deck"}).status, 1);
  f.write("wigley.deck", bundled_rows("5" + row + "\n3" + row));
  const Job j = f.run({"wigley.deck"});
  EXPECT_EQ(j.status, 0) << j.output;
  EXPECT_NE(j.output.find("deck wigley.deck: 3 ITERATION rows added (the rows before unchanged): the loop goes on "
                          "from pass 5\n"),
            std::string::npos)
      << j.output;
  EXPECT_EQ(fates(f.read("wigley.deck.passes/summary")), fates(whole.read("wigley.deck.passes/summary")));
  // The forces file, the surfaces and the plot files to the last digit
  // (the printed outputs give run times too).
  for (const auto& e : fs::directory_iterator(whole.path("cases"))) {
    const std::string name = e.path().filename().string();
    if (name.find(".d") != std::string::npos) continue;
    ASSERT_TRUE(f.exists("cases/" + name)) << name;
    EXPECT_EQ(f.read("cases/" + name), whole.read("cases/" + name)) << name;
  }
}

// ------------------------------------------------------------- weights

// The deck's WEIGHTS options and records and GENERAL card 6 disp; the
// lines the job says after its cases.
struct Weights {
  const char* label;
  std::string options;
  std::vector<std::string> records;
  std::string disp;
  std::vector<std::string> said;
};

void PrintTo(const Weights& w, std::ostream* os) { *os << w.label; }

class LoopContinuationWeights : public ::testing::TestWithParam<Weights> {};

TEST_P(LoopContinuationWeights, AreSaidAtTheStartWithWhereEachComesFrom) {
  const Weights& w = GetParam();
  SubmitFolder f;
  Deck d = wigley_deck();
  d.weight_options = w.options;
  d.weights = w.records;
  d.set(6, 7, w.disp);
  add_case(d, "run1", "2.0");
  f.write("wigley.deck", d.text());
  f.env["MAX_PASSES"] = "1";
  const Job j = f.run({"wigley.deck"});
  std::vector<std::string> expected = {"case run1: speed 2 ft/s (1.18 knots, Froude number 0.112), heel 0, yaw 0, "
                                       "keel 0, rudder 0 degrees"};
  expected.insert(expected.end(), w.said.begin(), w.said.end());
  expected.push_back("pass 1: tornev");
  EXPECT_EQ(in_order(lines_of(j.output), expected), "") << j.output;
  const bool warned = w.said.back().rfind("warning: ", 0) == 0;
  EXPECT_EQ(j.output.find("warning: the weight") != std::string::npos, warned) << j.output;
}

const std::string kDwl = "waterline dwl: weight what the networks displace at y = 0; centre x by hydrostatics, ";

INSTANTIATE_TEST_SUITE_P(
    LoopContinuation, LoopContinuationWeights,
    ::testing::Values(
        Weights{"TotalsOfTheirRecords",
                "2 2 2 2 2 2 2 2 0",
                {"mwlt 177.9 5.0 0.2 0.0", "swlt 177.9 5.1 0.2 0.0"},
                "0.",
                {kDwl + "y 0.2 ft from WEIGHTS record mwlt, z by hydrostatics",
                 "waterline mwl: weight 177.9 lb from WEIGHTS record mwlt; centre x 5, y 0.2, z 0 ft from WEIGHTS "
                 "record mwlt",
                 "waterline swl, which every case floats at: weight 177.9 lb from WEIGHTS record swlt; centre x 5.1, "
                 "y 0.2, z 0 ft from WEIGHTS record swlt"}},
        // The bundled Wigley's options, and a card 6 weight that is not
        // swlt's: said, and which counts.
        Weights{"TheBundledOptionsWithAnotherCard6Weight",
                "0 0 2 0 2 0 2 0 0",
                {"hull 177.9 5.0 0.2 0.0", "mwlt 177.9 5.0 0.2 0.0", "swlt 177.9 5.0 0.2 0.0"},
                "100.",
                {kDwl + "y 0.2 ft from WEIGHTS record mwlt, z by hydrostatics",
                 "waterline mwl: weight the dwl's; centre x by hydrostatics, y 0.2 ft from WEIGHTS record mwlt, z by "
                 "hydrostatics",
                 "waterline swl, which every case floats at: weight 177.9 lb from WEIGHTS record swlt; centre x by "
                 "hydrostatics at zero trim, y 0.2 ft from WEIGHTS record swlt, z by hydrostatics at zero heel",
                 "warning: the weight is given twice: GENERAL card 6 disp 100 lb, and 177.9 lb from WEIGHTS record "
                 "swlt, which counts: every case floats at it (card 6 disp is not used)"}},
        // Sums of the records: the hull's for the mwl, the mwl's with the
        // ballast for the swl.
        Weights{"SumsOfTheirRecords",
                "1 1 1 1 1 1 1 1 0",
                {"hull 150. 5.0 0.2 0.0", "ball 30. 6.0 0.8 0.0"},
                "150.",
                {kDwl + "y 0.2 ft from the sum of WEIGHTS records hull, z by hydrostatics",
                 "waterline mwl: weight 150 lb from the sum of WEIGHTS records hull; centre x 5, y 0.2, z 0 ft from "
                 "the sum of WEIGHTS records hull",
                 "waterline swl, which every case floats at: weight 180 lb from the mwl's with the crew and WEIGHTS "
                 "records sail, ball, othr; centre x 5.16667, y 0.3, z 0 ft from the mwl's with the crew and WEIGHTS "
                 "records sail, ball, othr",
                 "warning: the weight is given twice: GENERAL card 6 disp 150 lb, and 180 lb from the mwl's with the "
                 "crew and WEIGHTS records sail, ball, othr, which counts: every case floats at it (card 6 disp is not "
                 "used)"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Card 6's weight counts nowhere: the deck with another one floats its
// case alike, to the last digit of its forces file.
TEST(LoopContinuationWeights, Card6sWeightChangesNothing) {
  std::map<std::string, std::string> fm;
  for (const std::string disp : {"0.", "100."}) {
    SubmitFolder f;
    Deck d = wigley_deck();
    d.set(6, 7, disp);
    add_case(d, "run1", "2.0");
    f.write("wigley.deck", d.text());
    f.env["MAX_PASSES"] = "1";
    const Job j = f.run({"wigley.deck"});
    ASSERT_EQ(j.status, 1) << j.output;
    fm[disp] = f.read("cases/run1.fm");
  }
  EXPECT_EQ(fm["0."], fm["100."]);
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
