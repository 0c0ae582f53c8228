// The networks in the orientation the preprocessor indexes them by: hulls
// around the girth from the starboard deck edge over the keel line, foils
// around the section from the port trailing edge over the leading edge,
// the bulb around from its top, the wings from the port tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "network_reading.hpp"
#include "sample_boats.hpp"

namespace boats::test {
namespace {

bool mirrored_in_z(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == -b.z; }

// Proper crossing of segments ab and cd in the plane (u, v).
bool cross2(double au, double av, double bu, double bv, double cu, double cv, double du, double dv) {
  auto side = [](double pu, double pv, double qu, double qv, double ru, double rv) {
    return (qu - pu) * (rv - pv) - (qv - pv) * (ru - pu);
  };
  const double d1 = side(cu, cv, du, dv, au, av), d2 = side(cu, cv, du, dv, bu, bv);
  const double d3 = side(au, av, bu, bv, cu, cv), d4 = side(au, av, bu, bv, du, dv);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

Vec3 unit_normal(const Network& n, int i, int j) {
  const Vec3 a = 0.5 * (n.point(i + 1, j) + n.point(i + 1, j + 1)) - 0.5 * (n.point(i, j) + n.point(i, j + 1));
  const Vec3 b = 0.5 * (n.point(i, j + 1) + n.point(i + 1, j + 1)) - 0.5 * (n.point(i, j) + n.point(i + 1, j));
  const Vec3 c = cross(a, b);
  const double l = length(c);
  return l > 0.0 ? (1.0 / l) * c : Vec3{};
}

class Hulls : public ::testing::TestWithParam<const char*> {
 protected:
  const Network& hull() const {
    for (const NetworkFile& f : all_files())
      if (f.name == GetParam()) return f.network;
    throw std::invalid_argument(GetParam());
  }
};

TEST_P(Hulls, GirthFromStarboardDeckEdgeOverTheKeelLine) {
  const Network& n = hull();
  ASSERT_EQ(n.jmax() % 2, 1);
  const int jc = (n.jmax() + 1) / 2;
  EXPECT_EQ(n.freeboard, 1);
  for (int i = 1; i <= n.imax(); ++i) {
    SCOPED_TRACE(i);
    for (int j = 1; j < jc; ++j) {
      EXPECT_GE(n.z(i, j), 0.0f) << j;                          // starboard
      EXPECT_LE(n.y(i, j), n.y(i, j + 1)) << j;                 // going down from the deck edge
      EXPECT_TRUE(mirrored_in_z(n.point(i, j), n.point(i, n.jmax() + 1 - j))) << j;
    }
    EXPECT_EQ(n.z(i, jc), 0.0f);  // the keel line
    // Every i-line rises to the deck edge, so the extension above it can
    // continue the line's slope.
    EXPECT_LT(n.y(i, 1), n.y(i, 2));
  }
  // The bow line lies in the centreplane and i runs aft.
  for (int j = 1; j <= n.jmax(); ++j) EXPECT_EQ(n.z(1, j), 0.0f) << j;
  EXPECT_LT(n.x(1, jc), n.x(n.imax(), jc));
  EXPECT_LT(n.x(1, 1), n.x(n.imax(), 1));
}

TEST_P(Hulls, GirthLinesDoNotCrossThemselves) {
  const Network& n = hull();
  for (int i = 1; i <= n.imax(); ++i) {
    double zmax = 0.0;
    for (int j = 1; j <= n.jmax(); ++j) zmax = std::max(zmax, std::abs(static_cast<double>(n.z(i, j))));
    if (zmax == 0.0) continue;  // a bow or stern line folded onto the centreplane
    // The section's projection on the (y, z) plane is a simple polyline.
    for (int a = 1; a < n.jmax(); ++a)
      for (int b = a + 2; b < n.jmax(); ++b)
        ASSERT_FALSE(cross2(n.y(i, a), n.z(i, a), n.y(i, a + 1), n.z(i, a + 1), n.y(i, b), n.z(i, b),
                            n.y(i, b + 1), n.z(i, b + 1)))
            << "i=" << i << " segments " << a << ", " << b;
  }
}

TEST_P(Hulls, SurfaceHasNoFolds) {
  // Neighbouring panels face the same way: a fold would turn one of them
  // over. The box's corners meet at right angles; the keel line, where the
  // two sides meet at any angle, is left out.
  const Network& n = hull();
  const int jc = (n.jmax() + 1) / 2;
  for (int j = 1; j < n.jmax(); ++j)
    for (int i = 1; i < n.imax(); ++i) {
      const Vec3 c = unit_normal(n, i, j);
      if (length(c) == 0.0) continue;
      if (i + 1 < n.imax() && length(unit_normal(n, i + 1, j)) > 0.0) {
        ASSERT_GT(dot(c, unit_normal(n, i + 1, j)), -1e-6) << i << "," << j;
      }
      if (j + 1 < n.jmax() && j + 1 != jc && length(unit_normal(n, i, j + 1)) > 0.0) {
        ASSERT_GT(dot(c, unit_normal(n, i, j + 1)), -1e-6) << i << "," << j;
      }
    }
}

TEST_P(Hulls, NormalsFaceOutwards) {
  // The divergence theorem over the outward normals gives a positive volume.
  EXPECT_GT(facet_hydrostatics(hull(), 0.0).volume, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Boats, Hulls, ::testing::Values("wigley.hull", "barge.hull", "yacht.hull"));

// ---------------------------------------------------------------- foils

class Foils : public ::testing::TestWithParam<const char*> {};

TEST_P(Foils, AroundTheSectionFromThePortTrailingEdge) {
  const Network& n = yacht_network(GetParam());
  ASSERT_EQ(n.imax() % 2, 1);
  const int m = (n.imax() + 1) / 2;
  for (int j = 1; j <= n.jmax(); ++j) {
    SCOPED_TRACE(j);
    for (int i = 1; i <= n.imax(); ++i) {
      EXPECT_GE(n.x(i, j), n.x(m, j)) << i;  // the leading edge is the section's front
      if (i < m) {
        EXPECT_LE(n.z(i, j), 0.0f) << i;
      }  // port face
      if (i > m) {
        EXPECT_GE(n.z(i, j), 0.0f) << i;
      }
      // Symmetric about the chord plane z = 0, the trailing edge closed.
      EXPECT_TRUE(mirrored_in_z(n.point(i, j), n.point(n.imax() + 1 - i, j))) << i;
    }
    EXPECT_EQ(n.z(m, j), 0.0f);
    EXPECT_EQ(n.z(1, j), 0.0f);
    EXPECT_GT(n.x(1, j), n.x(m, j));
  }
  // Root to tip going down; the root section is horizontal.
  for (int i = 1; i <= n.imax(); ++i) {
    EXPECT_EQ(n.y(i, 1), n.y(m, 1)) << i;
    for (int j = 1; j < n.jmax(); ++j) EXPECT_LT(n.y(i, j), n.y(i, j + 1)) << i << "," << j;
  }
}

TEST_P(Foils, PanelNormalsFaceOutwards) {
  // Port panels face port, starboard panels starboard.
  const Network& n = yacht_network(GetParam());
  const int m = (n.imax() + 1) / 2;
  for (int j = 1; j < n.jmax(); ++j)
    for (int i = 1; i < n.imax(); ++i) {
      const Vec3 c = unit_normal(n, i, j);
      if (length(c) == 0.0) continue;
      EXPECT_EQ(c.z > 0.0, i >= m) << i << "," << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Yacht, Foils, ::testing::Values("yacht.keel", "yacht.rudr", "yacht.frud"));

TEST(Foils, RudderTipsCloseToALine) {
  for (const char* f : {"yacht.rudr", "yacht.frud"}) {
    SCOPED_TRACE(f);
    const Network& n = yacht_network(f);
    for (int i = 1; i <= n.imax(); ++i) {
      EXPECT_EQ(n.z(i, n.jmax()), 0.0f) << i;
      EXPECT_TRUE(mirrored_in_z(n.point(i, n.jmax()), n.point(n.imax() + 1 - i, n.jmax()))) << i;
      // Thick up to the last interval.
      if (i != 1 && i != (n.imax() + 1) / 2 && i != n.imax()) {
        EXPECT_NE(n.z(i, n.jmax() - 1), 0.0f) << i;
      }
    }
  }
}

TEST(Foils, KeelTipSitsInTheBulbsSlit) {
  // The bulb's top lines follow the keel's tip section between the stations
  // of its leading and trailing edges, and meet elsewhere.
  const Network& k = yacht_network("yacht.keel");
  const Network& b = yacht_network("yacht.bulb");
  const int m = (k.imax() + 1) / 2, tip = k.jmax();
  int first = 0;
  for (int i = 1; i <= b.imax() && first == 0; ++i)
    if (b.x(i, 1) == k.x(m, tip)) first = i;
  ASSERT_GT(first, 0);
  for (int c = 1; c <= m; ++c) {
    SCOPED_TRACE(c);
    const int i = first + c - 1;
    EXPECT_EQ(b.point(i, 1).y, k.point(m - 1 + c, tip).y);
    EXPECT_EQ(b.point(i, 1).z, k.point(m - 1 + c, tip).z);  // starboard face
    EXPECT_EQ(b.point(i, b.jmax()).z, k.point(m + 1 - c, tip).z);  // port face
    EXPECT_EQ(b.point(i, 1).x, k.point(m - 1 + c, tip).x);
  }
  for (int i = 1; i <= b.imax(); ++i) {
    const bool open = i > first && i < first + m - 1;
    EXPECT_EQ(b.point(i, 1).z > 0.0, open) << i;
    EXPECT_TRUE(mirrored_in_z(b.point(i, 1), b.point(i, b.jmax()))) << i;
  }
}

// ---------------------------------------------------------------- bulb

TEST(Bulb, AroundFromTheTopOverStarboardAndTheBottom) {
  const Network& b = yacht_network("yacht.bulb");
  ASSERT_EQ(b.jmax() % 4, 3);  // q intervals a quarter and the two wing-root pairs
  const int q = (b.jmax() - 3) / 4, jc = (b.jmax() + 1) / 2;
  const double axis = b.y(2, q + 1);  // outside the slits the pairs meet on the axis
  for (int i = 1; i <= b.imax(); ++i) {
    SCOPED_TRACE(i);
    for (int j = 1; j <= jc; ++j) {
      EXPECT_GE(b.z(i, j), 0.0f) << j;
      EXPECT_TRUE(mirrored_in_z(b.point(i, j), b.point(i, b.jmax() + 1 - j))) << j;
      if (j < jc) {
        EXPECT_LE(b.y(i, j), b.y(i, j + 1)) << j;
      }
    }
    EXPECT_EQ(b.z(i, jc), 0.0f);
    EXPECT_GE(b.y(i, jc), axis);
  }
  // Nose and tail close to points; x runs aft.
  for (int j = 1; j <= b.jmax(); ++j) {
    EXPECT_EQ(b.point(1, j).z, 0.0);
    EXPECT_EQ(b.point(1, j).y, b.point(1, 1).y);
    EXPECT_EQ(b.point(b.imax(), j).z, 0.0);
    for (int i = 1; i < b.imax(); ++i) ASSERT_LT(b.x(i, j), b.x(i + 1, j)) << i << "," << j;
  }
}

TEST(Bulb, WingRootPairsTakeTheWingRoots) {
  const Network& b = yacht_network("yacht.bulb");
  const Network& w = yacht_network("yacht.wing");
  const int q = (b.jmax() - 3) / 4, m = (w.imax() + 1) / 2;
  const int star = w.jmax() / 2 + 1, port = w.jmax() / 2;
  int first = 0;
  for (int i = 1; i <= b.imax() && first == 0; ++i)
    if (b.x(i, q + 1) == w.x(m, star)) first = i;
  ASSERT_GT(first, 0);
  for (int c = 1; c <= m; ++c) {
    SCOPED_TRACE(c);
    const int i = first + c - 1;
    // Upper line of each pair on the upper face, lower line on the lower face.
    EXPECT_EQ(b.point(i, q + 1).y, w.point(m - 1 + c, star).y);
    EXPECT_EQ(b.point(i, q + 1).z, w.point(m - 1 + c, star).z);
    EXPECT_EQ(b.point(i, q + 2).y, w.point(m + 1 - c, star).y);
    EXPECT_EQ(b.point(i, b.jmax() - q).y, w.point(m - 1 + c, port).y);
    EXPECT_EQ(b.point(i, b.jmax() - q).z, w.point(m - 1 + c, port).z);
    EXPECT_EQ(b.point(i, b.jmax() - q - 1).y, w.point(m + 1 - c, port).y);
  }
  for (int i = 1; i <= b.imax(); ++i) {
    const bool open = i > first && i < first + m - 1;
    EXPECT_EQ(b.y(i, q + 1) < b.y(i, q + 2), open) << i;
    if (!open) {
      EXPECT_EQ(b.point(i, q + 1).z, b.point(i, q + 2).z) << i;
    }
  }
}

// ---------------------------------------------------------------- wings

TEST(Wing, FromThePortTipOverBothRoots) {
  const Network& w = yacht_network("yacht.wing");
  ASSERT_EQ(w.jmax() % 2, 0);
  ASSERT_EQ(w.imax() % 2, 1);
  const int m = (w.imax() + 1) / 2, half = w.jmax() / 2;
  const double chord_plane = w.y(m, 1);
  for (int j = 1; j <= w.jmax(); ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(w.z(m, j) < 0.0f, j <= half);
    if (j < w.jmax() && j != half) {
      EXPECT_LT(w.z(m, j), w.z(m, j + 1));
    }  // j runs to starboard
    for (int i = 1; i <= w.imax(); ++i) {
      EXPECT_GE(w.x(i, j), w.x(m, j)) << i;
      if (i < m) {
        EXPECT_GE(w.y(i, j), chord_plane) << i;
      }  // lower face
      if (i > m) {
        EXPECT_LE(w.y(i, j), chord_plane) << i;
      }
      // Symmetric about the chord plane; the port wing mirrors the starboard one.
      const Vec3 p = w.point(i, j), o = w.point(w.imax() + 1 - i, j);
      EXPECT_EQ(p.x, o.x) << i;
      EXPECT_EQ(p.z, o.z) << i;
      EXPECT_NEAR(p.y - chord_plane, chord_plane - o.y, 1e-6) << i;  // the faces round to floats apart
      EXPECT_TRUE(mirrored_in_z(p, w.point(i, w.jmax() + 1 - j))) << i;
    }
  }
  for (int i = 1; i <= w.imax(); ++i) {  // both tips close to a line
    EXPECT_EQ(w.y(i, 1), chord_plane) << i;
    EXPECT_EQ(w.y(i, w.jmax()), chord_plane) << i;
  }
}

}  // namespace
}  // namespace boats::test
