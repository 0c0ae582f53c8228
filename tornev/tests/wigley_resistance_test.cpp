// The bare Wigley hull's wave resistance on flat water (the first pass of
// an iterated run) through the built tornev and vaskor, at Froude number
// 0.4: with upwind velocity stencils on the free surface it does not depend
// on how far the surface reaches ahead of the bow, no waves stand ahead of
// the bow, and it settles as the grid is refined. tornev warns when a data
// set at speed runs without those stencils, which leaves the waves to run
// ahead of the bow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "solver_run.hpp"
#include "support/wigley_surface.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// A deck of iteration mode 0 in its folder: tornev writes the solver input,
// the solver runs on it.
struct FlatWater {
  WigleyFolder folder;
  Result tornev;
  Solved solver;
  std::string plot;

  explicit FlatWater(const WigleySurface& w) : folder(w) {
    tornev = folder.tornev();
    if (tornev.status != 0) return;
    solver = solve(folder.dir.path() / "cases", "wigley.g00");
    plot = read_file(folder.case_file("tecout"));
  }
  ::testing::AssertionResult ran() const {
    if (tornev.status != 0) return ::testing::AssertionFailure() << "tornev:\n" << tornev.output;
    if (solver.status != 0) return ::testing::AssertionFailure() << "vaskor:\n" << tail(solver.output);
    return ::testing::AssertionSuccess();
  }
  // The wave resistance coefficient on the wetted area at rest: the x
  // force of the free-surface solution (on flat water the hydrostatic
  // pressure has none).
  float cw() const { return total_cfx(solver.output, " total configuration, fr=") / kWigleyArea; }
  // The largest |cp| of the free surface more than a fifth of the boat
  // length ahead of the bow, and behind the stern.
  float cp_ahead() const { return largest_cp([](float x) { return x < -0.2f * kWigleyLength; }); }
  float cp_behind() const { return largest_cp([](float x) { return x > kWigleyLength; }); }

  template <class Where>
  float largest_cp(Where where) const {
    const Zone z = zone_of(plot, "free-surface star", 7);
    float m = 0.0f;
    for (const std::vector<float>& p : z.rows)
      if (where(p[0])) m = std::max(m, std::fabs(p[6]));
    return m;
  }
};

// The Froude number 0.4 deck of iteration mode 0 with n + 1 points along
// the hull and its free surface, `ahead` boat lengths ahead of the bow,
// the free surface's j count growing with its longest edge.
WigleySurface grid(int n, const std::string& ahead, int iupvwl = 1) {
  WigleySurface w = kFroude04;
  w.iofs = n + 1;
  w.ahead = ahead;
  w.jofs = ahead == "1.0" ? n + 1 : (4 * n + 1) / 3 + 1;
  w.iupvwl = iupvwl;
  return w;
}

// 28 panels along the hull, 28 a transverse wavelength at Froude number
// 0.4: one and two boat lengths ahead of the bow give one resistance
// within 3 %, and the pressure ahead of the bow stays within a fiftieth
// of that behind the stern. Centrally differenced velocities
// (iupvwl = 0) make waves that run ahead of the bow: they stand there as
// high as behind the stern, and the domain that cuts them off changes the
// resistance, in sign here.
TEST(WigleyResistance, FlatWaterDoesNotDependOnTheDomainAheadOfTheBow) {
  const FlatWater one(grid(28, "1.0")), two(grid(28, "2.0")), central(grid(28, "1.0", 0));
  ASSERT_TRUE(one.ran());
  ASSERT_TRUE(two.ran());
  ASSERT_TRUE(central.ran());
  std::printf("Cw 1e3: one length ahead %.4f, two %.4f, central one %.4f\n", 1e3f * one.cw(), 1e3f * two.cw(),
              1e3f * central.cw());
  EXPECT_GT(one.cw(), 1e-3f);
  EXPECT_NEAR(one.cw(), two.cw(), 0.03f * two.cw());
  for (const FlatWater* f : {&one, &two}) EXPECT_LT(f->cp_ahead(), 0.02f * f->cp_behind());
  EXPECT_GT(central.cp_ahead(), 0.5f * central.cp_behind());
  EXPECT_GT(std::fabs(central.cw() - two.cw()), 0.5f * two.cw());
}

// 20, 28 and 40 panels along the hull (20 to 40 a wavelength): the
// resistance falls toward its limit, each step of the grid changing it
// less than the step before.
TEST(WigleyResistance, FlatWaterSettlesAsTheGridIsRefined) {
  std::vector<float> cw;
  for (int n : {20, 28, 40}) {
    const FlatWater f(grid(n, "1.0"));
    ASSERT_TRUE(f.ran()) << n;
    cw.push_back(f.cw());
    std::printf("%d panels along the hull: Cw 1e3 %.4f\n", n, 1e3f * cw.back());
  }
  EXPECT_LT(cw[1], cw[0]);
  EXPECT_LT(cw[2], cw[1]);
  EXPECT_LT(cw[1] - cw[2], 0.5f * (cw[0] - cw[1]));
  EXPECT_NEAR(cw[2], 2.2e-3f, 0.1e-3f);
}

// A data set with a free surface at speed whose deck leaves GENERAL card
// 16 value 2 at 0 gets a warning naming the case and the card; with 1, or
// at rest, none.
struct UpwindCase {
  const char* name;
  int iupvwl;
  std::string speed;
  bool warned;
};

class UpwindWarning : public ::testing::TestWithParam<UpwindCase> {};

TEST_P(UpwindWarning, NamesTheCaseAndTheCard) {
  const UpwindCase& c = GetParam();
  WigleySurface w;
  w.iofs = 21, w.jofs = 7;
  w.iupvwl = c.iupvwl;
  w.speed = c.speed;
  const WigleyFolder f(w);
  const Result r = f.tornev();
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_TRUE(fs::exists(f.case_file("wigley.g00")));
  const std::string line =
      "wigley: warning ... the free surface at speed has no upwind velocity stencils (GENERAL card 16, value 2: "
      "iupvwl = 0; 1 builds them)";
  EXPECT_EQ(in_order(lines_of(r.output), {"wigley: new .gxx file is cases/wigley.g00", line}) == "", c.warned)
      << r.output;
  EXPECT_EQ(r.output.find("upwind velocity stencils") != std::string::npos, c.warned);
}

INSTANTIATE_TEST_SUITE_P(Decks, UpwindWarning,
                         ::testing::Values(UpwindCase{"CentralAtSpeed", 0, "5.381", true},
                                           UpwindCase{"UpwindAtSpeed", 1, "5.381", false},
                                           UpwindCase{"CentralAtRest", 0, "0.", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A surface still unconverged in the pass of the last ITERATION row (the
// first pass of a case never is converged) gets a warning that names the
// relaxation factor; a pass before the last gets none.
TEST(LastRowWarning, NamesTheRelaxationFactorOnlyInTheLastPass) {
  const std::string line =
      "wigley: warning ... the surface shape is unconverged in pass   1, the last of the ITERATION rows; a surface "
      "that swings from pass to pass on a fine grid settles with a smaller omegay (ITERATION value 4) and more rows";
  for (const int passes : {1, 2}) {
    WigleySurface w;
    w.iofs = 21, w.jofs = 7;
    w.itmode = 2;
    w.passes = passes;
    const WigleyFolder f(w);
    const Result r = f.tornev(1);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find(line) != std::string::npos, passes == 1) << r.output;
    EXPECT_NE(r.output.find("wigley: surface shape unconverged, sink and trim unconverged, data set created"),
              std::string::npos)
        << r.output;
  }
}

}  // namespace
}  // namespace tornev::test
