// The wake axes against a construction of their own in double precision:
// the boat placed at its attitude, its centreplane, the line in which that
// plane meets the still water surface and the foot of the boat point
// (xrp, 0, 0) on it; over a table of attitudes, forward, back and the
// distances between points; the attitudes with a closed form; the calls
// that change nothing; and the attitude that has no wake axes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

#include "phases.hpp"
#include "appendages/wake_axes/wkaxes.hpp"
#include "shared/vec3.hpp"
#include "work_words.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev {
namespace {

using shared::Vec3d;
Vec3d unit(Vec3d a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

struct Attitude {
  float heel, trim, sink, xrp, yrp, zrp, xlboat;
};
void PrintTo(const Attitude& a, std::ostream* os) {
  *os << "heel " << a.heel << " trim " << a.trim << " sink " << a.sink << " at (" << a.xrp << ", " << a.yrp << ", "
      << a.zrp << ")";
}

// The wake axes built from the placed boat: n the boat's transverse axis,
// d the still water line in its centreplane (aft), e the depth direction
// in that plane (down), o the foot of the boat point (xrp, 0, 0) on the
// line, c a point of the centreplane.
struct Construction {
  Attitude a;
  Vec3d n, d, e, o, c;

  explicit Construction(const Attitude& at) : a(at) {
    n = turn({0, 0, 1});
    c = place({a.xrp, a.yrp, 0});
    d = unit({n.z, 0, -n.x});
    e = cross(n, d);
    if (e.y < 0) e = -1.0 * e;
    const Vec3d b = place({a.xrp, 0, 0});
    o = b - (b.y / e.y) * e;
  }
  // A vector turned by the heel, then the trim.
  Vec3d turn(Vec3d v) const {
    const double h = a.heel * M_PI / 180, t = a.trim * M_PI / 180;
    const Vec3d p{v.x, v.y * std::cos(h) - v.z * std::sin(h), v.y * std::sin(h) + v.z * std::cos(h)};
    return {p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t), p.z};
  }
  // A point of the boat's own axes placed at the attitude.
  Vec3d place(Vec3d p) const {
    const Vec3d r{a.xrp, a.yrp, a.zrp};
    return r + turn(p - r) + Vec3d{0, a.sink, 0};
  }
  // A global point in wake axes.
  Vec3d wake(Vec3d g) const {
    const double z = dot(g - c, n);
    const Vec3d in_plane = g - z * n;
    return {a.xrp + dot(in_plane - o, d), dot(in_plane - o, e), z};
  }
};

const Attitude kAttitudes[] = {
    {0, 0, 0, 5, 0.3f, 0, 10},          {0, 0, 0.4f, 18.3f, 1.48f, 0.2f, 30.9f},
    {20, 0, 0.1f, 5, 0.2f, 0, 10},      {-60, 5, 0.2f, 18.3f, 1.48f, 0, 30.9f},
    {60, -10, -0.4f, 4, -0.5f, 0.3f, 10}, {35, 10, 1.0f, 0, 0, 0, 2},
    {-15, -3, 0, 100, 3, -1, 250},      {45, 2, 0.05f, 18.3f, 1.48f, 0, 30.9f},
};

class WakeAxesAttitudes : public ::testing::TestWithParam<Attitude> {};

TEST_P(WakeAxesAttitudes, MatchTheConstructionReturnAndKeepDistances) {
  const Attitude a = GetParam();
  RConst r{};
  r.heel = a.heel, r.trim = a.trim, r.sink = a.sink, r.xrp = a.xrp, r.yrp = a.yrp, r.zrp = a.zrp;
  const WakeAxes axes = wake_axes(r);
  ASSERT_TRUE(axes.defined());
  const Construction k(a);

  // Points over the boat's extent about the reference point, on a grid of
  // 7 by 5 with a leading dimension of 9.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  const int ni = 7, nj = 5;
  shared::Array<float, 2> x, y, z;
  for (auto* v : {&x, &y, &z}) v->allocate(9, nj);
  std::vector<Vec3d> global;
  double scale = a.xlboat;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      x(i, j) = a.xrp + a.xlboat * u(rng), y(i, j) = a.yrp + 0.2f * a.xlboat * u(rng);
      z(i, j) = a.zrp + 0.3f * a.xlboat * u(rng);
      global.push_back({x(i, j), y(i, j), z(i, j)});
      scale = std::max({scale, std::fabs(global.back().x), std::fabs(global.back().y), std::fabs(global.back().z)});
    }
  shared::Grid g{x.view(), y.view(), z.view(), ni, nj};
  // Turned from a copy into other arrays, of the same leading dimension and
  // of none to spare: the digits of the grid turned in place.
  const shared::Array<float, 2> x0 = x, y0 = y, z0 = z;
  shared::Array<float, 2> xo, yo, zo, xt, yt, zt;
  for (auto* v : {&xo, &yo, &zo}) v->allocate(9, nj);
  for (auto* v : {&xt, &yt, &zt}) v->allocate(ni, nj);
  wkaxes(axes, shared::ConstGrid{x0.view(), y0.view(), z0.view(), ni, nj}, shared::Grid{xo.view(), yo.view(), zo.view(), ni, nj},
         +1);
  copy2d(shared::ConstGrid{x0.view(), y0.view(), z0.view(), ni, nj}, shared::Grid{xt.view(), yt.view(), zt.view(), ni, nj});
  wkaxes(axes, shared::Grid{xt.view(), yt.view(), zt.view(), ni, nj}, +1);
  wkaxes(axes, g, +1);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      EXPECT_EQ(xo(i, j), x(i, j));
      EXPECT_EQ(yo(i, j), y(i, j));
      EXPECT_EQ(zo(i, j), z(i, j));
      EXPECT_EQ(xt(i, j), x(i, j));
      EXPECT_EQ(yt(i, j), y(i, j));
      EXPECT_EQ(zt(i, j), z(i, j));
    }
  const double tol = 1.0e-5 * scale;
  std::vector<Vec3d> wake;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const Vec3d want = k.wake(global[static_cast<std::size_t>((j - 1) * ni + i - 1)]);
      EXPECT_NEAR(x(i, j), want.x, tol) << i << " " << j;
      EXPECT_NEAR(y(i, j), want.y, tol) << i << " " << j;
      EXPECT_NEAR(z(i, j), want.z, tol) << i << " " << j;
      wake.push_back({x(i, j), y(i, j), z(i, j)});
      // One point alone gives the grid's digits.
      Vec3d p = global[wake.size() - 1];
      float px = static_cast<float>(p.x), py = static_cast<float>(p.y), pz = static_cast<float>(p.z);
      wkaxes(axes, px, py, pz, +1);
      EXPECT_EQ(px, x(i, j));
      EXPECT_EQ(py, y(i, j));
      EXPECT_EQ(pz, z(i, j));
    }
  // A rigid turn: the distances between the points are kept.
  for (std::size_t m = 1; m < global.size(); ++m) {
    const Vec3d a0 = global[m] - global[m - 1], b0 = wake[m] - wake[m - 1];
    EXPECT_NEAR(std::sqrt(dot(b0, b0)), std::sqrt(dot(a0, a0)), tol) << m;
  }
  // The centreplane lies at z = 0, its still water line at y = 0.
  for (const Vec3d p : {Vec3d{a.xrp - 3, 0, 0}, Vec3d{a.xrp + 2, 0.5, 0}}) {
    const Vec3d q = k.place(p);
    float px = static_cast<float>(q.x), py = static_cast<float>(q.y), pz = static_cast<float>(q.z);
    wkaxes(axes, px, py, pz, +1);
    EXPECT_NEAR(pz, 0.0f, tol);
  }
  const Vec3d on_line = k.o + 4.0 * k.d;
  float lx = static_cast<float>(on_line.x), ly = static_cast<float>(on_line.y), lz = static_cast<float>(on_line.z);
  wkaxes(axes, lx, ly, lz, +1);
  EXPECT_NEAR(ly, 0.0f, tol);
  EXPECT_NEAR(lx, a.xrp + 4.0f, tol);

  // And back.
  wkaxes(axes, g, -1);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const Vec3d want = global[static_cast<std::size_t>((j - 1) * ni + i - 1)];
      EXPECT_NEAR(x(i, j), want.x, tol);
      EXPECT_NEAR(y(i, j), want.y, tol);
      EXPECT_NEAR(z(i, j), want.z, tol);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WakeAxesAttitudes, ::testing::ValuesIn(kAttitudes));

TEST(WakeAxes, ClosedFormsOfAnUprightBoat) {
  RConst r{};
  r.xrp = 5.0f, r.yrp = 0.5f, r.zrp = 0.25f, r.sink = 0.3f;
  const float scale = 10.0f, tol = 1.0e-5f * scale;
  const float points[][3] = {{0, 0, 0}, {10, 0.6f, -0.5f}, {-2, -1, 3}, {7.5f, 0.1f, 0.4f}};
  // Level: the global axes whatever the sink.
  for (const auto& q : points) {
    float x = q[0], y = q[1], z = q[2];
    wkaxes(wake_axes(r), x, y, z, +1);
    EXPECT_NEAR(x, q[0], tol);
    EXPECT_NEAR(y, q[1], tol);
    EXPECT_NEAR(z, q[2], tol);
  }
  // Trimmed 3 degrees: x shifts by -yrp sin(3 degrees) alone.
  r.trim = 3.0f, r.sink = 0.0f;
  const WakeAxes a = wake_axes(r);
  const float shift = -0.5f * static_cast<float>(std::sin(3.0 * M_PI / 180));
  for (const auto& q : points) {
    float x = q[0], y = q[1], z = q[2];
    wkaxes(a, x, y, z, +1);
    EXPECT_NEAR(x, q[0] + shift, tol);
    EXPECT_NEAR(y, q[1], tol);
    EXPECT_NEAR(z, q[2], tol);
  }
}

TEST(WakeAxes, NoDirectionOrNoPointsLeaveTheArraysBitForBit) {
  RConst r{};
  r.heel = 25.0f, r.trim = -4.0f, r.sink = 0.2f, r.xrp = 3.0f, r.yrp = 0.4f;
  const WakeAxes a = wake_axes(r);
  shared::Array<float, 2> x, y, z;
  for (auto* v : {&x, &y, &z}) v->allocate(4, 3);
  for (int k = 1; k <= 12; ++k) x.data()[k - 1] = 0.1f * k, y.data()[k - 1] = -0.3f * k, z.data()[k - 1] = 0.7f * k;
  const shared::Array<float, 2> x0 = x, y0 = y, z0 = z;
  for (auto [idir, ni, nj] : {std::tuple{0, 4, 3}, {1, 0, 3}, {-1, 4, 0}, {1, -1, 3}, {-1, 4, -2}}) {
    wkaxes(a, shared::Grid{x.view(), y.view(), z.view(), ni, nj}, idir);
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(x.data()[k], x0.data()[k]) << idir << ni << nj;
      EXPECT_EQ(y.data()[k], y0.data()[k]);
      EXPECT_EQ(z.data()[k], z0.data()[k]);
    }
  }
  float px = 1, py = 2, pz = 3;
  wkaxes(a, px, py, pz, 0);
  EXPECT_EQ(px, 1.0f);
  EXPECT_EQ(py, 2.0f);
  EXPECT_EQ(pz, 3.0f);
}

// The sample yacht's pass run in this process, its networks' grids filled
// with points over the boat's extent and turned at a heel, trim and sink:
// every network present gets its copy in wake axes, each side and face, the
// global grids stay bit for bit, the absent bulb base's copy is not
// touched, and toglob brings the foils back.
TEST(Towake, TheSampleYachtsNetworksInWakeAxesAndItsFoilsBack) {
  test::YachtPass p;
  State& t = *p.state;
  ASSERT_EQ(execute(t), 0) << p.output();
  RConst& r = t.rconst;
  t.iconst.nside = 2;
  r.heel = 15.0f, r.trim = 2.5f, r.sink = 0.05f;
  const Construction k({r.heel, r.trim, r.sink, r.xrp, r.yrp, r.zrp, r.xlboat});
  const ISizes& s = t.isizes;
  struct Net {
    const char* name;
    bool on;
    Pointer x, y, z, xw, yw, zw;
    int ni, nj;
    bool foil;
  };
  namespace q = ptr;
  const Net nets[] = {
      {"surf", t.logics.lsurf, q::mxfs, q::myfs, q::mzfs, q::mxfsw, q::myfsw, q::mzfsw, s.iofs, s.jofs, false},
      {"hull", t.logics.lhull, q::mxhl, q::myhl, q::mzhl, q::mxhlw, q::myhlw, q::mzhlw, s.iohl, s.johl, false},
      {"keel db", t.logics.lkeel, q::mxckl, q::myckl, q::mzckl, q::mxcklw, q::mycklw, q::mzcklw, (s.iikl + 1) / 2,
       s.jikl, false},
      {"keel", t.logics.lkeel, q::mxkl, q::mykl, q::mzkl, q::mxklw, q::myklw, q::mzklw, s.iokl, s.jokl, true},
      {"bulb", t.logics.lbulb, q::mxbl, q::mybl, q::mzbl, q::mxblw, q::myblw, q::mzblw, s.iobl, s.jobl, false},
      {"rudr db", t.logics.lrudr, q::mxcrd, q::mycrd, q::mzcrd, q::mxcrdw, q::mycrdw, q::mzcrdw, (s.iird + 1) / 2,
       s.jird, false},
      {"rudr", t.logics.lrudr, q::mxrd, q::myrd, q::mzrd, q::mxrdw, q::myrdw, q::mzrdw, s.iord, s.jord, true},
      {"frud db", t.logics.lfrud, q::mxcfr, q::mycfr, q::mzcfr, q::mxcfrw, q::mycfrw, q::mzcfrw, (s.iifr + 1) / 2,
       s.jifr, false},
      {"frud", t.logics.lfrud, q::mxfr, q::myfr, q::mzfr, q::mxfrw, q::myfrw, q::mzfrw, s.iofr, s.jofr, true},
      {"wing", t.logics.lwing, q::mxwg, q::mywg, q::mzwg, q::mxwgw, q::mywgw, q::mzwgw, s.iowg, s.jowg, false},
      {"base", t.logics.lbase, q::mxbb, q::mybb, q::mzbb, q::mxbbw, q::mybbw, q::mzbbw, s.iobb, s.jobb, false},
  };
  ASSERT_FALSE(t.logics.lbase);
  // The databases' section counts are the wrapped ones, both faces.
  EXPECT_EQ(s.iikl, t.layout.keel_section);
  EXPECT_EQ(s.iird, t.layout.rudder_section);
  EXPECT_EQ(s.iifr, t.layout.frud_section);
  // The grids as points over the boat's extent, their copies a mark.
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-0.2f, 1.2f);
  const float l = r.xlboat;
  std::vector<std::vector<float>> global;
  double scale = l;
  for (const Net& n : nets) {
    ASSERT_GT(n.ni * n.nj, 0) << n.name;
    std::vector<float> g;
    for (int side = 1; side <= 2; ++side) {
      const auto at = [&](Pointer c) { return t.reals(c.side(side), n.ni, n.nj); };
      for (int j = 1; j <= n.nj; ++j)
        for (int i = 1; i <= n.ni; ++i) {
          at(n.x)(i, j) = l * u(rng), at(n.y)(i, j) = 0.2f * l * u(rng), at(n.z)(i, j) = 0.2f * l * (u(rng) - 0.5f);
          at(n.xw)(i, j) = at(n.yw)(i, j) = at(n.zw)(i, j) = 12345.0f;
          for (Pointer c : {n.x, n.y, n.z}) {
            g.push_back(at(c)(i, j));
            scale = std::max(scale, std::fabs(static_cast<double>(g.back())));
          }
        }
    }
    global.push_back(g);
  }
  t.iconst.iside = 0;
  ASSERT_EQ(towake(t), Step::done) << p.output();
  EXPECT_EQ(t.iconst.iside, t.iconst.nside + 1);
  EXPECT_EQ(t.iconst.nside, 2);
  const double tol = 1.0e-5 * scale;
  // The global grids as they were, bit for bit (then the foils back by
  // toglob, to within the tolerance).
  auto same_global = [&](bool foils_too, double within) {
    for (std::size_t m = 0; m < std::size(nets); ++m) {
      const Net& n = nets[m];
      std::size_t e = 0;
      for (int side = 1; side <= 2; ++side)
        for (int j = 1; j <= n.nj; ++j)
          for (int i = 1; i <= n.ni; ++i)
            for (Pointer c : {n.x, n.y, n.z}) {
              const float now = t.reals(c.side(side), n.ni, n.nj)(i, j), was = global[m][e++];
              if (n.foil && foils_too)
                EXPECT_NEAR(now, was, within) << n.name << " " << side << " " << i << " " << j;
              else
                EXPECT_EQ(now, was) << n.name << " " << side << " " << i << " " << j;
            }
    }
  };
  same_global(false, 0.0);
  for (std::size_t m = 0; m < std::size(nets); ++m) {
    const Net& n = nets[m];
    std::size_t e = 0;
    for (int side = 1; side <= 2; ++side)
      for (int j = 1; j <= n.nj; ++j)
        for (int i = 1; i <= n.ni; ++i) {
          const Vec3d g{global[m][e], global[m][e + 1], global[m][e + 2]};
          e += 3;
          const float xw = t.reals(n.xw.side(side), n.ni, n.nj)(i, j), yw = t.reals(n.yw.side(side), n.ni, n.nj)(i, j),
                      zw = t.reals(n.zw.side(side), n.ni, n.nj)(i, j);
          if (!n.on) {
            EXPECT_EQ(xw, 12345.0f) << n.name;
            EXPECT_EQ(yw, 12345.0f) << n.name;
            EXPECT_EQ(zw, 12345.0f) << n.name;
            continue;
          }
          const Vec3d w = k.wake(g);
          EXPECT_NEAR(xw, w.x, tol) << n.name << " " << side << " " << i << " " << j;
          EXPECT_NEAR(yw, w.y, tol) << n.name << " " << side << " " << i << " " << j;
          EXPECT_NEAR(zw, w.z, tol) << n.name << " " << side << " " << i << " " << j;
        }
  }
  // No wake was built: toglob turns no baseline back.
  const auto baseline = t.reals(ptr::mxkwb.side(1), s.ikwbmx);
  for (int i = 1; i <= s.ikwbmx; ++i) baseline(i) = 7.0f;
  t.isizes.nkwb = s.ikwbmx;
  toglob(t);
  same_global(true, tol);
  for (int i = 1; i <= s.ikwbmx; ++i) EXPECT_EQ(baseline(i), 7.0f);
}

// A hull and its wake-axes copy in a work array of its own; a heel of 90
// degrees leaves the centreplane vertical to the water: the case fails
// before any copy is made.
TEST(Towake, AHeelOfNinetyDegreesFailsTheCaseBeforeAnyCopy) {
  std::istringstream in;
  std::ostringstream out;
  State t(in, out);
  t.charvs.casnam.assign("upright");
  t.logics.lhull = true;
  t.isizes.iohl = 3, t.isizes.johl = 2;
  test::Words words{t};
  for (Pointer p : {ptr::mxhl, ptr::myhl, ptr::mzhl, ptr::mxhlw, ptr::myhlw, ptr::mzhlw}) words.place(p, 6);
  words.floor();
  t.iconst.nside = 2;
  for (int k = 1; k <= 36; ++k) t.work.reals(k, 1)(1) = 0.5f * k;
  t.rconst.heel = 90.0f;
  EXPECT_EQ(towake(t), Step::failed);
  t.out.flush();
  EXPECT_EQ(out.str(), "upright: error in towake, cos(heel)*cos(trim) = -4.3711E-08 leaves no wake axes\n");
  for (int k = 19; k <= 36; ++k) EXPECT_EQ(t.work.reals(k, 1)(1), 0.5f * k) << k;

  // At 89 degrees it turns the copies, both sides.
  t.rconst.heel = 89.0f;
  EXPECT_EQ(towake(t), Step::done);
  EXPECT_EQ(t.iconst.iside, 3);
  auto word = [&](Pointer p, int k) { return t.work.reals(t.ipoint(p.side(2)) + k - 1, 1)(1); };
  for (int k = 1; k <= 6; ++k) {
    float x = word(ptr::mxhl, k), y = word(ptr::myhl, k), z = word(ptr::mzhl, k);
    wkaxes(wake_axes(t.rconst), x, y, z, +1);
    EXPECT_EQ(word(ptr::mxhlw, k), x);
    EXPECT_EQ(word(ptr::myhlw, k), y);
    EXPECT_EQ(word(ptr::mzhlw, k), z);
  }
}

}  // namespace
}  // namespace tornev
