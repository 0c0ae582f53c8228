// The built tornev floats bare hulls of known hydrostatics at its three
// waterlines: a Wigley hull's displacement, wetted area and centre of
// buoyancy at its design waterline, its measurement waterline raised up
// its vertical sides by an added weight, and its sailing waterline trimmed
// by a weight off its centre as its waterplane predicts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boats/wigley.hpp"
#include "shared/records.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/waterline_table.hpp"

namespace tornev::test {
namespace {

constexpr float kRho = 1.9905f, kGrav = 32.174f, kRhoG = kRho * kGrav;

std::string f(float v) { return shared::fmt("(f10.5)", v).substr(0, 10); }

// A WEIGHTS record of a total: its weight and centre.
std::string total(const char* key, float w, float x, float y) {
  return std::string(key) + " " + shared::fmt("(1pe15.8)", w).substr(0, 15) + " " + f(x) + " " + f(y) + " 0.0";
}

// A hull alone of length l, its centre of gravity at (x, y, 0); the
// measurement and sailing weights and centres given.
struct HullRun {
  TempDir dir{"tornev"};
  Deck deck;
  HullRun(const boats::Network& hull, float l, float x, float y) {
    deck.netdir = "nets";
    deck.cards[5] = {f(x), f(y), "0.", f(l * l * 0.15f), f(l), f(0.1f * l), f(l)};
    deck.set(21, 1, "-1");
    sink_trim_search(deck, "0.00001", "0.0001");
    deck.network("hull.db", "hull", {31, 11});
    deck.weight_options = "2 2 2 2 2 2 2 2 0";
    boats::write_network_files(dir.path() / "nets", {{"hull.db", hull}});
  }
  void weights(float mwl, float xm, float ym, float swl, float xs, float ys) {
    deck.weights = {total("mwlt", mwl, xm, ym), total("swlt", swl, xs, ys)};
  }
  Result run() { return run_tornev(deck.text(), dir); }
};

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

}  // namespace
}  // namespace tornev::test
