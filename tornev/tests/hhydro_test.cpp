// The hull integrals of hhydro on a Wigley hull: the displaced volume of
// the faceted hull, its closed form as the grid is refined, no horizontal
// force, the centre of buoyancy, equal sides and a heel; the trimming
// polygons with appendage roots; the cases it refuses.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>

#include "boats/hydrostatics.hpp"
#include "boats/wigley.hpp"
#include "hull_fixture.hpp"
#include "floating/hull_integration/polygons.hpp"
#include "work_words.hpp"
#include "shared/arc.hpp"
#include "shared/attitude.hpp"
#include "shared/stop.hpp"

namespace tornev {
namespace {

using test::Integration;
using test::Polygon;
using test::Surface;
using test::values;
using test::Words;

// The waterline y = 0 of a placed hull database, each side from the bow
// to the stern: its crossing of every i-line and between them of every
// j-line, as the hull cut leaves it. Side 1 lies at j above the keel line.
std::array<Polygon, 2> waterline(const Surface& g) {
  const int jc = (g.jmax() + 1) / 2;
  std::array<Polygon, 2> w;
  for (int s = 1; s <= 2; ++s) {
    const int step = s == 1 ? 1 : -1;
    auto eta_on = [&](int i) {
      for (int j = jc; j != (s == 1 ? g.jmax() : 1); j += step) {
        const double y0 = g.net.y(i, j), y1 = g.net.y(i, j + step);
        if (y0 >= 0.0 && y1 <= 0.0 && y0 != y1) return j + step * (y0 / (y0 - y1));
      }
      ADD_FAILURE() << "no waterline on i-line " << i;
      return static_cast<double>(jc);
    };
    Polygon& p = w[s - 1];
    double e = eta_on(1);
    p.add(g, 1.0, e);
    for (int i = 1; i < g.imax(); ++i) {
      const double next = eta_on(i + 1);
      // The j-lines the cut crosses between the two i-lines.
      const double lo = std::min(e, next), hi = std::max(e, next);
      std::vector<double> lines;
      for (double l = std::floor(lo) + 1; l < hi; l += 1) lines.push_back(l);
      if (next < e) std::reverse(lines.begin(), lines.end());
      for (double l : lines) {
        const int j = static_cast<int>(l);
        const double y0 = g.net.y(i, j), y1 = g.net.y(i + 1, j);
        p.add(g, i + y0 / (y0 - y1), l);
      }
      p.add(g, i + 1.0, next);
      e = next;
    }
  }
  return w;
}

// A hull database at an attitude in the work array, with its waterline
// cut and any root cuts, ready for hhydro.
struct WettedHull {
  Integration f;
  State& t = f.t;
  Surface hull;
  Words words{t};

  explicit WettedHull(boats::Network db) : hull(std::move(db)) {
    t.logics.lhull = true;
    t.isizes.iihl = hull.imax();
    t.isizes.jihl = hull.jmax();
    t.rconst.xlboat = 10.0f;
  }

  // The database and the cuts into the work array; the trimming arrays
  // hold idhtrm points of each side.
  void lay_out(const std::array<Polygon, 2>& wl, int idhtrm = 0) {
    ISizes& s = t.isizes;
    const int n = hull.imax() * hull.jmax();
    words.place(ptr::mxchdb, n);
    words.place(ptr::mychdb, n);
    words.place(ptr::mzchdb, n);
    auto db = [&](Pointer p) { return t.reals(p.side(1), s.iihl, s.jihl); };
    for (int j = 1; j <= s.jihl; ++j)
      for (int i = 1; i <= s.iihl; ++i) {
        db(ptr::mxchdb)(i, j) = hull.net.x(i, j);
        db(ptr::mychdb)(i, j) = hull.net.y(i, j);
        db(ptr::mzchdb)(i, j) = hull.net.z(i, j);
      }
    s.idcuts = std::max(wl[0].n(), wl[1].n()) + 2;
    put_cut(wl, s.idcuts, {ptr::mxiwl, ptr::myiwl, ptr::mziwl, ptr::mxsiwl, ptr::metiwl}, s.ncuts);
    s.idhtrm = idhtrm > 0 ? idhtrm : s.idcuts + hull.imax() + hull.jmax() + s.idkcut + s.idfcut + s.idrcut;
    for (Pointer p : {ptr::mxhtrm, ptr::myhtrm, ptr::mzhtrm, ptr::mshtrm, ptr::mxshtrm, ptr::methtrm})
      words.place(p, s.idhtrm);
  }
  void put_cut(const std::array<Polygon, 2>& c, std::int32_t bound, std::array<Pointer, 5> at,
               Small<std::int32_t, 2>& n) {
    for (Pointer p : at) words.place(p, bound);
    for (int s = 1; s <= 2; ++s) {
      const Polygon& p = c[s - 1];
      n(s) = p.n();
      const std::vector<float>* v[5] = {&p.x, &p.y, &p.z, &p.xsi, &p.eta};
      for (int q = 0; q < 5; ++q) {
        auto a = t.reals(at[q].side(1), bound, 2);
        for (int k = 1; k <= p.n(); ++k) a(k, s) = (*v[q])[k - 1];
      }
    }
  }

  // The stored polygon of side s.
  Polygon polygon(int s) {
    Polygon p;
    const std::int32_t cap = t.isizes.idhtrm;
    auto a = [&](Pointer q) { return t.reals(q.side(1), cap, 2); };
    for (int k = 1; k <= t.isizes.nhtrm(s); ++k)
      p.add(a(ptr::mxhtrm)(k, s), a(ptr::myhtrm)(k, s), a(ptr::mzhtrm)(k, s), a(ptr::mxshtrm)(k, s),
            a(ptr::methtrm)(k, s));
    return p;
  }
  std::vector<float> arc_lengths(int s) {
    const std::int32_t cap = t.isizes.idhtrm;
    auto a = t.reals(ptr::mshtrm.side(1), cap, 2);
    std::vector<float> v;
    for (int k = 1; k <= t.isizes.nhtrm(s); ++k) v.push_back(a(k, s));
    return v;
  }
};

boats::Network placed_wigley(const boats::WigleyHull& h, int imax, int jmax, float heel) {
  boats::Network db = boats::wigley_network(h, imax, jmax);
  shared::Attitude a;
  a.heel = heel;
  shared::Grid g{db.x.view(), db.y.view(), db.z.view(), imax, jmax};
  shared::heels(a, g);
  return db;
}

// The centre of buoyancy in the plane of the waterline from the moments
// about the reference point of an upward force.
struct Centre {
  double x, z;
};
Centre centre(const HullSums& r, const shared::Point& ref) {
  return {ref.x + static_cast<double>(r.mz) / r.fy, ref.z - static_cast<double>(r.mx) / r.fy};
}

TEST(Hhydro, UprightWigleyHullDisplacesItsFacetedVolume) {
  const boats::WigleyHull h;
  WettedHull w(placed_wigley(h, 41, 21, 0.0f));
  w.lay_out(waterline(w.hull));
  const shared::Point ref{5.0f, 0.0f, 0.0f};
  const HullSums r = hhydro(w.t, ref).sums;
  EXPECT_EQ(w.f.output(), "");
  const double rho_g = w.t.rconst.grav * w.t.rconst.density;
  const boats::Hydrostatics facets = boats::facet_hydrostatics(w.hull.grid(), 0.0);
  // Upward: y points down.
  EXPECT_NEAR(-r.fy / rho_g, facets.volume, 1.0e-6 * facets.volume);
  EXPECT_NEAR(r.fx, 0.0, 1.0e-6 * std::fabs(r.fy));
  EXPECT_NEAR(r.fz, 0.0, 1.0e-6 * std::fabs(r.fy));
  const Centre b = centre(r, ref);
  EXPECT_NEAR(b.x, h.length / 2, 1.0e-6 * h.length);
  EXPECT_NEAR(b.z, 0.0, 1.0e-6 * h.length);
  // The bilinear panels against the faceted ones.
  EXPECT_NEAR(r.area, facets.wetted_area, 5.0e-4 * facets.wetted_area);
  EXPECT_FLOAT_EQ(w.t.rconst.xwethl, h.length);

  // The two sides give the same area, each positive; the stored polygons
  // are those built, side 2 still in its built order with the arc lengths
  // of that order.
  std::array<float, 2> area{};
  for (int s = 1; s <= 2; ++s) {
    Polygon p = w.polygon(s);
    if (s == 2) p = p.reversed();
    Sweeps sw;
    area[s - 1] = trimhl0(w.t, w.hull.grid(), p.trim(), ref, sw).sums.area;
    EXPECT_GT(area[s - 1], 0.0f);
  }
  EXPECT_FLOAT_EQ(area[0], area[1]);
  const Polygon side2 = w.polygon(2);
  const std::vector<float> s2 = w.arc_lengths(2);
  std::vector<float> again(s2.size());
  shared::arc3(side2.x, side2.y, side2.z, again);
  EXPECT_EQ(s2, again);
  EXPECT_EQ(side2.xsi[0], static_cast<float>(w.hull.imax()));
  EXPECT_EQ(w.t.isizes.nhtrm(4), w.t.isizes.ncuts(2));
}

// The stored polygons after the integration are the polygons built, bit
// for bit: building them again from the same cuts, without integrating,
// gives the same words.
TEST(Hhydro, TheStoredPolygonsAreTheBuiltOnesBitForBit) {
  const boats::WigleyHull h;
  WettedHull w(placed_wigley(h, 21, 17, 4.0f));
  w.lay_out(waterline(w.hull));
  EXPECT_EQ(hhydro(w.t, {5.0f, 0.0f, 0.0f}).step, Step::done);
  ASSERT_EQ(w.f.output(), "");
  const ISizes& s = w.t.isizes;
  const std::int32_t cap = s.idhtrm;
  const std::array<Pointer, 6> arrays{ptr::mxhtrm, ptr::myhtrm, ptr::mzhtrm, ptr::mshtrm, ptr::mxshtrm, ptr::methtrm};
  auto words = [&] {
    std::vector<std::uint32_t> v;
    for (Pointer p : arrays) {
      auto a = w.t.reals(p.side(1), cap, 2);
      for (int side = 1; side <= 2; ++side)
        for (int k = 1; k <= s.nhtrm(side); ++k) v.push_back(std::bit_cast<std::uint32_t>(a(k, side)));
    }
    return v;
  };
  const std::vector<std::uint32_t> stored = words();
  const Small<std::int32_t, 16> counts = s.nhtrm;

  hull::WettedBoundary b;
  b.hull = shared::ConstGrid{w.t.reals(ptr::mxchdb.side(1), s.iihl, s.jihl), w.t.reals(ptr::mychdb.side(1), s.iihl, s.jihl),
                             w.t.reals(ptr::mzchdb.side(1), s.iihl, s.jihl), s.iihl, s.jihl};
  auto cut = [&](Pointer p) { return shared::View2<const float>(w.t.reals(p.side(1), s.idcuts, 2)); };
  b.waterline = {cut(ptr::mxiwl), cut(ptr::myiwl), cut(ptr::mziwl), cut(ptr::mxsiwl), cut(ptr::metiwl), s.ncuts};
  auto trim = [&](Pointer p) { return w.t.reals(p.side(1), cap, 2); };
  hull::trimming_polygons(w.t, b, {trim(arrays[0]), trim(arrays[1]), trim(arrays[2]), trim(arrays[3]),
                                   trim(arrays[4]), trim(arrays[5])});
  for (int k = 1; k <= 16; ++k) EXPECT_EQ(s.nhtrm(k), counts(k)) << k;
  EXPECT_EQ(words(), stored);
}

TEST(Hhydro, TheFacetedVolumeTendsToTheClosedFormAsTheGridIsRefined) {
  const boats::WigleyHull h;
  const double exact = 4.0 / 9.0 * h.length * h.beam * h.draught;
  double last = 1.0;
  for (auto [ni, nj] : {std::pair{11, 9}, {21, 17}, {41, 33}, {81, 65}}) {
    SCOPED_TRACE(ni);
    WettedHull w(placed_wigley(h, ni, nj, 0.0f));
    w.lay_out(waterline(w.hull));
    const HullSums r = hhydro(w.t, {5.0f, 0.0f, 0.0f}).sums;
    const double error = std::fabs(-r.fy / (w.t.rconst.grav * w.t.rconst.density) / exact - 1.0);
    EXPECT_LT(error, 0.3 * last);  // second order: a quarter at each halving
    last = error;
  }
  EXPECT_LT(last, 1.2e-3);
}

// The wetted hull closed by its waterplane is a body: turned on its side
// and sunk, its pressure force is its buoyancy, acting through its centre
// of volume, whose depth below the waterline becomes the transverse lever.
TEST(Hhydro, TheCentreOfBuoyancyLiesAmidshipsAtThreeEighthsOfTheDraught) {
  const boats::WigleyHull h;
  const boats::Network upright = boats::wigley_network(h, 41, 33);
  const int jc = 17;
  int jw = 0;
  for (int j = jc; j <= 33; ++j)
    if (upright.y(1, j) == 0.0f) jw = j;
  ASSERT_GT(jw, jc);
  const double depth = 2.0;
  // Body (x, y, z) to (x, depth + z, y): the body's depth is the new z.
  auto turned = [&](boats::Vec3 p) { return boats::Vec3{p.x, depth + p.z, p.y}; };
  const Surface hull(41, 33, [&](int i, int j) { return turned(upright.point(i, j)); });
  // The waterplane from the port waterline (j = 1) to the starboard one.
  const Surface lid(41, 2, [&](int i, int j) { return turned(upright.point(i, j == 1 ? jw : 34 - jw)); });
  Integration f;
  f.t.rconst.xlboat = 10.0f;
  const shared::Point ref{0, 0, 0};
  Sweeps a, b;
  const HullSums r1 = trimhl0(f.t, hull.grid(), test::rectangle(hull, 1, 41, 34 - jw, jw, false).trim(), ref, a).sums;
  const HullSums r2 = trimhl0(f.t, lid.grid(), test::rectangle(lid, 1, 41, 1, 2, false).trim(), ref, b).sums;
  const double fy = r1.fy + r2.fy, fx = r1.fx + r2.fx, fz = r1.fz + r2.fz;
  const double mx = r1.mx + r2.mx, mz = r1.mz + r2.mz;
  const boats::Hydrostatics facets = boats::facet_hydrostatics(upright.grid(), 0.0);
  const double rho_g = f.t.rconst.grav * f.t.rconst.density;
  EXPECT_NEAR(std::fabs(fy) / rho_g, facets.volume, 1.0e-5 * facets.volume);
  EXPECT_NEAR(fx, 0.0, 1.0e-5 * std::fabs(fy));
  EXPECT_NEAR(fz, 0.0, 1.0e-5 * std::fabs(fy));
  EXPECT_NEAR(mz / fy, h.length / 2, 1.0e-5 * h.length);
  EXPECT_NEAR(-mx / fy, facets.buoyancy.y, 1.0e-4 * h.draught);
  EXPECT_NEAR(-mx / fy, 3.0 / 8.0 * h.draught, 2.0e-3 * h.draught);
}

// Heeled, the hull immerses one side and raises the other; the line of
// action of the buoyancy crosses the centreplane at the metacentre, BM =
// I/V above the upright centre of buoyancy at 3T/8, so that the centre of
// buoyancy lies on the low side of the centreplane.
TEST(Hhydro, AHeelMovesTheCentreOfBuoyancyToTheLowSide) {
  const boats::WigleyHull h;
  for (float heel : {3.0f, -3.0f}) {
    SCOPED_TRACE(heel);
    WettedHull w(placed_wigley(h, 41, 33, heel));
    w.lay_out(waterline(w.hull));
    const shared::Point ref{0, 0, 0};
    const HullSums r = hhydro(w.t, ref).sums;
    EXPECT_EQ(w.f.output(), "");
    const double phi = heel * std::acos(-1.0) / 180.0;
    // The low side: the deck edge lies lower (larger y) there.
    const double low = w.hull.net.y(21, 33) > w.hull.net.y(21, 1) ? w.hull.net.z(21, 33) : w.hull.net.z(21, 1);
    const Centre b = centre(r, ref);
    const boats::Hydrostatics upright = boats::wigley_hydrostatics(h);
    const double bm = upright.waterplane_inertia / upright.volume;
    // The faceted hull's sides are upright at the waterline: the volume stays.
    const double facets = boats::facet_hydrostatics(boats::wigley_network(h, 41, 33).grid(), 0.0).volume;
    EXPECT_NEAR(-r.fy / (w.t.rconst.grav * w.t.rconst.density), facets, 1.0e-3 * facets);
    // The depth at which the line of action meets the centreplane.
    EXPECT_NEAR(b.z / std::tan(phi), upright.buoyancy.y - bm, 0.03 * bm);
    // Body-axes z of the centre of buoyancy, at about its upright depth.
    const double body_z = b.z * std::cos(phi) - upright.buoyancy.y * std::cos(phi) * std::sin(phi);
    EXPECT_GT(body_z * low, 0.0);
  }
}

TEST(Hhydro, ASideWithFewerThanTwoWaterlinePointsFailsTheCase) {
  const boats::WigleyHull h;
  WettedHull w(placed_wigley(h, 11, 9, 0.0f));
  std::array<Polygon, 2> wl = waterline(w.hull);
  Polygon one;
  one.add(wl[1].x[4], wl[1].y[4], wl[1].z[4], wl[1].xsi[4], wl[1].eta[4]);
  wl[1] = one;
  w.lay_out(wl);
  const HullIntegral r = hhydro(w.t, {0, 0, 0});
  for (float v : values(r.sums)) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(r.step, Step::failed);
  EXPECT_EQ(w.f.output(), " case1: error in hhydro ... side 2 has    1 waterline points, at least 2 are needed\n");
}

TEST(Hhydro, MoreTrimmingPointsThanTheArraysHoldStopTheRun) {
  const boats::WigleyHull h;
  WettedHull w(placed_wigley(h, 11, 9, 0.0f));
  w.lay_out(waterline(w.hull), 12);
  int status = -1;
  try {
    static_cast<void>(hhydro(w.t, {0, 0, 0}));
  } catch (const shared::Stop& s) {
    status = s.status;
  }
  EXPECT_NE(status, 0);
  EXPECT_NE(status, -1);
  EXPECT_EQ(w.f.output(), "error in hhydro ... too many hull trimming points\n");
}

// ---------------------------------------------------------------- polygons

// A database of 9 by 9 points, keel centreline j = 5, side 1 above it; x
// grows with i.
Surface box_database() {
  return Surface(9, 9, [](int i, int j) {
    return boats::Vec3{i - 1.0, 1.0 - 0.2 * std::abs(j - 5), 0.3 * (5 - j)};
  });
}

// A cut through the given grid parameters of each side, on the database.
std::array<Polygon, 2> cut_through(const Surface& g, const std::vector<std::pair<double, double>>& side1,
                                   const std::vector<std::pair<double, double>>& side2) {
  std::array<Polygon, 2> c;
  for (auto [s, e] : side1) c[0].add(g, s, e);
  for (auto [s, e] : side2) c[1].add(g, s, e);
  return c;
}

// The waterline of each side along j-line 8 (side 1) and 2 (side 2) from
// the bow line to the stern line.
std::array<Polygon, 2> straight_waterline(const Surface& g) {
  std::vector<std::pair<double, double>> a, b;
  for (int i = 1; i <= 9; ++i) {
    a.emplace_back(i, 8);
    b.emplace_back(i, 2);
  }
  return cut_through(g, a, b);
}

std::vector<std::pair<float, float>> parameters(const Polygon& p) {
  std::vector<std::pair<float, float>> v;
  for (int k = 0; k < p.n(); ++k) v.emplace_back(p.xsi[k], p.eta[k]);
  return v;
}

struct Markers {
  int count, waterline, fr1, fr2, kl1, kl2, rd1, rd2;
};
Markers markers(const State& t, int s) {
  auto m = [&](int k) { return t.isizes.nhtrm(k + s); };
  return {m(0), m(2), m(4), m(6), m(8), m(10), m(12), m(14)};
}

// Without appendages: the waterline from its stern end, the bow line down
// to the keel, the keel line, the stern line up from the keel, the first
// point again.
TEST(TrimmingPolygons, WaterlineBowLineKeelLineAndSternLine) {
  WettedHull w(box_database().net);
  w.lay_out(straight_waterline(w.hull));
  EXPECT_EQ(hhydro(w.t, {0, 0, 0}).step, Step::done);
  std::vector<std::pair<float, float>> side1, side2;
  for (int i = 9; i >= 1; --i) side1.emplace_back(i, 8), side2.emplace_back(i, 2);
  for (int j : {7, 6, 5}) side1.emplace_back(1, j);
  for (int j : {3, 4, 5}) side2.emplace_back(1, j);
  for (int i = 2; i <= 9; ++i) side1.emplace_back(i, 5), side2.emplace_back(i, 5);
  for (int j : {6, 7}) side1.emplace_back(9, j);
  for (int j : {4, 3}) side2.emplace_back(9, j);
  side1.emplace_back(9, 8);
  side2.emplace_back(9, 2);
  EXPECT_EQ(parameters(w.polygon(1)), side1);
  EXPECT_EQ(parameters(w.polygon(2)), side2);
  for (int s = 1; s <= 2; ++s) {
    const Markers m = markers(w.t, s);
    EXPECT_EQ(m.count, 23);
    EXPECT_EQ(m.waterline, 9);
    for (int v : {m.fr1, m.fr2, m.kl1, m.kl2, m.rd1, m.rd2}) EXPECT_EQ(v, 0);
  }
  // The wetted area is the database between the waterlines, the four sides alike.
  const double rows = 3 * std::hypot(0.2, 0.3);
  EXPECT_NEAR(hhydro(w.t, {0, 0, 0}).sums.area, 2 * 8 * rows, 1.0e-5);
}

// Waterline ends on the bow line: at the keel no bow-line points; on a
// j-line the bow line starts one line on; off the bow line none, the keel
// line starting at the next whole i.
TEST(TrimmingPolygons, WhereTheWaterlineMeetsTheBowLine) {
  struct Case {
    const char* name;
    std::pair<double, double> bow;
    std::vector<std::pair<float, float>> after;  // the points after the waterline, up to the keel line's second point
  };
  const Case cases[] = {
      {"at the keel", {1.0, 5.0}, {{2, 5}, {3, 5}}},
      {"between j-lines", {1.0, 6.5}, {{1, 6}, {1, 5}, {2, 5}}},
      {"off the bow line", {1.5, 7.0}, {{2, 5}, {3, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface g = box_database();
    std::vector<std::pair<double, double>> a{c.bow}, b{{c.bow.first, 10.0 - c.bow.second}};
    for (int i = 2; i <= 9; ++i) {
      a.emplace_back(i, 8);
      b.emplace_back(i, 2);
    }
    WettedHull w(g.net);
    w.lay_out(cut_through(g, a, b));
    EXPECT_EQ(hhydro(w.t, {0, 0, 0}).step, Step::done);
    const auto p = parameters(w.polygon(1));
    const std::vector<std::pair<float, float>> after(p.begin() + 9, p.begin() + 9 + static_cast<long>(c.after.size()));
    EXPECT_EQ(after, c.after);
  }
}

// The roots of the appendages. The forward rudder crosses the waterline on
// side 1 (its part follows the waterline there) and is inserted into the
// keel line on side 2; the rudder crosses it on side 2 and is inserted on
// side 1; the keel, whose range holds no keel-line point, goes between two
// of them. An insertion moves the markers of a crossing rudder behind it.
TEST(TrimmingPolygons, AppendageRootsTakeTheirPlaceInTheKeelLine) {
  using P = std::vector<std::pair<double, double>>;
  const Surface g = box_database();
  WettedHull w(g.net);
  State& t = w.t;
  t.logics.lfrud = t.logics.lkeel = t.logics.lrudr = true;
  t.breaks.lsegfr(1) = 1;
  t.breaks.segfr(1, 1) = 1.4f;
  t.breaks.lsegrd(2) = 1;
  t.breaks.segrd(2, 1) = 1.6f;
  ISizes& s = t.isizes;
  s.idfcut = s.idkcut = s.idrcut = 6;
  w.put_cut(cut_through(g, P{{1.2, 6.8}, {1.5, 6.0}, {2.0, 5.4}, {2.5, 5.0}}, P{{1.5, 5.0}, {2.0, 5.0}, {2.5, 5.0}}), 6,
            {ptr::mxhfc, ptr::myhfc, ptr::mzhfc, ptr::mxshft, ptr::methft}, s.nfcut);
  w.put_cut(cut_through(g, P{{4.2, 5.0}, {4.8, 5.0}}, P{{4.2, 5.0}, {4.8, 5.0}}), 6,
            {ptr::mxhkc, ptr::myhkc, ptr::mzhkc, ptr::mxshkt, ptr::methkt}, s.nkcut);
  w.put_cut(cut_through(g, P{{7.5, 5.0}, {8.5, 5.0}}, P{{7.5, 5.0}, {8.2, 2.0}}), 6,
            {ptr::mxhrc, ptr::myhrc, ptr::mzhrc, ptr::mxshrt, ptr::methrt}, s.nrcut);
  P wl1{{1.2, 6.8}}, wl2;
  for (int i = 2; i <= 9; ++i) wl1.emplace_back(i, 8);
  for (int i = 1; i <= 8; ++i) wl2.emplace_back(i, 2);
  wl2.emplace_back(8.1, 3.0);
  w.lay_out(cut_through(g, wl1, wl2));
  EXPECT_EQ(hhydro(t, {0, 0, 0}).step, Step::done);
  EXPECT_EQ(w.f.output(), "");

  using Q = std::vector<std::pair<float, float>>;
  const Q side1 = {{1.5f, 6}, {2, 5.4f}, {2.5f, 5}, {3, 5},    {4, 5},    {4.2f, 5}, {4.8f, 5}, {5, 5},
                   {6, 5},    {7, 5},    {7.5f, 5}, {8.5f, 5}, {9, 5},    {9, 6},    {9, 7},    {9, 8}};
  const Q side2 = {{1, 3},    {1, 4},    {1, 5}, {1.5f, 5}, {2, 5},    {2.5f, 5}, {3, 5},   {4, 5},
                   {4.2f, 5}, {4.8f, 5}, {5, 5}, {6, 5},    {7, 5},    {7.5f, 5}, {8.1f, 3}};
  const Q p1 = parameters(w.polygon(1)), p2 = parameters(w.polygon(2));
  EXPECT_EQ(Q(p1.begin() + 9, p1.end()), side1);
  EXPECT_EQ(Q(p2.begin() + 9, p2.end()), side2);
  const Markers m1 = markers(t, 1), m2 = markers(t, 2);
  EXPECT_EQ(m1.count, 25);
  EXPECT_EQ(m1.waterline, 9);
  EXPECT_EQ(m1.fr1, 9);  // the point before the root's part
  EXPECT_EQ(m1.fr2, 12);
  EXPECT_EQ(m1.kl1, 15);
  EXPECT_EQ(m1.kl2, 16);
  EXPECT_EQ(m1.rd1, 20);
  EXPECT_EQ(m1.rd2, 21);
  EXPECT_EQ(m2.count, 24);
  EXPECT_EQ(m2.waterline, 9);
  EXPECT_EQ(m2.fr1, 13);
  EXPECT_EQ(m2.fr2, 15);
  EXPECT_EQ(m2.kl1, 18);
  EXPECT_EQ(m2.kl2, 19);
  EXPECT_EQ(m2.rd1, 23);  // its root point and the closing point, moved by both insertions
  EXPECT_EQ(m2.rd2, 24);
}

}  // namespace
}  // namespace tornev
