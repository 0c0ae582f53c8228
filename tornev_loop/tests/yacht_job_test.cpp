// The sample yacht's iterated deck (examples/yacht) on a test grid, the
// hull 25 by 9 and the free surface 25 by 7 points a side, the foils at the
// grids the bundled deck had before issue 52, run by the job script outside
// a queue with the built tornev and solver, as the README's first command
// runs it: the loop converges before its last row with the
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
#include <tuple>
#include <vector>

#include "boats/yacht.hpp"
#include "deck_facts.hpp"
#include "job_folder.hpp"
#include "results.hpp"
#include "support/run.hpp"
#include "support/plot_zones.hpp"
#include "support/yacht_deck.hpp"

namespace queue::test {
namespace {

using shared::testing::read_file;
using tornev::test::YachtRun;
using tornev::test::Zone;
using tornev::test::zone_of;

// The bundled deck's settings on a coarser grid, its surface held to half
// the bundled tolerance: on 25 by 9 the trim still creeps after the surface
// has met 0.0001 of the length (0.0021 to 0.0028 degrees over the last
// three passes, 0.0035 to 0.0043 at 0.0005), close to the job's bound of
// 0.005 degrees. The foils at the grids the bundled deck had before it took
// them twice as fine.
YachtRun test_run() {
  YachtRun r = tornev::test::bundled_yacht_run();
  r.tolyfs = "0.00005";
  r.hull_i = 25, r.hull_j = 9, r.surf_i = 25, r.surf_j = 7;
  r.coarse_foils();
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
  std::vector<shared::fm::FmRecord> records;  // of the case "yacht"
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

// The sample yacht in metres, newtons and seconds: every length of its
// networks and deck data times 0.3048, areas its square, forces and
// weights times 4.44822, the sea water's density and viscosity in SI.
boats::Yacht metric(boats::Yacht y) {
  constexpr double m = 0.3048, n = 4.4482216;
  for (boats::NetworkFile& f : y.files)
    for (int j = 1; j <= f.network.jmax(); ++j)
      for (int i = 1; i <= f.network.imax(); ++i) f.network.set(i, j, m * f.network.point(i, j));
  boats::YachtData& d = y.data;
  d.centre_of_gravity = m * d.centre_of_gravity;
  d.sref *= m * m;
  d.cref *= m, d.bref *= m, d.xlboat *= m;
  d.fluid.grav *= m;
  d.fluid.density *= n / (m * m * m * m);  // slug/ft^3 = lbf s^2/ft^4
  d.fluid.viscosity *= n / (m * m);                // lbf s/ft^2
  d.displacement *= n;
  for (boats::FoilData* f : {&d.frud, &d.keel, &d.rudr}) f->hinge.p1 = m * f->hinge.p1, f->hinge.p2 = m * f->hinge.p2;
  for (boats::Weight* w : {&d.weights.hull, &d.weights.keel, &d.weights.bulb, &d.weights.wing, &d.weights.rudr,
                           &d.weights.frud})
    w->w *= n, w->centre = m * w->centre;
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
  } else if (name == "metres") {
    static const boats::Yacht y = metric(yacht());
    // The speed of the same Froude number, 0.35 sqrt(g xlboat).
    char speed[16];
    std::snprintf(speed, sizeof speed, "%.4f", 0.35 * std::sqrt(y.data.fluid.grav * y.data.xlboat));
    r.speed = speed;
    d = yacht_iterated_deck(y, r);
    return *(loops[name] = std::make_unique<Loop>(d, y.files));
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
                                  "  heeled45: error in trimhl0 ... a trimming point lies outside the grid\n"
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
  // The pass table, within 100 columns, and the designer's table of the
  // converged pass; the failed case's error line below its row.
  for (const char* text : {"\npass  case      resistance  side force", "\n   1  yacht   ", "\n   1  heeled45 ",
                           "\n      heeled45: error in trimhl0 ... a trimming point lies outside the grid",
                           "\n    pressure resistance (wave and induced) ", "\n      induced drag (Trefftz plane) ",
                           "\n    viscous resistance ", "\n    total resistance ", "\n    side force ",
                           "\n    heeling moment (dynamic and viscous) ", "\n    yawing moment "})
    EXPECT_NE(l.job.output.find(text), std::string::npos) << text << "\n" << l.job.output;
  for (const std::string& line : shared::testing::lines_of(l.job.output))
    if (line.find("  yacht    ") == 4) {
      EXPECT_LE(line.size(), 100u) << line;
    }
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

// The same deck in metres: the same coefficients within 0.5 % (the loads
// on q sref, the sink on the length) and the same pass count.
TEST(YachtJob, InMetresTheCoefficientsAreThoseInFeet) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const Loop &ft = loop("heeled"), &m = loop("metres");
  ASSERT_EQ(m.job.status, 0) << m.job.output;
  ASSERT_FALSE(ft.records.empty());
  EXPECT_EQ(m.records.size(), ft.records.size());
  EXPECT_NE(m.summary.find("\n    side force "), std::string::npos) << m.summary;
  EXPECT_EQ(m.summary.substr(m.summary.find("\n    side force ") + 56, 3), " N ") << m.summary;
  const job::Loads a = ft.last(), b = m.last();
  for (const auto& [what, x, y] : {std::tuple{"pressure resistance", a.pressure / a.q_sref, b.pressure / b.q_sref},
                                   {"viscous resistance", a.viscous / a.q_sref, b.viscous / b.q_sref},
                                   {"side force", a.side / a.q_sref, b.side / b.q_sref},
                                   {"heeling moment", a.heeling / (a.q_sref * ft.facts.xlboat),
                                    b.heeling / (b.q_sref * m.facts.xlboat)},
                                   {"sink", ft.records.back().attitude[5] / ft.facts.xlboat,
                                    m.records.back().attitude[5] / m.facts.xlboat},
                                   {"trim", ft.records.back().attitude[6], m.records.back().attitude[6]}})
    EXPECT_LT(rel(x, y), 0.005f) << what << ": " << x << " in feet, " << y << " in metres";
}

// The loads of the solver's printed output: the "total configuration"
// block's first line of the free-surface solution (fr=<Froude number>) or
// of the basis flow (fr=0): cfx, cfy, cfz.
std::array<float, 3> configuration_totals(const std::string& text, bool basis) {
  const std::vector<std::string> lines = shared::testing::lines_of(text);
  for (std::size_t k = 0; k + 7 < lines.size(); ++k) {
    if (lines[k].rfind(" total configuration, fr=", 0) != 0) continue;
    if ((lines[k] == " total configuration, fr=0") != basis) continue;
    std::array<float, 3> v{};
    std::sscanf(lines[k + 7].c_str(), "%f %f %f", &v[0], &v[1], &v[2]);
    return v;
  }
  return {NAN, NAN, NAN};
}

// Along the flow (drag) and across it (side force) at the yaw.
std::array<float, 2> flow_axes(const std::array<float, 3>& f, float yaw_degrees) {
  const float a = yaw_degrees * 3.14159265f / 180.0f;
  return {f[0] * std::cos(a) + f[2] * std::sin(a), f[2] * std::cos(a) - f[0] * std::sin(a)};
}

// The first pass on flat water, at yaw 3 and 0, heeled 20: the Trefftz
// plane's side force and the pressure's of the basis flow (the free
// surface held flat, the solution the plane's wake strengths stand for
// without waves) agree within 7 % whole (5.8 % with the dry transom's
// condition at the strength of its immersion) and within 5 % in the part
// the yaw adds; the
// induced drag of the plane is positive and vanishes without yaw. The
// pressure drag's change from yaw 0 to 3 is not the induced drag: the
// near-field pressure on these foil grids gives about a quarter more, and
// with the free surface it also holds the waves the side force makes (the
// section "The Trefftz plane" of docs/validation.md).
TEST(YachtJob, TheTrefftzPlanesSideForceIsThePressuresOfTheBasisFlow) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const Loop &a = loop("first pass"), &b = loop("first pass at no yaw");
  ASSERT_EQ(a.records.size(), 1u) << a.job.output;
  ASSERT_EQ(b.records.size(), 1u) << b.job.output;
  const std::optional<std::array<float, 3>> ta = a.trefftz(1), tb = b.trefftz(1);
  ASSERT_TRUE(ta && tb);
  const std::array<float, 2> pa = flow_axes(configuration_totals(a.file('d', 1), true), 3.0f),
                             pb = flow_axes(configuration_totals(b.file('d', 1), true), 0.0f);
  EXPECT_LT(rel((*ta)[2], pa[1]), 0.07f) << "Trefftz " << (*ta)[2] << ", pressure " << pa[1];
  EXPECT_LT(rel((*ta)[2] - (*tb)[2], pa[1] - pb[1]), 0.05f)
      << "Trefftz " << (*ta)[2] - (*tb)[2] << ", pressure " << pa[1] - pb[1];
  EXPECT_GT((*ta)[0], 0.0f);
  EXPECT_LT(std::fabs((*tb)[0]), 0.05f * (*ta)[0]);
}

// The deepest point of the wakes' traces in the Trefftz plane (y down),
// from the strip tables of the solver's wake integration: the rows under
// the heading "   j      y2        z2        y3        z3 ...".
float deepest_trace_point(const std::string& text) {
  float deepest = 0;
  bool in_table = false;
  for (const std::string& line : shared::testing::lines_of(text)) {
    if (line.rfind("   j      y2        z2        y3        z3", 0) == 0) in_table = true;
    else if (line.rfind(" force distributions on wake network", 0) == 0 || line.rfind(" ****", 0) == 0)
      in_table = false;
    int j = 0;
    float y2 = 0, z2 = 0, y3 = 0, z3 = 0;
    if (in_table && std::sscanf(line.c_str(), "%d %f %f %f %f", &j, &y2, &z2, &y3, &z3) == 5)
      deepest = std::max({deepest, y2, y3});
  }
  return deepest;
}

// The Trefftz plane's induced drag through the loop, heeled 20 and yawed
// 3 on the test grid, the free surface deforming pass by pass: the solver
// names no trace lying across an image plane, so the plane's totals are
// sound in every pass and the job's table quotes the drag; it is positive, above the least induced drag of the
// plane's side force over the traces' depth mirrored in the surface (an
// elliptic loading over twice that depth: Y^2 / (pi q (2 d)^2)) and
// below three times it, changes by under 10 % from the flat water of
// pass 1 to the converged surface, its ratio to the square of the side
// force by under 5 %, and by under 2 % over the last three passes.
// Measured: 9.25 lb for 561 lb in pass 1, 9.20 for 565 in the last three
// within 0.03 %, 1.65 to 1.67 times the least; the ratio moves by 2.0 %.
TEST(YachtJob, TheInducedDragIsSoundAndSettlesAsTheSurfaceConverges) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const Loop& l = loop("heeled");
  const int n = static_cast<int>(l.records.size());
  ASSERT_GE(n, 3) << l.job.output;
  std::vector<float> drag, per_square;
  for (int k = 1; k <= n; ++k) {
    const std::string text = l.file('d', k);
    EXPECT_EQ(text.find(" warning in wakint"), std::string::npos) << "pass " << k;
    const std::optional<std::array<float, 3>> t = job::sound_trefftz_totals(text);
    ASSERT_TRUE(t.has_value()) << "pass " << k;
    const float q_sref = job::loads_of(l.records[k - 1], l.facts).q_sref;
    drag.push_back((*t)[0] * q_sref);
    const float side = (*t)[2] * q_sref, depth = deepest_trace_point(text);
    per_square.push_back(drag.back() / (side * side));
    ASSERT_GT(depth, 0.0f) << "pass " << k;
    const float least = side * side / (3.14159265f * q_sref / l.facts.sref * 4.0f * depth * depth);
    EXPECT_GT(drag.back(), least) << "pass " << k << ": side force " << side << ", depth " << depth;
    EXPECT_LT(drag.back(), 3.0f * least) << "pass " << k << ": side force " << side << ", depth " << depth;
  }
  EXPECT_GT(drag.front(), 0.0f);
  EXPECT_LT(rel(drag.back(), drag.front()), 0.10f) << drag.front() << " in pass 1, " << drag.back() << " last";
  EXPECT_LT(rel(per_square.back(), per_square.front()), 0.05f)
      << per_square.front() << " in pass 1, " << per_square.back() << " last";
  const auto [lo, hi] = std::minmax_element(drag.end() - 3, drag.end());
  EXPECT_LT(rel(*lo, *hi), 0.02f) << *lo << " to " << *hi << " over the last three passes";
  EXPECT_NE(l.job.output.find("\n      induced drag (Trefftz plane) "), std::string::npos) << l.job.output;
}

// A point's distance to the triangle a, b, c.
float to_triangle(const std::array<float, 3>& p, const std::array<float, 3>& a, const std::array<float, 3>& b,
                  const std::array<float, 3>& c) {
  const auto sub = [](const std::array<float, 3>& u, const std::array<float, 3>& v) {
    return std::array<double, 3>{double(u[0]) - v[0], double(u[1]) - v[1], double(u[2]) - v[2]};
  };
  const auto dot = [](const std::array<double, 3>& u, const std::array<double, 3>& v) {
    return u[0] * v[0] + u[1] * v[1] + u[2] * v[2];
  };
  const std::array<double, 3> ab = sub(b, a), ac = sub(c, a), ap = sub(p, a);
  // The closest point a + s ab + t ac, over the triangle's regions.
  const double d00 = dot(ab, ab), d01 = dot(ab, ac), d11 = dot(ac, ac), d20 = dot(ap, ab), d21 = dot(ap, ac);
  const double den = d00 * d11 - d01 * d01;
  double s = den > 0 ? (d11 * d20 - d01 * d21) / den : 0, t = den > 0 ? (d00 * d21 - d01 * d20) / den : 0;
  const auto on_edge = [&](const std::array<double, 3>& e, const std::array<double, 3>& q) {
    return std::clamp(dot(q, e) / std::max(dot(e, e), 1e-30), 0.0, 1.0);
  };
  double best = 1e30;
  const auto dist = [&](double s1, double t1) {
    double d2 = 0;
    for (int k = 0; k < 3; ++k) {
      const double v = ap[k] - s1 * ab[k] - t1 * ac[k];
      d2 += v * v;
    }
    best = std::min(best, std::sqrt(d2));
  };
  if (s >= 0 && t >= 0 && s + t <= 1) dist(s, t);
  dist(on_edge(ab, ap), 0);
  dist(0, on_edge(ac, ap));
  const std::array<double, 3> bc = {ac[0] - ab[0], ac[1] - ab[1], ac[2] - ab[2]},
                              bp = {ap[0] - ab[0], ap[1] - ab[1], ap[2] - ab[2]};
  const double u = on_edge(bc, bp);
  dist(1 - u, u);
  return static_cast<float>(best);
}

// Every network of every pass's plot file holds finite numbers only, and
// the root sections (j = 1) of keel, rudder and forward rudder lie on the
// hull as paneled: within 0.005 of the length of its facets, which are
// chords of the hull surface (the roots lie on that surface within 1e-5 of
// the length, which tornev's placement tests check; here, against the
// facets of the 25 by 9 hull, the keel's root is up to 0.0024 of the
// length off). The wakes are not in the plot file and the solver input is
// gone once it has run: tornev's wake tests check them as the solver
// input is written.
TEST(YachtJob, EveryPlotFileIsFiniteAndTheFoilRootsLieOnTheHull) {
  if (!tornev::test::have_csh()) GTEST_SKIP() << "csh is not installed";
  const Loop& l = loop("heeled");
  ASSERT_FALSE(l.records.empty());
  const float length = l.facts.xlboat;
  for (std::size_t k = 1; k <= l.records.size(); ++k) {
    const std::string text = l.file('t', static_cast<int>(k));
    std::map<std::string, Zone> zones;
    for (const std::string& line : shared::testing::lines_of(text))
      if (line.rfind("ZONE T=\"", 0) == 0) {
        const std::string title = line.substr(8, line.rfind('"') - 8);
        zones[title] = zone_of(text, title, 7);
        for (const std::vector<float>& p : zones[title].rows)
          for (float v : p) ASSERT_TRUE(std::isfinite(v)) << title << " pass " << k;
      }
    ASSERT_EQ(zones.size(), 13u) << "pass " << k;
    std::vector<std::array<std::array<float, 3>, 3>> facets;
    for (const auto& [title, z] : zones) {
      if (title.find("canoe body") == std::string::npos) continue;
      const auto at = [&](int i, int j) {
        const std::vector<float>& p = z.at(i, j);
        return std::array<float, 3>{p[0], p[1], p[2]};
      };
      for (int j = 1; j < z.nj; ++j)
        for (int i = 1; i < z.ni; ++i)
          for (const auto& t : {std::array{at(i, j), at(i + 1, j), at(i + 1, j + 1)},
                                std::array{at(i, j), at(i + 1, j + 1), at(i, j + 1)},
                                std::array{at(i, j), at(i + 1, j), at(i, j + 1)},
                                std::array{at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}})
            facets.push_back(t);
    }
    for (const auto& [title, z] : zones) {
      if (title.find("keel") == std::string::npos && title.find("rudder") == std::string::npos) continue;
      float worst = 0;
      for (int i = 1; i <= z.ni; ++i) {
        const std::array<float, 3> p{z.at(i, 1)[0], z.at(i, 1)[1], z.at(i, 1)[2]};
        float d = 1e30f;
        for (const auto& t : facets) d = std::min(d, to_triangle(p, t[0], t[1], t[2]));
        worst = std::max(worst, d);
      }
      EXPECT_LT(worst, 0.005f * length) << title << " pass " << k << ": " << worst / length << " of the length";
    }
  }
}

}  // namespace
}  // namespace queue::test
