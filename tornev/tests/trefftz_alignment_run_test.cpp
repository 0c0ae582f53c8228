// The station alignment run on vertical plates below a straight baseline in
// flat water: a keel alone has its leading edge redistributed by its
// trailing edge and both faces regridded; a forward rudder without a keel,
// a station line that does not rise and a rudder with too few stations for
// its tip each fail the case with their line and leave no final table.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/run.hpp"
#include "trefftz_fixture.hpp"

namespace tornev::test {
namespace {

constexpr float kDepth = 0.5f;  // of the baseline
constexpr int kIo = 7;
constexpr int kJo = 5;

FoilShape plate(double span) {
  FoilShape f;
  f.root_chord = 1.2, f.tip_chord = 0.8, f.span = span, f.sweep = 0.3, f.thickness = 0.08, f.y0 = kDepth;
  return f;
}

std::string line_count(const std::string& printed, const std::string& start) {
  int n = 0;
  for (const std::string& l : lines_of(printed)) n += l.rfind(start, 0) == 0 ? 1 : 0;
  return std::to_string(n);
}

struct AlignmentRig : TrefftzRig {
  AlignmentRig() { baseline(kDepth, -10.0f, 30.0f, 12.0f); }

  void keel(int jo = kJo) {
    foil(kKeelFoil, foil_database(plate(2.0), 5, 9), kIo, jo, {trefftz::station_set(kKeelFoil), trefftz::kNoblSet});
  }
  // The keel's trailing edge (both faces) moved onto stations bunched
  // toward the root, v = 1 + (ji - 1)·s^1.5: its stations no longer level
  // with the leading edge's.
  void bunch_keel_trailing_edge() {
    const trefftz::WakeAxesFoil a = trefftz::wake_axes_foil(t, kKeelFoil);
    for (int face = 1; face <= 2; ++face) {
      const shared::Grid g = trefftz::face_grid(t, kKeelFoil, face, kJo);
      const shared::UV uv = trefftz::face_params(t, kKeelFoil, face, kJo);
      for (int j = 1; j <= kJo; ++j) {
        const float s = static_cast<float>(j - 1) / static_cast<float>(kJo - 1);
        uv.v(kIo, j) = 1.0f + static_cast<float>(a.ji - 1) * std::pow(s, 1.5f);
        const float uf = face == 1 ? static_cast<float>(a.n + 1) - uv.u(kIo, j) : uv.u(kIo, j) + 1.0f - static_cast<float>(a.n);
        const shared::Point p = shared::xyzuv(a.database(face), uf, uv.v(kIo, j));
        g.x(kIo, j) = p.x, g.y(kIo, j) = p.y, g.z(kIo, j) = p.z;
      }
    }
  }
  // An unswept plate of the span with 5 by jo grid points on a database
  // of 7 by 5 points, and its station set.
  void unswept(const Appendage& f, double span, int jo, const trefftz::StationSetNames& set) {
    FoilShape p = plate(span);
    p.sweep = 0.0;
    foil(f, foil_database(p, 4, 5), 5, jo, {set});
  }
  Step run() {
    EXPECT_EQ(trefftz::trftzfkr(t), Step::done) << printed();
    (void)printed();
    return trefftz::redofrklrd(t);
  }
};

TEST(Frklrdwk, AKeelAloneTakesItsTrailingEdgesStationsAndIsRegriddedOnBothFaces) {
  AlignmentRig r;
  r.keel();
  r.bunch_keel_trailing_edge();
  EXPECT_EQ(r.run(), Step::done);
  const std::string out = r.printed();
  const std::vector<std::string> lines = lines_of(out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "subroutine redofrklrd:");
  EXPECT_EQ(lines[1], "subroutine frklrdwk:");
  EXPECT_EQ(line_count(out, " itertm,resrms,resmax="), "2") << out;
  EXPECT_EQ(line_count(out, "subroutine frklrdwk: final keel dist"), "2") << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  EXPECT_EQ(r.t.isizes.jokl, kJo);

  // Both station sets: the trailing edge where it was, the leading edge
  // at the trailing edge's fractions of its span, root and tip kept.
  const trefftz::WakeAxesFoil a = trefftz::wake_axes_foil(r.t, kKeelFoil);
  const shared::Grid g1 = trefftz::face_grid(r.t, kKeelFoil, 1, kJo),
                     g2 = trefftz::face_grid(r.t, kKeelFoil, 2, kJo);
  auto flat = [](double y) { return std::sqrt(y * y - double(kDepth) * kDepth); };
  for (const trefftz::StationSetNames& set : {trefftz::station_set(kKeelFoil), trefftz::kNoblSet}) {
    const trefftz::StationArrays s = r.set(set, kKeelFoil);
    for (int j = 1; j <= kJo; ++j) {
      const double f = std::pow(static_cast<double>(j - 1) / (kJo - 1), 1.5);
      const double want = flat(kDepth + 2.0 * f);
      EXPECT_NEAR(s.te(j), want, 2e-5) << j;
      EXPECT_NEAR(s.le(j), want, 2e-5) << j;
      EXPECT_EQ(s.leup(j), s.le(j)) << j;  // upstream of the stern crossing
    }
  }
  // Every grid point on its database face at its (u, v).
  for (int face = 1; face <= 2; ++face) {
    const shared::Grid& g = face == 1 ? g1 : g2;
    const shared::UV uv = trefftz::face_params(r.t, kKeelFoil, face, kJo);
    for (int j = 1; j <= kJo; ++j)
      for (int i = 1; i <= kIo; ++i) {
        const shared::Point p = shared::xyzuv(a.database(face), uv.u(i, j), uv.v(i, j));
        EXPECT_NEAR(p.x, g.x(i, j), 1e-5f) << face << " " << i << " " << j;
        EXPECT_NEAR(p.y, g.y(i, j), 1e-5f) << face << " " << i << " " << j;
        EXPECT_NEAR(p.z, g.z(i, j), 1e-5f) << face << " " << i << " " << j;
      }
  }
}

// What is printed from the first line that is not the start of a table
// row or title: the failure's lines.
std::string after_tables(const std::string& out) {
  std::string tail;
  bool on = false;
  for (const std::string& l : lines_of(out)) {
    on = on || l.rfind("case1: ", 0) == 0;
    if (on) tail += l + "\n";
  }
  return tail;
}

TEST(Frklrdwk, AForwardRudderWithoutAKeelFailsTheCase) {
  AlignmentRig r;
  r.unswept(kFrudFoil, 0.8, 4, trefftz::station_set(kFrudFoil));
  EXPECT_EQ(r.run(), Step::failed);
  const std::string out = r.printed();
  EXPECT_EQ(after_tables(out), "case1: error in frklrdwk:\n cannot have frud without keel\n") << out;
  EXPECT_NE(out.find("subroutine frklrdwk: initial frud dist"), std::string::npos) << out;
  EXPECT_EQ(out.find("final"), std::string::npos) << out;
  EXPECT_EQ(out.find("itertm"), std::string::npos) << out;
  EXPECT_EQ(r.t.logics.lbulb, r.t.logics.lbulbi);
}

TEST(Frklrdwk, AStationLineThatDoesNotRiseFailsBeforeAnythingMoves) {
  AlignmentRig r;
  r.keel();
  ASSERT_EQ(trefftz::trftzfkr(r.t), Step::done);
  (void)r.printed();
  // The keel's set without the bulb is the one it works on here.
  const trefftz::StationArrays s = r.set(trefftz::kNoblSet, kKeelFoil);
  s.le(3) = s.le(2);
  const float te4 = s.te(4);
  EXPECT_EQ(trefftz::redofrklrd(r.t), Step::failed);
  const std::string out = r.printed();
  EXPECT_EQ(after_tables(out),
            "case1: error in frklrdwk: keel le line does not rise from root to tip and jokl=     5 fails at j =    2\n")
      << out;
  EXPECT_EQ(out.find("itertm"), std::string::npos) << out;
  EXPECT_EQ(s.te(4), te4);
}

TEST(Frklrdwk, ARudderWithFewerStationsThanTheKeelHasAboveItsTipTakesTheDeepestItCan) {
  AlignmentRig r;
  r.keel(9);
  // The keel's stations 0.25 apart from 0.5 to 2.5 below the surface; the
  // rudder's tip, 1.5 below it, is level with the keel's fifth station,
  // short of the midpoint of its fifth and sixth: the keel station nearest
  // it is jrudr = 5, and the rudder has 4. Keel station 4 moves onto the
  // rudder's tip, the keel's stations beyond close up toward its tip, and
  // the rudder keeps its 4 at the keel's fractions.
  r.unswept(kRudrFoil, 1.0, 4, trefftz::station_set(kRudrFoil));
  EXPECT_EQ(r.run(), Step::done);
  const std::string out = r.printed();
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  EXPECT_EQ(line_count(out, " itertm,resrms,resmax="), "4") << out;
  EXPECT_EQ(line_count(out, "subroutine frklrdwk: final rudr dist"), "1") << out;
  EXPECT_EQ(r.t.isizes.jord, 4);
  EXPECT_EQ(r.t.isizes.jokl, 9);
  auto flat = [](double y) { return std::sqrt(y * y - double(kDepth) * kDepth); };
  const trefftz::StationArrays k = r.set(trefftz::kNoblSet, kKeelFoil);
  const trefftz::StationArrays d = r.set(trefftz::station_set(kRudrFoil), kRudrFoil);
  EXPECT_NEAR(d.te(4), flat(1.5), 2e-4);
  EXPECT_NEAR(k.te(4), d.te(4), 2e-4);
  EXPECT_NEAR(k.te(9), flat(2.5), 2e-4);
  EXPECT_NEAR(k.te(1), d.te(1), 2e-4);
  for (int j = 1; j < 9; ++j) EXPECT_LT(k.te(j), k.te(j + 1)) << j;
  for (int j = 2; j < 4; ++j)
    EXPECT_NEAR((d.te(j) - d.te(1)) / (d.te(4) - d.te(1)), (k.te(j) - k.te(1)) / (k.te(4) - k.te(1)), 2e-4) << j;
}

TEST(Frklrdwk, ARudderTooShortOfStationsForTheKeelToCloseUpFailsTheCaseSayingWhatToChange) {
  AlignmentRig r;
  r.keel(9);
  // The rudder's tip level with the keel's eighth station and two rudder
  // stations: keel station 2 would have to move onto the tip, past the
  // stations beyond it, which would no longer rise.
  r.unswept(kRudrFoil, 1.75, 2, trefftz::station_set(kRudrFoil));
  EXPECT_EQ(r.run(), Step::failed);
  const std::string out = r.printed();
  EXPECT_EQ(after_tables(out),
            "case1: error in frklrdwk: rudr le tip is inboard of keel te tip and jord=     2 is less than jrudr =    8\n"
            "case1: the rudr needs at least 8 span stations to follow the keel's in the Trefftz plane, and its type line "
            "in the NETWORK section gives 2; with as many as the keel's 9 it follows the keel at any attitude\n")
      << out;
  EXPECT_EQ(out.find("itertm"), std::string::npos) << out;
  EXPECT_EQ(r.t.isizes.jord, 2);
  EXPECT_EQ(r.t.isizes.jokl, 9);
}

// A forward rudder follows the keel's stations without moving them (the
// rudder follows them too): with fewer stations than the keel has above
// its tip it is refused, saying how many it needs.
TEST(Frklrdwk, AForwardRudderShortOfTheKeelsStationsAboveItsTipFailsTheCaseSayingWhatToChange) {
  AlignmentRig r;
  r.keel(9);
  // The forward rudder's tip level with the keel's eighth station, and
  // three stations.
  r.unswept(kFrudFoil, 1.75, 3, trefftz::station_set(kFrudFoil));
  EXPECT_EQ(r.run(), Step::failed);
  const std::string out = r.printed();
  EXPECT_EQ(after_tables(out),
            "case1: error in frklrdwk: frud le tip is inboard of keel te tip and jofr=     3 is less than jfrud =    8\n"
            "case1: the frud needs at least 8 span stations to follow the keel's in the Trefftz plane, and its type line "
            "in the NETWORK section gives 3; with as many as the keel's 9 it follows the keel at any attitude\n")
      << out;
}

}  // namespace
}  // namespace tornev::test
