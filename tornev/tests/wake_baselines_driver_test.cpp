// The wake-baseline driver: the in-line flags of the foils, the data sets
// that have no keel wake baseline to build for their foils, and the check
// of what the wakes rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "phases.hpp"
#include "wake_baselines_fixture.hpp"

namespace tornev::test {
namespace {

// One row of the in-line table: which foils and the bulb are present, the cants set for forward
// rudder, keel and rudder, then the five flags and three differences expected. The cants are set
// even for an absent foil, so a row can show that they are ignored.
struct Cants {
  const char* what;
  bool frud, keel, bulb, rudr;
  float fr, kl, rd;
  bool lfrkl, lfrrd, lklrd, lfrklb, lklrdb;
  // Differences taken aft minus forward: keel less forward rudder, rudder less forward rudder,
  // rudder less keel. Cants 1, 4 and 1 give 3, 0 and -3. A pair with a missing member expects 0,
  // whatever cants are set.
  float d1, d2, d3;
};
// GoogleTest finds this by argument-dependent lookup and names a failing row by its text instead
// of dumping the struct's bytes.
void PrintTo(const Cants& c, std::ostream* os) { *os << c.what; }

const float kNaN = std::numeric_limits<float>::quiet_NaN();

class InLine : public ::testing::TestWithParam<Cants> {};

TEST_P(InLine, FlagsFollowTheCantDifferences) {
  const Cants c = GetParam();
  SeamCase s(0, 0, 0, 0, 0, 0);
  Logics& l = s.t.logics;
  RCants& r = s.t.rcants;
  l.lfrud = c.frud, l.lkeel = c.keel, l.lbulb = l.lbulbi = c.bulb, l.lrudr = c.rudr;
  r.frud.cant = c.fr, r.keel.cant = c.kl, r.rudr.cant = c.rd;
  // Every flag starts true and cantcr nonzero, so an expected false or 0 passes only if the call
  // writes it and not because it was left alone.
  l.lfrkl = l.lfrrd = l.lklrd = l.lfrklb = l.lklrdb = true;
  r.cantcr = 3.0f;
  baselines::in_line_flags(s.t);
  EXPECT_EQ(l.lfrkl, c.lfrkl);
  EXPECT_EQ(l.lfrrd, c.lfrrd);
  EXPECT_EQ(l.lklrd, c.lklrd);
  EXPECT_EQ(l.lfrklb, c.lfrklb);
  EXPECT_EQ(l.lklrdb, c.lklrdb);
  // A NaN compares unequal even to itself, so the row with a NaN cant needs its own test of
  // equality; other differences must match exactly.
  auto same = [](float a, float b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
  EXPECT_TRUE(same(r.dcant(1), c.d1)) << r.dcant(1);
  EXPECT_TRUE(same(r.dcant(2), c.d2)) << r.dcant(2);
  EXPECT_TRUE(same(r.dcant(3), c.d3)) << r.dcant(3);
  EXPECT_EQ(r.tolcnt, 0.01f);
  EXPECT_EQ(r.cantcr, 0.0f);
}

// The rows near the tolerance fix its edge: 0.01f - 0 equals tolcnt and is out of line, so the
// comparison is strict, while -0.005 is in line, so it goes by magnitude. With all three cants
// equal, lfrrd is still expected false, since the keel in line stands between the two rudders.
INSTANTIATE_TEST_SUITE_P(
    Table, InLine,
    ::testing::Values(
        Cants{"equal cants", true, true, false, true, 2, 2, 2, true, false, true, false, false, 0, 0, 0},
        Cants{"equal cants with a bulb", true, true, true, true, 2, 2, 2, true, false, true, true, true, 0, 0, 0},
        Cants{"forward rudder with the rudder, keel not", true, true, false, true, 1, 4, 1, false, true, false, false,
              false, 3, 0, -3},
        Cants{"a bulb alone stands for the keel", true, false, true, false, 1, 1, 0, true, false, false, true, false, 0,
              0, 0},
        Cants{"-0.005 in line", false, true, false, true, 0, 1.0f, 0.995f, false, false, true, false, false, 0, 0,
              0.995f - 1.0f},
        Cants{"0.01 out of line", false, true, false, true, 0, 0, 0.01f, false, false, false, false, false, 0, 0, 0.01f},
        Cants{"0.02 out of line", false, true, false, true, 0, 0, 0.02f, false, false, false, false, false, 0, 0, 0.02f},
        Cants{"a cant that is not a number", true, true, false, true, kNaN, 0, 0, false, false, true, false, false, kNaN,
              kNaN, 0},
        Cants{"no foil", false, false, false, false, 1, 2, 3, false, false, false, false, false, 0, 0, 0}));

// A foil or a bulb whose data set has no hull, or a hull with a wake of its
// own, gets no baselines: the case fails before any builder runs.
TEST(Wbases, FoilsWithoutAHullThatCarriesTheirBaselineFailTheCase) {
  struct Row {
    bool hull, hwak, keel, bulb;
    // The whole expected message without its newline; an empty text means that the call succeeds
    // and prints nothing.
    const char* line;
  };
  // The last row has a hull with its own wake but neither keel nor bulb: nothing needs a baseline,
  // so it must pass.
  const Row rows[] = {
      {false, false, true, false,
       "seam: error in wbases: the keel needs a keel wake baseline, which a data set without a hull does not have"},
      {true, true, false, true,
       "seam: error in wbases: the bulb needs a keel wake baseline, which a hull given with its own wake does not have"},
      {true, true, false, false, ""},
  };
  for (const Row& row : rows) {
    SeamCase s(0, 0, 0, 0, 0, 0);
    Logics& l = s.t.logics;
    l.lhull = row.hull, l.lhwak = row.hwak, l.lkeel = row.keel, l.lbulb = l.lbulbi = row.bulb;
    EXPECT_EQ(wbases(s.t), row.line[0] == 0 ? Step::done : Step::failed) << row.line;
    EXPECT_EQ(s.output(), row.line[0] == 0 ? std::string() : std::string(row.line) + "\n");
    // The bulb flag must agree with lbulbi on return, after a failure too.
    EXPECT_EQ(l.lbulb, l.lbulbi);
  }
}

// The breaches of the wakes' contract that the check refuses, each named.
TEST(Wbases, TheCheckNamesEachBreachOfTheContract) {
  struct Row {
    const char* what;
    // Spoils the sound data in one place; the arguments are the state, the keel line and the bulb
    // line.
    std::function<void(State&, Line&, Line&)> set;
    const char* line;  // after "seam: error in wbases: "
  };
  // The first row changes nothing and must pass, which ties each later failure to its own change.
  // Vector indices count from 0 and stations from 1: x[6] is station 7, moved to 5 - 0.1 = 4.9,
  // upstream of station 6 at 5.
  const std::vector<Row> rows = {
      {"sound", [](State&, Line&, Line&) {}, ""},
      {"a count beyond the room", [](State&, Line& k, Line&) { k.n = 21; }, "nkwb = 21 outside 0 to ikwbmx = 20"},
      {"a root short of its chord", [](State& t, Line&, Line&) { t.iconst.ikwbklte = 8; },
       "keel root at stations 4 to 8 of 12, not its 6 chordwise points"},
      {"an absent foil with stations", [](State& t, Line&, Line&) { t.iconst.ikwbrdle = 2; },
       "rudr is absent but has root stations 2 to 0"},
      {"a station upstream", [](State&, Line& k, Line&) { k.x[6] = k.x[5] - 0.1f; },
       "station 7 of the keel wake baseline lies upstream of station 6"},
      {"a depth that is not a number", [](State&, Line& k, Line&) { k.r[2] = kNaN; },
       "station 3 of the keel wake baseline is not a finite number"},
      {"one station list less", [](State&, Line&, Line& b) { b.n = 11; }, "nbwb = 11 differs from nkwb = 12"},
      {"a bulb root index of its own", [](State& t, Line&, Line&) { t.iconst.ibwbklle = 5; },
       "bulb wake baseline station index 5 differs from the keel's 4"},
      {"a half-depth that is not a number", [](State&, Line&, Line& b) { b.r[11] = kNaN; },
       "station 12 of the bulb wake baseline is not a finite number"},
  };
  for (const Row& row : rows) {
    SeamCase s(0, 0, 0, 0, 0, 0);
    State& t = s.t;
    t.logics.lkeel = true;
    t.isizes.iokl = 6;
    // Stations 4 to 9 are 9 - 4 + 1 = 6 points, matching iokl; the bulb's indices must equal the
    // keel's.
    t.iconst.ikwbklle = t.iconst.ibwbklle = 4, t.iconst.ikwbklte = t.iconst.ibwbklte = 9;
    Line k(20), b(20);
    k.n = b.n = 12;
    for (std::size_t q = 0; q < 12; ++q) k.x[q] = b.x[q] = static_cast<float>(q);
    // The change comes before the views are made, so that altered counts reach the check as well
    // as altered stations.
    row.set(t, k, b);
    Baseline kwb = k.view();
    auto v = [](std::vector<float>& a) { return shared::View1<float>(a.data(), static_cast<int>(a.size())); };
    // The line's r column serves as the bulb's half-depth here, so a NaN in b.r[11] is a bad
    // half-depth at station 12.
    baselines::BulbBaseline bwb{.x = v(b.x), .y = v(b.y), .z = v(b.z), .b = v(b.r), .n = b.n, .room = 20};
    const Step got = baselines::check_baselines(t, kwb, &bwb);
    const bool sound = row.line[0] == 0;
    EXPECT_EQ(got, sound ? Step::done : Step::failed) << row.what;
    EXPECT_EQ(s.output(), sound ? std::string() : "seam: error in wbases: " + std::string(row.line) + "\n") << row.what;
  }
}

}  // namespace
}  // namespace tornev::test
