// The turn about a hinge line, and a foil set on the hull along it: a flat
// plate under a vertical hinge line over a hull whose centre row lies
// across from it, an aligned plate, a hinge line that cannot turn the
// root chord, a cut that fails, a spanwise line that misses the hull and a
// placement that never settles.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "phases.hpp"
#include "floating/placement/placement.hpp"
#include "placement_fixture.hpp"
#include "shared/records.hpp"
#include "support/run.hpp"

namespace tornev {
namespace {

using placement::Frame;
using placement::Line;
using placement::V3;

Line line_through(V3 a, V3 b) {
  const V3 d = b - a;
  const float l = placement::length(d);
  return {a, b, d, l, {d.x / l, d.y / l, d.z / l}};
}

float distance_to_line(const Line& l, V3 p) {
  const V3 r = p - l.start;
  return placement::length(r - placement::dot(r, l.h) * l.h);
}

// An oblique hinge line and points on it, near it and far from it.
const Line kHinge = line_through({1.0f, -0.5f, 0.25f}, {1.5f, 2.0f, -0.75f});
const V3 kPoints[] = {{0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 2.0f}, {1.25f, 0.75f, -0.25f}, {-2.0f, 4.0f, 1.0f}};

TEST(HingeTurn, ByZeroIsTheIdentityAndKeepsEveryDistanceToTheAxis) {
  const Frame f = *placement::axes(kHinge, kHinge.start, 10.0f);
  for (const V3& p : kPoints) {
    const V3 same = placement::turn(f, p, 0.0f);
    EXPECT_NEAR(same.x, p.x, 4e-6f);
    EXPECT_NEAR(same.y, p.y, 4e-6f);
    EXPECT_NEAR(same.z, p.z, 4e-6f);
    for (float angle : {5.0f, -30.0f, 90.0f, 180.0f}) {
      const V3 q = placement::turn(f, p, angle);
      EXPECT_NEAR(distance_to_line(kHinge, q), distance_to_line(kHinge, p), 2e-6f);
      // The position along the axis stays.
      EXPECT_NEAR(placement::dot(q - kHinge.start, kHinge.h), placement::dot(p - kHinge.start, kHinge.h), 2e-6f);
    }
  }
}

TEST(HingeTurn, APositiveAngleIsRightHandedAboutTheLine) {
  const Line x_axis = line_through({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f});
  const Frame f = *placement::axes(x_axis, x_axis.start, 10.0f);
  // About +x a quarter turn carries +y to +z.
  const V3 q = placement::turn(f, {2.0f, 1.0f, 0.0f}, 90.0f);
  EXPECT_NEAR(q.x, 2.0f, 1e-6f);
  EXPECT_NEAR(q.y, 0.0f, 1e-6f);
  EXPECT_NEAR(q.z, 1.0f, 1e-6f);
}

TEST(HingeTurn, DoesNotDependOnTheCubeCornerThatGaveTheSecondAxis) {
  const float size = 10.0f;
  std::vector<Frame> frames;
  for (float ox : {-0.499999f, 0.500001f})
    for (float oy : {-0.499999f, 0.500001f})
      for (float oz : {-0.499999f, 0.500001f}) {
        const V3 q = kHinge.start + V3{ox * size, oy * size, oz * size};
        if (placement::foot_of(kHinge, q).distance > size / 3.0f) frames.push_back(placement::frame_through(kHinge, q));
      }
  ASSERT_GE(frames.size(), 2u);
  for (const V3& p : kPoints) {
    const V3 a = placement::turn(frames.front(), p, 37.0f);
    for (const Frame& f : frames) {
      const V3 b = placement::turn(f, p, 37.0f);
      EXPECT_NEAR(b.x, a.x, 4e-6f);
      EXPECT_NEAR(b.y, a.y, 4e-6f);
      EXPECT_NEAR(b.z, a.z, 4e-6f);
    }
  }
}

TEST(HingeTurn, APointOnTheHingeLineMovesOnlyByTheShift) {
  test::Placed s(test::Plate{}, 0.0f);
  s.t.rconst.hngkl0 = {kHinge.start.x, kHinge.start.y, kHinge.start.z, kHinge.end.x, kHinge.end.y, kHinge.end.z};
  const float dzee = 0.3f;
  const Line shifted = placement::hinge_line(s.t, kKeelFoil, dzee, "setapp");
  const Frame f = *placement::axes(shifted, shifted.start, s.t.rconst.xlboat);
  for (float along : {0.0f, 0.5f, 1.0f}) {
    const V3 p = kHinge.start + along * kHinge.d;
    const V3 q = placement::turn(f, {p.x, p.y, p.z + dzee}, 12.5f);
    EXPECT_NEAR(q.x, p.x, 1e-6f);
    EXPECT_NEAR(q.y, p.y, 1e-6f);
    EXPECT_NEAR(q.z, p.z + dzee, 1e-6f);
  }
}

TEST(HingeTurn, AHingeLineOfZeroLengthIsReplacedByAVerticalOneAndWarned) {
  test::Placed s(test::Plate{}, 0.0f);
  s.t.rconst.hngkl0 = {5.0f, 0.2f, 0.1f, 5.0f, 0.2f, 0.1f};
  const Line l = placement::hinge_line(s.t, kKeelFoil, 0.0f, "setapp");
  EXPECT_EQ(s.output(), "\n warning in setapp:\n zero hinge line length for keel hinge line\n");
  EXPECT_EQ(l.end.y, 0.2f + 1.0f);  // 0.1 of the boat length of 10, downward
  EXPECT_FLOAT_EQ(l.h.y, 1.0f);
}

// A vertical plate at z0 under a vertical hinge line through its mid-chord,
// over the flat bottom of a hull whose centre row lies at zc.
struct PlateOnHull : test::Placed {
  explicit PlateOnHull(float z0, float zc = 0.3f) : Placed(plate(z0), zc) {
    t.rconst.hngkl0 = {5.0f, 0.3f, z0, 5.0f, 1.5f, z0};
  }
  static test::Plate plate(float z0) {
    test::Plate p;
    p.z0 = z0;
    return p;
  }
};

TEST(SetappPlate, EveryPassHalvesTheOffsetUntilItIsAMillionthOfTheChord) {
  const float z0 = 0.5f, zc = 0.3f, chord = 2.0f;
  PlateOnHull s(z0, zc);
  const placement::HingePlacement r = placement::iterate_on_hinge(s.t, kKeelFoil, 0);
  ASSERT_EQ(r.step, Step::done) << s.output();
  // Pass n steps by (zc - z0)/2^(n-1) and converges once that is at most
  // 1e-6 of the root chord.
  const int passes = 1 + static_cast<int>(std::ceil(std::log2(std::fabs(zc - z0) / (1e-6 * chord))));
  EXPECT_EQ(r.passes, passes);
  EXPECT_EQ(r.dalp, 0.0f);
  EXPECT_NEAR(r.dzee, (zc - z0) * (1.0f - std::ldexp(1.0f, 1 - passes)), 1e-6f);
  EXPECT_EQ(s.t.badcas, 0);  // the data-set loop, not the placement, keeps the flag
}

TEST(SetappPlate, PrintsItsLinesAndLeavesTheRootOnTheHullsCentreRow) {
  PlateOnHull s(0.5f);
  ASSERT_EQ(setapp(s.t, "keel", 0), Step::done) << s.output();
  const FoilPlacement& rec = s.t.rcants.keel;
  EXPECT_NEAR(rec.dzee, -0.2f, 2e-6f);
  EXPECT_EQ(rec.dalp, 0.0f);
  const std::vector<std::string> lines = test::lines_of(s.output());
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "setapp: final keel dalp=   0.0000000");
  EXPECT_EQ(lines[1], shared::fmt("(a,f12.7)", "setapp: final keel dzee=", rec.dzee).substr(0, 36));
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3].substr(0, 19), " setapp run time = ");
  EXPECT_EQ(lines[3].size(), 29u);
  EXPECT_EQ(lines[4], "");
  EXPECT_FLOAT_EQ(rec.xle, 4.0f);
  EXPECT_FLOAT_EQ(rec.xte, 6.0f);
  EXPECT_FLOAT_EQ(rec.yle, 0.5f);  // the barge's flat bottom
  EXPECT_NEAR(rec.zle, 0.3f, 2e-6f);
  EXPECT_NEAR(rec.zte, 0.3f, 2e-6f);
  // The hinge line in use shifted with the foil.
  EXPECT_FLOAT_EQ(s.t.rconst.hngkl.z1, 0.5f + rec.dzee);
  EXPECT_EQ(s.t.rconst.hngkl.y2, 1.5f);
  for (int i = 1; i <= 5; ++i) EXPECT_LT(s.off_hull(kKeelFoil, i), 1e-5f * s.t.rconst.xlboat) << i;
  // The cut line of each face runs from the leading edge to the trailing
  // edge along the bottom.
  for (int side = 1; side <= 2; ++side) EXPECT_GE(s.t.isizes.nkcut(side), 3);
}

TEST(SetappPlate, AnAlignedPlateConvergesInOnePass) {
  PlateOnHull s(0.3f, 0.3f);
  const placement::HingePlacement r = placement::iterate_on_hinge(s.t, kKeelFoil, 0);
  EXPECT_EQ(r.passes, 1);
  s.out.str("");
  EXPECT_EQ(setapp(s.t, "keel", 0), Step::done);
  EXPECT_EQ(s.output().substr(0, 74), "setapp: final keel dalp=   0.0000000\nsetapp: final keel dzee=   0.0000000\n");
}

TEST(SetappPlate, AHingeParallelToTheRootChordInPlanViewIsASingularStep) {
  PlateOnHull s(0.5f);
  s.t.rconst.hngkl0 = {3.0f, 0.3f, 0.5f, 7.0f, 0.3f, 0.5f};  // along the chord
  const placement::HingePlacement r = placement::iterate_on_hinge(s.t, kKeelFoil, 0);
  EXPECT_EQ(r.step, Step::failed);
  EXPECT_EQ(r.passes, 1);
  EXPECT_EQ(s.t.badcas, 0);  // the data-set loop, not the placement, keeps the flag
  EXPECT_EQ(s.output(),
            "\n error in setapp:\n singular placement step for keel: its hinge line and root chord are parallel in plan "
            "view\n");
}

TEST(SetappPlate, AFailedCutFailsThePlacement) {
  PlateOnHull s(0.3f);
  s.t.isizes.idkcut = 3;  // room for three cut points a side
  EXPECT_EQ(setapp(s.t, "keel", 0), Step::failed);
  const std::string out = s.output();
  EXPECT_NE(out.find(" error in fldata cutting keel, array dimension exceeded ( idfc =    3 )\n"
                     "\n error in setapp:\n could not cut keel with the hull mesh\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("run time"), std::string::npos);
}

TEST(SetappPlate, ASpanwiseLineThatMissesTheHullFailsThePlacement) {
  test::Plate plate;
  test::Placed s(plate, 0.0f);
  // The leading-edge line far ahead of the bow.
  const placement::FoilArrays a = placement::foil_arrays(s.t, kKeelFoil);
  for (int j = 1; j <= a.ji; ++j) a.read.x(a.m, j) = -30.0f;
  s.t.rconst.hngkl0 = {5.0f, 0.3f, 0.0f, 5.0f, 1.5f, 0.0f};
  EXPECT_EQ(setapp(s.t, "keel", 0), Step::failed);
  EXPECT_EQ(s.output(), "\n error in trimfl:\n no hull intersection on the spanwise line of keel station    3\n");
  // Nothing reached the record or the cut.
  EXPECT_EQ(s.t.rcants.keel.xle, 0.0f);
  EXPECT_EQ(s.t.isizes.nkcut(1), 0);
  EXPECT_EQ(a.root.find(1, 1), 0.0f);
}

TEST(SetappPlate, APlacementThatNeverSettlesFailsAtTheHundredthPass) {
  // A horizontal plate whose spanwise lines run across the barge's side at
  // z = 1: its root is held on the side wall whatever the shift, so the
  // shift swings between the two walls and never meets the centre row.
  auto across = [](int i, int j) {
    const float f = static_cast<float>(std::abs(i - 3)) / 2.0f;
    return test::Point{4.0f + 2.0f * f, 0.2f, 0.5f + 0.75f * static_cast<float>(j - 1)};
  };
  test::Placed s(5, 5, across, 0.0f);
  s.t.rconst.hngkl0 = {5.0f, -0.3f, 0.5f, 5.0f, 0.7f, 0.5f};
  const placement::HingePlacement r = placement::iterate_on_hinge(s.t, kKeelFoil, 0);
  EXPECT_EQ(r.step, Step::failed);
  EXPECT_EQ(r.passes, 100);
  EXPECT_EQ(s.t.badcas, 0);  // the data-set loop, not the placement, keeps the flag
  EXPECT_EQ(s.output(), "\n error in setapp:\n could not determine final location for keel\n");
}

}  // namespace
}  // namespace tornev
