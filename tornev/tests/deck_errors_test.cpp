// Bad decks, one change each from a good one: every one stops the built
// program with its message and a non-zero exit, and writes no case file.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// A deck with one case, so that a deck error shows as a case file that is
// missing.
Deck good() {
  Deck d;
  d.add_case("run1");
  return d;
}

// Works on a fresh good deck at each call, so no change carries over from one case to the next.
// The change gets the deck by reference and may edit it in several places before the text is made.
std::string with(const std::function<void(Deck&)>& change) {
  Deck d = good();
  change(d);
  return d.text();
}

// The whole line is compared as text, so the caller passes the value with its padding: integers
// are five characters wide, as in "    3", and reals thirteen, as in " -1.50000E+00". For jumpfr
// this gives "error in input: jumpfr=    3 ( must have 0 <= jumpfr <= 2 )".
std::string error_in_input(const std::string& name, const std::string& value, const std::string& rule) {
  return "error in input: " + name + "=" + value + " ( must have " + rule + " )";
}

// One bad deck and the way the program must end on it. The deck is held as a function, so its text
// is made only when its own test calls it.
struct BadDeck {
  // Becomes the last part of the test's name, so it must differ from the other names of the suite
  // and hold only letters, digits and underscores.
  const char* name;
  std::function<std::string()> deck;
  // The last lines of the output, in order; whatever the program prints before them is not
  // compared. A case may therefore give only the line it is about: NoWeightsSection lists one line
  // where WeightOptionYcgZero also gives the one before it.
  std::vector<std::string> last_lines;
  // Most cases end with 1. The two whose message is that of a failed read of standard input,
  // EndInsideNetwork and WeightNotANumber, set 2.
  int status = 1;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadDeck.
// Without it a failing test would show its parameter as raw bytes, since BadDeck has no stream
// operator.
void PrintTo(const BadDeck& b, std::ostream* os) { *os << b.name; }

// Holds no state: the temporary folder is made in the test body, so each deck runs in a folder of
// its own and finds no files of another run.
class DeckErrors : public ::testing::TestWithParam<BadDeck> {};

// Runs the built program on the deck and checks three things: the exit status, the tail of the
// output and the case folder, which must still be empty. The status and folder checks are EXPECTs,
// so one run can report several of them failing together.
TEST_P(DeckErrors, StopWithTheirMessageAndNoCaseFile) {
  const BadDeck& b = GetParam();
  TempDir dir("tornev");
  // The folder has to be there before the run, because is_empty at the end throws for a path that
  // does not exist. An empty folder afterwards then means that no case file was written into it.
  std::filesystem::create_directory(dir.path() / "cases");
  const Result r = run_tornev(b.deck(), dir);
  EXPECT_EQ(r.status, b.status) << r.output;
  const std::vector<std::string> lines = lines_of(r.output);
  // This must be an ASSERT. With fewer lines than expected, the iterator taken back from end()
  // below would fall before the start of the vector, which is undefined behaviour; stopping here
  // prevents that and shows the output instead.
  ASSERT_GE(lines.size(), b.last_lines.size()) << r.output;
  EXPECT_EQ(joined({lines.end() - static_cast<std::ptrdiff_t>(b.last_lines.size()), lines.end()}), joined(b.last_lines));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "cases"));
}

// At 300 characters this is over the 256 that a case folder may have. CasePathTooLong tests the
// other limit with a folder of 250, which fits by itself: "/run123.g00" adds 11 characters and
// makes the path 261.
const std::string kLong(300, 'x');
// Ends the messages for a line that is no keyword at all: another word, a blank line or a
// misspelling. The names and their order must match the program's text exactly, so a new section
// changes this string too.
const std::string kSections = "the sections are GENERAL, NETWORK, WEIGHTS, STRIPPING, ITERATION, DATASET";
// Ends the messages for a line that does hold a keyword, but in mixed case or not starting in
// column 1. Those messages tell how to write it and do not list the sections.
const std::string kAsWritten = "a keyword stands alone in columns 1 to 10, in upper or in lower case throughout";

// Replaces only the first match. The text looked for must be in the deck: otherwise find returns
// npos and replace throws std::out_of_range. The callers include the newline in both strings, so
// the match ends at the end of a line and the deck keeps its number of lines, on which the
// expected line numbers depend.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  return text.replace(text.find(from), from.size(), to);
}

// The refusal of a real written without a decimal point: the field, what
// it is read as with its implied decimals, and how to write each.
std::string implied(const std::string& where, const std::string& field, const std::string& taken, int decimals,
                    const std::string& meant, bool exponent = false) {
  // Nothing is computed here: the caller works out what the field is read as, the written number
  // times ten to the minus decimals. So "12345" with 3 decimals is 12.345, and "10" with 4 is
  // 0.0010. An exponent does not switch the rule off: "15-4" with 6 decimals is 15.e-10, and "1e3"
  // with 1 is 1.e2. The singular wording is for a count of exactly 1, which the disp field of card
  // 6 has.
  return " error ... " + where + ": " + field + " is read as " + taken +
         " (a real written without a decimal point takes " + std::to_string(decimals) +
         (decimals == 1 ? " implied decimal" : " implied decimals") + (exponent ? ", with an exponent too" : "") +
         "): write " + meant + " for " + field + ", or " + taken + " for what is read now";
}

// Each entry becomes one test, named by the function at the end of the list. Where a deck breaks
// more than one rule, the expected last line also fixes which check stops the run.
// DatasetBeforeGeneral, for one, has neither a GENERAL nor a NETWORK section, and must be refused
// for the order of its sections.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeckErrors,
    ::testing::Values(
        // The keyword scan and the order of the sections.
        BadDeck{"FirstLineNotAKeyword", [] { return "heading\n" + good().text(); },
                {" error ... deck line 1: heading is no section keyword; " + kSections}},
        BadDeck{"KeywordInMixedCase", [] { return "General\n" + good().text().substr(8); },
                {" error ... deck line 1: General is no section keyword as written: " + kAsWritten}},
        BadDeck{"KeywordShiftedRight", [] { return " GENERAL\n" + good().text().substr(8); },
                {" error ... deck line 1: GENERAL from column 2 is no section keyword as written: " + kAsWritten}},
        BadDeck{"BlankLineBetweenSections",
                [] { Deck d = good(); return d.general_section() + "\n" + d.text().substr(d.general_section().size()); },
                {" error ... deck line 50: a blank line is no section keyword; " + kSections}},
        // A misspelt keyword where a keyword is looked for, and where the
        // section before reads data: a word of letters alone on its line
        // within two letters of a keyword was meant as one.
        BadDeck{"NetworkMisspeltAfterGeneral", [] { return replaced(good().text(), "NETWORK\n", "NEWTORK\n"); },
                {" error ... deck line 50: NEWTORK is no section keyword; " + kSections}},
        BadDeck{"WeightsMisspeltInPlaceOfANetworkFile",
                [] { return replaced(good().text(), "WEIGHTS\n", "WEGIHTS\n"); },
                {" error ... deck line 55: WEGIHTS is no section keyword; " + kSections}},
        BadDeck{"WeightsMisspeltInLowerCaseWithALetterDropped",
                [] { return replaced(good().text(), "WEIGHTS\n", "weigts\n"); },
                {" error ... deck line 55: weigts is no section keyword; " + kSections}},
        BadDeck{"StrippingMisspeltInPlaceOfAWeight", [] { return with([](Deck& d) { d.weights.push_back("STRIPING"); }); },
                {" error ... deck line 61: STRIPING is no section keyword; " + kSections}},
        BadDeck{"DatasetMisspeltInPlaceOfAnIterationRow",
                [] { return with([](Deck& d) { d.iteration = {"3 0 0.001 0.5 0.002 0.5 0.01 0.5", "DATSET"}; }); },
                {" error ... deck line 65: DATSET is no section keyword; " + kSections}},
        BadDeck{"TwoGeneralSections", [] { return good().general_section() + good().text(); },
                {" error ... more than one GENERAL section in input data"}},
        BadDeck{"NetworkBeforeGeneral", [] { return good().network_section() + good().text(); },
                {" error ... NETWORK section preceeds GENERAL section"}},
        BadDeck{"TwoNetworkSections",
                [] { Deck d = good(); return d.general_section() + d.network_section() + d.network_section() + d.dataset_section(); },
                {" error ... more than one NETWORK section in input data"}},
        BadDeck{"DatasetBeforeGeneral", [] { Deck d = good(); return d.weights_section() + d.dataset_section(); },
                {" error ... DATASET section preceeds GENERAL section"}},
        BadDeck{"DatasetBeforeNetwork", [] { Deck d = good(); return d.general_section() + d.dataset_section(); },
                {" error ... DATASET section preceeds NETWORK section"}},
        BadDeck{"TwoIterationSections",
                [] {
                  Deck d = good();
                  // A valid row, so that the section itself reads without error and its repetition
                  // is what stops the run.
                  d.iteration = {"3 0 0.001 0.5 0.002 0.5 0.01 0.5"};
                  // The deck is joined from its sections by hand so that ITERATION can stand in it
                  // twice. It has no WEIGHTS section, which is an error of its own:
                  // NoWeightsSection below ends with the imwlycg line. The expected message
                  // therefore also shows that the repeat is refused before the weight options are
                  // checked.
                  return d.general_section() + d.iteration_section() + d.iteration_section() + d.network_section() +
                         d.dataset_section();
                },
                {" error ... more than one ITERATION section in input data"}},
        BadDeck{"NoGeneralSection", [] { return good().weights_section(); }, {" error ... no GENERAL section"}},
        BadDeck{"NoNetworkSection", [] { return good().general_section(); }, {" error ... no NETWORK section"}},
        BadDeck{"NonlinWithoutFreeSurface", [] { return with([](Deck& d) { d.set(19, 1, "1"); }); },
                {" error ... .not.surf and nonlin > 0"}},
        BadDeck{"SurfaceIterationWithoutGravity",
                [] {
                  return with([](Deck& d) {
                    // The free surface is needed to reach the gravity check. Without this network,
                    // nonlin = 1 on card 19 would end with the message of the case before,
                    // ".not.surf and nonlin > 0".
                    d.network("surf.db", "surf", {21, 9});
                    d.set(19, 1, "1");
                    // Zero is the edge of the refused range, as the rule is grav <= 0.0; a
                    // negative value is not needed to set it off.
                    d.set(6, 4, "0.");
                  });
                },
                {" error ... surf, nonlin > 0 and grav <= 0.0"}},
        BadDeck{"SurfaceUpdateWithoutAmplitude",
                [] {
                  return with([](Deck& d) {
                    // As in the case above, the surface network lets nonlin = 1 pass the first
                    // check. Gravity is left at the deck's default, so that the gravity check
                    // passes too and the run gets as far as the amplitude.
                    d.network("surf.db", "surf", {21, 9});
                    d.set(19, 1, "1");
                    // A negative ityyfs shows that the rule asks for a value other than 0, not for
                    // a positive one. The case does not set dymaxy and relies on the default deck
                    // leaving it at 0; another default there would take this error away.
                    d.set(19, 2, "-1");
                  });
                },
                {" error ... surf, nonlin > 0, ityyfs != 0 and dymaxy = 0.0"}},
        BadDeck{"FreeSurfaceWithoutDataset",
                [] {
                  Deck d = good();
                  d.network("surf.db", "surf", {21, 9});
                  // DATASET is left out while GENERAL, NETWORK and WEIGHTS are present, so the two
                  // messages for a missing GENERAL or NETWORK section cannot come up in its place.
                  return d.general_section() + d.network_section() + d.weights_section();
                },
                {" error ... no DATASET section"}},
        // The range checks of GENERAL cards 10 and 18.
        BadDeck{"Jumpfr", [] { return with([](Deck& d) { d.set(10, 1, "3"); }); },
                {error_in_input("jumpfr", "    3", "0 <= jumpfr <= 2")}},
        BadDeck{"Fracfr", [] { return with([](Deck& d) { d.set(10, 2, "0."); }); },
                {error_in_input("fracfr", "  0.00000E+00", "fracfr > 0.0")}},
        BadDeck{"Jumpkl", [] { return with([](Deck& d) { d.set(10, 3, "-1"); }); },
                {error_in_input("jumpkl", "   -1", "0 <= jumpkl <= 2")}},
        BadDeck{"Frackl", [] { return with([](Deck& d) { d.set(10, 4, "-1.5"); }); },
                {error_in_input("frackl", " -1.50000E+00", "frackl > 0.0")}},
        BadDeck{"Jumprd", [] { return with([](Deck& d) { d.set(10, 5, "5"); }); },
                {error_in_input("jumprd", "    5", "0 <= jumprd <= 2")}},
        BadDeck{"Fracrd", [] { return with([](Deck& d) { d.set(10, 6, "0."); }); },
                {error_in_input("fracrd", "  0.00000E+00", "fracrd > 0.0")}},
        // Values the solver cannot take from its input.
        BadDeck{"NsidesNeitherOneNorTwo", [] { return with([](Deck& d) { d.set(2, 1, "3"); }); },
                {error_in_input("nsides", "    3", "nsides = 1 or 2")}},
        BadDeck{"NsidesZero", [] { return with([](Deck& d) { d.set(2, 1, "0"); }); },
                {error_in_input("nsides", "    0", "nsides = 1 or 2")}},
        BadDeck{"ImthOfTheFirstSolution", [] { return with([](Deck& d) { d.set(13, 1, "100"); }); },
                {error_in_input("imth", "  100", "abs(imth) < 100 on GENERAL card 13")}},
        BadDeck{"NblkOfTheSecondSolution", [] { return with([](Deck& d) { d.set(14, 5, "-2"); }); },
                {error_in_input("nblk", "   -2", "nblk >= 0 on GENERAL card 14")}},
        BadDeck{"PositiveIupvbc", [] { return with([](Deck& d) { d.set(17, 1, "1"); }); },
                {"", " warning: using iupvbc>0 is dangerous because wake", " jumps will not be included in upwinded doublet",
                 " gradient in xsi and zeta directions", " use iupvbc<0 to force this option", ""}},
        BadDeck{"Inrmzero", [] { return with([](Deck& d) { d.set(18, 1, "3"); }); },
                {error_in_input("inrmzero", "    3", "abs(inrmzero) <= 2")}},
        BadDeck{"Inrmfrsq", [] { return with([](Deck& d) { d.set(18, 2, "-4"); }); },
                {error_in_input("inrmfrsq", "   -4", "abs(inrmfrsq) <= 3")}},
        BadDeck{"Cnorm", [] { return with([](Deck& d) { d.set(18, 3, "-1."); }); },
                {error_in_input("cnorm", " -1.00000E+00", "cnorm >= 0.0")}},
        BadDeck{"Iedgzero", [] { return with([](Deck& d) { d.set(18, 4, "-3"); }); },
                {error_in_input("iedgzero", "   -3", "abs(iedgzero) <= 2")}},
        BadDeck{"Iedgfrsq", [] { return with([](Deck& d) { d.set(18, 5, "4"); }); },
                {error_in_input("iedgfrsq", "    4", "abs(iedgfrsq) <= 3")}},
        BadDeck{"Cedge", [] { return with([](Deck& d) { d.set(18, 6, "-0.5"); }); },
                {error_in_input("cedge", " -5.00000E-01", "cedge >= 0.0")}},
        // NETWORK lines.
        BadDeck{"TypeBase", [] { return with([](Deck& d) { d.network("b.db", "base", {5, 5}); }); },
                {" error ... unrecognized network type ... base      "}},
        BadDeck{"TypeInUpperCase", [] { return with([](Deck& d) { d.network("h.db", "HULL", {5, 5}); }); },
                {" error ... unrecognized network type ... HULL      "}},
        BadDeck{"SecondKeel",
                [] { return with([](Deck& d) { d.network("k.db", "keel", {9, 9}); d.network("k2.db", "keel", {9, 9}); }); },
                {" error ... more than one keel network"}},
        BadDeck{"HullThenHwak",
                [] { return with([](Deck& d) { d.network("h.db", "hull", {9, 9}); d.network("w.db", "hwak", {9, 9}); }); },
                {" error ... more than one hull network"}},
        BadDeck{"WingCountZero", [] { return with([](Deck& d) { d.network("w.db", "wing", {0, 6}); }); },
                {" error ... wing network: 0 points in i, at least 2 are needed"}},
        BadDeck{"WingWithOnePointPerFace", [] { return with([](Deck& d) { d.network("w.db", "wing", {1, 6}); }); },
                {" error ... wing network: 1 point in i, at least 2 are needed"}},
        BadDeck{"BulbCountsAllZero", [] { return with([](Deck& d) { d.network("b.db", "bulb", {0, 0, 0, 0, 0}); }); },
                {" error ... bulb network: all five segment counts are 0"}},
        BadDeck{"BulbSegmentOfOnePoint", [] { return with([](Deck& d) { d.network("b.db", "bulb", {9, -1, 9, 5, 5}); }); },
                {" error ... bulb network: -1 point in i-segment 2, at least 2 are needed"}},
        BadDeck{"BulbNoseSegmentOfOnePoint", [] { return with([](Deck& d) { d.network("b.db", "bulb", {1, 13, 9, 5, 5}); }); },
                {" error ... bulb network: 1 point in i-segment 1, at least 2 are needed"}},
        // A bulb goes with a keel: each of its three stretches along the keel
        // needs stations of its own.
        BadDeck{"BulbNoseAndKeelChordSegmentsOfNoPoints",
                [] { return with([](Deck& d) { d.network("b.db", "bulb", {0, 0, 9, 5, 5}); }); },
                {" error ... bulb network: 0 points in i-segment 1 (the nose to the keel's leading edge) place no "
                 "station there (deck line 56); each of the three i-segments needs at least 2"}},
        BadDeck{"BulbKeelChordSegmentOfNoPoints",
                [] { return with([](Deck& d) { d.network("b.db", "bulb", {9, 0, 9, 5, 5}); }); },
                {" error ... bulb network: 0 points in i-segment 2 (along the keel's tip chord) place no station "
                 "there (deck line 56); each of the three i-segments needs at least 2"}},
        BadDeck{"BulbTailSegmentOfNoPoints",
                [] { return with([](Deck& d) { d.network("b.db", "bulb", {-9, 13, 0, 5, 5}); }); },
                {" error ... bulb network: 0 points in i-segment 3 (the keel's trailing edge to the tail) place no "
                 "station there (deck line 56); each of the three i-segments needs at least 2"}},
        // The forward rudder's deflection is its line's, within the range
        // of the attitude card's deflections.
        BadDeck{"ForwardRudderTurnedHalfAround",
                [] { return with([](Deck& d) { d.network("f.db", "frud", {9, 9}, {"1.", "0.", "0.", "180."}); }); },
                {" error ... NETWORK frud line value 6 (deflection) (deck line 56): a deflection of 180.00000 degrees "
                 "is out of range; a deflection of at most 45 in magnitude is needed, within which the flow about a "
                 "turned foil holds"}},
        BadDeck{"ForwardRudderTurnedJustBeyondTheRange",
                [] { return with([](Deck& d) { d.network("f.db", "frud", {9, 9}, {"1.", "0.", "0.", "-45.01"}); }); },
                {" error ... NETWORK frud line value 6 (deflection) (deck line 56): a deflection of -45.01000 degrees "
                 "is out of range; a deflection of at most 45 in magnitude is needed, within which the flow about a "
                 "turned foil holds"}},
        // The floating's final waterline starts between the third and the
        // last but two hull i-lines.
        BadDeck{"HullTooFewStations", [] { return with([](Deck& d) { d.network("h.db", "hull", {4, 9}); }); },
                {" error ... hull network: 4 points in i, at least 5 are needed for the waterline cut"}},
        BadDeck{"HullTooFewClusteredStations", [] { return with([](Deck& d) { d.network("h.db", "hull", {-3, 9}); }); },
                {" error ... hull network: -3 points in i, at least 5 are needed for the waterline cut"}},
        BadDeck{"KeelCountOfOne", [] { return with([](Deck& d) { d.network("k.db", "keel", {1, 9}); }); },
                {" error ... keel network: 1 point in i, at least 2 are needed"}},
        BadDeck{"SurfCountOfMinusOne", [] { return with([](Deck& d) { d.network("s.db", "surf", {21, -1}); }); },
                {" error ... surf network: -1 point in j, at least 2 are needed"}},
        BadDeck{"SurfTooFewRowsForItsEdgesAtTheHull",
                [] { return with([](Deck& d) { d.network("h.db", "hull", {21, 9}); d.network("s.db", "surf", {21, 3}); }); },
                {" error ... surf network: 3 points in j, at least 4 are needed for its edges at the hull"}},
        BadDeck{"SurfTooFewPointsAlongTheHull",
                [] { return with([](Deck& d) { d.network("s.db", "surf", {-4, 9}, {}, 0, {fields({"1.", "1."}), fields({"1.", "1."})}); d.network("h.db", "hull", {5, 9}); }); },
                {" error ... surf network: -4 points in i, at least 5 are needed for its edges at the hull"}},
        BadDeck{"NetworkFileNameTooLong", [] { return with([](Deck& d) { d.network(std::string(81, 'n'), "keel", {9, 9}); }); },
                {" error ... network file name is longer than 80 characters: " + std::string(81, 'n')}},
        BadDeck{"EndInsideNetwork",
                [] {
                  Deck d = good();
                  d.network("k.db", "keel", {9, 9});
                  return d.general_section() + d.network_section();
                },
                {"", " error ... reading standard input, line 57: end of file"}, 2},
        // WEIGHTS, STRIPPING, ITERATION records.
        BadDeck{"WeightsKeyAlone", [] { return with([](Deck& d) { d.weights.push_back("hull"); }); },
                {" error ... attempting to complete WEIGHTS section input data", " last record string read in was ...",
                 "hull"}},
        BadDeck{"StrippingUnknownKey", [] { return with([](Deck& d) { d.stripping = {"mast 1 2 0.1 0.2 0.3"}; }); },
                {" error ... attempting to complete STRIPPING section input data", " last record string read in was ...",
                 "mast 1 2 0.1 0.2 0.3"}},
        BadDeck{"FrictionLawBeyondTheLaws",
                [] { return with([](Deck& d) { d.stripping = {"keel 9 2 0.004 1.0 0.1"}; }); },
                {" error ... STRIPPING keel friction law jcf=    9 is not 0 to  8"}},
        BadDeck{"FormFactorLawNegative",
                [] { return with([](Deck& d) { d.stripping = {"hull 4 2 0. 0. 0.", "wing 1 -1 0. 0. 0."}; }); },
                {" error ... STRIPPING wing form-factor law jff=   -1 is not 0 to  4"}},
        BadDeck{"IterationRowNotANumber", [] { return with([](Deck& d) { d.iteration = {"3 0 fast 0.5"}; }); },
                {" error ... attempting to complete ITERATION section input data", " last record string read in was ...",
                 "3 0 fast 0.5"}},
        BadDeck{"WeightNotANumber", [] { return with([](Deck& d) { d.weights.push_back("keel 1.0 heavy"); }); },
                {"", " error ... reading standard input, line 61: bad real item 'heavy' in columns 10-14"}, 2},
        // Values that are not finite numbers.
        BadDeck{"InfinityOnCard5", [] { return with([](Deck& d) { d.set(5, 4, "Inf"); }); },
                {" error ... GENERAL card 5 value 4 is not a finite number (deck line 11)"}},
        BadDeck{"NanInAWeight", [] { return with([](Deck& d) { d.weights.push_back("sail 1.0 NaN 0. 0."); }); },
                {" error ... WEIGHTS sail value 2 is not a finite number (deck line 61)"}},
        // Reals written without a decimal point whose implied decimals read
        // them as other numbers, on each kind of card that holds reals.
        BadDeck{"WholeNumberOnAGeneralCard", [] { return with([](Deck& d) { d.set(6, 3, "10"); }); },
                {implied("GENERAL card 6 value 3 (zoutfs) (deck line 13)", "10", "0.0010", 4, "10.")}},
        BadDeck{"NegativeWholeNumberOnAGeneralCard", [] { return with([](Deck& d) { d.set(22, 3, "-2"); }); },
                {implied("GENERAL card 22 value 3 (omegas) (deck line 45)", "-2", "-0.002", 3, "-2.")}},
        BadDeck{"WholeNumberOnAHingeCard", [] { return with([](Deck& d) { d.set(8, 4, "12345"); }); },
                {implied("GENERAL card 8 value 4 (x2) (deck line 17)", "12345", "12.345", 3, "12345.")}},
        BadDeck{"ExponentWithoutAPoint", [] { return with([](Deck& d) { d.set(6, 7, "1e3"); }); },
                {implied("GENERAL card 6 value 7 (disp) (deck line 13)", "1e3", "1.e2", 1, "1.e3", true)}},
        BadDeck{"SignedExponentWithoutAPoint", [] { return with([](Deck& d) { d.set(20, 1, "15-4"); }); },
                {implied("GENERAL card 20 value 1 (tolyfs) (deck line 41)", "15-4", "15.e-10", 6, "15.e-4", true)}},
        BadDeck{"WholeNumberOnTheHullLine", [] { return with([](Deck& d) { d.network("h.db", "hull", {21, 9}, {"1.", "2"}); }); },
                {implied("NETWORK hull line value 4 (deck line 56)", "2", "0.00002", 5, "2.")}},
        BadDeck{"WholeNumberCantOnAFoilLine",
                [] { return with([](Deck& d) { d.network("k.db", "keel", {9, 9}, {"1.", "0.", "15"}); }); },
                {implied("NETWORK keel line value 5 (cant) (deck line 56)", "15", "0.00015", 5, "15.")}},
        BadDeck{"WholeNumberOnAClusteringCard",
                [] {
                  return with([](Deck& d) {
                    d.network("k.db", "keel", {-9, 9}, {}, 0, {fields({"0.05", "0.2"}), fields({"5", "0.2"})});
                  });
                },
                {implied("NETWORK keel clustering card value 1 (deck line 58)", "5", "0.00005", 5, "5.")}},
        BadDeck{"WholeNumberHeelOnTheAttitudeCard", [] { Deck d; d.add_case("run1", {"2.0", "20"}); return d.text(); },
                {implied("case run1, attitude card value 2 (heel) (deck line 70)", "20", "0.00020", 5, "20.")}},
        BadDeck{"ExponentOnTheAttitudeCard", [] { Deck d; d.add_case("run1", {"1e-30"}); return d.text(); },
                {implied("case run1, attitude card value 1 (speed) (deck line 70)", "1e-30", "1.e-35", 5, "1.e-30", true)}},
        // Lengths, areas and volumes beyond what the arithmetic of the pass
        // carries.
        BadDeck{"BoatLengthBeyondTheLargestLength", [] { return with([](Deck& d) { d.set(5, 7, "2.0E+06"); }); },
                {" error ... GENERAL card 5 value 7 = 2.00000E+06 is beyond the largest length, 1.0E+06 (deck line 11)"}},
        BadDeck{"ReferenceAreaBeyondTheLargestArea", [] { return with([](Deck& d) { d.set(5, 4, "2.0E+12"); }); },
                {" error ... GENERAL card 5 value 4 = 2.00000E+12 is beyond the largest area, 1.0E+12 (deck line 11)"}},
        BadDeck{"HingeLineBeyondTheLargestLength", [] { return with([](Deck& d) { d.set(8, 5, "-3.0E+06"); }); },
                {" error ... GENERAL card 8 value 5 = -3.00000E+06 is beyond the largest length, 1.0E+06 (deck line 17)"}},
        BadDeck{"SurfaceExtentInBoatLengthsBeyondTheLargestLength",
                [] { return with([](Deck& d) { d.set(2, 2, "1"); d.set(6, 2, "2.0E+05"); }); },
                {" error ... GENERAL card 6 value 2 = 2.00000E+06 is beyond the largest length, 1.0E+06 (deck line 13)"}},
        BadDeck{"DisplacementBeyondTheLargestVolume", [] { return with([](Deck& d) { d.set(6, 7, "1.0E+19"); }); },
                {" error ... GENERAL card 6 value 7 = 1.00000E+19 is beyond the largest volume, 1.0E+18 (deck line 13)"}},
        // A repeat count that no table holds, in the run-script mode whose
        // pass it would leave without a case list or a run script.
        BadDeck{"IterationRepeatCountBeyondTheTable",
                [] {
                  return with([](Deck& d) {
                    d.set(2, 7, "2");
                    d.iteration = {"3 0 0.001 0.5 0.002 0.5 0.01 0.5", "2147483647 0 0.001 0.5 0.002 0.5 0.01 0.5"};
                  });
                },
                {" error ... ITERATION row 2: repeat count nrep=2147483647 is beyond the 9999 rows of the table (deck "
                 "line 65)"}},
        BadDeck{"OverflowOnTheAttitudeCard",
                [] { Deck d; d.add_case("run1", {"2.0", "1.0E+39"}); return d.text(); },
                {" error ... attitude card value 2 is not a finite number (deck line 70)"}},
        // A boat running backwards: the solver would take it.
        BadDeck{"NegativeSpeed", [] { Deck d; d.add_case("run1", {"-2.0"}); return d.text(); },
                {" error ... case run1, attitude card (deck line 70): speed -2.00000 is negative; a data set's speed "
                 "is 0 or more"}},
        // More cases than one pass's case list holds, a blank case line
        // not counted: refused before the first is built.
        BadDeck{"MoreCasesThanOnePassTakes",
                [] {
                  return with([](Deck& d) {
                    d.set(2, 7, "2");
                    d.add_case("");
                    for (int k = 2; k <= 102; ++k) d.add_case("run" + std::to_string(k));
                  });
                },
                {" error ... DATASET section: 102 cases, more than the 100 (ncasmx) of a pass's case list in "
                 "iteration mode 2; the first beyond them is case run101 (deck line 271)"}},
        // A keel turned 89 degrees: the solver would take it, and fail on a
        // pressure beyond its printed field.
        BadDeck{"KeelTurnedAcrossTheFlow",
                [] { Deck d; d.set(2, 1, "2"); d.add_case("run1", {"2.0", "0.", "0.", "89."}); return d.text(); },
                {" error ... case run1, attitude card (deck line 70): dkeel 89.00000 degrees is out of range; a "
                 "deflection of at most 45 in magnitude is needed, within which the flow about a turned foil holds"}},
        // A case name that makes no file name of the case folder.
        BadDeck{"CaseNameWithASlash", [] { Deck d; d.add_case("barge/a"); return d.text(); },
                {" error ... case barge/a, case line (deck line 69): a case name is the stem of the names of the "
                 "case's files in the case folder, and holds no slash"}},
        // A yawed onset flow meets the centreplane's image half from the
        // other side: one side cannot carry it, with or without a free
        // surface.
        BadDeck{"YawWithOneSide",
                [] { Deck d; d.add_case("run1", {"2.0", "0.0", "3.0"}); return d.text(); },
                {" error ... case run1, attitude card (deck line 70): yaw 3.00000 with one side (GENERAL card 2 value "
                 "1 = 1); a yawed data set needs both sides (card 2 value 1 = 2)"}},
        // Paths that do not fit.
        BadDeck{"CaseFolderTooLong", [] { return with([](Deck& d) { d.outdir = kLong; }); },
                {" error ... case folder is longer than 256 characters: " + kLong}},
        BadDeck{"CasePathTooLong",
                [] { return with([](Deck& d) { d.outdir = std::string(250, 'c'); d.cases = {"run123", "       2.0"}; }); },
                {" error ... path longer than 256 characters: " + std::string(250, 'c') + "/run123.g00"}},
        // The checks of the pass before the waterlines.
        BadDeck{"ForwardRudderWithoutHull", [] { return with([](Deck& d) { d.network("f.db", "frud", {9, 9}); }); },
                {"", " error ... this version of TORNEV does not support a forward rudder without a hull"}},
        BadDeck{"ForwardRudderWithoutKeel",
                [] { return with([](Deck& d) { d.network("h.db", "hull", {9, 9}); d.network("f.db", "frud", {9, 9}); }); },
                {"", " error ... this version of TORNEV does not support a forward rudder without a keel"}},
        BadDeck{"WeightOptionYcgZero", [] { return with([](Deck& d) { d.weight_options = "0 0 0 0 2 0 2 0 0"; }); },
                {"imwlxcg=0 : mwl xcg by hydrostatics", "imwlycg=    0 : invalid imwlycg value (1<imwlycg<2)"}},
        BadDeck{"WeightOptionSwlDisplacement", [] { return with([](Deck& d) { d.weight_options = "0 0 2 0 3 0 2 0 0"; }); },
                {"iswldsp=    3 : invalid iswldsp swl displacement value (1<iswldsp<2)"}},
        BadDeck{"NoWeightsSection",
                [] { Deck d = good(); return d.general_section() + d.network_section() + d.dataset_section(); },
                {"imwlycg=    0 : invalid imwlycg value (1<imwlycg<2)"}},
        BadDeck{"MwlWeightFromNoComponents", [] { return with([](Deck& d) { d.weight_options = "1 0 2 0 2 0 2 0 0"; }); },
                {" error ... input mwl weight must be greater than zero"}},
        BadDeck{"SwlWeightNegative",
                [] { return with([](Deck& d) { d.weight_options = "2 0 2 0 1 0 2 0 0"; d.weights = {"mwlt -5. 1. 1. 0.", "swlt 1. 1. 1. 0."}; }); },
                {" error ... input swl weight must be greater than zero"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A network file that is not there is named as the deck names it, with the
// whole path looked for and where it came from: the NETWORK section's
// folder, from the folder tornev runs in when it is relative. One that is
// there but cannot be read keeps the system's reason.
struct MissingNetwork {
  // The last part of the test's name, with the same limits as the name of a BadDeck.
  const char* name;
  // Goes into the deck as it stands here, and the message quotes it in that form. The path looked
  // for is given in full: "./boats/nets" is quoted with its dot, but looked for under
  // <dir>/boats/nets. With "none" the message names no folder of the section, and the file is
  // looked for directly in <dir>.
  std::string netdir;  // "<dir>" stands for the folder tornev runs in
  std::string file;    // made as a folder when it ends in "/"
  std::string message;  // "<dir>" as above
};

// Keeps failure messages readable, as the PrintTo of BadDeck does, and must likewise stay in the
// namespace of its type.
void PrintTo(const MissingNetwork& m, std::ostream* os) { *os << m.name; }

class NetworkFiles : public ::testing::TestWithParam<MissingNetwork> {};

// Each run asks for the same network file, barge.hull, which is never there as a readable file.
// What varies is the folder named in the deck and what exists on disk, and with them the wording
// of the message.
TEST_P(NetworkFiles, ThatCannotBeReadAreNamedWithThePathLookedFor) {
  const MissingNetwork& m = GetParam();
  TempDir dir("tornev");
  std::filesystem::create_directory(dir.path() / "cases");
  // The expected messages hold the full path of the folder the program runs in. canonical resolves
  // symbolic links, so a temporary folder reached through a link is still compared by its real
  // path. It throws when the path does not exist, so it has to come after the folder is made.
  const std::string here = std::filesystem::canonical(dir.path()).string();
  const auto in_dir = [&](std::string s) {
    // Replaces each "<dir>", five characters long, and searches again from the start until none is
    // left, as a message may hold it twice: in the path looked for and in the folder tornev runs
    // in. The loop ends because the real path put in does not itself contain "<dir>".
    for (std::size_t at = s.find("<dir>"); at != std::string::npos; at = s.find("<dir>"))
      s.replace(at, 5, here);
    return s;
  };
  // Makes the parent folders as well, so "<dir>/nets/barge.hull/" gives the folder nets and,
  // inside it, a folder with the name of the network file. When the entry names nothing, nothing
  // is made and the folder looked in may be missing.
  if (!m.file.empty()) std::filesystem::create_directories(in_dir(m.file));
  Deck d = good();
  d.netdir = in_dir(m.netdir);
  // The counts 21 and 9 are within the limits for a hull, which needs at least 5 points in i, so
  // the network line is accepted and the run goes on to look for the file.
  d.network("barge.hull", "hull", {21, 9});
  const Result r = run_tornev(d.text(), dir);
  EXPECT_EQ(r.status, 1) << r.output;
  // Only the last line is compared, but as a whole, including its leading space and the folders
  // put in for "<dir>".
  EXPECT_EQ(lines_of(r.output).back(), in_dir(m.message)) << r.output;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "cases"));
}

// Four entries are files that are not found: relative and absolute folders, a folder that does not
// exist, and no folder at all. In the fifth a folder stands where the file should be, so the name
// is found but cannot be read. Its message gives the path as the deck forms it, nets/barge.hull,
// and ends with the operating system's own error text.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkFiles,
    ::testing::Values(
        MissingNetwork{"InARelativeFolder", "nets", "<dir>/nets/",
                       " error ... database network file barge.hull not found: looked for <dir>/nets/barge.hull (the "
                       "NETWORK section's folder nets, from the folder tornev runs in, <dir>)"},
        MissingNetwork{"InAFolderThatIsNotThere", "./boats/nets", "",
                       " error ... database network file barge.hull not found: looked for <dir>/boats/nets/barge.hull "
                       "(the NETWORK section's folder ./boats/nets, from the folder tornev runs in, <dir>)"},
        MissingNetwork{"InAnAbsoluteFolder", "<dir>/nets", "<dir>/nets/",
                       " error ... database network file barge.hull not found: looked for <dir>/nets/barge.hull (the "
                       "NETWORK section's folder <dir>/nets)"},
        MissingNetwork{"WithoutAFolder", "none", "",
                       " error ... database network file barge.hull not found: looked for <dir>/barge.hull (from the "
                       "folder tornev runs in, <dir>)"},
        MissingNetwork{"AFolderInItsPlace", "nets", "<dir>/nets/barge.hull/",
                       " error ... cannot read database network file nets/barge.hull: Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tornev::test
