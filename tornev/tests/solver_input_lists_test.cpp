// The first lists of the solver input: the free-surface damping bands
// (card 15), the normal velocities of the deflected foils (card 16) and
// their hinge lines (card 17), on hand-filled cases.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "place.hpp"
#include "solver_files/solver_input/kinds.hpp"
#include "solver_input_fixture.hpp"

namespace tornev {
namespace {

using test::Config;
using test::HandCase;
using test::Parsed;
using test::bare;
using test::ints;
using test::records;

// Formats a value as a right-aligned fixed-point field, ten wide with five decimals unless told
// otherwise, so that expected records can be compared as text. A negative zero would print with
// its minus sign, which is why expected values are negated as 0.0f - v where v may be zero.
std::string real(float v, int width = 10, int d = 5) {
  char b[32];
  std::snprintf(b, sizeof b, "%*.*f", width, d, static_cast<double>(v));
  return b;
}

// ---------------------------------------------------------------- damping

struct Damping {
  // One free-surface grid and boundary option with the bands expected of it. The bands are listed
  // once and expected again for the second side when nside is 2.
  const char* name;
  int iradbc, iofs, jofs, nside;
  std::vector<std::vector<int>> bands;  // j1, j2, kdmp per record of one network
};

TEST(DampingList, BandsAtTheOuterBoundary) {
  // Bands are two panel columns wide and are counted inward from the last column, jofs - 1, where
  // kdmp is 0. With jofs = 21 they end at columns 20, 18, 16 and 14. With jofs = 6 there are five
  // columns: 4..5 and 2..3 fit, the third band 0..1 is clipped to 1..1, and the fourth falls off
  // the grid and is not written.
  const Damping cases[] = {
      {"four bands", 0, 41, 21, 1, {{13, 14, 4}, {15, 16, 3}, {17, 18, 2}, {19, 20, 0}}},
      {"one band", 1, 41, 21, 1, {{19, 20, 0}}},
      {"no band", 2, 41, 21, 1, {}},
      {"another option", -1, 41, 21, 1, {}},
      {"a band clipped to the first column", 0, 9, 6, 1, {{1, 1, 3}, {2, 3, 2}, {4, 5, 0}}},
      {"both sides", 0, 9, 11, 2, {{3, 4, 4}, {5, 6, 3}, {7, 8, 2}, {9, 10, 0}}},
  };
  for (const Damping& k : cases) {
    Config c = bare();
    c.surf = true, c.iofs = k.iofs, c.jofs = k.jofs, c.nside = k.nside;
    HandCase h(c);
    h.t.iconst.iradbc = k.iradbc;
    const Parsed p = test::parse(h.write());
    std::vector<std::string> expected;
    for (int side = 1; side <= k.nside; ++side) {
      const int n = solver_input::netnum(h.t, side == 1 ? 111 : 112);
      EXPECT_EQ(n, side) << k.name;
      // A band covers the full length of the surface, panel rows 1 to iofs - 1, so the j range and
      // kdmp are what differ between the records of one network.
      for (const auto& b : k.bands) expected.push_back(ints({n, 1, k.iofs - 1, b[0], b[1], b[2]}));
    }
    EXPECT_EQ(records(p, 15), expected) << k.name;
  }
}

// The damping heading is written even when there is no surface to damp, so an empty list here
// still has to show its heading.
TEST(DampingList, WithoutAFreeSurfaceTheHeadingAndTheEnd) {
  Config c = bare();
  c.hull = true;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  EXPECT_EQ(p.headings.at(15), "nkdmp   i1   i2   j1   j2 kdmp");
  EXPECT_TRUE(records(p, 15).empty());
}

// ---------------------------------------------------------------- normal velocities

// A case with the keel alone, two-sided, io by jo points a face, hinged
// about a vertical line at x (the keel's chord runs from 4 to 5).
HandCase keel_case(float deflection, int type, int io = 9, int jo = 5) {
  // Index 1 of deflection and hinge_type belongs to the keel; 0 is the forward rudder and 2 the
  // rudder. A face of io by jo points has io - 1 by jo - 1 panels, and the second face continues
  // the row numbers of the first.
  Config c = bare();
  c.keel = true, c.iokl = io, c.jokl = jo;
  c.deflection[1] = deflection, c.hinge_type[1] = type;
  return HandCase(c);
}

// Replaces the keel's hinge line of the fixture, so it has to be called before write().
void hinge_at(HandCase& h, HingeLine line) { h.t.rconst.hngkl = line; }

const float kPi = std::acos(-1.0f);

// The expected normal velocity of a transpired foil: the deflection in radians, times the ratio of
// the hinge line's length across x (lyz) to its full length (l). Two degrees about a line at right
// angles to x give 0.034907, written as 0.03491.
float transpiration(float deflection, float lyz, float l) { return ((kPi * deflection) / 180.0f * lyz) / l; }

TEST(NormalVelocities, AWholeKeelTranspiredOrHinged) {
  {
    HandCase h = keel_case(2.0f, 0);
    const Parsed p = test::parse(h.write());
    const int n = solver_input::netnum(h.t, 116);
    const float v = transpiration(2.0f, 1.0f, 1.0f);
    // With io = 9 the faces are rows 1..8 and 9..16, and one record spans all four strips of a
    // face. Type 0 turns the deflection into a normal velocity, which has opposite signs on the
    // two faces.
    EXPECT_EQ(records(p, 16), (std::vector<std::string>{ints({n, 1, 8, 1, 4}) + real(v),
                                                        ints({n, 9, 16, 1, 4}) + real(0.0f - v)}));
    EXPECT_EQ(real(v), "   0.03491");
    EXPECT_FALSE(p.headings.count(17));  // no hinge line
  }
  {
    HandCase h = keel_case(2.0f, 1);
    const Parsed p = test::parse(h.write());
    const int n = solver_input::netnum(h.t, 116);
    // Type 1 writes the deflection itself, in degrees and with the same sign on both faces,
    // followed by the number of its hinge line in card 17.
    EXPECT_EQ(records(p, 16), (std::vector<std::string>{ints({n, 1, 8, 1, 4}) + "   2.00000         1",
                                                        ints({n, 9, 16, 1, 4}) + "   2.00000         1"}));
    ASSERT_EQ(records(p, 17).size(), 1u);
  }
}

TEST(NormalVelocities, ADeflectionCountsAbove1EMinus6Degrees) {
  // The limit applies to the magnitude and is exclusive: 1.0e-6 of either sign writes nothing,
  // while 1.1e-6 writes one record for each face.
  for (const auto& [deflection, count] : {std::pair{1.0e-6f, 0u}, {-1.0e-6f, 0u}, {1.1e-6f, 2u}, {-1.1e-6f, 2u}}) {
    HandCase h = keel_case(deflection, 0);
    EXPECT_EQ(records(test::parse(h.write()), 16).size(), count) << deflection;
  }
}

TEST(NormalVelocities, AHingeAcrossAndAlongTheFlow) {
  {
    HandCase h = keel_case(3.0f, 0);
    // The line slants in y and z but has no x component, so its length across x equals its full
    // length and the whole deflection counts: 3 degrees give 0.05236.
    hinge_at(h, {4.5f, 0.5f, 0.3f, 4.5f, 1.5f, -0.2f});  // at right angles to x
    const Parsed p = test::parse(h.write());
    const float v = 3.0f * kPi / 180.0f;
    // The network number and the four panel limits take five columns each, so the velocity starts
    // at offset 25.
    EXPECT_EQ(records(p, 16)[0].substr(25), real(v));
    EXPECT_EQ(records(p, 16)[1].substr(25), real(-v));
  }
  {
    HandCase h = keel_case(3.0f, 0);
    hinge_at(h, {4.0f, 1.0f, 0.0f, 5.0f, 1.0f, 0.0f});  // along x
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(records(p, 16)[0].substr(25), "   0.00000");
    EXPECT_EQ(records(p, 16)[1].substr(25), "   0.00000");  // 0 - 0 without a minus
  }
}

// A flap of io = 5 (stations at x = 4, 4.25, 4.5, 4.75, 5) whose hinge line
// crosses the panel between stations 2 and 3 a quarter of the way along.
TEST(NormalVelocities, AFlapCrossingItsSecondPanelAQuarterAlong) {
  // Collects the records whose first strip is j, in file order. The order matters to the
  // comparisons below, because the partly covered panels are written before the whole ones.
  const auto strip = [](const Parsed& p, int j) {
    std::vector<std::string> r;
    for (const std::string& s : records(p, 16))
      if (Parsed::field(s, 4) == j) r.push_back(s);
    return r;
  };
  {
    HandCase h = keel_case(2.0f, 20, 5, 4);
    // Rows start at the trailing edge: row 1 lies between x = 5 and 4.75, and row 3 between 4.5
    // and 4.25. The hinge at 4.3125 = 4.25 + 0.25 * 0.25 leaves three quarters of row 3 aft of it,
    // so that row gets 0.75 v, rows 1 and 2 get v, and row 4 gets no record. The second face
    // mirrors this in rows 6, 7..8 and 5.
    hinge_at(h, {4.3125f, 0.5f, 0.0f, 4.3125f, 1.5f, 0.0f});
    const Parsed p = test::parse(h.write());
    const int n = solver_input::netnum(h.t, 116);
    const float v = transpiration(2.0f, 1.0f, 1.0f);
    EXPECT_EQ(strip(p, 2), (std::vector<std::string>{
                               ints({n, 3, 3, 2, 2}) + real(v * 0.75f), ints({n, 6, 6, 2, 2}) + real(0.0f - v * 0.75f),
                               ints({n, 1, 2, 2, 2}) + real(v), ints({n, 7, 8, 2, 2}) + real(0.0f - v)}));
    // Four span points make three strips, with four records in each.
    EXPECT_EQ(records(p, 16).size(), 12u);  // every strip alike
  }
  {
    HandCase h = keel_case(2.0f, 21, 5, 4);
    hinge_at(h, {4.3125f, 0.5f, 0.0f, 4.3125f, 1.5f, 0.0f});
    const Parsed p = test::parse(h.write());
    const int n = solver_input::netnum(h.t, 116);
    // A hinged flap scales the angle in the same way, 2 * 0.75 = 1.5 degrees on the crossed panel,
    // and the sign is the same on both faces.
    EXPECT_EQ(strip(p, 2), (std::vector<std::string>{ints({n, 3, 3, 2, 2}) + "   1.50000         1",
                                                     ints({n, 6, 6, 2, 2}) + "   1.50000         1",
                                                     ints({n, 1, 2, 2, 2}) + "   2.00000         1",
                                                     ints({n, 7, 8, 2, 2}) + "   2.00000         1"}));
  }
}

TEST(NormalVelocities, AFlapAheadOfTheFoilAftOfItOrOnAStation) {
  // A hinge ahead of the foil moves the whole chord and one aft of it moves nothing. On a station
  // the flap ends at a panel edge, so there is no partial record: 4.25 gives rows 1..3 and 6..8.
  struct Case {
    const char* name;
    float x;
    int type;
    std::vector<std::vector<int>> strip;  // i1, i2 of the records of each strip
  } cases[] = {
      {"ahead of the leading edge", 3.5f, 20, {{1, 4}, {5, 8}}},
      {"aft of the trailing edge", 5.5f, 20, {}},
      {"aft of the trailing edge, hinged", 5.5f, 21, {}},
      {"on the second station", 4.25f, 20, {{1, 3}, {6, 8}}},
  };
  for (const Case& k : cases) {
    HandCase h = keel_case(2.0f, k.type, 5, 4);
    hinge_at(h, {k.x, 0.5f, 0.0f, k.x, 1.5f, 0.0f});
    const Parsed p = test::parse(h.write());
    const int n = solver_input::netnum(h.t, 116);
    std::vector<std::string> expected;
    const float v = transpiration(2.0f, 1.0f, 1.0f);
    // Flap records are written strip by strip even when the rows are the same in all three strips,
    // unlike those of a whole foil, which span the strips in one record.
    for (int j = 1; j <= 3; ++j)
      for (std::size_t r = 0; r < k.strip.size(); ++r)
        expected.push_back(ints({n, k.strip[r][0], k.strip[r][1], j, j}) + real(r == 0 ? v : 0.0f - v));
    EXPECT_EQ(records(p, 16), expected) << k.name;
    // Type 21 would ask for a hinge line, but a flap without panels writes no record to refer to
    // one, so card 17 is left out as well.
    EXPECT_FALSE(p.headings.count(17)) << k.name;  // no hinge number given
  }
}

TEST(NormalVelocities, HingeNumbersInTheOrderOfTheFoils) {
  Config c = bare();
  c.frud = c.keel = c.rudr = true;
  c.deflection[0] = c.deflection[1] = c.deflection[2] = 2.0f;
  // The transpired keel between the two hinged foils takes no hinge number, so the rudder gets 2
  // and not 3.
  c.hinge_type[0] = 1, c.hinge_type[1] = 0, c.hinge_type[2] = 1;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  const int fr = solver_input::netnum(h.t, 115), kl = solver_input::netnum(h.t, 116),
            rd = solver_input::netnum(h.t, 117);
  std::vector<std::pair<int, std::string>> hinges;
  // Offset 35 is past the five integers and the ten-column value. What remains is the hinge
  // number, or an empty string for a transpired foil.
  for (const std::string& r : records(p, 16)) hinges.push_back({Parsed::field(r, 1), r.substr(35)});
  EXPECT_EQ(hinges, (std::vector<std::pair<int, std::string>>{
                        {fr, "         1"}, {fr, "         1"}, {kl, ""}, {kl, ""}, {rd, "         2"}, {rd, "         2"}}));
  // The forward rudder's line, then the rudder's.
  const std::vector<std::string> lines = records(p, 17);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].substr(0, 10), real(1.5f, 10, 4));
  EXPECT_EQ(lines[1].substr(0, 10), real(8.5f, 10, 4));
}

// A one-sided run writes no records for a deflection and says so.
TEST(NormalVelocities, AOneSidedRunWarnsOfADeflectionItCannotModel) {
  Config c = bare();
  c.keel = c.rudr = true, c.nside = 1;
  c.deflection[1] = 5.0f, c.hinge_type[1] = 1;
  c.deflection[2] = -1.5f;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  // The deflections are dropped with a warning and the case still goes on; the keel's hinged type
  // brings no hinge line either.
  EXPECT_FALSE(h.failed());
  EXPECT_TRUE(records(p, 16).empty());
  EXPECT_FALSE(p.headings.count(17));
  EXPECT_EQ(h.printed(),
            "case1: warning ... keel deflection   5.00000 degrees is not modelled in a one-sided run\n"
            "case1: warning ... rudr deflection  -1.50000 degrees is not modelled in a one-sided run\n");
}

// A flap whose hinge trace is level in side view, or a hinge line without
// length, fails the case instead of dividing by zero.
TEST(NormalVelocities, AHingeLineWithoutASlopeOrALengthFailsTheCase) {
  {
    HandCase h = keel_case(2.0f, 20);
    // Both ends have y = 1, so the trace in x and y is level although the line rises by 0.5 in z.
    hinge_at(h, {4.0f, 1.0f, 0.0f, 5.0f, 1.0f, 0.5f});
    h.write();
    EXPECT_TRUE(h.failed());
    EXPECT_EQ(h.printed(),
              "case1: error ... the keel flap hinge line is level in side view at the attitude of the case; its "
              "trace has no slope, no .gxx file written\n");
  }
  {
    // Both ends in one point and no boat length to lower the second by.
    HandCase h = keel_case(2.0f, 0);
    h.t.rconst.xlboat = 0.0f;
    hinge_at(h, {4.5f, 1.0f, 0.0f, 4.5f, 1.0f, 0.0f});
    h.write();
    EXPECT_TRUE(h.failed());
    EXPECT_EQ(h.printed(), "case1: error ... the keel hinge line has no length at the attitude of the case, no .gxx "
                           "file written\n");
  }
  {
    // Lowered by a tenth of a boat length of 1.0e-6: shorter than the
    // solver turns panels about.
    HandCase h = keel_case(2.0f, 1);
    // The lowered end is about 1.0e-7 away, which is still more than 0.001 of this boat length
    // (1.0e-9). The case therefore fails on a limit that does not shrink with the boat.
    h.t.rconst.xlboat = 1.0e-6f;
    hinge_at(h, {4.5f, 1.0f, 0.0f, 4.5f, 1.0f, 0.0f});
    h.write();
    EXPECT_TRUE(h.failed());
    EXPECT_EQ(h.printed(), "case1: error ... the keel hinge line has no length at the attitude of the case, no .gxx "
                           "file written\n");
  }
}

// ---------------------------------------------------------------- hinge lines

TEST(HingeLines, TheUnitsDigitOfTheTypes) {
  Config c = bare();
  c.frud = c.keel = c.rudr = true;
  c.deflection[0] = c.deflection[1] = c.deflection[2] = 2.0f;
  // The sign is kept while the tens are dropped: 21 becomes 1 and -22 becomes -2.
  c.hinge_type[0] = 21, c.hinge_type[1] = -22, c.hinge_type[2] = 1;
  HandCase h(c);
  const Parsed p = test::parse(h.write());
  std::vector<int> types;
  // Six coordinates of ten columns come before the type, so it starts at offset 60.
  for (const std::string& r : records(p, 17)) types.push_back(std::stoi(r.substr(60)));
  EXPECT_EQ(types, (std::vector<int>{1, -2, 1}));
  EXPECT_EQ(p.headings.at(17), "xhnge1    yhnge1    zhnge1    xhnge2    yhnge2    zhnge2    ihtype");
}

TEST(HingeLines, DecimalsOfTheLengths) {
  // The decimals follow ndlen within limits, in fields that stay ten wide: -1 gives whole numbers
  // with a trailing point, so 0.7 becomes 1., and 9 is held to six decimals.
  struct Case {
    int ndlen;
    const char* line;
    const char* end;
  } cases[] = {
      {3, "     4.200     0.700     0.100     4.200     1.700     0.100         1",
       "     0.000     0.000     0.000     0.000     0.000     0.000         0"},
      {-1, "        4.        1.        0.        4.        2.        0.         1",
       "        0.        0.        0.        0.        0.        0.         0"},
      {9, "  4.200000  0.700000  0.100000  4.200000  1.700000  0.100000         1",
       "  0.000000  0.000000  0.000000  0.000000  0.000000  0.000000         0"},
  };
  for (const Case& k : cases) {
    HandCase h = keel_case(2.0f, 1);
    h.t.lforms.ndlen = k.ndlen;
    hinge_at(h, {4.2f, 0.7f, 0.1f, 4.2f, 1.7f, 0.1f});
    const std::string file = h.write();
    const Parsed p = test::parse(file);
    EXPECT_EQ(records(p, 17), std::vector<std::string>{k.line}) << k.ndlen;
    // The closing record of zeros is not among those that records() returns, so it is looked for
    // in the file text as a full line. It has to use the same decimals as the data.
    EXPECT_NE(file.find(std::string("\n") + k.end + "\n"), std::string::npos) << k.ndlen;
  }
}

TEST(HingeLines, EndsInOnePointAndALineOfTheShortestLength) {
  {
    // The second end a tenth of the boat length below the first, both at
    // the attitude of the case.
    HandCase h = keel_case(2.0f, 1);
    RConst& r = h.t.rconst;
    // A nonzero attitude shows the order of the steps: the second end is lowered first, from y = 1
    // to 2, a tenth of the fixture's boat length, and both ends are placed afterwards.
    r.heel = 10.0f, r.trim = 2.0f, r.sink = 0.1f;
    hinge_at(h, {4.2f, 1.0f, 0.1f, 4.2f, 1.0f, 0.1f});
    const Parsed p = test::parse(h.write());
    const Vec3 a = placed(h.t, {4.2f, 1.0f, 0.1f}), b = placed(h.t, {4.2f, 2.0f, 0.1f});
    EXPECT_EQ(records(p, 17), std::vector<std::string>{real(a.x, 10, 4) + real(a.y, 10, 4) + real(a.z, 10, 4) +
                                                       real(b.x, 10, 4) + real(b.y, 10, 4) + real(b.z, 10, 4) +
                                                       "         1"});
  }
  {
    // Exactly 0.001 of a boat length of 1000: written as it is.
    HandCase h = keel_case(2.0f, 1);
    h.t.rconst.xlboat = 1000.0f;
    hinge_at(h, {4.2f, 1.0f, 0.1f, 4.2f, 2.0f, 0.1f});
    // Guards the premise that the product is exactly 1 in float, equal to the length of the line.
    // A line at the limit is kept; if it counted as a single point, its second end would move to a
    // tenth of the boat length below the first, y = 101.
    ASSERT_EQ(0.001f * h.t.rconst.xlboat, 1.0f);
    const Parsed p = test::parse(h.write());
    EXPECT_EQ(records(p, 17),
              std::vector<std::string>{"    4.2000    1.0000    0.1000    4.2000    2.0000    0.1000         1"});
  }
}

}  // namespace
}  // namespace tornev
