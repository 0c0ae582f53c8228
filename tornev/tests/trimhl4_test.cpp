// The hull integration with friction law 4 against the law-free trimhl0,
// and the law's three ranges.
#include <gtest/gtest.h>

#include <cmath>

#include "hull_fixture.hpp"
#include "floating/hull_integration/trimhl4.hpp"

namespace tornev::test {
namespace {

// A flat plate at depth 1 from x0 to x0 + 60 and z 0 to 10, over a grid of
// 7 by 5 points, and the polygon of its parameter rectangle.
struct Plate {
  Surface g;
  Polygon p;
  explicit Plate(float x0)
      : g(7, 5, [x0](int i, int j) { return boats::Vec3{x0 + 10.0 * (i - 1), 1.0, 2.5 * (j - 1)}; }),
        p(rectangle(g, 1.0, 7.0, 1.0, 5.0, false)) {}
};

TEST(Trimhl4, ThePressureAndAreaOfTrimhl0BitForBit) {
  Integration f;
  f.t.rconst.alp = 3.0f;
  const Plate plate(20.0f);
  const shared::Point ref{5.0f, -0.5f, 1.0f};
  Sweeps a, b;
  const HullSums r0 = trimhl0(f.t, plate.g.grid(), plate.p.trim(), ref, a).sums;
  const HullSums r4 = trimhl4(f.t, plate.g.grid(), plate.p.trim(), ref, b, 0.0f).sums;
  for (const auto& [m, m0] : {std::pair{r4.fx, r0.fx}, {r4.fy, r0.fy}, {r4.fz, r0.fz}, {r4.mx, r0.mx},
                              {r4.my, r0.my}, {r4.mz, r0.mz}, {r4.area, r0.area}})
    EXPECT_EQ(m, m0);
  EXPECT_GT(r4.ffx, 0.0f);
  EXPECT_LT(r4.ffx, 0.1f * r0.ffx);
  EXPECT_EQ(r4.ffy, 0.0f);
  EXPECT_NEAR(r4.ffz / r4.ffx, std::tan(3.0f * std::acos(-1.0f) / 180.0f), 1e-5f);
  // With its leading x behind every element no friction, the rest alike.
  Sweeps c;
  const HullSums behind = trimhl4(f.t, plate.g.grid(), plate.p.trim(), ref, c, 100.0f).sums;
  EXPECT_EQ(behind.ffx, 0.0f);
  EXPECT_EQ(behind.fmy, 0.0f);
  EXPECT_EQ(behind.fy, r0.fy);
  EXPECT_EQ(behind.area, r0.area);
}

TEST(Trimhl4, OnThePlateauTheFrictionIsTheAreaTimesThePlateau) {
  // Local Reynolds numbers 4.3e5 to 5.5e5 at the fixture's speed and 8.5e5
  // to 1.1e6 at twice it: all on the plateau.
  Integration f;
  const Plate plate(200.0f);
  Sweeps a, b;
  const HullSums r = trimhl4(f.t, plate.g.grid(), plate.p.trim(), {}, a, 0.0f).sums;
  EXPECT_NEAR(r.ffx, 0.00293f * r.area, 1e-6f * r.area);
  EXPECT_EQ(r.ffz, 0.0f);
  EXPECT_EQ(r.fmx, 0.0f);
  f.t.rconst.uboat = 2.0f * f.t.rconst.uboat;
  const HullSums twice = trimhl4(f.t, plate.g.grid(), plate.p.trim(), {}, b, 0.0f).sums;
  EXPECT_EQ(twice.ffx, r.ffx);
}

TEST(Trimhl4, InTheLaminarRangeTheFrictionFallsWithTheRootOfTheSpeed) {
  Integration f;
  const Plate plate(1.0f);  // local Reynolds numbers below 1.3e5
  Sweeps a, b;
  const HullSums r = trimhl4(f.t, plate.g.grid(), plate.p.trim(), {}, a, 0.0f).sums;
  f.t.rconst.uboat = 0.25f * f.t.rconst.uboat;
  const HullSums slow = trimhl4(f.t, plate.g.grid(), plate.p.trim(), {}, b, 0.0f).sums;
  EXPECT_NEAR(slow.ffx, 2.0f * r.ffx, 1e-5f * r.ffx);
}

TEST(Trimhl4, TheLawsRangesAndItsBounds) {
  const BoundedLaw law;
  EXPECT_NEAR(law.relam(), 2.054e5f, 0.001e5f);
  EXPECT_NEAR(law.returb(), 1.169e7f, 0.001e7f);
  EXPECT_EQ(law.cf(law.relam()), 0.00293f);
  EXPECT_EQ(law.cf(law.returb()), 0.00293f);
  EXPECT_FLOAT_EQ(law.cf(100.0f), 0.1328f);
  EXPECT_FLOAT_EQ(law.cf(1.0e6f), 0.00293f);
  // Continuous at both bounds to single precision.
  EXPECT_NEAR(1.328f / std::sqrt(law.relam()), 0.00293f, 1e-8f);
  EXPECT_NEAR(0.455f / std::pow(std::log10(law.returb()), 2.58f), 0.00293f, 1e-8f);
  EXPECT_NEAR(law.cf(std::nextafter(law.returb(), 1e9f)), 0.00293f, 1e-8f);
}

}  // namespace
}  // namespace tornev::test
