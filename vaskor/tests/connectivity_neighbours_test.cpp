// Velocity and pressure-gradient neighbours and their image positions, on
// States filled directly: grid neighbours, the search for coincident and
// mirrored boundary sides with its tolerances and tie-break, the user lists
// of cards 19 and 20, and the neighbour positions and image factors.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "connectivity_model.hpp"
#include "phases.hpp"

namespace vaskor::test {
namespace {

Nab gp(Model& m, int k, int s) { return {m.s().nabors.ngppan(k, s), m.s().nabors.ngpsid(k, s)}; }

void neighbours(Model& m) {
  setnvl(m.s());
  setngp(m.s());
}

// A 3 by 2 panel plate: grid neighbours only, none at the boundary.
TEST(ConnectivityNeighbours, GridInsideOneNetwork) {
  Model m({plate(2, 0, "plate", 4, 3, {0, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  neighbours(m);
  // panel: sides 1 to 4, by hand from the grid rule (nrow = 3)
  const std::vector<std::array<Nab, 4>> want = {
      {{{0, 0}, {2, 4}, {4, 1}, {0, 0}}},  // k=1 (1,1)
      {{{0, 0}, {3, 4}, {5, 1}, {1, 2}}},  // k=2 (2,1)
      {{{0, 0}, {0, 0}, {6, 1}, {2, 2}}},  // k=3 (3,1)
      {{{1, 3}, {5, 4}, {0, 0}, {0, 0}}},  // k=4 (1,2)
      {{{2, 3}, {6, 4}, {0, 0}, {4, 2}}},  // k=5 (2,2)
      {{{3, 3}, {0, 0}, {0, 0}, {5, 2}}},  // k=6 (3,2)
  };
  for (int k = 1; k <= 6; ++k)
    for (int s = 1; s <= 4; ++s) {
      EXPECT_EQ(vl(m, k, s), want[k - 1][s - 1]) << "k=" << k << " s=" << s;
      EXPECT_EQ(gp(m, k, s), want[k - 1][s - 1]) << "k=" << k << " s=" << s;
    }
}

// A closed section: the two trailing-edge sides pair with each other;
// root and tip sides find nothing.
TEST(ConnectivityNeighbours, ClosedWingTrailingEdge) {
  Model m({wing("wing", 1, 3, 0.0f, 1.0f, 0.1f)});
  neighbours(m);
  EXPECT_EQ(vl(m, 4, 2), (Nab{1, 4}));
  EXPECT_EQ(vl(m, 1, 4), (Nab{4, 2}));
  EXPECT_EQ(vl(m, 8, 2), (Nab{5, 4}));
  EXPECT_EQ(vl(m, 5, 4), (Nab{8, 2}));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(vl(m, k, 1), (Nab{0, 0})) << k;
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(vl(m, k, 3), (Nab{0, 0})) << k;
}

// Two plates that continue each other along i: paired across the common
// edge when their classes agree, not otherwise.
TEST(ConnectivityNeighbours, AbuttingNetworksOfOneClassOnly) {
  for (int klas2 : {1, 2}) {
    Model m({plate(2, 1, "a", 3, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
             plate(2, klas2, "b", 3, 2, {2, 0, 0}, {1, 0, 0}, {0, 0, 1})});
    neighbours(m);
    const Nab across = klas2 == 1 ? Nab{3, 4} : Nab{0, 0};
    const Nab back = klas2 == 1 ? Nab{2, 2} : Nab{0, 0};
    EXPECT_EQ(vl(m, 2, 2), across) << klas2;
    EXPECT_EQ(vl(m, 3, 4), back) << klas2;
  }
}

// Networks of one panel: every side is a boundary side, and only the
// search gives one a neighbour.
TEST(ConnectivityNeighbours, NetworksOfOnePanel) {
  Model m({plate(2, 1, "a", 2, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
           plate(2, 1, "b", 2, 2, {1, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  setnvl(m.s());
  EXPECT_EQ(vl(m, 1, 2), (Nab{2, 4}));
  EXPECT_EQ(vl(m, 2, 4), (Nab{1, 2}));
  for (int s : {1, 3, 4}) EXPECT_EQ(vl(m, 1, s), (Nab{0, 0})) << s;
  for (int s : {1, 2, 3}) EXPECT_EQ(vl(m, 2, s), (Nab{0, 0})) << s;
}

// Panels of size 1 (smp = smq = 0.5): an offset d normal to the plates
// gives the distance ratio d; 0.01 is not accepted.
TEST(ConnectivityNeighbours, CoincidenceToleranceIsStrict) {
  struct Case {
    float offset;
    bool paired;
  };
  for (const Case c : {Case{0.0f, true}, Case{0.0099f, true}, Case{0.01f, false}}) {
    Model m({plate(2, 1, "a", 3, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
             plate(2, 1, "b", 3, 2, {2, c.offset, 0}, {1, 0, 0}, {0, 0, 1})});
    setnvl(m.s());
    EXPECT_EQ(vl(m, 2, 2), (c.paired ? Nab{3, 4} : Nab{0, 0})) << c.offset;
  }
}

// Two acceptable candidates: the first in scan order stands against an
// equal one and falls to a strictly nearer later one.
TEST(ConnectivityNeighbours, TieBreakKeepsFirstUnlessStrictlyNearer) {
  struct Case {
    float second, third;
    int want;
  };
  for (const Case c : {Case{0.0f, 0.0f, 3}, Case{0.005f, 0.005f, 3}, Case{0.005f, 0.0f, 5}}) {
    Model m({plate(2, 1, "a", 3, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
             plate(2, 1, "b", 3, 2, {2, c.second, 0}, {1, 0, 0}, {0, 0, 1}),
             plate(2, 1, "c", 3, 2, {2, c.third, 0}, {1, 0, 0}, {0, 0, 1})});
    setnvl(m.s());
    EXPECT_EQ(vl(m, 2, 2), (Nab{c.want, 4})) << c.second << " " << c.third;
  }
}

// A network closed around on itself: column 1 side 1 meets column ncol side 3.
TEST(ConnectivityNeighbours, NetworkClosedAround) {
  NetSpec tube = plate(2, 1, "tube", 3, 5, {0, 0, 0}, {1, 0, 0}, {0, 0, 0});
  tube.point = [](int i, int j) {
    const P3 ring[5] = {{0, 1, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {0, 1, 0}};
    P3 p = ring[j - 1];
    p.x = static_cast<float>(i - 1);
    return p;
  };
  Model m({tube});
  setnvl(m.s());
  EXPECT_EQ(vl(m, 1, 1), (Nab{7, 3}));
  EXPECT_EQ(vl(m, 2, 1), (Nab{8, 3}));
  EXPECT_EQ(vl(m, 7, 3), (Nab{1, 1}));
  EXPECT_EQ(vl(m, 8, 3), (Nab{2, 1}));
}

// An edge collapsed to a point (a pole): its sides are degenerate and keep
// no neighbour; the sides beside them still pair.
TEST(ConnectivityNeighbours, PoleSidesStayOpen) {
  NetSpec cone = plate(2, 1, "cone", 3, 3, {0, 0, 0}, {1, 0, 0}, {0, 0, 1});
  cone.point = [](int i, int j) {
    const float x = static_cast<float>(i - 1);
    return i == 1 ? P3{0, 0, 0} : P3{x, 0, static_cast<float>(j - 1)};
  };
  Model m({cone});
  setnvl(m.s());
  EXPECT_EQ(vl(m, 1, 4), (Nab{0, 0}));
  EXPECT_EQ(vl(m, 3, 4), (Nab{0, 0}));
  EXPECT_EQ(vl(m, 1, 2), (Nab{2, 4}));
}

// A side in the plane y = ysym becomes its own image with the symmetry
// plane on; with the ground plane only, a side at z = 1 stays open; with
// both planes on only the symmetry plane is tried, so a side in z = 0 gets
// no image.
TEST(ConnectivityNeighbours, MirrorImagesInThePlanes) {
  struct Case {
    bool lsym, lgpr, zplane;
    Nab want;
  };
  const Case cases[] = {
      {true, false, false, {1, -1}}, {false, true, false, {0, 0}}, {true, true, false, {1, -1}},
      {false, true, true, {1, -1}},  {true, true, true, {0, 0}},   {false, false, false, {0, 0}},
  };
  for (const Case& c : cases) {
    // side 1 of panel 1 lies on y = ysym = 0.5 at z = 1, or on z = 0 at y = 2
    Model m({c.zplane ? plate(2, 1, "p", 3, 2, {0, 2, 0}, {1, 0, 0}, {0, 1, 0})
                      : plate(2, 1, "p", 3, 2, {0, 0.5f, 1}, {1, 0, 0}, {0, 1, 0})});
    m.s().caselg.lsym = c.lsym;
    m.s().caselg.lgpr = c.lgpr;
    m.s().case_.ysym = 0.5f;
    setnvl(m.s());
    EXPECT_EQ(vl(m, 1, 1), c.want) << c.lsym << c.lgpr << c.zplane;
    if (!c.zplane) {
      EXPECT_EQ(vl(m, 1, 3), (Nab{0, 0}));
    }
  }
}

// A side in the symmetry plane that also meets a side of the same class:
// the image (d1 + d2 = 0) stands against a later exact candidate and falls
// to an earlier one.
TEST(ConnectivityNeighbours, ImageAgainstExactCandidate) {
  Model m({plate(2, 1, "a", 3, 2, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}),
           plate(2, 1, "b", 3, 2, {2, 0, 0}, {-1, 0, 0}, {0, -1, 0})});
  m.s().caselg.lsym = true;
  m.s().case_.ysym = 0.0f;
  setnvl(m.s());
  EXPECT_EQ(vl(m, 1, 1), (Nab{1, -1}));
  EXPECT_EQ(vl(m, 2, 1), (Nab{2, -1}));
  EXPECT_EQ(vl(m, 3, 1), (Nab{2, 1}));
  EXPECT_EQ(vl(m, 4, 1), (Nab{1, 1}));
}

// Card 19: a reversed column piece pairs with a forward one; an entry with
// second network 0 clears; the image form; later entries override.
TEST(ConnectivityNeighbours, UserVelocityList) {
  Model m({plate(2, 1, "a", 6, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
           plate(2, 2, "b", 6, 2, {0, 0, 5}, {1, 0, 0}, {0, 0, 1})});
  m.card19({{1, 5, 1, 1, 1, 1, 2, 1, 5, 1, 1, 3},
            {2, 1, 4, 1, 1, 2, 0, 0, 0, 0, 0, 0},
            {2, 2, 3, 1, 1, 1, 2, 2, 3, 1, 1, -1},
            {1, 2, 2, 1, 1, 1, 2, 4, 4, 1, 1, 2}});
  neighbours(m);
  // (5,1) of a gets the first panel of b's range, (1,1) the last
  EXPECT_EQ(vl(m, 5, 1), (Nab{6, 3}));
  EXPECT_EQ(vl(m, 4, 1), (Nab{7, 3}));
  EXPECT_EQ(vl(m, 3, 1), (Nab{8, 3}));
  EXPECT_EQ(vl(m, 1, 1), (Nab{10, 3}));
  EXPECT_EQ(vl(m, 2, 1), (Nab{9, 2}));  // the fourth entry overrides the first
  for (int k = 6; k <= 10; ++k) EXPECT_EQ(vl(m, k, 2), (Nab{0, 0})) << k;
  EXPECT_EQ(vl(m, 7, 1), (Nab{7, -1}));
  EXPECT_EQ(vl(m, 8, 1), (Nab{8, -1}));
  EXPECT_EQ(vl(m, 7, 4), (Nab{6, 2}));  // an entry writes its first edge only
  // the pressure-gradient neighbours copy the velocity neighbours
  for (int k = 1; k <= 10; ++k)
    for (int s = 1; s <= 4; ++s) EXPECT_EQ(gp(m, k, s), vl(m, k, s));
}

// A row piece may pair with a column piece.
TEST(ConnectivityNeighbours, RowPiecePairsWithColumnPiece) {
  Model m({plate(2, 1, "a", 4, 2, {0, 0, 0}, {1, 0, 0}, {0, 0, 1}),
           plate(2, 2, "b", 2, 4, {0, 0, 5}, {1, 0, 0}, {0, 0, 1})});
  // a: 3 rows, 1 column (panels 1-3); b: 1 row, 3 columns (panels 4-6)
  m.card19({{2, 1, 1, 3, 1, 2, 1, 1, 3, 1, 1, 1}});
  setnvl(m.s());
  EXPECT_EQ(vl(m, 6, 2), (Nab{1, 1}));
  EXPECT_EQ(vl(m, 5, 2), (Nab{2, 1}));
  EXPECT_EQ(vl(m, 4, 2), (Nab{3, 1}));
}

// Card 20 overrides the copy of the velocity neighbours and leaves them.
TEST(ConnectivityNeighbours, UserPressureGradientList) {
  Model m({plate(2, 1, "a", 3, 3, {0, 0, 0}, {1, 0, 0}, {0, 0, 1})});
  m.card20({{1, 1, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0}, {1, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, -2}});
  neighbours(m);
  EXPECT_EQ(gp(m, 1, 2), (Nab{0, 0}));
  EXPECT_EQ(gp(m, 3, 2), (Nab{0, 0}));
  EXPECT_EQ(vl(m, 1, 2), (Nab{2, 4}));
  EXPECT_EQ(gp(m, 4, 2), (Nab{4, -2}));
  EXPECT_EQ(vl(m, 4, 2), (Nab{0, 0}));
}

// Neighbour positions and image factors.
TEST(ConnectivityImages, PositionsAndFactors) {
  struct Case {
    bool lsym, lgpr;
    float ysym;
    P3 want;
    float vsym, wgpr;
  };
  // panel 1: corners y 0 to 1 at z = 0.5; control point (0.5, 0.5, 0.5)
  // side 1 runs along y = 0, z = 0.5: A = 2|0 - ysym|, B = 2 * 0.5 = 1.0
  const Case cases[] = {
      {true, false, 0.0f, {0.5f, -0.5f, 0.5f}, -1.0f, 1.0f},
      {false, true, 0.0f, {0.5f, 0.5f, -0.5f}, 1.0f, -1.0f},
      {true, true, 0.5f, {0.5f, 0.5f, 0.5f}, -1.0f, 1.0f},    // A = 1 = B: symmetry
      {true, true, 0.75f, {0.5f, 0.5f, -0.5f}, 1.0f, -1.0f},  // A = 1.5 > B: ground
  };
  for (const Case& c : cases) {
    Model m({plate(2, 1, "p", 3, 2, {0, 0, 0.5f}, {0, 1, 0}, {1, 0, 0})});
    m.s().caselg.lsym = c.lsym;
    m.s().caselg.lgpr = c.lgpr;
    m.s().case_.ysym = c.ysym;
    // side 4 of panel 1 (grid line i = 1: y = 0, z = 0.5) made an image
    m.card19({{1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, -4}});
    neighbours(m);
    gprsym(m.s());
    const auto& pl = m.s().plpplq;
    EXPECT_FLOAT_EQ(pl.xnab(1, 4), c.want.x);
    EXPECT_FLOAT_EQ(pl.ynab(1, 4), c.want.y);
    EXPECT_FLOAT_EQ(pl.znab(1, 4), c.want.z);
    EXPECT_EQ(pl.vsym(1, 4), c.vsym);
    EXPECT_EQ(pl.wgpr(1, 4), c.wgpr);
    // ordinary neighbour across side 2: panel 2's own control point
    EXPECT_FLOAT_EQ(pl.xnab(1, 2), 0.5f);
    EXPECT_FLOAT_EQ(pl.ynab(1, 2), 1.5f);
    EXPECT_FLOAT_EQ(pl.znab(1, 2), 0.5f);
    EXPECT_EQ(pl.vsym(1, 2), 1.0f);
    EXPECT_EQ(pl.wgpr(1, 2), 1.0f);
    // no neighbour: defined values
    EXPECT_EQ(pl.xnab(1, 3), 0.0f);
    EXPECT_EQ(pl.vsym(1, 3), 1.0f);
    EXPECT_EQ(pl.wgpr(1, 3), 1.0f);
  }
}

// A velocity image with an ordinary pressure-gradient neighbour: the
// position is mirrored, the factors stay 1.0; and the converse.
TEST(ConnectivityImages, VelocityAndGradientImagesApart) {
  Model m({plate(2, 1, "p", 3, 2, {0, 0, 0.5f}, {0, 1, 0}, {1, 0, 0})});
  m.s().caselg.lgpr = true;
  m.card19({{1, 1, 1, 1, 1, 4, 1, 1, 1, 1, 1, -4}});
  m.card20({{1, 1, 1, 1, 1, 4, 1, 2, 2, 1, 1, 2}, {1, 2, 2, 1, 1, 2, 1, 2, 2, 1, 1, -2}});
  neighbours(m);
  gprsym(m.s());
  const auto& pl = m.s().plpplq;
  EXPECT_FLOAT_EQ(pl.znab(1, 4), -0.5f);
  EXPECT_EQ(pl.wgpr(1, 4), 1.0f);
  EXPECT_EQ(pl.vsym(1, 4), 1.0f);
  EXPECT_EQ(pl.znab(2, 2), 0.0f);  // no velocity neighbour: the defined value
  EXPECT_EQ(pl.vsym(2, 2), 1.0f);
  EXPECT_EQ(pl.wgpr(2, 2), -1.0f);
}

}  // namespace
}  // namespace vaskor::test
