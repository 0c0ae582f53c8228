// The clipped-panel integration trimhl0 and its local-friction members:
// the flat square of unit area, the reversed polygon, segments that cross
// grid lines, the four strip directions, what is refused, the members'
// shared integration and the friction laws.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "hull_fixture.hpp"
#include "floating/hull_integration/friction_laws.hpp"
#include "floating/hull_integration/kernel.hpp"
#include "floating/hull_integration/trimhl.hpp"

namespace tornev {
namespace {

using test::Integration;
using test::Polygon;
using test::Surface;
using test::values;

// The square of 2 by 2 points at depth h, x and z from 0 to 1.
Surface flat_square(float h) {
  return Surface(2, 2, [h](int i, int j) { return boats::Vec3{i - 1.0, h, j - 1.0}; });
}

Polygon square_polygon(const Surface& g) {
  Polygon p;
  for (auto [s, e] : {std::pair{1, 1}, {2, 1}, {2, 2}, {1, 2}}) p.add(g, s, e);
  p.close();
  return p;
}

TEST(Trimhl0, WorkedExampleOfTheFlatSquare) {
  Integration f;
  const float h = 0.75f;
  const Surface g = flat_square(h);
  const Polygon p = square_polygon(g);
  Sweeps sw;
  const HullSums r = trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, sw).sums;
  // ds = 512/512 = 1: the square is one element, centroid (0.5, h, 0.5),
  // vector area (0, 1, 0).
  const double p_h = static_cast<double>(f.t.rconst.grav * f.t.rconst.density) * h;
  EXPECT_EQ(r.area, 1.0f);
  EXPECT_EQ(r.fx, 0.0f);
  EXPECT_EQ(r.fy, static_cast<float>(p_h));
  EXPECT_EQ(r.fz, 0.0f);
  EXPECT_EQ(r.mx, static_cast<float>(-0.5 * p_h));
  EXPECT_EQ(r.my, 0.0f);
  EXPECT_EQ(r.mz, static_cast<float>(0.5 * p_h));
  EXPECT_EQ(r.ffx, 1.0f);
  EXPECT_EQ(r.ffy, 0.0f);
  EXPECT_EQ(r.ffz, 0.0f);
  EXPECT_EQ(r.fmx, 0.0f);
  EXPECT_EQ(r.fmy, 0.5f);
  EXPECT_EQ(r.fmz, -h);
  EXPECT_EQ(f.output(), "");

  // Run the other way round, every result changes sign and nothing else.
  const HullSums back = trimhl0(f.t, g.grid(), p.reversed().trim(), {0, 0, 0}, sw).sums;
  const std::vector<float> a = values(r), b = values(back);
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_EQ(b[k], -a[k]) << "result " << k + 1;
}

TEST(Trimhl0, FewerThanTwoPointsOrNoSwitchGiveZerosAndSwitchesAreClamped) {
  Integration f;
  const Surface g = flat_square(1.0f);
  const Polygon p = square_polygon(g);
  for (int n : {0, 1}) {
    TrimPolygon short_one = p.trim();
    short_one.n = n;
    Sweeps sw{3, 0, -2, 0};
    for (float v : values(trimhl0(f.t, g.grid(), short_one, {0, 0, 0}, sw).sums)) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(sw.isw1, 1);
    EXPECT_EQ(sw.isw3, 0);
  }
  Sweeps none{0, 0, 0, -4};
  for (float v : values(trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, none).sums)) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(none.isw4, 0);
  Sweeps big{7, 0, 0, 0};
  EXPECT_EQ(trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, big).sums.area, 1.0f);
  EXPECT_EQ(big.isw1, 1);
}

// A largest xsi of exactly 5 ends the cell range at column 4: the side on
// grid line 5 closes column 4, and the four cells come out whole.
TEST(Trimhl0, ALargestParameterOnAGridLineClosesTheCellBelowIt) {
  Integration f;
  const Surface g(5, 2, [](int i, int j) { return boats::Vec3{0.5 * (i - 1), 1.0, j - 1.0}; });
  Polygon p;
  for (auto [s, e] : {std::pair{1, 1}, {5, 1}, {5, 2}, {1, 2}}) p.add(g, s, e);
  p.close();
  Sweeps sw;
  const HullSums r = trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, sw).sums;
  EXPECT_FLOAT_EQ(r.area, 2.0f);
  EXPECT_FLOAT_EQ(r.fy, 2.0f * f.t.rconst.grav * f.t.rconst.density);
}

// A polygon that runs along one grid line and back, on an inner line and
// on the last one, encloses nothing: every sum is zero but for rounding.
TEST(Trimhl0, APolygonAlongOneGridLineWetsNothing) {
  Integration f;
  const Surface g(5, 3, [](int i, int j) { return boats::Vec3{0.5 * (i - 1), 1.0, j - 1.0}; });
  for (int line : {3, 5}) {
    Polygon p;
    for (auto [s, e] : {std::pair{line, 1}, {line, 3}, {line, 2}}) p.add(g, s, e);
    p.close();
    Sweeps sw;
    for (float v : values(trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, sw).sums)) EXPECT_NEAR(v, 0.0f, 1e-4f) << "line " << line;
    EXPECT_EQ(f.output(), "");
  }
}

TEST(Trimhl0, TheUnitFrictionFollowsTheYaw) {
  Integration f;
  f.t.rconst.alp = 90.0f;
  const Surface g = flat_square(1.0f);
  Sweeps sw;
  const HullSums r = trimhl0(f.t, g.grid(), square_polygon(g).trim(), {0, 0, 0}, sw).sums;
  EXPECT_EQ(r.ffz, r.area);
  EXPECT_EQ(r.ffx, r.area * std::cos(std::acos(-1.0f) * 90.0f / 180.0f));
  EXPECT_NE(r.ffx, 0.0f);
  EXPECT_EQ(r.ffy, 0.0f);
}

// A curved surface of 5 by 5 points, no cell of it flat.
Surface curved() {
  return Surface(5, 5, [](int i, int j) {
    const double u = i - 1, v = j - 1;
    return boats::Vec3{u + 0.1 * v * v, 1.0 + 0.3 * std::sin(u) + 0.25 * v + 0.05 * u * v, v + 0.05 * u * u};
  });
}

// The integrals of the surface over a rectangle of its parameters by
// Gauss-Legendre quadrature cell by cell: pressure force with its moment
// about ref and the area.
struct Exact {
  boats::Vec3 force, moment;
  double area = 0;
};

Exact quadrature(const Surface& g, double rho_g, double s1, double s2, double e1, double e2, boats::Vec3 ref) {
  static const double xg[5] = {0.0469100770306680, 0.2307653449471585, 0.5, 0.7692346550528415,
                               0.9530899229693320};
  static const double wg[5] = {0.1184634425280945, 0.2393143352496832, 0.2844444444444444, 0.2393143352496832,
                               0.1184634425280945};
  auto cuts = [](double a, double b) {
    std::vector<double> c{a};
    for (double l = std::floor(a) + 1; l < b; l += 1) c.push_back(l);
    c.push_back(b);
    return c;
  };
  Exact r;
  const std::vector<double> us = cuts(s1, s2), vs = cuts(e1, e2);
  for (std::size_t a = 0; a + 1 < us.size(); ++a)
    for (std::size_t b = 0; b + 1 < vs.size(); ++b)
      for (int p = 0; p < 5; ++p)
        for (int q = 0; q < 5; ++q) {
          const double hu = us[a + 1] - us[a], hv = vs[b + 1] - vs[b];
          const double u = us[a] + xg[p] * hu, v = vs[b] + xg[q] * hv, w = wg[p] * wg[q] * hu * hv;
          const boats::Vec3 n = shared::cross(g.dv(u, v), g.du(u, v));
          const boats::Vec3 c = g.at(u, v);
          const boats::Vec3 df = (w * rho_g * c.y) * n;
          r.force = r.force + df;
          r.moment = r.moment + shared::cross(c - ref, df);
          r.area += w * shared::length(n);
        }
  return r;
}

// A segment whose ends lie in different cells is taken in the cell of its
// midpoint, with the grid lines extended: here every side crosses two grid
// lines. Split at the grid lines, the corners alone give what the polygon
// with all its crossings gives, and both the integrals of the surface: the
// pressure force and its moment exactly, the area of the curved cells to
// within the rule's error.
TEST(Trimhl0, SegmentsAcrossGridLinesAreIntegratedCellByCell) {
  Integration f;
  f.t.rconst.xlboat = 16.0f;  // elements of 1/32
  const Surface g = curved();
  const boats::Vec3 ref{1.0, 0.5, -1.0};
  const shared::Point pref{1.0f, 0.5f, -1.0f};
  Sweeps sw;
  const HullSums corners = trimhl0(f.t, g.grid(), rectangle(g, 1.5, 3.6, 1.3, 3.7, false).trim(), pref, sw).sums;
  const HullSums crossings = trimhl0(f.t, g.grid(), rectangle(g, 1.5, 3.6, 1.3, 3.7, true).trim(), pref, sw).sums;
  const std::vector<float> a = values(corners), b = values(crossings);
  for (std::size_t k = 0; k < a.size(); ++k) EXPECT_NEAR(a[k], b[k], 2.0e-6 * (std::fabs(b[k]) + 1.0)) << k + 1;
  const double rho_g = f.t.rconst.grav * f.t.rconst.density;
  const Exact e = quadrature(g, rho_g, 1.5, 3.6, 1.3, 3.7, ref);
  EXPECT_NEAR(corners.area, e.area, 1.0e-4 * e.area);
  EXPECT_NEAR(corners.fx, e.force.x, 2.0e-6 * shared::length(e.force));
  EXPECT_NEAR(corners.fy, e.force.y, 2.0e-6 * shared::length(e.force));
  EXPECT_NEAR(corners.fz, e.force.z, 2.0e-6 * shared::length(e.force));
  EXPECT_NEAR(corners.mx, e.moment.x, 2.0e-6 * shared::length(e.moment));
  EXPECT_NEAR(corners.my, e.moment.y, 2.0e-6 * shared::length(e.moment));
  EXPECT_NEAR(corners.mz, e.moment.z, 2.0e-6 * shared::length(e.moment));
}

// Each strip direction alone gives the region; two of them give the mean.
TEST(Trimhl0, EveryStripDirectionGivesTheRegion) {
  Integration f;
  f.t.rconst.xlboat = 16.0f;
  f.t.rconst.alp = 3.0f;
  const Surface g = curved();
  const Polygon p = rectangle(g, 1.5, 3.6, 1.3, 3.7, true);
  const shared::Point ref{0.5f, 0.0f, 0.5f};
  std::vector<std::vector<float>> alone;
  for (int k = 0; k < 4; ++k) {
    Sweeps sw{k == 0, k == 1, k == 2, k == 3};
    alone.push_back(values(trimhl0(f.t, g.grid(), p.trim(), ref, sw).sums));
  }
  for (int k = 1; k < 4; ++k)
    for (std::size_t q = 0; q < alone[0].size(); ++q)
      EXPECT_NEAR(alone[k][q], alone[0][q], 5.0e-4 * (std::fabs(alone[0][q]) + 1.0)) << "direction " << k + 1 << " result " << q + 1;
  Sweeps two{1, 0, 1, 0};
  const std::vector<float> mean = values(trimhl0(f.t, g.grid(), p.trim(), ref, two).sums);
  for (std::size_t q = 0; q < mean.size(); ++q)
    EXPECT_NEAR(mean[q], 0.5f * (alone[0][q] + alone[2][q]), 1.0e-6 * (std::fabs(mean[q]) + 1.0)) << q + 1;
}

// What cannot be turned into element counts and cells fails the case with
// a line, and gives zeros at once.
TEST(Trimhl0, RefusesWhatItCannotIntegrate) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    std::function<void(State&, Surface&, Polygon&)> spoil;
    std::string line;
  };
  const std::string length = " case1: error in trimhl0 ... the boat length is not a positive number, xlboat =";
  const std::vector<Case> cases = {
      {"zero length", [](State& t, Surface&, Polygon&) { t.rconst.xlboat = 0.0f; }, length + "  0.00000E+00"},
      {"negative length", [](State& t, Surface&, Polygon&) { t.rconst.xlboat = -5.0f; }, length + " -5.00000E+00"},
      {"length not a number", [nan](State& t, Surface&, Polygon&) { t.rconst.xlboat = nan; }, length + "          NaN"},
      {"infinite length", [inf](State& t, Surface&, Polygon&) { t.rconst.xlboat = inf; }, length + "     Infinity"},
      {"point not a number", [nan](State&, Surface&, Polygon& p) { p.y[2] = nan; },
       " case1: error in trimhl0 ... a trimming point is not a finite number"},
      {"parameter not a number", [nan](State&, Surface&, Polygon& p) { p.eta[1] = nan; },
       " case1: error in trimhl0 ... a trimming point is not a finite number"},
      {"point off the grid", [](State&, Surface&, Polygon& p) { p.xsi[1] = 5.01f; },
       " case1: error in trimhl0 ... a trimming point lies outside the grid"},
      {"grid point not a number", [inf](State&, Surface& g, Polygon&) { g.net.y(3, 3) = inf; },
       " case1: error in trimhl0 ... a grid point is not a finite number"},
      {"boat length far below the grid", [](State& t, Surface&, Polygon&) { t.rconst.xlboat = 1.0e-3f; },
       " case1: error in trimhl0 ... a grid cell edge is longer than two boat lengths, xlboat =  1.00000E-03"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Integration f;
    f.t.rconst.xlboat = 16.0f;
    Surface g = curved();
    Polygon p = rectangle(g, 1.5, 3.6, 1.3, 3.7, true);
    c.spoil(f.t, g, p);
    Sweeps sw;
    const HullIntegral r = trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, sw);
    for (float v : values(r.sums)) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(r.step, Step::failed);
    EXPECT_EQ(f.output(), c.line + "\n");
  }
  // Parameters within rounding of the grid's edge are its edge.
  Integration f;
  Surface g = curved();
  Polygon p = rectangle(g, 1.0, 5.0, 1.0, 5.0, true);
  p.xsi[0] = 1.0f - 1.0e-5f;
  Sweeps sw;
  const HullIntegral r = trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, sw);
  EXPECT_GT(r.sums.area, 0.0f);
  EXPECT_EQ(r.step, Step::done);
}

// ---------------------------------------------------------------- members

using Member = HullIntegral (*)(State&, shared::ConstGrid, const TrimPolygon&, const shared::Point&, Sweeps&, float);

struct Named {
  const char* name;
  Member member;
};
const Named kMembers[] = {{"trimhl1", trimhl1}, {"trimhl2", trimhl2}, {"trimhl3", trimhl3}};

TEST(LocalFriction, MembersGiveThePressureAndAreaOfTrimhl0BitForBit) {
  for (const Named& m : kMembers) {
    for (const Sweeps& flags : {Sweeps{1, 0, 0, 0}, Sweeps{0, 1, 1, 0}, Sweeps{1, 1, 1, 1}}) {
      SCOPED_TRACE(m.name);
      Integration f;
      f.t.rconst.xlboat = 16.0f;
      f.t.rconst.alp = 4.0f;
      const Surface g = curved();
      const Polygon p = rectangle(g, 1.5, 3.6, 1.3, 3.7, false);
      const shared::Point ref{0.5f, -0.2f, 1.5f};
      Sweeps a = flags, b = flags;
      const HullSums r0 = trimhl0(f.t, g.grid(), p.trim(), ref, a).sums;
      const HullSums r = m.member(f.t, g.grid(), p.trim(), ref, b, 0.25f).sums;
      EXPECT_EQ(r.fx, r0.fx);
      EXPECT_EQ(r.fy, r0.fy);
      EXPECT_EQ(r.fz, r0.fz);
      EXPECT_EQ(r.mx, r0.mx);
      EXPECT_EQ(r.my, r0.my);
      EXPECT_EQ(r.mz, r0.mz);
      EXPECT_EQ(r.area, r0.area);
      // The friction carries the coefficient: positive, small and not the area.
      EXPECT_GT(r.ffx, 0.0f);
      EXPECT_LT(r.ffx, 0.5f * r0.ffx);
      EXPECT_EQ(r.ffy, 0.0f);
      EXPECT_NEAR(r.ffz / r.ffx, std::tan(4.0f * std::acos(-1.0f) / 180.0f), 1.0e-5f);
    }
  }
}

TEST(LocalFriction, NoFrictionAheadOfTheLeadingX) {
  for (const Named& m : kMembers) {
    SCOPED_TRACE(m.name);
    Integration f;
    f.t.rconst.xlboat = 16.0f;
    const Surface g = curved();
    const Polygon p = rectangle(g, 1.5, 3.6, 1.3, 3.7, true);
    Sweeps a, b;
    const HullSums r0 = trimhl0(f.t, g.grid(), p.trim(), {0, 0, 0}, a).sums;
    const HullSums r = m.member(f.t, g.grid(), p.trim(), {0, 0, 0}, b, 100.0f).sums;
    for (float v : {r.ffx, r.ffy, r.ffz, r.fmx, r.fmy, r.fmz}) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(r.fy, r0.fy);
    EXPECT_EQ(r.area, r0.area);
  }
}

// The flat square's four Gauss points, at x and z of 1/2 -+ 1/(2 sqrt 3),
// each of a quarter of its area: at zero yaw its friction lies along x,
// against the inflow when the polygon runs the other way, with the
// moments of the forces at the points.
TEST(LocalFriction, TheFrictionActsAtTheGaussPointsAlongTheInflow) {
  Integration f;
  const float h = 0.75f;
  const Surface g = flat_square(h);
  for (bool reversed : {false, true}) {
    const Polygon p = reversed ? square_polygon(g).reversed() : square_polygon(g);
    Sweeps sw{2, 0, -1, 0};
    const HullSums r = trimhl1(f.t, g.grid(), p.trim(), {0, 0, 0}, sw, 0.0f).sums;
    EXPECT_EQ(sw.isw1, 1);
    EXPECT_EQ(sw.isw3, 0);
    double fx = 0, my = 0;
    for (double x : {0.5 - 0.5 / std::sqrt(3.0), 0.5 + 0.5 / std::sqrt(3.0)}) {
      const float re = (static_cast<float>(x) * (f.t.rconst.density * f.t.rconst.uboat)) / f.t.rconst.viscosity;
      const double w = (reversed ? -0.25 : 0.25) * LaminarLaw{}.cf(re);
      fx += 2.0 * w;        // the two points at this x
      my += 2.0 * 0.5 * w;  // their mean lever in z
    }
    EXPECT_FLOAT_EQ(r.ffx, static_cast<float>(fx));
    EXPECT_EQ(r.ffy, 0.0f);
    EXPECT_EQ(r.ffz, 0.0f);
    EXPECT_NEAR(r.fmx, 0.0f, 1e-9f);
    EXPECT_FLOAT_EQ(r.fmy, static_cast<float>(my));
    EXPECT_FLOAT_EQ(r.fmz, static_cast<float>(-static_cast<double>(h) * fx));
  }
}

TEST(LocalFriction, AnElementJustAtTheThresholdTakesNoFriction) {
  const TransitionLaw law;
  hull::LocalFriction f;
  f.law = &law;
  f.threshold = 1.0e-6f * 10.0f;
  f.rho_u = 1000.0f;
  f.viscosity = 1.0e-3f;
  hull::Sums at, above;
  f.element(at, {{static_cast<double>(f.threshold), 0, 0}, {}, 1.0});
  f.element(above, {{static_cast<double>(std::nextafter(f.threshold, 1.0f)), 0, 0}, {}, 1.0});
  EXPECT_EQ(at.friction.x, 0.0);
  EXPECT_GT(above.friction.x, 0.0);
}

TEST(LocalFriction, FluidDataThatTheLawsDivideByAreRefused) {
  struct Case {
    const char* name;
    float RConst::*field;
    float value;
  };
  const Case cases[] = {{"viscosity", &RConst::viscosity, 0.0f},
                        {"density", &RConst::density, -1.0f},
                        {"speed", &RConst::uboat, 0.0f},
                        {"viscosity not a number", &RConst::viscosity, std::numeric_limits<float>::quiet_NaN()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Integration f;
    f.t.rconst.*c.field = c.value;
    const Surface g = flat_square(1.0f);
    Sweeps sw;
    const HullIntegral r = trimhl2(f.t, g.grid(), square_polygon(g).trim(), {0, 0, 0}, sw, 0.0f);
    for (float v : values(r.sums)) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(r.step, Step::failed);
    EXPECT_EQ(f.output().rfind(" case1: error in trimhl2 ... a local friction law needs a positive density, speed "
                               "and viscosity:", 0),
              0u)
        << f.output();
  }
}

// ---------------------------------------------------------------- laws

TEST(FrictionLaws, TableOfTheThreeLaws) {
  const LaminarLaw law1;
  const SeventhPowerLaw law2;
  const TransitionLaw law3;
  struct Row {
    const FrictionLaw& law;
    float re, cf;
  };
  const Row rows[] = {
      {law1, 100.0f, 0.0664f},        {law1, 1.0e6f, 0.000664f},     {law1, 1.0f, 0.664f},
      {law2, 1.0f, 0.026f},           {law2, 1.0e6f, 0.00361269f},   {law2, 1.0e7f, 0.0026f},
      {law3, 500000.0f, 0.00187808f}, {law3, 5.1e5f, 0.00192154f},   {law3, 1.0e6f, 0.00285694f},
      {law3, 1.0e7f, 0.00284233f},    {law3, 1.0e9f, 0.00156899f},   {law3, 100.0f, 0.1328f},
      {law3, 1.0e5f, 0.00419950f},    {law3, 1.0f, 1.328f},
  };
  for (const Row& r : rows) EXPECT_NEAR(r.law.cf(r.re), r.cf, 5.0e-6f * r.cf) << "Re = " << r.re;
  // No jump at the transition: the next number above takes the turbulent arm.
  EXPECT_NEAR(law3.cf(std::nextafter(500000.0f, 1.0e9f)), 0.00187808f, 5.0e-6f * 0.00187808f);
  EXPECT_NEAR(law3.transition(), 1613.82f, 0.01f);
  // Below the transition law 3 is twice law 1.
  EXPECT_EQ(law3.cf(1.0e5f), 2.0f * law1.cf(1.0e5f));
}

}  // namespace
}  // namespace tornev
