// Damaged and hand-edited solver inputs on the built solver: each case is a
// small sound case with one field changed. A scan ends in bounded time and
// output, a card value or a point that is not a finite number is refused
// with its message, no run that ends normally prints a NaN or an infinity,
// a case too large for the machine is refused before it is allocated, and
// a run that stops leaves the plot, scan and span-load files of an earlier
// run as they were.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <regex>
#include <string>
#include <vector>

#include "shared/records.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A rectangular wing of chord 1 and span 1 spanning z, of a thin closed
// section (i wraps from the trailing edge over and under the section), at
// 4 degrees, and its flat wake of 2 rows; span loads, the plot file, the
// scan and the forces-and-moments lines are on.
Deck small_wing() {
  Deck d;
  d.title = "small wing";
  d.bet = 4.0;
  d.iwkshd = 1;
  d.ifmst = 1;
  d.itec = 1;
  d.iscan = 1;
  d.solve1.imeth = d.solve2.imeth = 1;
  const int m = 4;  // panels on each side of the section
  Network wing = grid(2, "wing", 2 * m + 1, 4, [&](int i, int j) {
    const double a = std::numbers::pi * (i <= m + 1 ? i - 1 : i - 1 - m) / m;
    const double x = i <= m + 1 ? 0.5 * (1.0 + std::cos(a)) : 0.5 * (1.0 - std::cos(a));
    const double side = i <= m + 1 ? 1.0 : -1.0;
    return Point{x, side * 0.06 * std::sqrt(x) * (1.0 - x), (j - 1) / 3.0};
  });
  wing.span = 1;
  Network wake = grid(12, "wake", 3, 4, [](int i, int j) {
    return Point{1.0 + 2.0 * (i - 1) * (i - 1), 0.0, (j - 1) / 3.0};
  });
  wake.komp = 2;
  d.networks = {wing, wake};
  return d;
}

// One plate of 2 by 2 panels in y = 0 with the scan on.
Deck scan_plate(double length, double width) {
  Deck d;
  d.title = "scan plate";
  d.iscan = 1;
  d.networks.push_back(grid(2, "plate", 3, 3, [=](int i, int j) {
    return Point{0.5 * length * (i - 1), 0.0, 0.5 * width * (j - 1)};
  }));
  return d;
}

// A NaN or an infinity in a printed number: after a blank, a sign or at
// the start of a line (a title or a name would not stand so in these
// cases).
bool holds_nonfinite(const std::string& text) {
  static const std::regex bad(R"((^|[ +-])(NaN|Infinity|Inf)\b)", std::regex::multiline);
  return std::regex_search(text, bad);
}

// Line n (1-based) of a text with columns [from, from + width) replaced
// by value, right-justified.
std::string with_field(const std::string& text, int n, int from, int width, const std::string& value) {
  auto lines = lines_of(text);
  std::string& l = lines.at(static_cast<size_t>(n - 1));
  l.resize(std::max(l.size(), static_cast<size_t>(from - 1 + width)), ' ');
  l.replace(static_cast<size_t>(from - 1), static_cast<size_t>(width),
            std::string(static_cast<size_t>(width) - value.size(), ' ') + value);
  std::string t;
  for (const auto& x : lines) t += x + "\n";
  return t;
}

// The number (1-based) of the first line that begins with a text.
int line_of(const std::string& text, const std::string& start) {
  const auto lines = lines_of(text);
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].rfind(start, 0) == 0) return static_cast<int>(i) + 1;
  return 0;
}

TEST(HostileInput, SmallWingRunsClean) {
  TempDir dir;
  dir.write("scninp", "  0.50000E+00  0.10000E+00  0.50000E+00\n");
  const CaseResult r = run_program(small_wing().text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(holds_nonfinite(r.output));
  EXPECT_NE(r.output.find(" wake integration force totals"), std::string::npos);
  EXPECT_NE(dir.read("tecout"), "");
  EXPECT_NE(dir.read("spanload"), "");
  EXPECT_EQ(lines_of(dir.read("scnout")).size(), 1u);
}

// ------------------------------------------------------------ the scan

struct ScanCase {
  const char* name;
  std::function<std::string()> input;
  const char* points;  // scninp
  const char* warning;  // a line the output must hold
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class BoundedScan : public testing::TestWithParam<ScanCase> {};

// Every scan ends with bounded output and a finite velocity for every
// point, told approximate where the subdivision was cut short: the cap on
// the cuts, which the warning names, is what bounds the scan's work.
TEST_P(BoundedScan, EndsInTimeWithBoundedOutput) {
  const ScanCase& c = GetParam();
  TempDir dir;
  dir.write("scninp", c.points);
  const CaseResult r = run_program(c.input(), dir);
  ASSERT_EQ(r.status, 0) << r.output.substr(0, 20000);
  EXPECT_LT(r.output.size(), 200000u);
  EXPECT_NE(r.output.find(c.warning), std::string::npos) << r.output.substr(r.output.size() - 5000);
  const auto rows = lines_of(dir.read("scnout"));
  EXPECT_EQ(rows.size(), lines_of(c.points).size());
  for (const auto& row : rows) EXPECT_FALSE(holds_nonfinite(row)) << row;
}

const ScanCase kScanCases[] = {
    // Every quadrant of every panel is near when rff is this large.
    {"rff_beyond_every_panel",
     [] { return with_field(scan_plate(1.0, 1.0).text(), 5, 61, 10, "1.0000E+30"); },
     "  0.30000E+00  0.00000E+00  0.70000E+00\n  0.20000E+01  0.10000E+01  0.50000E+00\n",
     ": subdivision stopped after  262144 cuts; its velocity is approximate"},
    // A point in the plane of a long thin panel, beside it: the thin
    // quadrants stay near at every level.
    {"point_in_the_plane_of_a_long_thin_panel",
     [] { return scan_plate(1000.0, 0.001).text(); },
     "  0.50000E+03  0.00000E+00  0.20000E-02\n",
     ": subdivision stopped after  262144 cuts; its velocity is approximate"},
    // The same away from z = 0, where single precision resolves the
    // width no finer than 1.2E-07: the quadrants lose their width and with
    // it their area. Four are reported, the others counted.
    {"zero_area_quadrants_of_a_thin_panel",
     [] {
       Deck d = scan_plate(1000.0, 1.0e-6);
       for (auto& p : d.networks[0].points) p.z += 1.0;
       return d.text();
     },
     "  0.50000E+03  0.00000E+00  0.10000E+01\n",
     ":    786413 more subpanels of zero area left out"},
};

INSTANTIATE_TEST_SUITE_P(Scan, BoundedScan, testing::ValuesIn(kScanCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ card values

struct CardValue {
  const char* name;
  const char* heading;  // the line before the record
  int from, width;      // columns of the field
  const char* value;
  const char* message;  // the text after " card <n>, line <l>: "
};

void PrintTo(const CardValue& c, std::ostream* os) { *os << c.name; }

class NonFiniteCardValue : public testing::TestWithParam<CardValue> {};

// The deck of the wing with every list that holds a real field.
std::string listed_wing() {
  Deck d = small_wing();
  d.vnormal = {{1, 1, 2, 1, 1, 0.1, 0}};
  d.coplanar = {{1, 1, 2, 1, 1, 2, 1, 1, 0.0}};
  return d.text();
}

TEST_P(NonFiniteCardValue, IsRefusedNamingCardAndField) {
  const CardValue& c = GetParam();
  const std::string base = listed_wing();
  const int at = line_of(base, c.heading) + 1;
  ASSERT_GT(at, 1) << c.heading;
  TempDir dir;
  dir.write("tecout", "old plot file\n");
  const CaseResult r = run_program(with_field(base, at, c.from, c.width, c.value), dir);
  EXPECT_EQ(r.status, 1) << r.output;
  const std::string card = std::string(c.message);
  EXPECT_NE(r.output.find("\n error in input0:\n card " + card.substr(0, card.find(':')) + ", line " +
                          std::to_string(at) + ":" + card.substr(card.find(':') + 1) + "\n\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("allocate global arrays"), std::string::npos);
  EXPECT_EQ(dir.read("tecout"), "old plot file\n");
}

const CardValue kCardValues[] = {
    {"sref_infinite", "      sref", 1, 10, "Inf", "2: sref = Inf is not a finite number"},
    {"ysym_nan", "      sref", 61, 10, "NaN", "2: ysym = NaN is not a finite number"},
    {"xlboat_beyond_single", "     uboat", 11, 10, "1.0E+39", "3: xlboat = 1.0E+39 is not a finite number"},
    {"grav_infinite", "     uboat", 21, 10, "Infinity", "3: grav = Infinity is not a finite number"},
    {"bet_nan", "     uboat", 41, 10, "NaN", "3: bet = NaN is not a finite number"},
    {"rff_minus_infinite", "     uboat", 61, 10, "-Inf", "3: rff = -Inf is not a finite number"},
    {"drudr_infinite", "      heel", 71, 10, "Inf", "4: drudr = Inf is not a finite number"},
    {"dens_nan", "          dens", 1, 14, "NaN", "5: dens = NaN is not a finite number"},
    {"visc_beyond_single", "          dens", 15, 14, "1.0E+39", "5: visc = 1.0E+39 is not a finite number"},
    {"xautowl_infinite", "    iupvwl", 41, 10, "Inf", "6: xautowl = Inf is not a finite number"},
    {"cnorm_nan", "  inrmzero", 21, 10, "NaN", "7: cnorm = NaN is not a finite number"},
    {"solres_infinite", "imth", 31, 10, "Inf", "11: solres = Inf is not a finite number"},
    {"ynvert_nan", "nnet", 21, 10, "NaN", "13: ynvert = NaN is not a finite number"},
    {"vnrmd_infinite", "normal velocity", 26, 10, "Inf", "16: vnrmd = Inf is not a finite number"},
    {"rncw_nan", "coplanar wakes", 41, 10, "NaN", "23: rncw = NaN is not a finite number"},
};

INSTANTIATE_TEST_SUITE_P(Cards, NonFiniteCardValue, testing::ValuesIn(kCardValues),
                         [](const auto& info) { return std::string(info.param.name); });

// A boat length whose square and cube pass single precision is finite: it
// takes the fewest decimals (the logarithm of the overflowed powers is not
// converted to an integer).
TEST(HostileInput, LongBoatTakesTheFewestDecimals) {
  const std::string base = small_wing().text();
  const int at = line_of(base, "     uboat") + 1;
  TempDir dir;
  const CaseResult r = run_program(with_field(base, at, 11, 10, "3.0000E+38"), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(holds_nonfinite(r.output));
  // Two decimals for lengths: the strip table of the wake integration.
  EXPECT_NE(r.output.find("\n     1      0.00      0.00      0.00      0.33      0.00      0.17"),
            std::string::npos)
      << r.output;
}

// ------------------------------------------------------------ grid points

struct BadPoint {
  const char* name;
  const char* value;
  const char* printed;
};

void PrintTo(const BadPoint& c, std::ostream* os) { *os << c.name; }

class RefusedPoint : public testing::TestWithParam<BadPoint> {};

// The y of point (2, 3) of the wake: refused with the network, the point
// and the bound, before anything is allocated.
TEST_P(RefusedPoint, NamesNetworkPointAndBound) {
  const BadPoint& c = GetParam();
  Deck d = small_wing();
  std::string text = d.text();
  const int header = line_of(text, "    3    4          wake");
  ASSERT_GT(header, 0);
  const int at = header + 2 * 3 + 2;  // rows of 3 points, one point a line
  auto lines = lines_of(text);
  lines.at(static_cast<size_t>(at - 1)) = std::string("1.0 ") + c.value + " 0.0";
  text.clear();
  for (const auto& l : lines) text += l + "\n";
  TempDir dir;
  const CaseResult r = run_program(text, dir);
  EXPECT_EQ(r.status, 1) << r.output;
  EXPECT_NE(r.output.find(std::string("\n error in ingeo0:\n network    2 point i=    2 j=    3: y =") + c.printed +
                          "; a coordinate must be a finite number of magnitude at most 1.0E+06\n\n"),
            std::string::npos)
      << r.output;
  EXPECT_EQ(r.output.find("allocate global arrays"), std::string::npos);
}

const BadPoint kBadPoints[] = {
    {"nan", "NaN", "          NaN"},
    {"infinite", "-Infinity", "    -Infinity"},
    {"beyond_single", "1e39", "     Infinity"},
    {"absurd", "1e30", "  1.00000E+30"},
    {"just_beyond_the_bound", "1000001", "  1.00000E+06"},
};

INSTANTIATE_TEST_SUITE_P(Points, RefusedPoint, testing::ValuesIn(kBadPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// A wing far out, at the bound itself, is a case like any other.
TEST(HostileInput, PointsAtTheBoundAreTaken) {
  Deck d = small_wing();
  d.networks[1].at(3, 4).y = -1.0e6;
  TempDir dir;
  const CaseResult r = run_program(d.text(), dir);
  EXPECT_EQ(r.output.find("error in ingeo0"), std::string::npos) << r.output;
}

// ------------------------------------------------------------ memory

std::vector<std::int64_t> byte_totals(const std::string& output) {
  std::vector<std::int64_t> v;
  static const std::regex total(R"( total bytes of memory now allocated = +([0-9]+))");
  for (auto it = std::sregex_iterator(output.begin(), output.end(), total); it != std::sregex_iterator(); ++it)
    v.push_back(std::stoll((*it)[1]));
  return v;
}

// The memory check through the allocator's test hook: a machine one byte
// short of what a case holds after each group refuses that group, with
// its need, what is held and what the machine has, before any of its arrays
// exists; the run releases what it holds and fails. The global arrays and
// the stencils also count the influence matrices of the solution.
TEST(HostileInput, EveryGroupIsCheckedAgainstPhysicalMemory) {
  // One panel: its influence matrices (8 bytes) are smaller than its
  // velocity arrays (24), so that every group can be the one refused.
  Deck one;
  one.networks.push_back(grid(2, "panel", 2, 2, [](int i, int j) { return Point{i - 1.0, 0.0, j - 1.0}; }));
  const std::string input = one.text();
  TempDir dir;
  const CaseResult full = run_in_process(input, dir);
  ASSERT_EQ(full.status, 0) << full.output;
  // set_fix, set_ddpq, set_vel, set_mem, free_vel, set_post, free_post
  const std::vector<std::int64_t> t = byte_totals(full.output);
  ASSERT_EQ(t.size(), 7u);
  const std::int64_t nsing = 1, kpan = 1;
  const std::int64_t influence = 4 * nsing * (nsing + kpan);
  struct Group {
    const char* first;  // first array of the refused table
    std::int64_t machine, need, held, later;
    const char* absent;  // printed only when the group was allocated
  };
  const Group groups[] = {
      {"npkdmp", t[0] + influence - 1, t[0], 0, influence, " set_fix run time"},
      // The edge set is the last table of set_ddpq that adds bytes: the copy
      // and upwind sets hold the free-surface panels, none here.
      {"nddpe", t[1] + influence - 1, 0, 0, influence, " set_ddpq run time"},
      {"xsim", t[2] - 1, t[2] - t[1], t[1], 0, " set_vel run time"},
      {"dinv", t[3] - 1, 0, 0, 0, " set_mem run time"},
      {"cp1u", t[5] - 1, t[5] - t[4], t[4], 0, " set_post run time"},
  };
  for (const Group& g : groups) {
    TempDir d;
    d.write("tecout", "old plot file\n");
    const CaseResult r = run_in_process(input, d, "", g.machine);
    EXPECT_EQ(r.status, 1) << g.first;
    const std::string head = std::string("\nerror allocating ") + g.first +
                             " and the arrays after it: more memory than this machine has\n";
    const std::size_t at = r.output.find(head);
    ASSERT_NE(at, std::string::npos) << g.first << "\n" << r.output;
    const auto lines = lines_of(r.output.substr(at + 1));
    if (g.need > 0) {
      EXPECT_EQ(lines[1], " bytes of these arrays        =" + shared::fmt("(i20)", g.need).substr(0, 20)) << g.first;
      EXPECT_EQ(lines[2], " bytes allocated before them  =" + shared::fmt("(i20)", g.held).substr(0, 20)) << g.first;
    }
    EXPECT_EQ(lines[g.later > 0 ? 4 : 3], " bytes of physical memory     =" + shared::fmt("(i20)", g.machine).substr(0, 20))
        << g.first;
    if (g.later > 0) {
      EXPECT_EQ(lines[3], " bytes the solution will add  =" + shared::fmt("(i20)", g.later).substr(0, 20));
    }
    EXPECT_EQ(r.output.find(g.absent), std::string::npos) << g.first;
    EXPECT_NE(r.output.find(" deallocate global arrays (except very large global arrays)"), std::string::npos);
    EXPECT_NE(r.output.find(" total vaskor run time ="), std::string::npos);
    EXPECT_EQ(d.read("tecout"), "old plot file\n");
  }
  // With one byte more every group fits.
  TempDir d;
  EXPECT_EQ(run_in_process(input, d, "", std::max({t[3], t[5], t[1] + influence})).status, 0);
}

// A plate of 246 by 246 panels needs 29.3 GB for its two influence
// matrices alone: on a machine with less memory it is refused right after
// the sizing scan, before any input is processed, without growing.
TEST(HostileInput, SixtyThousandPanelsAreRefusedAtOnce) {
  const int n = 247;
  const double need = 4.0 * 246 * 246 * 2.0 * 246 * 246;
  const double machine = static_cast<double>(::sysconf(_SC_PHYS_PAGES)) * static_cast<double>(::sysconf(_SC_PAGESIZE));
  if (machine >= need) GTEST_SKIP() << "this machine holds the case";
  Deck d;
  d.title = "sixty thousand panels";
  d.networks.push_back(grid(2, "plate", n, n, [](int i, int j) { return Point{1.0 * i, 0.0, 1.0 * j}; }));
  TempDir dir;
  const CaseResult r = run_program(d.text(), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("error allocating npkdmp and the arrays after it: more memory than this machine has\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find(" bytes the solution will add  =         29297490048\n"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(" inputs run time"), std::string::npos);
  rusage u{};
  ::getrusage(RUSAGE_CHILDREN, &u);
  EXPECT_LT(u.ru_maxrss, 1024L * 1024L);  // kilobytes: under 1 GB
}

// ------------------------------------------------------------ finite results

// A sphere of radius 1 at depth 2 under a moving free surface, one side with
// the centreplane image, as the seed corpus of the fuzz driver has it.
Deck submerged_sphere() {
  Deck d;
  d.title = "small submerged sphere under a free surface";
  d.sref = std::numbers::pi;
  d.cref = d.bref = 2.0;
  d.ycg = 2.0;
  d.uboat = 5.6152;
  d.xlboat = 2.0;
  d.iupvwl = 1;
  d.inotopp = 1;
  d.iigpr = 1;
  d.ynvert = 0.5;
  d.solve1.imeth = d.solve2.imeth = 1;
  d.networks.push_back(grid(1, "free surface", 13, 5, [](int i, int j) {
    return Point{6.0 - (i - 1), 0.0, (j - 1) * 1.0};
  }));
  d.networks.push_back(grid(2, "sphere", 7, 5, [](int i, int j) {
    const double theta = std::numbers::pi * (i - 1) / 6.0, phi = 2.0 * std::numbers::pi * (j - 1) / 4.0;
    const double r = std::sin(theta);
    return Point{-std::cos(theta), 2.0 + r * std::cos(phi), -std::abs(r * std::sin(phi))};
  }));
  d.damping = {{1, 1, 12, 3, 4, 2}};
  return d;
}

// One grid point of the sphere moved onto the pole beside it folds two
// panels over their neighbours: the system is near singular in single
// precision and the pressure integrals overflow. The run that printed
// Infinity and NaN in its force summaries and ended normally now fails.
TEST(HostileInput, FoldedPanelsDoNotEndNormallyWithNonFiniteResults) {
  for (bool folded : {false, true}) {
    Deck d = submerged_sphere();
    if (folded) d.networks[1].at(6, 4) = d.networks[1].at(7, 4);
    TempDir dir;
    dir.write("pxxfs", "");
    const CaseResult r = run_program(d.text(), dir);
    if (!folded) {
      EXPECT_EQ(r.status, 0) << r.output;
      EXPECT_FALSE(holds_nonfinite(r.output));
      continue;
    }
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(holds_nonfinite(r.output));
    static const std::regex message(
        R"(\n\n error in vaskor: +[0-9]+ printed results are not finite numbers; the case is degenerate\n\n total vaskor run time = +[0-9.]+\n\n$)");
    EXPECT_TRUE(std::regex_search(r.output, message)) << r.output.substr(r.output.size() - 2000);
  }
}

// An old solution file read in place of the first solve that holds a NaN:
// the run stops before the strength reaches any result.
TEST(HostileInput, SolutionThatIsNotFiniteStops) {
  Deck d = small_wing();
  d.iread1 = -1;
  std::vector<float> x(24, 0.5f);  // one unknown per wing panel
  TempDir dir;
  std::string text = shared::format_records("(5e16.8)", shared::FList(x));
  text.replace(text.find("0.50000000E+00", 16 * 7), 14, "           NaN");
  dir.write("dub1", text);
  const CaseResult r = run_program(d.text(), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find("\n error in solver, the solution of icall= 1 is not finite at panel       8: the system "
                          "is singular or its panels are degenerate\n"),
            std::string::npos)
      << r.output;
  EXPECT_FALSE(holds_nonfinite(r.output.substr(r.output.find(" error in solver"))));
}

// ------------------------------------------------------------ result files

struct StoppedRun {
  const char* name;
  std::function<std::string()> input;
  const char* scninp;
  const char* stop;                     // the message of the stop
  bool tecout, scnout, spanload;        // files this run leaves as they were
};

void PrintTo(const StoppedRun& c, std::ostream* os) { *os << c.name; }

class StoppedRunKeepsFiles : public testing::TestWithParam<StoppedRun> {};

// Every result file that a stopped run had not completed is the file of
// the run before, byte for byte; the others are this run's, complete.
TEST_P(StoppedRunKeepsFiles, OlderFilesStayAsTheyWere) {
  const StoppedRun& c = GetParam();
  TempDir dir;
  const std::string old[3] = {"TITLE = \"run before\"\n", "  0.10000E+01  0.20000E+01\n",
                              "span loads of the run before\n"};
  const char* names[3] = {"tecout", "scnout", "spanload"};
  const bool kept[3] = {c.tecout, c.scnout, c.spanload};
  for (int f = 0; f < 3; ++f) dir.write(names[f], old[f]);
  dir.write("scninp", c.scninp);
  const CaseResult r = run_program(c.input(), dir);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find(c.stop), std::string::npos) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  for (int f = 0; f < 3; ++f) {
    if (kept[f])
      EXPECT_EQ(dir.read(names[f]), old[f]) << names[f];
    else
      EXPECT_NE(dir.read(names[f]), old[f]) << names[f];
  }
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();  // no temporary file is left behind
}

const StoppedRun kStoppedRuns[] = {
    {"card_value_not_finite", [] { return with_field(small_wing().text(), 5, 61, 10, "NaN"); },
     "  0.50000E+00  0.10000E+00  0.50000E+00\n", " rff = NaN is not a finite number", true, true, true},
    {"network_name_with_a_double_quote",
     [] {
       Deck d = small_wing();
       d.networks[0].name = "wing \"a\"";
       return d.text();
     },
     "  0.50000E+00  0.10000E+00  0.50000E+00\n",
     " the name of network 1 holds a double quote, which a title of the plot file cannot hold", true, true, false},
    {"point_beyond_the_plot_field",
     [] {
       Deck d = small_wing();
       d.networks[0].at(1, 1).x = 123456789.0 / 1000.0;
       d.xlboat = 1.0;
       return d.text();
     },
     "  0.50000E+00  0.10000E+00  0.50000E+00\n", " does not fit its field of the plot file", true, true, false},
    {"scan_record_that_is_no_point", [] { return small_wing().text(); },
     "  0.50000E+00  0.10000E+00  0.50000E+00\n  abc\n", " cannot read record       2 of the scan-point file scninp",
     false, true, false},
};

INSTANTIATE_TEST_SUITE_P(Files, StoppedRunKeepsFiles, testing::ValuesIn(kStoppedRuns),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vaskor::test
