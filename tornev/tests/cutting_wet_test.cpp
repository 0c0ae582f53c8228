// The rudder and the forward rudder cut at a flat free surface, and the
// cutting driver around them: every cut line starts at the surface, above
// the root the line is extended and at the tip it collapses there, the
// port and starboard edge lines are blended across the section, and the
// scratch of each cut is checked against the work array.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boats/wigley.hpp"
#include "floating/cutting/cutting.hpp"
#include "hullcut_fixture.hpp"
#include "networks_fixture.hpp"
#include "phases.hpp"
#include "floating/placement/foils.hpp"
#include "shared/messages.hpp"

namespace tornev {
namespace {

namespace p = ptr;

// Arrays given words of the work array one after the other, as the layout
// would, for a state without networks.
struct Layout : test::Fixture {
  std::int64_t next = 1001;
  void give(Pointer a, std::int64_t words) {
    for (int s = 1; s <= a.sides; ++s) {
      t.ipoint(a.side(s)) = static_cast<std::int32_t>(next);
      next += std::max<std::int64_t>(words, 1);
    }
  }
  void foil(const Appendage& f, int ii, int ji, int idcut) {
    t.isizes.*f.ii = ii, t.isizes.*f.ji = ji, t.isizes.*f.idcut = idcut;
    const int m = (ii + 1) / 2, db = ii * ji, panels = (ii - 1) * (ji - 1);
    const DatabaseSlots& d = f.db;
    for (const Triple& c : {d.read, d.placed, d.current})
      for (Pointer a : {c.x, c.y, c.z}) give(a, db);
    for (const Triple& c : {d.placed_centroids, d.placed_normals, d.current_centroids, d.current_normals})
      for (Pointer a : {c.x, c.y, c.z}) give(a, panels);
    give(d.area, panels);
    for (const Triple& c : {f.faces.placed, f.faces.current})
      for (Pointer a : {c.x, c.y, c.z}) give(a, m * ji);
    const HullMeetSlots& h = f.hull_meet;
    for (Pointer a : {h.fh, h.eth, h.xsih, h.etah, h.points.x, h.points.y, h.points.z}) give(a, m);
    const CutSlots& c = f.cut;
    for (Pointer a : {c.placed.x, c.placed.y, c.placed.z, c.xsht, c.etht, c.tfoil, c.current.x, c.current.y,
                      c.current.z})
      give(a, idcut);
  }
  void surface(int iofs, int jofs) {
    t.logics.lsurf = true;
    t.isizes.iofs = iofs, t.isizes.jofs = jofs;
    for (Pointer a : {p::mxfs, p::myfs, p::mzfs}) give(a, iofs * jofs);
    for (Pointer a : {p::mtofsfr, p::mtofsrd}) give(a, jofs);
  }
  void hull(int iihl, int jihl, int iohl, int idcuts) {
    t.logics.lhull = true;
    ISizes& s = t.isizes;
    s.iihl = iihl, s.jihl = jihl, s.iohl = iohl, s.idcuts = idcuts;
    for (Pointer a : {p::mxihdb, p::myihdb, p::mzihdb, p::mxchdb, p::mychdb, p::mzchdb, p::msnxi, p::msnyi, p::msnzi,
                      p::msnx, p::msny, p::msnz})
      give(a, iihl * jihl);
    for (Pointer a : {p::mhxci, p::mhyci, p::mhzci, p::mhxc, p::mhyc, p::mhzc, p::mhxni, p::mhyni, p::mhzni, p::mhxn,
                      p::mhyn, p::mhzn, p::mharea})
      give(a, (iihl - 1) * (jihl - 1));
    for (Pointer a : {p::mxwl, p::mywl, p::mzwl, p::mswl, p::mxswl, p::metwl, p::mdcorn, p::mwcorn}) give(a, iohl);
    for (Pointer a : {p::mdedge, p::mwedge}) give(a, iohl - 1);
    for (Pointer a : {p::mxiwl, p::myiwl, p::mziwl, p::msiwl, p::mxsiwl, p::metiwl}) give(a, idcuts);
  }
  void close() { t.iconst.nwbase = static_cast<std::int32_t>(next); }
};

// A foil of five stations, its spanwise lines vertical from y = 0 (root)
// to y = 2 (tip) in four equal steps, chord 1 from `xle`; a free surface
// of 3 by 4 points a side whose edge line at i = `edge` runs flat at depth
// `ys` away from the hull, 3 apart, starting at `x0`.
struct Wet : Layout {
  const Appendage& f;
  static constexpr int ni = 5, nj = 5;
  Wet(bool forward, float ys) : f(forward ? kFrudFoil : kRudrFoil) {
    t.iconst.nside = 2;
    t.rconst.xlboat = 10.0f;
    (forward ? t.logics.lfrud : t.logics.lrudr) = true;
    foil(f, ni, nj, 10);
    surface(3, 4);
    close();
    const float xle = forward ? 1.0f : 9.5f, x0 = forward ? 3.0f : 9.0f, step = forward ? -3.0f : 3.0f;
    const int edge = forward ? 3 : 1;
    const placement::FoilArrays a = placement::foil_arrays(t, f);
    const float fx[] = {1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, fz[] = {0.0f, -0.05f, 0.0f, 0.05f, 0.0f};
    for (const shared::Grid* g : {&a.placed, &a.current})
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) g->x(i, j) = xle + fx[i - 1], g->y(i, j) = 0.5f * float(j - 1), g->z(i, j) = fz[i - 1];
    auto x = t.reals(p::mxfs.side(1), 3, 4, 2), y = t.reals(p::myfs.side(1), 3, 4, 2);
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= 4; ++j) x(edge, j, s) = x0 + step * float(j - 1), y(edge, j, s) = ys;
  }
  shared::Grid db() { return placement::foil_arrays(t, f).current; }
  // The work of one cut, from local arrays.
  shared::Array<float, 1> w, fs[5], line[5], out[4];
  cutting::WetWork work() {
    w.allocate(ni);
    for (auto& a : fs) a.allocate(4);
    for (auto& a : line) a.allocate(nj + 1);
    for (auto& a : out) a.allocate(nj);
    return {w.view(),       fs[0].view(),   fs[1].view(),   fs[2].view(),   fs[3].view(),
            fs[4].view(),   line[0].view(), line[1].view(), line[2].view(), line[3].view(),
            line[4].view(), out[0].view(),  out[1].view(),  out[2].view(),  out[3].view()};
  }
  void run() {
    const cutting::WetWork k = work();
    if (&f == &kFrudFoil)
      cutting::fwet(t, k);
    else
      cutting::rwet(t, k);
  }
};

TEST(RudderCut, EveryCutLineStartsAtTheSurfaceWithItsSpacingKept) {
  for (bool forward : {true, false})
    for (float ys : {0.5f, -0.5f, 1.3f}) {
      Wet r(forward, ys);
      r.run();
      const shared::Grid g = r.db();
      for (int i = 1; i <= Wet::ni; ++i) {
        EXPECT_NEAR(g.y(i, 1), ys, 1e-6f) << forward << " " << ys << " " << i;
        EXPECT_EQ(g.y(i, Wet::nj), 2.0f);
        for (int j = 1; j <= Wet::nj; ++j)
          EXPECT_NEAR(g.y(i, j), ys + (2.0f - ys) * float(j - 1) / 4.0f, 2e-6f) << i << " " << j;
        EXPECT_FLOAT_EQ(g.x(i, 2), g.x(i, Wet::nj));  // the lines stay vertical
      }
    }
}

TEST(RudderCut, AtTheTipEveryPointFallsThereAndBelowItNothingIsCut) {
  for (bool forward : {true, false}) {
    Wet tip(forward, 2.0f);
    tip.run();
    for (int i = 1; i <= Wet::ni; ++i)
      for (int j = 1; j <= Wet::nj; ++j) EXPECT_NEAR(tip.db().y(i, j), 2.0f, 1e-6f) << i << " " << j;
    Wet dry(forward, 2.5f);
    dry.run();
    EXPECT_EQ(dry.db().y(3, 1), 0.0f);
  }
}

TEST(RudderCut, TheEdgeLinesAlongTheFacesAreBlendedAcrossTheSection) {
  Wet r(true, 0.0f);
  // Both edge lines on the rudder at every point: port at 0.4, starboard at
  // 0.6; the lines take the default weights 0, 0.5 at the leading edge, 1.
  auto y = r.t.reals(p::myfs.side(1), 3, 4, 2);
  auto contact = r.t.reals(p::mtofsfr.side(1), 4, 2);
  for (int j = 1; j <= 4; ++j) y(3, j, 1) = 0.4f, y(3, j, 2) = 0.6f, contact(j, 1) = contact(j, 2) = 2.0f;
  r.run();
  const float want[] = {0.4f, 0.4f, 0.5f, 0.6f, 0.6f};
  for (int i = 1; i <= Wet::ni; ++i) EXPECT_NEAR(r.db().y(i, 1), want[i - 1], 1e-6f) << i;
  EXPECT_EQ(r.w(3), 0.5f);
}

TEST(RudderCut, ACrossingOfTheHullWaterlineLimitsTheLinesCut) {
  // The hull waterline crosses face 1 of the forward rudder at t = 2: the
  // lines from station 3 on are cut, the rest of face 1 keeps its points.
  Wet r(true, 0.5f);
  r.t.breaks.lsegfr(1) = 1;
  r.t.breaks.segfr(1, 7) = 2.0f;
  r.run();
  EXPECT_EQ(r.db().y(1, 1), 0.0f);
  EXPECT_EQ(r.db().y(2, 1), 0.0f);
  for (int i = 3; i <= Wet::ni; ++i) EXPECT_NEAR(r.db().y(i, 1), 0.5f, 1e-6f) << i;
}

TEST(Cutnet, CutsTheRudderAndRebuildsItsFacesAndPanels) {
  Wet r(false, 0.5f);
  r.t.rconst.heel = 0.0f;
  EXPECT_EQ(cutnet(r.t, "case-iterst-01-nom").hull, Step::done);
  const placement::FoilArrays a = placement::foil_arrays(r.t, kRudrFoil);
  EXPECT_NEAR(a.current.y(2, 1), 0.5f, 1e-6f);
  EXPECT_EQ(a.current_faces.y(2, 1, 1), a.current.y(2, 1));  // face 1 from the leading edge back
  EXPECT_EQ(a.current_faces.z(2, 1, 2), a.current.z(4, 1));
  for (int j = 1; j <= Wet::nj - 1; ++j)
    for (int i = 1; i <= Wet::ni - 1; ++i)
      EXPECT_NEAR(std::hypot(a.current_panels.xn(i, j), a.current_panels.yn(i, j), a.current_panels.zn(i, j)), 1.0f,
                  1e-6f);
  // Without a hull nothing of the waterline runs, and the placed shape is
  // left as it was.
  EXPECT_EQ(a.placed.y(2, 1), 0.0f);
  EXPECT_EQ(r.output(), "");
}

TEST(Cutnet, AReservationMayEndAtTheLastWordButNotBeyond) {
  const int need = Wet::ni + 5 * 4 + 5 * (Wet::nj + 1) + 4 * Wet::nj;  // the rudder cut's scratch
  for (int beyond : {0, 1}) {
    Wet r(false, 0.5f);
    r.t.charvs.casnam.assign("case");
    r.t.iconst.nwbase = nwdim - need + beyond;
    const int status = r.status_of([&] { static_cast<void>(cutnet(r.t, "case")); });
    EXPECT_EQ(status, beyond ? shared::kStopMemory : -1);
    EXPECT_EQ(r.t.iconst.nwmax, nwdim + beyond);
    EXPECT_EQ(r.output(), beyond ? " case: not enough memory to call rwet\n" : "");
  }
  // The hull cut's reservation comes first.
  Wet r(true, 0.5f);
  r.hull(4, 5, 4, 6);
  r.close();
  r.t.charvs.casnam.assign("dwl");
  r.t.iconst.nwbase = nwdim - 100;
  EXPECT_EQ(r.status_of([&] { static_cast<void>(cutnet(r.t, "dwl")); }), shared::kStopMemory);
  EXPECT_EQ(r.output(), " dwl: not enough memory to float hull\n");
}

// A Wigley hull of 9 by 9 points, which closes to lines at both ends:
// floated upright it has no transom.
TEST(Cutnet, WithAHullAndNoFreeSurfaceTheCallEndsAfterTheProximityWeights) {
  Layout r;
  r.t.iconst.nside = 2;
  const int n = 9;
  r.hull(n, n, n, 8 * (n + n + 2));
  r.close();
  const boats::Network w = boats::wigley_network({}, n, n);
  auto x = r.t.reals(p::mxihdb.side(1), n, n), y = r.t.reals(p::myihdb.side(1), n, n),
       z = r.t.reals(p::mzihdb.side(1), n, n);
  for (int j = 1; j <= n; ++j)
    for (int i = 1; i <= n; ++i) x(i, j) = w.x(i, j), y(i, j) = w.y(i, j), z(i, j) = w.z(i, j);
  r.t.rclust.dsihl(1, 1) = r.t.rclust.dsihl(2, 1) = 1.0f / static_cast<float>(n - 1);
  r.t.rcurve(1) = r.t.rcurve(2) = 1.0f;
  auto dcorn = r.t.reals(p::mdcorn.side(1), n, 2);
  dcorn(1, 1) = -3.0f;
  r.t.iwtrln.jtrnhl(1, 1) = 9;
  ASSERT_EQ(cutnet(r.t, "nom").hull, Step::done) << r.output();
  EXPECT_EQ(dcorn(1, 1), 1.0e6f * r.t.rconst.xlboat);  // reset: the hull has no transom
  EXPECT_EQ(r.t.iwtrln.jtrnhl(1, 1), 0);
}

// The Wigley hull read from its network file, whose stern line the
// floated waterline reaches: the transom rows and the proximity weights
// are marked again.
TEST(Cutnet, AFloatedHullWhoseWaterlineEndsOnTheSternLineMarksItsTransomRows) {
  test::Floating r;
  r.t.iconst.nside = 2;
  r.hull(boats::wigley_network({}, 41, 21), 21);
  r.float_at({});
  auto dcorn = r.t.reals(p::mdcorn.side(1), r.t.isizes.iohl, 2);
  dcorn(1, 1) = -3.0f;
  r.t.iwtrln.jtrnhl(1, 1) = 9;
  EXPECT_EQ(cutnet(r.t, "nom").hull, Step::done) << r.output();
  EXPECT_GT(dcorn(1, 1), 0.0f);
  EXPECT_LE(dcorn(1, 1), 1.0e6f * r.t.rconst.xlboat);
  EXPECT_GT(r.t.iwtrln.jtrnhl(1, 1), 1);
  EXPECT_LE(r.t.iwtrln.jtrnhl(1, 1), r.t.isizes.iohl);
}

TEST(Cutnet, AHullThatCannotBeFloatedEndsTheCallWithItsStatus) {
  Layout r;
  r.t.iconst.nside = 2;
  r.hull(4, 5, 4, 6);
  r.close();
  auto dcorn = r.t.reals(p::mdcorn.side(1), 4, 2);
  dcorn(1, 1) = -3.0f;
  EXPECT_EQ(cutnet(r.t, "nom").hull, Step::failed);
  EXPECT_EQ(dcorn(1, 1), -3.0f);  // nothing of the waterline's marks ran
}

}  // namespace
}  // namespace tornev
