// What the job says of its cases' results: the figures of a record in the
// deck's units and a pass's verdict and surface change, read alone; the
// figures of a converged case's last solver run in its summary and in the
// pass lines, against the case's forces-and-moments file read here line by
// line; and a new loop that finds the files of an earlier run in its case
// folder, which says so at its start and, when the case converges on them,
// says in its summary that no solver run of this loop preceded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "job_folder.hpp"
#include "results.hpp"
#include "summary.hpp"
#include "shared/fm_layout.hpp"
#include "shared/wake_integration.hpp"
#include "support/run.hpp"

namespace queue::test {
namespace {

using shared::testing::lines_of;

// A record of the forces file as its lines stand: the attitude line's
// speed, sink and trim, the static set's x force and the x force
// coefficient of the solver's pressure loads; solved when the solver's
// lines follow.
struct Record {
  float speed = 0, sink = 0, trim = 0, static_x = 0, pressure_x = 0;
  bool solved = false;
};

float first_value(const std::string& line) { return std::stof(line); }

// The records of a file written with ifm 1 (no component lines, no
// waterline line) and the solver's viscous zeros: the head of 7 lines, then
// 5 lines of the preprocessor and 2 of the solver a record.
std::vector<Record> records_of(const fs::path& file) {
  const std::vector<std::string> lines = lines_of(shared::testing::read_file(file));
  EXPECT_GE(lines.size(), 7u);
  EXPECT_EQ(std::stoi(lines.at(0).substr(70, 8)), 1) << "the file is laid out for ifm 1";
  std::vector<Record> records;
  for (std::size_t k = shared::fm::head_lines(1); k + 5 <= lines.size();) {
    Record r;
    std::istringstream attitude(lines[k]);
    float heel, yaw, dkeel, drudr;
    attitude >> r.speed >> heel >> yaw >> dkeel >> drudr >> r.sink >> r.trim;
    r.static_x = first_value(lines[k + 4]);
    k += 5;
    if (k + 2 <= lines.size() && lines[k].find('E') != std::string::npos) {
      r.solved = true;
      r.pressure_x = first_value(lines[k + 1]);
      k += 2;
    }
    records.push_back(r);
  }
  return records;
}

// The numbers of a results line: "wave resistance R lb, Cw C (on the
// wetted area at rest, A ft^2), sink S ft down, trim T degrees stern down".
struct Quoted {
  float resistance = 0, cw = 0, area = 0, sink = 0, trim = 0;
  bool read = false;
};

Quoted quoted(const std::string& text, const std::string& after) {
  Quoted q;
  const std::size_t at = text.find(after);
  if (at == std::string::npos) return q;
  char sink_way[8] = "", trim_way[8] = "";
  q.read = std::sscanf(text.c_str() + at + after.size(),
                       "wave resistance %g lb, Cw %g (on the wetted area at rest, %g ft^2), sink %g ft %7s trim %g "
                       "degrees %7s",
                       &q.resistance, &q.cw, &q.area, &q.sink, sink_way, &q.trim, trim_way) == 7;
  if (std::string(sink_way) == "up,") q.sink = -q.sink;
  if (std::string(trim_way) == "bow") q.trim = -q.trim;
  return q;
}

TEST(JobResults, TheSummaryQuotesTheLastSolverRunFromTheForcesFile) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  f.write("wigley.deck", d.text());
  f.env["CFX"] = "2.5E-03";
  const Job j = f.run({"wigley.deck"});
  ASSERT_EQ(j.status, 0) << j.output;

  // Passes 1 and 2 ran the solver; pass 3 found the case converged.
  const std::vector<Record> records = records_of(f.path("cases/run1.fm"));
  ASSERT_EQ(records.size(), 2u);
  ASSERT_TRUE(records[1].solved);
  const Record& r = records[1];
  EXPECT_NE(r.static_x, 0.0f) << "the hydrostatic pressure has an x force at the cut waterline";
  const float density = std::stof(d.cards.at(6).at(4)), sref = std::stof(d.cards.at(5).at(3));
  const float resistance = r.static_x + r.pressure_x * 0.5f * density * r.speed * r.speed * sref;

  const std::string summary = f.read("wigley.deck.passes/summary");
  const Quoted q = quoted(summary, "run1: converged in pass 3\n  from the solver run of pass 2: ");
  ASSERT_TRUE(q.read) << summary;
  EXPECT_NEAR(q.resistance, resistance, 1e-4 * std::fabs(resistance)) << summary;
  EXPECT_NEAR(q.sink, r.sink, 1e-5) << summary;
  EXPECT_NEAR(q.trim, r.trim, 1e-4) << summary;
  EXPECT_GT(q.sink, 0.0f) << "the Wigley floats lower at its weight than its design draft";
  // Cw on the wetted area at rest that the line names.
  EXPECT_NEAR(q.cw, resistance / (0.5f * density * r.speed * r.speed * q.area), 1e-4 * std::fabs(q.cw)) << summary;
  EXPECT_NEAR(q.area, 15.07f, 0.05f) << summary;

  // Each pass's line has the figures of its own solver run.
  for (int k : {1, 2}) {
    const Record& p = records[static_cast<std::size_t>(k - 1)];
    const Quoted line = quoted(j.output, "pass " + std::to_string(k) + ": run1: ");
    ASSERT_TRUE(line.read) << j.output;
    EXPECT_NEAR(line.sink, p.sink, 1e-5) << j.output;
    EXPECT_NEAR(line.trim, p.trim, 1e-4) << j.output;
  }
  EXPECT_NE(j.output.find("pass 3: run1: sink and trim converged, no data set created\n"),
            std::string::npos)
      << j.output;
}

TEST(JobResults, ANewLoopOnTheFilesOfAnEarlierRunSaysSo) {
  SubmitFolder f;
  Deck d = wigley_deck();
  add_case(d, "run1", "2.0");
  f.write("wigley.deck", d.text());
  const Job first = f.run({"wigley.deck"});
  ASSERT_EQ(first.status, 0) << first.output;
  EXPECT_EQ(first.output.find("files of an earlier run"), std::string::npos) << first.output;

  // The record of passes removed, the deck submitted anew.
  fs::remove_all(f.path("wigley.deck.passes"));
  const Job again = f.run({"wigley.deck"});
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_NE(again.output.find("case run1: the case folder holds files of an earlier run, which pass 1 starts from: "
                              "cases/run1.t01, cases/run1.fm; to start from flat water, empty the case folder or "
                              "give the deck a new one\n"),
            std::string::npos)
      << again.output;
  const std::string summary = f.read("wigley.deck.passes/summary");
  EXPECT_NE(summary.find("run1: converged in pass 1, without a solver run in this loop (on the files of an earlier "
                         "run)\n  from the last solver run in cases/run1.fm: wave resistance "),
            std::string::npos)
      << summary;
}

// The figures of a record in the deck's units and with their signs: sink
// positive down, trim positive stern down; the x force of the static set
// and the pressure loads' on sref at the record's speed added.
TEST(JobSummary, TheFiguresOfARecordAreInTheDecksUnitsWithTheirSigns) {
  tornev::FmRecord r;
  r.attitude[0] = 5.0f;    // speed
  r.attitude[5] = -0.01f;  // sink: the boat rose
  r.attitude[6] = -0.1f;   // trim: bow down
  r.stat[0] = -0.05f;
  r.pressure[0] = 0.002f;
  job::DeckFacts feet;
  feet.density = 2.0f;
  feet.sref = 10.0f;
  feet.grav = 32.174f;
  // -0.05 + 0.002 x (0.5 x 2 x 5^2) x 10 = 0.45; on 20 ft^2, Cw 0.45 / 500.
  EXPECT_FLOAT_EQ(job::wave_resistance(r, feet), 0.45f);
  EXPECT_EQ(job::figures(r, feet, 20.0f),
            "wave resistance 4.5000E-01 lb, Cw 9.0000E-04 (on the wetted area at rest, 20.0000 ft^2), sink 0.01000 ft "
            "up, trim 0.1000 degrees bow down");
  job::DeckFacts metres = feet;
  metres.grav = 9.81f;
  r.attitude[5] = 0.02f;
  r.attitude[6] = 0.3f;
  EXPECT_EQ(job::figures(r, metres, std::nullopt),
            "wave resistance 4.5000E-01 N, sink 0.02000 m down, trim 0.3000 degrees stern down");
}

// At a yaw the resistance is taken along the onset flow (cos, 0, sin) and
// the side force across it, each set in its unit: the static set in
// forces, the pressure and viscous sets on q sref (moments also on
// xlboat); a run with foils names the pressure's resistance for what it
// holds and adds the Trefftz plane's induced drag, the viscous resistance
// and the side force.
TEST(JobSummary, AtAYawTheLoadsAreTakenInTheFlowsAxes) {
  tornev::FmRecord r;
  r.ifm = 3;
  r.attitude[0] = 10.0f;  // speed: q sref = 0.5 x 2 x 100 x 10 = 1000
  r.attitude[2] = 30.0f;  // yaw
  r.stat[0] = -10.0f, r.stat[2] = 20.0f, r.stat[3] = -500.0f, r.stat[4] = 5.0f;
  r.pressure[0] = 0.1f, r.pressure[2] = 0.4f, r.pressure[3] = 0.01f, r.pressure[4] = 0.002f;
  r.viscous[0] = 0.05f, r.viscous[3] = 0.001f;
  r.comp[0][0] = 0.04f, r.comp[5][0] = 0.01f;
  job::DeckFacts d;
  d.density = 2.0f, d.sref = 10.0f, d.grav = 32.174f, d.xlboat = 4.0f, d.nsides = 2, d.ivisc = -1;
  const job::Loads l = job::loads_of(r, d);
  const float c = std::cos(3.14159265f / 6), s = std::sin(3.14159265f / 6);
  EXPECT_FLOAT_EQ(l.q_sref, 1000.0f);
  EXPECT_NEAR(l.pressure, 90.0f * c + 420.0f * s, 1e-3f);
  EXPECT_NEAR(l.viscous, 50.0f * c, 1e-4f);
  EXPECT_NEAR(l.side, 420.0f * c - 140.0f * s, 1e-3f);
  EXPECT_NEAR(l.heeling, 0.011f * 4000.0f, 1e-3f);
  EXPECT_FLOAT_EQ(l.righting, -500.0f);
  EXPECT_NEAR(l.yawing, 5.0f + 0.002f * 4000.0f, 1e-4f);
  EXPECT_NEAR(l.viscous_of[0], 40.0f * c, 1e-4f);
  EXPECT_NEAR(l.viscous_of[5], 10.0f * c, 1e-4f);
  EXPECT_FLOAT_EQ(job::wave_resistance(r, d), l.pressure);
  const std::array<float, 3> trefftz{0.002f, 0.0f, 0.3f};
  EXPECT_EQ(job::lift_figures(r, d, trefftz),
            "induced drag (Trefftz plane) 2.0000E+00 lb, viscous resistance 4.3301E+01 lb, side force 2.9373E+02 lb");
  EXPECT_EQ(job::figures(r, d, std::nullopt, true).rfind("pressure resistance (wave and induced) ", 0), 0u);
  const std::vector<std::string> table = job::forces_table(r, d, trefftz);
  ASSERT_EQ(table.size(), 12u);
  // 90 cos 30 + 420 sin 30 = 287.94 and 43.30: 331.24 lb.
  EXPECT_EQ(table[6], "  total resistance                             3.3124E+02 lb      3.3124E-01");
  EXPECT_EQ(table[9], "  heeling moment (dynamic and viscous)         4.4000E+01 lb ft   1.1000E-02");
  // Without viscous loads, one side and no wakes, nothing is added.
  d.nsides = 1, d.ivisc = 0;
  EXPECT_EQ(job::lift_figures(r, d, std::nullopt), "");
}

// The Trefftz plane's totals are read from the solver's printed output
// and are quoted only when sound: not when the solver warned that a
// wake's trace lies across an image plane, nor with a negative induced
// drag.
TEST(JobSummary, TheTrefftzPlanesTotalsAreQuotedOnlyWhenSound) {
  const std::string totals = std::string(shared::kWakeTotalsHeading) +
                             "\n\n           cfxw         cfyw         cfzw\n"
                             "        0.38994E-03 -0.69388E-02  0.22669E-01\n";
  const std::optional<std::array<float, 3>> t = job::trefftz_totals(totals);
  ASSERT_TRUE(t.has_value());
  EXPECT_FLOAT_EQ((*t)[0], 0.38994E-03f);
  EXPECT_FLOAT_EQ((*t)[2], 0.22669E-01f);
  EXPECT_EQ(job::sound_trefftz_totals(totals), t);
  const std::string crossing = " warning in wakint: wake network   17 rudr wake:     1 trace points on the far side "
                               "of the image plane y = ysym, the farthest j=    1 by  1.4410E-01" +
                               std::string(shared::kWakeImagesCross) + "\n" + totals;
  EXPECT_TRUE(job::trefftz_totals(crossing).has_value());
  EXPECT_FALSE(job::sound_trefftz_totals(crossing).has_value());
  std::string negative = totals;
  negative.replace(negative.find("0.38994E-03"), 11, "-.38994E-03");
  EXPECT_TRUE(job::trefftz_totals(negative).has_value());
  EXPECT_FALSE(job::sound_trefftz_totals(negative).has_value());
  EXPECT_FALSE(job::sound_trefftz_totals("no wakes\n").has_value());
}

// A pass's verdict and the surface's change, from tornev's lines of the
// case.
TEST(JobSummary, APassesVerdictAndSurfaceChangeAreReadFromItsCasesLines) {
  const std::string output =
      "wigley: yfsrms=  0.98487E-04 yfsmax= -0.29162E-03 at iside=    2 i=   16 j=    1\n"
      "wigley: pfsrms=  0.1E-04 pfsmax=  0.2E-03 at iside=    1 i=    3 j=    4\n"
      "other: yfsrms=  0.1E-01 yfsmax=  0.2E-01 at iside=    1 i=    1 j=    1\n"
      "wigley: surface shape converged, sink and trim converged, no data set created\n";
  const job::PassVerdict v = job::pass_verdict(output, "wigley");
  EXPECT_EQ(v.verdict, "surface shape converged, sink and trim converged, no data set created");
  ASSERT_TRUE(v.yfsmax.has_value());
  EXPECT_EQ(job::surface_change(v, false), "yfsmax -2.9162E-04 at side 2, i 16, j 1");
  EXPECT_EQ(job::surface_change(v, true), "yfsrms 9.8487E-05, yfsmax -2.9162E-04 at side 2, i 16, j 1");
  EXPECT_EQ(job::pass_verdict(output, "other").verdict, "");
}

// The figures' own test over the last three solver runs: a case whose
// resistance, sink and trim hold within 0.5 %, 0.5 % and 0.002 degrees
// converges; one whose resistance still falls 1 % a pass, or whose trim
// walks 0.002 degrees, does not, whatever tornev said, and the summary
// says so; with fewer than three solver runs the job cannot tell.
TEST(JobSummary, AConvergedCaseWhoseFiguresStillMoveIsNotConverged) {
  job::DeckFacts d;
  d.density = 2.0f, d.sref = 10.0f, d.grav = 32.174f;
  const auto run = [](float static_x, float sink, float trim) {
    tornev::FmRecord r;
    r.attitude[0] = 5.0f, r.attitude[5] = sink, r.attitude[6] = trim;
    r.stat[0] = static_x;
    r.pressure[0] = 0.002f;  // 0.5 on q sref
    return r;
  };
  const struct {
    const char* what;
    std::vector<tornev::FmRecord> runs;
    bool holds;
  } rows[] = {
      {"steady", {run(1.0f, 0.1f, 0.2f), run(1.0f, 0.1f, 0.2f), run(1.002f, 0.1002f, 0.2015f), run(1.004f, 0.1003f, 0.201f)}, true},
      {"falling resistance", {run(1.0f, 0.1f, 0.2f), run(0.985f, 0.1f, 0.2f), run(0.97f, 0.1f, 0.2f)}, false},
      {"sinking", {run(1.0f, 0.100f, 0.2f), run(1.0f, 0.1004f, 0.2f), run(1.0f, 0.1008f, 0.2f)}, false},
      {"walking trim", {run(1.0f, 0.1f, 0.200f), run(1.0f, 0.1f, 0.201f), run(1.0f, 0.1f, 0.2021f)}, false},
      {"two runs", {run(1.0f, 0.1f, 0.2f), run(0.5f, 0.1f, 0.3f)}, true},
  };
  for (const auto& row : rows) {
    const job::FiguresChange f = job::figures_change(row.runs, d);
    EXPECT_EQ(f.holds(), row.holds) << row.what;
    EXPECT_EQ(f.runs, std::min<int>(3, static_cast<int>(row.runs.size()))) << row.what;
  }
  const job::FiguresChange f = job::figures_change(rows[1].runs, d);
  // Resistance 1.0 + 0.5 ... 0.97 + 0.5: 0.03 of 1.47.
  EXPECT_NEAR(f.resistance, 0.03f / 1.47f, 1e-5f);
  EXPECT_EQ(job::figures_change_text(f),
            "over its last 3 solver runs the resistance changed by 2.04 %, the sink by 0.00 % and the trim by "
            "0.0000 degrees (the job takes a case as converged when they stay within 0.5 %, 0.5 % and 0.002 "
            "degrees over 3 runs)");
  job::CaseRecord c;
  c.name = "yacht";
  c.fate = job::CaseRecord::Fate::unsettled;
  c.pass = 8;
  c.results = {job::figures_change_text(f)};
  EXPECT_EQ(job::summary_text("deck", {c}),
            "summary of deck\nyacht: not converged: tornev's tests were met in pass 8, but the figures of its last "
            "solver runs still move\n  " + job::figures_change_text(f) + "\n1 of 1 cases did not converge\n");
  EXPECT_FALSE(job::all_converged({c}));
}

}  // namespace
}  // namespace queue::test
