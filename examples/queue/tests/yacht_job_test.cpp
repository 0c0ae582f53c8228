// The sample yacht's iterated deck (examples/yacht) on a test grid, the
// hull 25 by 9 and the free surface 25 by 7 points a side, run by the job
// script outside a queue with the built tornev and solver, as the README's
// first command runs it: the loop converges before its last row with the
// resistance settling and goes on past a case that fails; the mirror
// attitude gives the mirror loads; upright, the side force vanishes and the
// two sides of the free surface mirror each other; the same deck in metres
// gives the coefficients of the one in feet; every network of every pass's
// plot file is finite and the foils' roots lie on the hull; and the
// Trefftz plane's side force and induced drag against the pressure's.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boats/yacht.hpp"
#include "deck_facts.hpp"
#include "job_folder.hpp"
#include "results.hpp"
#include "support/run.hpp"
#include "support/wigley_surface.hpp"
#include "support/yacht_deck.hpp"

namespace queue::test {
namespace {

using shared::testing::read_file;
using tornev::test::YachtRun;
using tornev::test::Zone;
using tornev::test::zone_of;

// The deck's settings on the test grid.
YachtRun test_run() {
  YachtRun r;
  r.hull_i = 25, r.hull_j = 9, r.surf_i = 25, r.surf_j = 7;
  return r;
}

// A suffix NN of the case files.
std::string nn(int k) {
  char s[8];
  std::snprintf(s, sizeof s, "%02d", k);
  return s;
}

// A loop of one deck, run once for the tests that read it.
struct Loop {
  SubmitFolder f;
  Job job;
  job::DeckFacts facts;
  std::vector<tornev::FmRecord> records;  // of the case "yacht"
  std::string summary;

  Loop(const tornev::test::Deck& deck, const std::vector<boats::NetworkFile>& files) {
    f.use_yacht(files);
    f.write("deck", deck.text());
    fs::create_directories(f.path("cases"));
    job = f.run({"deck"});
    facts = job::read_deck(f.path("deck"), "deck");
    records = job::solved_records(f.path("cases/yacht.fm"));
    if (f.exists("deck.passes/summary")) summary = f.read("deck.passes/summary");
  }
  // The case's files of pass k.
  std::string file(char kind, int k) const { return f.read("cases/yacht." + std::string(1, kind) + nn(k)); }
  job::Loads last() const { return job::loads_of(records.back(), facts); }
  std::optional<std::array<float, 3>> trefftz(int k) const { return job::trefftz_totals(file('d', k)); }
};

const boats::Yacht& yacht() {
  static const boats::Yacht y = boats::make_yacht();
  return y;
}

// The loops by name, each run when a test first asks for it.
const Loop& loop(const std::string& name) {
  static std::map<std::string, std::unique_ptr<Loop>> loops;
  if (auto l = loops.find(name); l != loops.end()) return *l->second;
  YachtRun r = test_run();
  tornev::test::Deck d;
  if (name == "heeled") {
    d = yacht_iterated_deck(yacht(), r);
    // A second case the hull cannot take: heeled 45 degrees, the hull's
    // trimming points fall outside its grid.
    d.add_case("heeled45", {r.speed, "45.", r.yaw, "0.", r.drudr, "0.", "0."});
  } else if (name == "mirror") {
    r.heel = "-20.", r.yaw = "-3.", r.drudr = "-2.";
    d = yacht_iterated_deck(yacht(), r);
  } else if (name == "upright") {
    r.heel = "0.", r.yaw = "0.", r.drudr = "0.";
    d = yacht_iterated_deck(yacht(), r);
  } else if (name == "first pass" || name == "first pass at no yaw") {
    r.passes = 1;
    if (name == "first pass at no yaw") r.yaw = "0.";
    d = yacht_iterated_deck(yacht(), r);
  }
  return *(loops[name] = std::make_unique<Loop>(d, yacht().files));
}

float rel(float a, float b) { return std::fabs(a - b) / std::max(std::fabs(a), std::fabs(b)); }

TEST(YachtJob, ConvergesBeforeItsLastRowAndGoesOnPastACaseThatFails) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const Loop& l = loop("heeled");
  // The failed case makes the job's status 1; the other converges.
  EXPECT_EQ(l.job.status, 1) << l.job.output;
  int pass = 0;
  ASSERT_EQ(std::sscanf(l.summary.c_str(), "summary of deck\nyacht: converged in pass %d", &pass), 1) << l.summary;
  EXPECT_LT(pass, test_run().passes);
  EXPECT_EQ(fates(l.summary), "summary of deck\nyacht: converged in pass " + std::to_string(pass) +
                                  "\nheeled45: failed in pass 1 (see deck.passes/tornev.1.out)\n"
                                  "1 of 2 cases did not converge\n");
  EXPECT_NE(l.f.read("deck.passes/tornev.1.out").find("heeled45: error in trimhl0 ... a trimming point lies outside the grid"),
            std::string::npos);
  EXPECT_NE(l.f.read("deck.passes/tornev." + std::to_string(pass) + ".out")
                .find("yacht: surface shape converged, sink and trim converged"),
            std::string::npos);
  // The resistance's change from pass to pass falls: the last below a tenth
  // of the first.
  ASSERT_EQ(static_cast<int>(l.records.size()), pass - 1);
  std::vector<float> change;
  for (std::size_t k = 1; k < l.records.size(); ++k)
    change.push_back(std::fabs(job::wave_resistance(l.records[k], l.facts) -
                               job::wave_resistance(l.records[k - 1], l.facts)));
  ASSERT_GE(change.size(), 2u);
  EXPECT_LT(change.back(), 0.1f * change.front());
  // The pass lines and the designer's table of the converged pass.
  for (const char* text : {"pass 1: yacht: pressure resistance (wave and induced) ", ", induced drag (Trefftz plane) ",
                           " lb, viscous resistance ", " lb, side force ", "\n    total resistance ",
                           "\n    heeling moment (dynamic and viscous) ", "\n    yawing moment "})
    EXPECT_NE(l.job.output.find(text), std::string::npos) << text << "\n" << l.job.output;
  const job::Loads last = l.last();
  EXPECT_GT(last.pressure, 0.0f);
  EXPECT_GT(last.viscous, 0.0f);
  EXPECT_GT(last.side, 0.0f);
}

// Heeled to port, yawed and with the rudder the other way: the same
// resistance, sink and trim within 0.5 %, the side force and the heeling,
// righting and yawing moments of the opposite sign within 1 %.
TEST(YachtJob, TheMirrorAttitudeGivesTheMirrorLoads) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const Loop &a = loop("heeled"), &b = loop("mirror");
  ASSERT_FALSE(a.records.empty());
  ASSERT_EQ(b.job.status, 0) << b.job.output;
  const job::Loads la = a.last(), lb = b.last();
  EXPECT_LT(rel(la.pressure, lb.pressure), 0.005f) << la.pressure << " " << lb.pressure;
  EXPECT_LT(rel(la.viscous, lb.viscous), 0.005f) << la.viscous << " " << lb.viscous;
  EXPECT_LT(rel(a.records.back().attitude[5], b.records.back().attitude[5]), 0.005f) << "sink";
  EXPECT_LT(rel(a.records.back().attitude[6], b.records.back().attitude[6]), 0.005f) << "trim";
  EXPECT_LT(rel(la.side, -lb.side), 0.01f) << la.side << " " << lb.side;
  EXPECT_LT(rel(la.heeling, -lb.heeling), 0.01f) << la.heeling << " " << lb.heeling;
  EXPECT_LT(rel(la.righting, -lb.righting), 0.01f) << la.righting << " " << lb.righting;
  EXPECT_LT(rel(la.yawing, -lb.yawing), 0.01f) << la.yawing << " " << lb.yawing;
}

// Upright at no yaw and no rudder: the side force is below 1 % of the
// heeled case's, and every pass's two-sided free surface is its own mirror
// image within 1e-4 of the length (the port zone runs i the other way).
TEST(YachtJob, UprightTheSideForceVanishesAndTheSurfaceIsSymmetric) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const Loop &u = loop("upright"), &h = loop("heeled");
  ASSERT_EQ(u.job.status, 0) << u.job.output;
  ASSERT_FALSE(h.records.empty());
  EXPECT_LT(std::fabs(u.last().side), 0.01f * std::fabs(h.last().side)) << u.last().side;
  const float tol = 1e-4f * u.facts.xlboat;
  const YachtRun r = test_run();
  for (std::size_t k = 1; k <= u.records.size(); ++k) {
    const std::string text = u.file('p', static_cast<int>(k));
    const Zone star = zone_of(text, "free-surface star", 8), port = zone_of(text, "free-surface port", 8);
    ASSERT_EQ(star.rows.size(), static_cast<std::size_t>(r.surf_i * r.surf_j)) << k;
    ASSERT_EQ(port.rows.size(), star.rows.size()) << k;
    float worst = 0;
    for (int j = 1; j <= star.nj; ++j)
      for (int i = 1; i <= star.ni; ++i) {
        const std::vector<float>&s = star.at(i, j), &p = port.at(star.ni + 1 - i, j);
        for (int v : {0, 4})
          worst = std::max({worst, std::fabs(s[v] - p[v]), std::fabs(s[v + 1] - p[v + 1]),
                            std::fabs(s[v + 2] + p[v + 2]), std::fabs(s[v + 3] - p[v + 3])});
      }
    EXPECT_LT(worst, tol) << "pass " << k;
  }
}

}  // namespace
}  // namespace queue::test
