// The sample yacht with its free surface, run by the built tornev and
// solved by the built solver, its keel's span load printed: two-sided at
// yaw +3, -3 and 0 degrees, and one-sided upright.  The foil roots' edge
// groups are read and counted by the solver, the side forces follow the
// yaw, and the hull holds the keel's root loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "solver_input_checks.hpp"
#include "solver_run.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {
namespace {

struct Solution {
  std::string input;  // the solver input written
  Solved solved;
  std::string spanload;  // the span load file the solve wrote
};

struct YachtRuns {
  Result run;
  std::map<std::string, Solution> cases;
};

// The yacht's deck with the free surface, the keel's span load asked for.
Deck root_edges_deck(const boats::Yacht& yacht) {
  Deck d = yacht_surface_deck(yacht, "nets");
  for (std::string& l : d.network_lines)
    if (l.rfind("keel ", 0) == 0) l.replace(5, 5, "    1");
  return d;
}

// Tornev on the deck, then the solver on each case's input in turn.
YachtRuns run_and_solve(Deck d, const std::vector<std::pair<std::string, std::string>>& yaws, bool solve_them) {
  const boats::Yacht yacht = boats::make_yacht();
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  std::filesystem::create_directories(dir.path() / "cases");
  for (const auto& [name, yaw] : yaws) d.add_case(name, {"10.1", "0.0", yaw, "0.0", "0.0", "0.0", "0.0"});
  YachtRuns y;
  y.run = run_tornev(d.text(), dir);
  for (const auto& [name, yaw] : yaws) {
    Solution& s = y.cases[name];
    s.input = read_file(dir.path() / "cases" / (name + ".g00"));
    if (!solve_them) continue;
    s.solved = solve(dir.path() / "cases", name + ".g00");
    s.spanload = read_file(dir.path() / "cases" / "spanload");
  }
  return y;
}

const YachtRuns& two_sided() {
  static const YachtRuns y = [] {
    const boats::Yacht yacht = boats::make_yacht();
    return run_and_solve(root_edges_deck(yacht), {{"yp", "3.0"}, {"ym", "-3.0"}, {"y0", "0.0"}}, true);
  }();
  return y;
}

// The number after " nedginmx =" in what the solver printed; -1 if none.
int edge_groups_counted(const std::string& output) {
  const std::size_t at = output.find(" nedginmx =");
  return at == std::string::npos ? -1 : std::stoi(output.substr(at + 11, 8));
}

// Chord times lift coefficient of each strip of the span load, root first.
std::vector<float> strip_loads(const std::string& spanload) {
  std::vector<float> loads;
  bool in_strips = false;
  for (const std::string& l : lines_of(spanload)) {
    if (l.find("chord") != std::string::npos && l.find("lift coef") != std::string::npos) {
      in_strips = true;
      continue;
    }
    if (!in_strips) continue;
    std::istringstream in(l);
    float v[6];
    for (float& x : v)
      if (!(in >> x)) return loads;
    loads.push_back(v[4] * v[5]);
  }
  return loads;
}

TEST(YachtRootEdges, EachYawedCaseIsSolvedWithTheEdgeGroupsItWasGiven) {
  const YachtRuns& y = two_sided();
  ASSERT_EQ(y.run.status, 0) << tail(y.run.output);
  // The rows of the root tables print no zero weight as -0.
  bool in_table = false;
  int rows = 0;
  for (const std::string& l : lines_of(y.run.output)) {
    if (l.rfind("tofoilport for ", 0) == 0 || l.rfind("tofoilstar for ", 0) == 0) {
      in_table = true;
    } else if (in_table && l.size() == 50 && l.find("xlamle") == std::string::npos) {
      ++rows;
      EXPECT_EQ(l.find("-0.00000"), std::string::npos) << l;
    } else if (l.find("xlamle") == std::string::npos) {
      in_table = false;
    }
  }
  EXPECT_GT(rows, 0);
  for (const auto& [name, s] : y.cases) {
    SCOPED_TRACE(name);
    ASSERT_EQ(s.solved.status, 0) << tail(s.solved.output);
    EXPECT_EQ(complaints(s.solved.output), std::vector<std::string>{});
    const Parsed p = parse(s.input);
    EXPECT_GT(p.groups.size(), 0u);
    EXPECT_EQ(edge_groups_counted(s.solved.output), static_cast<int>(p.groups.size()));
  }
}

TEST(YachtRootEdges, TheSideForcesAtOppositeYawsAreOppositeAndEqual) {
  const YachtRuns& y = two_sided();
  const std::string fs = " total configuration, fr=";
  const float plus = total_coefficient(y.cases.at("yp").solved.output, 3, fs);
  const float minus = total_coefficient(y.cases.at("ym").solved.output, 3, fs);
  const float upright = total_coefficient(y.cases.at("y0").solved.output, 3, fs);
  ASSERT_FALSE(std::isnan(plus) || std::isnan(minus) || std::isnan(upright));
  EXPECT_GT(std::fabs(plus), 0.01f);
  EXPECT_NEAR(plus, -minus, 0.01f * std::fabs(plus));
  EXPECT_LT(std::fabs(upright), 0.01f * std::fabs(plus));
}

TEST(YachtRootEdges, TheHullHoldsTheKeelRootLoaded) {
  const YachtRuns& y = two_sided();
  for (const char* name : {"yp", "ym"}) {
    SCOPED_TRACE(name);
    const std::vector<float> loads = strip_loads(y.cases.at(name).spanload);
    ASSERT_GT(loads.size(), 2u) << y.cases.at(name).spanload;
    float largest = 0;
    for (float l : loads) largest = std::max(largest, std::fabs(l));
    EXPECT_GE(std::fabs(loads.front()), 0.5f * largest) << y.cases.at(name).spanload;
  }
}

TEST(YachtRootEdges, OneSidedTheSolverReadsTheImageGroupsWithoutWakes) {
  const boats::Yacht yacht = boats::make_yacht();
  Deck d = root_edges_deck(yacht);
  d.set(2, 1, "1");
  const YachtRuns y = run_and_solve(d, {{"y0", "0.0"}}, false);
  ASSERT_EQ(y.run.status, 0) << tail(y.run.output);
  const std::string& input = y.cases.at("y0").input;
  const Reading r = read_by_solver(input);
  ASSERT_EQ(r.status, 0) << tail(r.output);
  EXPECT_EQ(complaints(r.output), std::vector<std::string>{});
  const Parsed p = parse(input);
  ASSERT_GT(p.groups.size(), 0u);
  for (const Parsed::Group& g : p.groups) EXPECT_EQ(g.wakes, std::vector<std::string>{}) << g.edge;
  // Each root edge once, where two-sided has it on both sides.
  EXPECT_EQ(2 * p.groups.size(), parse(two_sided().cases.at("y0").input).groups.size());
}

}  // namespace
}  // namespace tornev::test
