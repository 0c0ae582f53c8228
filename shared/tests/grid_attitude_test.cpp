// Attitude transforms and panel normals on small closed-form networks.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "shared/attitude.hpp"

namespace {

using shared::Array;
using shared::Attitude;

struct AttitudeNet {
  Array<float, 2> x, y, z;
  AttitudeNet(int idim, int jdim) {
    x.allocate(idim, jdim);
    y.allocate(idim, jdim);
    z.allocate(idim, jdim);
  }
  shared::Grid grid(int imax, int jmax) { return {x.view(), y.view(), z.view(), imax, jmax}; }
};

TEST(Attitude, HeelOfNinetyDegreesTurnsYIntoZ) {
  Attitude a;
  a.heel = 90.0f;
  AttitudeNet n(2, 1);
  n.y(1, 1) = 0.0f, n.z(1, 1) = 1.0f;
  n.y(2, 1) = 1.0f, n.z(2, 1) = 0.0f;
  n.x(1, 1) = 3.0f;
  shared::heels(a, n.grid(2, 1));
  EXPECT_NEAR(n.y(1, 1), -1.0f, 1e-6f);
  EXPECT_NEAR(n.z(1, 1), 0.0f, 1e-6f);
  EXPECT_NEAR(n.y(2, 1), 0.0f, 1e-6f);
  EXPECT_NEAR(n.z(2, 1), 1.0f, 1e-6f);
  EXPECT_EQ(n.x(1, 1), 3.0f);  // heel leaves x alone
}

TEST(Attitude, TrimLowersTheSternAboutTheReferencePoint) {
  Attitude a;
  a.trim = 10.0f;
  a.xrp = 2.0f, a.yrp = 0.5f;
  float x = 2.0f, y = 0.5f;
  shared::trims(a, x, y);
  EXPECT_FLOAT_EQ(x, 2.0f);
  EXPECT_FLOAT_EQ(y, 0.5f);
  x = 3.0f, y = 0.5f;  // one unit aft, at the height of the point
  shared::trims(a, x, y);
  const double t = 10.0 * std::acos(-1.0) / 180.0;
  EXPECT_NEAR(y - 0.5f, std::sin(t), 1e-6);
  EXPECT_NEAR(3.0f - x, 1.0 - std::cos(t), 1e-6);
}

TEST(Attitude, SinkMovesYOnlyAndOnlyThePointsInUse) {
  Attitude a;
  a.sink = 0.25f;
  AttitudeNet n(3, 2);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) n.x(i, j) = n.y(i, j) = n.z(i, j) = static_cast<float>(i + 10 * j);
  shared::sinks(a, n.grid(2, 2));
  EXPECT_EQ(n.y(2, 2), 22.25f);
  EXPECT_EQ(n.x(2, 2), 22.0f);
  EXPECT_EQ(n.z(2, 2), 22.0f);
  EXPECT_EQ(n.y(3, 1), 13.0f);  // beyond imax: untouched
}

struct Panels {
  Array<float, 2> xc, yc, zc, xn, yn, zn, area;
  Panels(int ld, int n) {
    for (auto* a : {&xc, &yc, &zc, &xn, &yn, &zn, &area}) {
      a->allocate(ld, n);
      a->fill(-9.0f);
    }
  }
  shared::PanelArrays view() {
    return {xc.view(), yc.view(), zc.view(), xn.view(), yn.view(), zn.view(), area.view()};
  }
};

// The unit square in the x-z plane: i along x and j along z gives the
// normal -y, the other numbering +y.
TEST(Netnrm, UnitSquareNormalFollowsTheNumbering) {
  for (bool swap : {false, true}) {
    AttitudeNet n(2, 2);
    for (int j = 1; j <= 2; ++j)
      for (int i = 1; i <= 2; ++i) {
        n.x(i, j) = static_cast<float>(swap ? j - 1 : i - 1);
        n.z(i, j) = static_cast<float>(swap ? i - 1 : j - 1);
      }
    Panels p(1, 1);
    shared::netnrm(n.grid(2, 2), p.view());
    EXPECT_FLOAT_EQ(p.area(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(p.xc(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(p.zc(1, 1), 0.5f);
    EXPECT_FLOAT_EQ(p.yn(1, 1), swap ? 1.0f : -1.0f);
    EXPECT_EQ(p.xn(1, 1), 0.0f);
  }
}

// A panel collapsed onto a line has no area: a zero normal and, when asked,
// one warning; panel columns past imax - 1 of a wider leading dimension are
// left alone.
TEST(Netnrm, DegeneratePanelWarnsAndWiderLeadingDimensionIsUntouched) {
  AttitudeNet n(4, 2);
  for (int j = 1; j <= 2; ++j)
    for (int i = 1; i <= 3; ++i) {
      n.x(i, j) = static_cast<float>(i);
      n.z(i, j) = (i == 1) ? static_cast<float>(j - 1) : 0.0f;
    }
  // Panel 1 keeps a triangle of area; every corner of panel 2 lies on the
  // line z = 0, y = 0.
  Panels p(3, 1);
  std::ostringstream out;
  shared::netnrm(n.grid(3, 2), p.view(), &out);
  EXPECT_GT(p.area(1, 1), 0.0f);
  EXPECT_EQ(p.area(2, 1), 0.0f);
  EXPECT_EQ(p.xn(2, 1), 0.0f);
  EXPECT_EQ(p.yn(2, 1), 0.0f);
  EXPECT_EQ(p.zn(2, 1), 0.0f);
  EXPECT_EQ(out.str(), "warning in netnrm: area fails for panel i,j=    2    1\n");
  EXPECT_EQ(p.area(3, 1), -9.0f);
}

}  // namespace
