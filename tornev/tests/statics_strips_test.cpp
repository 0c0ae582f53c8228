// The static loads of the components from their networks in the work
// array (a closed box below the water, the bulb with and without a wing,
// the bulb base, the transom patch of a box stern) and the viscous strip
// loads summed from them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "boats/barge.hpp"
#include "boats/wigley.hpp"
#include "floating/equilibrium/loads.hpp"
#include "shared/attitude.hpp"
#include "shared/stop.hpp"
#include "floating/statics/statics.hpp"

namespace tornev::test {
namespace {

using Point3d = shared::Point;
using Shape = std::function<Point3d(int i, int j)>;

// A State whose component networks are laid into its work array one after
// the other: the database as placed at the attitude and its panels.
struct Boat {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> t = std::make_unique<State>(deck, out);
  std::int32_t next = 1;

  Boat() {
    State& s = *t;
    s.charvs.casnam.assign("case1");
    s.rconst.grav = 2.0f;
    s.rconst.density = 0.5f;  // rho g = 1
    s.rconst.xlboat = 10.0f;
    s.iconst.nwbase = 2'000'000;
  }
  shared::View2<float> place(Pointer p, int n, int m) {
    t->ipoint(p.side(1)) = next;
    next += n * m;
    return t->reals(p.side(1), n, m);
  }
  // A component of ii x ji points with its panels.
  void component(const Appendage& c, int ii, int ji, const Shape& shape) {
    t->isizes.*c.ii = ii;
    t->isizes.*c.ji = ji;
    const Triple& d = c.db.current;
    const shared::Grid g{place(d.x, ii, ji), place(d.y, ii, ji), place(d.z, ii, ji), ii, ji};
    for (int j = 1; j <= ji; ++j)
      for (int i = 1; i <= ii; ++i) {
        const Point3d p = shape(i, j);
        g.x(i, j) = p.x;
        g.y(i, j) = p.y;
        g.z(i, j) = p.z;
      }
    const int pi = ii - 1, pj = ji - 1;
    const Triple &m = c.db.current_centroids, &n = c.db.current_normals;
    shared::netnrm(g, {place(m.x, pi, pj), place(m.y, pi, pj), place(m.z, pi, pj), place(n.x, pi, pj),
                       place(n.y, pi, pj), place(n.z, pi, pj), place(c.db.area, pi, pj)});
  }
  std::string printed() {
    t->out.flush();
    return out.str();
  }
};

// A box x 0..2, y 1..2 (below the water), z -1..1 as one closed network:
// i around its square section, j along x from the centre of one end face
// (row 1) over the two ends to the centre of the other (row 4).
Point3d box(int i, int j, float x0 = 0.0f) {
  const float ys[5] = {1.0f, 2.0f, 2.0f, 1.0f, 1.0f}, zs[5] = {-1.0f, -1.0f, 1.0f, 1.0f, -1.0f};
  const float x = x0 + (j <= 2 ? 0.0f : 2.0f);
  if (j == 1 || j == 4) return {x, 1.5f, 0.0f};
  return {x, ys[i - 1], zs[i - 1]};
}

TEST(StaticLoads, AClosedBoxBelowTheWaterIsBuoyedByItsVolume) {
  Boat b;
  b.t->logics.lkeel = true;
  b.component(kKeelFoil, 5, 4, [](int i, int j) { return box(i, j); });
  EXPECT_EQ(static_loads(*b.t), Step::done);
  const RConst& r = b.t->rconst;
  EXPECT_EQ(r.fstkl.cfy, -4.0f);
  EXPECT_NEAR(r.fstkl.cfx, 0.0f, 1e-6f);
  EXPECT_EQ(r.fstkl.cfz, 0.0f);
  // The force acts at the centre of buoyancy (1, 1.5, 0).
  EXPECT_FLOAT_EQ(r.fstkl.cmz, -4.0f);
  EXPECT_EQ(r.fstkl.cmx, 0.0f);
  EXPECT_FLOAT_EQ(r.swetkl, 16.0f);
  EXPECT_EQ(r.st.cfy, -4.0f);
  EXPECT_FLOAT_EQ(r.swet, 16.0f);
  // The keel's friction is strip theory's: nothing here.
  EXPECT_EQ(r.vkl.cfx, 0.0f);
}

TEST(StaticLoads, NoComponentLeavesEveryMemberZero) {
  Boat b;
  b.t->rconst.fstkl.cfy = 3.0f;
  b.t->rconst.xwetbl = 5.0f;
  b.t->rconst.swet = 9.0f;
  EXPECT_EQ(static_loads(*b.t), Step::done);
  const RConst& r = b.t->rconst;
  EXPECT_EQ(r.fstkl.cfy, 0.0f);
  EXPECT_EQ(r.xwetbl, 0.0f);
  EXPECT_EQ(r.swet, 0.0f);
  EXPECT_EQ(r.st.cfy, 0.0f);
}

// A bulb of three stations along a tube x 0..4 of section y 1..2, z -1..1,
// its ji girth lines spread evenly over the four sides of the section (the
// first and the last line meet), open at its aft end x = 4.
struct StripsBulb : Boat {
  explicit StripsBulb(int ji, bool wing) {
    State& s = *t;
    s.logics.lbulb = true;
    s.logics.lwing = wing;
    component(kBulbBody, 3, ji, [ji](int i, int j) {
      const float f = 4.0f * static_cast<float>(j - 1) / static_cast<float>(ji - 1);  // 0..4 around
      const int side = std::min(3, static_cast<int>(f));
      const float a = f - static_cast<float>(side);
      const float ys[5] = {1.0f, 2.0f, 2.0f, 1.0f, 1.0f}, zs[5] = {-1.0f, -1.0f, 1.0f, 1.0f, -1.0f};
      return Point3d{2.0f * static_cast<float>(i - 1), ys[side] + a * (ys[side + 1] - ys[side]),
                     zs[side] + a * (zs[side + 1] - zs[side])};
    });
    // The bulb as read lies 3 boat lengths away; only its x extent counts.
    auto x = place(ptr::mxibdb, 3, ji);
    for (int j = 1; j <= ji; ++j)
      for (int i = 1; i <= 3; ++i) x(i, j) = 30.0f + 1.5f * static_cast<float>(i - 1);
  }
};

TEST(StaticLoads, TheBulbWithoutAWingInOnePieceAndItsBase) {
  StripsBulb b(13, false);
  EXPECT_EQ(static_loads(*b.t), Step::done);
  const RConst& r = b.t->rconst;
  // The tube's sides: 2 x (4 x 2) + 2 x (4 x 1); its base: the open end
  // face of 2 x 1.
  EXPECT_NEAR(r.swetbb, 2.0f, 1e-5f);
  EXPECT_NEAR(r.swetbl, 24.0f + 2.0f, 1e-4f);
  EXPECT_EQ(r.xwetbl, 3.0f);
  // With no yaw the unit friction is the area along x.
  EXPECT_FLOAT_EQ(r.vbl.cfx, r.swetbl);
  EXPECT_EQ(r.vbl.cfz, 0.0f);
  EXPECT_EQ(r.vbl.cfy, 0.0f);
  // The base alone: its face at x = 4 carries the pressure toward -x (the
  // fan's normals follow the girth order).
  EXPECT_NEAR(std::fabs(r.fstbb.cfx), 1.5f * 2.0f, 1e-5f);
  EXPECT_EQ(r.st.cfy, r.fstbl.cfy);
}

TEST(StaticLoads, TheBulbWithAWingLeavesOutTheRowsAtTheRoots) {
  StripsBulb whole(13, false);
  EXPECT_EQ(static_loads(*whole.t), Step::done);
  StripsBulb b(13, true);
  b.t->iconst.jiblu(2) = 4;  // rows 4 and 13 - 3 = 10 left out
  b.t->iconst.jiblu(1) = 3;
  EXPECT_EQ(static_loads(*b.t), Step::done);
  const auto area = [&](int j) {
    const auto a = b.t->reals(ptr::mbarea.side(1), 2, 12);
    return a(1, j) + a(2, j);
  };
  EXPECT_NEAR(whole.t->rconst.swetbl - b.t->rconst.swetbl, area(4) + area(10), 1e-4f);
}

TEST(StaticLoads, RangesOfNoRowsAndBasesOfNoRingsGiveNothing) {
  // Split rows at the ends of the girth leave the first and last calls
  // without rows; a girth of four lines has a base of one ring.
  StripsBulb b(4, true);
  b.t->iconst.jiblu(2) = 1;
  b.t->iconst.jiblu(1) = 1;
  b.t->logics.lwing = true;
  b.component(kWingBody, 5, 2, [](int i, int j) { return box(i, j + 1); });
  EXPECT_EQ(static_loads(*b.t), Step::done);
  const RConst& r = b.t->rconst;
  EXPECT_EQ(r.swetbb, 0.0f);
  EXPECT_EQ(r.swetwg, 0.0f);
  EXPECT_TRUE(std::isfinite(r.swetbl));
  EXPECT_GT(r.swetbl, 0.0f);
}

TEST(StaticLoads, AScratchTopBeyondTheWorkArrayStops) {
  StripsBulb b(13, false);
  State& t = *b.t;
  const int nb = ((13 + 1) / 2 + 1) / 2;
  const std::int32_t words = 3 * nb * 13 + 7 * (nb - 1) * 12;
  t.iconst.nwbase = nwdim - words;
  EXPECT_EQ(static_loads(t), Step::done);
  EXPECT_EQ(t.iconst.nwtop, nwdim);
  t.iconst.nwbase = nwdim - words + 1;
  try {
    static_cast<void>(static_loads(t));
    FAIL() << "no stop";
  } catch (const shared::Stop& s) {
    EXPECT_EQ(s.status, 3);
  }
  EXPECT_EQ(b.printed(), " case1: not enough memory to compute bulb base statics\n");
}

// ------------------------------------------------------------ transom

// The transom of a box barge, its waterline at y = 0 crossing both sides.
struct Transom : Boat {
  boats::BoxBarge barge;
  boats::Network hull = boats::barge_network(barge, 9, 21);
  shared::Array<float, 2> px, py, pz;
  shared::Array<float, 1> o[6];
  int ji = 21, jmid = 11;

  explicit Transom(int idc = 100) {
    px.allocate(ji, jmid);
    py.allocate(ji, jmid);
    pz.allocate(ji, jmid);
    for (auto& a : o) a.allocate(idc);
    State& s = *t;
    // The side's girth lines from the deck edge at -0.5 to the bottom at 0.5
    // in five intervals: y = 0 at girth parameter 3.5 and its mirror 18.5.
    s.iwtrln.itrnwl(1, 1) = 7;
    s.iwtrln.itrnwl(1, 2) = 7;
    s.rwtrln.etatrn(1, 1) = 18.5f;
    s.rwtrln.etatrn(1, 2) = 3.5f;
  }
  int run() {
    return statics::trdata(*t, hull.grid(), {px.view(), py.view(), pz.view(), ji, jmid},
                           {o[0].view(), o[1].view(), o[2].view(), o[3].view(), o[4].view(), o[5].view(),
                            static_cast<int>(o[0].extent(1))});
  }
};

TEST(TransomPatch, TheImmersedPartOfABoxStern) {
  Transom tr;
  const int n = tr.run();
  ASSERT_EQ(n, 59);
  // The outline closes on itself and encloses the immersed rectangle of
  // beam 2 and draught 0.5, in the plane of the transom.
  float area = 0;
  for (int k = 1; k < n; ++k) area += tr.o[1](k) * tr.o[2](k + 1) - tr.o[1](k + 1) * tr.o[2](k);
  EXPECT_NEAR(std::fabs(0.5f * area), 1.0f, 1e-5f);
  EXPECT_EQ(tr.o[0](n), tr.o[0](1));
  EXPECT_EQ(tr.o[2](n), tr.o[2](1));
  EXPECT_EQ(tr.o[3](1), 0.0f);
  EXPECT_EQ(tr.o[3](n), 1.0f);
  for (int k = 1; k <= n; ++k) {
    EXPECT_FLOAT_EQ(tr.o[0](k), 10.0f) << k;
    EXPECT_GE(tr.o[1](k), -1e-6f) << k;
  }
  // B and A at their grid parameters, the waterline at mid height of the
  // third chord.
  EXPECT_EQ(tr.o[4](1), 1.0f);
  EXPECT_EQ(tr.o[5](1), 3.5f);
  EXPECT_EQ(tr.o[4](21), 21.0f);
}

TEST(TransomPatch, AnOutlineWhenDryNoneWhenUncrossedOrCrossedAtOnePoint) {
  // A transom that may run dry keeps its outline: its face counts by its
  // wet share (statics::transom), so trdata cuts it as it cuts a wet one.
  Transom dry(59);
  dry.t->logics.dryt = true;
  EXPECT_EQ(dry.run(), 59);
  Transom none;
  none.t->iwtrln.itrnwl(1, 1) = none.t->iwtrln.itrnwl(1, 2) = 0;
  EXPECT_EQ(none.run(), 0);
  Transom close;
  close.t->rwtrln.etatrn(1, 1) = 3.5f + 1.9f * 11.0f * 1.0e-6f;
  EXPECT_EQ(close.run(), 0);
}

TEST(TransomPatch, AnOutlineBeyondItsCapacityStopsTheRun) {
  Transom fits(59);
  EXPECT_EQ(fits.run(), 59);
  Transom over(58);
  try {
    over.run();
    FAIL() << "no stop";
  } catch (const shared::Stop& s) {
    EXPECT_EQ(s.status, 3);
  }
  EXPECT_EQ(over.printed(), " error cutting transom waterline, array dimension exceeded ( idc =   58 )\n");
}

TEST(TransomPatch, TheLoadsOfTheImmersedTransom) {
  // The barge's hull database as placed, its transom crossed at y = 0: the
  // immersed rectangle of beam 2 and draught 0.5 at x = 10, its pressure
  // toward the bow.
  Transom tr;
  State& t = *tr.t;
  t.isizes.iihl = 9;
  t.isizes.jihl = 21;
  t.isizes.idcuts = 80;
  for (const auto& [p, a] : {std::pair{ptr::mxchdb, &tr.hull.x}, {ptr::mychdb, &tr.hull.y}, {ptr::mzchdb, &tr.hull.z}}) {
    auto v = tr.place(p, 9, 21);
    for (int j = 1; j <= 21; ++j)
      for (int i = 1; i <= 9; ++i) v(i, j) = (*a)(i, j);
  }
  ForceSet f{}, u{};
  float area = 0;
  const statics::TransomLoads face = statics::transom(t, {}, {&f, &u, &area});
  ASSERT_TRUE(face.immersed);
  EXPECT_NEAR(area, 1.0f, 1e-5f);
  EXPECT_NEAR(f.cfx, -0.25f, 1e-5f);
  EXPECT_NEAR(f.cfy, 0.0f, 1e-6f);
  EXPECT_NEAR(f.cfz, 0.0f, 1e-6f);
  // The moment of the pressure that grows with depth: rho g y^2 over the
  // draught of 0.5 and the beam of 2, exactly.
  EXPECT_NEAR(f.cmz, 2.0f * 0.125f / 3.0f, 1e-6f);
  EXPECT_NEAR(f.cmy, 0.0f, 1e-5f);
  EXPECT_NEAR(u.cfx, 1.0f, 1e-5f);
  EXPECT_EQ(face.step, Step::done);
  // A transom that may run dry counts by its wet share 1 - v, less the
  // hollow behind its dry share: v/2 of the push of the water standing to
  // its level at the transom, here the still water's, so of the face's own
  // push. At v = 0 it is the wet face.
  t.logics.dryt = true;
  for (const float v : {0.0f, 0.4f, 1.0f}) {
    t.rwtrln.trnwgt = v;
    ForceSet g{}, w{};
    float wet = 0;
    const statics::TransomLoads dry = statics::transom(t, {}, {&g, &w, &wet});
    ASSERT_TRUE(dry.immersed);
    EXPECT_EQ(dry.step, Step::done);
    EXPECT_NEAR(wet, 1.0f - v, 1e-5f) << v;
    EXPECT_NEAR(g.cfx, -0.25f * (1.0f - v) + 0.5f * v * 0.25f, 1e-5f) << v;
    EXPECT_NEAR(g.cmz, (1.0f - v - 0.5f * v) * f.cmz, 1e-5f) << v;
    EXPECT_NEAR(w.cfx, 1.0f - v, 1e-5f) << v;
  }
}

TEST(TransomPatch, ASternDrawnToALineWetsNothing) {
  // A Wigley hull's stern closes to a line in the centreplane: its
  // transom patch has no width and adds nothing, where it is crossed.
  Transom tr;
  State& t = *tr.t;
  const boats::Network w = boats::wigley_network({}, 9, 21);
  t.isizes.iihl = 9;
  t.isizes.jihl = 21;
  t.isizes.idcuts = 80;
  for (const auto& [p, a] : {std::pair{ptr::mxchdb, &w.x}, {ptr::mychdb, &w.y}, {ptr::mzchdb, &w.z}}) {
    auto v = tr.place(p, 9, 21);
    for (int j = 1; j <= 21; ++j)
      for (int i = 1; i <= 9; ++i) v(i, j) = (*a)(i, j);
  }
  ForceSet f{}, u{};
  float area = 0;
  const statics::TransomLoads face = statics::transom(t, {}, {&f, &u, &area});
  EXPECT_FALSE(face.immersed);
  EXPECT_EQ(area, 0.0f);
  EXPECT_EQ(f.cfx, 0.0f);
  EXPECT_EQ(face.step, Step::done);
}

// ------------------------------------------------------------ strips

TEST(Strips, OffWithoutSpeedOrViscosityAndPrintingNothing) {
  for (const auto& [u, nu, ivisc] : {std::tuple{0.0f, 1e-5f, 1}, {5.0f, 0.5e-9f, 1}, {5.0f, 1e-5f, 0}}) {
    Boat b;
    State& t = *b.t;
    t.logics.lhull = true;
    t.rconst.uboat = u;
    t.rconst.viscosity = nu;
    t.iconst.ivisc = ivisc;
    t.rconst.vhl.cfx = 7.0f;
    t.rconst.vkl.cfx = 7.0f;
    t.rconst.cf.cfy = 7.0f;
    strips(t, 1);
    EXPECT_EQ(t.rconst.vhl.cfx, 0.0f);
    EXPECT_EQ(t.rconst.vkl.cfx, 0.0f);
    EXPECT_EQ(t.rconst.cf.cfy, 0.0f);
    EXPECT_EQ(b.printed(), "");
  }
}

// A hull whose static sums left these unit-friction integrals: the hull's
// own and the transom patch's share.
struct Hull : Boat {
  Hull(int jcfhl, float uboat, float density, float viscosity) {
    State& s = *t;
    s.logics.lhull = true;
    s.iconst.ivisc = 1;
    s.iconst.jcfhl = jcfhl;
    s.iconst.jffhl = 2;
    s.rconst.uboat = uboat;
    s.rconst.density = density;
    s.rconst.viscosity = viscosity;
    s.rconst.xwethl = 8.0f;
    s.rconst.strip.tonc(1) = 0.1f;
    s.rconst.strip.cf(1) = 0.004f;
    s.rconst.fvstr = {0.5f, 0.0f, 0.1f, 0.2f, 0.3f, 0.4f};
    s.rconst.vhl = {3.0f, 0.0f, 0.6f, 1.2f, 1.8f, 2.4f};
    add(s.rconst.vhl, s.rconst.fvstr);
  }
};

TEST(Strips, TheHullsFrictionLawEntersItsIntegralsOnce) {
  const float q = 10.0f * 10.0f * (0.5f * 2.0f);
  const float re = 2.0f * 10.0f * 8.0f / 2.0e-5f;
  const float ff = 1.2f + 60.0f * 0.0001f;
  const float cf4 = std::min(0.455f / std::pow(std::log10(re), 2.58f), std::max(1.328f / std::sqrt(re), 0.00293f));
  Hull law4(4, 10.0f, 2.0f, 2.0e-5f);
  strips(*law4.t, 0);
  const RConst& r = law4.t->rconst;
  // Both shares are of unit coefficient: the law's coefficient at the
  // wetted length, once, with the form factor and the dynamic pressure.
  EXPECT_NEAR(r.vhl.cfx, 3.5f * cf4 * ff * q, 1e-6f * r.vhl.cfx);
  EXPECT_NEAR(r.vhl.cmz, 2.8f * cf4 * ff * q, 1e-6f * r.vhl.cmz);
  EXPECT_EQ(r.cf.cfx, r.vhl.cfx);
  // Law 0: every share of coefficient 1, all scaled alike; at the speed,
  // density and viscosity thresholds themselves the loads are on.
  Hull law0(0, 1.0e-6f, 1.0e-6f, 1.0e-9f);
  strips(*law0.t, 1);
  const float q0 = 1.0e-6f * 1.0e-6f * (0.5f * 1.0e-6f);
  EXPECT_NEAR(law0.t->rconst.vhl.cfx, 3.5f * 0.004f * ff * q0, 1e-6f * law0.t->rconst.vhl.cfx);
  EXPECT_GT(law0.t->rconst.vhl.cfx, 0.0f);
  EXPECT_EQ(law0.printed(),
            "\nresults of skin friction calculations\ncomponent\n"
            "         cfxv         cfyv         cfzv         cmxv         cmyv         cmzv\n"
            "hull\n" +
                shared::fmt("(6e13.5)", law0.t->rconst.vhl.cfx, 0.0f, law0.t->rconst.vhl.cfz,
                            law0.t->rconst.vhl.cmx, law0.t->rconst.vhl.cmy, law0.t->rconst.vhl.cmz) +
                "total viscous\n" +
                shared::fmt("(6e13.5)", law0.t->rconst.cf.cfx, 0.0f, law0.t->rconst.cf.cfz, law0.t->rconst.cf.cmx,
                            law0.t->rconst.cf.cmy, law0.t->rconst.cf.cmz));
}

// A keel: a thin foil of chord 2 from y = 0 down to y = 4, its panels in
// the work array, in a flow of speed 10.
struct Keel : Boat {
  Keel() {
    State& s = *t;
    s.logics.lkeel = true;
    s.iconst.ivisc = 1;
    s.iconst.jcfkl = 4;
    s.iconst.jffkl = 2;
    s.rconst.uboat = 10.0f;
    s.rconst.density = 2.0f;
    s.rconst.viscosity = 2.0e-5f;
    component(kKeelFoil, 13, 6, [](int i, int j) {
      const int m = 7, l = i <= m ? m - i : i - m;
      const float xx = static_cast<float>(l) / 6.0f;
      const float half = 0.1f * std::sqrt(xx) * (1.0f - xx);
      return Point3d{2.0f * xx, 0.8f * static_cast<float>(j - 1), i < m ? -half : half};
    });
  }
};

TEST(Strips, AKeelsDragAlongTheInflowAndItsTotal) {
  Keel k;
  strips(*k.t, 0);
  const RConst& r = k.t->rconst;
  EXPECT_GT(r.vkl.cfx, 0.0f);
  EXPECT_EQ(r.vkl.cfy, 0.0f);
  EXPECT_NEAR(r.vkl.cfz, 0.0f, 1e-6f * r.vkl.cfx);
  // Its moment about the origin: the drag acts below it (y > 0).
  EXPECT_LT(r.vkl.cmz, 0.0f);
  EXPECT_EQ(r.cf.cfx, r.vkl.cfx);
  EXPECT_EQ(r.cf.cmz, r.vkl.cmz);
  // A flat plate estimate: cf of law 4 at the chord, form factor of its
  // thickness, both faces of area 2 x 4.
  const float re = 2.0f * 10.0f * 2.0f / 2.0e-5f;
  const float cf = std::min(0.455f / std::pow(std::log10(re), 2.58f), std::max(1.328f / std::sqrt(re), 0.00293f));
  EXPECT_NEAR(r.vkl.cfx, cf * 1.1f * 100.0f * 16.0f, 0.1f * r.vkl.cfx);
}

TEST(Strips, AKeelScratchBeyondTheWorkArrayStops) {
  Keel k;
  State& t = *k.t;
  const std::int32_t words = 3 * 13 * 6 + 3 * 12 * 5 + 202 * 13 + 707;
  t.iconst.nwbase = nwdim - words;
  strips(t, 0);
  t.iconst.nwbase = nwdim - words + 1;
  try {
    strips(t, 0);
    FAIL() << "no stop";
  } catch (const shared::Stop& s) {
    EXPECT_EQ(s.status, 3);
  }
  EXPECT_EQ(k.printed(), " case1: not enough memory to call foilsect for keel\n");
}

TEST(Strips, TheBulbsThicknessRatioFromItsDiameter) {
  StripsBulb b(13, false);
  State& t = *b.t;
  t.iconst.ivisc = 1;
  t.iconst.jcfbl = 4;
  t.iconst.jffbl = 2;
  t.rconst.uboat = 10.0f;
  t.rconst.viscosity = 2.0e-5f;
  t.rconst.xwetbl = 4.0f;
  t.rconst.vbl.cfx = 10.0f;
  strips(t, 0);
  // The tube's section of 2 x 1.
  EXPECT_NEAR(t.rconst.strip.tonc(3), std::sqrt(8.0f / 3.14159265f) / 4.0f, 1e-5f);
  EXPECT_GT(t.rconst.vbl.cfx, 0.0f);
  // A bulb of no length keeps the deck's ratio.
  StripsBulb c(13, false);
  c.t->iconst.ivisc = 1;
  c.t->rconst.uboat = 10.0f;
  c.t->rconst.viscosity = 2.0e-5f;
  strips(*c.t, 0);
  EXPECT_EQ(c.t->rconst.strip.tonc(3), 0.0f);
}

}  // namespace
}  // namespace tornev::test
