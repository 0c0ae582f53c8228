// The pass end to end on small decks: the banner, the title, the WEIGHTS
// and STRIPPING echoes, the clustering tables, the waterline tables, the
// lines at the end, and the exit statuses. The networks come from the
// sample boats.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/sample_networks.hpp"

namespace tornev::test {
namespace {

// The layout's need as its "nwmax =" line shows it.
std::string layout_words(const std::string& output) {
  // The leading newline ties the match to the start of a line, so the same words in mid-line are
  // not taken. The ten characters after the key are the number's field, blanks included, which
  // lets the caller paste it into an expected line unchanged.
  const std::string key = "\nnwmax = ";
  const auto at = output.find(key);
  // Without the line a marker text comes back instead of an empty string, so a comparison built on
  // it fails with a readable reason.
  return at == std::string::npos ? "<no nwmax line>" : output.substr(at + key.size(), 10);
}

// Compares the output from both ends: the first lines up to the keel row of the STRIPPING table,
// and the last two lines. What is printed between them is not checked here.
TEST(Pass, BannerTitleEchoesAndTheLinesAtTheEnd) {
  Deck d;
  d.title = "  a title with blanks   ";
  d.network("keel.db", "keel", {11, 9}, {"0.5", "0.1", "0.", "0."});
  d.weights.push_back("keel 5.0 1.5 0.75 0.0");
  // The two values after the centre come out in rows of their own, crewmn and crewmx. The 0.9 is
  // expected as 0.89999998 because the echo shows the nearest single-precision number.
  d.weights.push_back("crew 2.0 3.0 -1.0 0.5 0.1 0.9");
  // The deck has no hull network, yet it carries a hull card. The expected head stops at the keel
  // row, so this test does not settle whether a hull row follows.
  d.stripping = {"keel 1 2 0.004 1.2 0.12", "hull 3 4 0.001 1.1 0.05"};
  TempDir dir("tornev");
  // Takes the deck as well as the folder, so it must come after the last network is added and
  // before the run that reads the files.
  write_sample_networks(d, dir);
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // Run times differ from run to run; masking them turns the figure into the fixed <t> that the
  // expected last line holds.
  const std::vector<std::string> lines = lines_of(mask_times(r.output));
  const std::vector<std::string> head = {
      "",
      " TORNEV_5.1 Automated Panelization Package for VASKOR",
      " the panelization preprocessor of the free-surface panel solver for sailing yachts",
      "",
      "warning: extending keel hinge line down so dy = xlboat*0.2",
      "   a title with blanks",
      "",
      "WEIGHTS section info",
      "",
      "imwldsp=0 : mwl displacement equals dwl displacement",
      "imwlxcg=0 : mwl xcg by hydrostatics",
      "imwlycg=2 : mwl ycg by input for total model",
      "imwlzcg=0 : mwl zcg by hydrostatics",
      "",
      "iswldsp=2 : swl displacement by input for total model",
      "iswlxcg=0 : swl xcg by hydrostatics (zero trim)",
      "iswlycg=2 : swl ycg by input for total model",
      "iswlzcg=0 : swl zcg by hydrostatics (zero heel)",
      "",
      "comp                  wght           xwght           ywght           zwght",
      "keel        0.50000000E+01  0.15000000E+01  0.75000000E+00  0.00000000E+00",
      "mwlt        0.10000000E+03  0.10000000E+01  0.50000000E+00  0.00000000E+00",
      "crew        0.20000000E+01  0.30000000E+01 -0.10000000E+01  0.50000000E+00",
      "crewmn                      0.10000000E+00",
      "crewmx                      0.89999998E+00",
      "sail        0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
      "ball        0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
      "othr        0.00000000E+00  0.00000000E+00  0.00000000E+00  0.00000000E+00",
      "swlt        0.12000000E+03  0.10000000E+01  0.40000001E+00  0.00000000E+00",
      "",
      "STRIPPING section info",
      "",
      "   ivisc",
      "       0",
      "",
      "comp           jcf     jff              cf              ff            tonc",
      "keel             1       2  0.40000002E-02  0.12000000E+01  0.12000000E+00",
  };
  // Must be fatal: the next statement steps head.size() lines into the output, which would run
  // past the end of a shorter one. It also covers the step back of two lines for the tail.
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(joined({lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(head.size())}), joined(head));
  // The word count is taken from this same output, so the check is that the closing line agrees
  // with the nwmax line, not that the layout has a certain size.
  const std::vector<std::string> tail = {" words of work memory required for this job :" + layout_words(r.output),
                                         " seconds of cpu time required for this job :     <t>"};
  EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()), tail);
}

// The deck names no networks, so no sample files are written before the run.
TEST(Pass, WaterlineTablesAndCantedCentres) {
  Deck d;
  TempDir dir("tornev");
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // Without networks nothing floats: the tables show the weights as given
  // and zero loads, and the centre of gravity is not shifted.
  const std::vector<std::string> swl = {
      "sailing waterline characteristics",
      "   sink at rp         trim          xrp          yrp          zrp",
      "  0.00000E+00  0.00000E+00  0.00000E+00  4.00000E-01  0.00000E+00",
      "         swet         disp          xcg          ycg          zcg   sink at cg",
      "  0.00000E+00  1.20000E+02  0.00000E+00  4.00000E-01  0.00000E+00  0.00000E+00",
      "       swethl       swetkl       swetbl       swetbb       swetrd       swetwg",
      "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00",
      "       xwethl       xxxxxx       xxxxxx        wcrew        xcrew       wxcrew",
      "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00",
      "        cfxst        cfyst        cfzst        cmxst        cmyst        cmzst",
      "  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00  0.00000E+00",
      "",
      "canted centers of gravity           xcg          ycg          zcg",
      "          dwl               0.00000E+00  5.00000E-01  0.00000E+00",
      "          mwl               0.00000E+00  5.00000E-01  0.00000E+00",
      "          swl               0.00000E+00  4.00000E-01  0.00000E+00",
      "",
  };
  // The block starts at the heading and is as long as the expected list, so a line added or
  // dropped inside the tables shows up as a difference.
  EXPECT_EQ(block(r.output, "sailing waterline characteristics", swl.size()), joined(swl));
  EXPECT_EQ(block(r.output, "design waterline characteristics", 1), "design waterline characteristics\n");
  // Only the label is looked for, because the time after it varies.
  EXPECT_NE(r.output.find(" freeto run time = "), std::string::npos);
}

// Ending early counts as success: the status is 0 and the closing lines are still printed, but the
// case added to the deck must leave no trace in the output.
TEST(Pass, ANegativeSinkAndTrimSwitchEndsAfterTheWaterlines) {
  Deck d;
  d.set(21, 1, "-1");
  d.add_case("run1");
  TempDir dir("tornev");
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  // This table follows the sailing waterline's, so finding it shows that the run got through the
  // waterlines before it ended.
  EXPECT_NE(r.output.find("canted centers of gravity"), std::string::npos);
  EXPECT_EQ(r.output.find("run1"), std::string::npos);
  EXPECT_NE(r.output.find(" words of work memory required for this job :"), std::string::npos);
}

// ------------------------------------------------------------ clustering

TEST(Pass, ClusteringTablesShowTheFactorsAsGivenOrDefaulted) {
  // Only the keel brings clustering cards; the other tables show defaults. The wing is added
  // before the bulb, yet the bulb's table is expected first, so the order of the tables does not
  // follow the deck.
  Deck d;
  d.network("surf.db", "surf", {41, 11});
  // The negative i count goes with the clustering cards that follow. Both cards hold 0.05 and 0.2,
  // so the root and tip rows look alike and the test cannot tell which card sets which. The
  // leading and trailing edge rows are not on the cards and show defaults.
  d.network("keel.db", "keel", {-11, 9}, {"1.", "0.", "0.", "0."}, 0, {fields({"0.05", "0.2"}), fields({"0.05", "0.2"})});
  d.network("wing.db", "wing", {11, 6});
  d.network("bulb.db", "bulb", {9, 15, 9, 5, 5});
  TempDir dir("tornev");
  write_sample_networks(d, dir);
  const Result r = run_tornev(d.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<std::string> surf = {
      "free-surface cluster factors",
      "                                  to bow            to stern",
      "along waterline                 1.570796            0.100000",
      "along outer boundary            1.000000            1.000000",
      "                            to waterline   to outer boundary",
      "along bow                       1.000000            1.000000",
      "along stern                     1.000000            1.000000",
      "",
      "keel cluster factors",
      "                         to leading edge    to trailing edge",
      "along root                      0.050000            0.200000",
      "along tip                       0.050000            0.200000",
      "                                 to root              to tip",
      "along leading edge              2.056696            2.056696",
      "along trailing edge             2.056696            2.056696",
      "",
      "bulb cluster factors",
      "                                  to fwd              to aft",
      "in front of keel top            0.314159            1.000000",
      "in front of keel bot            0.314159            1.000000",
      "along keel top                  0.496729            0.875000",
      "along keel bot                  0.496729            0.875000",
      "behind keel top                 1.000000            0.750000",
      "behind keel bot                 1.000000            0.750000",
      "                                  to top              to mid",
      "at nose                         0.667000            0.667000",
      "at tail                         0.667000            0.667000",
      "                                  to mid              to bot",
      "at nose                         0.667000            0.667000",
      "at tail                         0.667000            0.667000",
      "",
      "wing cluster factors",
      "                         to leading edge    to trailing edge",
      "along root                      0.100000            1.570796",
      "along tip                       0.100000            1.570796",
      "                                 to root              to tip",
      "along leading edge              1.410000            1.410000",
      "along trailing edge             1.410000            1.410000",
      "",
  };
  EXPECT_EQ(block(r.output, "free-surface cluster factors", surf.size()), joined(surf));
}

// One deck that must stop the run, with the lines it must end on. The networks lie flat in one
// list, three strings to a network, to keep the table of cases short.
struct EdgeMatch {
  const char* name;
  std::vector<std::string> networks;  // type, i count, j count of each
  std::vector<std::string> clustering;  // the hull's clustering cards when its i count is negative
  std::vector<std::string> lines;     // the last lines printed
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of EdgeMatch.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const EdgeMatch& e, std::ostream* os) { *os << e.name; }

class NetbutStops : public ::testing::TestWithParam<EdgeMatch> {};

// Unlike the passing test below, this one never calls write_sample_networks: the networks are only
// named in the deck, and the expected lines rest on its counts and factors.
TEST_P(NetbutStops, WithItsLinesAndAFailureStatus) {
  const EdgeMatch& c = GetParam();
  Deck d;
  d.set(2, 5, "1");
  // Adding 3 to k, rather than taking 3 from the unsigned size, keeps an empty list from wrapping
  // round. An incomplete group at the end is ignored.
  for (std::size_t k = 0; k + 3 <= c.networks.size(); k += 3) {
    const int i = std::stoi(c.networks[k + 1]);
    // The sign of the i count is passed on to the deck and also decides who gets the cards: with
    // hull -29 and surf 29, only the hull has them.
    d.network(c.networks[k] + ".db", c.networks[k], {i, std::stoi(c.networks[k + 2])}, {}, 0,
              i < 0 ? c.clustering : std::vector<std::string>{});
  }
  d.add_case("run1");
  TempDir dir("tornev");
  const Result r = run_tornev(d.text(), dir);
  // Not fatal, so that the last lines are still compared when the status is wrong.
  EXPECT_EQ(r.status, 1) << r.output;
  const std::vector<std::string> lines = lines_of(r.output);
  ASSERT_GE(lines.size(), c.lines.size());
  // Comparing from the end also demands that nothing follows the message, the usual closing lines
  // included.
  EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.lines.size()), lines.end()), c.lines);
}

// The first two cases differ in their i counts. HullFactors has 29 on both sides, so the factors
// alone must stop it: the printed values are the factors over the 28 intervals, 0.5 / 28 =
// 0.017857 against 1 / 28 = 0.035714. The last argument names the tests, so each name must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetbutStops,
    ::testing::Values(
        EdgeMatch{"HullCounts", {"hull", "31", "9", "surf", "29", "11"}, {}, {" iohl=   31 .ne. iofs=   29"}},
        EdgeMatch{"KeelCounts", {"keel", "9", "9", "surf", "29", "11"}, {}, {" iokl=    9 .ne. iofs=   29"}},
        EdgeMatch{"HullFactors",
                  {"hull", "-29", "9", "surf", "29", "11"},
                  {fields({"0.5", "1."}), fields({"1.", "1."})},
                  {" hull top    cluster parameters", "   0.17857144E-01  0.35714287E-01",
                   " surf bottom cluster parameters", "   0.35714287E-01  0.35714287E-01"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the stopping cases: both i counts are 29 and positive, so no clustering cards
// are given and the default factors have to match. Only the exit status is checked.
TEST(Pass, NetbutPassesEqualCountsWithDefaultFactors) {
  Deck d;
  d.weight_options = "0 0 2 0 1 0 2 0 0";  // the swl floats the dwl's displacement
  d.set(2, 5, "1");
  // Extents that reach beyond the yacht's hull about its centre of gravity.
  d.set(6, 1, "40.");
  d.set(6, 2, "40.");
  d.set(6, 3, "20.");
  d.network("hull.db", "hull", {29, 9});
  d.network("surf.db", "surf", {29, 11});
  d.add_case("run1");
  TempDir dir("tornev");
  // Here the run goes on past the comparison of the edges, so the network files have to be in the
  // folder.
  write_sample_networks(d, dir);
  const Result r = run_tornev(d.text(), dir);
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
}  // namespace tornev::test
