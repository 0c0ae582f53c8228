// The paneled free surface against the solver: each side's network that
// panfs generates around a floated Wigley hull, in the solver input's
// point order (starboard i rising, port i falling, j outward), as the
// network of a one-sided solver input with the centreplane as image plane,
// run by the built solver at the case speed with its panel tables printed.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "floated_wigley_fixture.hpp"
#include "support/run.hpp"
#include "vaskor/tests/freesurface_fixture.hpp"
#include "vaskor/tests/support/run_case.hpp"

namespace tornev::test {
namespace {

namespace vt = vaskor::test;

// The panel normals of a network's control-point table: the second line
// of each panel's block holds xc, yc, zc, xn, yn, zn.
std::vector<double> panel_yn(const std::string& output, int network, int panels) {
  std::vector<std::string> l = lines_of(output);
  const std::string head = shared::fmt("(a,i5,a)", " network", network, " panel control points");
  std::size_t at = 0;
  while (at < l.size() && l[at] + "\n" != head) ++at;
  std::vector<double> yn;
  for (std::size_t n = at; n + 1 < l.size() && static_cast<int>(yn.size()) < panels; ++n) {
    std::istringstream k(l[n]);
    int index = 0;
    std::string rest;
    if (!(k >> index) || (k >> rest)) continue;
    std::istringstream values(l[n + 1]);
    double v[6];
    for (double& x : v) values >> x;
    if (values) yn.push_back(v[4]);
  }
  return yn;
}

TEST(FreeSurfacePanelingContract, TheSolverTakesEachSide) {
  FloatedWigley f(41, 21);
  ASSERT_TRUE(f.cut());
  // The hull grid's waterline row on the water, so that the surface stays
  // flat behind the stern post.
  const ISizes& s = f.t.isizes;
  const int ni = s.iofs, nj = s.jofs;
  const auto x = f.grid(ptr::mxfs), y = f.grid(ptr::myfs), z = f.grid(ptr::mzfs);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= ni; ++i) f.hull_y(k)(ni + 1 - i, 1) = y(i, 1, k);
  f.panel();
  ASSERT_EQ(f.paneled, Step::done);

  const RConst& r = f.t.rconst;
  for (const int side : {2, 1}) {
    SCOPED_TRACE(side);
    vt::Deck deck = vt::moving_deck(r.uboat, r.xlboat);
    deck.iigpr = 1;
    // Starboard (side 2) with i rising, port with i falling.
    const auto at = [&](int i, int j) {
      const int g = side == 2 ? i : ni + 1 - i;
      return vt::Point{x(g, j, side), y(g, j, side), z(g, j, side)};
    };
    vt::Network net = vt::grid(1, side == 2 ? "free-surface star" : "free-surface port", ni, nj, at);
    net.jpnt = 1;
    deck.networks.push_back(net);
    deck.damping = vt::damping_bands(1, ni, nj);
    TempDir dir{"contract"};
    const vt::CaseResult run = vt::run_program(deck.text(), dir);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find(" warning from panels"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("error in upwnd"), std::string::npos) << run.output;

    // Every normal points down into the water (y is positive downward).
    const std::vector<double> yn = panel_yn(run.output, 1, (ni - 1) * (nj - 1));
    ASSERT_EQ(yn.size(), static_cast<std::size_t>((ni - 1) * (nj - 1))) << run.output;
    for (std::size_t n = 0; n < yn.size(); ++n) EXPECT_GT(yn[n], 0.0) << "panel " << n + 1;

    // Flat water stays flat: no pressure anywhere on it.
    std::istringstream plot(dir.read("tecout"));
    std::string line;
    for (int k = 0; k < 4; ++k) std::getline(plot, line);
    int points = 0;
    for (; points < ni * nj && std::getline(plot, line); ++points)
      EXPECT_LT(std::fabs(std::stod(line.substr(60, 10))), 1e-4) << points;
    EXPECT_EQ(points, ni * nj);
  }
}

}  // namespace
}  // namespace tornev::test
