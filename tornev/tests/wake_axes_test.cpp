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
#include "wake_axes/wkaxes.hpp"
#include "work_words.hpp"

namespace tornev {
namespace {

struct D3 {
  double x = 0, y = 0, z = 0;
};
D3 operator+(D3 a, D3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(D3 a, D3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(double f, D3 a) { return {f * a.x, f * a.y, f * a.z}; }
double dot(D3 a, D3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 cross(D3 a, D3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
D3 unit(D3 a) { return (1.0 / std::sqrt(dot(a, a))) * a; }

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
  D3 n, d, e, o, c;

  explicit Construction(const Attitude& at) : a(at) {
    n = turn({0, 0, 1});
    c = place({a.xrp, a.yrp, 0});
    d = unit({n.z, 0, -n.x});
    e = cross(n, d);
    if (e.y < 0) e = -1.0 * e;
    const D3 b = place({a.xrp, 0, 0});
    o = b - (b.y / e.y) * e;
  }
  // A vector turned by the heel, then the trim.
  D3 turn(D3 v) const {
    const double h = a.heel * M_PI / 180, t = a.trim * M_PI / 180;
    const D3 p{v.x, v.y * std::cos(h) - v.z * std::sin(h), v.y * std::sin(h) + v.z * std::cos(h)};
    return {p.x * std::cos(t) - p.y * std::sin(t), p.x * std::sin(t) + p.y * std::cos(t), p.z};
  }
  // A point of the boat's own axes placed at the attitude.
  D3 place(D3 p) const {
    const D3 r{a.xrp, a.yrp, a.zrp};
    return r + turn(p - r) + D3{0, a.sink, 0};
  }
  // A global point in wake axes.
  D3 wake(D3 g) const {
    const double z = dot(g - c, n);
    const D3 in_plane = g - z * n;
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
  std::vector<D3> global;
  double scale = a.xlboat;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      x(i, j) = a.xrp + a.xlboat * u(rng), y(i, j) = a.yrp + 0.2f * a.xlboat * u(rng);
      z(i, j) = a.zrp + 0.3f * a.xlboat * u(rng);
      global.push_back({x(i, j), y(i, j), z(i, j)});
      scale = std::max({scale, std::fabs(global.back().x), std::fabs(global.back().y), std::fabs(global.back().z)});
    }
  shared::Grid g{x.view(), y.view(), z.view(), ni, nj};
  wkaxes(axes, g, +1);
  const double tol = 1.0e-5 * scale;
  std::vector<D3> wake;
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const D3 want = k.wake(global[static_cast<std::size_t>((j - 1) * ni + i - 1)]);
      EXPECT_NEAR(x(i, j), want.x, tol) << i << " " << j;
      EXPECT_NEAR(y(i, j), want.y, tol) << i << " " << j;
      EXPECT_NEAR(z(i, j), want.z, tol) << i << " " << j;
      wake.push_back({x(i, j), y(i, j), z(i, j)});
      // One point alone gives the grid's digits.
      D3 p = global[wake.size() - 1];
      float px = static_cast<float>(p.x), py = static_cast<float>(p.y), pz = static_cast<float>(p.z);
      wkaxes(axes, px, py, pz, +1);
      EXPECT_EQ(px, x(i, j));
      EXPECT_EQ(py, y(i, j));
      EXPECT_EQ(pz, z(i, j));
    }
  // A rigid turn: the distances between the points are kept.
  for (std::size_t m = 1; m < global.size(); ++m) {
    const D3 a0 = global[m] - global[m - 1], b0 = wake[m] - wake[m - 1];
    EXPECT_NEAR(std::sqrt(dot(b0, b0)), std::sqrt(dot(a0, a0)), tol) << m;
  }
  // The centreplane lies at z = 0, its still water line at y = 0.
  for (const D3 p : {D3{a.xrp - 3, 0, 0}, D3{a.xrp + 2, 0.5, 0}}) {
    const D3 q = k.place(p);
    float px = static_cast<float>(q.x), py = static_cast<float>(q.y), pz = static_cast<float>(q.z);
    wkaxes(axes, px, py, pz, +1);
    EXPECT_NEAR(pz, 0.0f, tol);
  }
  const D3 on_line = k.o + 4.0 * k.d;
  float lx = static_cast<float>(on_line.x), ly = static_cast<float>(on_line.y), lz = static_cast<float>(on_line.z);
  wkaxes(axes, lx, ly, lz, +1);
  EXPECT_NEAR(ly, 0.0f, tol);
  EXPECT_NEAR(lx, a.xrp + 4.0f, tol);

  // And back.
  wkaxes(axes, g, -1);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const D3 want = global[static_cast<std::size_t>((j - 1) * ni + i - 1)];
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
  towake(t);
  EXPECT_EQ(t.badcas, 1);
  t.out.flush();
  EXPECT_EQ(out.str(), "upright: error in towake, cos(heel)*cos(trim) = -4.3711E-08 leaves no wake axes\n");
  for (int k = 19; k <= 36; ++k) EXPECT_EQ(t.work.reals(k, 1)(1), 0.5f * k) << k;

  // At 89 degrees it turns the copies, both sides.
  t.badcas = 0;
  t.rconst.heel = 89.0f;
  towake(t);
  EXPECT_EQ(t.badcas, 0);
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
