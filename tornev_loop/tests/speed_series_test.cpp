// speed_series, which writes the decks of a speed series and their list for
// a job array: a box barge in metres gets the speeds of its own length and
// gravity, which the job, run as the array's tasks outside a queue, reads
// back as the Froude numbers asked for; decks as users write them (line
// ends of two characters, a blank or slashed case folder, the datum card)
// get the speed and the case folder in place and nothing else changed; and
// a deck or a Froude number it cannot take is refused with the reason,
// before any file is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "boats/barge.hpp"
#include "job_folder.hpp"
#include "process.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;

// speed_series run with these arguments in the submit folder.
Job speed_series(const SubmitFolder& f, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/bin/bash", SPEED_SERIES};
  argv.insert(argv.end(), args.begin(), args.end());
  const fs::path out = f.dir().parent_path() / "speed_series.out";
  return wait_for(spawn(argv, f.dir(), clean_environment({}), out), out, 60);
}

// The files of the submit folder, by name.
std::vector<std::string> files_of(const SubmitFolder& f) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(f.dir()))
    if (e.is_regular_file()) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A box barge 6 m long, 1.5 m in beam, at 0.3 m draught, in metres,
// kilograms and seconds, its weight that of its design waterline's volume
// but its centre of gravity 0.1 m aft of the volume's for its sailing
// waterline, so that it trims; the forces-and-moments file's moments about
// a datum point, whose card 5a stands between cards 5 and 6.
Deck barge_deck() {
  Deck d = wigley_deck();
  d.network_lines.clear();
  d.network_files.clear();
  d.network("barge.hull", "hull", {17, 7});
  d.set(3, 2, "2");
  d.cards[5] = {"3.", "0.1", "0.", "9.", "6.", "1.5", "6."};
  d.datum = {"3.", "0.", "0."};
  d.cards[6] = {"1.", "2.", "1.", "9.81", "1025.", "1.22e-3", "27149.2"};
  d.weights = {"mwlt 27149.2 3.0 0.1 0.0", "swlt 27149.2 3.1 0.1 0.0"};
  add_case(d, "barge", "1.");
  return d;
}

TEST(SpeedSeries, ABargeInMetresRunsAtTheSpeedsOfItsOwnLengthAndGravity) {
  SubmitFolder f;
  boats::write_network_files(f.path("nets"), {{"barge.hull", boats::barge_network({6.0, 1.5, 0.3, 0.3})}});
  f.write("barge deck", barge_deck().text());
  const Job j = speed_series(f, {"barge deck", "0.2", "0.4"});
  ASSERT_EQ(j.status, 0) << j.output;
  EXPECT_EQ(j.output,
            "barge deck-0.2: speed 1.53441 (Froude number 0.2 x sqrt(grav 9.81 x xlboat 6.)), case folder cases-0.2\n"
            "barge deck-0.4: speed 3.06881 (Froude number 0.4 x sqrt(grav 9.81 x xlboat 6.)), case folder cases-0.4\n"
            "decks: lists the 2 decks, for a job array submitted from this folder: --array=1-2\n");
  EXPECT_EQ(f.read("decks"), "barge deck-0.2\nbarge deck-0.4\n");
  f.env["MAX_PASSES"] = "1";
  const struct {
    std::string fn, speed, shown;
  } series[] = {{"0.2", "   1.53441", "speed 1.53441 m/s (2.98 knots, Froude number 0.200)"},
                {"0.4", "   3.06881", "speed 3.06881 m/s (5.97 knots, Froude number 0.400)"}};
  for (std::size_t k = 0; k < std::size(series); ++k) {
    const auto& s = series[k];
    SCOPED_TRACE("Froude number " + s.fn);
    const std::vector<std::string> deck = lines_of(f.read("barge deck-" + s.fn));
    EXPECT_EQ(deck.back(), s.speed + "        0.        0.        0.        0.        0.        0.");
    f.env["SLURM_ARRAY_TASK_ID"] = std::to_string(k + 1);
    const Job task = f.run({"--decks", "decks"});
    EXPECT_EQ(task.status, 1) << task.output;
    EXPECT_NE(task.output.find("case barge: " + s.shown + ", heel 0"), std::string::npos) << task.output;
    EXPECT_NE(task.output.find("summary of barge deck-" + s.fn + "\nbarge: unconverged after pass 1\n"),
              std::string::npos)
        << task.output;
    EXPECT_TRUE(f.exists("cases-" + s.fn + "/barge.fm"));
  }
}

// A deck as a user may have written it, and its line of the case folder
// and attitude card in the deck of Froude number 0.3.
struct Written {
  const char* name;
  std::string (*deck)();
  std::string folder, card;
};

std::string one_case(const std::string& outdir) {
  Deck d = wigley_deck();
  d.outdir = outdir;
  add_case(d, "run1 before", "2.0");
  return d.text();
}

class SpeedSeriesDeck : public ::testing::TestWithParam<Written> {};

TEST_P(SpeedSeriesDeck, GetsTheSpeedAndCaseFolderAndKeepsTheRest) {
  const Written& w = GetParam();
  SubmitFolder f;
  const std::string text = w.deck();
  f.write("deck", text);
  const Job j = speed_series(f, {"deck", "0.3"});
  ASSERT_EQ(j.status, 0) << j.output;
  const std::vector<std::string> given = lines_of(text), written = lines_of(f.read("deck-0.3"));
  ASSERT_EQ(written.size(), given.size());
  std::vector<std::string> changed;
  for (std::size_t i = 0; i < given.size(); ++i)
    if (written[i] != given[i]) changed.push_back(written[i]);
  EXPECT_EQ(changed, (std::vector<std::string>{w.folder, w.card}));
  EXPECT_EQ(f.read("decks"), "deck-0.3\n");
}

const std::string kCard = "        0.        0.        0.        0.        0.        0.";

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedSeriesDeck,
    ::testing::Values(
        Written{"AsBuilt", [] { return one_case("cases"); }, "cases-0.3", "   5.38113" + kCard},
        Written{"EndingInBlankLines", [] { return one_case("cases") + "\n\n   \n"; }, "cases-0.3",
                "   5.38113" + kCard},
        Written{"WithLineEndsOfTwoCharacters",
                [] {
                  std::string t = one_case("my cases");
                  for (std::size_t at = t.find('\n'); at != std::string::npos; at = t.find('\n', at + 2))
                    t.insert(at, "\r");
                  return t;
                },
                "my cases-0.3\r", "   5.38113" + kCard + "\r"},
        Written{"CaseFolderBlank", [] { return one_case(""); }, "cases-0.3", "   5.38113" + kCard},
        Written{"CaseFolderWithItsSlash", [] { return one_case("runs/cases/"); }, "runs/cases-0.3",
                "   5.38113" + kCard},
        Written{"AfterABlankDataSet",
                [] {
                  Deck d = wigley_deck();
                  d.cases = {"", "   9.00000"};
                  add_case(d, "run1", "2.0");
                  return d.text();
                },
                "cases-0.3", "   5.38113" + kCard},
        Written{"GravityWrittenWithAnExponent",
                [] {
                  Deck d = wigley_deck();
                  d.set(6, 4, "3.2174e1");
                  add_case(d, "run1", "2.0");
                  return d.text();
                },
                "cases-0.3", "   5.38113" + kCard}),
    [](const auto& info) { return std::string(info.param.name); });

// What speed_series refuses: its arguments and its message. The folder
// holds the deck of the Wigley hull with its one case run1 (deck line 75),
// the deck "two cases" with a second case, run2 (deck line 77), and decks
// whose grav or xlboat field is written otherwise.
struct Refusal {
  const char* name;
  std::vector<std::string> args;
  std::string message;
};

class SpeedSeriesRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(SpeedSeriesRefuses, SayingWhyAndWritingNothing) {
  const Refusal& r = GetParam();
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  f.write("deck", d.text());
  Deck two = d;
  add_case(two, "run2", "3.0");
  f.write("two cases", two.text());
  const auto with = [&](int card, int value, const std::string& v) {
    Deck e = d;
    e.set(card, value, v);
    return e.text();
  };
  f.write("grav 32", with(6, 4, "32"));
  f.write("grav blank", with(6, 4, ""));
  f.write("grav 3x.1", with(6, 4, "3x.1"));
  f.write("xlboat 10", with(5, 7, "10"));
  f.write("xlboat 0.", with(5, 7, "0."));
  Deck none = wigley_deck();
  f.write("no case", none.text());
  const std::vector<std::string> before = files_of(f);
  const Job j = speed_series(f, r.args);
  EXPECT_EQ(j.status, 2) << j.output;
  EXPECT_NE(j.output.find(r.message), std::string::npos) << j.output;
  EXPECT_EQ(files_of(f), before) << j.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedSeriesRefuses,
    ::testing::Values(
        Refusal{"NoFroudeNumber", {"deck"}, "usage: speed_series DECK FN..."},
        Refusal{"NoDeck", {"nodeck", "0.3"}, "speed_series: no deck file nodeck"},
        Refusal{"DeckNamedLikeAnOption", {"-deck", "0.3"}, "no option -deck (a deck whose name begins with \"-\""},
        Refusal{"FroudeNumberNegative", {"deck", "0.3", "-0.3"},
                "speed_series: Froude number -0.3 is not a number of 0 or more"},
        Refusal{"FroudeNumberNotANumber", {"deck", "0,3"}, "speed_series: Froude number 0,3 is not a number"},
        Refusal{"FroudeNumberTwice", {"deck", "0.3", "0.25", "0.30"},
                "speed_series: Froude number 0.30 is given twice (0.3): its two decks would run one speed"},
        Refusal{"TwoCases", {"two cases", "0.3"},
                "speed_series: the deck two cases: it has more than one case: run1 (deck line 75) and run2 (deck "
                "line 77); a deck of a speed series has one"},
        Refusal{"NoCase", {"no case", "0.3"}, "the deck no case: it has no case after its DATASET section"},
        Refusal{"GravityWithoutItsPoint", {"grav 32", "0.3"},
                "the deck grav 32: GENERAL card 6 (grav, columns 31 to 40, deck line 13) is 32 without a decimal "
                "point, which tornev reads with implied decimals: write it with its point (32.)"},
        Refusal{"GravityBlank", {"grav blank", "0.3"},
                "GENERAL card 6 (grav, columns 31 to 40, deck line 13) is blank: write grav with its decimal point"},
        Refusal{"GravityNotANumber", {"grav 3x.1", "0.3"},
                "GENERAL card 6 (grav, columns 31 to 40, deck line 13) is 3x.1, not a number"},
        Refusal{"LengthWithoutItsPoint", {"xlboat 10", "0.3"},
                "GENERAL card 5 (xlboat, columns 61 to 70, deck line 11) is 10 without a decimal point"},
        Refusal{"LengthZero", {"xlboat 0.", "0.3"},
                "GENERAL card 5 (xlboat, columns 61 to 70, deck line 11) is 0.: the speed needs xlboat above 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpeedSeries, AnswersHelpWithItsUsage) {
  SubmitFolder f;
  const Job j = speed_series(f, {"--help"});
  EXPECT_EQ(j.status, 0);
  EXPECT_EQ(j.output.rfind("usage: speed_series DECK FN...\n", 0), 0u) << j.output;
}

}  // namespace
}  // namespace queue::test
