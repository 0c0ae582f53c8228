// The Trefftz-plane edge lines of the foils and the edge points placed on a
// foil's database, on vertical plates below a straight baseline in flat
// water, where a point y below the baseline at depth r has the coordinate
// sqrt(y² - r²); and the station alignment's failures with their lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/run.hpp"
#include "trefftz_fixture.hpp"

namespace tornev::test {
namespace {

constexpr float kTrefftzDepth = 0.5f;  // of the baseline

// A keel plate: root on the baseline, tip 2.0 below, chord 1.2 to 0.8.
FoilShape keel_plate() {
  FoilShape f;
  f.root_chord = 1.2, f.tip_chord = 0.8, f.span = 2.0, f.sweep = 0.3, f.thickness = 0.08, f.y0 = kTrefftzDepth;
  return f;
}

// A table's rows: station and four coordinates.
struct Row {
  int j = 0;
  double v[4]{};
};

std::vector<Row> rows_after(const std::vector<std::string>& lines, const std::string& heading, int n) {
  std::vector<Row> rows;
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (lines[k] == heading) {
      for (int q = 1; q <= n && k + q < lines.size(); ++q) {
        const std::string& l = lines[k + q];
        EXPECT_EQ(l.size(), 45u) << l;
        Row r;
        r.j = std::stoi(l.substr(0, 5));
        for (int c = 0; c < 4; ++c) r.v[c] = std::stod(l.substr(5 + 10 * c, 10));
        rows.push_back(r);
      }
      break;
    }
  return rows;
}

double flat_ypp(double y) { return std::sqrt(y * y - double(kTrefftzDepth) * kTrefftzDepth); }

TEST(Trftzfkr, AKeelAloneIsMappedAndPrintedTwice) {
  TrefftzRig r;
  r.baseline(kTrefftzDepth, -10.0f, 30.0f, 12.0f);
  const int jo = 5;
  r.foil(kKeelFoil, foil_database(keel_plate(), 5, 6), 7, jo, {trefftz::station_set(kKeelFoil), trefftz::kNoblSet});
  EXPECT_EQ(trefftz::trftzfkr(r.t), Step::done);
  const std::vector<std::string> lines = lines_of(r.printed());
  ASSERT_GE(lines.size(), 1u + 2 * (2 + jo));
  EXPECT_EQ(lines[0], "subroutine trftzfkr:");
  EXPECT_EQ(lines[1], "subroutine trftzfkr");
  EXPECT_EQ(lines[2], "    j  riklleup    riklle  riklteup    riklte");
  EXPECT_EQ(lines[3 + jo], "subroutine trftzfkr");
  EXPECT_EQ(lines[4 + jo], "    j  rinbleup    rinble  rinbteup    rinbte");
  EXPECT_EQ(lines.size(), 1u + 2 * (2 + jo));
  for (const char* heading : {"    j  riklleup    riklle  riklteup    riklte", "    j  rinbleup    rinble  rinbteup    rinbte"}) {
    const std::vector<Row> rows = rows_after(lines, heading, jo);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(jo));
    for (int j = 1; j <= jo; ++j) {
      const Row& row = rows[static_cast<std::size_t>(j - 1)];
      EXPECT_EQ(row.j, j);
      // Both edges of station j lie 2.0·(j - 1)/(jo - 1) below the root,
      // upstream of the stern crossing and in flat water: both forms alike.
      const double want = flat_ypp(kTrefftzDepth + 2.0 * (j - 1) / (jo - 1));
      for (double v : row.v) EXPECT_NEAR(v, want, 1.5e-5) << heading << " " << j;
    }
  }
  const trefftz::StationArrays k = r.set(trefftz::station_set(kKeelFoil), kKeelFoil);
  EXPECT_NEAR(k.te(jo), flat_ypp(kTrefftzDepth + 2.0), 1e-5);
}

TEST(Trftzfkr, AKeelThatFailsLeavesTheForwardRuddersLinesAndPrintsNoTable) {
  TrefftzRig r;
  r.baseline(kTrefftzDepth, -10.0f, 30.0f, 12.0f);
  FoilShape fr = keel_plate(), rd = keel_plate();
  fr.span = 0.8, rd.span = 1.0;
  fr.sweep = rd.sweep = 0.0;
  r.foil(kFrudFoil, foil_database(fr, 4, 5), 5, 4, {trefftz::station_set(kFrudFoil)});
  r.foil(kKeelFoil, foil_database(keel_plate(), 5, 6), 7, 5, {trefftz::station_set(kKeelFoil), trefftz::kNoblSet});
  r.foil(kRudrFoil, foil_database(rd, 4, 5), 5, 4, {trefftz::station_set(kRudrFoil)});
  // The keel bends onto a bulb whose line holds no station; the forward
  // rudder, not in line with it, does not.
  r.t.logics.lbulbi = r.t.logics.lbulb = true;
  r.t.isizes.ibwbmx = 4;
  for (Pointer p : {ptr::mxbwb, ptr::mybwb, ptr::mzbwb, ptr::mbbwb}) r.words.place(p, 4);
  r.t.rcants.keel.cant = 2.0f;
  const trefftz::StationArrays f = r.set(trefftz::station_set(kFrudFoil), kFrudFoil),
                               k = r.set(trefftz::station_set(kKeelFoil), kKeelFoil),
                               d = r.set(trefftz::station_set(kRudrFoil), kRudrFoil);
  for (int j = 1; j <= 5; ++j) k.le(j) = k.leup(j) = -9.0f;
  for (int j = 1; j <= 4; ++j) d.le(j) = d.te(j) = -9.0f;
  EXPECT_EQ(trefftz::trftzfkr(r.t), Step::failed);
  EXPECT_EQ(r.t.rcants.cantcr, 0.0f);
  EXPECT_EQ(r.t.logics.lbulb, r.t.logics.lbulbi);
  EXPECT_EQ(r.printed(), "subroutine trftzfkr:\ncase1: error, no bulb wake baseline in yppofxyup\n");
  EXPECT_NEAR(f.te(4), flat_ypp(kTrefftzDepth + 0.8), 1e-5);
  // The keel's root lies on the baseline: written; the next station fails.
  EXPECT_NEAR(k.le(1), 0.0f, 1e-3f);
  EXPECT_NE(k.leup(1), -9.0f);
  EXPECT_EQ(k.leup(2), -9.0f);
  EXPECT_EQ(k.le(2), -9.0f);
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(d.le(j), -9.0f);
}

// ---------------------------------------------------------------- radfoils

struct RadfoilsCase : TrefftzRig {
  int m = 5, ji = 9, io = 7, jo = 6;
  std::vector<float> le, te, up;

  RadfoilsCase() {
    baseline(kTrefftzDepth, -10.0f, 30.0f, 12.0f);
    FoilShape k = keel_plate();
    k.y0 = 0.8;  // the root 0.3 below the baseline
    foil(kKeelFoil, foil_database(k, m, ji), io, jo, {});
    // New stations bunched toward the tip, on an arbitrary scale.
    for (int j = 1; j <= jo; ++j) {
      const float s = static_cast<float>(j - 1) / static_cast<float>(jo - 1);
      le.push_back(3.0f + 4.0f * std::sqrt(s));
      te.push_back(1.0f + 2.0f * s * (2.0f - s));
      up.push_back(0.0f);
    }
  }
  trefftz::EdgeTargets targets() {
    auto v = [this](const std::vector<float>& a) { return trefftz::ConstStations(a.data(), jo); };
    return {v(up), v(le), v(up), v(te)};
  }
  Step run(int new_jo) {
    const trefftz::WakeAxesFoil a = trefftz::wake_axes_foil(t, kKeelFoil);
    return trefftz::radfoils(t, a, a.n, a.ji, a.io, jo, targets(), new_jo);
  }
};

TEST(Radfoils, PlacesEachEdgeAtItsCoordinateOnAVerticalDatabase) {
  RadfoilsCase c;
  const trefftz::WakeAxesFoil a = trefftz::wake_axes_foil(c.t, kKeelFoil);
  std::vector<float> u_root_1, u_tip_2;
  for (int i = 1; i <= c.io; ++i) u_root_1.push_back(a.u(i, 1, 1)), u_tip_2.push_back(a.u(i, c.jo, 2));
  ASSERT_EQ(c.run(c.jo), Step::done) << c.printed();
  EXPECT_EQ(c.printed(), "");
  // The database's edges run evenly from 0.8 to 2.8 over its 9 sections:
  // the coordinate R = sqrt(y² - r²) of the section at v, and a target's v
  // from its depth sqrt(R² + r²).
  const double r = kTrefftzDepth, y0 = 0.8, span = 2.0;
  auto R = [&](double v) { return flat_ypp(y0 + span * (v - 1.0) / (c.ji - 1)); };
  for (const auto& [col, targets] : {std::pair{1, &c.le}, {c.io, &c.te}}) {
    const std::vector<float>& p = *targets;
    for (int j = 1; j <= c.jo; ++j) {
      const double f = (p[static_cast<std::size_t>(j - 1)] - p[0]) / double(p.back() - p[0]);
      const double target = R(1) + f * (R(c.ji) - R(1));
      const double want = 1.0 + (std::sqrt(target * target + r * r) - y0) / span * (c.ji - 1);
      for (int face = 1; face <= 2; ++face) {
        // The search stops within 1.0e-6 boat lengths of the coordinate: v
        // within (ji - 1)/span of that.
        EXPECT_NEAR(a.v(col, j, face), want, 1e-5 * (c.ji - 1) / span) << col << " " << j << " " << face;
        EXPECT_EQ(a.u(col, j, face), col == 1 ? 1.0f : static_cast<float>(c.m)) << col << " " << j;
      }
    }
    // The end stations at the database's own ends.
    EXPECT_EQ(a.v(col, 1, 1), 1.0f);
    EXPECT_NEAR(a.v(col, c.jo, 2), static_cast<float>(c.ji), 1e-5f);
  }
  // The root and tip rows in face parameters: face 1 reflected, face 2
  // shifted, both from 1 at the leading edge to m at the trailing edge.
  for (int i = 1; i <= c.io; ++i) {
    const std::size_t q = static_cast<std::size_t>(i - 1);
    EXPECT_EQ(a.u(i, 1, 1), std::max(std::min(static_cast<float>(c.m) + 1.0f - u_root_1[q], float(c.m)), 1.0f));
    EXPECT_EQ(a.u(i, c.jo, 2), std::max(std::min(u_tip_2[q] + 1.0f - static_cast<float>(c.m), float(c.m)), 1.0f));
  }
}

TEST(Radfoils, TargetsAtTheDatabasesOwnCoordinatesLandOnItsSections) {
  RadfoilsCase c;
  // As many new stations as sections, each at its section's coordinate.
  c.jo = c.ji;
  c.le.clear(), c.te.clear(), c.up.assign(static_cast<std::size_t>(c.jo), 0.0f);
  for (int j = 1; j <= c.ji; ++j) {
    const double y = 0.8 + 2.0 * (j - 1) / (c.ji - 1);
    c.le.push_back(static_cast<float>(flat_ypp(y)));
    c.te.push_back(static_cast<float>(flat_ypp(y)));
  }
  FoilShape k = keel_plate();
  k.y0 = 0.8;
  TrefftzRig& rig = c;
  rig.foil(kKeelFoil, foil_database(k, c.m, c.ji), c.io, c.jo, {});
  ASSERT_EQ(c.run(c.jo), Step::done) << c.printed();
  const trefftz::WakeAxesFoil a = trefftz::wake_axes_foil(c.t, kKeelFoil);
  for (int j = 1; j <= c.jo; ++j) EXPECT_NEAR(a.v(1, j, 1), static_cast<float>(j), 4e-5f) << j;
}

TEST(Radfoils, RefusesWhatItCannotSearch) {
  struct Case {
    std::string name;
    std::function<void(RadfoilsCase&)> spoil;
    int jo;
    std::string line;
  };
  const std::vector<Case> cases = {
      {"one station", [](RadfoilsCase&) {}, 1, "case1: error in radfoils: fewer than two stations or sections, jo=    1 jis=    9"},
      {"equal end targets", [](RadfoilsCase& c) { c.te.back() = c.te.front(); }, 6,
       "case1: error in radfoils: te targets of the root and the tip are equal"},
      // The database's leading edge turned back up over its last sections.
      {"a line that does not rise",
       [](RadfoilsCase& c) {
         for (int side = 1; side <= 2; ++side) {
           const auto y = c.t.reals(kKeelFoil.faces.wake.y.side(side), c.m, c.ji);
           y(1, 9) = y(1, 7);
         }
       },
       6, "case1: error in radfoils: le line of the database does not rise from root to tip at section    9"},
  };
  for (const Case& k : cases) {
    RadfoilsCase c;
    k.spoil(c);
    EXPECT_EQ(c.run(k.jo), Step::failed) << k.name;
    EXPECT_EQ(c.printed(), k.line + "\n") << k.name;
  }
}

}  // namespace
}  // namespace tornev::test
