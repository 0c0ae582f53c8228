// The result output of a whole run on a sphere of radius R = 1 in a unit
// stream along x, without a free surface: the velocities at scan points
// off the body follow potential flow about a sphere, 1 - R^3/r^3 on the
// axis ahead and 1 + R^3/(2 r^3) across it, and the corner values of cp in
// the plot file follow 1 - 2.25 sin^2(theta). The errors shrink as the grid
// is refined.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "shared/records.hpp"
#include "support/deck.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

// A sphere of radius 1 about the origin as one network of type 2: i along
// the meridian from the upstream pole x = -1, j once round the x axis.
Network output_sphere(int ni, int nj) {
  const double pi = std::acos(-1.0);
  return grid(2, "NET sphere", ni, nj, [=](int i, int j) {
    const double theta = pi * (i - 1) / (ni - 1);
    const double phi = 2.0 * pi * (j - 1) / (nj - 1);
    const double r = std::sin(theta);
    return Point{-std::cos(theta), r * std::cos(phi), -r * std::sin(phi)};
  });
}

struct ScanPoint {
  double x, y, z;
  double speed;  // potential flow: |u| at the point
};

// On the axis ahead the flow runs along x at 1 - 1/r^3, across it (x = 0)
// at 1 + 1/(2 r^3).
std::vector<ScanPoint> scan_points() {
  std::vector<ScanPoint> p;
  for (double r : {1.5, 2.0, 3.0}) {
    const double c = 1.0 / (r * r * r);
    p.push_back({-r, 0.0, 0.0, 1.0 - c});
    p.push_back({0.0, r, 0.0, 1.0 + 0.5 * c});
    p.push_back({0.0, -r / std::sqrt(2.0), r / std::sqrt(2.0), 1.0 + 0.5 * c});
  }
  return p;
}

struct Result {
  int status = 0;
  std::string output, tecout, scnout;
};

Result run_output_sphere(int ni, int nj) {
  Deck d;
  d.networks = {output_sphere(ni, nj)};
  d.solve1.imeth = 1;
  d.solve2.imeth = 1;
  d.itec = 1;
  d.iscan = 1;
  TempDir dir;
  std::string scan;
  for (const ScanPoint& p : scan_points())
    scan += shared::fmt("(3e13.5)", static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
  dir.write("scninp", scan);
  const CaseResult r = run_program(d.text(), dir);
  return {r.status, r.output, dir.read("tecout"), dir.read("scnout")};
}

struct OutputErrors {
  double speed_max = 0;  // at the scan points, relative to the disturbance 1/r^3
  double cp_rms = 0, cp_max = 0;
  int corners = 0;
};

OutputErrors errors(const Result& r, int ni, int nj) {
  OutputErrors e;
  const auto want = scan_points();
  const auto lines = lines_of(r.scnout);
  EXPECT_EQ(lines.size(), want.size());
  for (std::size_t m = 0; m < lines.size() && m < want.size(); ++m) {
    std::istringstream in(lines[m]);
    double x, y, z, u, v, w;
    in >> x >> y >> z >> u >> v >> w;
    EXPECT_NEAR(x, want[m].x, 1e-5);
    const double rr = std::sqrt(want[m].x * want[m].x + want[m].y * want[m].y + want[m].z * want[m].z);
    const double disturbance = 1.0 / (rr * rr * rr);
    e.speed_max = std::max(e.speed_max, std::fabs(std::sqrt(u * u + v * v + w * w) - want[m].speed) / disturbance);
    // The flow is along x at every one of these points.
    EXPECT_NEAR(v, 0.0, 0.02 * disturbance) << lines[m];
    EXPECT_NEAR(w, 0.0, 0.02 * disturbance) << lines[m];
  }
  const auto t = lines_of(r.tecout);
  EXPECT_EQ(t.at(2), "ZONE T=\"sphere\",");
  EXPECT_EQ(t.at(3), shared::fmt("(a,i3,a,i3)", "I=", ni, ", J=", nj).substr(0, 12));
  for (int p = 0; p < ni * nj; ++p) {
    std::istringstream in(t.at(static_cast<std::size_t>(4 + p)));
    double x, y, z, u, v, w, cp;
    in >> x >> y >> z >> u >> v >> w >> cp;
    const double s2 = (y * y + z * z) / (x * x + y * y + z * z);
    const double d = cp - (1.0 - 2.25 * s2);
    e.cp_rms += d * d;
    e.cp_max = std::max(e.cp_max, std::fabs(d));
    ++e.corners;
  }
  e.cp_rms = std::sqrt(e.cp_rms / e.corners);
  return e;
}

TEST(OutputSphere, ScanSpeedsAndCornerPressures) {
  const Result coarse = run_output_sphere(9, 17);
  const Result fine = run_output_sphere(17, 33);
  ASSERT_EQ(coarse.status, 0) << coarse.output.substr(coarse.output.size() > 3000 ? coarse.output.size() - 3000 : 0);
  ASSERT_EQ(fine.status, 0) << fine.output.substr(fine.output.size() > 3000 ? fine.output.size() - 3000 : 0);
  for (const Result* r : {&coarse, &fine})
    for (const char* line : {" vertex run time = ", " tecout run time = ", " offbod run time = "})
      EXPECT_NE(r->output.find(line), std::string::npos) << line;
  const OutputErrors c = errors(coarse, 9, 17);
  const OutputErrors f = errors(fine, 17, 33);
  // Panels of pi/8 and pi/16 along the meridian. The discrete sphere's
  // dipole is off by O(h^2), so the scan speeds miss the disturbance R^3/r^3
  // by a fraction that falls by about 4 when h halves (some 7% and 2%). The
  // corner values extrapolate a quadratic cp linearly from the panel
  // centres: about 1.7 h^2 too high at the stagnation points (0.26 and
  // 0.065), near h^2/2 elsewhere.
  EXPECT_LT(c.speed_max, 0.10);
  EXPECT_LT(f.speed_max, 0.03);
  EXPECT_LT(f.speed_max, c.speed_max / 3.0);
  EXPECT_LT(c.cp_rms, 0.15);
  EXPECT_LT(f.cp_rms, 0.035);
  EXPECT_LT(f.cp_max, 0.08);
  EXPECT_LT(f.cp_rms, c.cp_rms / 3.0);
  EXPECT_LT(f.cp_max, c.cp_max / 3.0);
}

}  // namespace
}  // namespace vaskor::test
