// The faceted hulls against their closed forms: volume, centre of
// buoyancy, waterplane and wetted area below several waterplanes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

#include "boats/barge.hpp"
#include "boats/wigley.hpp"

namespace boats::test {
namespace {

// An integration of its own: with the field (0, 0, z g) the divergence
// theorem gives the integral of g over the immersed volume from the hull
// facets alone, since n_z vanishes on the waterplane and on a transom in a
// plane x = const. Each triangle's immersed part is cut out by sorting its
// corners by depth.
struct ZField {
  double volume = 0.0, mx = 0.0, my = 0.0;
};

void add_immersed(ZField& s, Vec3 a, Vec3 b, Vec3 c, double y0) {
  Vec3 v[3] = {a, b, c};
  // Rotate so that v[0] is the deepest corner, keeping the orientation.
  const int deepest = a.y >= b.y && a.y >= c.y ? 0 : (b.y >= c.y ? 1 : 2);
  std::rotate(v, v + deepest, v + 3);
  auto cut = [&](Vec3 p, Vec3 q) { return lerp(p, q, (y0 - p.y) / (q.y - p.y)); };
  auto tri = [&](Vec3 p, Vec3 q, Vec3 r) {
    const Vec3 n = 0.5 * cross(q - p, r - p);
    const Vec3 m[3] = {0.5 * (p + q), 0.5 * (q + r), 0.5 * (r + p)};
    for (const Vec3& e : m) {
      s.volume += e.z * n.z / 3.0;
      s.mx += e.x * e.z * n.z / 3.0;
      s.my += e.y * e.z * n.z / 3.0;
    }
  };
  const bool in1 = v[1].y >= y0, in2 = v[2].y >= y0;
  if (v[0].y < y0) return;
  if (in1 && in2) {
    tri(v[0], v[1], v[2]);
  } else if (in1) {
    const Vec3 p = cut(v[1], v[2]), q = cut(v[2], v[0]);
    tri(v[0], v[1], p);
    tri(v[0], p, q);
  } else if (in2) {
    const Vec3 p = cut(v[0], v[1]), q = cut(v[1], v[2]);
    tri(v[0], p, q);
    tri(v[0], q, v[2]);
  } else {
    tri(v[0], cut(v[0], v[1]), cut(v[2], v[0]));
  }
}

ZField z_field(const Network& n, double y0) {
  ZField s;
  for (int j = 1; j < n.jmax(); ++j)
    for (int i = 1; i < n.imax(); ++i) {
      add_immersed(s, n.point(i, j), n.point(i + 1, j), n.point(i + 1, j + 1), y0);
      add_immersed(s, n.point(i, j), n.point(i + 1, j + 1), n.point(i, j + 1), y0);
    }
  return s;
}

struct Case {
  const char* boat;
  double y0;
  double tolerance;  // relative, of the faceting at 41 x 21
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.boat << " below y = " << c.y0; }

class Hydrostatics41x21 : public ::testing::TestWithParam<Case> {
 protected:
  static Network network(const Case& c) {
    return std::string(c.boat) == "wigley" ? wigley_network() : barge_network();
  }
  static Hydrostatics exact(const Case& c) {
    return std::string(c.boat) == "wigley" ? wigley_hydrostatics({}, c.y0) : barge_hydrostatics({}, c.y0);
  }
};

TEST_P(Hydrostatics41x21, FacetsMatchTheClosedForm) {
  const Case c = GetParam();
  const Network n = network(c);
  const Hydrostatics e = exact(c), f = facet_hydrostatics(n, c.y0);
  const double length = 10.0, depth = 1.0;
  EXPECT_NEAR(f.volume, e.volume, c.tolerance * e.volume);
  EXPECT_NEAR(f.buoyancy.x, e.buoyancy.x, c.tolerance * length);
  EXPECT_NEAR(f.buoyancy.y, e.buoyancy.y, c.tolerance * depth);
  EXPECT_NEAR(f.buoyancy.z, 0.0, 1e-6);
  EXPECT_NEAR(f.waterplane_area, e.waterplane_area, c.tolerance * e.waterplane_area);
  EXPECT_NEAR(f.waterplane_inertia, e.waterplane_inertia, 3.0 * c.tolerance * e.waterplane_inertia);
  EXPECT_NEAR(f.wetted_area, e.wetted_area, c.tolerance * e.wetted_area);
}

TEST_P(Hydrostatics41x21, AnIndependentIntegrationAgrees) {
  const Case c = GetParam();
  const Network n = network(c);
  const Hydrostatics f = facet_hydrostatics(n, c.y0);
  const ZField z = z_field(n, c.y0);
  EXPECT_NEAR(z.volume, f.volume, 1e-9 * f.volume);
  EXPECT_NEAR(z.mx / z.volume, f.buoyancy.x, 1e-9 * 10.0);
  EXPECT_NEAR(z.my / z.volume, f.buoyancy.y, 1e-9);
}

// Between two j-lines (the Wigley hull at y0 = 0.25) the facets cut the
// waterplane short of the parabola's breadth.
INSTANTIATE_TEST_SUITE_P(Waterplanes, Hydrostatics41x21,
                         ::testing::Values(Case{"wigley", -0.3, 0.01}, Case{"wigley", 0.0, 0.01},
                                           Case{"wigley", 0.25, 0.015}, Case{"barge", -0.3, 1e-5},
                                           Case{"barge", 0.0, 1e-5}, Case{"barge", 0.25, 1e-5}));

TEST(WigleyHydrostatics, ClosedFormsAtTheDesignWaterline) {
  const WigleyHull h{12.0, 1.5, 0.8, 0.4};
  const Hydrostatics e = wigley_hydrostatics(h, 0.0);
  EXPECT_DOUBLE_EQ(e.volume, 4.0 / 9.0 * 12.0 * 1.5 * 0.8);
  EXPECT_DOUBLE_EQ(e.buoyancy.x, 6.0);
  EXPECT_DOUBLE_EQ(e.buoyancy.y, 3.0 * 0.8 / 8.0);
  EXPECT_DOUBLE_EQ(e.waterplane_area, 2.0 / 3.0 * 12.0 * 1.5);
  EXPECT_DOUBLE_EQ(e.waterplane_inertia, 4.0 * 12.0 * 1.5 * 1.5 * 1.5 / 105.0);
}

TEST(WigleyHydrostatics, FacetsConvergeAtSecondOrder) {
  const Hydrostatics e = wigley_hydrostatics();
  const double coarse = std::abs(facet_hydrostatics(wigley_network({}, 41, 21)).volume - e.volume);
  const double fine = std::abs(facet_hydrostatics(wigley_network({}, 81, 41)).volume - e.volume);
  EXPECT_GT(coarse, 0.0);
  EXPECT_LT(fine, coarse / 3.0);
}

TEST(WigleyHydrostatics, WettedAreaQuadratureMatchesAFineFaceting) {
  for (double y0 : {-0.3, 0.0, 0.25}) {
    SCOPED_TRACE(y0);
    const double exact = wigley_hydrostatics({}, y0).wetted_area;
    EXPECT_NEAR(facet_hydrostatics(wigley_network({}, 401, 201), y0).wetted_area, exact, 2e-4 * exact);
  }
}

TEST(BargeNetwork, FacetsLieInTheBoxFaces) {
  const BoxBarge b;
  const Network n = barge_network(b);
  for (int j = 1; j <= n.jmax(); ++j)
    for (int i = 1; i <= n.imax(); ++i) {
      const Vec3 p = n.point(i, j);
      const bool on_face = p.x == 0.0 || std::abs(std::abs(p.z) - 1.0) < 1e-6 || std::abs(p.y - 0.5) < 1e-6;
      ASSERT_TRUE(on_face) << i << "," << j;
    }
  // The bow face meets the side at a grid line and the transom is a section.
  int corner = 0;
  for (int i = 1; i <= n.imax(); ++i)
    if (n.x(i, 1) == 0.0f && n.z(i, 1) == 1.0f) corner = i;
  EXPECT_GT(corner, 1);
  for (int j = 1; j <= n.jmax(); ++j) EXPECT_EQ(n.x(n.imax(), j), 10.0f) << j;
}

TEST(HullNetworks, SizesAreChecked) {
  EXPECT_THROW(wigley_network({}, 41, 20), std::invalid_argument);
  EXPECT_THROW(wigley_network({}, 1, 21), std::invalid_argument);
  EXPECT_THROW(wigley_network({}, 41, 3), std::invalid_argument);
  EXPECT_THROW(barge_network({}, 2, 21), std::invalid_argument);
  EXPECT_THROW(barge_network({}, 41, 22), std::invalid_argument);
  EXPECT_NO_THROW(wigley_network({}, 2, 5));
  EXPECT_NO_THROW(barge_network({}, 3, 5));
}

}  // namespace
}  // namespace boats::test
