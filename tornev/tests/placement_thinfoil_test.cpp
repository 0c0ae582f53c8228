// Root sections thinned about their mean surface: scaled at and above the
// root, fading back within the thinning distance below it, the pass ending
// at the first section with nothing to thin; a root found outside the
// sections read at the nearer end section.
#include <gtest/gtest.h>

#include <string>

#include "phases.hpp"

namespace tornev {
namespace {

// Five stations around the section (leading edge 3), sections j at
// y = j - 1 (down), chord 1 along x, half-thickness 0.1 at stations 2 and
// 4 and a closed trailing edge.
struct Foil {
  static constexpr int ii = 5, ji = 4, nh = 3;
  shared::Array<float, 2> x, y, z, etroot;
  Foil() {
    x.allocate(ii, ji), y.allocate(ii, ji), z.allocate(ii, ji), etroot.allocate(nh, 2);
    const float xs[] = {1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, zs[] = {0.0f, -0.1f, 0.0f, 0.1f, 0.0f};
    for (int j = 1; j <= ji; ++j)
      for (int i = 1; i <= ii; ++i) x(i, j) = xs[i - 1], y(i, j) = float(j - 1), z(i, j) = zs[i - 1];
  }
  void thin(float root, float scal, float chds) {
    etroot.fill(root);
    thinfoil(shared::grid_of(x, y, z), etroot.view(), scal, chds);
  }
};

TEST(Thinfoil, ScalesAtAndAboveTheRootAndFadesBackBelowIt) {
  Foil f;
  f.thin(2.0f, 0.5f, 2.0f);  // the root at section 2, y = 1; the root chord 1
  // Sections 1 and 2 at or above the root: scaled by 0.5. Section 3 one
  // chord below: r = 0.5, w = 0.5, factor 0.75. Section 4 two chords below:
  // at the thinning distance exactly, left alone, and the pass ends.
  const float half[] = {0.05f, 0.05f, 0.075f, 0.1f};
  for (int j = 1; j <= Foil::ji; ++j) {
    EXPECT_FLOAT_EQ(f.z(2, j), -half[j - 1]) << j;
    EXPECT_FLOAT_EQ(f.z(4, j), half[j - 1]) << j;
    EXPECT_EQ(f.z(3, j), 0.0f);  // the leading edge stays
    EXPECT_EQ(f.x(2, j), 0.5f);  // the mean surface too
    EXPECT_EQ(f.y(2, j), float(j - 1));
  }
}

TEST(Thinfoil, AScaleOfZeroCollapsesThePairsAboveTheRoot) {
  Foil f;
  f.thin(3.0f, 0.0f, 1.0f);
  for (int j = 1; j <= 3; ++j) EXPECT_EQ(f.z(2, j), 0.0f) << j;
  EXPECT_FLOAT_EQ(f.z(2, 4), -0.1f);  // one chord below: unchanged
}

TEST(Thinfoil, ARootIndexOutsideTheSectionsIsReadAtTheNearerEndSection) {
  // A root not found (-1), or found on the extension above the first
  // section, is taken at section 1; one past the tip at section 4.
  for (float root : {-1.0f, 0.4f}) {
    Foil f;
    f.thin(root, 0.5f, 2.0f);
    // Section 1 is the root: scaled; sections 2 and 3 one and two chords
    // below.
    EXPECT_FLOAT_EQ(f.z(2, 1), -0.05f) << root;
    EXPECT_FLOAT_EQ(f.z(2, 2), -0.075f) << root;
    EXPECT_FLOAT_EQ(f.z(2, 3), -0.1f) << root;
  }
  Foil f;
  f.thin(5.5f, 0.5f, 2.0f);
  for (int j = 1; j <= Foil::ji; ++j) EXPECT_FLOAT_EQ(f.z(4, j), 0.05f) << j;
}

}  // namespace
}  // namespace tornev
