// The built tornev floats bare hulls of known hydrostatics at its three
// waterlines: a Wigley hull's displacement, wetted area and centre of
// buoyancy at its design waterline, its measurement waterline raised up
// its vertical sides by an added weight, and its sailing waterline trimmed
// by a weight off its centre as its waterplane predicts; the same for
// wall-sided Wigley hulls lofted as a user's own generator gives them, at
// hull grids of any station count and heeled; and a box barge, whose
// displacement, sinkage and heeled centre of buoyancy wall-sided theory
// gives exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boats/barge.hpp"
#include "boats/lofted_wigley.hpp"
#include "boats/wigley.hpp"
#include "shared/attitude.hpp"
#include "support/deck.hpp"
#include "support/hull_deck.hpp"
#include "support/run.hpp"
#include "support/waterline_table.hpp"

namespace tornev::test {
namespace {

TEST(HullFloat, AWigleyHullAtItsDesignWaterlineUpItsVerticalSidesAndTrimmed) {
  const boats::WigleyHull h;
  const float l = static_cast<float>(h.length), b = static_cast<float>(h.beam), d = static_cast<float>(h.draught);
  const boats::Network net = boats::wigley_network(h, 81, 41);
  const boats::Hydrostatics facets = boats::facet_hydrostatics(net);
  // The measurement weight adds to the faceted displacement a layer of
  // 1/50 of the draught over the waterplane, along the vertical sides
  // above the design waterline.
  const float rise = d / 50.0f;
  const float added = kRhoG * static_cast<float>(facets.waterplane_area) * rise;
  const float closed = kRhoG * (4.0f / 9.0f) * l * b * d;
  // The centre of gravity given ahead of amidships: the design waterline
  // moves it over the centre of buoyancy, and the measurement waterline
  // takes it from there.
  HullRun r(net, l, 0.4f * l, 0.2f);
  r.deck.weight_options = "2 0 2 0 2 2 2 2 0";
  // The sailing weight 1/100 of the length aft of amidships, at the
  // centre of buoyancy's height, so that only the waterplane resists it.
  const float e = 0.01f * l, ycb = 0.375f * d;
  const float faceted = kRhoG * static_cast<float>(facets.volume);
  r.weights(faceted + added, 0.4f * l, 0.2f, faceted, 0.5f * l + e, ycb);
  const Result out = r.run();
  ASSERT_EQ(out.status, 0) << out.output;

  const WaterlineTable dwl = waterline_table(out.output, "design waterline characteristics");
  ASSERT_TRUE(dwl.found) << out.output;
  EXPECT_NEAR(dwl.disp, closed, 0.005f * closed);
  EXPECT_NEAR(dwl.disp, kRhoG * facets.volume, 0.001f * dwl.disp);
  EXPECT_NEAR(dwl.swethl, 0.14879f * l * l, 0.005f * 0.14879f * l * l);
  EXPECT_NEAR(dwl.cfyst, -dwl.disp, 1e-5f * dwl.disp);
  EXPECT_NEAR(dwl.xcg, 0.5f * l, 1e-4f * l);  // the centre of buoyancy amidships

  const WaterlineTable mwl = waterline_table(out.output, "measurement waterline characteristics");
  ASSERT_TRUE(mwl.found) << out.output;
  EXPECT_NEAR(mwl.cfyst, -(faceted + added), 1e-4f * closed);
  // Down by the layer the added weight displaces, without trim.
  EXPECT_NEAR(mwl.sink, rise, 0.02f * rise) << out.output;
  EXPECT_LT(std::fabs(mwl.trim), 1e-3f);

  // The sailing weight's moment w e turns the hull until the waterplane's
  // moment rho g I theta balances it, I = B L^3 / 30 about its centre of
  // flotation amidships: stern down, a positive trim.
  const WaterlineTable swl = waterline_table(out.output, "sailing waterline characteristics");
  ASSERT_TRUE(swl.found) << out.output;
  const float inertia = b * l * l * l / 30.0f;
  const float predicted = std::atan(faceted * e / (kRhoG * inertia)) * 180.0f / std::acos(-1.0f);
  EXPECT_GT(swl.trim, 0.0f) << out.output;
  EXPECT_NEAR(swl.trim, predicted, 0.05f * predicted) << out.output;
  EXPECT_NEAR(swl.cfyst, -faceted, 1e-4f * closed);
  EXPECT_LT(std::fabs(swl.sink), 0.02f * d);
}

// ---------------------------------------------------------------- wall-sided Wigley hulls

// A lofting of the Wigley hull with vertical topsides (stations clustered
// at both ends, three girth lines on the topsides) and the hull grid's
// station count: rows where the waterline re-gridding once ran to its
// limit or stopped, at the design and the measurement waterline alike.
struct Lofting {
  const char* name;
  int stations, below;
  bool on_line;  // the design waterline on a grid line, else inside a panel row
  int iohl;
};

void PrintTo(const Lofting& l, std::ostream* os) { *os << l.name; }

boats::Network lofted(const Lofting& c) {
  boats::WigleyLofting l;
  l.stations = c.stations, l.lines_below = c.below, l.waterline_on_line = c.on_line;
  return boats::lofted_wigley_network({}, l);
}

bool complains(const std::string& output) {
  return output.find("warning in wlbead") != std::string::npos || output.find("error") != std::string::npos;
}

class WallSidedWigley : public ::testing::TestWithParam<Lofting> {};

// The design displacement is the faceted network's own below the plane,
// and the closed form's where the facets themselves are that close to the
// offsets (21 clustered stations or 8 lines below the waterline lie up to
// 0.8 % inside them); a measurement weight sinks it up its vertical sides
// by the layer it displaces over the waterplane; a weight 1/100 of the
// length aft of amidships trims it and is balanced.
TEST_P(WallSidedWigley, FloatsAtItsThreeWaterlines) {
  const Lofting& c = GetParam();
  const boats::WigleyHull h;
  const float l = static_cast<float>(h.length), d = static_cast<float>(h.draught);
  const boats::Network net = lofted(c);
  const boats::Hydrostatics facets = boats::facet_hydrostatics(net);
  const float faceted = kRhoG * static_cast<float>(facets.volume);
  const float closed = kRhoG * static_cast<float>(boats::wigley_hydrostatics(h).volume);
  const float rise = d / 50.0f, added = kRhoG * static_cast<float>(facets.waterplane_area) * rise;
  HullRun r(net, l, 0.4f * l, 0.2f, c.iohl);
  r.deck.weight_options = "2 0 2 0 2 2 2 2 0";
  r.weights(faceted + added, 0.4f * l, 0.2f, faceted, 0.51f * l, 0.375f * d);
  const Result out = r.run();
  ASSERT_EQ(out.status, 0) << out.output;
  EXPECT_FALSE(complains(out.output)) << out.output;

  const WaterlineTable dwl = waterline_table(out.output, "design waterline characteristics");
  ASSERT_TRUE(dwl.found) << out.output;
  EXPECT_NEAR(dwl.disp, faceted, 0.001f * faceted);
  if (std::fabs(faceted - closed) < 0.004f * closed) {
    EXPECT_NEAR(dwl.disp, closed, 0.005f * closed);
  }
  const WaterlineTable mwl = waterline_table(out.output, "measurement waterline characteristics");
  ASSERT_TRUE(mwl.found) << out.output;
  EXPECT_NEAR(mwl.sink, rise, 0.01f * rise);
  EXPECT_EQ(mwl.trim, 0.0f);
  const WaterlineTable swl = waterline_table(out.output, "sailing waterline characteristics");
  ASSERT_TRUE(swl.found) << out.output;
  EXPECT_NEAR(swl.cfyst, -faceted, 1e-4f * faceted);
  EXPECT_GT(swl.trim, 0.0f);
}

const Lofting kLoftings[] = {
    {"Stations21Below8OnALineIohl11", 21, 8, true, 11},
    {"Stations21Below14InARowIohl25", 21, 14, false, 25},
    {"Stations41Below12OnALineIohl41", 41, 12, true, 41},
    {"Stations41Below20InARowIohl23", 41, 20, false, 23},
    {"Stations81Below8InARowIohl39", 81, 8, false, 39},
    {"Stations81Below20OnALineIohl57", 81, 20, true, 57},
};

INSTANTIATE_TEST_SUITE_P(Loftings, WallSidedWigley, ::testing::ValuesIn(kLoftings),
                         [](const auto& i) { return std::string(i.param.name); });

// Heeled 10 and 20 degrees, its vertical topsides leaning, with the
// sailing weight 1/100 of the length aft of amidships: the sink and trim
// settle with buoyancy holding the weight and the pitching moment gone.
TEST(WallSidedWigleyHeeled, SettlesAndHoldsTheWeight) {
  const boats::WigleyHull h;
  const float l = static_cast<float>(h.length), d = static_cast<float>(h.draught);
  const boats::Network net = lofted({"", 41, 12, true, 41});
  const float faceted = kRhoG * static_cast<float>(boats::facet_hydrostatics(net).volume);
  HullRun r(net, l, 0.4f * l, 0.2f, 41);
  r.weights(faceted, 0.4f * l, 0.2f, faceted, 0.51f * l, 0.375f * d);
  for (float heel : {10.0f, 20.0f}) {
    const Equilibrium e = solve_data_set(r.deck, (r.dir.path() / "nets").string(), {0.0f, heel, 0.0f});
    ASSERT_NE(e.status, Outcome::failed) << heel << "\n" << e.log;
    EXPECT_FALSE(complains(e.log)) << heel << "\n" << e.log;
    EXPECT_NEAR(e.fy, -e.weight, 1e-4f * e.weight) << heel;
    EXPECT_NEAR(e.mz / (l * e.weight), 0.0f, 1e-4f) << heel;
  }
}

// Heeled 20 degrees at hull grids of 11, 12 and 13 stations, where the
// last station but one lies next to the foot of the stern post, on a
// lofting of 21 stations and one of 81: each settles with buoyancy holding
// the weight and the pitching moment gone, and the three grids agree on
// the sink and trim.
struct CoarseGrids {
  const char* name;
  int stations, below;
};

void PrintTo(const CoarseGrids& c, std::ostream* os) { *os << c.name; }

class WallSidedWigleyHeeledCoarse : public ::testing::TestWithParam<CoarseGrids> {};

TEST_P(WallSidedWigleyHeeledCoarse, SettlesAlikeAtElevenToThirteenStations) {
  const CoarseGrids& c = GetParam();
  const boats::WigleyHull h;
  const float l = static_cast<float>(h.length), d = static_cast<float>(h.draught);
  const boats::Network net = lofted({"", c.stations, c.below, true, 11});
  const float faceted = kRhoG * static_cast<float>(boats::facet_hydrostatics(net).volume);
  float sink[3], trim[3];
  for (int iohl = 11; iohl <= 13; ++iohl) {
    HullRun r(net, l, 0.4f * l, 0.2f, iohl);
    r.weights(faceted, 0.4f * l, 0.2f, faceted, 0.51f * l, 0.375f * d);
    const Equilibrium e = solve_data_set(r.deck, (r.dir.path() / "nets").string(), {0.0f, 20.0f, 0.0f});
    ASSERT_NE(e.status, Outcome::failed) << iohl << "\n" << e.log;
    EXPECT_FALSE(complains(e.log)) << iohl << "\n" << e.log;
    EXPECT_NEAR(e.fy, -e.weight, 1e-4f * e.weight) << iohl;
    EXPECT_NEAR(e.mz / (l * e.weight), 0.0f, 1e-4f) << iohl;
    sink[iohl - 11] = e.sink, trim[iohl - 11] = e.trim;
  }
  for (int k = 0; k < 2; ++k) {
    EXPECT_NEAR(sink[k], sink[2], 1e-5f * l) << k + 11;
    EXPECT_NEAR(trim[k], trim[2], 1e-3f) << k + 11;
  }
}

const CoarseGrids kCoarseGrids[] = {{"Stations21Below8OnALine", 21, 8}, {"Stations81Below8OnALine", 81, 8}};

INSTANTIATE_TEST_SUITE_P(Loftings, WallSidedWigleyHeeledCoarse, ::testing::ValuesIn(kCoarseGrids),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- a box barge

struct BargeSize {
  const char* name;
  int imax, jmax;  // the database network, and the hull grid's counts
};

void PrintTo(const BargeSize& b, std::ostream* os) { *os << b.name; }

class BoxBargeFloat : public ::testing::TestWithParam<BargeSize> {};

// The barge's faceted box is exact: its displacement is rho g L B T, a
// weight W added sinks it by W / (rho g L B), and with its centre of
// gravity amidships it floats level. Heeled 5 degrees about a centre of
// gravity at the centre of buoyancy's height its buoyancy moves to the
// low side by the wall-sided lever sin(phi) (GM + BM tan^2(phi) / 2),
// GM = BM = B^2 / (12 T).
TEST_P(BoxBargeFloat, DisplacesSinksAndHeelsAsItsBox) {
  const BargeSize& c = GetParam();
  const boats::BoxBarge b;
  const float l = static_cast<float>(b.length), beam = static_cast<float>(b.beam),
              t = static_cast<float>(b.draught);
  const float box = kRhoG * l * beam * t, added = 0.02f * box;
  HullRun r(boats::barge_network(b, c.imax, c.jmax), l, 0.5f * l, 0.5f * t, c.imax, c.jmax);
  r.deck.weight_options = "2 0 2 0 2 2 2 2 0";
  r.weights(box + added, 0.5f * l, 0.5f * t, box, 0.5f * l, 0.5f * t);
  const Result out = r.run();
  ASSERT_EQ(out.status, 0) << out.output;
  EXPECT_FALSE(complains(out.output)) << out.output;
  const WaterlineTable dwl = waterline_table(out.output, "design waterline characteristics");
  ASSERT_TRUE(dwl.found) << out.output;
  EXPECT_NEAR(dwl.disp, box, 1e-5f * box);
  const WaterlineTable mwl = waterline_table(out.output, "measurement waterline characteristics");
  const float sink = added / (kRhoG * l * beam);
  EXPECT_NEAR(mwl.sink, sink, 0.005f * sink);
  const WaterlineTable swl = waterline_table(out.output, "sailing waterline characteristics");
  EXPECT_NEAR(swl.cfyst, -box, 1e-5f * box);
  EXPECT_LT(std::fabs(swl.trim), 1e-4f);
  EXPECT_LT(std::fabs(swl.sink), 1e-5f * l);

  const float phi = 5.0f * std::acos(-1.0f) / 180.0f;
  const Equilibrium e = solve_data_set(r.deck, (r.dir.path() / "nets").string(), {0.0f, 5.0f, 0.0f});
  ASSERT_NE(e.status, Outcome::failed) << e.log;
  EXPECT_FALSE(complains(e.log)) << e.log;
  EXPECT_NEAR(e.fy, -box, 1e-5f * box);
  const float bm = beam * beam / (12.0f * t);
  const float lever = std::sin(phi) * (bm + 0.5f * bm * std::tan(phi) * std::tan(phi));
  // The low side: a positive heel raises the side of larger z.
  shared::Attitude a;
  a.heel = 5.0f;
  float y = 0.0f, z = 1.0f;
  shared::heels(a, y, z);
  const float low = y < 0.0f ? -1.0f : 1.0f;
  EXPECT_NEAR(e.mx / box, low * lever, 0.02f * lever);
}

const BargeSize kBargeSizes[] = {{"Of21By11", 21, 11}, {"Of41By21", 41, 21}, {"Of61By21", 61, 21}};

INSTANTIATE_TEST_SUITE_P(Sizes, BoxBargeFloat, ::testing::ValuesIn(kBargeSizes),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tornev::test
