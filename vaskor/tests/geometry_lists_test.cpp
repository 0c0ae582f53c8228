// The per-panel user lists of the solver input: damping codes, normal
// velocities with hinge lines and pseudo boundary layers, total
// potentials, waterline-integral sides, waterline boundary conditions and
// transom corner points; and every stop of their checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "geometry/geometry.hpp"
#include "geometry_fixture.hpp"
#include "phases.hpp"
#include "support/run_case.hpp"

namespace vaskor::test {
namespace {

using geomfix::joined;
using geomfix::PanelModel;
using geomfix::quad;
using geomfix::run_panels;

using Cards = std::vector<std::vector<double>>;

// Network 1: free surface, 2 by 2 panels (1 to 4); network 2: type 2,
// 2 by 2 panels (5 to 8), panel 5 the unit square with corners 3 and 4 at
// (1,0,0) and (0,0,0); network 3: type 3, one panel (9); network 4: a
// wake panel (10).
std::vector<Network> list_networks() {
  // Panel numbers run through the networks in this order and, within a network, along i first and
  // then j. Network 2 therefore has panel 6 at row 2, column 1 and panel 7 at row 1, column 2.
  // Reordering or resizing a network shifts the panel numbers that the tests below expect.
  return {grid(1, "fs", 3, 3,
               [](int i, int j) {
                 return Point{i - 1.0, 0, j - 1.0};
               }),
          grid(2, "hull", 3, 3,
               [](int i, int j) {
                 // The shift by 2 puts panel 5 at y from -1 to 0, so its side 3 lies on the x axis
                 // and the transom triangles on it have areas that are easy to check by hand.
                 return Point{i - 1.0, j - 2.0, 0};
               }),
          quad(3, {0, 0, 5}, {1, 0, 5}, {1, 1, 5}, {0, 1, 5}, "body"),
          quad(11, {4, 0, 0}, {5, 0, 0}, {5, 1, 0}, {4, 1, 0}, "wake")};
}

// What panels printed before its closing lines.
std::vector<std::string> printed(const PanelModel& m) {
  // The run-time line differs from run to run, so the copy ends in front of it and the rest can be
  // compared exactly.
  std::vector<std::string> out;
  for (const auto& l : lines_of(m.text())) {
    if (l.find(" panels run time =") == 0) break;
    out.push_back(l);
  }
  return out;
}

// With limup2 = 4 the code 9 becomes 4, while 3 and -1 pass unchanged. The first card covers row
// 1, columns 1 to 2, which are panels 1 and 3; the other two set panels 2 and 4.
TEST(GeometryLists, DampingCodesAreLimitedThenApplied) {
  PanelModel m(list_networks());
  m.s.bc.limup2 = 4;
  m.damping({{1, 1, 1, 1, 2, 3}, {1, 2, 2, 1, 1, 9}, {1, 2, 2, 2, 2, -1}});
  ASSERT_EQ(run_panels(m), 0);
  const int want[4] = {3, 4, 3, -1};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(m.s.bc.kdmp(k), want[k - 1]) << k;
  // The limit is written back into the input list as well, so the second card itself now holds 4
  // and not 9.
  EXPECT_EQ(m.s.inputs.kdmpd(2), 4);
  EXPECT_EQ(m.s.inputs.kdmpd(3), -1);
}

// A first index above the last one is a valid range that is walked downwards. The order matters to
// callers because it decides which panel is reached first, for example the one named in a conflict
// message.
TEST(GeometryLists, ReversedRangesSelectThePanelsInReverse) {
  // Six by three points give 5 rows and 2 columns, so the panel at row i, column j is number i + 5
  // (j - 1).
  PanelModel m({grid(2, "strip", 6, 3, [](int i, int j) { return Point{i * 1.0, j * 1.0, 0}; })});
  // Card 15, record 1, on network 1 with rows 4 down to 2 of column 1, which gives panels 4, 3 and
  // 2.
  geometry::BlockCard rows{15, 1, {}, 1, 4, 2, 1, 1};
  std::vector<int> got;
  geometry::for_each_panel(m.s, rows, [&](int k) { got.push_back(k); });
  EXPECT_EQ(got, (std::vector<int>{4, 3, 2}));
  // Rows 1 to 2 of columns 2 down to 1. The row loop is the inner one, so column 2 gives 6 and 7
  // before column 1 gives 1 and 2.
  geometry::BlockCard cols{15, 1, {}, 1, 1, 2, 2, 1};
  got.clear();
  geometry::for_each_panel(m.s, cols, [&](int k) { got.push_back(k); });
  EXPECT_EQ(got, (std::vector<int>{6, 7, 1, 2}));
}

// Two cards on the same panel are no error for this list: the second value overwrites the first,
// and both replace the default potential that the panel would otherwise get.
TEST(GeometryLists, LaterTotalPotentialWins) {
  PanelModel m(list_networks());
  m.total_potentials({{3, 1, 1, 1, 1, 1.5}, {3, 1, 1, 1, 1, -2.25}});
  ASSERT_EQ(run_panels(m), 0);
  EXPECT_EQ(m.s.bc.ptotspec(9), -2.25f);
}

// The last column of a card decides where its value goes: 0 stores a normal velocity in vnrmspec,
// a positive number selects a hinge line and stores an angle in anghng, and a negative one stores
// an angle in angaft and itself in iblmod.
struct NormalCase {
  const char* name;
  Cards cards;  // all on panel 5
  float vnrm, anghng, angaft;
  int ihinge, ivnrm, iblmod;
};

// Hinge line 1 is of type 1, hinge line 2 of type 2.
TEST(GeometryLists, NormalVelocityCardsOnOnePanel) {
  // A hinge card leaves an earlier normal velocity in place. A plain card after a hinge resets
  // ihinge and ivnrm to 0 but leaves the old angle, here 4, in anghng, so a nonzero anghng does
  // not by itself mean that the panel is hinged. A pseudo layer sets ivnrm to 1 without a hinge
  // line and can share a panel with a type 1 hinge. The value 1e-7 is small enough not to count as
  // a prescribed normal velocity; 0.5 is not, as the stop cases show.
  const std::vector<NormalCase> cases = {
      {"plain then hinge", {{2, 1, 1, 1, 1, 0.3, 0}, {2, 1, 1, 1, 1, 7, 2}}, 0.3f, 7, 0, 2, 2, 0},
      {"hinge then plain", {{2, 1, 1, 1, 1, 4, 1}, {2, 1, 1, 1, 1, 0.2, 0}}, 0.2f, 4, 0, 0, 0, 0},
      {"pseudo", {{2, 1, 1, 1, 1, 10, -1}}, 0, 0, 10, 0, 1, -1},
      {"pseudo then type 1 hinge",
       {{2, 1, 1, 1, 1, 10, -1}, {2, 1, 1, 1, 1, 3, 1}},
       0,
       3,
       10,
       1,
       1,
       -1},
      {"pseudo twice", {{2, 1, 1, 1, 1, 10, -1}, {2, 1, 1, 1, 1, 12, -2}}, 0, 0, 12, 0, 1, -2},
      {"tiny normal velocity then pseudo",
       {{2, 1, 1, 1, 1, 1e-7, 0}, {2, 1, 1, 1, 1, 8, -1}},
       1e-7f,
       0,
       8,
       0,
       1,
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PanelModel m(list_networks());
    m.hinges({{0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 1, 0, 0, 2}});
    m.normal_velocities(c.cards);
    ASSERT_EQ(run_panels(m), 0);
    const auto& t = m.s.transp;
    // The comparison is exact: the value on the card and the literal are both rounded to single
    // precision.
    EXPECT_EQ(m.s.bc.vnrmspec(5), c.vnrm);
    EXPECT_EQ(t.anghng(5), c.anghng);
    EXPECT_EQ(t.angaft(5), c.angaft);
    EXPECT_EQ(t.ihinge(5), c.ihinge);
    EXPECT_EQ(t.ivnrm(5), c.ivnrm);
    EXPECT_EQ(t.iblmod(5), c.iblmod);
    // Panel 6 is the neighbour in the same network and must stay untouched, which shows that the
    // card's range was respected.
    EXPECT_EQ(t.ivnrm(6), 0);
  }
}

// One failing input. The setup fills the lists of a fresh model, and the output is the complete
// text, so an unexpected extra line fails the case too.
struct ListStopCase {
  const char* name;
  std::function<void(PanelModel&)> setup;
  std::vector<std::string> output;  // everything printed before the stop
};

// The headings are compared character by character, including the column spacing, so a change to a
// message format in panels has to be repeated here.
const std::vector<std::string> kDampHead = {
    "", " error in panels:", " inconsistent user specified free-surface damping",
    "   npkdmp   i1dmp   i2dmp   j1dmp   j2dmp   kdmpd"};
const std::vector<std::string> kNormalHead = {
    "", " error in panels:", " inconsistent user specified normal velocities",
    "   npvnrm   i1nrm   i2nrm   j1nrm   j2nrm   vnrmd"};
const std::vector<std::string> kPotentialHead = {
    "", " error in panels:", " inconsistent user specified total potentials",
    "   npptot   i1tot   i2tot   j1tot   j2tot   ptotd"};
const std::vector<std::string> kWaterlineHead = {
    "", " error in panels:", " inconsistent waterline panel specifications",
    "    ntwls   i1wls   i2wls   j1wls   j2wls   nswls    xwlint    mwltyp"};
const std::vector<std::string> kConditionHead = {
    "", " error in panels:", " inconsistent waterline boundary condition specifications",
    "    nttbc   i1tbc   i2tbc   j1tbc   j2tbc   nstbc    xwetch    xdrytr"};
const std::vector<std::string> kTransomHead = {
    "", " error in panels:", " inconsistent transom corner point specifications",
    "    nttrn     itrn    jtrn   nstrn    xtrnsm    ytrsnm    ztrnsm"};
// This heading is ordinary output and not part of an error; it comes before the first transom card
// is checked.
const std::vector<std::string> kTransomTable = {
    "", " additional panel areas due to transom corner points", "",
    " panel      area-panel    area-transom"};

void two_hinges(PanelModel& m) { m.hinges({{0, 0, 0, 0, 0, 1, 1}, {0, 0, 0, 1, 0, 0, 2}}); }

// Each bad card of every list: the list's own message with the card's
// values, the line that names the card, the record and the field, and a
// stop with status 1.
TEST(GeometryLists, BadCardsStopTheRun) {
  // The cases cover the network kind, the row and column ranges, the side or hinge number, and
  // conflicts between cards on one panel. Range and kind errors name the card, record and field,
  // whereas conflicts name the panel and the two codes that clash.
  const std::vector<ListStopCase> cases = {
      {"damping on a configuration network",
       [](PanelModel& m) {
         m.damping({{2, 1, 1, 1, 1, 3}});
       },
       joined(kDampHead, {"        2       1       1       1       1       3",
                          " card 15, record 1: npkdmp = 2 not a free-surface network"})},
      {"damping past the last row",
       [](PanelModel& m) {
         m.s.bc.limup2 = 4;
         // The first card is valid and prints nothing. The second shows the order of the steps:
         // its code 9 already appears as 4 in the message, so the limit is applied before the row
         // range is checked.
         m.damping({{1, 1, 1, 1, 1, 2}, {1, 1, 3, 1, 1, 9}});
       },
       joined(kDampHead, {"        1       1       3       1       1       4",
                          " card 15, record 2: i2dmp = 3 outside 1..2"})},
      {"damping on network 9 of 4",
       [](PanelModel& m) {
         m.damping({{9, 1, 1, 1, 1, 1}});
       },
       joined(kDampHead, {"        9       1       1       1       1       1",
                          " card 15, record 1: npkdmp = 9 not a free-surface network"})},
      {"damping on network -1",
       [](PanelModel& m) {
         // Network numbers below the range have to be caught as well as those above it, before
         // they are used to look up a network.
         m.damping({{-1, 1, 1, 1, 1, 1}});
       },
       joined(kDampHead, {"       -1       1       1       1       1       1",
                          " card 15, record 1: npkdmp = -1 not a free-surface network"})},
      {"normal velocity on type 3",
       [](PanelModel& m) {
         m.normal_velocities({{3, 1, 1, 1, 1, 0.5, 0}});
       },
       joined(kNormalHead,
              {"        3       1       1       1       1  0.50000E+00",
               " card 16, record 1: npvnrm = 3 not a configuration network of a type other than 3"})},
      {"normal velocity on a wake",
       [](PanelModel& m) {
         m.normal_velocities({{4, 1, 1, 1, 1, 0.5, 0}});
       },
       joined(kNormalHead,
              {"        4       1       1       1       1  0.50000E+00",
               " card 16, record 1: npvnrm = 4 not a configuration network of a type other than 3"})},
      {"normal velocity column 0",
       [](PanelModel& m) {
         m.normal_velocities({{2, 1, 1, 1, 0, 0.5, 0}});
       },
       joined(kNormalHead, {"        2       1       1       1       0  0.50000E+00",
                            " card 16, record 1: j2nrm = 0 outside 1..2"})},
      {"hinge line 3 of 2",
       [](PanelModel& m) {
         two_hinges(m);
         m.normal_velocities({{2, 1, 1, 1, 1, 5, 3}});
       },
       joined(kNormalHead, {"        2       1       1       1       1  0.50000E+01",
                            " card 16, record 1: ivnrmd = 3 outside 1..2"})},
      {"total potential on type 2",
       [](PanelModel& m) {
         m.total_potentials({{2, 1, 1, 1, 1, 1.5}});
       },
       joined(kPotentialHead,
              {"        2       1       1       1       1  0.15000E+01",
               " card 18, record 1: npptot = 2 not a configuration network of type 3"})},
      {"total potential row -1",
       [](PanelModel& m) {
         // Network 3 is a single panel, so the valid row range is 1..1.
         m.total_potentials({{3, -1, 1, 1, 1, 1.5}});
       },
       joined(kPotentialHead, {"        3      -1       1       1       1  0.15000E+01",
                               " card 18, record 1: i1tot = -1 outside 1..1"})},
      {"waterline on the free surface",
       [](PanelModel& m) {
         m.waterline_integrals({{1, 1, 1, 1, 1, 3, 0.5, 1}});
       },
       joined(kWaterlineHead,
              {"        1       1       1       1       1       3   0.50000         1",
               " card 24, record 1: ntwls = 1 not a configuration network of type 2 to 4"})},
      {"waterline on a wake",
       [](PanelModel& m) {
         m.waterline_integrals({{4, 1, 1, 1, 1, 3, 0.5, 1}});
       },
       joined(kWaterlineHead,
              {"        4       1       1       1       1       3   0.50000         1",
               " card 24, record 1: ntwls = 4 not a configuration network of type 2 to 4"})},
      {"waterline past the last column",
       [](PanelModel& m) {
         m.waterline_integrals({{2, 1, 1, 1, 3, 3, 0.5, 1}});
       },
       joined(kWaterlineHead,
              {"        2       1       1       1       3       3   0.50000         1",
               " card 24, record 1: j2wls = 3 outside 1..2"})},
      {"waterline side 5",
       [](PanelModel& m) {
         m.waterline_integrals({{2, 1, 2, 1, 2, 5, 0.5, 1}});
       },
       joined(kWaterlineHead,
              {"        2       1       2       1       2       5   0.50000         1",
               " card 24, record 1: nswls = 5 outside 1..4"})},
      {"waterline side 0",
       [](PanelModel& m) {
         m.waterline_integrals({{2, 1, 2, 1, 2, 0, 0.5, -2}});
       },
       joined(kWaterlineHead,
              {"        2       1       2       1       2       0   0.50000        -2",
               " card 24, record 1: nswls = 0 outside 1..4"})},
      {"waterline condition on a configuration network",
       [](PanelModel& m) {
         m.waterline_conditions({{2, 1, 1, 1, 1, 2, 0.5, 0.25}});
       },
       joined(kConditionHead,
              {"        2       1       1       1       1       2   0.50000   0.25000",
               " card 25, record 1: nttbc = 2 not a free-surface network"})},
      {"waterline condition side 7",
       [](PanelModel& m) {
         // The first card is the same apart from a valid side, so the message has to report record
         // 2 and the values of that card.
         m.waterline_conditions({{1, 1, 1, 1, 1, 2, 0.5, 0.25}, {1, 1, 1, 1, 1, 7, 0.5, 0.25}});
       },
       joined(kConditionHead,
              {"        1       1       1       1       1       7   0.50000   0.25000",
               " card 25, record 2: nstbc = 7 outside 1..4"})},
      {"transom past the last column",
       [](PanelModel& m) {
         // Cards are checked and applied one after another: the first card's table line, with its
         // triangle of 0.5, is printed before the second card stops the run.
         m.transom_points({{2, 1, 1, 3, 0, 1, 0}, {2, 1, 3, 3, 0, 0, 0}});
       },
       joined(joined(kTransomTable, {"     5  0.10000000E+01  0.50000000E+00"}),
              joined(kTransomHead, {"        2       1       3       3   0.00000   0.00000   0.00000",
                                    " card 26, record 2: jtrn = 3 outside 1..2"}))},
      {"transom on the free surface",
       [](PanelModel& m) {
         // The table heading appears although no card succeeds, because it is printed before the
         // network is checked.
         m.transom_points({{1, 1, 1, 3, 0, 1, 0}});
       },
       joined(kTransomTable,
              joined(kTransomHead,
                     {"        1       1       1       3   0.00000   1.00000   0.00000",
                      " card 26, record 1: nttrn = 1 not a configuration network of type 2 to 4"}))},
      {"pseudo layer on a prescribed normal velocity",
       [](PanelModel& m) {
         // The message shows the codes from the cards, here -1 against 0, and not the stored
         // ivnrm, which would be 1 for a pseudo layer.
         m.normal_velocities({{2, 1, 1, 1, 1, 0.5, 0}, {2, 1, 1, 1, 1, 10, -1}});
       },
       joined(kNormalHead,
              {"        2       1       1       1       1  0.10000E+02", "", " on panel k=         5",
               " trying to set ivnrm=   -1", " but already set ivnrm=    0"})},
      {"type 2 hinge on a pseudo layer",
       [](PanelModel& m) {
         two_hinges(m);
         // The first card puts the layer on panels 5 and 6. The second runs from row 2 down to row
         // 1, so it meets panel 6 first and the message names that one.
         m.normal_velocities({{2, 1, 2, 1, 1, 10, -1}, {2, 2, 1, 1, 1, 3, 2}});
       },
       joined(kNormalHead,
              {"        2       2       1       1       1  0.30000E+01", "", " on panel k=         6",
               " trying to set ivnrm=    2", " but already set ivnrm=   -1"})},
      {"plain normal velocity on a pseudo layer",
       [](PanelModel& m) {
         m.normal_velocities({{2, 1, 1, 1, 1, 10, -2}, {2, 1, 1, 1, 1, 0.1, 0}});
       },
       joined(kNormalHead,
              {"        2       1       1       1       1  0.10000E+00", "", " on panel k=         5",
               " trying to set ivnrm=    0", " but already set ivnrm=   -2"})},
      {"pseudo layer on a type 2 hinge",
       [](PanelModel& m) {
         two_hinges(m);
         // The same clash in the opposite order: a type 2 hinge and a pseudo layer exclude each
         // other whichever card comes first.
         m.normal_velocities({{2, 1, 1, 1, 1, 3, 2}, {2, 1, 1, 1, 1, 10, -1}});
       },
       joined(kNormalHead,
              {"        2       1       1       1       1  0.10000E+02", "", " on panel k=         5",
               " trying to set ivnrm=   -1", " but already set ivnrm=    2"})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model for each case keeps lists and partly applied cards from leaking into the next
    // one.
    PanelModel m(list_networks());
    c.setup(m);
    EXPECT_EQ(run_panels(m), 1);
    // The whole text is compared without cutting off a run-time line, since a stopped run does not
    // get as far as printing it.
    EXPECT_EQ(lines_of(m.text()), c.output);
  }
}

// The per-side data are cleared first, whatever the arrays held.
TEST(GeometryLists, NoWaterlineCardsLeaveEverythingZero) {
  PanelModel m(list_networks());
  // Nonzero values go in before the run, because arrays that start at zero would pass even if
  // nothing cleared them. The loop uses pointers so that the model's own arrays are filled and not
  // copies.
  for (R2* a : {&m.s.stdywl.rwlint, &m.s.stdywl.rtrint, &m.s.fsbcwl.rwetch, &m.s.fsbcwl.rdrytr})
    a->fill(2.5f);
  m.s.stdywl.nwltyp.fill(1);
  m.s.stdywl.ntrtyp.fill(-2);
  m.s.transm.atrnsm.fill(2.5f);
  ASSERT_EQ(run_panels(m), 0);
  for (int k = 1; k <= m.s.nets.nsing; ++k) {
    for (int e = 1; e <= 4; ++e) {
      EXPECT_EQ(m.s.stdywl.rwlint(k, e), 0.0f);
      EXPECT_EQ(m.s.stdywl.rtrint(k, e), 0.0f);
      EXPECT_EQ(m.s.stdywl.nwltyp(k, e), 0);
      EXPECT_EQ(m.s.stdywl.ntrtyp(k, e), 0);
      // Waterline conditions are accepted on free-surface networks alone, so these two arrays are
      // checked only up to kpfs.
      if (k <= m.s.nets.kpfs) {
        EXPECT_EQ(m.s.fsbcwl.rwetch(k, e), 0.0f);
        EXPECT_EQ(m.s.fsbcwl.rdrytr(k, e), 0.0f);
      }
    }
    EXPECT_EQ(m.s.transm.atrnsm(k), 0.0f);
  }
  // Without transom cards even the heading of the transom table must be absent.
  EXPECT_TRUE(printed(m).empty());
}

TEST(GeometryLists, WaterlineIntegralSides) {
  PanelModel m(list_networks());
  // Types -1 and 1 are stored in nwltyp and rwlint, type 2 in ntrtyp and rtrint. The first card
  // covers panels 5 and 6 on side 3, the second replaces panel 6, and the third adds to panel 5;
  // the last two address panel 7, side 1 and panel 9, side 2.
  m.waterline_integrals({{2, 1, 2, 1, 1, 3, 0.5, -1},
                         {2, 2, 2, 1, 1, 3, 0.75, 1},
                         {2, 1, 1, 1, 1, 3, 0.25, 2},
                         {2, 1, 1, 2, 2, 1, 0.6, 0},
                         {3, 1, 1, 1, 1, 2, 0.6, 3}});
  ASSERT_EQ(run_panels(m), 0);
  const auto& w = m.s.stdywl;
  EXPECT_EQ(w.nwltyp(5, 3), -1);
  EXPECT_EQ(w.rwlint(5, 3), 0.5f);
  EXPECT_EQ(w.nwltyp(6, 3), 1);  // the later card of the same kind replaces
  EXPECT_EQ(w.rwlint(6, 3), 0.75f);
  EXPECT_EQ(w.ntrtyp(5, 3), 2);  // a transom integral beside the regular one
  EXPECT_EQ(w.rtrint(5, 3), 0.25f);
  // The transom card named panel 5 only, so the neighbour keeps its cleared value.
  EXPECT_EQ(w.rtrint(6, 3), 0.0f);
  EXPECT_EQ(w.nwltyp(7, 1), 0);  // types 0 and 3 store nothing
  EXPECT_EQ(w.rwlint(7, 1), 0.0f);
  EXPECT_EQ(w.rwlint(9, 2), 0.0f);
  EXPECT_EQ(w.rtrint(9, 2), 0.0f);
}

TEST(GeometryLists, LaterWaterlineConditionReplacesBothFactors) {
  PanelModel m(list_networks());
  // The first card sets side 4 of panels 3 and 4, the second side 4 of panel 4 again. Its second
  // factor is 0, which must replace 0.25 and not be taken as a missing value.
  m.waterline_conditions({{1, 1, 2, 2, 2, 4, 0.5, 0.25}, {1, 2, 2, 2, 2, 4, 0.125, 0.0}});
  ASSERT_EQ(run_panels(m), 0);
  EXPECT_EQ(m.s.fsbcwl.rwetch(3, 4), 0.5f);
  EXPECT_EQ(m.s.fsbcwl.rdrytr(3, 4), 0.25f);
  EXPECT_EQ(m.s.fsbcwl.rwetch(4, 4), 0.125f);
  EXPECT_EQ(m.s.fsbcwl.rdrytr(4, 4), 0.0f);
  // Another side of a panel that was set stays zero, so the side number on the card is respected.
  EXPECT_EQ(m.s.fsbcwl.rwetch(4, 3), 0.0f);
}

// The triangle between side 3 of panel 5 (P3 = (1,0,0), P4 = (0,0,0)) and
// the transom point: (0,1,0) adds 0.5, P4 itself adds nothing; both lines
// are printed and the areas add up. The side field selects nothing: a
// card with side 0 or 2 still adds the triangle on side 3.
TEST(GeometryLists, TransomTriangles) {
  PanelModel m(list_networks());
  // The last card is on panel 8, whose side 3 runs from (2,1,0) to (1,1,0). The point (1.5,3,0) is
  // 2 away from it, so the triangle has area 0.5 * 1 * 2 = 1.
  m.transom_points({{2, 1, 1, 3, 0, 1, 0}, {2, 1, 1, 0, 0, 0, 0}, {2, 2, 2, 2, 1.5, 3, 0}});
  ASSERT_EQ(run_panels(m), 0);
  // The last column is the contribution of one card and not the running sum, so panel 5 shows 0.5
  // and then 0.
  EXPECT_EQ(printed(m), joined(kTransomTable, {"     5  0.10000000E+01  0.50000000E+00",
                                               "     5  0.10000000E+01  0.00000000E+00",
                                               "     8  0.10000000E+01  0.10000000E+01"}));
  EXPECT_EQ(m.s.transm.atrnsm(5), 0.5f);
  EXPECT_EQ(m.s.transm.atrnsm(8), 1.0f);
  // The triangles are kept apart in atrnsm; the area of the panel itself stays at 1.
  EXPECT_EQ(m.s.pans.area(5), 1.0f);
}

}  // namespace
}  // namespace vaskor::test
