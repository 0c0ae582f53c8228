// End-to-end runs of the built zelmesh on networks as users bring them:
// clustered networks whose lines already leave the edges square come back
// as they were; a perturbed interior leaves the edges square again; a
// sheared plate turns towards square away from its corners.
#include <gtest/gtest.h>

#include <cmath>

#include "support.hpp"
#include "support/stretched_grids.hpp"

namespace {

using namespace zelmeshtest;
using gridcases::kAtTheirTargets;
using gridcases::PointAt;
using gridcases::Stretched;
using shared::Point;

PointAt points_of(const Network& n) {
  return [&n](int i, int j) { return n.at(i, j); };
}

Network smoothed(const Network& in) {
  Folder f;
  f.write("in.dat", network_file(in, "network"));
  const Result r = run_zelmesh(f, "in.dat\nout.dat\n");
  EXPECT_EQ(r.status, 0) << r.output;
  return read_network(f.read("out.dat"), "out.dat").n;
}

void expect_target_edges_identical(const Network& in, const Network& out) {
  for (int j = 1; j <= in.jmax; ++j)
    for (int i = 1; i <= in.imax; ++i) {
      if (i != 1 && j != 1 && i != in.imax && j != in.jmax) continue;
      EXPECT_EQ(out.at(i, j).x, in.at(i, j).x) << i << " " << j;
      EXPECT_EQ(out.at(i, j).y, in.at(i, j).y) << i << " " << j;
      EXPECT_EQ(out.at(i, j).z, in.at(i, j).z) << i << " " << j;
    }
}

// Every point on the network's own surface: in the plane of a plate, and
// on a half cylinder between the chords of its cells and the cylinder.
void expect_on_surface(const Stretched& s, const Network& out) {
  const float inner = 2.0f * std::cos(0.5f * std::acos(-1.0f) / static_cast<float>(s.jmax - 1));
  for (const Point& p : out.p) {
    if (!s.cylinder) {
      ASSERT_EQ(p.z, 0.0f) << s.name;
      continue;
    }
    const float rho = std::hypot(p.y, p.z);
    EXPECT_GE(rho, inner - 1e-5f) << s.name;
    EXPECT_LE(rho, 2.0f + 1e-5f) << s.name;
  }
}

// Even, cosine and geometric spacings, a plate and a half cylinder, every
// line leaving the edges square: no point moves by more than 0.02 of the
// smallest first-cell spacing.
TEST(ZelmeshTargets, NetworksAtTheirTargetsComeBackUnmoved) {
  for (const Stretched& s : kAtTheirTargets) {
    const Network in(s.imax, s.jmax, [&](int i, int j) { return s.at(i, j); });
    const Network out = smoothed(in);
    const float h = gridcases::smallest_first_cell(points_of(in), s.imax, s.jmax);
    EXPECT_LT(gridcases::largest_move(points_of(in), points_of(out), s.imax, s.jmax) / h, 0.02f) << s.name;
    expect_on_surface(s, out);
    expect_target_edges_identical(in, out);
  }
}

// A perturbed interior on a half cylinder and a clustered plate, the
// edges and the lines next to them left in place: the lines leave the
// middle of every edge within 5 degrees of square (they used to be turned
// up to 29 degrees off), every point on the surface, the edges bit for
// bit.
TEST(ZelmeshTargets, PerturbedInteriorLeavesTheEdgesSquare) {
  for (const Stretched* s : {&kAtTheirTargets[4], &kAtTheirTargets[2]}) {
    const Network in(s->imax, s->jmax, [&](int i, int j) { return s->perturbed(i, j, 1.5f, 2); });
    const Network out = smoothed(in);
    EXPECT_LT(gridcases::largest_skew_mid_edges(points_of(out), s->imax, s->jmax), 5.0f) << s->name;
    expect_on_surface(*s, out);
    expect_target_edges_identical(in, out);
  }
}

// A plate sheared to 65 degrees: away from the corners its lines leave the
// edges closer to square than as read; each corner keeps its own angle.
TEST(ZelmeshTargets, ShearedPlateTurnsTowardSquareAwayFromItsCorners) {
  const int ni = 25, nj = 17;
  const float alpha = 65.0f * std::acos(-1.0f) / 180.0f;
  const Network in(ni, nj, [&](int i, int j) {
    const float s = static_cast<float>(i - 1) / static_cast<float>(ni - 1);
    const float t = static_cast<float>(j - 1) / static_cast<float>(nj - 1);
    return Point{6.0f * s + 4.0f * t * std::cos(alpha), 4.0f * t * std::sin(alpha), 0.0f};
  });
  const Network out = smoothed(in);
  expect_target_edges_identical(in, out);
  for (int e = 0; e < 4; ++e) {
    const int n = e < 2 ? ni : nj;
    for (int m : {1, n})
      EXPECT_EQ(gridcases::edge_angle(points_of(out), ni, nj, e, m), gridcases::edge_angle(points_of(in), ni, nj, e, m));
    for (int m = 1; m <= n; ++m) {
      const float t = static_cast<float>(m - 1) / static_cast<float>(n - 1);
      if (t <= 0.2f || t >= 0.8f) continue;
      const float before = std::abs(gridcases::edge_angle(points_of(in), ni, nj, e, m) - 90.0f);
      const float after = std::abs(gridcases::edge_angle(points_of(out), ni, nj, e, m) - 90.0f);
      EXPECT_LT(after, before) << "edge " << e << " point " << m;
    }
  }
  for (const Point& p : out.p) EXPECT_EQ(p.z, 0.0f);
}

}  // namespace
