// The lofted Wigley hull: its stations, girth lines and offsets.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "boats/lofted_wigley.hpp"
#include "boats/wigley.hpp"

namespace boats::test {
namespace {

TEST(LoftedWigley, StationsClusterAtTheEndsAndTheTopsidesAreVertical) {
  const WigleyHull h;
  WigleyLofting l;
  l.stations = 21, l.lines_below = 8, l.lines_above = 3;
  const Network n = lofted_wigley_network(h, l);
  ASSERT_EQ(n.imax(), 21);
  ASSERT_EQ(n.jmax(), 2 * (3 + 8) + 1);
  EXPECT_EQ(n.freeboard, 1);
  EXPECT_FLOAT_EQ(n.x(1, 1), 0.0f);
  EXPECT_FLOAT_EQ(n.x(21, 1), static_cast<float>(h.length));
  EXPECT_LT(n.x(2, 1) - n.x(1, 1), 0.25f * (n.x(11, 1) - n.x(10, 1)));
  EXPECT_NEAR(n.x(11, 1), 0.5f * static_cast<float>(h.length), 1e-5f);
  for (int i = 1; i <= 21; ++i) {
    EXPECT_FLOAT_EQ(n.y(i, 1), static_cast<float>(-h.freeboard));
    // The deck edge, the topsides and the waterline line (j = 4) share
    // their half-breadth; the keel line (j = 12) lies in the centre plane.
    for (int j = 2; j <= 4; ++j) EXPECT_EQ(n.z(i, j), n.z(i, 1)) << i << " " << j;
    EXPECT_FLOAT_EQ(n.y(i, 4), 0.0f);
    EXPECT_FLOAT_EQ(n.y(i, 12), static_cast<float>(h.draught));
    EXPECT_EQ(n.z(i, 12), 0.0f);
    EXPECT_EQ(n.z(i, 24 - 5), -n.z(i, 5)) << i;
    EXPECT_NEAR(n.z(i, 6), wigley_half_breadth(h, n.x(i, 6), n.y(i, 6)), 1e-6) << i;
  }
}

TEST(LoftedWigley, TheWaterlineInsideAPanelRow) {
  const WigleyHull h;
  WigleyLofting l;
  l.lines_below = 12, l.waterline_on_line = false, l.first_below = 0.3;
  const Network n = lofted_wigley_network(h, l);
  for (int i = 1; i <= n.imax(); ++i) {
    EXPECT_FLOAT_EQ(n.y(i, 3), static_cast<float>(-h.freeboard / 3.0));
    EXPECT_FLOAT_EQ(n.y(i, 4), static_cast<float>(0.3 * h.draught / 12.0));
    EXPECT_EQ(n.z(i, 3), n.z(i, 1)) << i;
  }
  // Below the plane its facets lie inside the hull: a little less volume
  // than the closed form's.
  const double faceted = facet_hydrostatics(n).volume, exact = wigley_hydrostatics(h).volume;
  EXPECT_LT(faceted, exact);
  EXPECT_GT(faceted, 0.995 * exact);
}

TEST(LoftedWigley, ItsCountsAreChecked) {
  WigleyLofting l;
  l.stations = 2;
  EXPECT_THROW(lofted_wigley_network({}, l), std::invalid_argument);
  l = {};
  l.lines_below = 0;
  EXPECT_THROW(lofted_wigley_network({}, l), std::invalid_argument);
  l = {};
  l.first_below = 1.0;
  EXPECT_THROW(lofted_wigley_network({}, l), std::invalid_argument);
}

}  // namespace
}  // namespace boats::test
