// The foil wake builders on flat water with the keel wake baseline on its
// surface, where the transverse maps place a coordinate r in the cant plane
// c at y = r·cos c, z = r·sin c: every sheet leaves its foil's trailing
// edge at the foil's own points, its root column on the baseline, its end
// on the next foil's leading edge or in the plane of the baseline's last
// station; points shared by two blocks land once on their mean points, the
// columns outboard of a shorter foil keep their trailing-edge coordinate,
// everything outside the blocks is 0, and cantcr and lbulb are back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "wakes_fixture.hpp"

namespace tornev::test {
namespace {


constexpr float kTol = 1.0e-4f;  // 1e-5 of the boat length

struct Block {
  int i1, i2, j1, j2;
};

using NetFn = Vec3 (WakeRig::*)(int, int);

::testing::AssertionResult near(Vec3 a, Vec3 b, float tol = kTol) {
  if (std::abs(a.x - b.x) <= tol && std::abs(a.y - b.y) <= tol && std::abs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                       << b.y << ", " << b.z << ")";
}

// The point of coordinate r at station x in the cant plane c (degrees).
Vec3 plane(float x, float r, float cant) {
  const float c = kPi * cant / 180.0f;
  return {x, r * std::cos(c), r * std::sin(c)};
}

// Every point of the network outside the blocks is 0, every one inside
// finite.
void expect_blocks(WakeRig& r, NetFn net, const std::vector<Block>& blocks) {
  for (int j = 1; j <= r.cols(); ++j)
    for (int i = 1; i <= r.rows(); ++i) {
      bool in = false;
      for (const Block& b : blocks) in = in || (b.i1 <= i && i <= b.i2 && b.j1 <= j && j <= b.j2);
      const Vec3 p = (r.*net)(i, j);
      if (in) {
        EXPECT_TRUE(shared::finite(p)) << i << ", " << j;
      } else {
        EXPECT_TRUE(p.x == 0.0f && p.y == 0.0f && p.z == 0.0f) << i << ", " << j;
      }
    }
}

void expect_row_on(WakeRig& r, NetFn net, int row, int j1, int j2, const PlateFoil& f, int chord) {
  for (int j = j1; j <= j2; ++j) EXPECT_TRUE(near((r.*net)(row, j), f.mean(chord, j))) << "row " << row << ", " << j;
}

void expect_root_on_baseline(WakeRig& r, NetFn net, int i1, int i2) {
  for (int i = i1; i <= i2; ++i) EXPECT_TRUE(near((r.*net)(i, 1), r.baseline(i))) << "row " << i;
}

void expect_end_row(WakeRig& r, NetFn net, int j1, int j2) {
  for (int j = j1; j <= j2; ++j) EXPECT_FLOAT_EQ((r.*net)(kNkwb, j).x, kStations.back()) << j;
}

// Rows i1..i2 of the column at the y and z of row i1.
void expect_column_kept(WakeRig& r, NetFn net, int j, int i1, int i2) {
  const Vec3 a = (r.*net)(i1, j);
  for (int i = i1 + 1; i <= i2; ++i) {
    const Vec3 p = (r.*net)(i, j);
    EXPECT_NEAR(p.y, a.y, kTol) << i << ", " << j;
    EXPECT_NEAR(p.z, a.z, kTol) << i << ", " << j;
  }
}

void expect_restored(WakeRig& r) {
  EXPECT_EQ(r.t.rcants.cantcr, 0.0f);
  EXPECT_EQ(r.t.logics.lbulb, r.t.logics.lbulbi);
}

int te_row(const PlateFoil& f, int le) { return le + f.io - 1; }

// ---------------------------------------------------------------- the rudder

TEST(RudderWake, LeavesItsTrailingEdgeAlongTheBaselineToItsLastStation) {
  struct Case {
    const char* name;
    bool bulb;
    float cant;
  };
  for (const Case& c : {Case{"plain", false, 0.0f}, Case{"canted", false, 12.0f}, Case{"bulb in line", true, 0.0f}}) {
    SCOPED_TRACE(c.name);
    WakeSetup s;
    s.rudr.present = true;
    s.rudr.cant = c.cant;
    s.rudr.shift = {0.0f, 0.05f, -0.08f};
    if (c.bulb) s.keel.present = true, s.keel.cant = c.cant, s.bulb = true;
    WakeRig r(s);
    ASSERT_EQ(r.run(trailing::wakerudr), Step::done) << r.printed();
    EXPECT_EQ(r.printed(), "wakerudr: rudr wake to downstream\n");
    const int te = te_row(s.rudr, kRdle), jo = s.rudr.jo;
    expect_blocks(r, &WakeRig::rudr_wake, {{te, kNkwb, 1, jo}});
    expect_row_on(r, &WakeRig::rudr_wake, te, 1, jo, s.rudr, s.rudr.io);
    expect_root_on_baseline(r, &WakeRig::rudr_wake, te, kNkwb);
    expect_end_row(r, &WakeRig::rudr_wake, 1, jo);
    // The tip keeps its trailing edge's offset from the plane all the way;
    // the end row's columns keep the square of their span fraction of it.
    for (int i = te; i <= kNkwb; ++i) {
      const Vec3 p = r.rudr_wake(i, jo);
      EXPECT_TRUE(near(p, plane(p.x, s.rudr.span, c.cant) + s.rudr.shift)) << i;
    }
    for (int j = 1; j <= jo; ++j) {
      const float u = s.rudr.depth(j) / s.rudr.span;
      EXPECT_TRUE(near(r.rudr_wake(kNkwb, j), plane(kStations.back(), s.rudr.depth(j), c.cant) + (u * u) * s.rudr.shift))
          << j;
    }
    expect_restored(r);
  }
}

// ---------------------------------------------------------------- the keel in line with the rudder

struct InLine {
  const char* name;
  int jord;          // rudder span stations (the keel has 5 to a depth of 2)
  bool bulb;
  int last = 19;     // the bulb's tail station
};

WakeSetup in_line(const InLine& c) {
  WakeSetup s;
  s.keel.present = s.rudr.present = true;
  s.keel.shift = {0.0f, 0.04f, 0.06f};
  s.rudr.jo = c.jord;
  s.rudr.span = 0.5f * static_cast<float>(c.jord - 1);  // the keel's station spacing
  s.rudr.shift = {0.0f, -0.03f, 0.05f};
  s.bulb = c.bulb;
  s.last = c.last;
  return s;
}

TEST(KeelWakeInLine, EndsOnTheRudderInboardAndRunsOnOutboardOfItsTip) {
  const InLine cases[] = {{"shorter rudder", 3, false},      {"rudder as long", 5, false},
                          {"longer rudder", 6, false},       {"shorter rudder, bulb", 3, true},
                          {"rudder as long, bulb", 5, true}, {"shorter rudder, bulb to the rudder's chord", 3, true, 22},
                          {"shorter rudder, bulb beyond the rudder", 3, true, 27}};
  for (const InLine& c : cases) {
    SCOPED_TRACE(c.name);
    const WakeSetup s = in_line(c);
    WakeRig r(s);
    ASSERT_EQ(r.run(c.bulb ? trailing::wakebulbrudr : trailing::wakekeelrudr), Step::done) << r.printed();
    EXPECT_EQ(r.printed(), c.bulb ? "wakebulbrudr: keel wake to rudr le\n"
                                  : "wakekeelrudr: keel wake to rudr le (no bulb)\n");
    const int klte = te_row(s.keel, kKlle), rdte = te_row(s.rudr, kRdle), jk = s.keel.jo, jr = s.rudr.jo;
    std::vector<Block> blocks{{klte, kRdle, 1, jk}};
    if (jr < jk) blocks.push_back({klte, kNkwb, jr, jk});
    expect_blocks(r, &WakeRig::keel_wake, blocks);
    expect_row_on(r, &WakeRig::keel_wake, klte, 1, jk, s.keel, s.keel.io);
    expect_row_on(r, &WakeRig::keel_wake, kRdle, 1, std::min(jr, jk), s.rudr, 1);
    expect_root_on_baseline(r, &WakeRig::keel_wake, klte, kRdle);
    if (c.bulb) {
      for (int i = klte + 1; i <= std::min(kRdle - 1, c.last); ++i)
        EXPECT_TRUE(near(r.keel_wake(i, jk), r.bulb_line(i))) << "keel tip on the bulb line, row " << i;
    }
    if (jr < jk) {
      // The rudder's tip section's mean line, shared by blocks 2 and 3 at
      // its ends; then every outboard column straight aft.
      for (int i = kRdle; i <= rdte; ++i) EXPECT_TRUE(near(r.keel_wake(i, jr), s.rudr.mean(i - kRdle + 1, jr))) << i;
      expect_end_row(r, &WakeRig::keel_wake, jr, jk);
      // Without a bulb every outboard column, with one the rudder's tip
      // column (the keel's tip follows the bulb wake baseline).
      for (int j = jr; j <= (c.bulb ? jr : jk); ++j) expect_column_kept(r, &WakeRig::keel_wake, j, rdte, kNkwb);
    }
    if (c.bulb && jr < jk) {
      for (int i = kRdle + 1; i <= std::min(rdte - 1, c.last); ++i)
        EXPECT_TRUE(near(r.keel_wake(i, jk), r.bulb_line(i))) << "keel tip on the bulb line past the rudder, row " << i;
    }
    expect_restored(r);
  }
}

// ---------------------------------------------------------------- the keel to downstream

TEST(KeelWake, PassesARudderOfAnotherCantOnItsFace) {
  struct Case {
    const char* name;
    bool rudder, bulb;
    int jord;
    float rudder_cant;
  };
  const Case cases[] = {{"alone", false, false, 3, 0.0f},         {"with a bulb", false, true, 3, 0.0f},
                        {"past a rudder", true, false, 3, 4.0f},  {"past a longer rudder", true, false, 6, -4.0f},
                        {"past a rudder, bulb", true, true, 3, 4.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WakeSetup s;
    s.keel.present = true;
    s.keel.shift = {0.0f, 0.04f, 0.06f};
    s.bulb = c.bulb;
    s.rudr.present = c.rudder;
    s.rudr.cant = c.rudder_cant;
    s.rudr.jo = c.jord;
    s.rudr.span = 0.5f * static_cast<float>(c.jord - 1);
    WakeRig r(s);
    ASSERT_EQ(r.run(trailing::wakekeel), Step::done) << r.printed();
    const std::string out = r.printed();
    EXPECT_EQ(out.rfind("wakekeel: keel wake to downstream\n", 0), 0u) << out;
    EXPECT_EQ(out.find("rudr thickness / rudr chord =    0.10000\n") != std::string::npos, c.rudder) << out;
    const int klte = te_row(s.keel, kKlle), rdte = te_row(s.rudr, kRdle), jk = s.keel.jo;
    expect_blocks(r, &WakeRig::keel_wake, {{klte, kNkwb, 1, jk}});
    expect_row_on(r, &WakeRig::keel_wake, klte, 1, jk, s.keel, s.keel.io);
    expect_end_row(r, &WakeRig::keel_wake, 1, jk);
    if (c.rudder) {
      expect_root_on_baseline(r, &WakeRig::keel_wake, klte, kRdle);
      expect_root_on_baseline(r, &WakeRig::keel_wake, rdte, kNkwb);
      // Alongside the rudder the root column lies on the face the cant
      // difference turns to.
      const int face = c.rudder_cant - s.keel.cant > 0.0f ? 1 : 2;
      for (int i = kRdle + 1; i <= rdte - 1; ++i)
        EXPECT_TRUE(near(r.keel_wake(i, 1), s.rudr.face(face, i - kRdle + 1, 1))) << i;
    } else {
      expect_root_on_baseline(r, &WakeRig::keel_wake, klte, kNkwb);
    }
    for (int i = klte + 1; c.bulb && i <= kNkwb; ++i) {
      if (!c.rudder || i <= kRdle || i >= rdte) {
        EXPECT_TRUE(near(r.keel_wake(i, jk), r.bulb_line(i))) << "keel tip on the bulb line, row " << i;
      }
    }
    expect_restored(r);
  }
}

// ---------------------------------------------------------------- the forward rudder

TEST(FrudWake, RunsDownstreamPastAKeelAndARudderOfOtherCants) {
  struct Case {
    const char* name;
    bool keel, rudder;
  };
  for (const Case& c : {Case{"alone", false, false}, Case{"past a keel", true, false}, Case{"past a rudder", false, true},
                        Case{"past both", true, true}}) {
    SCOPED_TRACE(c.name);
    WakeSetup s;
    s.frud.present = true;
    s.frud.cant = 3.0f;
    s.frud.shift = {0.0f, 0.02f, 0.05f};
    s.keel.present = c.keel;
    s.keel.cant = 10.0f;
    s.rudr.present = c.rudder;
    s.rudr.cant = -2.0f;
    s.bulb = true;  // cleared for the builder's length
    WakeRig r(s);
    ASSERT_EQ(r.run(trailing::wakefrud), Step::done) << r.printed();
    const std::string out = r.printed();
    EXPECT_EQ(out.find("keel thickness / keel chord =    0.10000\nkeel thickness =    0.20000\n") != std::string::npos,
              c.keel)
        << out;
    EXPECT_EQ(out.find("rudr thickness / rudr chord =    0.10000\nrudr thickness =    0.10000\n") != std::string::npos,
              c.rudder)
        << out;
    const int frte = te_row(s.frud, kFrle), jf = s.frud.jo;
    expect_blocks(r, &WakeRig::frud_wake, {{frte, kNkwb, 1, jf}});
    expect_row_on(r, &WakeRig::frud_wake, frte, 1, jf, s.frud, s.frud.io);
    expect_end_row(r, &WakeRig::frud_wake, 1, jf);
    for (int i = frte; i <= kNkwb; ++i) {
      const bool by_keel = c.keel && i > kKlle && i < te_row(s.keel, kKlle);
      const bool by_rudder = c.rudder && i > kRdle && i < te_row(s.rudr, kRdle);
      const Vec3 want = by_keel     ? s.keel.face(1, i - kKlle + 1, 1)
                        : by_rudder ? s.rudr.face(2, i - kRdle + 1, 1)
                                    : r.baseline(i);
      EXPECT_TRUE(near(r.frud_wake(i, 1), want)) << i;
    }
    EXPECT_TRUE(r.t.logics.lbulb);
    expect_restored(r);
  }
}

TEST(FrudWakeInLineWithTheKeel, EndsOnTheKeelsLeadingEdge) {
  struct Case {
    const char* name;
    int jofr;
    bool bulb;
    int nose = 10;
  };
  for (const Case& c : {Case{"shorter", 3, false}, Case{"as long", 5, false}, Case{"shorter, bulb", 3, true},
                        Case{"as long, bulb", 5, true}, Case{"as long, bulb's nose ahead of its trailing edge", 5, true, 6}}) {
    SCOPED_TRACE(c.name);
    WakeSetup s;
    s.frud.present = s.keel.present = true;
    s.frud.jo = c.jofr;
    s.frud.span = 0.5f * static_cast<float>(c.jofr - 1);
    s.frud.shift = {0.0f, 0.02f, -0.04f};
    s.keel.shift = {0.0f, 0.04f, 0.06f};
    s.bulb = c.bulb;
    s.nose = c.nose;
    WakeRig r(s);
    ASSERT_EQ(r.run(c.bulb ? trailing::wakefrudbulb : trailing::wakefrudkeel), Step::done) << r.printed();
    EXPECT_EQ(r.printed(), c.bulb ? "wakefrudbulb: frud wake to keel le\n" : "wakefrudkeel: frud wake to keel le\n");
    const int frte = te_row(s.frud, kFrle), jf = s.frud.jo, jk = s.keel.jo, ncol = c.bulb ? jk : jf;
    expect_blocks(r, &WakeRig::frud_wake, {{frte, kKlle, 1, ncol}});
    expect_row_on(r, &WakeRig::frud_wake, frte, 1, jf, s.frud, s.frud.io);
    expect_row_on(r, &WakeRig::frud_wake, kKlle, 1, ncol, s.keel, 1);
    expect_root_on_baseline(r, &WakeRig::frud_wake, frte, kKlle);
    if (c.bulb) {
      for (int i = std::max(frte + 1, c.nose); i <= kKlle - 1; ++i)
        EXPECT_TRUE(near(r.frud_wake(i, jk), r.bulb_line(i))) << i;
      // Beyond the forward rudder's tip its trailing-edge row runs to the
      // bulb wake baseline's x.
      EXPECT_FLOAT_EQ(r.frud_wake(frte, jk).x, kStations[static_cast<std::size_t>(frte - 1)]);
    }
    expect_restored(r);
  }
}

TEST(FrudWakeInLineWithTheRudder, EndsOnTheRudderPastAKeelOfAnotherCant) {
  struct Case {
    const char* name;
    bool keel;
    int jofr, jord;
  };
  for (const Case& c : {Case{"no keel", false, 3, 5}, Case{"past a keel", true, 3, 3},
                        Case{"no keel, longer than the rudder", false, 5, 3},
                        Case{"past a keel, longer than the rudder", true, 5, 3}}) {
    SCOPED_TRACE(c.name);
    WakeSetup s;
    s.frud.present = s.rudr.present = true;
    s.frud.jo = c.jofr;
    s.frud.span = 0.5f * static_cast<float>(c.jofr - 1);
    s.frud.shift = {0.0f, 0.02f, -0.04f};
    s.rudr.jo = c.jord;
    s.rudr.span = 0.5f * static_cast<float>(c.jord - 1);
    s.rudr.shift = {0.0f, -0.03f, 0.05f};
    s.keel.present = c.keel;
    s.keel.cant = 8.0f;
    s.bulb = true;
    WakeRig r(s);
    ASSERT_EQ(r.run(trailing::wakefrudrudr), Step::done) << r.printed();
    const std::string out = r.printed();
    EXPECT_EQ(out.rfind("wakefrudrudr: frud wake to rudr le\n", 0), 0u) << out;
    EXPECT_EQ(out.find("keel thickness =    0.20000\n") != std::string::npos, c.keel) << out;
    const int frte = te_row(s.frud, kFrle), klte = te_row(s.keel, kKlle), rdte = te_row(s.rudr, kRdle);
    const int jf = c.jofr, jr = c.jord;
    std::vector<Block> blocks{{frte, kRdle, 1, jf}};
    if (jr < jf) blocks.push_back({frte, kNkwb, jr, jf});
    expect_blocks(r, &WakeRig::frud_wake, blocks);
    expect_row_on(r, &WakeRig::frud_wake, frte, 1, jf, s.frud, s.frud.io);
    expect_row_on(r, &WakeRig::frud_wake, kRdle, 1, std::min(jf, jr), s.rudr, 1);
    for (int i = frte; i <= kRdle; ++i) {
      const bool by_keel = c.keel && i > kKlle && i < klte;
      EXPECT_TRUE(near(r.frud_wake(i, 1), by_keel ? s.keel.face(1, i - kKlle + 1, 1) : r.baseline(i))) << i;
    }
    if (jr < jf) {
      for (int i = kRdle; i <= rdte; ++i) EXPECT_TRUE(near(r.frud_wake(i, jr), s.rudr.mean(i - kRdle + 1, jr))) << i;
      expect_end_row(r, &WakeRig::frud_wake, jr, jf);
      for (int j = jr; j <= jf; ++j) expect_column_kept(r, &WakeRig::frud_wake, j, rdte, kNkwb);
    }
    EXPECT_TRUE(r.t.logics.lbulb);
    expect_restored(r);
  }
}

// ---------------------------------------------------------------- the tools

// The block interpolation reproduces a field bilinear in the block's edge
// parameters: x and the coordinate on a parallelogram of the (x, r) plane,
// the cant and the corrections bilinear across it; the block's points end
// at their mapped places plus their corrections, once.
TEST(Waktfi, ReproducesBilinearFields) {
  WakeSetup s;
  s.keel.present = true;
  WakeRig r(s);
  maps::MapContext m = maps::map_context(r.t);
  trailing::Job job{r.t, m};
  trailing::Builder w(job, "waktfi", "test", 0.0f);
  Scratch sc(r.t);
  trailing::Sheet sh(w, ptr::mxkw, ptr::mykw, ptr::mzkw, sc);
  sh.clear(0.0f);
  const int i1 = 3, i2 = 9, j1 = 2, j2 = 5;
  auto param = [](int k, int a, int b) { return static_cast<float>(k - a) / static_cast<float>(b - a); };
  auto cant = [](float u, float v) { return 2.0f + 3.0f * u - 4.0f * v + 6.0f * u * v; };
  auto corr = [](float u, float v) { return Vec3{0.0f, 0.1f * u * v - 0.05f * v, 0.2f * u - 0.1f * u * v}; };
  for (int j = j1; j <= j2; ++j)
    for (int i = i1; i <= i2; ++i) {
      if (i != i1 && i != i2 && j != j1 && j != j2) continue;
      const float u = param(i, i1, i2), v = param(j, j1, j2);
      sh.x(i, j) = 1.0f + 2.0f * u + 0.5f * v;
      sh.r(i, j) = 0.5f + 1.5f * v;
      sh.cant(i, j) = cant(u, v);
      w.cant(sh.cant(i, j));
      sh.rup(i, j) = w.up_of(sh.r(i, j));
      sh.map(i, j);
      sh.correct(i, j, corr(u, v));
    }
  sh.fill(i1, i2, j1, j2);
  for (int j = j1; j <= j2; ++j)
    for (int i = i1; i <= i2; ++i) {
      const float u = param(i, i1, i2), v = param(j, j1, j2);
      const float x = 1.0f + 2.0f * u + 0.5f * v, rr = 0.5f + 1.5f * v;
      EXPECT_NEAR(sh.r(i, j), rr, 1e-5f) << i << ", " << j;
      EXPECT_NEAR(sh.cant(i, j), cant(u, v), 1e-4f) << i << ", " << j;
      EXPECT_TRUE(near(sh.correction(i, j), corr(u, v), 1e-5f)) << i << ", " << j;
      EXPECT_TRUE(near(sh.point(i, j), plane(x, rr, cant(u, v)) + corr(u, v), 1e-5f)) << i << ", " << j;
    }
  EXPECT_NEAR(r.t.rcants.cantcr, cant(param(i2 - 1, i1, i2), param(j2 - 1, j1, j2)), 1e-4f);
}

// A block whose edge parameters put an inside point nowhere (1 - ds·dt =
// 0) fails the case naming the builder; so does a block of one row.
TEST(Waktfi, ABlockWithoutAnInsidePointFailsTheCase) {
  WakeSetup s;
  s.keel.present = true;
  WakeRig r(s);
  maps::MapContext m = maps::map_context(r.t);
  trailing::Job job{r.t, m};
  const Step b = trailing::run(job, [](trailing::Job& jb) {
    trailing::Builder w(jb, "wakekeel", "test", 0.0f);
    Scratch sc(jb.t);
    trailing::Sheet sh(w, ptr::mxkw, ptr::mykw, ptr::mzkw, sc);
    sh.clear(0.0f);
    // Corners P0 = (0, 0), P1 = (1, 0), P2 = (0, 1), P3 = (1, 1) in (x, r):
    // column 1 reaches its length in its last step, column 3 in its first,
    // row 1 in its last, row 3 in its first.
    const Vec3 p0{0, 0, 0}, p1{1, 0, 0}, p2{0, 1, 0}, p3{1, 1, 0};
    const Vec3 at[3][3] = {{p0, p0, p2}, {p0, {}, p3}, {p1, p3, p3}};  // [i][j]
    for (int i = 1; i <= 3; ++i)
      for (int j = 1; j <= 3; ++j)
        if (i != 2 || j != 2) sh.place(i, j, at[i - 1][j - 1].x, at[i - 1][j - 1].y, at[i - 1][j - 1].y);
    sh.fill(1, 3, 1, 3);
  });
  EXPECT_EQ(b, Step::failed);
  EXPECT_EQ(r.printed(), "test\n case1: error in wakekeel ... the block's edge parameters give 1 - ds*dt = 0 inside\n");
  expect_restored(r);
  const Step one = trailing::run(job, [](trailing::Job& jb) {
    trailing::Builder w(jb, "wakerudr", "test", 0.0f);
    Scratch sc(jb.t);
    trailing::Sheet sh(w, ptr::mxkw, ptr::mykw, ptr::mzkw, sc);
    sh.fill(4, 4, 1, 3);
  });
  EXPECT_EQ(one, Step::failed);
  EXPECT_EQ(r.printed(), "test\n case1: error in wakerudr ... block of rows 4 to 4 and columns 1 to 3 holds no sheet\n");
}

// The thickness ratio across the local chord, at least 0.05, and the
// thickness of the root section; the push weight.
TEST(FoilThickness, IsTheFacesDistanceOverTheChordAtLeastOneTwentieth) {
  struct Case {
    const char* name;
    int io;
    float thick, chord, ratio;
    const char* lines;
  };
  const Case cases[] = {
      {"faces at plus and minus t/2", 7, 0.12f, 2.0f, 0.12f,
       "keel thickness / keel chord =    0.12000\nkeel thickness =    0.24000\n"},
      {"a thin foil", 7, 0.01f, 2.0f, 0.05f, "keel thickness / keel chord =    0.05000\nkeel thickness =    0.10000\n"},
      {"two chord points", 2, 0.12f, 2.0f, 0.05f,
       "keel thickness / keel chord =    0.05000\nkeel thickness =    0.10000\n"},
      {"chords of 1e-7 of the boat", 7, 0.12f, 1.0e-6f, 0.05f,
       "keel thickness / keel chord =    0.05000\nkeel thickness =    0.00000\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WakeSetup s;
    s.keel.present = true;
    s.keel.io = c.io;
    s.keel.thick = c.thick;
    s.keel.xte = s.keel.xle + c.chord;
    s.keel.cant = 20.0f;
    WakeRig r(s);
    maps::MapContext m = maps::map_context(r.t);
    trailing::Job job{r.t, m};
    trailing::Builder w(job, "wakekeel", "", 0.0f);
    (void)r.printed();
    const float h = trailing::thickness(w, trailing::foil_view(r.t, kKeelFoil), "keel");
    EXPECT_EQ(r.printed(), c.lines);
    EXPECT_NEAR(h, c.ratio * c.chord, 1e-6f);
  }
  for (float a : {0.0f, 0.5f, 1.0f, 2.0f}) {
    // rho·s/h = a + 0.5
    EXPECT_FLOAT_EQ(trailing::push_weight(a + 0.5f, 1.0f, 1.0f), 1.0f / (0.25f * a * a * a + 1.0f)) << a;
  }
  EXPECT_EQ(trailing::push_weight(0.3f, 1.0f, 1.0f), 1.0f);
  EXPECT_EQ(trailing::push_weight(-5.0f, 1.0f, 1.0f), 1.0f);
}

}  // namespace
}  // namespace tornev::test
