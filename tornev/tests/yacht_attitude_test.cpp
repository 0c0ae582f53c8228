// The sample yacht at trial attitudes through the cutting driver, as the
// sink-and-trim solution drives it: the pass run in this process reads the
// deck and sets the appendages on the hull; then at each attitude every
// network is placed, the hull floated, the free-surface grid rebuilt
// around it and the rudders cut at the surface, and the hull integrals
// taken over the trimming polygons of the floated waterline.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boats/hydrostatics.hpp"
#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "hullcut_fixture.hpp"
#include "phases.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {
namespace {

struct Trial {
  const char* name;
  float heel, trim, sink;
};

void PrintTo(const Trial& a, std::ostream* os) { *os << a.name; }

// The lines of the output that report an error or a warning.
std::vector<std::string> attitude_complaints(const std::string& output) {
  std::vector<std::string> v;
  for (const std::string& l : lines_of(output))
    if (l.find("error") != std::string::npos || l.find("warning") != std::string::npos) v.push_back(l);
  return v;
}

// The free-surface grid that cutnet leaves around the floated hull: the
// inner row on the hull's waterline lifted along the boat's vertical to
// the water level, the outer row on the ellipse of the extents, the side
// edges ending on the centreplane's trace, and grid lines that run outward
// from the waterline.
void expect_free_surface_around_the_hull(State& t) {
  const RConst& r = t.rconst;
  const ISizes& s = t.isizes;
  ASSERT_EQ(s.iohl, s.iofs);
  auto grid = [&](Pointer q) { return t.reals(q.side(1), s.iofs, s.jofs, 2); };
  auto wl = [&](Pointer q) { return t.reals(q.side(1), s.iohl, 2); };
  const auto x = grid(ptr::mxfs), y = grid(ptr::myfs), z = grid(ptr::mzfs), pn = grid(ptr::mpnfs);
  const float pi = std::acos(-1.0f);
  const double ct = std::cos(r.trim * pi / 180.0f), st = std::sin(r.trim * pi / 180.0f);
  const double ch = std::cos(r.heel * pi / 180.0f), sh = std::sin(r.heel * pi / 180.0f);
  const double d = ch * ch * ct * ct + st * st, dxdy = st * ct * sh * sh / d, dzdy = sh * ch * ct / d;
  // The centreplane's trace on the still water, and the ellipse's centre.
  const double lambda = -st * sh / ch;
  const double mu = (ch * r.zrp + st * sh * r.xrp - (r.yrp + r.sink) * ct * sh - r.zrp) / ch;
  const double xc = r.xrp - dxdy * r.yrp, zc = r.zrp - dzdy * r.yrp;
  const double tol = 1.0e-5 * r.xlboat;
  for (int k = 1; k <= 2; ++k) {
    SCOPED_TRACE(k);
    for (int i = 1; i <= s.iofs; ++i) {
      // The inner row on the floated waterline, lifted to the surface.
      const int w = s.iofs + 1 - i;
      const double dy = pn(i, 1, k) - wl(ptr::mywl)(w, k);
      EXPECT_EQ(y(i, 1, k), pn(i, 1, k)) << i;
      EXPECT_NEAR(x(i, 1, k), wl(ptr::mxwl)(w, k) + dxdy * dy, tol) << i;
      EXPECT_NEAR(z(i, 1, k), wl(ptr::mzwl)(w, k) + dzdy * dy, tol) << i;
      // The outer row on the ellipse of the extents: aft semi-axis xaftfs,
      // forward -xfwdfs, zoutfs across.
      const int j = s.jofs;
      const double ex = x(i, j, k) - dxdy * y(i, j, k) - xc, ez = z(i, j, k) - dzdy * y(i, j, k) - zc;
      const double ax = ex >= 0.0 ? r.xaftfs : -r.xfwdfs;
      EXPECT_NEAR(ex * ex / (ax * ax) + ez * ez / (r.zoutfs * r.zoutfs), 1.0, 1.0e-5) << i;
      EXPECT_EQ(y(i, j, k), pn(i, j, k));
    }
    // The side edges end on the centreplane's trace, behind and ahead.
    for (int i : {1, s.iofs}) {
      const double xs = x(i, s.jofs, k) - dxdy * y(i, s.jofs, k), zs = z(i, s.jofs, k) - dzdy * y(i, s.jofs, k);
      EXPECT_NEAR(zs, lambda * xs + mu, tol) << i;
    }
    EXPECT_GT(x(1, s.jofs, k), x(1, 1, k));            // the aft edge runs aft from the stern
    EXPECT_LT(x(s.iofs, s.jofs, k), x(s.iofs, 1, k));  // the forward edge ahead of the bow
    // The interior fill: every grid line runs from the waterline outward
    // without folding back on the grid line before it.
    for (int j = 2; j <= s.jofs; ++j)
      for (int i = 1; i <= s.iofs; ++i) {
        ASSERT_TRUE(std::isfinite(x(i, j, k)) && std::isfinite(z(i, j, k))) << i << " " << j;
        const double gap = std::hypot(x(i, j, k) - x(i, j - 1, k), z(i, j, k) - z(i, j - 1, k));
        EXPECT_GT(gap, 0.0) << i << " " << j;
      }
  }

}

// A Wigley hull read from its network file and floated upright with a
// free surface of 21 by 7 points a side.
TEST(WigleyAtAttitude, TheFreeSurfaceIsRebuiltAroundTheFloatedHull) {
  Floating f;
  f.hull(boats::wigley_network({}, 41, 21), 21);
  State& t = f.t;
  t.iconst.nside = 2;
  t.logics.lsurf = true;
  t.isizes.iofs = 21, t.isizes.jofs = 7;
  RConst& r = t.rconst;
  r.xrp = 5.0f;
  r.xfwdfs = -10.0f, r.xaftfs = 15.0f, r.zoutfs = 8.0f;
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b) t.rclust.dsifs(a, b) = 1.0f / 20.0f;  // the hull's, along the waterline
  for (int a = 1; a <= 2; ++a)
    for (int b = 1; b <= 2; ++b) t.rclust.dsjfs(a, b) = 1.0f / 6.0f;
  shared::Attitude at;
  at.xrp = r.xrp;
  f.float_at(at);
  t.charvs.casnam.assign("wigley");
  ASSERT_EQ(cutnet(t, "wigley").hull, Step::done) << f.output();
  EXPECT_EQ(attitude_complaints(f.output()), std::vector<std::string>{});
  expect_free_surface_around_the_hull(t);
  // Upright, the two sides mirror each other.
  const ISizes& s = t.isizes;
  auto grid = [&](Pointer q) { return t.reals(q.side(1), s.iofs, s.jofs, 2); };
  const auto x = grid(ptr::mxfs), z = grid(ptr::mzfs);
  for (int j = 1; j <= s.jofs; ++j)
    for (int i = 1; i <= s.iofs; ++i) {
      EXPECT_NEAR(x(i, j, 1), x(i, j, 2), 1.0e-4f) << i << " " << j;
      EXPECT_NEAR(z(i, j, 1), -z(i, j, 2), 1.0e-4f) << i << " " << j;
    }
}

class YachtAtAttitude : public ::testing::TestWithParam<Trial> {};

TEST_P(YachtAtAttitude, TheFreeSurfaceIsRebuiltAroundTheFloatedHullAndTheWettedHullIntegrated) {
  const Trial& a = GetParam();
  YachtPass p;
  State& t = *p.state;
  ASSERT_EQ(execute(t), 0) << p.output();
  const std::size_t before = p.output().size();
  t.rconst.heel = a.heel, t.rconst.trim = a.trim, t.rconst.sink = a.sink;
  t.charvs.casnam.assign("trial");
  ASSERT_EQ(cutnet(t, "trial").hull, Step::done) << p.output().substr(before);
  EXPECT_EQ(t.badcas, 0);
  EXPECT_EQ(attitude_complaints(p.output().substr(before)), std::vector<std::string>{});

  ASSERT_EQ(t.isizes.iofs, kYachtIofs);
  expect_free_surface_around_the_hull(t);

  const ISizes& s = t.isizes;
  RConst& r = t.rconst;
  // The hull integrals: without the appendages' roots in the trimming
  // polygons, the buoyancy and wetted area of the faceted hull below the
  // still water; the roots take out the strips of hull they enclose.
  const shared::Point ref{r.xrp, r.yrp, r.zrp};
  Logics& l = t.logics;
  const Logics with_roots = l;
  l.lfrud = l.lkeel = l.lrudr = false;
  const HullIntegral without = hhydro(t, ref);
  const HullSums bare = without.sums;
  l = with_roots;
  const HullIntegral with = hhydro(t, ref);
  const HullSums h = with.sums;
  EXPECT_EQ(without.step, Step::done) << p.output().substr(before);
  EXPECT_EQ(with.step, Step::done) << p.output().substr(before);
  EXPECT_EQ(t.badcas, 0) << p.output().substr(before);
  const shared::ConstGrid placed{t.reals(ptr::mxchdb.side(1), s.iihl, s.jihl), t.reals(ptr::mychdb.side(1), s.iihl, s.jihl),
                                 t.reals(ptr::mzchdb.side(1), s.iihl, s.jihl), s.iihl, s.jihl};
  const boats::Hydrostatics facets = boats::facet_hydrostatics(placed, 0.0);
  const double rho_g = static_cast<double>(r.grav) * r.density;
  EXPECT_NEAR(-bare.fy / rho_g, facets.volume, 5.0e-4 * facets.volume);
  EXPECT_NEAR(bare.area, facets.wetted_area, 5.0e-3 * facets.wetted_area);
  const double strips = (h.fy - bare.fy) / rho_g;  // y points down
  EXPECT_GT(strips, 0.0);
  EXPECT_LT(strips, 0.02 * facets.volume);
  EXPECT_LT(h.area, bare.area);
  EXPECT_GT(r.xwethl, 0.8f * static_cast<float>(p.yacht.data.xlboat));
  EXPECT_LT(r.xwethl, 1.05f * static_cast<float>(p.yacht.data.xlboat));
  if (a.heel == 0.0f) {
    EXPECT_NEAR(bare.fz, 0.0, 1.0e-4 * std::fabs(bare.fy));
    EXPECT_NEAR(h.fz, 0.0, 1.0e-4 * std::fabs(h.fy));
  }
}

const Trial kTrials[] = {
    {"Upright", 0.0f, 0.0f, 0.0f},
    {"Heeled20", 20.0f, 0.0f, 0.0f},
    {"TrimmedByTheStern", 0.0f, 1.0f, 0.05f},
    {"HeeledAndTrimmedByTheBow", 15.0f, -0.5f, 0.0f},
};

INSTANTIATE_TEST_SUITE_P(Trials, YachtAtAttitude, ::testing::ValuesIn(kTrials),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace tornev::test
