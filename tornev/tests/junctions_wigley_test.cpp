// The Wigley hull of a data set, paneled by the pass in this process, with
// a keel plate hung under its straight keel line amidships and a rudder
// plate near the stern, with and without its free surface: the plates'
// grids written into the state, carried into wake axes by towake, their
// roots tied to the paneled hull's centreplane boundary.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "hull_paneling_fixture.hpp"
#include "appendages/junctions/foils.hpp"
#include "junctions_fixture.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

using junctions::JunctionFoil;
using shared::Vec3;

constexpr float kDraught = 0.625f, kGap = 0.004f;

struct Plate {
  const JunctionFoil* foil;
  Triple global;
  std::int32_t ISizes::*ii;
  std::int32_t ISizes::*ji;
  int io, jo;
  float xle, xte, span;
};

const Plate kPlates[] = {
    {&junctions::kKeelRoot, {ptr::mxkl, ptr::mykl, ptr::mzkl}, &ISizes::iikl, &ISizes::jikl, 9, 4, 3.1f, 6.3f, 1.2f},
    {&junctions::kRudrRoot, {ptr::mxrd, ptr::myrd, ptr::mzrd}, &ISizes::iird, &ISizes::jird, 5, 3, 8.6f, 9.4f, 0.6f},
};

// The data set run, then the plates: each a flat plate in the centreplane,
// its root row kGap below the keel line, straight down to its tip. The
// data set floats the hull at a sink of its own and no trim.
struct WigleyPlates {
  WigleyDataSet run;
  std::string out;
  Step axes = Step::failed;  // the wake axes the junctions are found in

  explicit WigleyPlates(bool surf) : run(WigleyCase{2, surf, 0.0f}) {
    State& t = run.t();
    Blocks b{t, t.iconst.nwmax + 1};
    // The keel line at the data set's sink (its heel and trim are 0).
    const float keel_line = kDraught + t.rconst.sink;
    for (const Plate& p : kPlates) {
      b.foil(*p.foil, p.io, p.jo);
      b.place({p.global.x, p.global.y, p.global.z}, static_cast<std::int64_t>(p.io) * p.jo);
      t.isizes.*p.ii = 0, t.isizes.*p.ji = 0;  // no database face to copy
      for (int k = 1; k <= 2; ++k) {
        const shared::Grid g = side_grid(t, p.global, k, p.io, p.jo);
        for (int j = 1; j <= p.jo; ++j)
          for (int i = 1; i <= p.io; ++i) {
            const float a = static_cast<float>(i - 1) / static_cast<float>(p.io - 1);
            g.x(i, j) = p.xle + a * (p.xte - p.xle);
            g.y(i, j) = keel_line + kGap + p.span * static_cast<float>(j - 1) / static_cast<float>(p.jo - 1);
            g.z(i, j) = 0.0f;
          }
      }
    }
    b.junction_lists();
    const std::size_t before = output().size();
    axes = towake(t);
    foiltohlfs(t);
    fshltofoil(t);
    out = output().substr(before);
  }
  State& t() { return run.t(); }
  std::string output() { return run.output(); }

  // The fractional index of x in the paneled hull's bottom row of side 1,
  // interpolated between its points.
  float bottom_index(float x) {
    const auto hx = t().reals(ptr::mxhl.side(1), t().isizes.iohl, t().isizes.johl);
    const int johl = t().isizes.johl;
    for (int i = 1; i < t().isizes.iohl; ++i)
      if (x >= hx(i, johl) && x <= hx(i + 1, johl))
        return static_cast<float>(i) + (x - hx(i, johl)) / (hx(i + 1, johl) - hx(i, johl));
    return -1.0f;
  }
};

class WigleyJunctions : public ::testing::TestWithParam<bool> {};

TEST_P(WigleyJunctions, PlatesUnderTheKeelLineAreAdjacentToTheBottom) {
  WigleyPlates w(GetParam());
  State& t = w.t();
  ASSERT_EQ(w.run.status, 0) << w.output();
  ASSERT_EQ(w.axes, Step::done) << w.output();
  const ISizes& s = t.isizes;
  const std::string& out = w.out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  const std::vector<std::string> lines = lines_of(out);
  for (const char* line : {"keel is adjacent to hull bot", "rudr is adjacent to hull bot"})
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << "\n" << out;

  for (const Plate& p : kPlates) {
    const JunctionFoil& f = *p.foil;
    // Every foot on the bottom centreline, straight above its root point.
    for (int side = 1; side <= 2; ++side)
      for (int i = 1; i <= p.io; ++i) {
        const auto list = [&](int q) { return t.reals(f.foil.junction.roots.member(q, side), p.io)(i); };
        EXPECT_EQ(t.ints(f.foil.junction.roots.member(4, side), p.io)(i), 1);
        EXPECT_NEAR(list(5), kGap, 2.0e-5f) << f.foil.word << " " << i;
        EXPECT_NEAR(t.reals(f.foil.junction.vprjhl.side(side), p.io)(i), static_cast<float>(s.johl), 1.0e-4f);
        EXPECT_EQ(t.reals(f.foil.junction.uprjfs.side(side), p.io)(i), -1.0f);
      }
    // The ends' bottom positions are the root ends' x in the bottom row,
    // their grid indices the points just outside them, one per end.
    const int k = f.foil.topol + (f.foil.index == 1 ? 1 : 0);  // uhlbotklle, uhlbotrdle
    const float ule = w.bottom_index(p.xle), ute = w.bottom_index(p.xte);
    EXPECT_NEAR(t.rtopol(k), ule, 1.0e-4f) << f.foil.word;
    EXPECT_NEAR(t.rtopol(k + 3), ute, 1.0e-4f) << f.foil.word;
    EXPECT_EQ(t.itopol(k), static_cast<int>(ule)) << f.foil.word;
    EXPECT_EQ(t.itopol(k + 3), static_cast<int>(ute) + 1) << f.foil.word;
    int nonzero = 0;
    for (int e = 0; e < 6; ++e) nonzero += t.itopol(f.foil.topol + e) != 0;
    EXPECT_EQ(nonzero, 2) << f.foil.word;
  }

  // The keel's listed points rise along the root, and the bottom's segment
  // list holds them at exactly those grid points.
  const auto listed = block(out, "hull bot cntr points on keel", 200);
  std::vector<std::pair<int, float>> side1;
  std::istringstream in(listed);
  std::string line;
  std::getline(in, line), std::getline(in, line);
  while (std::getline(in, line) && line.size() == 28) {
    int is = 0, ij = 0, ihl = 0, jhl = 0;
    float u = 0;
    std::istringstream row(line);
    row >> is >> ij >> ihl >> jhl >> u;
    EXPECT_EQ(jhl, s.johl);
    if (is == 1) side1.emplace_back(ihl, u);
  }
  ASSERT_GE(side1.size(), 3u) << listed;
  EXPECT_GE(side1.front().second, 1.0f);
  EXPECT_LE(side1.back().second, static_cast<float>(s.iokl));
  for (std::size_t n = 1; n < side1.size(); ++n) EXPECT_GT(side1[n].second, side1[n - 1].second);
  const auto hb1 = t.reals(ptr::msgklhb.side(1), s.iohl), hb2 = t.reals(ptr::msgklhb.side(2), s.iohl);
  for (int i = 1; i <= s.iohl; ++i) {
    float want = -1.0f;
    for (auto [ihl, u] : side1)
      if (ihl == i) want = u;
    EXPECT_NEAR(hb1(i), want, 5.0e-6f) << i;
    // Upright, both sides alike (the sides' grids to rounding).
    EXPECT_NEAR(hb2(i), hb1(i), 1.0e-5f) << i;
    EXPECT_NEAR(t.reals(ptr::msgrdhb.side(2), s.iohl)(i), t.reals(ptr::msgrdhb.side(1), s.iohl)(i), 1.0e-5f) << i;
  }
  for (int j = 1; j <= s.johl; ++j) {
    EXPECT_EQ(t.reals(ptr::msgklhf.side(1), s.johl)(j), -1.0f);
    EXPECT_EQ(t.reals(ptr::msgrdha.side(1), s.johl)(j), -1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Surface, WigleyJunctions, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithSurface" : "HullAlone"); });

}  // namespace
}  // namespace tornev::test
