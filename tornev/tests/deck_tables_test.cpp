// What the deck reader leaves in the tables: the defaults and clamps of the
// GENERAL cards, the component lines, the weights and iteration rows, the
// case lines, and the clustering factors after the defaults.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

// A run's state after its deck head has been read.
struct Read {
  std::istringstream in;
  std::ostringstream out;
  std::unique_ptr<State> t;

  explicit Read(const std::string& deck) : in(deck), t(std::make_unique<State>(in, out)) { torinp(*t); }
  std::string printed() {
    t->out.flush();
    return out.str();
  }
};

Read read(const Deck& d) { return Read(d.text()); }

TEST(GeneralSection, KeywordsInEitherCaseWithTextFromColumn11) {
  for (const std::string head : {"GENERAL", "general", "GENERAL   text from column 11"}) {
    Deck d;
    Read r(head + d.text().substr(7));
    EXPECT_EQ(r.t->charvs.ctitle.trimmed(), "test deck") << head;
  }
}

struct References {
  const char* sref;
  const char* cref;
  const char* bref;
  const char* xlboat;
  float want_sref, want_cref, want_bref, want_xlboat;
  int ndlen, ndare, ndvol;
};

TEST(GeneralSection, ReferenceDefaultsAndNumbersOfDecimals) {
  const References cases[] = {
      {"1.", "2.5", "0.", "0.", 1.0f, 2.5f, 2.5f, 2.5f, 5, 5, 5},
      {"1.", "0.", "3.", "0.", 1.0f, 3.0f, 3.0f, 3.0f, 5, 5, 5},
      {"1.", "0.", "0.", "0.", 1.0f, 1.0f, 1.0f, 1.0f, 5, 5, 5},
      {"-5.", "0.", "0.", "10.", 1.0f, 10.0f, 10.0f, 10.0f, 4, 4, 4},
      {"2.", "1.", "1.", "30.", 2.0f, 1.0f, 1.0f, 30.0f, 4, 3, 3},
      {"2.", "1.", "1.", "100.", 2.0f, 1.0f, 1.0f, 100.0f, 3, 2, 1},
      {"2.", "1.", "1.", "1.", 2.0f, 1.0f, 1.0f, 1.0f, 5, 5, 5},
      // The largest boat length: its cube still has a logarithm.
      {"2.", "1.", "1.", "1.0E+06", 2.0f, 1.0f, 1.0f, 1.0e6f, 2, 1, 0},
  };
  for (const References& c : cases) {
    Deck d;
    d.cards[5] = {"0.", "0.", "0.", c.sref, c.cref, c.bref, c.xlboat};
    Read r = read(d);
    const auto& k = r.t->rconst;
    SCOPED_TRACE(std::string(c.sref) + " " + c.cref + " " + c.bref + " " + c.xlboat);
    EXPECT_EQ(k.sref, c.want_sref);
    EXPECT_EQ(k.cref, c.want_cref);
    EXPECT_EQ(k.bref, c.want_bref);
    EXPECT_EQ(k.xlboat, c.want_xlboat);
    EXPECT_EQ(r.t->lforms.ndlen, c.ndlen);
    EXPECT_EQ(r.t->lforms.ndare, c.ndare);
    EXPECT_EQ(r.t->lforms.ndvol, c.ndvol);
  }
}

TEST(GeneralSection, FreeSurfaceExtentsInBoatLengths) {
  for (const auto& [ifsxlb, scale] : {std::pair{"1", 10.0f}, {"0", 1.0f}, {"2", 1.0f}}) {
    Deck d;
    d.set(2, 2, ifsxlb);
    d.cards[6] = {"1.5", "-3.0", "2.0", "32.174", "1.9905", "1.0e-5", "0."};
    Read r = read(d);
    EXPECT_EQ(r.t->rconst.xfwdfs, -1.5f * scale);
    EXPECT_EQ(r.t->rconst.xaftfs, 3.0f * scale);
    EXPECT_EQ(r.t->rconst.zoutfs, 2.0f * scale);
  }
}

TEST(GeneralSection, HingeTypesFollowTheUnitsDigit) {
  const std::pair<const char*, int> frud[] = {{"0", 10},   {"1", 11},  {"5", 11},  {"-1", -11},
                                              {"-7", -11}, {"21", 21}, {"35", 11}};
  for (const auto& [v, want] : frud) {
    Deck d;
    d.set(7, 7, v);
    d.set(9, 7, v);
    Read r = read(d);
    EXPECT_EQ(r.t->iconst.ihtyfr, want) << v;
    EXPECT_EQ(r.t->iconst.ihtyrd, want) << v;
  }
  const std::pair<const char*, int> keel[] = {{"0", 20}, {"12", 12}, {"22", 22}, {"-2", -22}};
  for (const auto& [v, want] : keel) {
    Deck d;
    d.set(8, 7, v);
    EXPECT_EQ(read(d).t->iconst.ihtykl, want) << v;
  }
}

TEST(GeneralSection, SlopeLimitCrewLimitsAndSailFile) {
  for (const auto& [v, want] : {std::pair{"-0.1", 0.0f}, {"0.", std::tan(0.218166f)}, {"0.3", 0.3f}}) {
    Deck d;
    d.set(20, 7, v);
    EXPECT_EQ(read(d).t->rconst.tslpfs, want) << v;
  }
  for (const auto& [icrew, scale] : {std::pair{"1", 10.0f}, {"-3", 10.0f}, {"13", 10.0f}, {"2", 1.0f}, {"10", 1.0f}}) {
    Deck d;
    d.set(21, 4, icrew);
    d.cards[23] = {"0.", "0.", "0.", "2.", "0.25", "0.75"};
    Read r = read(d);
    EXPECT_EQ(r.t->rwght.crewmn, 0.25f * scale) << icrew;
    EXPECT_EQ(r.t->rwght.crewmx, 0.75f * scale) << icrew;
    EXPECT_EQ(r.t->rwght.wcrew, 2.0f);
  }
  Deck d;
  d.sail_file = "~/sails/forces.dat";
  Read r = read(d);
  const char* home = std::getenv("HOME");
  EXPECT_EQ(r.t->charvs.salfil.trimmed(), std::string(home ? home : "") + "/sails/forces.dat");
}

TEST(GeneralSection, DatumCardOnlyForTheDatumOptions) {
  Deck d;
  d.set(3, 2, "102");
  d.datum = {"1.5", "0.25", "-0.5"};
  Read r = read(d);
  EXPECT_EQ(r.t->rconst.xdatum, 1.5f);
  EXPECT_EQ(r.t->rconst.ydatum, 0.25f);
  EXPECT_EQ(r.t->rconst.zdatum, -0.5f);
  EXPECT_EQ(r.t->rconst.xfwdfs, -1.0f);  // card 6 after it
}

TEST(GeneralSection, PathLinesFollowTheCardsThatAskForThem) {
  Deck d;
  d.set(12, 5, "1");
  d.set(13, 2, "1");
  d.card_paths = {{12, {"dub2/path"}}, {13, {"solution1/path"}}};
  Read r = read(d);
  EXPECT_EQ(r.t->charvs.rdpath(1).trimmed(), "");
  EXPECT_EQ(r.t->charvs.rdpath(2).trimmed(), "dub2/path");
  EXPECT_EQ(r.t->charvs.rdpath(3).trimmed(), "solution1/path");
  EXPECT_EQ(r.t->charvs.ctitle.trimmed(), "test deck");
}

TEST(GeneralSection, AShortHingeLineIsExtendedDownOnce) {
  Deck d;
  d.cards[8] = {"1.", "0.5", "0.", "1.", "0.5", "0.", "0"};
  d.network("keel.db", "keel", {9, 9});
  Read r = read(d);
  EXPECT_EQ(r.t->rconst.hngkl0.y2, 2.5f);
  EXPECT_EQ(r.t->rconst.hngkl.y2, 2.5f);
  EXPECT_EQ(r.t->rconst.hngkl.x2, 1.0f);
  EXPECT_EQ(r.printed(), "warning: extending keel hinge line down so dy = xlboat*0.2\n");
}

// ------------------------------------------------------------ NETWORK

TEST(NetworkSection, ComponentLinesFillSizesFlagsAndValues) {
  Deck d;
  d.network("hull.db", "hull", {-41, 21}, {"-0.5", "0.", "0.", "0.", "2.", "0."}, 0,
            {fields({"0.5", "0.6"}), fields({"0.7", "0.8"})});
  d.network("keel0.db", "keel", {0, 0});
  d.network("keel.db", "keel", {9, 7}, {"1.7", "-0.2", "3.5", "2."}, -2);
  d.network("rudr.db", "rudr", {9, 7}, {"0.", "0.", "0.", "0."});
  d.network("frud.db", "frud", {9, 7}, {"0.5", "0.", "1.", "-1."});
  d.network("wing.db", "wing", {-9, 12}, {}, 0, {fields({"0.1", "0.2"}), fields({"0.3", "0.4"})});
  d.network("bulb.db", "bulb", {-9, 15, 9, 5, 5}, {}, 0, {fields({"1.", "2."}), fields({"3.", "4."})});
  Read r = read(d);
  const State& t = *r.t;
  const auto& s = t.isizes;
  EXPECT_TRUE(t.logics.lhull && !t.logics.lhwak && t.logics.lkeel && t.logics.lrudr && t.logics.lfrud);
  EXPECT_TRUE(t.logics.lwing && t.logics.lbulb && t.logics.lbulbi && !t.logics.lsurf);
  EXPECT_EQ(s.iohl, -41);
  EXPECT_EQ(s.johl, 21);
  EXPECT_EQ(t.rclust.dsihl(1, 1), 0.5f);
  EXPECT_EQ(t.rclust.dsihl(2, 2), 0.8f);
  const float curve[6] = {0.0f, 1.0f, 0.625f, 0.625f, 2.0f, 1.1f};
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(t.rcurve(k), curve[k - 1]) << k;
  // The keel line after an absent one replaces it; its thinning is clamped.
  EXPECT_EQ(t.charvs.netfil(kKeel).trimmed(), "keel.db");
  EXPECT_EQ(s.iokl, 9);
  EXPECT_EQ(t.rconst.scalkl, 1.0f);
  EXPECT_EQ(t.rconst.chdskl, 0.0f);
  EXPECT_EQ(t.rcants.keel.cant, 3.5f);
  EXPECT_EQ(t.rconst.dkeel, 2.0f);
  EXPECT_EQ(t.liftco.liftkl, -2);
  EXPECT_EQ(t.rconst.scalrd, 1.0f);  // scale and distance 0: no thinning
  EXPECT_EQ(t.rconst.scalfr, 0.5f);
  EXPECT_EQ(t.rconst.dfrud, -1.0f);
  EXPECT_EQ(t.rcants.frud.cant, 1.0f);
  EXPECT_EQ(s.iowg, -19);
  EXPECT_EQ(s.jowg, 12);
  EXPECT_EQ(t.rclust.dsiwg(2, 2), 0.4f);
  // Bulb: 9 + 14 + 8 points in i, 5 + 4 in j, plus 1 at the end of the head.
  EXPECT_EQ(s.iobl, 31);
  EXPECT_EQ(s.jobl, 10);
  EXPECT_EQ(s.iobb, 3);
  EXPECT_EQ(s.jobb, 10);
  EXPECT_EQ(t.rclust.dsibl(1)(2, 2), 4.0f);
}

TEST(NetworkSection, ABothZeroLineDeclaresNoComponentButKeepsItsFile) {
  Deck d;
  d.network("keel.db", "keel", {0, 0});
  d.network("hull.db", "hwak", {0, 0});
  Read r = read(d);
  EXPECT_FALSE(r.t->logics.lkeel);
  EXPECT_FALSE(r.t->logics.lhull);
  EXPECT_TRUE(r.t->logics.lhwak);
  EXPECT_EQ(r.t->charvs.netfil(kKeel).trimmed(), "keel.db");
  EXPECT_EQ(r.t->isizes.iokl, 0);
}

// ------------------------------------------------------------ WEIGHTS, STRIPPING, ITERATION

TEST(WeightsSection, MissingValuesKeepWhatTheyHeld) {
  Deck d;
  d.set(21, 4, "11");
  d.cards[23] = {"0.", "0.", "0.", "2.", "0.25", "0.75"};
  d.weight_options = "2 1 2 1 1 0 1 0";
  d.weights = {"crew 3. 4. 5. 6.", "keel 5. 1.", "keel 6.", "othr 1 2 3 4"};
  const std::string text = d.general_section() + d.network_section() + d.weights_section() + d.stripping_section() +
                           "STRIPPING\nheading\nbulb 2 3 0.5 0.25\nnone\n" + d.dataset_section();
  Read r(text);
  const State& t = *r.t;
  EXPECT_EQ(t.iwght.icrew, 11);
  EXPECT_EQ(t.iwght.iswlxcg, 0);
  EXPECT_EQ(t.rwght.wcrew, 3.0f);
  EXPECT_EQ(t.rwght.zcrew, 6.0f);
  EXPECT_EQ(t.rwght.crewmn, 2.5f);  // card 23, scaled by the boat length
  EXPECT_EQ(t.rwght.keel.wght, 6.0f);
  EXPECT_EQ(t.rwght.keel.xwght, 1.0f);
  EXPECT_EQ(t.rwght.othr.zwght, 4.0f);
  EXPECT_EQ(t.iconst.jcfbl, 2);
  EXPECT_EQ(t.iconst.jffbl, 3);
  EXPECT_EQ(t.rconst.strip.ff(3), 0.25f);
  EXPECT_EQ(t.rconst.strip.tonc(3), 0.0f);
}

TEST(WeightsSection, EndsAtAKeywordLineWithoutItsNoneLine) {
  Deck d;
  const std::string text = d.general_section() + d.network_section() + "WEIGHTS\nh\n0 0 2 0 2 0 2 0 0\nh\nmwlt 5.\n" +
                           "STRIPPING\nh\nhull 1 2 0.1 0.2 0.3\nnone\n" + d.dataset_section();
  Read r(text);
  EXPECT_EQ(r.t->rwght.mwlt.wght, 5.0f);
  EXPECT_EQ(r.t->iconst.jcfhl, 1);
  EXPECT_EQ(r.t->rconst.strip.tonc(1), 0.3f);
}

TEST(IterationSection, RowsRepeatAndTheTableStopsAt9999) {
  Deck d;
  d.iteration = {"3 0 0.001 0.5 0.002 0.5 0.01 0.5", "-2 1 9. 9. 9. 9. 9. 9.", "2 1 0.1 0.2 0.3 0.4 0.5 0.6"};
  Read r = read(d);
  const Iterate& it = r.t->iterate;
  ASSERT_EQ(it.nrows, 5);
  const int nrep[] = {3, 3, 3, 2, 2}, iforce[] = {0, 0, 0, 1, 1};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(it.nrep(k), nrep[k - 1]);
    EXPECT_EQ(it.iforce(k), iforce[k - 1]);
  }
  EXPECT_EQ(it.tolsnk(3), 0.002f);
  EXPECT_EQ(it.omegat(5), 0.6f);
  EXPECT_EQ(it.tolyfs(6), 0.0f);

  Deck full;
  full.iteration = {"9998 0 1. 1. 1. 1. 1. 1.", "5 1 2. 2. 2. 2. 2. 2.", "7 1 3. 3. 3. 3. 3. 3."};
  Read f = read(full);
  EXPECT_EQ(f.t->iterate.nrows, 9999);
  EXPECT_EQ(f.t->iterate.tolyfs(9999), 2.0f);
  EXPECT_EQ(f.printed(), "warning: truncating iterates input data at  9999 iterations\n"
                         "warning: truncating iterates input data at  9999 iterations\n");
}

// ------------------------------------------------------------ case lines

TEST(CaseLines, NamesRestartNamesAndTheAttitudeCard) {
  Deck d;
  d.set(2, 1, "2");  // both sides: a yawed data set is refused one-sided
  d.add_case("run1 base1 extra", {"2.0", "12.", "12."});
  d.add_case("  run2");
  d.add_case("a b");
  d.cases.push_back("");
  d.cases.push_back(fields({"9.9"}));
  Read r = read(d);
  State& t = *r.t;
  read_data_sets(t);
  EXPECT_TRUE(t.in.at_end());
  ASSERT_EQ(next_case(t), CaseLine::read);
  EXPECT_EQ(t.charvs.casnam.trimmed(), "run1");
  EXPECT_EQ(t.charvs.rstnam.trimmed(), "base1");
  EXPECT_EQ(t.rconst.heel, 12.0f);
  EXPECT_EQ(t.rconst.alp, 12.0f);
  ASSERT_EQ(next_case(t), CaseLine::read);
  EXPECT_EQ(t.charvs.casnam.trimmed(), "run2");
  EXPECT_EQ(t.charvs.rstnam.trimmed(), "");
  ASSERT_EQ(next_case(t), CaseLine::read);
  EXPECT_EQ(t.charvs.casnam.trimmed(), "a");
  EXPECT_EQ(t.charvs.rstnam.trimmed(), "b");
  // A blank case line is passed over with its attitude card.
  EXPECT_EQ(next_case(t), CaseLine::blank);
  EXPECT_EQ(next_case(t), CaseLine::end);
  // Without a restart folder each second word is told as the restart name
  // it is, with the deck line of its case line.
  const std::string text = d.text();
  const auto line_of = [&](const std::string& l) {
    return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(text.find(l)), '\n'));
  };
  const auto told = [&](const std::string& name, const std::string& restart, const std::string& line) {
    return " warning ... case " + name + ", case line (deck line " + line_of(line) + "): " + restart +
           ", its second word, is the case's restart name: with the restart folder none the case starts from the "
           "files of case " + restart + " in the case folder (a case name holds no blank)\n";
  };
  EXPECT_EQ(r.printed(), told("run1", "base1", "run1 base1 extra") + told("a", "b", "a b\n") +
                             " notice ... blank case line, its data set is skipped\n");
}

// A case name is the stem of the case's file names in the case folder: a
// name with a slash, or too long for the suffixes of the longest of those
// names, is refused naming the case line, as is a path of its files beyond
// the path slot; a second word is the restart name, told as such where the
// deck has no restart folder.
struct CaseName {
  const char* name;
  std::string line;
  std::string rstdir;
  std::string outdir;
  std::string printed;  // the refusal or the warning after "case <name>, case line (deck line 70): "; empty: none
  bool refused;
};

void PrintTo(const CaseName& c, std::ostream* os) { *os << c.name; }

class CaseLineName : public ::testing::TestWithParam<CaseName> {};

TEST_P(CaseLineName, MakesTheNamesOfTheCaseFiles) {
  const CaseName& c = GetParam();
  Deck d;
  d.rstdir = c.rstdir;
  d.outdir = c.outdir;
  d.add_case(c.line);
  Read r = read(d);
  if (c.refused) {
    EXPECT_THROW(read_data_sets(*r.t), shared::Stop);
  } else {
    read_data_sets(*r.t);
    ASSERT_EQ(next_case(*r.t), CaseLine::read);
  }
  EXPECT_EQ(r.printed(), c.printed.empty() ? "" : c.printed + "\n");
}

const std::string kStem = " error ... case barge/a, case line (deck line 69): a case name is the stem of the names of "
                          "the case's files in the case folder, ";

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseLineName,
    ::testing::Values(
        CaseName{"Plain", "barge", "none", "cases", "", false},
        CaseName{"WithASlash", "barge/a", "none", "cases", kStem + "and holds no slash", true},
        CaseName{"WithASlashAndARestartName", "barge/a b", "old", "cases", kStem + "and holds no slash", true},
        CaseName{"Longest", std::string(236, 'n'), "none", "cases", "", false},
        CaseName{"LongerThanTheLongest", std::string(237, 'n'), "none", "cases",
                 " error ... case " + std::string(237, 'n') + ", case line (deck line 69): a case name is the stem of "
                 "the names of the case's files in the case folder, of at most 236 characters, not 237",
                 true},
        CaseName{"PathBeyondThePathSlot", "run123", "none", std::string(250, 'c'),
                 " error ... path longer than 256 characters: " + std::string(250, 'c') + "/run123.g00", true},
        CaseName{"RestartNameWithoutARestartFolder", "my barge", "none", "cases",
                 " warning ... case my, case line (deck line 69): barge, its second word, is the case's restart name: "
                 "with the restart folder none the case starts from the files of case barge in the case folder (a "
                 "case name holds no blank)",
                 false},
        CaseName{"RestartNameWithABlankRestartFolder", "my barge", "", "cases",
                 " warning ... case my, case line (deck line 69): barge, its second word, is the case's restart name: "
                 "with the restart folder none the case starts from the files of case barge in the case folder (a "
                 "case name holds no blank)",
                 false},
        CaseName{"RestartNameWithARestartFolder", "my barge", "old", "cases", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A data set's speed: 0 (either sign) and more are taken, a negative one is
// refused naming the case and the card's deck line.
struct Speed {
  const char* name;
  const char* speed;
  float taken;
  std::string refusal;  // empty: the speed is taken
};

void PrintTo(const Speed& s, std::ostream* os) { *os << s.name; }

class CaseLineSpeed : public ::testing::TestWithParam<Speed> {};

TEST_P(CaseLineSpeed, IsTakenFromZeroOn) {
  const Speed& c = GetParam();
  Deck d;
  d.add_case("run1");
  d.add_case("run2", {c.speed});
  Read r = read(d);
  if (c.refusal.empty()) {
    read_data_sets(*r.t);
    ASSERT_EQ(next_case(*r.t), CaseLine::read);
    ASSERT_EQ(next_case(*r.t), CaseLine::read);
    EXPECT_EQ(r.t->rconst.uboat, c.taken);
    EXPECT_EQ(std::signbit(r.t->rconst.uboat), std::signbit(c.taken));
    EXPECT_EQ(r.printed(), "");
    return;
  }
  EXPECT_THROW(read_data_sets(*r.t), shared::Stop);
  EXPECT_EQ(r.printed(), " error ... case run2, attitude card (deck line 72): " + c.refusal + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseLineSpeed,
    ::testing::Values(Speed{"Zero", "0.0", 0.0f, ""}, Speed{"NegativeZero", "-0.0", -0.0f, ""},
                      Speed{"Least", "0.00001", 0.00001f, ""},
                      Speed{"LeastNegative", "-0.00001", 0.0f,
                            "speed -0.00001 is negative; a data set's speed is 0 or more"},
                      Speed{"Negative", "-2.5", 0.0f, "speed -2.50000 is negative; a data set's speed is 0 or more"}),
    [](const auto& info) { return std::string(info.param.name); });

// The angles of a data set where the boat's geometry holds: a heel less
// than 90 degrees in magnitude, a yaw of at most 30, keel and rudder
// deflections of at most 45; beyond, the card is refused naming the case,
// the value and the range.
struct Angles {
  const char* name;
  std::vector<std::string> card;  // speed, heel, yaw, dkeel, drudr
  std::string refusal;            // after "case run1, attitude card (deck line 70): "; empty: taken
};

void PrintTo(const Angles& a, std::ostream* os) { *os << a.name; }

class CaseLineAngles : public ::testing::TestWithParam<Angles> {};

TEST_P(CaseLineAngles, AreTakenWithinTheirRanges) {
  const Angles& c = GetParam();
  Deck d;
  d.set(2, 1, "2");  // both sides: a heeled or yawed data set needs them
  d.add_case("run1", c.card);
  Read r = read(d);
  if (c.refusal.empty()) {
    read_data_sets(*r.t);
    ASSERT_EQ(next_case(*r.t), CaseLine::read);
    EXPECT_EQ(r.printed(), "");
    return;
  }
  EXPECT_THROW(read_data_sets(*r.t), shared::Stop);
  EXPECT_EQ(r.printed(), " error ... case run1, attitude card (deck line 70): " + c.refusal + "\n");
}

const std::string kHeel = " degrees is out of range; a heel less than 90 in magnitude is needed, short of which the keel "
                          "stays in the water";
const std::string kYaw = " degrees is out of range; a yaw of at most 30 in magnitude is needed, within which the wakes "
                         "along the boat's axis hold";
const std::string kDeflection = " degrees is out of range; a deflection of at most 45 in magnitude is needed, within "
                                "which the flow about a turned foil holds";

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseLineAngles,
    ::testing::Values(
        Angles{"Largest", {"2.0", "-89.999", "30.", "-45.", "45."}, ""},
        Angles{"HeelOfNinety", {"2.0", "90."}, "heel 90.00000" + kHeel},
        Angles{"HeelOfMinus180", {"2.0", "-180."}, "heel -180.00000" + kHeel},
        Angles{"YawOfSixty", {"2.0", "0.", "60."}, "yaw 60.00000" + kYaw},
        Angles{"YawJustBeyondThirty", {"2.0", "0.", "-30.001"}, "yaw -30.00100" + kYaw},
        Angles{"KeelOf89", {"2.0", "0.", "0.", "89."}, "dkeel 89.00000" + kDeflection},
        Angles{"KeelOf180", {"2.0", "0.", "0.", "180."}, "dkeel 180.00000" + kDeflection},
        Angles{"RudderOf80", {"2.0", "0.", "0.", "0.", "80."}, "drudr 80.00000" + kDeflection},
        Angles{"RudderOfMinus90", {"2.0", "0.", "0.", "0.", "-90."}, "drudr -90.00000" + kDeflection}),
    [](const auto& info) { return std::string(info.param.name); });

// In the run-script mode one pass's case list takes at most ncasmx cases:
// every data set with a case name counts, a name given twice counts twice,
// a blank case line not at all. A deck with more is refused, naming the
// case line of the first beyond them; the other modes keep no case list.
struct CaseCount {
  const char* name;
  const char* itmode;
  int named;
  int blanks;      // blank case lines before the named ones
  bool one_name;   // every data set under the one name "run"
  std::string refusal;  // empty: the deck is taken; else its message up to the deck line
};

void PrintTo(const CaseCount& c, std::ostream* os) { *os << c.name; }

class CaseLineCount : public ::testing::TestWithParam<CaseCount> {};

TEST_P(CaseLineCount, IsBoundByOnePassCaseList) {
  const CaseCount& c = GetParam();
  Deck d;
  d.set(2, 7, c.itmode);
  const std::string head = d.text();
  const auto first_case_line = 1 + std::count(head.begin(), head.end(), '\n');
  for (int k = 1; k <= c.blanks; ++k) d.add_case("");
  for (int k = 1; k <= c.named; ++k) d.add_case(c.one_name ? "run" : "run" + std::to_string(k));
  Read r = read(d);
  if (c.refusal.empty()) {
    read_data_sets(*r.t);
    EXPECT_EQ(r.t->pass.data_sets.size(), static_cast<std::size_t>(c.blanks + c.named));
    EXPECT_EQ(r.printed(), "");
    return;
  }
  EXPECT_THROW(read_data_sets(*r.t), shared::Stop);
  const auto line = first_case_line + 2 * (c.blanks + ncasmx);
  EXPECT_EQ(r.printed(), c.refusal + " (deck line " + std::to_string(line) + ")\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaseLineCount,
    ::testing::Values(
        CaseCount{"AHundredInMode2", "2", 100, 0, false, ""},
        CaseCount{"AHundredAndBlankLinesInMode2", "2", 100, 3, false, ""},
        CaseCount{"AHundredAndOneInMode2", "2", 101, 0, false,
                  " error ... DATASET section: 101 cases, more than the 100 (ncasmx) of a pass's case list in "
                  "iteration mode 2; the first beyond them is case run101"},
        CaseCount{"AHundredAndOneAfterBlankLinesInModeMinus2", "-2", 120, 2, false,
                  " error ... DATASET section: 120 cases, more than the 100 (ncasmx) of a pass's case list in "
                  "iteration mode -2; the first beyond them is case run101"},
        CaseCount{"AHundredAndOneUnderOneName", "2", 101, 0, true,
                  " error ... DATASET section: 101 cases, more than the 100 (ncasmx) of a pass's case list in "
                  "iteration mode 2; the first beyond them is case run"},
        CaseCount{"AHundredAndOneInMode1", "1", 101, 0, false, ""},
        CaseCount{"AHundredAndOneInMode0", "0", 101, 0, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ clustering defaults

TEST(ClusteringDefaults, FactorsDividedByTheIntervalsOfTheirDirection) {
  const float pi = std::acos(-1.0f);
  Deck d;
  d.network("surf.db", "surf", {41, 11});
  d.network("keel.db", "keel", {-11, 9}, {"1.", "0.", "0.", "0."}, 0, {fields({"0.05", "0.2"}), fields({"0.05", "0.2"})});
  d.network("wing.db", "wing", {11, 6});
  d.network("bulb.db", "bulb", {9, 15, 9, 5, 5});
  Read r = read(d);
  State& t = *r.t;
  dfault(t);
  const auto& c = t.rclust;
  EXPECT_EQ(t.isizes.iokl, 11);
  EXPECT_EQ(c.dsikl(1, 1), 0.05f / 10.0f);
  EXPECT_EQ(c.dsikl(2, 2), 0.2f / 10.0f);
  EXPECT_EQ(c.dsjkl(1, 1), 2.0566964f / 8.0f);
  // Without a hull the free surface clusters towards the bow.
  EXPECT_EQ(c.dsifs(1, 1), pi / 2.0f / 40.0f);
  EXPECT_EQ(c.dsifs(2, 1), 0.1f / 40.0f);
  EXPECT_EQ(c.dsifs(1, 2), 1.0f / 40.0f);
  // The wing's 21 points run around both faces: 10 intervals per face.
  EXPECT_EQ(c.dsiwg(1, 1), 0.1f / 10.0f);
  EXPECT_EQ(c.dsiwg(2, 1), pi / 2.0f / 10.0f);
  // Bulb segments 1 and 3 take the whole i count, segment 2 its own.
  EXPECT_EQ(c.dsibl(1)(1, 1), 0.1f * pi / 30.0f);
  EXPECT_EQ(c.dsibl(1)(2, 1), 1.0f / 30.0f);
  EXPECT_EQ(c.dsibl(2)(2, 1), 0.875f / 14.0f);
  EXPECT_EQ(c.dsibl(3)(2, 2), 0.75f / 30.0f);
  EXPECT_EQ(c.dsjbl(2)(1, 1), 0.667f / 4.0f);

  Deck h;
  h.network("hull.db", "hull", {31, 9});
  h.network("surf.db", "surf", {31, 11});
  Read rh = read(h);
  dfault(*rh.t);
  EXPECT_EQ(rh.t->rclust.dsifs(1, 1), 1.0f / 30.0f);
  EXPECT_EQ(rh.t->rclust.dsifs(2, 2), 1.0f / 30.0f);
}

}  // namespace
}  // namespace tornev::test
