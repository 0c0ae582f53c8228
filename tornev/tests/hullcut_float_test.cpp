// The hull floated end to end: a Wigley hull and the sample yacht read from
// their network files, placed at trial attitudes and floated; the
// re-gridded waterline on its slices, its spacing, the symmetry of an
// upright hull, the final waterline around the hull, the rudders'
// piercings, the refusal of a waterline that folds back on itself, and
// the checks against the free surface.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "boats/lofted_wigley.hpp"
#include "boats/wigley.hpp"
#include "floating/hullcut/hslice.hpp"
#include "hullcut_fixture.hpp"
#include "phases.hpp"
#include "shared/vink.hpp"
#include "support/run.hpp"

namespace tornev::test {
namespace {

float distance(float ax, float ay, float az, float bx, float by, float bz) {
  return std::sqrt((ax - bx) * (ax - bx) + (ay - by) * (ay - by) + (az - bz) * (az - bz));
}

// The distance of a point from the polyline of points 1 .. n of a column.
float from_polyline(const CutSet& c, int k, int n, float x, float y, float z) {
  float best = 1e30f;
  for (int m = 1; m < n; ++m) {
    const float dx = c.x(m + 1, k) - c.x(m, k), dy = c.y(m + 1, k) - c.y(m, k), dz = c.z(m + 1, k) - c.z(m, k);
    const float l2 = dx * dx + dy * dy + dz * dz;
    float t = l2 > 0 ? ((x - c.x(m, k)) * dx + (y - c.y(m, k)) * dy + (z - c.z(m, k)) * dz) / l2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    best = std::min(best, distance(x, y, z, c.x(m, k) + t * dx, c.y(m, k) + t * dy, c.z(m, k) + t * dz));
  }
  return best;
}

// The lines of the output that are not the notices of wet points.
std::vector<std::string> complaints(Floating& f) {
  std::vector<std::string> v;
  for (const std::string& l : lines_of(f.output()))
    if (l.find("error") != std::string::npos || l.find("warning") != std::string::npos) v.push_back(l);
  return v;
}

// The final waterline of each side runs from the side's bow point to its
// stern point over the panels: besides the re-gridded points (all but the
// start point of the walks, in order) only crossings of grid lines.
void expect_final_waterline(Floating& f) {
  const int iohl = f.t.isizes.iohl;
  const Waterline wl = f.waterline();
  const Reals2 x = f.final_cut(ptr::mxiwl), y = f.final_cut(ptr::myiwl), z = f.final_cut(ptr::mziwl),
               xsi = f.final_cut(ptr::mxsiwl), eta = f.final_cut(ptr::metiwl), s = f.final_cut(ptr::msiwl);
  const HullDatabase db = f.db();
  for (int side = 1; side <= 2; ++side) {
    const int n = f.t.isizes.ncuts(side);
    ASSERT_GE(n, iohl - 1) << side;
    // No point twice in a row: a chord through a grid node at the transom
    // edge stores the node once.
    for (int k = 2; k <= n; ++k)
      EXPECT_FALSE(xsi(k, side) == xsi(k - 1, side) && eta(k, side) == eta(k - 1, side)) << side << " " << k;
    EXPECT_EQ(x(1, side), wl.x(1, side));
    EXPECT_EQ(z(n, side), wl.z(iohl, side));
    EXPECT_EQ(s(1, side), 0.0f);
    EXPECT_EQ(s(n, side), 1.0f);
    std::vector<bool> stands(static_cast<std::size_t>(iohl + 1), false);
    stands[1] = true;
    int next = 2;
    for (int k = 2; k <= n - 1; ++k) {
      const shared::Point p = shared::xyzuv(db, xsi(k, side), eta(k, side));
      EXPECT_NEAR(p.y, y(k, side), 1e-5f) << side << " " << k;
      int match = next;
      while (match < iohl && !(wl.xsi(match, side) == xsi(k, side) && wl.eta(match, side) == eta(k, side))) ++match;
      if (match < iohl) {
        stands[static_cast<std::size_t>(match)] = true;
        next = match + 1;
        continue;
      }
      EXPECT_TRUE(xsi(k, side) == std::round(xsi(k, side)) || eta(k, side) == std::round(eta(k, side)))
          << side << " " << k << " " << xsi(k, side) << " " << eta(k, side);
    }
    // The points that do not stand in it, the start point of the walks and
    // any its search passed, are one run.
    int runs = 0;
    for (int i = 2; i <= iohl - 1; ++i)
      if (!stands[static_cast<std::size_t>(i)] && stands[static_cast<std::size_t>(i - 1)]) ++runs;
    EXPECT_EQ(runs, 1) << side;
  }
  // Without rudders piercing the water both sides begin at one bow point
  // and end at one stern point.
  const auto& b = f.t.breaks;
  if (b.lsegfr(1) + b.lsegfr(2) + b.lsegrd(1) + b.lsegrd(2) != 0) return;
  const int n1 = f.t.isizes.ncuts(1), n2 = f.t.isizes.ncuts(2);
  EXPECT_LT(distance(x(1, 1), y(1, 1), z(1, 1), x(1, 2), y(1, 2), z(1, 2)), 1e-4f);
  EXPECT_LT(distance(x(n1, 1), y(n1, 1), z(n1, 1), x(n2, 2), y(n2, 2), z(n2, 2)), 1e-4f);
}

// The most iterations a floating of a wall-sided hull may take: twice the
// most the sample yacht took at any hull grid station count from 11 to 61
// (49). A point that creeps toward a corner of its slice under a limited
// coupling took hundreds.
constexpr int kIterations = 100;

Floating& wigley(Floating& f, int iohl = 21) {
  f.hull(boats::wigley_network({}, 41, 21), iohl);
  return f;
}

// At zero attitude the re-gridding converges, and every waterline point
// lies on its i-line's slice at the cut level: the last one on the stern
// post, which the waterline meets at one point as it meets the stem.
TEST(Floating, AWigleyHullAtZeroAttitude) {
  Floating f;
  wigley(f).float_at({});
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  EXPECT_EQ(complaints(f), std::vector<std::string>{});
  RegridCase c(f);
  const Waterline wl = f.waterline();
  const Reals2 pnhl = f.per_side(ptr::mpnhl);
  const int iohl = c.iohl, iihl = f.t.isizes.iihl;
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= iohl; ++i) {
      OwnedCuts one(f.t.isizes.idcuts, 1);
      const float p[1] = {pnhl(i, side)};
      ASSERT_EQ(slices(f.t, f.db(), p, one.set(), one.end_points()), Step::done);
      EXPECT_LT(from_polyline(one.set(), 1, one.n(1), wl.x(i, side), wl.y(i, side), wl.z(i, side)), 2e-4f)
          << side << " " << i;
      EXPECT_NEAR(wl.y(i, side), pnhl(i, side), 1e-4f) << side << " " << i;
      EXPECT_EQ(wl.xsi(i, side) == static_cast<float>(iihl), i == iohl) << side << " " << i;
    }
  expect_final_waterline(f);
}

// Without the curvature term the spacing along the waterline approaches
// the stretched distribution of the two end spacings.
TEST(Floating, WithoutCurvatureTheSpacingIsTheStretchedOne) {
  Floating f;
  wigley(f).float_at({});
  f.t.rcurve(1) = 0.0f;
  f.t.rclust.dsihl(1, 1) = 0.02f;
  f.t.rclust.dsihl(2, 1) = 0.08f;
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  std::vector<float> want(21);
  shared::vinkiter(want, 0.0f, 1.0f, 0.02f, 0.08f, shared::kTwoSided);
  const Waterline wl = f.waterline();
  for (int side = 1; side <= 2; ++side)
    for (int i = 1; i <= 21; ++i) EXPECT_NEAR(wl.s(i, side), want[static_cast<std::size_t>(i - 1)], 2e-3f) << side << " " << i;
}

// An upright symmetric hull: side 2 the mirror of side 1 in its slices,
// its re-gridded waterline and its final waterline.
TEST(Floating, AnUprightSymmetricHullHasMirroredSides) {
  Floating f;
  wigley(f).float_at({});
  const float mirror = static_cast<float>(f.t.isizes.jihl + 1);
  {
    RegridCase c(f);
    c.cut();
    const HullSlices h = c.slices();
    for (int i = 1; i <= c.iohl; ++i) {
      const CutSet s1 = h.one(i, 1), s2 = h.one(i, 2);
      for (int q = 0; q <= 10; ++q) {
        const float sp = 0.1f * static_cast<float>(q);
        auto at = [&](const CutSet& c, int which) {
          int k = 1;
          while (k < c.n(1) - 1 && c.s(k + 1, 1) < sp) ++k;
          const float t = c.s(k + 1, 1) > c.s(k, 1) ? (sp - c.s(k, 1)) / (c.s(k + 1, 1) - c.s(k, 1)) : 0.0f;
          const Reals2 v[4] = {c.x, c.y, c.z, c.eta};
          return v[which](k, 1) + t * (v[which](k + 1, 1) - v[which](k, 1));
        };
        EXPECT_NEAR(at(s1, 0), at(s2, 0), 1e-4f) << i << " " << sp;
        EXPECT_NEAR(at(s1, 1), at(s2, 1), 1e-4f) << i << " " << sp;
        EXPECT_NEAR(at(s1, 2), -at(s2, 2), 1e-4f) << i << " " << sp;
        EXPECT_NEAR(at(s1, 3), mirror - at(s2, 3), 1e-4f) << i << " " << sp;
      }
    }
  }
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  const Waterline wl = f.waterline();
  for (int i = 1; i <= 21; ++i) {
    EXPECT_NEAR(wl.x(i, 1), wl.x(i, 2), 1e-4f) << i;
    EXPECT_NEAR(wl.y(i, 1), wl.y(i, 2), 1e-4f) << i;
    EXPECT_NEAR(wl.z(i, 1), -wl.z(i, 2), 1e-4f) << i;
    EXPECT_NEAR(wl.xsi(i, 1), wl.xsi(i, 2), 1e-4f) << i;
    EXPECT_NEAR(wl.eta(i, 1), mirror - wl.eta(i, 2), 1e-4f) << i;
  }
  ASSERT_EQ(f.t.isizes.ncuts(1), f.t.isizes.ncuts(2));
  const Reals2 z = f.final_cut(ptr::mziwl), x = f.final_cut(ptr::mxiwl), eta = f.final_cut(ptr::metiwl);
  for (int k = 1; k <= f.t.isizes.ncuts(1); ++k) {
    EXPECT_NEAR(x(k, 1), x(k, 2), 1e-4f) << k;
    EXPECT_NEAR(z(k, 1), -z(k, 2), 1e-4f) << k;
    EXPECT_NEAR(eta(k, 1), mirror - eta(k, 2), 1e-4f) << k;
  }
}

// A wall-sided Wigley hull lofted with clustered stations, its design
// waterline inside a panel row: the re-gridding converges at every hull
// grid station count from 11 to 61 within a bounded number of iterations.
TEST(Floating, AWallSidedWigleyHullAtEveryStationCount) {
  boats::WigleyLofting l;
  l.stations = 41, l.lines_below = 12, l.waterline_on_line = false;
  const boats::Network net = boats::lofted_wigley_network({}, l);
  for (int iohl = 11; iohl <= 61; ++iohl) {
    Floating f;
    f.hull(net, iohl);
    f.float_at({});
    RegridCase c(f);
    c.cut();
    ASSERT_EQ(c.regrid->run(), Outcome::converged) << iohl << "\n" << f.output();
    EXPECT_LE(c.regrid->iterwl, kIterations) << iohl;
  }
}

// The network without its last station: a Wigley hull cut off just ahead
// of its stern post, with a narrow transom.
boats::Network without_last_station(const boats::Network& n) {
  boats::Network cut(n.description, n.imax() - 1, n.jmax());
  cut.freeboard = n.freeboard;
  for (int j = 1; j <= n.jmax(); ++j)
    for (int i = 1; i < n.imax(); ++i) cut.set(i, j, n.point(i, j));
  return cut;
}

// The wall-sided Wigley hull with a narrow transom, heeled 20 degrees and
// trimmed by the stern: the stern point of each side lies on the keel end
// of its transom edge, across the hull from the side's last point before
// it. The final waterline runs on from that point aft to the transom edge
// and down it, never back toward the bow, at hull grids of 11 to 13
// stations.
TEST(Floating, AHeeledWallSidedWigleyHullRunsItsWaterlineOntoTheTransomEdge) {
  boats::WigleyLofting l;
  l.stations = 81, l.lines_below = 8, l.waterline_on_line = true;
  const boats::Network net = without_last_station(boats::lofted_wigley_network({}, l));
  for (int iohl = 11; iohl <= 13; ++iohl) {
    Floating f;
    f.hull(net, iohl);
    shared::Attitude at;
    at.heel = 20.0f, at.trim = 0.568f, at.sink = -0.0126f;
    at.xrp = 5.0f;
    f.float_at(at);
    ASSERT_EQ(hfloat(f.t, "test"), Step::done) << iohl << "\n" << f.output();
    const Waterline wl = f.waterline();
    const Reals2 xsi = f.final_cut(ptr::mxsiwl), eta = f.final_cut(ptr::metiwl);
    const float transom = static_cast<float>(f.t.isizes.iihl);
    for (int side = 1; side <= 2; ++side) {
      const int n = f.t.isizes.ncuts(side);
      int k = n;
      while (k > 1 && !(xsi(k, side) == wl.xsi(iohl - 1, side) && eta(k, side) == wl.eta(iohl - 1, side))) --k;
      ASSERT_GT(k, 1) << iohl << " " << side;
      int back = 0;
      for (int m = k + 1; m <= n && back == 0; ++m)
        if (xsi(m, side) < xsi(m - 1, side)) back = m;
      EXPECT_EQ(back, 0) << iohl << " " << side;
      EXPECT_EQ(xsi(n - 1, side), transom) << iohl << " " << side;
    }
  }
}

// A re-gridding that settles with two points out of order along a side's
// waterline folds it back on itself; its floating must not take it, since
// the hull panels over it collapse. The heeled transom hull's own
// waterline, with its turn of about a right angle from the side onto the
// transom edge, is no fold; the same with two neighbouring points of one
// side swapped along the hull is, and is named by its side and station.
TEST(Floating, AWaterlineWithPointsOutOfOrderIsAFold) {
  boats::WigleyLofting l;
  l.stations = 81, l.lines_below = 8, l.waterline_on_line = true;
  const boats::Network net = without_last_station(boats::lofted_wigley_network({}, l));
  Floating f;
  f.hull(net, 13);
  shared::Attitude at;
  at.heel = 20.0f, at.trim = 0.568f, at.sink = -0.0126f;
  at.xrp = 5.0f;
  f.float_at(at);
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  RegridCase c(f);
  c.cut();
  EXPECT_TRUE(c.regrid->final_points()) << c.regrid->fold_side << " " << c.regrid->fold_station;
  EXPECT_EQ(c.regrid->fold_side, 0);

  const Waterline wl = f.waterline();
  for (const int side : {1, 2}) {
    RegridCase d(f);
    d.cut();
    const Reals2 xsi = wl.xsi, eta = wl.eta;
    std::swap(xsi(6, side), xsi(7, side));
    std::swap(eta(6, side), eta(7, side));
    EXPECT_FALSE(d.regrid->final_points()) << side;
    EXPECT_EQ(d.regrid->fold_side, side);
    EXPECT_TRUE(d.regrid->fold_station == 6 || d.regrid->fold_station == 7) << d.regrid->fold_station;
    std::swap(xsi(6, side), xsi(7, side));
    std::swap(eta(6, side), eta(7, side));
  }
}

// ---------------------------------------------------------------- the yacht

struct YachtAttitude {
  const char* name;
  float heel, trim, sink;
};

void PrintTo(const YachtAttitude& a, std::ostream* os) { *os << a.name; }

Floating& yacht(Floating& f, const boats::Yacht& y, int iohl = 41) {
  for (const auto& file : y.files)
    if (file.name == "yacht.hull") f.hull(file.network, iohl);
  f.t.rconst.xlboat = static_cast<float>(y.data.xlboat);
  return f;
}

class YachtFloating : public ::testing::TestWithParam<YachtAttitude> {};

TEST_P(YachtFloating, ConvergesAndClosesAroundTheHull) {
  const YachtAttitude& a = GetParam();
  const boats::Yacht y = boats::make_yacht();
  Floating f;
  shared::Attitude at;
  at.heel = a.heel, at.trim = a.trim, at.sink = a.sink;
  at.xrp = static_cast<float>(y.data.centre_of_gravity.x);
  at.yrp = static_cast<float>(y.data.centre_of_gravity.y);
  yacht(f, y).float_at(at);
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  EXPECT_EQ(complaints(f), std::vector<std::string>{});
  expect_final_waterline(f);
  EXPECT_EQ(f.t.iconst.iside, 3);
}

const YachtAttitude kYachtAttitudes[] = {
    {"Upright", 0.0f, 0.0f, 0.0f},
    {"Heeled20", 20.0f, 0.0f, 0.0f},
    {"TrimmedByTheStern", 0.0f, 1.5f, 0.1f},
    {"HeeledAndTrimmedByTheBow", 20.0f, -1.0f, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Attitudes, YachtFloating, ::testing::ValuesIn(kYachtAttitudes),
                         [](const auto& i) { return std::string(i.param.name); });

// The yacht trimmed and raised until both rudders pierce the water: their
// crossings lie on the root lines at the water, the end slices are cut
// again at the crossing heights, and each side's waterline runs from the
// forward rudder to the rudder.
struct PiercingYacht {
  boats::Yacht y = boats::make_yacht();
  Floating f;
  PiercingYacht() {
    yacht(f, y).yacht_rudders(y);
    f.float_at({});
    const auto& d = y.data;
    const float xr = static_cast<float>(0.5 * (d.rudr.root_le.x + d.rudr.root_te.x));
    const float xf = static_cast<float>(0.5 * (d.frud.root_le.x + d.frud.root_te.x));
    const float yr = bottom_y(f.db(), xr, 0.0f), yf = bottom_y(f.db(), xf, 0.0f);
    shared::Attitude a;
    a.xrp = xf, a.yrp = yf;
    a.trim = std::atan(-(yr - yf) / (xr - xf)) * (180.0f / std::acos(-1.0f));
    a.sink = -yf;
    f.place(a);
  }
};

TEST(Floating, TheRudderPiercingsLieOnTheRootLinesAndEndTheWaterline) {
  PiercingYacht p;
  Floating& f = p.f;
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  EXPECT_EQ(complaints(f), std::vector<std::string>{});
  const auto& b = f.t.breaks;
  const Reals2 pnhl = f.per_side(ptr::mpnhl);
  const Waterline wl = f.waterline();
  const int iohl = f.t.isizes.iohl;
  struct Twin {
    const SideRecords &seg, &brk;
    const shared::Small<std::int32_t, 2>& flag;
    RudderRoot root;
    int station;
  } twins[2] = {{b.segfr, b.brkfr, b.lsegfr, forward_rudder_root(f.t), 1},
                {b.segrd, b.brkrd, b.lsegrd, rudder_root(f.t), iohl}};
  for (const Twin& w : twins)
    for (int s = 1; s <= 2; ++s) {
      ASSERT_EQ(w.flag(s), 1) << w.station << " " << s;
      // On the root line of face s at its fractional point number.
      const int i0 = static_cast<int>(w.seg(s, 1));
      const float fr = w.seg(s, 1) - static_cast<float>(i0);
      EXPECT_NEAR(w.seg(s, 2), w.root.rx(i0, s) + fr * (w.root.rx(i0 + 1, s) - w.root.rx(i0, s)), 1e-5f);
      EXPECT_NEAR(w.seg(s, 4), w.root.rz(i0, s) + fr * (w.root.rz(i0 + 1, s) - w.root.rz(i0, s)), 1e-5f);
      EXPECT_NEAR(w.seg(s, 3), 0.0f, 0.02f);
      // The face's side of the centreplane.
      EXPECT_LT((s == 1 ? 1.0f : -1.0f) * w.seg(s, 4), 0.0f);
      // The end slice cut again at the crossing height; the side's
      // waterline ends at the nearest point of that slice.
      EXPECT_EQ(pnhl(w.station, s), w.seg(s, 3));
      EXPECT_LT(distance(wl.x(w.station, s), wl.y(w.station, s), wl.z(w.station, s), w.brk(s, 2), w.brk(s, 3),
                         w.brk(s, 4)),
                1e-2f);
      EXPECT_LT(distance(w.seg(s, 2), w.seg(s, 3), w.seg(s, 4), w.brk(s, 2), w.brk(s, 3), w.brk(s, 4)), 0.02f);
    }
  expect_final_waterline(f);
  // An upright hull: the two faces' records mirror each other.
  for (const Twin& w : twins) {
    for (int k : {1, 2, 3, 5, 6, 7}) EXPECT_NEAR(w.seg(1, k), w.seg(2, k), 1e-4f) << k;
    EXPECT_NEAR(w.seg(1, 4), -w.seg(2, 4), 1e-4f);
    for (int k : {2, 3, 5, 6}) EXPECT_NEAR(w.brk(1, k), w.brk(2, k), 1e-4f) << k;
    EXPECT_NEAR(w.brk(1, 4), -w.brk(2, 4), 1e-4f);
    EXPECT_NEAR(w.brk(1, 7), static_cast<float>(f.t.isizes.jihl + 1) - w.brk(2, 7), 1e-4f);
  }
}

// A rudder only one of whose faces meets the first cut does not pierce
// the water: no flag, the end slices keep their levels and no nearest
// point is sought.
TEST(Floating, ARudderWithOneFaceAcrossTheWaterlineDoesNotPierce) {
  PiercingYacht p;
  Floating& f = p.f;
  const RudderRoot r = rudder_root(f.t);
  for (int i = 1; i <= r.nroot(2); ++i) r.rz(i, 2) += 5.0f;
  f.t.breaks.brkrd(1, 2) = f.t.breaks.brkrd(2, 2) = -5.0f;
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  const auto& b = f.t.breaks;
  EXPECT_EQ(b.lsegrd(1) + b.lsegrd(2), 0);
  EXPECT_EQ(b.lsegfr(1) + b.lsegfr(2), 2);
  EXPECT_EQ(b.brkrd(1, 2), -5.0f);
  const Reals2 pnhl = f.per_side(ptr::mpnhl);
  EXPECT_EQ(pnhl(f.t.isizes.iohl, 1), 0.0f);
  EXPECT_EQ(pnhl(1, 1), b.segfr(1, 3));
}

// A rudder whose faces stand wider apart than the ray from its camber line
// reaches: the ray is extended to meet each face, which the case is told
// of as a warning, not as an error, and the rudder pierces the water.
TEST(Floating, ARayThatMissesARootLineIsAWarningOfTheCase) {
  for (const float apart : {0.8f, 1.0f}) {
    SCOPED_TRACE(apart);
    PiercingYacht p;
    Floating& f = p.f;
    f.t.charvs.casnam.assign("wide");
    const RudderRoot r = rudder_root(f.t);
    for (int i = 1; i <= r.nroot(1); ++i) r.rz(i, 1) -= apart;
    for (int i = 1; i <= r.nroot(2); ++i) r.rz(i, 2) += apart;
    ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
    const std::vector<std::string> said = complaints(f);
    ASSERT_FALSE(said.empty()) << f.output();
    EXPECT_EQ(said.front(), " wide: warning in wlnewrd ... first intersection not found: the ray of the rudder misses "
                            "its root line, which it is extended to meet");
    for (const std::string& l : said) EXPECT_EQ(l.find("error"), std::string::npos) << l;
    EXPECT_EQ(f.t.breaks.lsegrd(1) + f.t.breaks.lsegrd(2), 2);
  }
}

// A root section whose mean points give a camber line of two points, or
// none of any length, has no direction: the rudder does not pierce.
TEST(Floating, ARootSectionWithoutACamberLineDoesNotPierce) {
  PiercingYacht p;
  Floating& f = p.f;
  const RudderRoot r = forward_rudder_root(f.t);
  for (int face = 1; face <= 2; ++face)
    for (int i = 1; i <= r.ni; ++i) r.x(i, 1, face) = r.x(1, 1, face);
  ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
  EXPECT_EQ(f.t.breaks.lsegfr(1) + f.t.breaks.lsegfr(2), 0);
  EXPECT_EQ(f.t.breaks.lsegrd(1) + f.t.breaks.lsegrd(2), 2);
}

// The nearest position on an end slice whose only segment has no length:
// its last point itself, read without a point beyond it.
TEST(Floating, TheNearestPointOnAZeroLengthLastSegment) {
  Fixture f;
  OwnedCuts c(6, 6);
  HullSlices h;
  h.cuts = c.set(), h.ends = c.end_points(), h.iohl = 3;
  for (int s = 1; s <= 2; ++s) {
    const int k = h.column(1, s);
    for (int m = 1; m <= 2; ++m) h.cuts.set(m, k, {2, 0, 0, 0.5f * static_cast<float>(m), 1, 7});
    h.cuts.n(k) = 2;
    f.t.breaks.lsegfr(s) = 1;
    f.t.breaks.segfr(s, 2) = 5.0f, f.t.breaks.segfr(s, 3) = 0.0f, f.t.breaks.segfr(s, 4) = 0.0f;
  }
  fbreak(f.t, h);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(f.t.breaks.brkfr(s, 1), 2.0f);
    EXPECT_EQ(f.t.breaks.brkfr(s, 2), 2.0f);
    EXPECT_EQ(f.t.breaks.brkfr(s, 5), 1.0f);
  }
}

// Without a free surface the wave line in the surface's place is not
// written, whatever the rudders do; with one, its inner row takes the
// piercing heights at the hull's ends.
TEST(Floating, ThePiercingHeightsReachTheFreeSurfaceOnlyWhenThereIsOne) {
  {
    PiercingYacht p;
    Floating& f = p.f;
    Reals2 wave = f.t.reals(ptr::mpnfs.side(1), std::max(f.t.isizes.iofs, f.t.isizes.iohl), 2);
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= wave.extent(1); ++i) wave(i, s) = -77.0f;
    ASSERT_EQ(hfloat(f.t, "test"), Step::done) << f.output();
    ASSERT_EQ(f.t.breaks.lsegrd(1), 1);
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= wave.extent(1); ++i) EXPECT_EQ(wave(i, s), -77.0f);
  }
  PiercingYacht p;
  Floating& f = p.f;
  // A free surface laid out with the hull's count and matching spacings.
  Floating g;
  yacht(g, p.y).yacht_rudders(p.y);
  g.t.logics.lsurf = true;
  g.t.isizes.iofs = 41, g.t.isizes.jofs = 5;
  g.float_at(f.attitude);
  g.t.rclust.dsifs(2, 1) = g.t.rclust.dsihl(1, 1);
  g.t.rclust.dsifs(1, 1) = g.t.rclust.dsihl(2, 1);
  ASSERT_EQ(hfloat(g.t, "test"), Step::done) << g.output();
  const shared::View<float, 3> pnfs = g.t.reals(ptr::mpnfs.side(1), 41, 5, 2);
  const Reals2 pnhl = g.per_side(ptr::mpnhl);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(pnfs(41, 1, s), pnhl(1, s));
    EXPECT_EQ(pnfs(1, 1, s), pnhl(41, s));
    EXPECT_EQ(pnfs(20, 1, s), 0.0f);
  }
}

// ---------------------------------------------------------------- checks

// With a free surface: the counts and the end spacings of the hull and the
// surface must meet, in that order, before anything is written.
struct SurfaceMismatch {
  const char* name;
  int iofs;
  float fwd, aft;  // dsifs(2,1) and dsifs(1,1) against the hull's 0.05 and 0.05
  std::string line;
};

void PrintTo(const SurfaceMismatch& m, std::ostream* os) { *os << m.name; }

class FloatingChecks : public ::testing::TestWithParam<SurfaceMismatch> {};

TEST_P(FloatingChecks, RefuseTheFloating) {
  const SurfaceMismatch& m = GetParam();
  Floating f;
  f.t.charvs.casnam.assign("run3");
  wigley(f);
  f.t.logics.lsurf = true;
  f.t.isizes.iofs = m.iofs, f.t.isizes.jofs = 5;
  f.float_at({});
  f.t.isizes.iofs = m.iofs;
  f.t.rclust.dsifs(2, 1) = m.fwd;
  f.t.rclust.dsifs(1, 1) = m.aft;
  Reals2 pnhl = f.per_side(ptr::mpnhl);
  pnhl(3, 2) = 9.0f;
  const std::string before = f.output();
  EXPECT_EQ(hfloat(f.t, "test"), Step::failed);
  EXPECT_EQ(f.output().substr(before.size()), m.line + "\n");
  EXPECT_EQ(pnhl(3, 2), 9.0f);
}

const float kLastBit = std::nextafter(0.05f, 1.0f);
const SurfaceMismatch kMismatches[] = {
    {"Counts", 19, 0.05f, 0.05f, " run3: error in hfloat, iohl=   21 iofs=   19 iohl=iofs is required"},
    {"BowSpacingInTheLastBit", 21, kLastBit, 0.05f,
     " run3: error in hfloat, dsihl(1,1)=  5.00000007E-02 dsifs(2,1)=  5.00000045E-02 dsihl(1,1)=dsifs(2,1) is required"},
    {"SternSpacing", 21, 0.05f, 0.04f,
     " run3: error in hfloat, dsihl(2,1)=  5.00000007E-02 dsifs(1,1)=  3.99999991E-02 dsihl(2,1)=dsifs(1,1) is required"},
};

INSTANTIATE_TEST_SUITE_P(Table, FloatingChecks, ::testing::ValuesIn(kMismatches),
                         [](const auto& i) { return std::string(i.param.name); });

// The surface's heights enter the hull in reversed i order; a cut that
// fails ends the floating with its line.
TEST(Floating, TheSurfaceHeightsEnterReversedAndAFailedCutEndsTheFloating) {
  Floating f;
  f.t.charvs.casnam.assign("c1");
  wigley(f);
  f.t.logics.lsurf = true;
  f.t.isizes.iofs = 21, f.t.isizes.jofs = 5;
  f.float_at({});
  f.t.rclust.dsifs(2, 1) = f.t.rclust.dsihl(1, 1);
  f.t.rclust.dsifs(1, 1) = f.t.rclust.dsihl(2, 1);
  f.t.iconst.nonlin = 1;
  shared::View<float, 3> pnfs = f.t.reals(ptr::mpnfs.side(1), 21, 5, 2);
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 21; ++i) pnfs(i, 1, s) = 5.0f + static_cast<float>(i + 100 * s);  // below the keel
  const std::string before = f.output();
  EXPECT_EQ(hfloat(f.t, "test"), Step::failed);
  const Reals2 pnhl = f.per_side(ptr::mpnhl);
  for (int s = 1; s <= 2; ++s)
    for (int i = 1; i <= 21; ++i) EXPECT_EQ(pnhl(i, s), pnfs(22 - i, 1, s));
  const std::vector<std::string> out = lines_of(f.output().substr(before.size()));
  EXPECT_EQ(out.front(), " c1: error in hslice, no starting intersection was found");
  EXPECT_EQ(out[out.size() - 2], " c1: exiting slices due to error in hslice");
  EXPECT_EQ(out.back(), " c1: exiting hfloat due to error in slices");
}

}  // namespace
}  // namespace tornev::test
