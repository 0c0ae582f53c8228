// The built tornev floats the sample yacht: with the sink-and-trim switch
// negative it prints the design, measurement and sailing waterlines and
// ends; with it positive a data set at speed, heel and yaw solves its sink
// and trim with viscous loads on and prints its decision (its solver input
// waits for the foils' trailing wakes). The numbers are checked for
// physical sense against the yacht's own hydrostatics.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boats/hydrostatics.hpp"
#include "boats/yacht.hpp"
#include "floating/equilibrium/freeto.hpp"
#include "phases.hpp"
#include "state.hpp"
#include "support/deck.hpp"
#include "support/hull_deck.hpp"
#include "support/run.hpp"
#include "support/waterline_table.hpp"
#include "support/yacht_deck.hpp"

namespace tornev::test {
namespace {

using Table = WaterlineTable;

Table table(const std::string& output, const std::string& title) { return waterline_table(output, title); }

struct YachtFloat : ::testing::Test {
  boats::Yacht yacht = boats::make_yacht();
  TempDir dir{"tornev"};
  Deck deck = yacht_deck(yacht, "nets", "0.0");
  YachtFloat() {
    boats::write_network_files(dir.path() / "nets", yacht.files);
    sink_trim_search(deck, "0.0001", "0.001");
  }
};

TEST_F(YachtFloat, TheThreeWaterlinesBalanceTheDisplacementAndTheRunEnds) {
  deck.set(21, 1, "-1");
  deck.add_case("run1");  // never read: the run ends after the waterlines
  const Result r = run_tornev(deck.text(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const boats::YachtData& d = yacht.data;
  const float rho_g = static_cast<float>(d.fluid.density * d.fluid.grav);

  // Design waterline: the boat as given, its displacement that of the
  // faceted networks below y = 0, within a per cent of the yacht's exact one.
  const Table dwl = table(r.output, "design waterline characteristics");
  EXPECT_EQ(dwl.sink, 0.0f);
  EXPECT_EQ(dwl.trim, 0.0f);
  EXPECT_NEAR(dwl.disp, d.displacement, 0.015 * d.displacement) << r.output;
  EXPECT_NEAR(dwl.cfyst, -dwl.disp, 1e-4f * dwl.disp);
  // The hull's share of it: the faceted canoe body's volume.
  const boats::Hydrostatics canoe = boats::facet_hydrostatics(yacht.files[0].network);
  EXPECT_GT(dwl.disp, rho_g * canoe.volume);
  EXPECT_NEAR(dwl.swet, d.sref, 0.35 * d.sref);  // the canoe body's and the appendages' areas

  // Measurement waterline: the design displacement again, so the boat
  // stays where it was, buoyancy balancing the weight.
  const Table mwl = table(r.output, "measurement waterline characteristics");
  EXPECT_NEAR(mwl.cfyst, -mwl.disp, 1e-4f * mwl.disp);
  EXPECT_NEAR(mwl.sink, 0.0f, 1e-3f * d.xlboat);
  EXPECT_NEAR(mwl.trim, 0.0f, 0.05f);

  // Sailing waterline: the yacht's weight, a little more than the faceted
  // networks displace at y = 0, sinks the boat by about the excess over
  // the waterplane's buoyancy per unit of immersion; the centre of gravity
  // above the centre of buoyancy leaves the trim small.
  const Table swl = table(r.output, "sailing waterline characteristics");
  EXPECT_NEAR(swl.disp, d.displacement, 1e-4 * d.displacement);
  EXPECT_NEAR(swl.cfyst, -swl.disp, 1e-4f * swl.disp) << r.output;
  const float excess = static_cast<float>(d.displacement) - dwl.disp;
  const float predicted = excess / (rho_g * static_cast<float>(canoe.waterplane_area));
  EXPECT_GT(swl.sink * excess, 0.0f) << r.output;  // down for a heavier boat
  EXPECT_NEAR(swl.sink, predicted, 0.2f * std::fabs(predicted) + 1e-3f) << r.output;
  EXPECT_LT(std::fabs(swl.trim), 0.5f);

  EXPECT_EQ(r.output.find("froude number"), std::string::npos);  // no data set
  EXPECT_NE(r.output.find(" words of work memory required for this job :"), std::string::npos);
}

TEST_F(YachtFloat, ADataSetAtSpeedHeelAndYawSolvesItsSinkAndTrim) {
  deck.set(2, 4, "1");   // viscous loads on
  deck.set(21, 1, "1");  // sink and trim solved
  deck.set(2, 1, "2");   // both sides: a yawed data set is refused one-sided
  // The turbulent flat plate of 1957 for every part, with form factors
  // from the thickness ratio for the foils and the bulb.
  deck.stripping = {"hull 8 0 0.0 1.05 0.0", "keel 8 2 0.0 0.0 0.0", "bulb 8 3 0.0 0.0 0.0",
                    "rudr 8 2 0.0 0.0 0.0",  "frud 8 2 0.0 0.0 0.0", "wing 8 2 0.0 0.0 0.0"};
  // 6 knots in feet per second, 15 degrees of heel, 3 of yaw.
  deck.add_case("run1", {"10.1", "15.0", "3.0", "0.0", "0.0", "0.0", "0.0"});
  std::filesystem::create_directory(dir.path() / "cases");
  const Result r = run_tornev(deck.text(), dir);
  const std::string out = r.output;
  ASSERT_NE(out.find("run1: final sink and trim = "), std::string::npos) << out;
  const std::size_t created = out.find("run1: sink and trim unconverged, data set created");
  ASSERT_NE(created, std::string::npos) << out;
  EXPECT_EQ(out.substr(0, created).find("error"), std::string::npos) << out;
  // The hull and the appendages are paneled, their trailing wakes built
  // and the solver input written.
  EXPECT_EQ(r.status, 0) << out;
  EXPECT_EQ(out.find("error"), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "cases" / "run1.g00")) << out;
  // The viscous table of the final evaluation, its rows for every part.
  const std::string viscous = block(out, "results of skin friction calculations", 16);
  for (const char* part : {"hull", "keel", "bulb", "frud", "rudr", "wing", "total viscous"})
    EXPECT_NE(viscous.find(std::string("\n") + part + "\n"), std::string::npos) << part << "\n" << viscous;
}

// The search itself on the yacht afloat at its sailing waterline, in this
// process: at the last nominal evaluation, the one the final step starts
// from, buoyancy, viscous and sail loads hold the weight and the pitching
// moment vanishes.
TEST_F(YachtFloat, AtTheEquilibriumFoundTheLoadsBalanceTheWeight) {
  deck.set(21, 1, "-1");
  deck.stripping = {"hull 8 0 0.0 1.05 0.0", "keel 8 2 0.0 0.0 0.0", "bulb 8 3 0.0 0.0 0.0",
                    "rudr 8 2 0.0 0.0 0.0",  "frud 8 2 0.0 0.0 0.0", "wing 8 2 0.0 0.0 0.0"};
  const std::string netdir = (dir.path() / "nets").string();
  const Equilibrium e = solve_data_set(deck, netdir, {10.1f, 15.0f, 3.0f, true});
  ASSERT_NE(e.status, Outcome::failed) << e.log;
  ASSERT_GE(e.nominal, 2) << e.log;
  const float w = e.weight, l = e.length;
  EXPECT_NEAR(e.fy, -w, 5e-6f * w);
  EXPECT_NEAR(e.mz / (l * w), 0.0f, 5e-6f);
  EXPECT_GT(e.drag, 0.0f);  // the drag acts aft
  // Heeled 15 degrees about the centre of gravity the boat is lifted a
  // little, by well under a per cent of its length, and trims a fraction
  // of a degree.
  EXPECT_LT(std::fabs(e.sink - e.entry_sink), 0.01f * l);
  EXPECT_LT(std::fabs(e.trim), 1.0f);
  EXPECT_EQ(e.heel, 15.0f);  // the search moves sink and trim only
}

// A variant of the yacht whose vertical transom is immersed at rest, 0.20 m
// deep rather than 0.03 m: its waterline runs across the transom at every
// attitude. It floats at its three waterlines, each balanced, and a data
// set at speed, heel and yaw solves its sink and trim, balanced too.
TEST(YachtWithAnImmersedTransom, FloatsAtItsThreeWaterlinesAndAtSpeedWithHeel) {
  boats::YachtDesign design;
  design.transom_depth = 0.20 * boats::kFt;
  const boats::Yacht yacht = boats::make_yacht(design);
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  Deck deck = yacht_deck(yacht, "nets", "0.0");
  sink_trim_search(deck, "0.0001", "0.001");
  deck.set(21, 1, "1");
  deck.set(2, 1, "2");  // both sides: a yawed data set is refused one-sided
  deck.add_case("run1", {"10.1", "15.0", "3.0", "0.0", "0.0", "0.0", "0.0"});
  std::filesystem::create_directory(dir.path() / "cases");
  const Result r = run_tornev(deck.text(), dir);
  EXPECT_EQ(r.output.find("warning in wlbead"), std::string::npos) << r.output;
  // Its solver input, like the sample yacht's, waits for the foils'
  // trailing wakes.
  const std::size_t created = r.output.find("run1: sink and trim");
  ASSERT_NE(created, std::string::npos) << r.output;
  EXPECT_EQ(r.output.substr(0, created).find("error"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("the transom is wet at"), std::string::npos);
  const boats::YachtData& d = yacht.data;
  for (const char* title : {"design waterline characteristics", "measurement waterline characteristics",
                            "sailing waterline characteristics"}) {
    const Table w = table(r.output, title);
    ASSERT_TRUE(w.found) << title << "\n" << r.output;
    EXPECT_NEAR(w.cfyst, -w.disp, 1e-4f * w.disp) << title;
    EXPECT_NEAR(w.disp, d.displacement, 0.015 * d.displacement) << title;
  }
  EXPECT_NE(r.output.find("run1: final sink and trim = "), std::string::npos) << r.output;
  // The same data set solved in this process: at its last nominal
  // evaluation buoyancy holds the weight and the pitching moment vanishes.
  Deck alone = deck;
  alone.set(21, 1, "-1");
  alone.cases.clear();
  const Equilibrium e = solve_data_set(alone, (dir.path() / "nets").string(), {10.1f, 15.0f, 3.0f});
  ASSERT_NE(e.status, Outcome::failed) << e.log;
  EXPECT_EQ(e.log.find("warning in wlbead"), std::string::npos) << e.log;
  EXPECT_NEAR(e.fy, -e.weight, 1e-4f * e.weight);
  EXPECT_NEAR(e.mz / (e.length * e.weight), 0.0f, 1e-4f);
}

// The bundled yacht-waterlines example's deck is the sample yacht's, with
// the three waterlines alone: examples/run yacht-waterlines floats the
// yacht with it.
Deck example_deck(const boats::Yacht& y) {
  Deck d = yacht_deck(y, "nets", "0.0");
  d.title = "the sample yacht floated at its three waterlines";
  d.set(21, 1, "-1");
  sink_trim_search(d, "0.0001", "0.001");
  return d;
}

TEST(BundledExample, TheYachtDeckIsTheSampleYachtsAndFloatsIt) {
  const boats::Yacht yacht = boats::make_yacht();
  const std::string deck = example_deck(yacht).text();
  EXPECT_EQ(read_file(std::string(TORNEV_EXAMPLES) + "/yacht-waterlines/deck"), deck);
  EXPECT_EQ(read_file(std::string(TORNEV_EXAMPLES) + "/yacht-waterlines/boat"), "yacht\n");
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  const Result r = run_tornev(deck, dir);
  EXPECT_EQ(r.status, 0) << r.output;
  for (const char* title : {"design waterline characteristics", "measurement waterline characteristics",
                            "sailing waterline characteristics"})
    EXPECT_NE(r.output.find(std::string("\n") + title + "\n"), std::string::npos) << title;
}

// The bundled yacht example (examples/yacht), the README's first command,
// is the deck of yacht_iterated_deck: the loop's tests run it on coarser
// grids.
TEST(BundledExample, TheIteratedYachtDeckIsTheSampleYachtsAtSpeedHeelAndYaw) {
  const boats::Yacht yacht = boats::make_yacht();
  EXPECT_EQ(read_file(std::string(TORNEV_EXAMPLES) + "/yacht/deck"),
            yacht_iterated_deck(yacht, bundled_yacht_run()).text());
  EXPECT_EQ(read_file(std::string(TORNEV_EXAMPLES) + "/yacht/boat"), "yacht\n");
}

}  // namespace
}  // namespace tornev::test
