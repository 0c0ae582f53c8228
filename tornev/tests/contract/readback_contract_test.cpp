// The read-back against the solver: the free-surface file that pxxout
// writes is the solver's previous free surface (pxxfs) without its
// fallback to the panels, in a one-sided and a two-sided run; and tecget
// reads the solver's plot file back onto the grid of the solver input,
// within the solver's decimals, with the elevations of its pressures, the
// outer row level with the row inside it (the solver's value there is its
// one-sided extrapolation to the edge, see tecget.cpp).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "readback_fixture.hpp"
#include "vaskor/tests/freesurface_fixture.hpp"
#include "vaskor/tests/support/run_case.hpp"

namespace tornev::test {
namespace {

namespace vt = vaskor::test;

// A free surface at speed U over a sphere of radius 0.5 at depth 1 (for
// one side), or alone (for two): the solver input's networks
// "free-surface star" (i with x falling, j outward) and, for two sides,
// "free-surface port" (i reversed, j outward to -z).
struct SolverCase {
  int sides;
  std::vector<double> x, z;
  vt::Deck deck;
  float U = 5.0f;

  explicit SolverCase(int sides) : sides(sides) {
    for (int i = 0; i <= 20; ++i) x.push_back(-5.0 + 0.5 * i);
    for (int j = 0; j <= 6; ++j) z.push_back(0.5 * j);
    deck = vt::moving_deck(U, 1.0);
    deck.iigpr = sides == 1 ? 1 : 0;
    vt::add_surface(deck, x, z);
    deck.networks[0].name = "free-surface star";
    if (sides == 2) {
      const int ni = static_cast<int>(x.size()), nj = static_cast<int>(z.size());
      deck.networks.insert(
          deck.networks.begin() + 1, vt::grid(1, "free-surface port", ni, nj, [&](int i, int j) {
            return vt::Point{x[static_cast<std::size_t>(i - 1)], 0.0, -z[static_cast<std::size_t>(j - 1)]};
          }));
      for (vt::Deck::Record r : vt::damping_bands(2, ni, nj)) deck.damping.push_back(r);
    } else {
      deck.networks.push_back(vt::sphere_of_radius(11, 7, 0.5, 1.0));
    }
  }
  int ni() const { return static_cast<int>(x.size()); }
  int nj() const { return static_cast<int>(z.size()); }
  // Point (i, j) of side s as the preprocessor holds it.
  SurfacePoint point(int i, int j, int s) const {
    const float zz = static_cast<float>(z[static_cast<std::size_t>(j - 1)]);
    return {static_cast<float>(x[static_cast<std::size_t>(ni() - i)]), 0.0f, s == 2 ? zz : 0.0f - zz, 0.0f};
  }
};

int count(const std::string& text, const std::string& line) {
  int n = 0;
  for (const std::string& l : lines_of(text)) n += l == line;
  return n;
}

TEST(ReadbackContract, TheSolverTakesTheFreeSurfaceFile) {
  for (int sides : {1, 2}) {
    SolverCase run(sides);
    SurfaceCase c(run.ni(), run.nj(), sides);
    c.fill(c.now(), [&](int i, int j, int s) {
      SurfacePoint p = run.point(i, j, s);
      p.e = 0.01f * std::sin(p.x) * std::cos(p.z);
      return p;
    });
    c.fill(c.previous(), [](int, int, int) { return SurfacePoint{}; });
    Step status = Step::done;
    status = pxxout(c.t, c.now(), c.previous());
    ASSERT_EQ(status, Step::done);
    std::filesystem::copy_file(c.dir.file("c15.p00"), c.dir.file("pxxfs"));
    const vt::CaseResult r = vt::run_program(run.deck.text(), c.dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(count(r.output, " warning in pxxfs: setting pxxfs arrays to panel arrays"), 0) << sides;
    EXPECT_EQ(count(r.output, "arrays loaded"), sides);
  }
}

TEST(ReadbackContract, TecgetReadsTheSolversPlotFileBackOntoItsGrid) {
  SolverCase run(1);
  SurfaceCase c(run.ni(), run.nj(), 1);
  c.t.rconst.uboat = run.U;
  const vt::CaseResult r = vt::run_program(run.deck.text(), c.dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string plot = c.dir.read("tecout");
  c.write("c15.t00", plot);
  c.t.iconst.itmode = 0;
  Step status = Step::done;
  status = tecget(c.t, c.now());
  ASSERT_EQ(status, Step::done);
  EXPECT_EQ(c.t.iconst.ioldfs, 1);
  // The pressure coefficients of the first zone, as the solver wrote them.
  std::vector<float> cp;
  std::istringstream in(plot);
  std::string line;
  for (int k = 0; k < 4; ++k) std::getline(in, line);
  for (int k = 0; k < run.ni() * run.nj() && std::getline(in, line); ++k) cp.push_back(std::stof(line.substr(60, 10)));
  ASSERT_EQ(cp.size(), static_cast<std::size_t>(run.ni() * run.nj()));
  const float factor = 0.0f - run.U * run.U / (c.t.rconst.grav * 2.0f);
  float largest = 0.0f;
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= run.nj(); ++j)
      for (int i = 1; i <= run.ni(); ++i) {
        const SurfacePoint p = run.point(i, j, s);
        EXPECT_NEAR(c.now().x(i, j, s), p.x, 6e-6f) << i << " " << j;
        EXPECT_NEAR(c.now().z(i, j, s), p.z, 6e-6f) << i << " " << j;
        EXPECT_NEAR(c.now().y(i, j, s), 0.0f, 6e-6f);
        const int row = j == run.nj() && run.nj() >= 3 ? j - 1 : j;
        const float e = cp[static_cast<std::size_t>((row - 1) * run.ni() + i - 1)] * factor;
        EXPECT_EQ(c.now().po(i, j, s), e);
        EXPECT_EQ(c.now().pn(i, j, s), e);
        largest = std::max(largest, std::fabs(e));
      }
  EXPECT_GT(largest, 1e-3f) << "the sphere makes waves";
}

}  // namespace
}  // namespace tornev::test
