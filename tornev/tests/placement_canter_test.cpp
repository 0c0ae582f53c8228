// The sample yacht's foils set on its hull and canted, in this process: a
// cant of 0 gives back the placed shape, a canted keel turns the bulb, the
// wings and their weights about its root chord and moves the centres of
// gravity by the turned weights, every root stays on the hull, the seams
// between the bulb's and the wings' patches hold no undefined panel, and a
// failed cut or a root chord of no length stops the cant.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "phases.hpp"
#include "placement_fixture.hpp"
#include "shared/vec3.hpp"
#include "support/run.hpp"

namespace tornev {
namespace {


using shared::Vec3d;

// p turned by `degrees` about the line from a along the unit k,
// right-handed.
Vec3d rotated(Vec3d p, Vec3d a, Vec3d k, double degrees) {
  const double th = degrees * std::acos(-1.0) / 180.0, c = std::cos(th), s = std::sin(th);
  const Vec3d v{p.x - a.x, p.y - a.y, p.z - a.z};
  const Vec3d kv{k.y * v.z - k.z * v.y, k.z * v.x - k.x * v.z, k.x * v.y - k.y * v.x};
  const double kd = k.x * v.x + k.y * v.y + k.z * v.z;
  return {a.x + v.x * c + kv.x * s + k.x * kd * (1 - c), a.y + v.y * c + kv.y * s + k.y * kd * (1 - c),
          a.z + v.z * c + kv.z * s + k.z * kd * (1 - c)};
}

// The cant turn about the keel's root chord in double precision.
Vec3d canted(const State& t, Vec3d p, double degrees) {
  const FoilPlacement& r = t.rcants.keel;
  const Vec3d le{r.xle, r.yle, r.zle};
  Vec3d c{r.xte - le.x, r.yte - le.y, r.zte - le.z};
  const double l = std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
  c = {c.x / l, c.y / l, c.z / l};
  return rotated(p, le, c, degrees);
}

float distance(const shared::Grid& g, int i, int j, Vec3d p) {
  return static_cast<float>(std::sqrt((g.x(i, j) - p.x) * (g.x(i, j) - p.x) + (g.y(i, j) - p.y) * (g.y(i, j) - p.y) +
                                      (g.z(i, j) - p.z) * (g.z(i, j) - p.z)));
}

TEST(YachtSetapp, EveryRootLiesOnTheHullAndTheBulbAndWingsFollowTheKeel) {
  test::PlacedYacht s;
  for (const Appendage* f : {&kFrudFoil, &kKeelFoil, &kRudrFoil}) {
    const int ii = s.t.isizes.*f->ii;
    for (int i = 1; i <= ii; ++i) EXPECT_LT(s.off_hull(*f, i), 1e-5f * s.t.rconst.xlboat) << f->word << " " << i;
    // The root edges of the record are the trimmed root's.
    const FoilPlacement& r = s.t.rcants.*f->placement;
    EXPECT_NEAR(r.zle, 0.0f, 1e-5f * s.t.rconst.xlboat) << f->word;
    EXPECT_NEAR(r.zte, 0.0f, 1e-5f * s.t.rconst.xlboat) << f->word;
  }
  // The yacht's foils stand in the centreplane: the keel turns by nothing,
  // so the bulb and the wings keep their points.
  EXPECT_EQ(s.t.rcants.keel.dalp, 0.0f);
  EXPECT_EQ(s.t.rcants.keel.dzee, 0.0f);
  for (const Appendage* b : {&kBulbBody, &kWingBody}) {
    const placement::BodyArrays a = placement::body_arrays(s.t, *b);
    for (int j = 1; j <= a.ji; ++j)
      for (int i = 1; i <= a.ii; ++i) ASSERT_NEAR(a.placed.y(i, j), a.read.y(i, j), 1e-5f) << b->word;
    // Side 1 runs back from the end of the girth, side 2 on from its
    // start (the wing's from its roots).
    const int back = (b == &kWingBody) ? a.half + 1 : a.ji + 1, on = (b == &kWingBody) ? a.half : 0;
    EXPECT_EQ(a.placed_halves.z(2, 1, 1), a.placed.z(2, back - 1));
    EXPECT_EQ(a.placed_halves.z(2, a.half, 2), a.placed.z(2, on + a.half));
  }
}

TEST(YachtSetapp, TheSeamsBetweenPatchesHoldZeroPanelsNotUndefinedOnes) {
  test::Placed s(boats::make_yacht());
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Appendage* b : {&kBulbBody, &kWingBody}) {
    const placement::BodyArrays a = placement::body_arrays(s.t, *b);
    for (const shared::PanelArrays* p : {&a.placed_panels, &a.current_panels})
      for (const auto* v : {&p->xc, &p->yc, &p->zc, &p->xn, &p->yn, &p->zn, &p->area})
        for (int j = 1; j <= a.ji - 1; ++j)
          for (int i = 1; i <= a.ii - 1; ++i) (*v)(i, j) = nan;
  }
  ASSERT_EQ(setapp(s.t, "keel", 0), Step::done) << s.output();
  s.t.rconst.heel = 10.0f;
  hltmsk(s.t);
  for (const Appendage* b : {&kBulbBody, &kWingBody}) {
    const placement::BodyArrays a = placement::body_arrays(s.t, *b);
    const placement::PanelColumns c = placement::panel_columns(s.t, *b);
    ASSERT_EQ(c.nseams, (b == &kWingBody) ? 1 : 2);
    for (const shared::PanelArrays* p : {&a.placed_panels, &a.current_panels})
      for (const auto* v : {&p->xc, &p->yc, &p->zc, &p->xn, &p->yn, &p->zn, &p->area})
        for (int j = 1; j <= a.ji - 1; ++j)
          for (int i = 1; i <= a.ii - 1; ++i) {
            bool seam = false;
            for (int k = 0; k < c.nseams; ++k) seam = seam || c.seam[k] == j;
            if (seam) {
              EXPECT_EQ((*v)(i, j), 0.0f) << b->word << " " << i << " " << j;
            } else {
              EXPECT_FALSE(std::isnan((*v)(i, j))) << b->word << " " << i << " " << j;
            }
          }
  }
}

TEST(YachtCanter, ACantOfZeroGivesBackThePlacedShape) {
  test::PlacedYacht s;
  const placement::FoilArrays k = placement::foil_arrays(s.t, kKeelFoil);
  std::vector<float> before;
  for (int j = 1; j <= k.ji; ++j)
    for (int i = 1; i <= k.ii; ++i) before.insert(before.end(), {k.placed.x(i, j), k.placed.y(i, j), k.placed.z(i, j)});
  const auto counts = s.t.isizes.nkcut;
  const HingeLine read = s.t.rconst.hngkl0;
  ASSERT_EQ(canter(s.t, "keel", 0), Step::done) << s.output();
  std::size_t n = 0;
  for (int j = 1; j <= k.ji; ++j)
    for (int i = 1; i <= k.ii; ++i)
      for (float v : {k.placed.x(i, j), k.placed.y(i, j), k.placed.z(i, j)})
        EXPECT_NEAR(v, before[n++], 1e-6f * s.t.rconst.xlboat) << i << " " << j;
  EXPECT_EQ(s.t.isizes.nkcut(1), counts(1));
  EXPECT_EQ(s.t.isizes.nkcut(2), counts(2));
  const HingeLine& h = s.t.rconst.hngkl;
  EXPECT_NEAR(h.x1, read.x1, 1e-5f);
  EXPECT_NEAR(h.y2, read.y2, 1e-5f);
  EXPECT_NEAR(h.z2, read.z2 + s.t.rcants.keel.dzee, 1e-5f);
  const std::vector<std::string> lines = test::lines_of(s.output());
  ASSERT_EQ(lines.size(), 6u) << s.output();
  EXPECT_EQ(lines[0], "canter: keel cant angle =    0.0000000");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4].substr(0, 19), " canter run time = ");
  EXPECT_EQ(lines[4].size(), 31u);
}

TEST(YachtCanter, ACantedKeelTurnsItsWeightsAndMovesTheCentresOfGravityByThem) {
  test::PlacedYacht s;
  const boats::Yacht y = boats::make_yacht();
  const float w = static_cast<float>(y.data.displacement);
  RWght& r = s.t.rwght;
  r.keel = {758.5f, 18.55f, 3.23f, 0.0f};
  r.bulb = {2767.4f, 18.55f, 5.99f, 0.0f};
  r.wing = {348.9f, 18.83f, 5.99f, 0.0f};
  r.dwlchr.disp = w;
  r.mwlchr.disp = 0.0f;  // no displacement: no shift
  r.swlchr.disp = 0.5f * w;
  for (WaterlineRecord* rec : {&r.dwlchr, &r.mwlchr, &r.swlchr}) {
    rec->xcgcan = 18.3f;
    rec->ycgcan = 1.48f;
    rec->zcgcan = 0.0f;
  }
  const double cant = 5.0;
  s.t.rcants.keel.cant = static_cast<float>(cant);
  ASSERT_EQ(canter(s.t, "keel", 0), Step::done) << s.output();

  Vec3d shift{0, 0, 0};
  for (const Weight* g : {&r.keel, &r.bulb, &r.wing}) {
    const Vec3d p = canted(s.t, {g->xwght, g->ywght, g->zwght}, cant);
    shift = {shift.x + g->wght * (p.x - g->xwght), shift.y + g->wght * (p.y - g->ywght),
             shift.z + g->wght * (p.z - g->zwght)};
  }
  EXPECT_GT(shift.z / w, 0.01);  // a real move to starboard
  for (auto [rec, div] : {std::pair{&r.dwlchr, 1.0}, {&r.swlchr, 0.5}}) {
    EXPECT_NEAR(rec->xcgcan, 18.3 + shift.x / (div * w), 1e-5);
    EXPECT_NEAR(rec->ycgcan, 1.48 + shift.y / (div * w), 1e-5);
    EXPECT_NEAR(rec->zcgcan, shift.z / (div * w), 1e-5);
  }
  EXPECT_EQ(r.mwlchr.zcgcan, 0.0f);
  EXPECT_EQ(r.mwlchr.ycgcan, 1.48f);

  // The bulb and the wings turned about the root chord with the keel, and
  // the keel's root on the hull again.
  for (const Appendage* b : {&kBulbBody, &kWingBody}) {
    const placement::BodyArrays a = placement::body_arrays(s.t, *b);
    for (int j = 1; j <= a.ji; ++j)
      for (int i = 1; i <= a.ii; ++i)
        ASSERT_LT(distance(a.placed, i, j, canted(s.t, {a.read.x(i, j), a.read.y(i, j), a.read.z(i, j)}, cant)),
                  1e-5f * s.t.rconst.xlboat)
            << b->word << " " << i << " " << j;
  }
  for (int i = 1; i <= s.t.isizes.iikl; ++i) EXPECT_LT(s.off_hull(kKeelFoil, i), 1e-5f * s.t.rconst.xlboat) << i;
  // The hinge line turned with it.
  const HingeLine& h0 = s.t.rconst.hngkl0;
  const Vec3d t2 = canted(s.t, {h0.x2, h0.y2, h0.z2}, cant);
  EXPECT_NEAR(s.t.rconst.hngkl.z2, t2.z, 1e-5);
  EXPECT_GT(s.t.rconst.hngkl.z2, 0.1f);

  const std::vector<std::string> lines = test::lines_of(s.output());
  ASSERT_GE(lines.size(), 3u) << s.output();
  EXPECT_EQ(lines[0], "canter: keel cant angle =    5.0000000");
  EXPECT_EQ(lines[1], "canter: bulb cant angle =    5.0000000");
  EXPECT_EQ(lines[2], "canter: wing cant angle =    5.0000000");
}

TEST(YachtCanter, AFailedCutOrARootChordOfNoLengthStopsTheCant) {
  {
    test::PlacedYacht s;
    s.t.isizes.idkcut = 4;
    s.t.rcants.keel.cant = 3.0f;
    EXPECT_EQ(canter(s.t, "keel", 0), Step::failed);
    const std::string out = s.output();
    EXPECT_NE(out.find(" error in fldata cutting keel, array dimension exceeded ( idfc =    4 )\n"
                       "\n error in canter:\n could not cut keel with the hull mesh\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(out.find("cant angle"), std::string::npos);
  }
  {
    test::PlacedYacht s;
    FoilPlacement& r = s.t.rcants.keel;
    r.xte = r.xle, r.yte = r.yle, r.zte = r.zle;
    EXPECT_EQ(canter(s.t, "keel", 0), Step::failed);
    EXPECT_EQ(s.output(), "\n error in canter:\n zero cant line length for keel cant line\n");
  }
}

}  // namespace
}  // namespace tornev
