// The iterated run of the bare Wigley hull with its free surface at Froude
// number 0.3, its sink and trim free, in iteration mode 2: the built tornev
// with ITERAC = 1, 2, ..., after each pass its run script under csh with the
// built solver as vaskor_cw, until the pass finds the surface shape and the
// sink and trim converged, before the passes of the deck run out: the
// bundled example's settings on a coarser grid. The wave resistance and the surface's changes over a
// pass settle, and the verdict agrees with the resistance; the first
// read-back raises the bow wave; two-sided, the surface stays symmetric.
// Heeled, two-sided, it converges with the weight carried and the hull
// righting; one-sided, a heeled or yawed data set is refused.
// At Froude number 0.4 on a finer grid the loop converges as well.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "boats/wigley.hpp"
#include "support/forces_file.hpp"
#include "support/wigley_surface.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// A pass: the x force coefficient of its solution's pressure loads, its
// wave resistance coefficient (the whole pressure's x force on the wetted
// area at rest) and the static set's x force, read from the forces file;
// tstfsf's measures of the surface's change (elevation and pressure) and
// the pass's verdict.
struct Pass {
  float resistance = NAN, cw = NAN, static_x = NAN, trim = NAN, yfsrms = NAN, pfsrms = NAN;
  std::string verdict;
};

// The value after `label` on the case's line that begins with it.
float measure(const std::string& output, const std::string& label) {
  for (const std::string& l : lines_of(output))
    if (l.rfind("wigley: " + label, 0) == 0) return std::stof(l.substr(8 + label.size()));
  return NAN;
}

std::string verdict(const std::string& output) {
  for (const std::string& l : lines_of(output))
    if (l.rfind("wigley: surface shape ", 0) == 0) return l.substr(8);
  return "";
}


struct Loop {
  WigleyFolder folder;
  std::vector<Pass> passes;

  // The case at a heel and a yaw (degrees, as the attitude card's fields).
  explicit Loop(int nsides, const std::string& heel = "0.", const std::string& yaw = "0.")
      : folder(deck(nsides)) {
    folder.deck.cases.back() = fields({"5.381", heel, yaw, "0.", "0.", "0.", "0."});
  }
  explicit Loop(const WigleySurface& w) : folder(w) {}

  // The bundled example's settings on the hull 21 by 9 and the free
  // surface 21 by 7.
  static WigleySurface deck(int nsides) {
    WigleySurface w;
    w.nsides = nsides;
    w.iofs = 21, w.jofs = 7, w.johl = 9;
    w.itmode = 2;
    return w;
  }

  // The passes until the case list is empty or the deck's passes are run;
  // false with the message when a program failed.
  ::testing::AssertionResult run() {
    const std::string bin = fs::path(VASKOR_EXE).parent_path().string();
    for (int k = 1; k <= folder.w.passes; ++k) {
      const Result t = folder.tornev(k);
      if (t.status != 0) return ::testing::AssertionFailure() << "tornev, pass " << k << ":\n" << t.output;
      Pass pass;
      pass.yfsrms = measure(t.output, "yfsrms="), pass.pfsrms = measure(t.output, "pfsrms=");
      pass.verdict = verdict(t.output);
      passes.push_back(pass);
      if (read_file(folder.scratch() / "tornev.data").empty()) return ::testing::AssertionSuccess();
      const Result s = run_script(folder.dir, bin, folder.scratch().string());
      if (s.status != 0 || !s.output.empty())
        return ::testing::AssertionFailure() << "the run script, pass " << k << ":\n" << s.output;
      const std::vector<ForcesRecord> records = forces_records(folder.case_file("wigley.fm"));
      if (records.size() != static_cast<std::size_t>(k) || !records.back().solved)
        return ::testing::AssertionFailure() << "the forces file after pass " << k << ":\n"
                                             << read_file(folder.case_file("wigley.fm"));
      const ForcesRecord& r = records.back();
      // The deck's reference area is 1.
      passes.back().resistance = r.pressure[0];
      passes.back().cw = whole_pressure_x(r, kWigleyDensity, 1.0f) /
                         (0.5f * kWigleyDensity * r.speed * r.speed * kWigleyArea);
      passes.back().static_x = r.statics[0];
      passes.back().trim = r.trim;
    }
    return ::testing::AssertionSuccess();
  }

  void print() const {
    std::printf(" pass     solver cfx  whole Cw 1e3       yfsrms       pfsrms  verdict\n");
    for (std::size_t k = 0; k < passes.size(); ++k)
      std::printf("%5zu  %13.5e  %12.5f  %11.4e  %11.4e  %s\n", k + 1, passes[k].resistance, 1e3f * passes[k].cw,
                  passes[k].yfsrms, passes[k].pfsrms, passes[k].verdict.c_str());
  }
};

// Each value below the one before it, the last below a tenth of the first.
void expect_falling(const std::vector<float>& v, const char* what) {
  ASSERT_GE(v.size(), 3u) << what;
  for (std::size_t k = 1; k < v.size(); ++k) EXPECT_LT(v[k], v[k - 1]) << what << ", value " << k + 1;
  EXPECT_LT(v.back(), 0.1f * v.front()) << what;
}

// The checks of both runs: converged before the deck's passes ran out, the
// first pass on flat water (where the hydrostatic pressure has no x force),
// the changes of the solver's x force and the surface measures falling from
// the first read-back on, the wave resistance within 0.5 % over the last
// three solved passes of the converged loop, and in the first read-back the
// bow wave's crest (the elevation negative, y down) within a twentieth of
// the length of the bow, the surface falling ahead of it.
void expect_converged(const Loop& loop) {
  const std::vector<Pass>& p = loop.passes;
  loop.print();
  ASSERT_GE(p.size(), 4u);
  EXPECT_LT(p.size(), static_cast<std::size_t>(loop.folder.w.passes));
  EXPECT_EQ(p.back().verdict, "surface shape converged, sink and trim converged, no data set created");
  for (std::size_t k = 0; k + 1 < p.size(); ++k) {
    EXPECT_NE(p[k].verdict.find("data set created"), std::string::npos) << k + 1;
    EXPECT_EQ(p[k].verdict.find("no data set created"), std::string::npos) << k + 1;
  }
  EXPECT_LT(p[0].yfsrms, 1e-6f) << "the first pass starts flat";
  EXPECT_LT(std::fabs(p[0].static_x), 1e-6f);
  EXPECT_GT(p[0].cw, 0.5e-3f);
  ASSERT_GE(p.size(), 4u);
  const std::size_t last = p.size() - 2;  // the last pass that ran the solver
  for (std::size_t k = last - 2; k < last; ++k)
    EXPECT_NEAR(p[k].cw, p[last].cw, 0.005f * p[last].cw) << "the resistance of pass " << k + 1;

  std::vector<float> changes, yfs, pfs;
  for (std::size_t k = 1; k + 1 < p.size(); ++k) {
    ASSERT_TRUE(std::isfinite(p[k].resistance)) << k + 1;
    EXPECT_GT(p[k].resistance, 0.0f) << k + 1;
    changes.push_back(std::fabs(p[k].resistance - p[k - 1].resistance));
  }
  for (std::size_t k = 1; k < p.size(); ++k) yfs.push_back(p[k].yfsrms), pfs.push_back(p[k].pfsrms);
  expect_falling(changes, "the changes of the wave resistance");
  expect_falling(yfs, "yfsrms");
  expect_falling(pfs, "pfsrms");

  const Zone z = zone_of(read_file(loop.folder.case_file("wigley.p02")), "free-surface star", 8);
  ASSERT_EQ(z.rows.size(), static_cast<std::size_t>(loop.folder.w.iofs * loop.folder.w.jofs));
  EXPECT_NEAR(z.at(z.ni, 1)[0], 0.0f, 0.01f) << "the bow";
  EXPECT_LT(z.at(z.ni, 1)[1], -0.01f) << "the bow wave";
  int crest = 1;
  for (int j = 2; j <= z.nj; ++j)
    if (z.at(z.ni, j)[1] < z.at(z.ni, crest)[1]) crest = j;
  EXPECT_GT(z.at(z.ni, crest)[0], -0.05f * kWigleyLength) << "the crest stands at the bow";
  for (int j = crest + 1; j < z.nj; ++j) EXPECT_LT(z.at(z.ni, j)[1], z.at(z.ni, j + 1)[1]) << j;
}

// The bundled example (examples/wigley) is the deck of bundled_wigley():
// the loops here run its settings on the coarser grid of Loop::deck, and
// the queue's tests run the bundled deck itself, as the README's first
// command does.
TEST(WigleyIteration, IsTheBundledExample) {
  EXPECT_EQ(read_file(fs::path(TORNEV_EXAMPLES) / "wigley" / "deck"), wigley_surface_deck(bundled_wigley()).text());
  EXPECT_EQ(read_file(fs::path(TORNEV_EXAMPLES) / "wigley" / "boat"), "wigley\n");
}

TEST(WigleyIteration, OneSided) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  Loop loop(1);
  ASSERT_TRUE(loop.run());
  expect_converged(loop);
}

// Two-sided, every pass's free-surface file holds the port zone as the
// mirror image of the starboard one (i reversed, z negated), the grid to a
// millionth of its extent and the elevation within the solver's rounding.
TEST(WigleyIteration, TwoSided) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  Loop loop(2);
  ASSERT_TRUE(loop.run());
  expect_converged(loop);
  for (std::size_t k = 1; k < loop.passes.size(); ++k) {
    const std::string name = (k < 10 ? "wigley.p0" : "wigley.p") + std::to_string(k);
    const std::string text = read_file(loop.folder.case_file(name));
    const Zone star = zone_of(text, "free-surface star", 8), port = zone_of(text, "free-surface port", 8);
    ASSERT_EQ(star.rows.size(), static_cast<std::size_t>(loop.folder.w.iofs * loop.folder.w.jofs)) << name;
    ASSERT_EQ(port.rows.size(), star.rows.size()) << name;
    for (int j = 1; j <= star.nj; ++j)
      for (int i = 1; i <= star.ni; ++i) {
        const std::vector<float>&a = star.at(i, j), &b = port.at(star.ni + 1 - i, j);
        for (int v : {0, 4}) {
          EXPECT_NEAR(a[v], b[v], 2e-5f) << name << " x " << i << " " << j;
          EXPECT_NEAR(a[v + 1], b[v + 1], 2e-5f) << name << " y " << i << " " << j;
          EXPECT_NEAR(a[v + 2], -b[v + 2], 2e-5f) << name << " z " << i << " " << j;
          EXPECT_NEAR(a[v + 3], b[v + 3], 1e-5f) << name << " elevation " << i << " " << j;
        }
      }
  }
}

// At Froude number 0.4, 28 panels along the hull (28 a transverse
// wavelength) and 29 by 29 points of free surface one length ahead of the
// bow: the loop ends converged by its own test, its resistance within 0.5 %
// over its last three solved passes, the hydrostatic pressure taking about
// a tenth off the solver's set, the trim settled about half a degree bow
// up.
TEST(WigleyIterationAtFroude04, ConvergesByItsOwnTest) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  WigleySurface w = kFroude04;
  w.iofs = 29, w.jofs = 29, w.johl = 9;
  w.ahead = "1.0";
  w.itmode = 2;
  w.passes = 30;
  Loop loop(w);
  ASSERT_TRUE(loop.run());
  loop.print();
  const std::vector<Pass>& p = loop.passes;
  ASSERT_GE(p.size(), 5u);
  EXPECT_LT(p.size(), 30u);
  EXPECT_EQ(p.back().verdict, "surface shape converged, sink and trim converged, no data set created");
  const std::size_t solved = p.size() - 2;
  for (std::size_t k = solved - 2; k < solved; ++k)
    EXPECT_NEAR(p[k].cw, p[solved].cw, 0.005f * p[solved].cw) << "pass " << k + 1;
  EXPECT_NEAR(p[solved].cw, 2.54e-3f, 0.05e-3f);
  const float solver_set = p[solved].resistance / kWigleyArea;  // the deck's reference area is 1
  EXPECT_LT(p[solved].cw, 0.95f * solver_set);
  EXPECT_GT(p[solved].cw, 0.8f * solver_set);
  EXPECT_NEAR(p[solved].trim, 0.57f, 0.03f);
}

// The values of line n (1-based) of the last record of a forces-and-
// moments file, seven lines a record: 1 the attitude, 5 the static loads
// (forces and moments about the centre of gravity), 7 the solver's
// pressure loads as coefficients.
std::vector<float> last_record_line(const fs::path& file, int n) {
  const std::vector<std::string> lines = lines_of(read_file(file));
  std::vector<float> v;
  if (lines.size() < 8) return v;
  std::istringstream in(lines[lines.size() - 8 + static_cast<std::size_t>(n)]);
  for (float f; in >> f;) v.push_back(f);
  return v;
}

// Heeled 20 degrees to starboard (a turn from y toward z), both sides: the
// loop converges; in the last data set the static and pressure loads carry
// the weight, and the static roll moment about the centre of gravity
// rights the hull with the arm of the wall-sided formula,
// sin(phi) (GM + BM tan^2(phi) / 2), from the hull's closed forms at its
// design waterline, within 15 %: the static loads carry the flow's suction
// as well as the weight (5 % more at this speed), and the sink and trim
// and the sides' flare below the waterline make the rest (9 % above in
// all).
TEST(WigleyIterationHeeled, TwoSided) {
  if (!have_csh()) GTEST_SKIP() << "csh is not installed";
  Loop loop(2, "20.");
  ASSERT_TRUE(loop.run());
  loop.print();
  const std::vector<Pass>& p = loop.passes;
  ASSERT_GE(p.size(), 4u);
  EXPECT_LT(p.size(), static_cast<std::size_t>(loop.folder.w.passes));
  EXPECT_EQ(p.back().verdict, "surface shape converged, sink and trim converged, no data set created");

  const fs::path fm = loop.folder.case_file("wigley.fm");
  const std::vector<float> attitude = last_record_line(fm, 1), stat = last_record_line(fm, 5),
                           pressure = last_record_line(fm, 7);
  ASSERT_EQ(attitude.size(), 8u);
  ASSERT_EQ(stat.size(), 6u);
  ASSERT_EQ(pressure.size(), 6u);
  EXPECT_EQ(attitude[1], 20.0f);
  const float weight = 177.9f, q = 0.5f * 1.9905f * kWigleySpeed * kWigleySpeed;  // reference area 1
  EXPECT_NEAR(stat[1] + q * pressure[1], -weight, 0.002f * weight) << "the vertical loads (y down)";

  const boats::Hydrostatics h = boats::wigley_hydrostatics();
  const double phi = 20.0 * std::acos(-1.0) / 180.0, bm = h.waterplane_inertia / h.volume;
  const double gm = 0.2 - h.buoyancy.y + bm;  // the centre of gravity 0.2 below the waterline
  const double arm = std::sin(phi) * (gm + 0.5 * bm * std::tan(phi) * std::tan(phi));
  EXPECT_LT(stat[3], 0.0f) << "the roll moment turns the hull back";
  EXPECT_NEAR(-stat[3] / weight, arm, 0.15 * arm) << "the righting arm";
}

// One side with a free surface is the boat mirrored in the centreplane:
// neither a heel nor a yaw is that boat, and the pass stops on the
// attitude card before it writes a case file, a case list or a run script.
TEST(WigleyIteration, OneSidedHeeledOrYawedIsRefused) {
  const struct {
    const char *heel, *yaw, *line;
  } cases[] = {
      {"20.", "0.", "heel 20.00000 with one side (GENERAL card 2 value 1 = 1); a heeled data set needs both sides"},
      {"0.", "-3.", "yaw -3.00000 with one side (GENERAL card 2 value 1 = 1); a yawed data set needs both sides"},
  };
  for (const auto& c : cases) {
    Loop loop(1, c.heel, c.yaw);
    const Result r = loop.folder.tornev(1);
    EXPECT_EQ(r.status, 1) << r.output;
    const std::string last = lines_of(r.output).back();
    EXPECT_EQ(last, " error ... case wigley, attitude card (deck line 81): " + std::string(c.line) +
                        " (card 2 value 1 = 2)")
        << r.output;
    EXPECT_TRUE(fs::is_empty(loop.folder.dir.path() / "cases")) << c.heel << " " << c.yaw;
    EXPECT_TRUE(fs::is_empty(loop.folder.scratch())) << c.heel << " " << c.yaw;
  }
}

}  // namespace
}  // namespace tornev::test
