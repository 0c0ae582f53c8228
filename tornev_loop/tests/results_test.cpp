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
#include "notices.hpp"
#include "results.hpp"
#include "summary.hpp"
#include "support/temp_dir.hpp"
#include "shared/fm_layout.hpp"
#include "shared/verdicts.hpp"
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

// The numbers that a summary quotes of a converged case: "from the solver
// run of pass K: sink (down) S ft, trim (bow up) T degrees", the area S of
// its coefficients, and the wave resistance R with its coefficient C.
struct Quoted {
  float resistance = 0, cw = 0, area = 0, sink = 0, trim = 0;
  bool read = false;
};

Quoted quoted(const std::string& text, const std::string& after) {
  Quoted q;
  const std::size_t at = text.find(after);
  if (at == std::string::npos) return q;
  const std::size_t area = text.find("S = ", at), wave = text.find("wave resistance (of the pressure)", at);
  if (area == std::string::npos || wave == std::string::npos) return q;
  q.read = std::sscanf(text.c_str() + at + after.size(), "sink (down) %g ft, trim (bow up) %g degrees", &q.sink,
                       &q.trim) == 2 &&
           std::sscanf(text.c_str() + area, "S = %g ft^2", &q.area) == 1 &&
           std::sscanf(text.c_str() + wave, "wave resistance (of the pressure) %g lb %g", &q.resistance, &q.cw) == 2;
  return q;
}

// The pass table's row of a pass for a case, one-sided: the resistance,
// the sink and the trim; none read when there is no such row.
struct Row {
  float resistance = 0, sink = 0, trim = 0;
  std::string rest;  // the surface's change and the verdict
  bool read = false;
};

Row row_of(const std::string& output, int pass, const std::string& name) {
  for (const std::string& l : lines_of(output)) {
    Row r;
    int k = 0, used = 0;
    char n[64] = "";
    if (std::sscanf(l.c_str(), "%d %63s %g - %g %g %n", &k, n, &r.resistance, &r.sink, &r.trim, &used) != 5 ||
        k != pass || n != name)
      continue;
    r.rest = l.substr(static_cast<std::size_t>(used));
    r.read = true;
    return r;
  }
  return {};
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
  EXPECT_NE(summary.find("run1: converged in pass 3\n  the case as tornev read it: speed 2 ft/s (1.18 knots, Froude "
                         "number 0.112), heel 0, yaw 0, keel 0, rudder 0 degrees\n"),
            std::string::npos)
      << summary;
  const Quoted q = quoted(summary, "\n  from the solver run of pass 2: ");
  ASSERT_TRUE(q.read) << summary;
  EXPECT_NEAR(q.resistance, resistance, 1e-4 * std::fabs(resistance)) << summary;
  EXPECT_NEAR(q.sink, r.sink, 1e-5) << summary;
  EXPECT_NEAR(q.trim, r.trim, 1e-4) << summary;
  EXPECT_GT(q.sink, 0.0f) << "the Wigley floats lower at its weight than its design draft";
  // The one coefficient, on the wetted area at rest that the table names.
  EXPECT_NEAR(q.cw, resistance / (0.5f * density * r.speed * r.speed * q.area), 1e-4 * std::fabs(q.cw)) << summary;
  EXPECT_NEAR(q.area, 15.07f, 0.05f) << summary;

  // Each pass's row has the figures of its own solver run; the converged
  // pass, which ran none, its verdict alone.
  for (int k : {1, 2}) {
    const Record& p = records[static_cast<std::size_t>(k - 1)];
    const Row row = row_of(j.output, k, "run1");
    ASSERT_TRUE(row.read) << j.output;
    EXPECT_NEAR(row.resistance, p.static_x + p.pressure_x * 0.5f * density * p.speed * p.speed * sref,
                1e-4f * std::fabs(row.resistance))
        << j.output;
    EXPECT_NEAR(row.sink, p.sink, 1e-5) << j.output;
    EXPECT_NEAR(row.trim, p.trim, 1e-4) << j.output;
    EXPECT_EQ(row.rest, "-  sink, trim unconverged") << j.output;
  }
  EXPECT_NE(j.output.find("\n   3  run1           -           -         -          -          -  converged\n"),
            std::string::npos)
      << j.output;
  // The table's heading once, before its first row, and every line of it
  // within 100 columns.
  EXPECT_EQ(j.output.find("pass  case  resistance"), j.output.rfind("pass  case  resistance")) << j.output;
  EXPECT_LT(j.output.find("pass  case  resistance"), j.output.find("\n   1  run1 ")) << j.output;
  for (const std::string& l : lines_of(j.output))
    if (l.find("  run1 ") != std::string::npos) {
      EXPECT_LE(l.size(), 100u) << l;
    }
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
                         "run)\n"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\n  from the last solver run in cases/run1.fm: sink "),
            std::string::npos)
      << summary;
}

// The figures of a record in the deck's units and with their signs: sink
// positive down, trim positive bow up, in the summary as in the pass
// table; the x force of the static set
// and the pressure loads' on sref at the record's speed added, as force
// and as its one coefficient on q S, S the wetted area at rest; the pass
// table's row of the same record; and the case's speed and angles as read.
TEST(JobSummary, TheFiguresOfARecordAreInTheDecksUnitsWithTheirSigns) {
  shared::fm::FmRecord r;
  r.attitude[0] = 5.0f;    // speed
  r.attitude[5] = -0.01f;  // sink: the boat rose
  r.attitude[6] = -0.1f;   // trim: bow down
  r.stat[0] = -0.05f;
  r.pressure[0] = 0.002f;
  job::DeckFacts feet;
  feet.density = 2.0f;
  feet.sref = 10.0f;
  feet.grav = 32.174f;
  feet.xlboat = 10.0f;
  feet.cases.push_back({.name = "run1", .fm = {}, .path = {}, .attitude = {}});
  // -0.05 + 0.002 x (0.5 x 2 x 5^2) x 10 = 0.45; on 20 ft^2, 0.45 / 500.
  EXPECT_FLOAT_EQ(job::wave_resistance(r, feet), 0.45f);
  EXPECT_EQ(job::sink_and_trim(r, feet), "sink (down) -0.01000 ft, trim (bow up) -0.1000 degrees");
  const std::vector<std::string> table = job::forces_table(r, feet, std::nullopt, 20.0f);
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(table[1], "coefficients on q S: q = rho U^2 / 2, S = 20.000 ft^2 the wetted area of hull and appendages");
  EXPECT_EQ(table[3], "  wave resistance (of the pressure)        4.5000E-01 lb      9.0000E-04");
  // The pass table: pass, case, resistance, side force (none one-sided),
  // sink, trim, the surface's largest change and the verdict in short.
  job::PassVerdict v;
  v.verdict = "surface shape unconverged, sink and trim converged, data set created";
  v.yfsmax = -2.5e-3f;
  const std::vector<std::string> heading = job::pass_table_heading(feet);
  ASSERT_EQ(heading.size(), 3u);
  EXPECT_EQ(heading[0], "pass  case  resistance  side force      sink       trim     yfsmax  verdict");
  EXPECT_EQ(heading[1], "                    lb          lb   ft down deg bow up         ft");
  EXPECT_EQ(job::pass_table_row(job::pass_row(7, "run1", r, v, feet), feet),
            "   7  run1  4.5000E-01           -  -0.01000    -0.1000 -2.500E-03  surface unconverged");
  EXPECT_EQ(job::pass_table_row(job::pass_row(8, "run1", std::nullopt, job::PassVerdict{}, feet), feet),
            "   8  run1           -           -         -          -          -");
  // The speed with its knots and Froude number on xlboat, the angles as
  // tornev read them, with the digits they need.
  EXPECT_EQ(job::case_conditions({.speed = 5.0f, .heel = 0.0002f, .yaw = 3.0f}, feet),
            "speed 5 ft/s (2.96 knots, Froude number 0.279), heel 0.0002, yaw 3, keel 0, rudder 0 degrees");

  job::DeckFacts metres = feet;
  metres.grav = 9.81f;
  r.attitude[5] = 0.02f;
  r.attitude[6] = 0.3f;
  EXPECT_EQ(job::sink_and_trim(r, metres), "sink (down) 0.02000 m, trim (bow up) 0.3000 degrees");
  const std::vector<std::string> no_area = job::forces_table(r, metres, std::nullopt, std::nullopt);
  ASSERT_EQ(no_area.size(), 3u);
  EXPECT_EQ(no_area[1], "no coefficients: tornev's output of the pass gives no wetted area at rest:");
  EXPECT_EQ(no_area[2], "  wave resistance (of the pressure)        4.5000E-01 N");
  EXPECT_EQ(job::case_conditions({.speed = 2.0f, .heel = 20.0f, .dkeel = -1.5f, .drudr = 2.0f}, metres),
            "speed 2 m/s (3.89 knots, Froude number 0.202), heel 20, yaw 0, keel -1.5, rudder 2 degrees");
}

// At a yaw the resistance is taken along the onset flow (cos, 0, sin) and
// the side force across it, each set in its unit: the static set in
// forces, the pressure and viscous sets on q sref (moments also on
// xlboat); a run with foils names the pressure's resistance for what it
// holds and adds the Trefftz plane's induced drag, the viscous resistance
// and the side force. The designer's table gives each as force and as its
// coefficient on q S.
TEST(JobSummary, AtAYawTheLoadsAreTakenInTheFlowsAxes) {
  shared::fm::FmRecord r;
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
  // On S = 20: q S = 2000, q S xlboat = 8000.
  const std::array<float, 3> trefftz{0.002f, 0.0f, 0.3f};
  const std::vector<std::string> table = job::forces_table(r, d, trefftz, 20.0f);
  ASSERT_EQ(table.size(), 14u);
  EXPECT_EQ(table[2], "at rest (sailing waterline); moments on q S xlboat, xlboat = 4.000 ft:");
  EXPECT_EQ(table[3].rfind("  pressure resistance (wave and induced)  ", 0), 0u) << table[3];
  EXPECT_EQ(table[4], "    induced drag (Trefftz plane)           2.0000E+00 lb      1.0000E-03");
  // 90 cos 30 + 420 sin 30 = 287.94 and 43.30: 331.24 lb.
  EXPECT_EQ(table[8], "  total resistance                         3.3124E+02 lb      1.6562E-01");
  EXPECT_EQ(table[9], "  side force                               2.9373E+02 lb      1.4687E-01");
  EXPECT_EQ(table[11], "  heeling moment (dynamic and viscous)     4.4000E+01 lb ft   5.5000E-03");
  // The pass table's row: the resistance of the pressure and the viscous
  // loads, the side force with both sides.
  d.cases.push_back({.name = "yawed", .fm = {}, .path = {}, .attitude = {}});
  job::PassVerdict v;
  v.verdict = "surface shape converged, sink and trim converged, no data set created";
  EXPECT_EQ(job::pass_table_row(job::pass_row(12, "yawed", r, v, d), d),
            "  12  yawed  3.3124E+02  2.9373E+02   0.00000     0.0000          -  converged");
  // Without viscous loads, one side and no wakes, the wave resistance alone.
  d.nsides = 1, d.ivisc = 0;
  const std::vector<std::string> bare = job::forces_table(r, d, std::nullopt, 20.0f);
  ASSERT_EQ(bare.size(), 4u);
  EXPECT_EQ(bare[3].rfind("  wave resistance (of the pressure)  ", 0), 0u) << bare[3];
}

// tornev's verdicts in short, for the pass table, and its rows within 100
// columns for case names of up to 14 characters.
TEST(JobSummary, ThePassTableShortensTheVerdictsAndKeepsWithin100Columns) {
  const std::string no(shared::verdicts::kConvergedNoDataSet), but(shared::verdicts::kConvergedDataSet);
  for (const auto& [verdict, shown] : std::initializer_list<std::pair<std::string, std::string>>{
           {"surface shape converged, sink and trim converged," + no, "converged"},
           {"sink and trim converged," + but, "converged, data set forced"},
           {"surface shape unconverged, sink and trim converged, data set created", "surface unconverged"},
           {"surface shape converged, sink and trim unconverged, data set created", "sink, trim unconverged"},
           {"surface shape unconverged, sink and trim unconverged, data set created", "unconverged"},
           {"sink and trim unconverged, data set created", "sink, trim unconverged"},
           {"", ""}})
    EXPECT_EQ(job::short_verdict(verdict), shown) << verdict;
  job::DeckFacts d;
  d.nsides = 2, d.grav = 9.81f, d.density = 1025.0f;
  d.cases.push_back({.name = "heel20-yaw3-f3", .fm = {}, .path = {}, .attitude = {}});
  job::PassRow row{.pass = 99, .name = "heel20-yaw3-f3", .resistance = -1.2345e+3f, .side = -6.2716e+2f,
                   .sink = -0.19534f, .trim = -10.7383f, .yfsmax = -2.005e-3f, .verdict = "sink, trim unconverged"};
  std::vector<std::string> lines = job::pass_table_heading(d);
  lines.push_back(job::pass_table_row(row, d));
  for (const std::string& l : lines) EXPECT_LE(l.size(), 100u) << l;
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
  // Left out as not sound, the plane's lines go from the table, and the
  // pressure's resistance is still named for the induced drag it holds.
  shared::fm::FmRecord r;
  r.attitude[0] = 10.0f;
  r.pressure[0] = 0.1f;
  job::DeckFacts d;
  d.density = 2.0f, d.sref = 10.0f, d.grav = 32.174f, d.xlboat = 4.0f, d.nsides = 2;
  const std::vector<std::string> with = job::forces_table(r, d, t, 20.0f, true),
                                 without = job::forces_table(r, d, std::nullopt, 20.0f, true);
  const auto holds = [](const std::vector<std::string>& table, const std::string& text) {
    return std::any_of(table.begin(), table.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_TRUE(holds(with, "induced drag (Trefftz plane)"));
  EXPECT_TRUE(holds(with, "side force (Trefftz plane)"));
  EXPECT_FALSE(holds(without, "(Trefftz plane)"));
  EXPECT_TRUE(holds(without, "pressure resistance (wave and induced)"));
  EXPECT_TRUE(holds(job::forces_table(r, d, std::nullopt, 20.0f), "wave resistance (of the pressure)"));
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
// resistance, sink and trim hold within 2 %, 0.01 % of the boat's length
// and 0.005 degrees converges, as the loops whose rounding alone moves
// them (1.3 % and 0.004 degrees here) do; one whose resistance still falls
// 2 % a pass, whose sink walks, or whose trim walks 0.003 degrees a pass,
// does not, whatever tornev said, and the summary says so; with fewer than
// three solver runs the job cannot tell. A boat that hardly sinks is
// judged on the length its sink moves, not on a share of a sink near zero.
TEST(JobSummary, AConvergedCaseWhoseFiguresStillMoveIsNotConverged) {
  job::DeckFacts d;
  d.density = 2.0f, d.sref = 10.0f, d.grav = 32.174f, d.xlboat = 10.0f;
  const auto run = [](float static_x, float sink, float trim) {
    shared::fm::FmRecord r;
    r.attitude[0] = 5.0f, r.attitude[5] = sink, r.attitude[6] = trim;
    r.stat[0] = static_x;
    r.pressure[0] = 0.002f;  // 0.5 on q sref
    return r;
  };
  const struct {
    const char* what;
    std::vector<shared::fm::FmRecord> runs;
    bool holds;
  } rows[] = {
      {"steady", {run(1.0f, 0.1f, 0.2f), run(1.0f, 0.1f, 0.2f), run(1.01f, 0.1002f, 0.204f), run(1.02f, 0.1003f, 0.202f)}, true},
      {"falling resistance", {run(1.0f, 0.1f, 0.2f), run(0.97f, 0.1f, 0.2f), run(0.94f, 0.1f, 0.2f)}, false},
      {"sinking", {run(1.0f, 0.100f, 0.2f), run(1.0f, 0.1006f, 0.2f), run(1.0f, 0.1012f, 0.2f)}, false},
      {"hardly sinking", {run(1.0f, 0.00009f, 0.2f), run(1.0f, 0.0001f, 0.2f), run(1.0f, 0.0001f, 0.2f)}, true},
      {"rising from near zero", {run(1.0f, 0.0f, 0.2f), run(1.0f, -0.0006f, 0.2f), run(1.0f, -0.0012f, 0.2f)}, false},
      {"walking trim", {run(1.0f, 0.1f, 0.200f), run(1.0f, 0.1f, 0.203f), run(1.0f, 0.1f, 0.206f)}, false},
      {"two runs", {run(1.0f, 0.1f, 0.2f), run(0.5f, 0.1f, 0.3f)}, true},
  };
  for (const auto& row : rows) {
    const job::FiguresChange f = job::figures_change(row.runs, d);
    EXPECT_EQ(f.holds(), row.holds) << row.what;
    EXPECT_EQ(f.runs, std::min<int>(3, static_cast<int>(row.runs.size()))) << row.what;
  }
  const job::FiguresChange f = job::figures_change(rows[1].runs, d);
  // Resistance 1.0 + 0.5 ... 0.94 + 0.5: 0.06 of 1.44.
  EXPECT_NEAR(f.resistance, 0.06f / 1.44f, 1e-5f);
  EXPECT_EQ(job::figures_change_text(f, d),
            "over its last 3 solver runs the resistance changed by 4.17 %, the sink by 0.00000 ft and the trim by "
            "0.0000 degrees (the job takes a case as converged when they stay within 2.0 %, 0.00100 ft (0.01 % of "
            "xlboat) and 0.005 degrees over 3 runs)");
  job::CaseRecord c;
  c.name = "yacht";
  c.fate = job::CaseRecord::Fate::unsettled;
  c.pass = 8;
  c.results = {job::figures_change_text(f, d)};
  EXPECT_EQ(job::summary_text("deck", {c}),
            "summary of deck\nyacht: not converged: tornev's tests were met in pass 8, but the figures of its last "
            "solver runs still move\n  " + job::figures_change_text(f, d) + "\n1 of 1 cases did not converge\n");
  EXPECT_FALSE(job::all_converged({c}));
}

// tornev's warnings and notices, told by the words that
// shared/verdicts.hpp names, after a case's name or after blanks: those of a pass
// once each with the count of their lines, lines that differ only in their
// figures as one, and over the passes each once, with the pass it first
// came in and its last figures.
TEST(JobSummary, TornevsWarningsAndNoticesAreShownOnceEachWithTheirCount) {
  std::string pass1 =
      " warning ... NETWORK keel line value 6 (deflection) (deck line 58): 2.00000 has no effect\n"
      "dwl: froude number fr=   0.0\n"
      "wigley: yfsrms=  0.98487E-04 yfsmax= -0.29162E-03 at iside=    2 i=   16 j=    1\n"
      "run1: error reading .fm file\n"
      "warnings of the grid: none\n";
  for (int k = 0; k < 32; ++k) pass1 += "run1: notice ... the transom is wet at     6 panel corner points\n";
  pass1 += "run1: notice ... the transom is wet at     4 panel corner points\n";
  pass1 += "run1: notice ... the transom is wet at    12 panel corner points\n";
  pass1 += "run12: notice ... the transom is wet at     6 panel corner points\n";
  const std::vector<job::Notice> first = job::notices_of(pass1, 1);
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(job::notice_line(first[0]),
            "warning ... NETWORK keel line value 6 (deflection) (deck line 58): 2.00000 has no effect");
  EXPECT_EQ(job::notice_line(first[1]),
            "run1: notice ... the transom is wet at     6 panel corner points (34 times, with other figures)");
  // Another case's notice is its own, whatever the figures in its name.
  EXPECT_EQ(job::notice_line(first[2]), "run12: notice ... the transom is wet at     6 panel corner points");
  EXPECT_EQ(job::notice_shape(" warning in trimhl0 ... a grid point i=   16 is -1.5E-03 off"),
            " warning in trimhl0 ... a grid point i= # is # off");
  EXPECT_TRUE(job::is_notice(" warning in sailfm: search of sail force model failed"));
  EXPECT_TRUE(job::is_notice("warning: truncating iterates input data at  9999 iterations"));
  EXPECT_FALSE(job::is_notice("run 1: notice ... a name of two words is no case name"));

  shared::testing::TempDir dir("notices");
  fs::create_directories(dir.path() / "deck.passes");
  const job::Record r(dir.path() / "deck", dir.path());
  dir.write("deck.passes/tornev.1.out", pass1);
  dir.write("deck.passes/tornev.2.out", "run1: notice ... the transom is wet at     7 panel corner points\n"
                                        "run1: warning ... the sink and trim are unconverged in pass   2\n");
  dir.write("deck.passes/tornev.3.out", "run1: warning ... the sink and trim are unconverged in pass   3\n");
  const std::vector<job::Notice> all = job::notices_up_to(r, 3);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1].pass, 1);
  EXPECT_EQ(all[3].pass, 2);
  EXPECT_EQ(all[3].text, "run1: warning ... the sink and trim are unconverged in pass   2");
  const std::string summary = job::summary_text("deck", {}, all, "deck.passes/");
  EXPECT_NE(summary.find("tornev's warnings and notices, each with the pass it first came in:\n"
                         "  pass 1: warning ... NETWORK keel line value 6 (deflection) (deck line 58): 2.00000 has no "
                         "effect\n"
                         "  pass 1: run1: notice ... the transom is wet at     6 panel corner points (35 times; in pass "
                         "2: run1: notice ... the transom is wet at     7 panel corner points)\n"
                         "  pass 1: run12: notice ... the transom is wet at     6 panel corner points\n"
                         "  pass 2: run1: warning ... the sink and trim are unconverged in pass   2 (2 times; in pass "
                         "3: run1: warning ... the sink and trim are unconverged in pass   3)\n"),
            std::string::npos)
      << summary;
}

// A notice whose figures varied over the passes but whose last line is its
// first says so without printing its text a second time.
TEST(JobSummary, ANoticeWhoseLastLineIsItsFirstDoesNotRepeatIt) {
  shared::testing::TempDir dir("notices");
  fs::create_directories(dir.path() / "deck.passes");
  const job::Record r(dir.path() / "deck", dir.path());
  const std::string wet = "run1: notice ... the transom is wet at     6 panel corner points";
  dir.write("deck.passes/tornev.1.out", wet + "\n");
  dir.write("deck.passes/tornev.2.out", "run1: notice ... the transom is wet at     7 panel corner points\n");
  dir.write("deck.passes/tornev.3.out",
            "run1: notice ... the transom is wet at     4 panel corner points\n" + wet + "\n");
  const std::vector<job::Notice> all = job::notices_up_to(r, 3);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].last_pass, 3);
  EXPECT_EQ(job::notice_line(all[0]), wet + " (4 times, with other figures)");
}

// Two of tornev's lines that name another deck line, card, value of a card
// or case are two notices, on the screen and in the summary, whatever the
// names (cases named by numbers among them); lines that differ only in
// what was measured are one.
TEST(JobSummary, NoticesOfOtherPlacesStayApartAndOfOtherFiguresFold) {
  struct Pair {
    std::string first, second;
    bool fold;
  };
  // The deck reader's warnings of a foil's line deflection, which the
  // attitude card replaces, and of a case line's second word.
  const auto deflection = [](const std::string& foil, const std::string& line) {
    const std::string word = foil == "keel" ? "dkeel" : "drudr";
    const std::string component = foil == "keel" ? "keel" : "rudder";
    return " warning ... NETWORK " + foil + " line value 6 (deflection) (deck line " + line +
           "): 2.00000 has no effect; the attitude card's " + word + " deflects the " + component +
           " in each data set";
  };
  const auto restart = [](const std::string& name, const std::string& line) {
    return " warning ... case " + name + ", case line (deck line " + line +
           "): base, its second word, is the case's restart name: with the restart folder none the case starts "
           "from the files of case base in the case folder (a case name holds no blank)";
  };
  const std::string unconverged = ", the last of the ITERATION rows; a sink and trim that swing from pass to pass "
                                  "settle with smaller omegas and omegat (ITERATION values 6 and 8)";
  const std::string regridding = "yacht: notice ... the waterline re-gridding did not settle; it starts again with "
                                 "its slowest mode damped";
  const Pair pairs[] = {
      // The line deflections of the keel and the rudder, whose values have one name.
      {deflection("keel", "58"), deflection("rudr", "62"), false},
      {deflection("keel", "58"), deflection("keel", "60"), false},
      {restart("2", "81"), restart("3", "84"), false},
      {restart("2", "81"), restart("3", "81"), false},
      {restart("fr0.35", "81"), restart("fr0.45", "81"), false},
      {"2: notice ... the transom is wet at     6 panel corner points",
       "3: notice ... the transom is wet at     6 panel corner points", false},
      {"2: notice ... the transom is wet at     6 panel corner points",
       "2: notice ... the transom is wet at    12 panel corner points", true},
      {"yacht: notice ... transom immersion   0.01234, transom froude number    3.21, dry-transom strength "
       "0.50000, beam-to-draft ratio    4.10",
       "yacht: notice ... transom immersion  -0.00321, transom froude number   12.40, dry-transom strength "
       "0.50000, beam-to-draft ratio   15.75",
       true},
      {"3: warning ... the sink and trim are unconverged in pass  19" + unconverged,
       "3: warning ... the sink and trim are unconverged in pass  20" + unconverged, true},
      {regridding + "  3.0 times as hard", regridding + " 10.0 times as hard", true},
      {" yacht: warning in wlbead ... iterwl=  201 > itermx=  200, dsreqmax=  1.23450E-03, dstrymax=  2.00000E-03, "
       "dpnhlmax= -4.50000E-04",
       " yacht: warning in wlbead ... iterwl=  201 > itermx=  200, dsreqmax=  9.87650E-04, dstrymax=  2.00000E-03, "
       "dpnhlmax=  3.10000E-05",
       true},
      // The panels of a grid built again at every attitude.
      {"warning in netnrm: area fails for panel i,j=   16    3",
       "warning in netnrm: area fails for panel i,j=   17    3", true},
      {"yacht: warning ... itert=         5 != iterf=         3",
       "yacht: warning ... itert=         6 != iterf=         3", true},
  };
  shared::testing::TempDir dir("notices");
  fs::create_directories(dir.path() / "deck.passes");
  const job::Record r(dir.path() / "deck", dir.path());
  for (const Pair& p : pairs) {
    SCOPED_TRACE(p.first + " | " + p.second);
    const std::string first = p.first.substr(p.first.find_first_not_of(' '));
    const std::string second = p.second.substr(p.second.find_first_not_of(' '));
    // In one pass, as the screen shows them.
    std::vector<std::string> screen;
    for (const job::Notice& n : job::notices_of(p.first + "\n" + p.second + "\n", 1))
      screen.push_back(job::notice_line(n));
    const std::vector<std::string> apart{first, second}, folded{first + " (2 times, with other figures)"};
    EXPECT_EQ(screen, p.fold ? folded : apart);
    // In two, as the summary shows them.
    dir.write("deck.passes/tornev.1.out", p.first + "\n");
    dir.write("deck.passes/tornev.2.out", p.second + "\n");
    const std::string summary = job::summary_text("deck", {}, job::notices_up_to(r, 2), "deck.passes/");
    const std::string heading = "tornev's warnings and notices, each with the pass it first came in:\n";
    ASSERT_NE(summary.find(heading), std::string::npos) << summary;
    EXPECT_EQ(summary.substr(summary.find(heading) + heading.size()),
              p.fold ? "  pass 1: " + first + " (2 times; in pass 2: " + second + ")\n"
                     : "  pass 1: " + first + "\n  pass 2: " + second + "\n");
  }
  // The network line, its value and the deck line stand; the value read
  // is a figure.
  EXPECT_EQ(job::notice_shape(deflection("keel", "58").substr(1)),
            "warning ... NETWORK keel line value 6 (deflection) (deck line 58): # has no effect; the attitude card's "
            "dkeel deflects the keel in each data set");
}

}  // namespace
}  // namespace queue::test
