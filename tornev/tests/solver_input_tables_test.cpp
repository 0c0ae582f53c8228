// The tables of the solver input's lists and their worked records: the
// abutments (card 19), every paired edge paired back, the keel
// junction on the bulb, wake shedding (card 21), wake jumps (card 22),
// coplanar wakes (card 23), the waterline and transom lists (cards 24 and
// 25); runs without panels left out, and records outside their networks
// stopping the run.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "shared/stop.hpp"
#include "solver_files/solver_input/kinds.hpp"
#include "solver_files/solver_input/nabors.hpp"
#include "solver_input_fixture.hpp"

namespace tornev {
namespace {

using solver_input::netnum;
using test::Config;
using test::HandCase;
using test::Parsed;
using test::bare;
using test::ints;
using test::records;

// ---------------------------------------------------------------- abutments

// A run walked the other way.
solver_input::Run reversed(solver_input::Run r) {
  std::swap(r.i1, r.i2);
  std::swap(r.j1, r.j2);
  return r;
}

bool same(const solver_input::Run& a, const solver_input::Run& b) {
  return solver_input::text(a) == solver_input::text(b);
}

// Abutment is mutual: a row that pairs edge a with edge b has a row, for
// the same sides, that pairs b with a panel for panel (both runs walked
// the same way or both the other way), so that the solver finds each pair
// from both of its networks. A mirror row and a free row name no second
// edge.
TEST(AbutmentTables, EveryPairedEdgeIsPairedBack) {
  using solver_input::AbutRow;
  using solver_input::Form;
  using solver_input::Sides;
  std::vector<const AbutRow*> rows;
  for (const solver_input::AbutTable& table : solver_input::abutment_tables())
    for (const AbutRow& r : table.rows) rows.push_back(&r);
  int pairs = 0, mirrors = 0, frees = 0;
  for (const AbutRow* r : rows) {
    SCOPED_TRACE(solver_input::text(*r));
    if (r->form != Form::pair) {
      ++(r->form == Form::mirror ? mirrors : frees);
      EXPECT_EQ(r->second.net, solver_input::Net::none);
      continue;
    }
    ++pairs;
    EXPECT_FALSE(same(r->first, r->second)) << "an edge paired with itself";
    int back = 0;
    for (const AbutRow* q : rows)
      if (q->form == Form::pair &&
          (q->sides == r->sides || q->sides == Sides::any || r->sides == Sides::any) &&
          ((same(q->first, r->second) && same(q->second, r->first)) ||
           (same(q->first, reversed(r->second)) && same(q->second, reversed(r->first)))))
        ++back;
    EXPECT_GE(back, 1) << "no row pairs the second edge back";
  }
  // Every kind of row is there: the tables are not empty or all of a kind.
  EXPECT_GT(pairs, 0);
  EXPECT_GT(mirrors, 0);
  EXPECT_GT(frees, 0);
}

// The bulb's three segments of 5, 9 and 7 points: the keel stands on grid
// lines 5 to 13 of the top centreline, whose panel runs are 1..4, 5..12 and
// 13..18.
TEST(AbutmentTables, TheKeelJunctionOnTheBulb) {
  for (int nside : {1, 2}) {
    Config c;
    c.nside = nside;
    c.iobls[0] = 5, c.iobls[1] = 9, c.iobls[2] = 7;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(h.t.iconst.ibklle, 5);
    EXPECT_EQ(h.t.iconst.ibklte, 13);
    const int st = netnum(h.t, 118), pt = netnum(h.t, 121);
    std::vector<std::string> centreline;
    for (const std::string& r : records(p, 19))
      if (Parsed::field(r, 1) == st && Parsed::field(r, 4) == 1 && Parsed::field(r, 5) == 1) centreline.push_back(r);
    const std::string free = ints({0, 0, 0, 0, 0, 0});
    if (nside == 2)
      EXPECT_EQ(centreline, (std::vector<std::string>{ints({st, 1, 4, 1, 1, 1, pt, 1, 4, 2, 2, 3}),
                                                      ints({st, 5, 12, 1, 1, 1}) + free,
                                                      ints({st, 13, 18, 1, 1, 1, pt, 13, 18, 2, 2, 3})}));
    else
      EXPECT_EQ(centreline, (std::vector<std::string>{ints({st, 1, 4, 1, 1, 1, st, 1, 4, 1, 1, -1}),
                                                      ints({st, 5, 12, 1, 1, 1}) + free,
                                                      ints({st, 13, 18, 1, 1, 1, st, 13, 18, 1, 1, -1})}));
  }
}

// A bulb segment of one point, or none, has no panels: its run is not
// written, in the abutments nor in the wake jumps; the solver would read
// the run a..a-1 as two panels downward.
TEST(AbutmentTables, RunsOfABulbSegmentWithoutPanelsAreLeftOut) {
  struct Case {
    int iobls[3];
    int ibklle, ibklte;
  } cases[] = {{{1, 1, 4}, 1, 1}, {{1, 4, 1}, 1, 4}, {{3, 1, 3}, 3, 3}, {{3, 0, 3}, 3, 3}};
  for (const Case& k : cases)
    for (int nside : {1, 2}) {
      Config c;
      c.nside = nside;
      c.frkl = true;  // the forward rudder's wake over the bulb nose
      for (int s = 0; s < 3; ++s) c.iobls[s] = k.iobls[s];
      c.ibwgle = 1, c.ibwgte = 2;
      HandCase h(c);
      const Parsed p = test::parse(h.write());
      ASSERT_FALSE(h.failed()) << h.printed();
      EXPECT_EQ(h.t.iconst.ibklle, k.ibklle);
      EXPECT_EQ(h.t.iconst.ibklte, k.ibklte);
      // The first run of an abutment ascends, and so do the bulb's runs of
      // the wake jumps.
      std::vector<std::string> runs = records(p, 19);
      for (const std::string& r : records(p, 22))
        if (Parsed::field(r, 1) >= netnum(h.t, 118) && Parsed::field(r, 1) <= netnum(h.t, 121)) runs.push_back(r);
      for (const std::string& r : runs) {
        EXPECT_LE(Parsed::field(r, 2), Parsed::field(r, 3)) << r;
        EXPECT_LE(Parsed::field(r, 4), Parsed::field(r, 5)) << r;
      }
    }
}

// A record outside its network stops the run as an impossible state.
TEST(AbutmentTables, ARecordOutsideItsNetworkStopsTheRun) {
  {
    HandCase h;
    h.t.iconst.ibwgte(2) = 50;  // a wing root beyond the bulb's tail
    EXPECT_THROW(h.write(), shared::Stop);
    const int st = netnum(h.t, 118);
    EXPECT_NE(h.printed().find(" error in nabors: impossible state: card 19, record "), std::string::npos)
        << h.printed();
    EXPECT_NE(h.printed().find(": panels 3..49, 2..2 do not lie in body network " + std::to_string(st) + "\n"),
              std::string::npos)
        << h.printed();
  }
  {
    // A keel wake without its keel: the wake's span has no points.
    Config c = bare();
    c.rudr = true;
    HandCase h(c);
    h.t.logics.lklwk = true;
    EXPECT_THROW(h.write(), shared::Stop);
    EXPECT_EQ(h.printed(), " error in header: impossible state: network 2 (keel wake) points 4..8, 1..0 outside its "
                           "grid of 8 by 4\n");
  }
}

// ---------------------------------------------------------------- wake shedding

TEST(WakeShedding, AForwardRudderInLineWithADeeperSpanThanTheRudder) {
  Config c = bare();
  c.frud = c.rudr = true, c.frrd = true;
  c.iofr = 9, c.jofr = 12, c.jord = 8;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  ASSERT_FALSE(h.failed()) << h.printed();
  const int w1 = netnum(h.t, 128), w2 = netnum(h.t, 129), f = netnum(h.t, 115), rw = netnum(h.t, 132),
            r = netnum(h.t, 117);
  EXPECT_EQ(records(p, 21), (std::vector<std::string>{ints({w1, 1, 7, f, 16, 16, 1, 7, 2, f, 1, 1, 1, 7, 4}),
                                                      ints({w2, 1, 4, f, 16, 16, 8, 11, 2, f, 1, 1, 8, 11, 4}),
                                                      ints({rw, 1, 7, r, 8, 8, 1, 7, 2, r, 1, 1, 1, 7, 4})}));
}

TEST(WakeShedding, ABulbQuadrantShedsFromItsTail) {
  Config c = bare();
  c.bulb = true, c.base = false;
  c.iobls[0] = c.iobls[1] = c.iobls[2] = 9;  // 25 points
  c.jobls[0] = 7, c.jobls[1] = 4;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  ASSERT_FALSE(h.failed()) << h.printed();
  ASSERT_EQ(h.t.isizes.iobl, 25);
  const std::vector<std::string> r = records(p, 21);
  ASSERT_EQ(r.size(), 4u);  // the four bulb wakes, no base wakes
  EXPECT_EQ(r[0], ints({netnum(h.t, 133), 1, 6, netnum(h.t, 118), 24, 24, 1, 6, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r[1], ints({netnum(h.t, 134), 1, 3, netnum(h.t, 119), 24, 24, 1, 3, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r[2], ints({netnum(h.t, 135), 1, 3, netnum(h.t, 120), 24, 24, 1, 3, 2, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(r[3], ints({netnum(h.t, 136), 1, 6, netnum(h.t, 121), 24, 24, 1, 6, 2, 0, 0, 0, 0, 0, 0}));
}

TEST(WakeShedding, OneSidedOnlyTheStarboardBodyWakes) {
  Config c;
  c.nside = 1;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  std::vector<int> wakes;
  for (const std::string& r : records(p, 21)) wakes.push_back(Parsed::field(r, 1));
  EXPECT_EQ(wakes, (std::vector<int>{netnum(h.t, 133), netnum(h.t, 134), netnum(h.t, 137), netnum(h.t, 138),
                                     netnum(h.t, 142)}));
  // Base wakes shed from side 4 of the base's first row; the wing's from
  // both faces of its trailing edge.
  EXPECT_EQ(records(p, 21)[2], ints({netnum(h.t, 137), 1, 2, netnum(h.t, 122), 1, 1, 1, 2, 4, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(records(p, 21)[4], ints({netnum(h.t, 142), 1, 2, netnum(h.t, 127), 4, 4, 1, 2, 2, netnum(h.t, 127), 1, 1,
                                     1, 2, 4}));
}

// ---------------------------------------------------------------- wake jumps

// A hull with free surface, the keel's trailing edge on the bottom at 20
// and the rudder's leading edge at 31, 41 by 15 points.
TEST(WakeJumps, TheKeelWakeAlongTheBottomToTheRudder) {
  Config c = bare();
  c.surf = c.hull = c.keel = c.rudr = true;
  c.iofs = c.iohl = 41, c.johl = 15;
  HandCase h(c);
  ITopol& s = h.t.itopol;
  s(ihlbotklle) = 15, s(ihlbotklte) = 20, s(ihlbotrdle) = 31, s(ihlbotrdte) = 35;
  const Parsed p = test::parse(h.write());
  ASSERT_FALSE(h.failed()) << h.printed();
  const int port = netnum(h.t, 113), star = netnum(h.t, 114), kw = netnum(h.t, 130);
  const std::vector<std::string> r = records(p, 22);
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0], ints({port, 21, 11, 14, 14, 3, -kw, 1, 1}) + "   1.00000");
  EXPECT_EQ(r[1], ints({star, 20, 30, 14, 14, 3, kw, 1, 1}) + "   1.00000");
  // The rudder's walk from its trailing edge, the keel wake beside its own.
  EXPECT_EQ(r[2], ints({port, 6, 1, 14, 14, 3, -kw, 1, 1}) + "   1.00000");
  EXPECT_EQ(r[3], ints({port, 6, 1, 14, 14, 3, -netnum(h.t, 132), 1, 1}) + "   1.00000");
}

// On the stern the walk ends at the leading edge's own index; a trailing
// edge at index 1 of a segment walked downward gives it no records.
TEST(WakeJumps, OnTheSternTheLeadingEdgeItselfEndsTheWalk) {
  Config c = bare();
  c.surf = c.hull = c.keel = c.rudr = true;
  c.iofs = c.iohl = 9, c.johl = 15, c.jofs = 5;
  HandCase h(c);
  ITopol& s = h.t.itopol;
  s = ITopol{};
  s(jhlaftklle) = 12, s(jhlaftklte) = 10, s(jhlaftrdle) = 3, s(jhlaftrdte) = 1;
  const Parsed p = test::parse(h.write());
  ASSERT_FALSE(h.failed()) << h.printed();
  const int port = netnum(h.t, 113), star = netnum(h.t, 114), fs = netnum(h.t, 111), fp = netnum(h.t, 112);
  const int kw = netnum(h.t, 130), rw = netnum(h.t, 132);
  const std::string one = "   1.00000";
  EXPECT_EQ(records(p, 22),
            (std::vector<std::string>{
                ints({port, 1, 1, 9, 3, 4, -kw, 1, 1}) + one, ints({star, 8, 8, 9, 3, 2, kw, 1, 1}) + one,
                // The rudder's walk: nothing on the stern, then the free
                // surface astern, keel wake and rudder wake.
                ints({fs, 1, 1, 1, 4, 4, kw, 1, 1}) + one, ints({fs, 1, 1, 1, 4, 4, rw, 1, 1}) + one,
                ints({fp, 8, 8, 1, 4, 2, -kw, 1, 1}) + one, ints({fp, 8, 8, 1, 4, 2, -rw, 1, 1}) + one}));
}

TEST(WakeJumps, OneSidedNoSeamAndAWingToTheTailNoWingRecords) {
  Config c;
  c.nside = 1;
  c.ibwgle = 1, c.ibwgte = 7;  // the bulb's 7 points
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  ASSERT_FALSE(h.failed()) << h.printed();
  EXPECT_TRUE(records(p, 22).empty());
  Config d;
  d.nside = 1;  // the wing's trailing edge at 5: records 5 and 6 on the starboard seam
  HandCase g(d);
  const Parsed q = test::parse(g.write());
  const int ww = netnum(g.t, 142);
  EXPECT_EQ(records(q, 22), (std::vector<std::string>{
                                ints({netnum(g.t, 118), 5, 6, 2, 2, 3, ww, 1, 1}) + "   1.00000",
                                ints({netnum(g.t, 119), 5, 6, 1, 1, 1, -ww, 1, 1}) + "   1.00000"}));
}

// The bulb wakes cross a rudder deeper than the keel in line with it.
TEST(WakeJumps, TheBulbWakesAcrossADeeperRudder) {
  for (int nside : {1, 2}) {
    Config c;
    c.nside = nside, c.klrd = true, c.jord = 6, c.wing = false;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    ASSERT_FALSE(h.failed()) << h.printed();
    const int r = netnum(h.t, 117), rows = nside == 2 ? 8 : 4;
    const int top = netnum(h.t, nside == 2 ? 136 : 133), bot = netnum(h.t, nside == 2 ? 135 : 134);
    const int ct = nside == 2 ? 2 : 1, cb = nside == 2 ? 1 : 2;
    std::vector<std::string> rudder;
    for (const std::string& s : records(p, 22))
      if (Parsed::field(s, 1) == r) rudder.push_back(s);
    EXPECT_EQ(rudder, (std::vector<std::string>{ints({r, 1, rows, 3, 3, 3, top, ct, ct}) + "   1.00000",
                                                ints({r, 1, rows, 3, 3, 3, -bot, cb, cb}) + "   1.00000",
                                                ints({r, 1, rows, 4, 4, 1, bot, cb, cb}) + "   1.00000",
                                                ints({r, 1, rows, 4, 4, 1, -top, ct, ct}) + "   1.00000"}))
        << nside;
  }
}

// ---------------------------------------------------------------- coplanar wakes

TEST(CoplanarWakes, AWakeInLineWithTheNextFoil) {
  {
    Config c = bare();
    c.frud = c.keel = true, c.frkl = true;
    c.iokl = 11, c.jokl = 9, c.jofr = 7;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    ASSERT_FALSE(h.failed()) << h.printed();
    EXPECT_EQ(records(p, 23), std::vector<std::string>{ints({netnum(h.t, 116), 11, 20, 1, 6, netnum(h.t, 128), 1, 6}) +
                                                       "   1.00000"});
  }
  {
    // All three in line: the keel against the forward rudder's wake, the
    // rudder against the keel's.
    Config c = bare();
    c.frud = c.keel = c.rudr = true, c.frkl = c.klrd = true;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(records(p, 23),
              (std::vector<std::string>{ints({netnum(h.t, 116), 5, 8, 1, 3, netnum(h.t, 128), 1, 3}) + "   1.00000",
                                        ints({netnum(h.t, 117), 5, 8, 1, 3, netnum(h.t, 130), 1, 3}) + "   1.00000"}));
  }
  {
    // Forward rudder and keel in line with the rudder, not with each other.
    Config c = bare();
    c.frud = c.keel = c.rudr = true, c.frrd = c.klrd = true;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(records(p, 23), std::vector<std::string>{ints({netnum(h.t, 117), 5, 8, 1, 3, netnum(h.t, 130), 1, 3}) +
                                                       "   1.00000"});
  }
  {
    Config c = bare();
    c.frud = c.keel = c.rudr = true, c.frkl = c.klrd = true, c.nside = 1;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    EXPECT_TRUE(records(p, 23).empty());
    EXPECT_TRUE(records(p, 18).empty());
    EXPECT_TRUE(records(p, 20).empty());
  }
}

// ---------------------------------------------------------------- waterline lists

struct Waterline {
  const char* name;
  int nside, iwltyp1, iwltyp2;
  bool transom;
  std::vector<std::string> list24, list25;  // records with {port}, {star}, {fs}, {fp} for the numbers
};

std::string numbered(std::string s, const State& t) {
  const std::pair<const char*, int> names[] = {{"{port}", 113}, {"{star}", 114}, {"{fs}", 111}, {"{fp}", 112}};
  for (const auto& [name, slot] : names) {
    char b[8];
    std::snprintf(b, sizeof b, "%5d", netnum(t, slot));
    for (std::size_t at; (at = s.find(name)) != std::string::npos;) s.replace(at, std::string(name).size(), b);
  }
  return s;
}

TEST(WaterlineLists, IntegralsAndTransomConditions) {
  const std::string ones = "    1    1    1";
  const Waterline cases[] = {
      {"no transom, both types, two sides", 2, 1, 1, false,
       {"{port}    1    8" + ones + "   1.00000         1", "{star}    1    8" + ones + "   1.00000         1"}, {}},
      {"signs of the types", 1, -3, 5, true,
       {"{star}    1    6" + ones + "   1.00000        -1", "{star}    7    7" + ones + "   0.90000        -1",
        "{star}    8    8" + ones + "   0.60000        -1", "{star}    7    7" + ones + "   0.10000         2",
        "{star}    8    8" + ones + "   0.40000         2"},
       {"{fs}    1    1" + ones + "   0.00000   0.40000", "{fs}    2    2" + ones + "   0.00000   0.10000"}},
      {"a transom, both sides", 2, 1, 0, true,
       {"{port}    1    1" + ones + "   0.60000         1", "{port}    2    2" + ones + "   0.90000         1",
        "{port}    3    8" + ones + "   1.00000         1", "{star}    1    6" + ones + "   1.00000         1",
        "{star}    7    7" + ones + "   0.90000         1", "{star}    8    8" + ones + "   0.60000         1"},
       {"{fs}    1    1" + ones + "   0.00000   0.40000", "{fs}    2    2" + ones + "   0.00000   0.10000",
        "{fp}    7    7" + ones + "   0.00000   0.10000", "{fp}    8    8" + ones + "   0.00000   0.40000"}},
      {"type 2 alone without a transom", 2, 0, 2, false, {}, {}},
  };
  for (const Waterline& k : cases) {
    Config c = bare();
    c.surf = c.hull = true, c.nside = k.nside, c.iwltyp1 = k.iwltyp1, c.iwltyp2 = k.iwltyp2, c.transom = k.transom;
    HandCase h(c);
    const Parsed p = test::parse(h.write());
    ASSERT_FALSE(h.failed()) << h.printed();
    std::vector<std::string> e24, e25;
    for (const std::string& r : k.list24) e24.push_back(numbered(r, h.t));
    for (const std::string& r : k.list25) e25.push_back(numbered(r, h.t));
    ASSERT_TRUE(p.headings.count(24)) << k.name;
    EXPECT_EQ(records(p, 24), e24) << k.name;
    EXPECT_EQ(p.headings.count(25), k.transom ? 1u : 0u) << k.name;
    EXPECT_EQ(records(p, 25), e25) << k.name;
  }
}

// Weights of 1.0e-6 or less do not count; inside the span such a panel is
// written alone; the weight of the first panel of the side arrays is never
// looked at.
TEST(WaterlineLists, WhichWeightsCount) {
  Config c = bare();
  c.surf = c.hull = true, c.nside = 1, c.iwltyp1 = 1;
  HandCase h(c);
  auto w = h.t.reals(ptr::mwedge.side(2), 8);
  w(1) = 0.7f, w(3) = 1.0e-6f, w(4) = 0.5f, w(5) = 1.0e-6f, w(6) = 0.25f, w(8) = 1.0e-6f;
  const Parsed p = test::parse(h.write());
  const std::string ones = "    1    1    1";
  std::vector<std::string> expected;
  for (const std::string& r : {"{star}    1    3" + ones + "   1.00000         1", "{star}    4    4" + ones + "   0.50000         1",
                               "{star}    5    5" + ones + "   1.00000         1", "{star}    6    6" + ones + "   0.75000         1",
                               "{star}    7    8" + ones + "   1.00000         1"})
    expected.push_back(numbered(r, h.t));
  EXPECT_EQ(records(p, 24), expected);
}

// A weight that does not fit its field fails the case.
TEST(WaterlineLists, AWeightThatDoesNotFitFailsTheCase) {
  Config c = bare();
  c.surf = c.hull = true, c.nside = 1, c.iwltyp1 = 1;
  HandCase h(c);
  h.t.reals(ptr::mwedge.side(2), 8)(4) = 1.0e7f;
  h.write();
  EXPECT_TRUE(h.failed());
  EXPECT_EQ(h.printed(), "case1: error ... card 24, field rwlint = -1.00000E+07 does not fit f10.5, no .gxx file written\n");
}

// A transom the waterline reaches is reported: its immersion, its Froude
// number, the condition's strength (its ventilated share) and its
// beam-to-draft ratio, whatever the edge option, which no longer bears on
// it (the solver gets no dry-transom records). A transom clear of the
// water says nothing.
TEST(WaterlineLists, TheDryTransomIsReportedWhateverTheEdgeOption) {
  const std::string notice =
      "case1: notice ... transom immersion   0.09800, transom froude number    6.23, dry-transom strength 1.00000,"
      " beam-to-draft ratio   37.58\n";
  for (int iedgfrsq : {0, 1, -1}) {
    Config c = bare();
    c.surf = c.hull = true, c.nside = 2, c.iwltyp1 = 1, c.transom = true;
    HandCase h(c);
    h.t.surfopts.iedgfrsq = iedgfrsq;
    h.t.rwtrln.trnimm = 0.098f, h.t.rwtrln.trnfn = 6.2262f, h.t.rwtrln.trnwgt = 1.0f, h.t.rwtrln.trnbtr = 37.58f;
    h.write();
    ASSERT_FALSE(h.failed()) << h.printed();
    EXPECT_EQ(h.printed(), notice) << iedgfrsq;
  }
  Config c = bare();
  c.surf = c.hull = true, c.nside = 2, c.iwltyp1 = 1, c.transom = true;
  HandCase h(c);
  h.t.surfopts.iedgfrsq = 0;
  h.write();
  EXPECT_EQ(h.printed(), "");
}

TEST(WaterlineLists, NothingAskedNothingWritten) {
  Config c = bare();
  c.surf = c.hull = true;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  EXPECT_FALSE(p.headings.count(24));
  EXPECT_FALSE(p.headings.count(25));
}

}  // namespace
}  // namespace tornev
