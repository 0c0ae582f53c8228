// The bare Wigley hull with its free surface at Froude number 0.3, from the
// deck through the built preprocessor and the built solver: the solver
// reads the case without a complaint, echoes the cards and networks that
// were written, solves on the paneled grids and makes a Kelvin wave
// pattern: a wave resistance, transverse waves behind the stern half a
// wavelength apart, still water ahead of the bow. The two-sided case
// reads as cleanly; in iteration mode 2 the run script runs the solver
// under csh and copies its files back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "solver_input_checks.hpp"
#include "solver_run.hpp"
#include "support/wigley_surface.hpp"
#include "work/surface.hpp"
#include "phases.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

const float kPi = std::acos(-1.0f);

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

bool number(const std::string& s, double& v) {
  char* end = nullptr;
  v = std::strtod(s.c_str(), &end);
  return !s.empty() && *end == '\0';
}

// The values under the heading rows of a text: a line of names over a
// line of as many numbers; the first value of each name.
std::map<std::string, double> named_values(const std::vector<std::string>& lines) {
  std::map<std::string, double> values;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    const std::vector<std::string> names = words(lines[k]), row = words(lines[k + 1]);
    if (names.empty() || names.size() != row.size()) continue;
    std::vector<double> v(row.size());
    bool ok = true;
    for (std::size_t n = 0; n < row.size() && ok; ++n)
      ok = std::isalpha(static_cast<unsigned char>(names[n][0])) && number(row[n], v[n]);
    if (!ok) continue;
    for (std::size_t n = 0; n < row.size(); ++n) values.emplace(names[n], v[n]);
  }
  return values;
}

// The lines of a text up to the first that begins with `end`.
std::vector<std::string> lines_before(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  for (const std::string& l : lines_of(text)) {
    if (l.rfind(end, 0) == 0) break;
    lines.push_back(l);
  }
  return lines;
}

// A network of the solver's summary: its name and its row of counts.
struct Summary {
  std::string name;
  int ntype = 0, komp = 0, klas = 0, nrow = 0, ncol = 0;
};

std::vector<Summary> network_summary(const std::string& output) {
  const std::vector<std::string> lines = lines_of(output);
  std::vector<Summary> nets;
  std::size_t k = 0;
  while (k < lines.size() && lines[k] != " network name") ++k;
  for (k += 3; k + 1 < lines.size() && !lines[k].empty(); k += 2) {
    Summary s;
    s.name = lines[k].substr(1);
    std::istringstream in(lines[k + 1]);
    in >> s.ntype >> s.komp >> s.klas >> s.nrow >> s.ncol;
    nets.push_back(s);
  }
  return nets;
}

// The one-sided case at Froude number 0.3, iteration mode 0: the built
// tornev writes it, the same deck run in this process keeps its grids, the
// built vaskor solves it in the case folder.
struct Solution {
  WigleyFolder folder{WigleySurface{}};
  Result tornev;
  WigleyInProcess grids{folder};
  std::string input;  // the solver input
  Solved solver;
  std::string plot;   // the solver's plot file

  Solution() {
    tornev = folder.tornev();
    input = read_file(folder.case_file("wigley.g00"));
    solver = solve(folder.dir.path() / "cases", "wigley.g00");
    plot = read_file(folder.case_file("tecout"));
  }
};

class WigleySolve : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { run = std::make_unique<Solution>(); }
  static void TearDownTestSuite() { run.reset(); }
  void SetUp() override {
    ASSERT_EQ(run->tornev.status, 0) << run->tornev.output;
    ASSERT_EQ(run->grids.status, 0) << run->grids.out.str();
    ASSERT_EQ(run->solver.status, 0) << tail(run->solver.output);
  }
  static std::unique_ptr<Solution> run;
};
std::unique_ptr<Solution> WigleySolve::run;

TEST_F(WigleySolve, TheSolverReadsTheCaseWithoutAComplaint) {
  EXPECT_EQ(run->tornev.output.find("error"), std::string::npos) << run->tornev.output;
  EXPECT_EQ(run->tornev.output.find("warning in"), std::string::npos) << run->tornev.output;
  // The run in this process wrote the same file: its grids are the file's.
  EXPECT_EQ(read_file(run->grids.cases / "wigley.g00"), run->input);
  EXPECT_EQ(complaints(run->solver.output), std::vector<std::string>{});
  // No free-surface file is given to a run of iteration mode 0.
  EXPECT_NE(run->solver.output.find("\n warning in pxxfs: setting pxxfs arrays to panel arrays\n"), std::string::npos);
}

// The header cards as the solver echoes them: each value the one written.
TEST_F(WigleySolve, ItsEchoGivesBackTheCardsWritten) {
  const auto written = named_values(lines_before(run->input, "ntype komp klas"));
  const auto echoed = named_values(lines_before(run->solver.output, " network summaries"));
  const std::pair<const char*, const char*> names[] = {
      {"sref", "sref"},     {"cref", "cref"},     {"bref", "bref"},           {"xcg", "xcg"},
      {"ycg", "ycg"},       {"zcg", "zcg"},       {"ysym", "ysym"},           {"uboat", "uboat"},
      {"xlboat", "xlboat"}, {"grav", "grav"},     {"alp", "alp"},             {"bet", "bet"},
      {"heel", "heel"},     {"sink", "sink"},     {"trim", "trim"},           {"dkeel", "dkeel"},
      {"drudr", "drudr"},   {"density", "dens"},  {"viscosity", "visc"},      {"iupvwl", "iupvwl"},
      {"iradbc", "iradbc"}, {"iupvbc", "iupvbc"}, {"ilagbc", "ilagbc"},       {"xautowl", "xautowl"},
      {"iwkshd", "iwkshd"}, {"iwkjmp", "iwkjmp"}, {"iordst", "iordst"},       {"iordwl", "iordwl"},
      {"ivisc", "ivisc"},   {"isym", "iisym"},    {"igpr", "iigpr"},          {"leak", "ileak"},
      {"ifm", "ifmst"},     {"itec", "itec"},     {"iscn", "iscan"}};
  for (const auto& [file, echo] : names) {
    ASSERT_TRUE(written.count(file)) << file;
    ASSERT_TRUE(echoed.count(echo)) << echo;
    const double w = written.at(file);
    EXPECT_NEAR(echoed.at(echo), w, 1e-5 * std::fabs(w) + 1e-9) << file;
  }
  EXPECT_NEAR(written.at("uboat"), kWigleySpeed, 1e-5);
  EXPECT_NEAR(written.at("xlboat"), kWigleyLength, 1e-5);
  EXPECT_EQ(written.at("igpr"), 1) << "one-sided: the centreplane is a plane of symmetry";
}

// The networks as the solver lists them: the names of the geometry
// section, the kinds and component numbers of the network list, the panel
// rows and columns of the points written.
void expect_summary(const std::string& input, const std::string& output) {
  const Parsed p = parse(input);
  const std::vector<Summary> nets = network_summary(output);
  ASSERT_EQ(p.nets.size(), p.cards.at(14).size());
  ASSERT_EQ(nets.size(), p.nets.size()) << output;
  for (std::size_t n = 0; n < nets.size(); ++n) {
    const std::string& kind = p.cards.at(14)[n];
    const std::string& header = p.nets[n].header;
    EXPECT_EQ(nets[n].name, header.substr(20));
    EXPECT_EQ(nets[n].ntype, Parsed::field(kind, 1)) << kind;
    EXPECT_EQ(nets[n].komp, Parsed::field(kind, 2)) << kind;
    EXPECT_EQ(nets[n].klas, Parsed::field(kind, 3)) << kind;
    EXPECT_EQ(nets[n].nrow, Parsed::field(header, 1) - 1) << header;
    EXPECT_EQ(nets[n].ncol, Parsed::field(header, 2) - 1) << header;
  }
}

TEST_F(WigleySolve, ItsNetworkSummaryGivesBackTheNetworksWritten) {
  expect_summary(run->input, run->solver.output);
  const std::vector<Summary> nets = network_summary(run->solver.output);
  ASSERT_EQ(nets.size(), 2u);
  EXPECT_EQ(nets[0].name, "free-surface star");
  EXPECT_EQ(nets[0].ntype, 1);
  EXPECT_EQ(nets[1].ntype, 2);
  const WigleySurface& w = run->folder.w;
  EXPECT_EQ(nets[0].nrow, w.iofs - 1);
  EXPECT_EQ(nets[0].ncol, w.jofs - 1);
  EXPECT_EQ(nets[1].nrow, w.iofs - 1);
  EXPECT_EQ(nets[1].ncol, w.johl - 1);
}

// Every point line: three fields with the decimals of the boat length,
// each the paneled grid's value at those decimals (the starboard side).
TEST_F(WigleySolve, EveryPointLineIsThePaneledGridAtTheLengthDecimals) {
  State& t = run->grids.t();
  const ISizes& s = t.isizes;
  const int d = t.lforms.ndlen;
  EXPECT_EQ(d, 4);
  const Parsed p = parse(run->input);
  const auto network = [&](const std::string& name, Pointer x, Pointer y, Pointer z, int ni, int nj) {
    const auto gx = t.reals(x.side(1), ni, nj, 2), gy = t.reals(y.side(1), ni, nj, 2), gz = t.reals(z.side(1), ni, nj, 2);
    expect_network(p, name, ni, nj, [&](int i, int j) { return NetPoint{gx(i, j, 2), gy(i, j, 2), gz(i, j, 2)}; }, d);
  };
  network("free-surface star", ptr::mxfs, ptr::myfs, ptr::mzfs, s.iofs, s.jofs);
  ASSERT_EQ(p.nets.size(), 2u);
  network(p.nets[1].header.substr(20), ptr::mxhl, ptr::myhl, ptr::mzhl, s.iohl, s.johl);
}

TEST_F(WigleySolve, TheFreeSurfaceSolutionFeelsAWaveResistance) {
  const float cfx = total_cfx(run->solver.output, " total configuration, fr=");
  EXPECT_TRUE(std::isfinite(cfx)) << tail(run->solver.output);
  EXPECT_GT(cfx, 0.0f) << tail(run->solver.output);
}

// The solver's plot file of this case read back by tecget, as the next
// pass of an iterated run reads it: the free-surface zone lands on the
// grid that was written, point by point within the plot file's four
// decimals, with the elevation -cp U^2/(2g) of each point's pressure. A
// data set of its own, so that the other tests keep the grids as paneled.
TEST_F(WigleySolve, TecgetReadsItsPlotFileBackOntoTheGridItWrote) {
  WigleyInProcess again(run->folder);
  ASSERT_EQ(again.status, 0) << again.out.str();
  State& t = again.t();
  const SurfaceArrays now = current_surface(t);
  const int ni = t.isizes.iofs, nj = t.isizes.jofs;
  std::vector<float> before;
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) before.insert(before.end(), {now.x(i, j, s), now.y(i, j, s), now.z(i, j, s)});
  fs::copy_file(run->folder.case_file("tecout"), again.cases / "wigley.t00", fs::copy_options::overwrite_existing);
  Step status = Step::done;
  // The data set's case and speed, as the data set loop holds them while
  // it reads back (cleared when the loop ended).
  t.charvs.casnam.assign("wigley");
  t.rconst.uboat = kWigleySpeed;
  status = tecget(t, now);
  ASSERT_EQ(status, Step::done) << again.out.str();
  EXPECT_EQ(t.iconst.ioldfs, 1);

  const Zone z = zone_of(run->plot, "free-surface star", 7);
  ASSERT_EQ(z.ni, ni);
  ASSERT_EQ(z.nj, nj);
  const float factor = 0.0f - kWigleySpeed * kWigleySpeed / (t.rconst.grav * 2.0f);
  std::size_t k = 0;
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i, k += 3) {
        EXPECT_NEAR(now.x(i, j, s), before[k], 6e-5f) << i << " " << j << " " << s;
        EXPECT_NEAR(now.y(i, j, s), before[k + 1], 6e-5f) << i << " " << j << " " << s;
        EXPECT_NEAR(now.z(i, j, s), before[k + 2], 6e-5f) << i << " " << j << " " << s;
        // The outer row is read level with the row inside it (tecget).
        EXPECT_FLOAT_EQ(now.po(i, j, s), z.at(i, j == nj ? nj - 1 : j)[6] * factor) << i << " " << j << " " << s;
      }
}

// The elevation -cp U^2/(2g) along the centreline: behind the stern it
// changes sign at least twice ahead of the damped rows, half a transverse
// wavelength pi U^2/g apart within a tenth, on a grid of 20 panels or more
// a wavelength; half a boat length and more ahead of the bow it stays
// below a fifth of its largest value behind the stern.
TEST_F(WigleySolve, TheCentrelineBehindTheSternCarriesTheTransverseWaves) {
  const Zone z = zone_of(run->plot, "free-surface star", 7);
  const WigleySurface& w = run->folder.w;
  ASSERT_EQ(z.ni, w.iofs);
  ASSERT_EQ(z.nj, w.jofs);
  ASSERT_EQ(z.rows.size(), static_cast<std::size_t>(z.ni * z.nj));
  const float u = kWigleySpeed, g = kWigleyGrav;
  const float half_wave = kPi * u * u / g, wave = 2.0f * half_wave;
  const auto x = [&](int i, int j) { return z.at(i, j)[0]; };
  const auto e = [&](int i, int j) { return 0.0f - z.at(i, j)[6] * u * u / (2.0f * g); };
  // i = 1 runs aft from the stern on the centreplane, i = ni forward from
  // the bow.
  const float stern = x(1, 1), bow = x(z.ni, 1);
  EXPECT_NEAR(stern, kWigleyLength, 1e-4f);
  EXPECT_NEAR(bow, 0.0f, 1e-4f);
  for (int j = 1; j <= z.nj; ++j) {
    EXPECT_NEAR(z.at(1, j)[2], 0.0f, 1e-6f) << j;
    EXPECT_NEAR(z.at(z.ni, j)[2], 0.0f, 1e-6f) << j;
  }
  // The first damped panel row of the free surface.
  int damped = z.nj;
  const Parsed p = parse(run->input);
  for (const std::string& r : p.cards.at(15))
    if (Parsed::field(r, 1) == 1) damped = std::min(damped, Parsed::field(r, 4));
  ASSERT_LT(damped, z.nj);

  std::vector<float> zeros;
  float largest = 0.0f;
  for (int j = 1; j < z.nj; ++j) {
    largest = std::max(largest, std::fabs(e(1, j)));
    if (j >= damped) continue;
    EXPECT_GT(x(1, j + 1), x(1, j)) << j;
    if (e(1, j) * e(1, j + 1) < 0.0f) {
      zeros.push_back(x(1, j) + (x(1, j + 1) - x(1, j)) * e(1, j) / (e(1, j) - e(1, j + 1)));
      EXPECT_GE(wave / (x(1, j + 1) - x(1, j)), 20.0f) << "panels a wavelength at x = " << x(1, j);
    }
  }
  ASSERT_GE(zeros.size(), 2u) << "sign changes behind the stern";
  for (std::size_t k = 0; k + 1 < zeros.size(); ++k)
    EXPECT_NEAR(zeros[k + 1] - zeros[k], half_wave, 0.1f * half_wave) << zeros[k] << " to " << zeros[k + 1];
  EXPECT_GT(largest, 0.01f) << "the hull makes waves";

  int ahead = 0;
  for (int j = 1; j <= z.nj; ++j)
    if (x(z.ni, j) <= bow - 0.5f * kWigleyLength) {
      ++ahead;
      EXPECT_LT(std::fabs(e(z.ni, j)), 0.2f * largest) << "x = " << x(z.ni, j);
    }
  EXPECT_GE(ahead, 5);
}

// Two-sided, the same deck reads by the solver's reading, list and
// connectivity phases without a complaint, its four networks listed as
// they were written.
TEST(WigleySolveTwoSided, TheSolverReadsTheCaseAsCleanly) {
  WigleySurface w;
  w.nsides = 2;
  const WigleyFolder f(w);
  const Result r = f.tornev();
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  const std::string cmd = "cd " + sh_quoted(f.case_file("").string()) + " && " + sh_quoted(SOLVER_READING_EXE) +
                          " < wigley.g00 > reading.out 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << read_file(f.case_file("reading.out"));
  const std::string out = read_file(f.case_file("reading.out"));
  EXPECT_EQ(complaints(out), std::vector<std::string>{}) << out;
  const std::string input = read_file(f.case_file("wigley.g00"));
  expect_summary(input, out);
  const Parsed p = parse(input);
  std::vector<std::string> names;
  for (const Parsed::Net& n : p.nets) names.push_back(n.header.substr(20));
  EXPECT_EQ(names, (std::vector<std::string>{"free-surface star", "free-surface port", "wigley hull port",
                                             "wigley hull star"}));
}

// Iteration mode 2: the first pass's run script, run by csh with the built
// solver as vaskor_cw on the PATH, solves the case on the free-surface file
// of the pass, and copies back its output, its plot file and its forces
// lines; the solver input goes.
TEST(WigleySolveIterated, TheRunScriptRunsTheSolverUnderCsh) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  WigleySurface w;
  w.itmode = 2;
  const WigleyFolder f(w);
  const Result r = f.tornev(1);
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(fs::exists(f.case_file("wigley.g01")));
  const std::string fm = read_file(f.case_file("wigley.fm"));
  const Result s = run_script(f.dir, fs::path(VASKOR_EXE).parent_path().string(), f.scratch().string());
  ASSERT_EQ(s.status, 0) << s.output;
  EXPECT_EQ(s.output, "");
  EXPECT_FALSE(fs::exists(f.case_file("wigley.g01")));
  const std::string output = read_file(f.case_file("wigley.d01"));
  EXPECT_EQ(complaints(output), std::vector<std::string>{});
  EXPECT_EQ(output.find("setting pxxfs arrays to panel arrays"), std::string::npos) << "the pass's surface file is read";
  EXPECT_EQ(zone_of(read_file(f.case_file("wigley.t01")), "free-surface star", 7).rows.size(),
            static_cast<std::size_t>(w.iofs * w.jofs));
  // The forces lines: the solver's two lines after the pass's record.
  const std::string after = read_file(f.case_file("wigley.fm"));
  ASSERT_EQ(after.substr(0, fm.size()), fm);
  const std::vector<std::string> added = lines_of(after.substr(fm.size()));
  ASSERT_EQ(added.size(), 2u) << after;
  const float cfx = std::stof(added[1].substr(0, 13));
  EXPECT_GT(cfx, 0.0f);
  // The printed total has five digits, the file's six.
  EXPECT_NEAR(cfx, total_cfx(output, " total configuration, fr="), 5e-5f * std::fabs(cfx));
}

}  // namespace
}  // namespace tornev::test
