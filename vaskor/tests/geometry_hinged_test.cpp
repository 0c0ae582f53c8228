// Hinge-line rotations of panel normals, control points and onset flow:
// the closed-form turns of every hinge type, the stops and the printout.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

// Network 1 ("flap", type 2): one unit panel in the plane x = 0 with the
// normal (1, 0, 0) and its control point at (0, 0.5, 0); network 2: a
// type 3 panel. Card 16 turns the flap panel about hinge line 1, when
// there is one.
struct Flap {
  PanelModel m{{quad(2, {0, 0, -0.5}, {0, 1, -0.5}, {0, 1, 0.5}, {0, 0, 0.5}, "flap"),
                quad(3, {0, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0, 1, 2}, "body")}};

  Flap(const std::vector<std::vector<double>>& lines, double angle) {
    m.hinges(lines);
    if (!lines.empty()) m.normal_velocities({{1, 1, 1, 1, 1, angle, 1}});
    panels(m.s);
    m.out.str("");
  }
  // hinged, and the status of its stop or 0
  int run() {
    try {
      hinged(m.s);
    } catch (const shared::Stop& stop) {
      return stop.status;
    }
    return 0;
  }
  V3 dn() const { return {m.s.transp.en2xhng(1), m.s.transp.en2yhng(1), m.s.transp.en2zhng(1)}; }
  V3 sum_dn() const { return {m.s.transp.enn2x(1), m.s.transp.enn2y(1), m.s.transp.enn2z(1)}; }
  V3 dc() const { return {m.s.transp.a2xhng(1), m.s.transp.a2yhng(1), m.s.transp.a2zhng(1)}; }
  V3 sum_dc() const { return {m.s.transp.a2x(1), m.s.transp.a2y(1), m.s.transp.a2z(1)}; }
  V3 onset() const { return {m.s.transp.uinfk(1), m.s.transp.vinfk(1), m.s.transp.winfk(1)}; }
};

struct TurnCase {
  const char* name;
  std::vector<double> line;  // x1 y1 z1 x2 y2 z2 ihtype
  double angle;
  V3 dn, dc, onset;
};

TEST(GeometryHinged, TurnsOfEveryType) {
  const double t = 10 * kDeg, c = std::cos(t), s = std::sin(t);
  const std::vector<TurnCase> cases = {
      {"linearised", {0, 0, 0, 0, 0, 1, 1}, 10, {0, t, 0}, {0, 0, 0}, {1, 0, 0}},
      {"linearised, displaced", {0, 0, 0, 0, 0, 1, 2}, 10, {0, t, 0}, {-0.5 * t, 0, 0}, {1, 0, 0}},
      {"exact", {0, 0, 0, 0, 0, 1, -1}, 10, {c - 1, s, 0}, {0, 0, 0}, {c, -s, 0}},
      {"exact, displaced",
       {0, 0, 0, 0, 0, 1, -2},
       10,
       {c - 1, s, 0},
       {-0.5 * s, 0.5 * c - 0.5, 0},
       {c, -s, 0}},
      {"linearised through the control point",
       {0, 0.5, -1, 0, 0.5, 1, 2},
       10,
       {0, t, 0},
       {0, 0, 0},
       {1, 0, 0}},
      {"exact through the control point",
       {0, 0.5, -1, 0, 0.5, 1, -2},
       10,
       {c - 1, s, 0},
       {0, 0, 0},
       {c, -s, 0}},
      {"linearised, no angle", {0, 0, 0, 0, 0, 1, 2}, 0, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
      {"exact, no angle", {0, 0, 0, 0, 0, 1, -2}, 0, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Flap f({k.line}, k.angle);
    ASSERT_EQ(f.run(), 0);
    expect_vec(f.dn(), k.dn, 2e-6);
    expect_vec(f.sum_dn(), k.dn, 2e-6);
    expect_vec(f.dc(), k.dc, 2e-6);
    expect_vec(f.sum_dc(), k.dc, 2e-6);
    expect_vec(f.onset(), k.onset, 2e-6);
    const V3 n{1 + k.dn.x, k.dn.y, k.dn.z};
    const double len2 = n.x * n.x + n.y * n.y + n.z * n.z;
    const double want2 = k.line[6] > 0 ? 1 + (k.angle * kDeg) * (k.angle * kDeg) : 1.0;
    EXPECT_NEAR(len2, want2, 4e-6);
  }
}

// An exact turn about a skew line away from the origin rotates the normal
// as a direction (Rodrigues' formula) and the onset flow the other way.
TEST(GeometryHinged, ExactTurnAboutASkewLine) {
  const V3 p1{1, 2, 3}, p2{1.5, 2.2, 3.9};
  Flap f({{p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, -1}}, 25);
  f.m.onset(std::cos(0.2f), 0.0f, std::sin(0.2f));
  ASSERT_EQ(f.run(), 0);
  const double l = std::sqrt(0.25 + 0.04 + 0.81);
  const V3 a{0.5 / l, 0.2 / l, 0.9 / l};
  const auto turn = [&](V3 v, double th) {
    const V3 axv{a.y * v.z - a.z * v.y, a.z * v.x - a.x * v.z, a.x * v.y - a.y * v.x};
    const double av = a.x * v.x + a.y * v.y + a.z * v.z, c = std::cos(th), s = std::sin(th);
    return V3{v.x * c + axv.x * s + a.x * av * (1 - c), v.y * c + axv.y * s + a.y * av * (1 - c),
              v.z * c + axv.z * s + a.z * av * (1 - c)};
  };
  const V3 n = turn({1, 0, 0}, 25 * kDeg);
  expect_vec(f.dn(), {n.x - 1, n.y, n.z}, 1e-5);
  expect_vec(f.onset(), turn({std::cos(0.2), 0, std::sin(0.2)}, -25 * kDeg), 1e-5);
}

TEST(GeometryHinged, NoHingeLinesNoOutput) {
  Flap f({}, 0);
  f.m.s.print.ipnt = 1;
  ASSERT_EQ(f.run(), 0);
  EXPECT_EQ(f.m.text(), "");
  expect_vec(f.dn(), {0, 0, 0}, 0);
}

// Only type 2 networks are turned, whatever hinge line a panel names.
TEST(GeometryHinged, OtherNetworkTypesAreNotTurned) {
  Flap f({{0, 0, 0, 0, 0, 1, 1}}, 10);
  f.m.s.transp.ihinge(2) = 1;
  f.m.s.transp.anghng(2) = 10;
  ASSERT_EQ(f.run(), 0);
  EXPECT_EQ(f.m.s.transp.en2yhng(2), 0.0f);
  EXPECT_EQ(f.m.s.transp.enn2y(2), 0.0f);
}

struct HingeStopCase {
  const char* name;
  std::vector<std::vector<double>> lines;
  std::vector<std::string> output;
};

TEST(GeometryHinged, Stops) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<HingeStopCase> cases = {
      {"zero length, named by no panel",
       {{0, 0, 0, 0, 0, 1, 1}, {1, 2, 3, 1, 2, 3, 2}},
       {"", " error in hinged:", " zero hinge line length for hine line     2"}},
      {"no axes for an exact turn",
       {{nan, 0, 0, nan, 0, 1, -1}},
       {"", " error in hinged:", " cannot determine hinge line axes for hine line     1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Flap f(c.lines, 10);
    EXPECT_EQ(f.run(), 1);
    EXPECT_EQ(lines_of(f.m.text()), c.output);
  }
}

TEST(GeometryHinged, EarlierLinesStayTurnedAfterAStop) {
  Flap f({{0, 0, 0, 0, 0, 1, 1}, {1, 2, 3, 1, 2, 3, 2}}, 10);
  EXPECT_EQ(f.run(), 1);
  expect_vec(f.dn(), {0, 10 * kDeg, 0}, 2e-6);
}

// The three tables of an exact, displacing turn by 10 degrees about the z
// axis: normal change (cos 10 - 1, sin 10, 0), displacement of the control
// point (-0.5 sin 10, 0.5 cos 10 - 0.5, 0), onset flow (cos 10, -sin 10, 0).
TEST(GeometryHinged, Tables) {
  Flap f({{0, 0, 0, 0, 0, 1, -2}}, 10);
  f.m.s.print.jcpnt(1) = 1;
  ASSERT_EQ(f.run(), 0);
  const std::vector<std::string> want = {
      "", " network    1 panel delta normals due to hinge line rotations",
      "", " flap",
      "", "      k ivnrm ihnge   en2xhng   en2yhng   en2zhng     enn2x     enn2y     enn2z",
      "", "      1    -2     1  -0.01519   0.17365   0.00000  -0.01519   0.17365   0.00000",
      "", " network    1 panel displacements due to hinge line rotations",
      "", " flap",
      "", "      k ivnrm ihnge    a2xhng    a2yhng    a2zhng       a2x       a2y       a2z",
      "", "      1    -2     1  -0.08682  -0.00760   0.00000  -0.08682  -0.00760   0.00000",
      "", " network    1 panel freestream reverse-rotationsdue to hinge line rotations",
      "", " flap",
      "", "      k ivnrm ihnge     uinfk     vinfk     winfk",
      "", "      1    -2     1   0.98481  -0.17365   0.00000",
      "",
  };
  EXPECT_EQ(lines_of(f.m.text()), want);
}

}  // namespace
}  // namespace vaskor::test
