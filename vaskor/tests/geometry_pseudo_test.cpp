// Pseudo boundary-layer rotation of panel normals: the worked example,
// the panels left alone, the sum with a hinge turn, the printout and the
// stop for an onset flow without a horizontal part.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "geometry_fixture.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using geomfix::expect_vec;
using geomfix::kDeg;
using geomfix::PanelModel;
using geomfix::quad;
using geomfix::V3;

// One type 2 panel ("fin") with unit normal n, spanned by the in-plane
// direction a (grid i) and b = (0, 1, 0) (grid j), b x n ... a x b = n.
Network one_panel_fin(V3 a) {
  Network f = quad(2, {0, 0, 0}, {a.x, a.y, a.z}, {a.x, 1 + a.y, a.z}, {0, 1, 0}, "fin");
  f.jpnt = 1;
  return f;
}

// Normals (sin t, 0, cos t) and (1, 0, 0): in-plane directions along i.
V3 tilted_direction(double deg) { return {std::cos(deg * kDeg), 0, -std::sin(deg * kDeg)}; }
const V3 kAlongFlow{0, 0, -1};

struct Fin {
  PanelModel m;
  Fin(V3 a, const std::vector<std::vector<double>>& cards,
      const std::vector<std::vector<double>>& hinges = {})
      : m({one_panel_fin(a)}) {
    m.hinges(hinges);
    m.normal_velocities(cards);
    panels(m.s);
    m.out.str("");
  }
  int run() {
    try {
      hinged(m.s);
      pseudo(m.s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }
  V3 d() const { return {m.s.transp.en2xbl(1), m.s.transp.en2ybl(1), m.s.transp.en2zbl(1)}; }
  V3 sum() const { return {m.s.transp.enn2x(1), m.s.transp.enn2y(1), m.s.transp.enn2z(1)}; }
};

struct PseudoCase {
  const char* name;
  V3 a;           // in-plane direction of the fin along i
  double angaft;  // limit angle, degrees
  int mode;       // the card's hinge column
  double angbl;   // expected rotation angle
  V3 change;      // expected normal change
};

// Onset flow (1, 0, 0): the flow frame is e_t = (0, 1, 0), e_n = (0, 0, 1).
TEST(GeometryPseudo, RotationsInTheFlowFrame) {
  const double lim = 10 * kDeg;
  const double beta = 30 * kDeg, lambda = lim * std::tanh(beta / lim), ang = lambda - beta;
  const double ang90 = lim * std::tanh(std::numbers::pi / 2 / lim) - std::numbers::pi / 2;
  const std::vector<PseudoCase> cases = {
      // N = (0.5, 0, 0.86603): beta 30, lambda 9.9505 degrees
      {"inclined 30 degrees", tilted_direction(30), 10, -1, ang, {ang * 0.5 * std::sqrt(3.0), 0, -ang * 0.5}},
      {"mode -2 alike", tilted_direction(30), 10, -2, ang, {ang * 0.5 * std::sqrt(3.0), 0, -ang * 0.5}},
      {"no limit angle", tilted_direction(30), 0, -1, -beta, {-beta * 0.5 * std::sqrt(3.0), 0, beta * 0.5}},
      {"facing upstream", tilted_direction(-30), 10, -1, 0, {0, 0, 0}},
      {"normal to the flow", {1, 0, 0}, 10, -1, 0, {0, 0, 0}},
      {"along the flow", kAlongFlow, 10, -1, ang90, {0, 0, -ang90}},
      {"mode -3 is not turned", tilted_direction(30), 10, -3, 0, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fin f(c.a, {{1, 1, 1, 1, 1, c.angaft, static_cast<double>(c.mode)}});
    ASSERT_EQ(f.run(), 0);
    EXPECT_NEAR(f.m.s.transp.angbl(1), c.angbl, 2e-6);
    expect_vec(f.d(), c.change, 2e-6);
    expect_vec(f.sum(), c.change, 2e-6);
  }
}

TEST(GeometryPseudo, WorkedExample) {
  Fin f(tilted_direction(30), {{1, 1, 1, 1, 1, 10, -1}});
  ASSERT_EQ(f.run(), 0);
  EXPECT_NEAR(f.m.s.transp.angbl(1), -0.34993, 1e-5);
  expect_vec(f.d(), {-0.30305, 0, 0.17496}, 1e-5);
}

// A hinged panel: the boundary layer turns the hinged normal and adds to
// the same sum.
TEST(GeometryPseudo, AddsToTheHingeTurn) {
  Fin f(tilted_direction(30), {{1, 1, 1, 1, 1, 10, -1}, {1, 1, 1, 1, 1, 5, 1}}, {{0, 0, 0, 0, 1, 0, 1}});
  ASSERT_EQ(f.run(), 0);
  const auto& t = f.m.s.transp;
  EXPECT_NE(t.en2xhng(1), 0.0f);
  EXPECT_NE(t.en2xbl(1), 0.0f);
  EXPECT_FLOAT_EQ(t.enn2x(1), t.en2xhng(1) + t.en2xbl(1));
  EXPECT_FLOAT_EQ(t.enn2z(1), t.en2zhng(1) + t.en2zbl(1));
  // the boundary layer saw the hinged normal: its change is normal to it
  const double nx = t.en2xhng(1) + 0.5, nz = t.en2zhng(1) + std::sqrt(0.75);
  EXPECT_NEAR(nx * t.en2xbl(1) + t.en2yhng(1) * t.en2ybl(1) + nz * t.en2zbl(1), 0.0, 1e-6);
}

TEST(GeometryPseudo, NothingPrintedWithoutBoundaryLayers) {
  Fin f(tilted_direction(30), {{1, 1, 1, 1, 1, 0.2, 0}});
  f.m.s.print.ipnt = 1;
  ASSERT_EQ(f.run(), 0);
  EXPECT_EQ(f.m.text(), "");
}

// The worked example printed. en2ybl is angbl times a zero difference,
// a negative zero, and prints with its sign.
TEST(GeometryPseudo, Table) {
  Fin f(tilted_direction(30), {{1, 1, 1, 1, 1, 10, -1}});
  ASSERT_EQ(f.run(), 0);
  const std::vector<std::string> want = {
      "", " network    1 panel delta normals due to pseudo boundary layer",
      "", " fin",
      "", "      k ivnrm iblmd    en2xbl    en2ybl    en2zbl     enn2x     enn2y     enn2z",
      "", "      1     1    -1  -0.30305  -0.00000   0.17496  -0.30305   0.00000   0.17496",
      "",
  };
  EXPECT_EQ(lines_of(f.m.text()), want);
}

TEST(GeometryPseudo, UnturnedModesAreListed) {
  Fin f(tilted_direction(30), {{1, 1, 1, 1, 1, 10, -5}});
  ASSERT_EQ(f.run(), 0);
  const auto got = lines_of(f.m.text());
  ASSERT_EQ(got.size(), 9u);
  EXPECT_EQ(got[7],
            "      1     1    -5   0.00000   0.00000   0.00000   0.00000   0.00000   0.00000");
}

// An onset flow along y leaves the flow frame undefined: a panel that
// needs it stops the run; without such a panel nothing happens.
TEST(GeometryPseudo, OnsetFlowAlongYStops) {
  Fin f(tilted_direction(30), {{1, 1, 1, 1, 1, 10, -1}});
  f.m.onset(0, 1, 0);
  EXPECT_EQ(f.run(), 1);
  EXPECT_EQ(lines_of(f.m.text()),
            (std::vector<std::string>{
                "", " error in pseudo:",
                " panel    1 has no boundary-layer frame: onset flow along y (uinf = winf = 0)"}));

  Fin plain(tilted_direction(30), {{1, 1, 1, 1, 1, 0.2, 0}});
  plain.m.onset(0, 1, 0);
  EXPECT_EQ(plain.run(), 0);
}

}  // namespace
}  // namespace vaskor::test
