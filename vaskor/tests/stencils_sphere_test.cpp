// The solver on a sphere of configuration panels in a uniform stream along
// x, without a free surface: the surface speed from the central stencils
// follows the potential-flow solution 1.5 sin(theta), cp = 1 - 2.25
// sin^2(theta), within an error that shrinks as the grid is refined, for
// the whole sphere and for the half sphere with its image in the symmetry
// plane y = ysym.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A sphere of radius 1 about (0, yc, 0) as one network of type 2: i along
// the meridian from the upstream pole x = -1, j around the x axis, normals
// outward. With `half` only the half y >= yc.
Network stencil_sphere(int ni, int nj, bool half, double yc) {
  const double pi = std::acos(-1.0);
  const double span = half ? pi : 2.0 * pi;
  const double start = half ? -0.5 * pi : 0.0;
  return grid(2, "sphere", ni, nj, [=](int i, int j) {
    const double theta = pi * (i - 1) / (ni - 1);
    const double phi = start + span * (j - 1) / (nj - 1);
    const double r = std::sin(theta);
    return Point{-std::cos(theta), yc + r * std::cos(phi), -r * std::sin(phi)};
  });
}

struct Panel {
  double x, y, z, u, v, w, cp;
};

// The rows of the solution-1 pressure distribution tables.
std::vector<Panel> pressures(const std::string& output) {
  std::vector<Panel> v;
  bool in_table = false;
  for (const std::string& l : lines_of(output)) {
    if (l.find(" pressure distribution on network") == 0) in_table = true;
    if (!in_table || l.size() < 76 || l.find_first_not_of(" 0123456789.-") != std::string::npos)
      continue;
    Panel p{};
    double* f[7] = {&p.x, &p.y, &p.z, &p.u, &p.v, &p.w, &p.cp};
    for (int c = 0; c < 7; ++c) *f[c] = std::stod(l.substr(6 + 10 * c, 10));
    v.push_back(p);
  }
  return v;
}

struct StencilErrors {
  int panels = 0;
  double cp_rms = 0, speed_max = 0;
};

StencilErrors run_sphere(int ni, int nj, bool half, double yc) {
  Deck d;
  d.networks = {stencil_sphere(ni, nj, half, yc)};
  d.solve1.imeth = 1;
  d.solve2.imeth = 1;
  d.iuvw = 1;
  d.xlboat = 1.0;
  if (half) {
    d.iisym = 1;
    d.ysym = yc;
  }
  TempDir dir;
  const CaseResult r = run_program(d.text(), dir);
  EXPECT_EQ(r.status, 0) << r.output.substr(r.output.size() > 3000 ? r.output.size() - 3000 : 0);
  StencilErrors e;
  for (const Panel& p : pressures(r.output)) {
    const double dy = p.y - yc;
    const double s2 = (dy * dy + p.z * p.z) / (p.x * p.x + dy * dy + p.z * p.z);
    const double cp = 1.0 - 2.25 * s2;
    const double speed = std::sqrt(p.u * p.u + p.v * p.v + p.w * p.w);
    e.cp_rms += (p.cp - cp) * (p.cp - cp);
    e.speed_max = std::max(e.speed_max, std::fabs(speed - 1.5 * std::sqrt(s2)));
    ++e.panels;
  }
  if (e.panels > 0) e.cp_rms = std::sqrt(e.cp_rms / e.panels);
  return e;
}

TEST(StencilsSphere, SurfaceSpeedConvergesToThePotentialFlow) {
  struct Case {
    const char* name;
    bool half;
    double yc;
    int coarse[2], fine[2];
  } cases[] = {{"whole sphere", false, 0.0, {9, 17}, {17, 33}},
               {"half sphere and its image", true, 0.5, {9, 9}, {17, 17}}};
  for (const auto& c : cases) {
    const StencilErrors coarse = run_sphere(c.coarse[0], c.coarse[1], c.half, c.yc);
    const StencilErrors fine = run_sphere(c.fine[0], c.fine[1], c.half, c.yc);
    ASSERT_EQ(coarse.panels, (c.coarse[0] - 1) * (c.coarse[1] - 1)) << c.name;
    ASSERT_EQ(fine.panels, (c.fine[0] - 1) * (c.fine[1] - 1)) << c.name;
    // Second order: halving the panel size divides the errors by about 4.
    EXPECT_LT(coarse.cp_rms, 0.02) << c.name;
    EXPECT_LT(coarse.speed_max, 0.025) << c.name;
    EXPECT_LT(fine.cp_rms, 0.005) << c.name;
    EXPECT_LT(fine.speed_max, 0.005) << c.name;
    EXPECT_LT(fine.cp_rms, coarse.cp_rms / 3.0) << c.name;
    EXPECT_LT(fine.speed_max, coarse.speed_max / 3.0) << c.name;
  }
}

}  // namespace
}  // namespace vaskor::test
