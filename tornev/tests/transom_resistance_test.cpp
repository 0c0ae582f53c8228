// A small transom hull of this test's own, floated ever higher until its
// transom comes clear of the water, through the built tornev (and the
// built vaskor for the resistance) at Froude number 0.35 on flat water:
// the dry transom is decided from the transom's immersion, its Froude
// number and its beam-to-draft ratio, alike whatever the hull's i count,
// and it writes no dry-transom records for the solver; the wave
// resistance of the whole pressure follows the immersion without a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "boats/network.hpp"
#include "solver_run.hpp"
#include "support/deck.hpp"
#include "support/forces_file.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

namespace fs = std::filesystem;

// Length 10, beam 1, draught 0.5 amidships and freeboard 0.5; the
// waterline's half-breadth b(x) = 0.5 (1 - ((x - 6) / 6)^2), 0 at the stem
// and 0.28 at the transom; the keel level to x = 4 and rising aft as
// d(x) = 0.5 - 0.45 ((x - 4) / 6)^2 to 0.05 under the design waterline at
// the transom, x = 10. A section is wall-sided above the waterline and
// below it z = b(x) (1 - (y / d(x))^2). i runs from the stem to the
// transom, j around the girth from the starboard deck edge over the keel
// to the port deck edge.
boats::Network transom_hull(int imax = 41, int jmax = 21) {
  const double L = 10.0, freeboard = 0.5;
  auto half_breadth = [&](double x) { return 0.5 * (1.0 - std::pow((x - 0.6 * L) / (0.6 * L), 2)); };
  auto draught = [&](double x) { return x <= 0.4 * L ? 0.5 : 0.5 - 0.45 * std::pow((x - 0.4 * L) / (0.6 * L), 2); };
  boats::Network n("transom hull", imax, jmax);
  n.freeboard = 1;
  const int jc = (jmax + 1) / 2, above = (jc - 1) / 3;
  for (int i = 1; i <= imax; ++i) {
    const double x = L * (i - 1) / (imax - 1), b = half_breadth(x), d = draught(x);
    for (int j = 1; j <= jc; ++j) {
      const double y = j <= above + 1 ? -freeboard * (1.0 - double(j - 1) / above)
                                      : d * std::sin(0.5 * M_PI * double(j - 1 - above) / (jc - 1 - above));
      const double z = j == jc ? 0.0 : y > 0.0 ? b * (1.0 - (y / d) * (y / d)) : b;
      n.set(i, j, {x, y, z});
      n.set(i, jmax + 1 - j, {x, y, -z});
    }
  }
  return n;
}

constexpr const char* kSpeed = "6.2780";  // Froude number 0.35 on the length 10

// The deck of iteration mode 2, of which the test runs the first pass (on
// flat water, with the forces file that holds tornev's static set), both
// sides, the
// hull floated on the weight at its design centre of gravity; n points
// along the hull and its free surface, which reaches a length ahead, one
// and a half behind and 0.8 out.
Deck transom_deck(int n, float weight) {
  Deck d;
  d.title = "a small transom hull floated on its weight";
  d.cards[2] = {"2", "1", "0", "0", "0", "0", "2"};
  d.cards[3] = {"0", "1", "1", "1", "0", "0"};
  d.cards[5] = {"5.", "0.2", "0.", "0.", "0.", "0.", "10."};
  char w[32];
  std::snprintf(w, sizeof w, "%.2f", weight);
  d.cards[6] = {"1.0", "1.5", "0.8", "32.174", "1.9905", "2.546E-05", w};
  d.cards[19] = {"1", "1", "1", "1"};
  d.cards[20] = {"0.001", "0.01", "0.5", "0.5", "0.", "0.", "0."};
  d.cards[22] = {"0.00001", "0.0001", "1.0", "1.0", "0.", "0."};
  d.netdir = "nets";
  d.network("transom.hull", "hull", {n, 9});
  d.network("transom.surf", "surf", {n, 7});
  const std::string at = std::string(w) + " 5.0 0.2 0.0";
  d.weights = {"hull " + at, "mwlt " + at, "swlt " + at};
  d.add_case("transom", {kSpeed, "0.", "0.", "0.", "0.", "0.", "0."});
  return d;
}

// One floating: what tornev said of the transom, the factors of its
// dry-transom records and, when solved, the wave resistance of the whole
// pressure (tornev's static set and the solver's dynamic pressure) on q
// sref.
struct Floated {
  TempDir dir{"transom"};
  Result tornev;
  Solved solver;
  bool notice = false;  // the transom reached by the waterline and under water
  float immersion = 0.0f, froude = 0.0f, strength = 0.0f, ratio = 0.0f;
  std::vector<float> factors;  // rdrytr of the records
  float cfx = NAN;

  Floated(int n, float weight, bool solved) {
    boats::write_network_files(dir.path() / "nets", {{"transom.hull", transom_hull()}});
    fs::create_directories(dir.path() / "cases");
    fs::create_directories(dir.path() / "scratch");
    tornev = run_tornev(transom_deck(n, weight).text(), dir,
                        {{"TMPDIR", (dir.path() / "scratch").string()}, {"ITERAC", "1"}, {"IFORCE", "0"}});
    if (tornev.status != 0) return;
    for (const std::string& l : lines_of(tornev.output))
      if (std::sscanf(l.c_str(),
                      "transom: notice ... transom immersion%f, transom froude number%f, dry-transom strength%f, "
                      "beam-to-draft ratio%f",
                      &immersion, &froude, &strength, &ratio) == 4)
        notice = true;
    const std::vector<std::string> input = lines_of(read_file(dir.path() / "cases" / "transom.g01"));
    for (std::size_t k = 0; k < input.size(); ++k)
      if (input[k].rfind(" ntbc   i1", 0) == 0)
        for (std::size_t r = k + 1; r < input.size() && input[r].size() >= 50; ++r)
          factors.push_back(std::stof(input[r].substr(40, 10)));
    if (!solved) return;
    solver = solve(dir.path() / "cases", "transom.g01");
    const std::vector<ForcesRecord> records = forces_records(dir.path() / "cases" / "transom.fm");
    const float q_sref = 0.5f * 1.9905f * std::stof(kSpeed) * std::stof(kSpeed) * 5.0f;
    if (!records.empty())
      cfx = records.back().statics[0] / q_sref + total_cfx(solver.output, " total configuration, fr=");
  }
  ::testing::AssertionResult ran() const {
    if (tornev.status != 0) return ::testing::AssertionFailure() << "tornev:\n" << tail(tornev.output);
    if (solver.status != 0) return ::testing::AssertionFailure() << "vaskor:\n" << tail(solver.output);
    return ::testing::AssertionSuccess();
  }
  float largest_factor() const { return factors.empty() ? 0.0f : *std::max_element(factors.begin(), factors.end()); }
};

// The largest change between neighbours as a share of the whole change.
float largest_step_share(const std::vector<float>& v) {
  float step = 0.0f;
  for (std::size_t k = 1; k < v.size(); ++k) step = std::max(step, std::fabs(v[k] - v[k - 1]));
  return step / std::fabs(v.back() - v.front());
}

// From the transom 0.05 under the water (weight 127) to clear of it (100):
// its Froude number U / sqrt(g h) from 4.9 up and its beam-to-draft ratio
// about 10, so it runs dry at every immersion. The immersion, the Froude
// number and the ratio are the transom's, from the hull and the water,
// not from the grid: on 21, 31 and 41 points along the hull they agree
// within a thousandth of a foot, 1 % and 5 %; no floating writes a
// dry-transom record for the solver, and a clear transom says nothing.
TEST(TransomHull, TheDryTransomIsDecidedAlikeOnEveryHullICount) {
  const std::vector<float> weights = {100.0f, 106.0f, 112.0f, 127.0f};
  const int counts[3] = {21, 31, 41};
  std::vector<std::array<float, 3>> seen21;
  for (int c = 0; c < 3; ++c)
    for (std::size_t k = 0; k < weights.size(); ++k) {
      const float w = weights[k];
      const Floated f(counts[c], w, false);
      ASSERT_TRUE(f.ran()) << counts[c] << " " << w;
      EXPECT_EQ(f.largest_factor(), 0.0f) << counts[c] << " " << w;
      EXPECT_TRUE(f.factors.empty()) << counts[c] << " " << w;
      if (w == 100.0f) {
        EXPECT_FALSE(f.notice) << counts[c] << " clear";
        continue;
      }
      ASSERT_TRUE(f.notice) << counts[c] << " " << w << "\n" << f.tornev.output;
      EXPECT_GT(f.immersion, 0.0f);
      EXPECT_GT(f.froude, 4.0f);
      EXPECT_EQ(f.strength, 1.0f) << counts[c] << " " << w;
      EXPECT_GT(f.ratio, 5.0f) << counts[c] << " " << w;
      if (c == 0) {
        seen21.push_back({f.immersion, f.froude, f.ratio});
        continue;
      }
      const auto& s21 = seen21[k - 1];
      EXPECT_NEAR(f.immersion, s21[0], 1.0e-3f) << counts[c] << " " << w;
      EXPECT_NEAR(f.froude, s21[1], 0.01f * s21[1]) << counts[c] << " " << w;
      EXPECT_NEAR(f.ratio, s21[2], 0.05f * s21[2]) << counts[c] << " " << w;
    }
}

// The whole pressure's wave resistance on flat water, on 21 points, with
// the transom clear (weights 92 and 100) and immersed ever deeper in
// steps of a weight of 3 (about 0.005 of immersion) to 0.05: it rises with
// the immersion and no step between neighbouring floatings holds more than
// a third of the whole change; the clear floatings differ by what the
// lighter hull's smaller displacement gives, less than half the last step
// under water.
TEST(TransomHull, TheWaveResistanceFollowsTheImmersionWithoutAStep) {
  const std::vector<float> weights = {92.0f, 100.0f, 103.0f, 106.0f, 109.0f, 112.0f,
                                     115.0f, 118.0f, 121.0f, 124.0f, 127.0f};
  std::vector<float> cw;
  for (float w : weights) {
    const Floated f(21, w, true);
    ASSERT_TRUE(f.ran()) << w;
    ASSERT_TRUE(std::isfinite(f.cfx)) << w << "\n" << tail(f.solver.output);
    cw.push_back(f.cfx);
  }
  std::string seen;
  for (float c : cw) seen += " " + std::to_string(c);
  for (std::size_t k = 1; k < cw.size(); ++k) EXPECT_GT(cw[k], cw[k - 1]) << k << seen;
  EXPECT_LE(largest_step_share(cw), 1.0f / 3.0f) << seen;
  EXPECT_LT(cw[1] - cw[0], 0.5f * (cw.back() - cw[cw.size() - 2]));
}

}  // namespace
}  // namespace tornev::test
