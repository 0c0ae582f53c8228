// Appendage decks that make no sense, each the bundled yacht deck
// (examples/yacht/deck, the networks of boatgen yacht; the foils on the
// coarser grids of the loop's tests) with one change, run
// through one pass of the built tornev: each is refused with a message
// that names the line or network file, the value and what is allowed, and
// exits 1 before any file of the case is written, or abandons its case
// with a line naming it and writes no file of it. A whole turn of cant is
// no turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;
using Nets = std::vector<boats::NetworkFile>;

// The bundled deck on the loop's tests' foil grids.
std::string deck_of(const boats::Yacht& y) {
  YachtRun run;
  run.coarse_foils();
  return yacht_iterated_deck(y, run).text();
}

// The lines of that deck that the rows change.
const std::string kKeelCard = "keel     0   11    9       1.0       0.0       0.0       0.0";
const std::string kRudrCard = "rudr     0    9    7";
const std::string kFrudCard = "frud     0    7    9";

std::string replaced(std::string deck, const std::string& from, const std::string& to) {
  const std::size_t at = deck.find(from);
  if (at == std::string::npos) throw std::logic_error("no line " + from);
  return deck.replace(at, from.size(), to);
}

std::string keel_canted(const std::string& deck, const std::string& cant) {
  return replaced(deck, kKeelCard, "keel     0   11    9       1.0       0.0" + field(cant) + "       0.0");
}

// A network of the yacht moved point by point.
void move(Nets& nets, const std::string& file, const std::function<boats::Vec3(boats::Vec3)>& f) {
  for (boats::NetworkFile& n : nets)
    if (n.name == file)
      for (int j = 1; j <= n.network.jmax(); ++j)
        for (int i = 1; i <= n.network.imax(); ++i) n.network.set(i, j, f(n.network.point(i, j)));
}

struct Row {
  const char* name;
  std::function<std::string(const std::string&)> deck;  // the change of the deck, if any
  std::function<void(Nets&)> nets;                      // the change of the networks, if any
  std::string line;                                     // the message, a whole line of the output
  int status = 1;                                       // 0: the case abandoned, the pass goes on
};

void PrintTo(const Row& r, std::ostream* os) { *os << r.name; }

// One pass of the built program on the changed deck and networks.
struct Pass {
  TempDir dir{"tornev"};
  Result result;
  Pass(const std::string& deck, const Nets& nets) {
    boats::write_network_files(dir.path() / "nets", nets);
    fs::create_directory(dir.path() / "cases");
    fs::create_directory(dir.path() / "scratch");
    result = run_tornev(deck, dir, {{"TMPDIR", (dir.path() / "scratch").string()}, {"ITERAC", "1"}, {"IFORCE", "0"}});
  }
  bool wrote_case_files() const { return !fs::is_empty(dir.path() / "cases"); }
};

class AppendageRefusals : public ::testing::TestWithParam<Row> {
 protected:
  static void SetUpTestSuite() {
    yacht_ = new boats::Yacht(boats::make_yacht());
    deck_ = new std::string(deck_of(*yacht_));
  }
  static void TearDownTestSuite() {
    delete yacht_;
    delete deck_;
  }
  static boats::Yacht* yacht_;
  static std::string* deck_;
};
boats::Yacht* AppendageRefusals::yacht_ = nullptr;
std::string* AppendageRefusals::deck_ = nullptr;

TEST_P(AppendageRefusals, StopOrAbandonTheCaseWithTheirMessageAndWriteNoCaseFile) {
  const Row& r = GetParam();
  Nets nets = yacht_->files;
  if (r.nets) r.nets(nets);
  const Pass p(r.deck ? r.deck(*deck_) : *deck_, nets);
  EXPECT_EQ(p.result.status, r.status) << p.result.output;
  const std::vector<std::string> lines = lines_of(p.result.output);
  EXPECT_NE(std::find(lines.begin(), lines.end(), r.line), lines.end()) << p.result.output;
  EXPECT_FALSE(p.wrote_case_files()) << p.result.output;
  // No verdict of a case comes before a stop of the pass.
  if (r.status != 0) {
    EXPECT_EQ(p.result.output.find("data set created"), std::string::npos) << p.result.output;
  }
}

const std::string kCountRule = "; 0 in both declares no ";
const std::string kCantRule = " a cant less than 90 degrees in magnitude is needed";

INSTANTIATE_TEST_SUITE_P(
    Yacht, AppendageRefusals,
    ::testing::Values(
        // A grid of no points in one direction beside points in the other.
        Row{"KeelNoPointsInI", [](const std::string& d) { return replaced(d, kKeelCard, "keel     0    0    9       1.0       0.0       0.0       0.0"); }, {},
            " error ... keel network: 0 points in i beside 9 in j (deck line 58)" + kCountRule + "keel, else at least 2 are needed in each"},
        Row{"KeelNoPointsInJ", [](const std::string& d) { return replaced(d, kKeelCard, "keel     0   11    0       1.0       0.0       0.0       0.0"); }, {},
            " error ... keel network: 0 points in j beside 11 in i (deck line 58)" + kCountRule + "keel, else at least 2 are needed in each"},
        Row{"RudderNoPointsInJ", [](const std::string& d) { return replaced(d, kRudrCard, "rudr     0    9    0"); }, {},
            " error ... rudr network: 0 points in j beside 9 in i (deck line 64)" + kCountRule + "rudder, else at least 2 are needed in each"},
        Row{"ForwardRudderNoPointsInI", [](const std::string& d) { return replaced(d, kFrudCard, "frud     0    0    9"); }, {},
            " error ... frud network: 0 points in i beside 9 in j (deck line 66)" + kCountRule + "forward rudder, else at least 2 are needed in each"},
        Row{"SurfaceNoPointsInJ", [](const std::string& d) { return replaced(d, "surf     0   31    9", "surf     0   31    0"); }, {},
            " error ... surf network: 0 points in j beside 31 in i (deck line 68)" + kCountRule + "free surface, else at least 2 are needed in each"},
        // Cants: reduced to (-180, 180], then less than 90 in magnitude.
        Row{"KeelUpsideDown", [](const std::string& d) { return keel_canted(d, "180."); }, {},
            " error ... NETWORK keel line value 5 (cant) (deck line 58): a cant of 180.00000 degrees would turn the keel out of the water;" + kCantRule},
        Row{"KeelThreeQuartersOfATurn", [](const std::string& d) { return keel_canted(d, "270."); }, {},
            " error ... NETWORK keel line value 5 (cant) (deck line 58): a cant of 270.00000 degrees (-90.00000 in (-180, 180]) would turn the keel out of the water;" + kCantRule},
        Row{"RudderCantedPastTheHorizontal", [](const std::string& d) { return replaced(d, kRudrCard, "rudr     0    9    7       1.0       0.0      100.       0.0"); }, {},
            " error ... NETWORK rudr line value 5 (cant) (deck line 64): a cant of 100.00000 degrees would turn the rudder out of the water;" + kCantRule},
        Row{"ForwardRudderCantedBackward", [](const std::string& d) { return replaced(d, kFrudCard, "frud     0    7    9       1.0       0.0     -179.       0.0"); }, {},
            " error ... NETWORK frud line value 5 (cant) (deck line 66): a cant of -179.00000 degrees would turn the forward rudder out of the water;" + kCantRule},
        // Below the bound the root leaves the hull: the cant is named.
        Row{"KeelCantedOffTheHull", [](const std::string& d) { return keel_canted(d, "85."); }, {},
            " keel canted 85.00000 degrees about its root chord no longer meets the hull; a smaller cant (NETWORK keel line value 5) keeps its root on the hull"},
        // Canted 60 degrees at the deck's heel of 20 the starboard wing and
        // its wake stand out of the water: the case is abandoned.
        Row{"WingOutOfTheWater", [](const std::string& d) { return keel_canted(d, "60."); }, {},
            "yacht: error ... 26 points of network yacht wings NACA 0010 star stand above the free surface, the highest by 0.4026 at point i,j=1,5 (x 19.4196, z 4.8951), where 0.0012 is allowed; every foil, bulb, wing and wake must lie in the water: less cant or heel keeps them there",
            0},
        // The junctions with the bulb.
        Row{"BulbOffTheKeelTip", {}, [](Nets& n) { move(n, "yacht.bulb", [](boats::Vec3 p) { return boats::Vec3{p.x, p.y, p.z + 1.0}; }); },
            " error ... the keel's tip does not lie on the bulb: point i,j=1,11 of nets/yacht.keel is 6.3588E-01 off the bulb of nets/yacht.bulb, whose panels there allow 2.2684E-02"},
        Row{"WingsMovedOutboard", {}, [](Nets& n) { move(n, "yacht.wing", [](boats::Vec3 p) { return boats::Vec3{p.x, p.y, p.z + 1.0}; }); },
            " error ... the starboard wing's root does not lie on the bulb: point i,j=1,6 of nets/yacht.wing is 9.9494E-01 off the bulb of nets/yacht.bulb, whose panels there allow 4.4287E-03"},
        Row{"WingsScaledFourTimes", {}, [](Nets& n) {
              move(n, "yacht.wing", [](boats::Vec3 p) { return boats::Vec3{p.x, 5.98753262 + 4.0 * (p.y - 5.98753262), 4.0 * p.z}; });
            },
            " error ... the starboard wing's root does not lie on the bulb: point i,j=1,6 of nets/yacht.wing is 1.3961E+00 off the bulb of nets/yacht.bulb, whose panels there allow 1.0816E-02"},
        Row{"BulbWithoutAKeel", [](const std::string& d) {
              // The forward rudder, which needs the keel, goes with it.
              return replaced(replaced(d, "yacht.keel\n" + kKeelCard + "\n", ""), "yacht.frud\n" + kFrudCard + "\n", "");
            }, {},
            " error ... this version of TORNEV does not support a bulb without a keel"},
        Row{"WingsWithoutABulb", [](const std::string& d) { return replaced(d, "yacht.bulb\nbulb     0    9   13    9    5    5\n", ""); }, {},
            " error ... this version of TORNEV does not support a wing without a bulb"},
        // A wing of 2 by 2 points has no faces to wrap and no strips to cut.
        Row{"WingOfTwoByTwoPoints", {}, [](Nets& n) {
              for (boats::NetworkFile& f : n)
                if (f.name == "yacht.wing") {
                  boats::Network w(f.network.description, 2, 2);
                  for (int j = 1; j <= 2; ++j)
                    for (int i = 1; i <= 2; ++i) w.set(i, j, f.network.point(i, j));
                  f.network = w;
                }
            },
            " error ... database network file nets/yacht.wing: imax,jmax=    2    2 are too few for a wing: an odd imax of 3 or more (both faces about the leading edge) and an even jmax of 4 or more (two wings of a root and a tip each) are needed"},
        // A keel whose sections hold an even count of points has no
        // leading edge between its faces: the file and the rule are named,
        // not the arrays the layout sized from that count.
        Row{"KeelOfAnEvenCountOfPoints", {}, [](Nets& n) {
              for (boats::NetworkFile& f : n)
                if (f.name == "yacht.keel") {
                  boats::Network k(f.network.description, f.network.imax() - 1, f.network.jmax());
                  for (int j = 1; j <= k.jmax(); ++j)
                    for (int i = 1; i <= k.imax(); ++i) k.set(i, j, f.network.point(i, j));
                  f.network = k;
                }
            },
            " error ... database network file nets/yacht.keel: imax,jmax=   24   11 are too few for a keel: an odd imax of 3 or more (both faces about the leading edge) and a jmax of 2 or more (its root and tip) are needed"},
        // The bulb's counts are checked as the deck is read.
        Row{"BulbNoseSegmentOfOnePoint", [](const std::string& d) { return replaced(d, "bulb     0    9   13    9    5    5", "bulb     0    1   13    9    5    5"); }, {},
            " error ... bulb network: 1 point in i-segment 1, at least 2 are needed"},
        // One side is the upright boat mirrored: a heel needs both sides,
        // with or without a free surface.
        Row{"OneSideHeeledWithoutFreeSurface", [](const std::string& d) {
              std::string s = replaced(d, "surf     0   31    9", "surf     0    0    0");
              s = replaced(s, "         1         1         1         1\n    tolyfs", "         0         0         1         1\n    tolyfs");
              s = replaced(s, "         2         1         0        -1", "         1         1         0        -1");
              return replaced(s, "    11.041       20.        3.", "    11.041       20.        0.");
            }, {},
            " error ... case yacht, attitude card (deck line 103): heel 20.00000 with one side (GENERAL card 2 value 1 = 1); a heeled data set needs both sides (card 2 value 1 = 2)"},
        // A value that is not a number, named by its place on the card.
        Row{"FrackNotANumber", [](const std::string& d) { return replaced(d, "         0        1.         0        1.         0        1.", "         0        1.         0       nan         0        1."); }, {},
            " error ... GENERAL card 10 value 4 is not a finite number (deck line 21)"}));

// A whole turn of cant is no turn: the keel is canted 0 degrees, and stays
// in line with the rudder, so that the keel's wake runs to the rudder's
// leading edge as the bundled deck's does (a keel taken as canted 360
// degrees was not in line, and got another wake layout); a deflection on
// the keel's line, which the attitude card's dkeel replaces, is warned of.
TEST(AppendageCant, AWholeTurnIsNoTurnAndALineDeflectionIsWarnedOf) {
  const boats::Yacht yacht = boats::make_yacht();
  const std::string deck = deck_of(yacht);
  const Pass turned(replaced(deck, kKeelCard, "keel     0   11    9       1.0       0.0      360.        2."), yacht.files);
  ASSERT_EQ(turned.result.status, 0) << turned.result.output;
  const std::vector<std::string> lines = lines_of(turned.result.output);
  const auto has = [&](const std::string& l) { return std::find(lines.begin(), lines.end(), l) != lines.end(); };
  EXPECT_TRUE(has("canter: keel cant angle =    0.0000000")) << turned.result.output;
  EXPECT_TRUE(has(" warning ... NETWORK keel line value 6 (deflection) (deck line 58): 2.00000 has no effect; the"
                  " attitude card's dkeel deflects the keel in each data set"))
      << turned.result.output;
  const std::vector<std::string> input = lines_of(read_file((turned.dir.path() / "cases" / "yacht.g01").string()));
  const auto network = [&](const std::string& name) {
    return std::any_of(input.begin(), input.end(),
                       [&](const std::string& l) { return l.size() > 20 && l.substr(20) == name; });
  };
  EXPECT_TRUE(network("keel wake - to rudr leading edge"));
  EXPECT_TRUE(network("keel wake - outboard of rudr"));
  EXPECT_FALSE(network("keel wake"));
}

}  // namespace
}  // namespace tornev::test
