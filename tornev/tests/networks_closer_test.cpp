// Closing the degenerate edges of the databases: the tolerance, the report
// of a closed pair, the edges each component closes and the slits of the
// bulb that stay open.
#include <gtest/gtest.h>

#include <string>

#include "floating/networks/databases.hpp"
#include "floating/networks/networks.hpp"
#include "networks_fixture.hpp"

namespace tornev {
namespace {

using test::Point;
namespace p = ptr;

// Databases laid out from size cards alone (the hull without its extension
// lines), then filled as the reading would leave them.
struct Databases : test::Fixture {
  void lay_out_cards() {
    t.isizes.jfrext = 0;
    points(t);
    auto& s = t.isizes;
    s.iikl = 2 * s.iikl - 1;
    s.jibl = 2 * s.jibl - 1;
    s.iird = 2 * s.iird - 1;
    s.iifr = 2 * s.iifr - 1;
    s.jiwg = 2 * s.jiwg;
    s.jihl = 2 * s.jihl - 1;
    out.str("");
  }
  void fill(Pointer x, Pointer y, Pointer z, int imax, int jmax, const test::PointAt& at) {
    shared::Grid g = grid_at(t, x, y, z, imax, jmax);
    for (int j = 1; j <= jmax; ++j)
      for (int i = 1; i <= imax; ++i) {
        const Point q = at(i, j);
        g.x(i, j) = q.x;
        g.y(i, j) = q.y;
        g.z(i, j) = q.z;
      }
  }
  Point at(Pointer x, Pointer y, Pointer z, int imax, int jmax, int i, int j) {
    shared::Grid g = grid_at(t, x, y, z, imax, jmax);
    return {g.x(i, j), g.y(i, j), g.z(i, j)};
  }
};

const std::string kHeading = std::string(10, ' ') + "       x       " + "       y       " + "       z       " + "\n";

std::string pair_report(const char* labels[2], Point a, Point b) {
  const Point n{a.x + 0.5f * (b.x - a.x), a.y + 0.5f * (b.y - a.y), a.z + 0.5f * (b.z - a.z)};
  return kHeading + shared::fmt("(a,3e16.8)", labels[0], a.x, a.y, a.z) +
         shared::fmt("(a,3e16.8)", labels[1], b.x, b.y, b.z) + shared::fmt("(a,3e16.8)", " new mid  ", n.x, n.y, n.z);
}
const char* kPortStar[2] = {" old port ", " old star "};
const char* kLowUp[2] = {" old lo   ", " old up   "};

// A keel of 3 by 2 whose trailing-edge points at the root lie d apart.
TEST(Closer, TheToleranceIsAMillionthOfTheBoatLength) {
  for (float d : {1.0e-6f, 1.0e-4f}) {
    Databases r;
    r.card(kKeel, 3, 2);
    r.lay_out_cards();
    r.fill(p::mxikdb, p::myikdb, p::mzikdb, 3, 2, [&](int i, int j) {
      if (i == 2) return Point{0, 0, 0};
      return Point{1, float(j - 1), i == 3 && j == 1 ? d : 0.0f};
    });
    closer(r.t);
    if (d < 1.0e-5f) {
      EXPECT_EQ(r.output(), "");
      EXPECT_EQ(r.at(p::mxikdb, p::myikdb, p::mzikdb, 3, 2, 3, 1).z, d);
      continue;
    }
    EXPECT_EQ(r.output(), "closing keel te points at i=    1/    3, j=    1\n" +
                              pair_report(kPortStar, {1, 0, 0}, {1, 0, d}) + "\n");
    EXPECT_EQ(r.at(p::mxikdb, p::myikdb, p::mzikdb, 3, 2, 1, 1).z, 0.5f * d);
    EXPECT_EQ(r.at(p::mxikdb, p::myikdb, p::mzikdb, 3, 2, 3, 1).z, 0.5f * d);
  }
}

// The bow pairs over the whole girth, the middle line never; the stern
// only for a hull with its own wake, without an opening line.
TEST(Closer, HullBowAndStern) {
  for (bool hwak : {false, true}) {
    Databases r;
    r.card(kHull, 2, 5);
    r.t.logics.lhwak = hwak;
    r.lay_out_cards();
    ASSERT_EQ(r.t.isizes.jihl, 5);
    auto point = [](int i, int j) {
      const float side = j < 3 ? 1.0f : j > 3 ? -1.0f : 0.0f;
      return Point{float(i - 1), float(std::abs(j - 3)), side * 0.01f * float(j)};
    };
    r.fill(p::mxihdb, p::myihdb, p::mzihdb, 2, 5, point);
    closer(r.t);
    std::string expected = "closing hull bow points at i=1, j=    1/    5\n" +
                           pair_report(kPortStar, point(1, 5), point(1, 1)) +
                           "closing hull bow points at i=1, j=    2/    4\n" +
                           pair_report(kPortStar, point(1, 4), point(1, 2)) + "\n";
    if (hwak)
      expected += pair_report(kPortStar, point(2, 5), point(2, 1)) + pair_report(kPortStar, point(2, 4), point(2, 2)) + "\n";
    EXPECT_EQ(r.output(), expected);
    const Point mid = r.at(p::mxihdb, p::myihdb, p::mzihdb, 2, 5, 1, 3);
    EXPECT_EQ(mid.z, 0.0f);
    EXPECT_EQ(mid.y, 0.0f);
    EXPECT_FLOAT_EQ(r.at(p::mxihdb, p::myihdb, p::mzihdb, 2, 5, 2, 1).z, hwak ? -0.02f : 0.01f);
  }
}

// A keel of 5 by 2 whose tip section has thickness: without a bulb it
// collapses to its mean line from the leading edge outwards; with a bulb it
// stays open.
TEST(Closer, KeelTipClosesOnlyWithoutABulb) {
  for (bool bulb : {false, true}) {
    Databases r;
    r.card(kKeel, 5, 2);
    if (bulb) {
      r.card(kBulb, 3, 3);
      r.t.iconst.iiblkl = 1;
      r.t.iconst.iiblkt = 3;
    }
    r.lay_out_cards();
    const float z[] = {0, 0, -0.1f, 0, 0.1f, 0};
    auto point = [&](int i, int j) { return Point{float(std::abs(i - 3)), float(j), j == 2 ? z[i] : 0.0f}; };
    r.fill(p::mxikdb, p::myikdb, p::mzikdb, 5, 2, point);
    if (bulb) r.fill(p::mxibdb, p::myibdb, p::mzibdb, 3, 3, [](int i, int) { return Point{float(i), 0, 0}; });
    closer(r.t);
    EXPECT_EQ(r.output(), bulb ? "" : "closing keel tip points at i=    2/    4, j=    2\n" +
                                          pair_report(kPortStar, point(2, 2), point(4, 2)) + "\n");
  }
}

// A bulb of 5 by 3 whose top seam is open at every station; with a keel on
// it the stations strictly between iiblkl = 2 and iiblkt = 4 stay open.
TEST(Closer, BulbTopSeamOutsideTheKeelSlit) {
  for (bool keel : {false, true}) {
    Databases r;
    r.card(kBulb, 5, 3);
    if (keel) {
      r.card(kKeel, 3, 2);
      r.t.iconst.iiblkl = 2;
      r.t.iconst.iiblkt = 4;
    }
    r.lay_out_cards();
    auto point = [](int i, int j) { return Point{float(i), j == 2 ? 1.0f : 0.0f, j == 3 ? 0.01f : 0.0f}; };
    r.fill(p::mxibdb, p::myibdb, p::mzibdb, 5, 3, point);
    closer(r.t);
    std::string expected;
    for (int i = 1; i <= 5; ++i) {
      if (keel && i == 3) continue;
      expected += shared::fmt("(a,i5,a,i5,a,i5)", "closing bulb top points at i=", i, ", j=", 1, "/", 3) +
                  pair_report(kPortStar, point(i, 3), point(i, 1));
    }
    EXPECT_EQ(r.output(), expected + "\n");
    EXPECT_EQ(r.at(p::mxibdb, p::myibdb, p::mzibdb, 5, 3, 3, 3).z, keel ? 0.01f : 0.005f);
  }
}

// A bulb of 5 by 7 with its wing-root line pairs (2, 3) and (5, 6) apart at
// every station: with a wing they close outside the root, stations 2 to 4.
TEST(Closer, BulbWingRootPairsOutsideTheRoots) {
  for (bool wing : {false, true}) {
    Databases r;
    r.card(kBulb, 5, 7);
    if (wing) {
      r.card(kWing, 3, 4);
      auto& c = r.t.iconst;
      c.jiblu(1) = c.jiblu(2) = 2;
      c.iiblwle(1) = c.iiblwle(2) = 2;
      c.iiblwte(1) = c.iiblwte(2) = 4;
    }
    r.lay_out_cards();
    ASSERT_EQ(r.t.isizes.jibl, 7);
    auto point = [](int i, int j) {
      const float y[] = {0, 0, 1, 1.01f, 2, 1.01f, 1, 0};
      return Point{float(i), y[j], 0.0f};
    };
    r.fill(p::mxibdb, p::myibdb, p::mzibdb, 5, 7, point);
    closer(r.t);
    std::string port, star;
    for (int i : {1, 2, 4, 5}) {
      port += shared::fmt("(a,i5,a,i5,a,i5)", "closing bulb port wing points at i=", i, ", j=", 6, "/", 5) +
              pair_report(kLowUp, point(i, 5), point(i, 6));
      star += shared::fmt("(a,i5,a,i5,a,i5)", "closing bulb star wing points at i=", i, ", j=", 2, "/", 3) +
              pair_report(kLowUp, point(i, 3), point(i, 2));
    }
    EXPECT_EQ(r.output(), wing ? port + "\n" + star + "\n" : "");
    EXPECT_EQ(r.at(p::mxibdb, p::myibdb, p::mzibdb, 5, 7, 3, 2).y, 1.0f);
  }
}

TEST(Closer, AJunctionIndexOutsideTheBulbStopsTheRun) {
  struct Case {
    int jiblu2, iiblwte1;
    const char* message;
  } cases[] = {
      {0, 4, " error in closer: bulb junction index jiblu(2) =    0 is outside    1 to    6\n"},
      {2, 6, " error in closer: bulb junction index iiblwte(1) =    6 is outside    1 to    5\n"},
  };
  for (const Case& c : cases) {
    Databases r;
    r.card(kBulb, 5, 7);
    r.card(kWing, 3, 4);
    auto& k = r.t.iconst;
    k.jiblu(1) = 2;
    k.jiblu(2) = c.jiblu2;
    k.iiblwle(1) = k.iiblwle(2) = 2;
    k.iiblwte(1) = c.iiblwte1;
    k.iiblwte(2) = 4;
    r.lay_out_cards();
    EXPECT_EQ(r.status_of([&] { closer(r.t); }), 1);
    EXPECT_EQ(r.output(), c.message);
  }
}

// Every edge of a wing, rudder and forward rudder whose pairs all coincide:
// nothing to report.
TEST(Closer, NetworksWhoseEdgesAreSingleLinesAreLeftAlone) {
  Databases r;
  r.card(kWing, 3, 4);
  r.card(kRudr, 5, 3);
  r.card(kFrud, 5, 3);
  r.lay_out_cards();
  auto foil = [](int imax, int jmax) {
    return [=](int i, int j) {
      const int m = (imax + 1) / 2;
      return Point{float(std::abs(i - m)), float(j), j == jmax ? 0.0f : 0.1f * float(i - m) * float(m - std::abs(i - m) - 1)};
    };
  };
  r.fill(p::mxiwdb, p::myiwdb, p::mziwdb, 3, 4, [](int i, int) { return Point{float(i == 2 ? 0 : 1), 0, 0}; });
  r.fill(p::mxirdb, p::myirdb, p::mzirdb, 5, 3, foil(5, 3));
  r.fill(p::mxifdb, p::myifdb, p::mzifdb, 5, 3, foil(5, 3));
  closer(r.t);
  EXPECT_EQ(r.output(), "");
}

}  // namespace
}  // namespace tornev
