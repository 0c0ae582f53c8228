// The bulb junction search on small hand-made networks: ties, the lines of
// the printout, symmetric wing roots, and junctions that no bulb point lies
// near.
#include <gtest/gtest.h>

#include <string>

#include "floating/networks/networks.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

struct Net {
  shared::Array<float, 2> x, y, z;
  Net(int imax, int jmax, const test::PointAt& at) {
    x.allocate(imax, jmax);
    y.allocate(imax, jmax);
    z.allocate(imax, jmax);
    for (int j = 1; j <= jmax; ++j)
      for (int i = 1; i <= imax; ++i) {
        const test::Point q = at(i, j);
        x(i, j) = q.x;
        y(i, j) = q.y;
        z(i, j) = q.z;
      }
  }
  shared::ConstGrid grid() { return shared::grid_of(x, y, z); }
};

// Four stations at x = 0 to 3, each section a diamond: top, starboard,
// bottom, port, top.
test::Point bulb_point(int i, int j) {
  const float y[] = {0, -1, 0, 1, 0, -1}, z[] = {0, 0, 1, 0, -1, 0};
  return {float(i - 1), y[j], z[j]};
}

// A keel of 3 by 2 whose tip has its leading edge on station 2 and its
// trailing edge midway between stations 3 and 4.
test::Point keel_point(int i, int, float shift) {
  const float x[] = {0, 2.5f, 1.0f, 2.5f};
  return {x[i] + shift, -1.0f, 0.0f};
}

// A wing of 3 by 4 whose roots (j = 2 port, 3 starboard) lie at station 2
// (leading edge) and 3 (trailing edge), a little above the bulb's sides.
test::Point wing_point(int i, int j, float port_shift) {
  const float side = j <= 2 ? -1.0f : 1.0f;
  const float span = j == 1 || j == 4 ? 2.0f : 1.0f;
  return {i == 2 ? 1.0f : 2.0f + (j <= 2 ? port_shift : 0.0f), -0.1f, side * span};
}

struct Junctions : test::Fixture {
  Net bulb{4, 5, bulb_point};
  Net keel{3, 2, [](int i, int j) { return keel_point(i, j, 0); }};
  Net wing{3, 4, [](int i, int j) { return wing_point(i, j, 0); }};
  Junctions(bool lkeel, bool lwing) {
    t.logics.lbulb = true;
    t.logics.lkeel = lkeel;
    t.logics.lwing = lwing;
  }
  int run() {
    return status_of([&] { bulbsp(t, bulb.grid(), keel.grid(), wing.grid()); });
  }
};

TEST(BulbJunctions, KeelTipStationsTheFirstOfEqualCandidates) {
  Junctions r(true, false);
  ASSERT_EQ(r.run(), -1);
  EXPECT_EQ(r.t.iconst.iiblkl, 2);
  EXPECT_EQ(r.t.iconst.iiblkt, 3);  // stations 3 and 4 lie equally near
  EXPECT_EQ(r.output(), "iiblkl,iiblkt=    2    3\n\n");
}

TEST(BulbJunctions, SymmetricWingRootsGiveEqualLinesAndStations) {
  Junctions r(false, true);
  ASSERT_EQ(r.run(), -1);
  const auto& c = r.t.iconst;
  EXPECT_EQ(c.jiblu(2), 1);
  EXPECT_EQ(c.jiblu(1), 1);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(c.iiblwle(s), 2);
    EXPECT_EQ(c.iiblwte(s), 3);
  }
  EXPECT_EQ(r.output(), "jiblu(2)=    1\niiblwle(2),iiblwte(2)=    2    3\njiblu(1)=    1\n"
                        "iiblwle(1),iiblwte(1)=    2    3\n\n");
}

// A junction point farther than max(xlboat, 1) from every candidate.
TEST(BulbJunctions, AJunctionThatNoBulbPointLiesNearStopsTheRun) {
  struct Case {
    const char* name;
    bool lkeel, lwing;
    float keel_shift, port_shift;
    const char* message;
  } cases[] = {
      {"keel", true, false, 20.0f, 0.0f,
       " error in bulbsp: no bulb station for the keel junction leading edge within the search radius  1.0000E+01\n"},
      {"port wing root", false, true, 0.0f, 30.0f,
       " error in bulbsp: no bulb edge for the port wing root trailing edge within the search radius  1.0000E+01\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Junctions r(c.lkeel, c.lwing);
    r.keel = Net(3, 2, [&](int i, int j) { return keel_point(i, j, c.keel_shift); });
    r.wing = Net(3, 4, [&](int i, int j) { return wing_point(i, j, c.port_shift); });
    EXPECT_EQ(r.run(), 1);
    const std::string out = r.output();
    EXPECT_EQ(out.substr(out.find(" error")), c.message);
    // Nothing of the other side's search stands in.
    EXPECT_EQ(r.t.iconst.jiblu(1), 0);
  }
  // A bulb of one line has no edge to search.
  Junctions r(false, true);
  r.bulb = Net(4, 1, bulb_point);
  EXPECT_EQ(r.run(), 1);
  EXPECT_NE(r.output().find(" error in bulbsp: no bulb edge for the starboard wing root leading edge"), std::string::npos);
}

}  // namespace
}  // namespace tornev
