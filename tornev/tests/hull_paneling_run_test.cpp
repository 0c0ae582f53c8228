// The hull paneling in the built programs: tornev on Wigley decks and on
// the sample yacht at speed and heel prints its paneling lines in order
// and writes the solver input, which the built solver takes without a
// complaint about its panels, the double body in a uniform stream feeling
// next to no drag.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "hull_paneling_fixture.hpp"
#include "solver_run.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// The paneling's lines from " panhl ..." to " panhl run time =": the
// relaxation's phases per side with their sweep counts for the grid, the
// seven phase times, the run time; "" when they all come in order,
// else the first one missing.
std::string paneling_lines(const std::string& output, int ni, int nj) {
  const float r = std::sqrt(static_cast<float>(ni * nj));
  const auto n = [&](float c, bool laplace) { return static_cast<int>(laplace ? r * c : r * c * 0.95f / 0.7f); };
  const auto line = [&](const char* label, int side, int count) {
    std::string l = label + shared::fmt("(2i5)", side, count);
    return l.substr(0, l.size() - 1);
  };
  std::vector<std::string> wanted = {" panhl ..."};
  for (int s = 1; s <= 2; ++s) wanted.push_back(line(" is,iterla,resrms,resmax=", s, n(5.0f, true)));
  wanted.push_back("npass=    1");
  for (int s = 1; s <= 2; ++s) wanted.push_back(line(" iside,itertm,resrms,resmax=", s, n(10.0f, false)));
  for (int s = 1; s <= 2; ++s) wanted.push_back(line(" iside,itergr,resrms,resmax=", s, n(30.0f, false)));
  wanted.push_back("npass=    2");
  for (int s = 1; s <= 2; ++s) wanted.push_back(line(" iside,itertm,resrms,resmax=", s, n(20.0f, false)));
  for (const char* t : {" panhl laplace run time = ", " panhl laplace project run time = ", " panhl tandm run time = ",
                        " panhl tandm project run time = ", " panhl grape run time = ",
                        " panhl grape control function run time = ", " panhl grape project run time = ",
                        " panhl run time = "})
    wanted.push_back(t);
  std::size_t k = 0;
  for (const std::string& l : lines_of(output))
    if (k < wanted.size() && l.rfind(wanted[k], 0) == 0) ++k;
  return k == wanted.size() ? "" : "missing: '" + wanted[k] + "'";
}

// The resmax of the last relaxation line.
float last_resmax(const std::string& output) {
  float last = -1.0f;
  for (const std::string& l : lines_of(output))
    if (l.rfind(" iside,itertm,resrms,resmax=", 0) == 0) last = std::stof(l.substr(l.size() - 13));
  return last;
}

// The output up to the paneling's last line.
std::string through_paneling(const std::string& output) {
  const std::size_t end = output.find(" panhl run time =");
  return output.substr(0, end == std::string::npos ? output.size() : end);
}

struct Built {
  TempDir dir{"tornev"};
  Result run(const Deck& d) {
    fs::create_directories(dir.path() / "cases");
    return run_tornev(d.text(), dir);
  }
};

TEST(HullPanelingRun, AWigleyDataSetIsPaneledAndWritten) {
  Built b;
  const WigleyCase w{2, true, 0.0f};
  boats::write_network_files(b.dir.path() / "nets", {{"wigley.hull", boats::wigley_network({}, 41, 21)}});
  const Result r = b.run(wigley_paneling_deck(w));
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(paneling_lines(r.output, w.iohl, w.johl), "") << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("warning in"), std::string::npos) << r.output;
  EXPECT_GE(last_resmax(r.output), 0.0f);
  EXPECT_LT(last_resmax(r.output), 1e-2f);
  EXPECT_TRUE(fs::exists(b.dir.path() / "cases" / "w1.g00"));
}

// The sample yacht at 6 knots heeled 15 degrees, sink and trim fixed: its
// hull's centreline curves pass around the roots of its forward rudder,
// keel and rudder. Its appendages are paneled too, their trailing wakes
// built, and its solver input written without a word of error.
TEST(HullPanelingRun, TheYachtAtSpeedAndHeelIsPaneled) {
  Built b;
  const boats::Yacht yacht = boats::make_yacht();
  boats::write_network_files(b.dir.path() / "nets", yacht.files);
  Deck d = yacht_deck(yacht, "nets", "0.0");
  d.set(2, 1, "2");  // heeled: both sides
  d.add_case("run1", {"10.1", "15.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
  const Result r = b.run(d);
  EXPECT_EQ(paneling_lines(r.output, 31, 11), "") << r.output;
  const std::string before = through_paneling(r.output);
  EXPECT_EQ(before.find("error"), std::string::npos) << r.output;
  EXPECT_EQ(before.find("warning in"), std::string::npos) << r.output;
  EXPECT_LT(last_resmax(r.output), 1e-2f);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(b.dir.path() / "cases" / "run1.g00")) << r.output;
}

// The yacht's hull alone at the same speed and heel: its data set ends
// with its solver input.
TEST(HullPanelingRun, TheYachtsHullAloneIsPaneledAndWritten) {
  Built b;
  const boats::Yacht yacht = boats::make_yacht();
  boats::write_network_files(b.dir.path() / "nets", {yacht.files[0]});
  Deck d = yacht_deck(yacht, "nets", "0.0");
  d.network_lines.clear();
  d.network_files.clear();
  d.network("yacht.hull", "hull", {31, 11});
  d.weight_options = "0 0 2 0 2 0 2 0 0";
  std::vector<std::string> weights;
  for (const std::string& w : d.weights)
    if (w.rfind("hull", 0) == 0 || w.rfind("mwlt", 0) == 0 || w.rfind("swlt", 0) == 0) weights.push_back(w);
  d.weights = weights;
  d.set(2, 1, "2");  // heeled: both sides
  d.add_case("run1", {"10.1", "15.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
  const Result r = b.run(d);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(paneling_lines(r.output, 31, 11), "") << r.output;
  EXPECT_EQ(r.output.find("error"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("warning in"), std::string::npos) << r.output;
  EXPECT_LT(last_resmax(r.output), 1e-2f);
  EXPECT_TRUE(fs::exists(b.dir.path() / "cases" / "run1.g00"));
}

// ------------------------------------------------------------ the solver

// The Wigley hull without its free surface: one-sided, its patch mirrored
// in the centreplane and the waterplane, a closed double body; two-sided,
// both patches, port with i falling. The solver's panels raise no warning
// and the uniform stream past the hull no drag beyond the panels'
// discretisation (the x force coefficient comes out about -1e-4).
TEST(HullPanelingSolver, TheSolverTakesTheWigleyDoubleBody) {
  for (int nsides : {1, 2}) {
    SCOPED_TRACE(nsides);
    Built b;
    const WigleyCase w{nsides, false, 0.0f};
    boats::write_network_files(b.dir.path() / "nets", {{"wigley.hull", boats::wigley_network({}, 41, 21)}});
    const Result r = b.run(wigley_paneling_deck(w));
    ASSERT_EQ(r.status, 0) << r.output;
    const Solved s = solve(b.dir.path() / "cases", "w1.g00");
    ASSERT_EQ(s.status, 0) << tail(s.output);
    EXPECT_EQ(s.output.find(" warning from panels"), std::string::npos);
    EXPECT_EQ(s.output.find("error"), std::string::npos);
    const float cfx = total_cfx(s.output);
    EXPECT_LT(std::fabs(cfx), 5e-4f) << s.output.substr(s.output.find(" total configuration"));
  }
}

}  // namespace
}  // namespace tornev::test
