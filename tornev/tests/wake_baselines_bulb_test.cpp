// The bulb wake baseline in flat water on a keel wake baseline at the still
// water line, where the maps have a closed form: a point's stretched
// coordinate is its depth in the cant plane, and a line of constant
// coordinate runs at constant depth. A bulb of constant top depth 2 then
// gives a streamline at that depth, crossing a foil's raked edge at the
// x of the edge at depth 2.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "support/run.hpp"
#include "transverse_maps_fixture.hpp"
#include "appendages/wake_baselines/bwbxyz.hpp"
#include "wake_baselines_fixture.hpp"

namespace tornev::test {
namespace {

using baselines::BulbBaseline;
using baselines::kFr;
using baselines::kKl;
using baselines::kRd;

constexpr float kTop = 2.0f;  // depth of the bulb's upper centre line

// The bulb's half-depth between its nose at x = 1 and its tail at x = 5.
float half_depth(float x) { return 0.3f * std::sin(3.14159265f * (x - 1.0f) / 4.0f); }

// (y, z) turned by the cant c (radians) about the still water line.
Vec3 canted(Vec3 p, float c) {
  return {p.x, p.y * std::cos(c) - p.z * std::sin(c), p.y * std::sin(c) + p.z * std::cos(c)};
}

struct BulbTrace {
  SeamCase s{0, 0, 0, 0, 0.0f, 0.0f};
  State& t = s.t;
  Maps m;
  TestNet bulb;
  std::vector<float> x;  // the keel wake baseline's stations
  Line kwb{60};
  std::vector<float> bx = std::vector<float>(60), by = bx, bz = bx, bb = bx;
  std::int32_t nbwb = 0;
  float cant = 0.0f;

  // A bulb of iobl stations from x = 1 to 5 and jobl girth rows, the keel
  // junction its stations `first` to `first` + `points` - 1; the keel's
  // cant (degrees) for keel, bulb and the foils in line with it.
  BulbTrace(int iobl, int jobl, int iobls1, int iobls2, float degrees = 0.0f, float rudder_root = 0.0f) {
    t.charvs.casnam.assign("bulb");
    cant = std::acos(-1.0f) * degrees / 180.0f;
    Logics& l = t.logics;
    ISizes& n = t.isizes;
    l.lbulbi = l.lbulb = true;
    t.rconst.xlboat = 10.0f;
    n.iobl = iobl, n.jobl = jobl, n.iobls(1) = iobls1, n.iobls(2) = iobls2;
    t.rcants.frud.cant = t.rcants.keel.cant = t.rcants.rudr.cant = degrees;
    bulb = TestNet(iobl, jobl);
    for (int sd = 1; sd <= 2; ++sd)
      for (int j = 1; j <= jobl; ++j)
        for (int i = 1; i <= iobl; ++i) {
          const float xi = 1.0f + 4.0f * static_cast<float>(i - 1) / static_cast<float>(std::max(iobl - 1, 1));
          const float h = half_depth(xi);
          const float phi = jobl > 1 ? 3.14159265f * static_cast<float>(j - 1) / static_cast<float>(jobl - 1) : 0.0f;
          const Vec3 p{xi, kTop + h * (1.0f - std::cos(phi)), (sd == 1 ? -1.0f : 1.0f) * h * std::sin(phi)};
          bulb.set(i, j, sd, canted(p, cant));
        }
    // Forward rudder, keel and rudder hanging from the still water line,
    // the rudders' edges raked aft by 0.1 and 0.2 per unit of depth.
    hang(kFr, 4, 7, -3.0f, -2.0f, 0.1f, 0.1f, 0.0f, 3.0f);
    hang(kKl, 5, 3, 2.0f, 4.0f, 0.0f, 0.0f, 0.0f, kTop);
    hang(kRd, 5, 7, 6.0f, 7.0f, 0.2f, 0.1f, rudder_root, 3.0f);
    // The keel wake baseline: on the still water line, the roots' face
    // means in it.
    IConst& c = t.iconst;
    auto stations = [&](std::initializer_list<float> v) { x.insert(x.end(), v); };
    auto root = [&](int f, std::int32_t& le, std::int32_t& te) {
      le = static_cast<std::int32_t>(x.size()) + 1;
      for (int i = 1; i <= s.foil(f).ni; ++i) x.push_back(s.foil(f).mean(i, 1).x);
      te = static_cast<std::int32_t>(x.size());
    };
    stations({-10.0f, -8.0f, -6.0f, -4.0f});
    root(kFr, c.ikwbfrle, c.ikwbfrte);
    stations({0.0f, 1.0f});
    root(kKl, c.ikwbklle, c.ikwbklte);
    stations({5.0f});
    root(kRd, c.ikwbrdle, c.ikwbrdte);
    stations({8.0f, 10.0f, 15.0f, 20.0f, 25.0f});
    for (std::size_t k = 0; k < x.size(); ++k) kwb.x[k] = x[k], kwb.y[k] = kwb.z[k] = kwb.e[k] = kwb.r[k] = 0.0f;
    kwb.n = static_cast<std::int32_t>(x.size());
    n.nkwb = kwb.n;
    // The parts of the flat water: the baseline's points up to the stern
    // crossing at 8, and from it.
    m.up = straight(-10.0f, 8.0f, 10, 0.0f, 0.0f);
    m.dn = straight(8.0f, 25.0f, 10, 0.0f, 0.0f);
    m.xstnfs = 8.0f;
    m.casnam = "bulb";
  }
  void hang(int f, int io, int jo, float xle, float xte, float rake_le, float rake_te, float root, float tip) {
    s.add_foil(f, io, jo, [=, this](int i, int j, int k) {
      const float y = root + (tip - root) * static_cast<float>(j - 1) / static_cast<float>(jo - 1);
      const float u = static_cast<float>(i - 1) / static_cast<float>(io - 1);
      const float a = xle + rake_le * y, b = xte + rake_te * y;
      const float th = 0.02f * std::sin(3.14159265f * u);
      return canted({a + u * (b - a), y, k == 1 ? -th : th}, cant);
    });
  }

  Step run() {
    Baseline k = kwb.view();
    auto v = [](std::vector<float>& a) { return shared::View1<float>(a.data(), static_cast<int>(a.size())); };
    BulbBaseline w{.x = v(bx), .y = v(by), .z = v(bz), .b = v(bb), .n = nbwb, .room = 60};
    const baselines::BulbNetworks nets{.bl = bulb.sides(), .foil = s.nets().foil};
    return baselines::bwbxyz(t, nets, k, w, m.context());
  }
  Vec3 station(int k) const {
    const auto q = static_cast<std::size_t>(k - 1);
    return {bx[q], by[q], bz[q]};
  }
};

class BulbStreamline : public ::testing::TestWithParam<float> {};

TEST_P(BulbStreamline, RunsAtTheBulbsTopDepthThroughEveryFoilsEdgeAndSharesTheKeelsStations) {
  BulbTrace b(9, 7, 3, 5, GetParam());
  const int n0 = b.kwb.n;
  const IConst before = b.t.iconst;
  ASSERT_EQ(b.run(), Step::done) << b.m.output() << b.s.output();
  EXPECT_EQ(b.s.output(), "subroutine bwbxyz:\n");
  EXPECT_EQ(b.m.output(), "");
  const IConst& c = b.t.iconst;
  // The nose, the bulb stations at 1.5 and 4.5 and the tail go in; those
  // at the keel's junction lie within its root, or on its leading edge.
  ASSERT_EQ(b.nbwb, n0 + 4);
  EXPECT_EQ(b.kwb.n, b.nbwb);
  const std::int32_t keel[] = {c.ikwbfrle, c.ikwbfrte, c.ikwbklle, c.ikwbklte, c.ikwbrdle, c.ikwbrdte};
  const std::int32_t bulb[] = {c.ibwbfrle, c.ibwbfrte, c.ibwbklle, c.ibwbklte, c.ibwbrdle, c.ibwbrdte};
  for (int k = 0; k < 6; ++k) EXPECT_EQ(bulb[k], keel[k]) << k;
  EXPECT_EQ(c.ikwbfrle, before.ikwbfrle);
  EXPECT_EQ(c.ikwbklle, before.ikwbklle + 2);
  EXPECT_EQ(c.ikwbrdle, before.ikwbrdle + 4);
  EXPECT_EQ(c.ikwbxle, 0);
  EXPECT_EQ(c.ikwbxte, 0);
  // Every station on the streamline at the bulb's top depth in the cant
  // plane, the foils' edges where they reach that depth.
  const float tol = 1e-5f * 10.0f;
  for (int k = 1; k <= b.nbwb; ++k) {
    const Vec3 p = b.station(k), want = canted({p.x, kTop, 0.0f}, b.cant);
    EXPECT_NEAR(p.y, want.y, tol) << k;
    EXPECT_NEAR(p.z, want.z, tol) << k;
    if (k > 1) {
      EXPECT_GT(p.x, b.station(k - 1).x) << k;
      EXPECT_GT(b.kwb.x[static_cast<std::size_t>(k - 1)], b.kwb.x[static_cast<std::size_t>(k - 2)]) << k;
    }
  }
  struct Key {
    std::int32_t k;
    float x;
  };
  for (const Key& e : {Key{c.ikwbfrle, -2.8f}, Key{c.ikwbfrte, -1.8f}, Key{c.ikwbklle, 2.0f}, Key{c.ikwbklte, 4.0f},
                       Key{c.ikwbrdle, 6.4f}, Key{c.ikwbrdte, 7.2f}, Key{b.nbwb, 25.0f}, Key{1, -10.0f}})
    EXPECT_NEAR(b.station(e.k).x, e.x, tol) << e.k;
  EXPECT_NEAR(b.station(c.ibwbfst).x, 1.0f, tol);
  EXPECT_NEAR(b.station(c.ibwblst).x, 5.0f, tol);
  // The half-depth of the bulb's stations, 0 ahead of its nose and behind
  // its tail.
  for (int k = 1; k <= b.nbwb; ++k) {
    const float x = b.station(k).x;
    const float want = x <= 1.0f || x >= 5.0f ? 0.0f : half_depth(x);
    EXPECT_NEAR(b.bb[static_cast<std::size_t>(k - 1)], want, 0.02f) << k << " at " << x;
  }
  // The bulb's own stations keep their half-depth.
  for (int k = 1; k <= b.nbwb; ++k)
    for (float x : {1.5f, 4.5f})
      if (std::abs(b.station(k).x - x) < 1e-6f) {
        EXPECT_NEAR(b.bb[static_cast<std::size_t>(k - 1)], half_depth(x), 1e-6f) << k;
      }
  // The keel wake baseline's new stations on its own line.
  for (int k = 1; k <= b.kwb.n; ++k) EXPECT_EQ(b.kwb.y[static_cast<std::size_t>(k - 1)], 0.0f) << k;
  // Both bulb references at the last station, whose half-depth is 0.
  for (int k = 1; k <= 4; ++k) EXPECT_NEAR(b.t.rwtrln.yppbwb(k), kTop, tol) << k;
  EXPECT_EQ(b.t.rcants.cantcr, 0.0f);
  EXPECT_TRUE(b.t.logics.lbulb);
}

INSTANTIATE_TEST_SUITE_P(KeelCants, BulbStreamline, ::testing::Values(0.0f, 10.0f, -15.0f));

TEST(BulbStreamline, ABulbOfOneRowHasNoHalfDepth) {
  BulbTrace b(9, 1, 3, 5);
  ASSERT_EQ(b.run(), Step::done) << b.m.output();
  for (int k = 1; k <= b.nbwb; ++k) EXPECT_EQ(b.bb[static_cast<std::size_t>(k - 1)], 0.0f) << k;
  EXPECT_NEAR(b.station(b.t.iconst.ibwbfst).y, kTop, 1e-5f);
}

// A keel junction from the bulb's nose: the keel's leading-edge station
// goes to the nose.
TEST(BulbStreamline, AKeelJunctionFromTheNoseTakesTheNoseStation) {
  BulbTrace b(9, 7, 0, 7);
  ASSERT_EQ(b.run(), Step::done) << b.m.output();
  EXPECT_NEAR(b.station(b.t.iconst.ikwbklle).x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.station(b.t.iconst.ikwbklte).x, 4.0f, 1e-5f);
}

// A rudder whose whole leading edge lies below the tail's line: no
// crossing, the case fails with the bulb flag and the cant restored and
// the bulb baseline as far as it was built.
TEST(BulbStreamline, ARudderBelowTheTailLineFailsTheCase) {
  BulbTrace b(9, 7, 0, 7, 0.0f, 2.5f);
  const IConst before = b.t.iconst;
  const std::vector<float> x = b.kwb.x;
  EXPECT_EQ(b.run(), Step::failed);
  EXPECT_EQ(b.m.output(), "bulb:error in bwbxyz: cannot determine path of bulb tip streamline across rudder le\n");
  EXPECT_TRUE(b.t.logics.lbulb);
  EXPECT_EQ(b.t.rcants.cantcr, 0.0f);
  const IConst& c = b.t.iconst;
  EXPECT_EQ(c.ibwbklle, 2);
  EXPECT_EQ(c.ibwbklte, 8);
  EXPECT_EQ(c.ibwbfst, 2);
  EXPECT_EQ(c.ibwblst, 10);
  EXPECT_EQ(b.nbwb, 9 + 2);
  EXPECT_EQ(c.ikwbrdle, before.ikwbrdle);
  EXPECT_EQ(b.kwb.x, x);
}

// A bulb whose tail lies on the keel wake baseline has a tail pair of 0,
// whose line no crossing measure can be taken from: the forward rudder's
// search, the first, fails the case.
TEST(BulbStreamline, ATailPairOfZeroFailsTheFirstCrossingSearch) {
  BulbTrace b(9, 7, 3, 5);
  for (int sd = 1; sd <= 2; ++sd)
    for (int j = 1; j <= 7; ++j) b.bulb.set(9, j, sd, {5.0f, 0.0f, 0.0f});
  EXPECT_EQ(b.run(), Step::failed);
  EXPECT_EQ(b.m.output(), "bulb:error in bwbxyz: cannot determine path of bulb tip streamline across fwd rudder le\n");
  EXPECT_TRUE(b.t.logics.lbulb);
  EXPECT_EQ(b.t.rcants.cantcr, 0.0f);
}

TEST(BulbStreamline, KeelStationsAtOneXBetweenKeyStationsFailTheCase) {
  BulbTrace b(9, 7, 3, 5);
  // The keel's leading edge onto the station before it.
  b.kwb.x[static_cast<std::size_t>(b.t.iconst.ikwbklle - 1)] = b.kwb.x[static_cast<std::size_t>(b.t.iconst.ikwbfrte - 1)];
  b.kwb.x[static_cast<std::size_t>(b.t.iconst.ikwbfrte)] = b.kwb.x[static_cast<std::size_t>(b.t.iconst.ikwbfrte - 1)];
  b.kwb.x[static_cast<std::size_t>(b.t.iconst.ikwbfrte + 1)] = b.kwb.x[static_cast<std::size_t>(b.t.iconst.ikwbfrte - 1)];
  EXPECT_EQ(b.run(), Step::failed);
  EXPECT_EQ(b.m.output(), "bulb:error in bwbxyz: keel wake baseline stations 8 and 11 lie at one x: no bulb wake stations "
                          "between them\n");
  EXPECT_TRUE(b.t.logics.lbulb);
  EXPECT_EQ(b.t.rcants.cantcr, 0.0f);
}

// A bulb station whose bracket of new stations has no length takes no
// station of its own and inserts none: no division by that length.
TEST(BulbStreamline, ABracketOfNoLengthInsertsNothing) {
  BulbTrace b(9, 7, 3, 5);
  IConst& c = b.t.iconst;
  c.ikwbfrle = c.ikwbfrte = c.ikwbklle = c.ikwbklte = c.ikwbrdle = c.ikwbrdte = 0;
  const std::vector<float> xs = {1.0f, 1.0f, 2.0f, 3.0f, 4.0f};
  baselines::detail::NewStations fresh;
  for (std::size_t k = 0; k < xs.size(); ++k) {
    fresh.add(xs[k], 2.0f, 0.0f, 0.1f);
    b.kwb.x[k] = xs[k], b.kwb.y[k] = b.kwb.z[k] = b.kwb.e[k] = b.kwb.r[k] = 0.0f;
  }
  b.kwb.n = 5;
  // The start, the nose and a station in the bracket of no length, the
  // tail between new stations 3 and 4, the end.
  const float bxs[] = {1.0f, 1.0f, 1.0f, 2.5f, 4.0f};
  for (std::size_t k = 0; k < 5; ++k) b.bx[k] = bxs[k], b.by[k] = 2.0f, b.bz[k] = 0.0f, b.bb[k] = 0.2f;
  b.nbwb = 5;
  c.ibwbfst = 2, c.ibwblst = 4;
  Baseline k = b.kwb.view();
  auto v = [](std::vector<float>& a) { return shared::View1<float>(a.data(), static_cast<int>(a.size())); };
  BulbBaseline w{.x = v(b.bx), .y = v(b.by), .z = v(b.bz), .b = v(b.bb), .n = b.nbwb, .room = 60};
  const baselines::BulbNetworks nets{.bl = b.bulb.sides(), .foil = b.s.nets().foil};
  baselines::detail::Trace tr{.t = b.t, .nets = nets, .kwb = k, .bwb = w, .maps = b.m.context(), .cc = 1.0f, .sc = 0.0f,
                              .nose = {}, .tail = {}, .fresh = fresh};
  ASSERT_EQ(tr.merge(), Step::done);
  EXPECT_EQ(b.kwb.n, 6);
  EXPECT_EQ(b.nbwb, 6);
  EXPECT_EQ(std::vector<float>(b.kwb.x.begin(), b.kwb.x.begin() + 6),
            (std::vector<float>{1.0f, 1.0f, 2.0f, 2.5f, 3.0f, 4.0f}));
  EXPECT_EQ(std::vector<float>(b.bx.begin(), b.bx.begin() + 6), (std::vector<float>{1.0f, 1.0f, 2.0f, 2.5f, 3.0f, 4.0f}));
  EXPECT_EQ(c.ibwbfst, 1);
  EXPECT_EQ(c.ibwblst, 4);
  for (int q = 0; q < 6; ++q) {
    EXPECT_TRUE(std::isfinite(b.by[static_cast<std::size_t>(q)]) && std::isfinite(b.bb[static_cast<std::size_t>(q)]))
        << q;
  }
}

// A map that fails at the last station leaves the bulb references of the
// data set before.
TEST(BulbStreamline, EndValuesAreWrittenOnlyWhenBothMapsSucceed) {
  BulbTrace b(9, 7, 3, 5);
  b.t.rwtrln.yppbwb(1) = b.t.rwtrln.yppbwb(2) = b.t.rwtrln.yppbwb(3) = b.t.rwtrln.yppbwb(4) = 7.0f;
  b.m.dn = StationLine{};
  Baseline k = b.kwb.view();
  std::int32_t n = 1;
  auto v = [](std::vector<float>& a) { return shared::View1<float>(a.data(), static_cast<int>(a.size())); };
  BulbBaseline w{.x = v(b.bx), .y = v(b.by), .z = v(b.bz), .b = v(b.bb), .n = n, .room = 60};
  b.bx[0] = 25.0f, b.by[0] = 2.0f;
  const baselines::BulbNetworks nets{.bl = b.bulb.sides(), .foil = b.s.nets().foil};
  baselines::detail::Trace tr{.t = b.t, .nets = nets, .kwb = k, .bwb = w, .maps = b.m.context(), .cc = 1.0f, .sc = 0.0f,
                              .nose = {}, .tail = {}, .fresh = {}};
  EXPECT_EQ(tr.end_values(), Step::failed);
  EXPECT_EQ(b.m.output(), "bulb: error, no keel wake baseline in yppofxydn\n");
  for (int q = 1; q <= 4; ++q) EXPECT_EQ(b.t.rwtrln.yppbwb(q), 7.0f) << q;
}

}  // namespace
}  // namespace tornev::test
