// The wing grids: the edge points of winginit on a flat wing, and setwings
// over both sides, smoothed on the database and placed at two attitudes
// from the one generation.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "appendage_fixture.hpp"
#include "appendages/appendage_grids/appendage_grids.hpp"
#include "phases.hpp"

namespace tornev::test {
namespace {

using appendage::View3;

std::uint32_t wing_bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// A flat wing across both sides at y = yc: sections of ii = 2m - 1 points
// even along the chord, from the lower trailing edge (i = 1) over the
// leading edge (m) to the upper trailing edge; spans j = 1 (port tip) to
// jiwg/2 (port root), then jiwg/2 + 1 (starboard root) to jiwg (starboard
// tip), the roots at |z| = 0.5, the tips at 2.5, the tip's leading edge
// swept back by sweep.
boats::Network wing_database(int m, int half, double sweep = 0.0, double chord = 1.0, double yc = 2.0) {
  return network(2 * m - 1, 2 * half, [&](int i, int j) {
    const bool port = j <= half;
    const double s = port ? static_cast<double>(half - j) / (half - 1) : static_cast<double>(j - half - 1) / (half - 1);
    const int k = i <= m ? m + 1 - i : i - m + 1;  // 1 at the leading edge
    const double a = static_cast<double>(k - 1) / (m - 1);
    return boats::Vec3{sweep * s + chord * a, yc, (port ? -1.0 : 1.0) * (0.5 + 2.0 * s)};
  });
}

struct WingRig {
  Rig r;
  State& t = r.t;
  int m, half, io, jo;

  WingRig(int m_, int half_, int io_, int jo_, double sweep = 0.0) : m(m_), half(half_), io(io_), jo(jo_) {
    ISizes& s = t.isizes;
    t.logics.lwing = true;
    s.iiwg = 2 * m - 1, s.jiwg = 2 * half, s.iowg = io, s.jowg = jo;
    r.store(ptr::mxfwdb, ptr::myfwdb, ptr::mzfwdb, wing_database(m, half, sweep));
    r.sides({ptr::mxwgt, ptr::mywgt, ptr::mzwgt, ptr::muwg, ptr::mvwg, ptr::mxwg, ptr::mywg, ptr::mzwg}, io, jo);
    r.floor();
    const float n = static_cast<float>((io + 1) / 2 - 1);
    for (int k = 1; k <= 4; ++k) t.rclust.dsiwg.flat(k) = 1.0f / n, t.rclust.dsjwg.flat(k) = 1.0f / static_cast<float>(jo - 1);
    t.rconst.swetwg = 8.0f;
  }
  shared::ConstGrid db() {
    const ISizes& s = t.isizes;
    return {t.reals(ptr::mxfwdb.side(1), s.iiwg, s.jiwg), t.reals(ptr::myfwdb.side(1), s.iiwg, s.jiwg),
            t.reals(ptr::mzfwdb.side(1), s.iiwg, s.jiwg), s.iiwg, s.jiwg};
  }
  View3<float> a(Pointer p) { return t.reals(p.side(1), io, jo, 2); }
  shared::Grid built(int k) { return {a(ptr::mxwgt).slab(k), a(ptr::mywgt).slab(k), a(ptr::mzwgt).slab(k), io, jo}; }
  shared::UV uv(int k) { return {a(ptr::muwg).slab(k), a(ptr::mvwg).slab(k)}; }
  Step edges(int k) {
    Scratch sc(t);
    const appendage::EdgeWork w = appendage::edge_work(sc, std::max(t.isizes.iiwg, half), std::max(io, jo));
    const appendage::WingSide side{built(k), uv(k), half + k - 1, (k - 1) * (2 * half - 1) + 1, 2 * k - 3};
    return appendage::winginit(t, db(), side, {t.rclust.dsiwg, t.rclust.dsjwg, t.rconst.swetwg}, w);
  }
};

TEST(WingEdges, AFlatWingWithEvenEntriesGetsEvenRowsFromItsRootToItsTip) {
  WingRig w(9, 7, 9, 6);
  for (int k = 1; k <= 2; ++k) {
    ASSERT_EQ(w.edges(k), Step::done) << w.r.printed();
    const shared::UV uv = w.uv(k);
    const float root = static_cast<float>(w.half + k - 1), tip = k == 1 ? 1.0f : static_cast<float>(2 * w.half);
    for (int j : {1, w.jo})
      for (int i = 1; i <= w.io; ++i) {
        EXPECT_NEAR(uv.u(i, j), 1.0f + static_cast<float>(i - 1) * 16.0f / 8.0f, 2e-5f) << k << " " << i << " " << j;
        EXPECT_EQ(uv.v(i, j), j == 1 ? root : tip) << k << " " << i << " " << j;
      }
    // The root's leading edge, exactly; the columns run from the root to
    // the tip in the side's own sense.
    EXPECT_EQ(uv.u(5, 1), 9.0f);
    for (int i : {1, 5, 9})
      for (int j = 2; j <= w.jo; ++j) EXPECT_GT((uv.v(i, j) - uv.v(i, j - 1)) * static_cast<float>(2 * k - 3), 0.0f);
    // Every edge point on the database at its parameters.
    const shared::Grid g = w.built(k);
    for (int j = 1; j <= w.jo; ++j)
      for (int i : {1, 5, 9}) {
        const shared::Point p = shared::xyzuv(w.db(), uv.u(i, j), uv.v(i, j));
        EXPECT_NEAR(p.x, g.x(i, j), 1e-6f);
        EXPECT_NEAR(p.z, g.z(i, j), 1e-6f);
      }
    // Nothing off the edges is written.
    for (int j = 2; j < w.jo; ++j)
      for (int i : {2, 3, 4, 6, 7, 8}) EXPECT_EQ(uv.u(i, j), 0.0f);
  }
}

// The wing's end intervals are capped at one even interval of the span;
// its parameter is the transverse distance alone, so a sweep along x
// leaves the spanwise distribution as it was.
TEST(WingEdges, TheSpanwiseEndIntervalIsCappedAtAnEvenIntervalAndIgnoresSweep) {
  const int half = 41, jo = 9;
  std::vector<float> intervals;
  for (float factor : {0.5f, 1.0f, 1000.0f}) {
    WingRig w(9, half, 9, jo);
    w.t.rclust.dsjwg.flat(1) = factor / static_cast<float>(jo - 1);
    ASSERT_EQ(w.edges(2), Step::done);
    intervals.push_back((w.uv(2).v(5, 2) - w.uv(2).v(5, 1)) / static_cast<float>(half - 1));
  }
  const float smax = 1.0f / static_cast<float>(jo - 1);
  EXPECT_LT(intervals[0], intervals[1]);
  EXPECT_LT(intervals[1], intervals[2]);
  for (float d : intervals) EXPECT_LT(d, smax * 1.02f);
  EXPECT_NEAR(intervals[2], smax, 0.05f * smax);

  WingRig straight(9, 11, 9, jo), swept(9, 11, 9, jo, 0.8);
  for (int k = 1; k <= 2; ++k) {
    ASSERT_EQ(straight.edges(k), Step::done);
    ASSERT_EQ(swept.edges(k), Step::done);
    for (int j = 1; j <= jo; ++j)
      for (int i : {1, 5, 9}) EXPECT_EQ(straight.uv(k).v(i, j), swept.uv(k).v(i, j)) << k << " " << i << " " << j;
  }
}

TEST(WingEdges, ATipAtTheRootsTransverseDistanceFailsTheCase) {
  WingRig w(9, 7, 9, 6);
  const ISizes& s = w.t.isizes;
  const auto z = w.t.reals(ptr::mzfwdb.side(1), s.iiwg, s.jiwg);
  for (int j = 1; j <= s.jiwg; ++j)
    for (int i = 1; i <= s.iiwg; ++i) z(i, j) = j <= w.half ? -0.5f : 0.5f;
  EXPECT_EQ(w.edges(2), Step::failed);
  EXPECT_EQ(w.r.printed(),
            " case1: error in winginit ... wing tip lies at the transverse distance of the root along the leading "
            "edge\n");
}

// ------------------------------------------------------------ setwings

TEST(SetWings, BothSidesAreSmoothedOnTheDatabaseAndPlacedFromTheOneGeneration) {
  WingRig w(13, 9, 9, 5, 0.4);
  w.t.rconst.xrp = 1.0f, w.t.rconst.yrp = 0.5f;
  const Step built = setwings(w.t, 0, 2 * w.io, 2 * w.jo);
  const std::string out = w.r.printed();
  EXPECT_EQ(built, Step::done) << out;
  // Four faces of 5 by 5 points: int(15 sqrt(25)) sweeps each.
  std::string expect = "setwings: processing wings\n";
  ASSERT_GE(out.size(), expect.size() + 4 * 54) << out;
  EXPECT_EQ(out.substr(0, expect.size()), expect);
  for (int f = 0; f < 4; ++f)
    EXPECT_EQ(out.substr(expect.size() + 54 * static_cast<std::size_t>(f), 27), " itertm,resrms,resmax=   75") << out;
  EXPECT_EQ(out.substr(expect.size() + 4 * 54).rfind(" setwings run time = ", 0), 0u) << out;
  std::vector<float> generated;
  for (int k = 1; k <= 2; ++k) {
    const shared::Grid g = w.built(k);
    const shared::UV uv = w.uv(k);
    for (int j = 1; j <= w.jo; ++j)
      for (int i = 1; i <= w.io; ++i) {
        const shared::Point p = shared::xyzuv(w.db(), uv.u(i, j), uv.v(i, j));
        ASSERT_EQ(wing_bits(p.x), wing_bits(g.x(i, j))) << k << " " << i << " " << j;
        ASSERT_EQ(wing_bits(p.y), wing_bits(g.y(i, j)));
        ASSERT_EQ(wing_bits(p.z), wing_bits(g.z(i, j)));
        // On its own side's half of the database.
        EXPECT_TRUE(k == 1 ? uv.v(i, j) <= static_cast<float>(w.half) : uv.v(i, j) >= static_cast<float>(w.half + 1));
        // At the attitude zero the placed grid is the built one.
        EXPECT_EQ(wing_bits(w.a(ptr::mxwg).slab(k)(i, j)), wing_bits(g.x(i, j)));
        EXPECT_EQ(wing_bits(w.a(ptr::mzwg).slab(k)(i, j)), wing_bits(g.z(i, j)));
        for (float v : {g.x(i, j), g.y(i, j), g.z(i, j), uv.u(i, j), uv.v(i, j)}) generated.push_back(v);
      }
  }
  // Another attitude: the built grid as it was, placed by heel, trim and
  // sink, and no smoothing line.
  w.t.rconst.heel = 12.0f, w.t.rconst.trim = -1.5f, w.t.rconst.sink = 0.03f;
  ASSERT_EQ(setwings(w.t, 1, 2 * w.io, 2 * w.jo), Step::done);
  const std::string again = w.r.printed();
  EXPECT_EQ(again.rfind(" setwings run time = ", 0), 0u) << again;
  std::size_t n = 0;
  const double h = 12.0 * kPi / 180.0, a = -1.5 * kPi / 180.0;
  for (int k = 1; k <= 2; ++k) {
    const shared::Grid g = w.built(k);
    const shared::UV uv = w.uv(k);
    for (int j = 1; j <= w.jo; ++j)
      for (int i = 1; i <= w.io; ++i) {
        for (float v : {g.x(i, j), g.y(i, j), g.z(i, j), uv.u(i, j), uv.v(i, j)}) ASSERT_EQ(wing_bits(v), wing_bits(generated[n++]));
        const double dx = g.x(i, j) - 1.0, dy = g.y(i, j) - 0.5, dz = g.z(i, j);
        const double y1 = dy * std::cos(h) - dz * std::sin(h), z1 = dy * std::sin(h) + dz * std::cos(h);
        const double x2 = dx * std::cos(a) - y1 * std::sin(a), y2 = dx * std::sin(a) + y1 * std::cos(a);
        EXPECT_NEAR(w.a(ptr::mxwg).slab(k)(i, j), x2 + 1.0, 1e-5);
        EXPECT_NEAR(w.a(ptr::mywg).slab(k)(i, j), y2 + 0.5 + 0.03, 1e-5);
        EXPECT_NEAR(w.a(ptr::mzwg).slab(k)(i, j), z1, 1e-5);
      }
  }
}

}  // namespace
}  // namespace tornev::test
