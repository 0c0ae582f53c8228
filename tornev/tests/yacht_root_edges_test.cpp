// The sample yacht with its free surface, its pass run in this process and
// each data set solved by the built solver, its keel's span load printed:
// two-sided at yaw +3, -3 and 0 degrees after a case whose keel trailing
// edge is lost, and one-sided upright. The foil roots' edge groups are read
// and counted by the solver, the side forces follow the yaw, the hull holds
// the keel's root loaded, and the lost trailing edge abandons its case
// alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "phases.hpp"
#include "solver_input_checks.hpp"
#include "solver_run.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {
namespace {

struct RootEdgesSolution {
  std::string input;  // the solver input written
  Solved solved;
  std::string spanload;  // the span load file the solve wrote
};

struct YachtRuns {
  int status = 0;
  std::string printed;
  std::map<std::string, RootEdgesSolution> cases;
};

// The yacht's deck with the free surface, the keel's span load asked for.
Deck root_edges_deck(const boats::Yacht& yacht, const std::filesystem::path& dir) {
  Deck d = yacht_surface_deck(yacht, (dir / "nets").string());
  d.outdir = (dir / "cases").string();
  for (std::string& l : d.network_lines)
    if (l.rfind("keel ", 0) == 0) l.replace(5, 5, "    1");
  return d;
}

// The keel's trailing edge on no zone: off the bottom, and every point of
// the bottom and aft stem lists off the root put at its last station, so
// that the walk reads them all and ends beyond the keel's zones.
void lose_the_keel_trailing_edge(State& t) {
  t.itopol(ihlbotklte) = 0;
  t.rtopol(uhlbotklte) = -1.0f;
  const auto last = static_cast<float>(t.isizes.iokl);
  for (int side = 1; side <= 2; ++side) {
    for (auto [list, n] : {std::pair{ptr::msgklhb, t.isizes.iohl}, std::pair{ptr::msgklha, t.isizes.johl}}) {
      const auto a = t.reals(list.side(side), n);
      for (int k = 1; k <= n; ++k)
        if (a(k) < 1.0f) a(k) = last;
    }
  }
}

// The pass on the deck with its cases at the yaws in this process, the
// keel's trailing edge lost as the case `lost` writes its solver input;
// then the solver on each case's input in turn.
YachtRuns run_and_solve(const std::function<void(Deck&)>& change,
                        const std::vector<std::pair<std::string, std::string>>& yaws, bool solve_them,
                        const std::string& lost = "") {
  YachtInProcess p;
  std::filesystem::create_directories(p.dir.path() / "cases");
  Deck d = root_edges_deck(p.yacht, p.dir.path());
  change(d);
  for (const auto& [name, yaw] : yaws) d.add_case(name, {"10.1", "0.0", yaw, "0.0", "0.0", "0.0", "0.0"});
  p.start(d);
  YachtRuns y;
  p.out.tap.hook = [&](const std::string& l) {
    if (!lost.empty() && l.rfind(lost + ": new .gxx file is ", 0) == 0) lose_the_keel_trailing_edge(*p.state);
  };
  y.status = execute(*p.state);
  p.out.tap.hook = nullptr;
  y.printed = p.output();
  for (const auto& [name, yaw] : yaws) {
    const std::filesystem::path file = p.dir.path() / "cases" / (name + ".g00");
    if (!std::filesystem::exists(file)) continue;
    RootEdgesSolution& s = y.cases[name];
    s.input = read_file(file);
    if (!solve_them) continue;
    s.solved = solve(p.dir.path() / "cases", name + ".g00");
    s.spanload = read_file(p.dir.path() / "cases" / "spanload");
  }
  return y;
}

// The case "lost" first, then the three yaws.
const YachtRuns& two_sided() {
  static const YachtRuns y =
      run_and_solve([](Deck&) {}, {{"lost", "3.0"}, {"yp", "3.0"}, {"ym", "-3.0"}, {"y0", "0.0"}}, true, "lost");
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
  ASSERT_EQ(y.status, 0) << tail(y.printed);
  ASSERT_EQ(y.cases.size(), 3u) << tail(y.printed);
  // The rows of the root tables print no zero weight as -0.
  bool in_table = false;
  int rows = 0;
  for (const std::string& l : lines_of(y.printed)) {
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
  const YachtRuns y = run_and_solve([](Deck& d) { d.set(2, 1, "1"); }, {{"y0", "0.0"}}, false);
  ASSERT_EQ(y.status, 0) << tail(y.printed);
  ASSERT_EQ(y.cases.count("y0"), 1u) << tail(y.printed);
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

// A keel trailing edge on none of its zones abandons its case alone: no
// solver input, and the next case is written.
TEST(YachtRootEdges, ATrailingEdgeOnNoZoneAbandonsItsCaseAlone) {
  const YachtRuns& y = two_sided();
  EXPECT_EQ(y.cases.count("lost"), 0u);
  const std::string lost =
      "error in tofoilport: could not locate foil te\n"
      "lost: error ... the keel trailing edge lies on none of its boundary zones, no .gxx file written\n";
  const std::size_t at = y.printed.find(lost);
  ASSERT_NE(at, std::string::npos) << tail(y.printed);
  EXPECT_NE(y.printed.find("yp: new .gxx file is ", at), std::string::npos);
}

}  // namespace
}  // namespace tornev::test
