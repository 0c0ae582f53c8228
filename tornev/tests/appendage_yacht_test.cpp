// The sample yacht's appendages paneled in this process: the bulb and wing
// databases faired at the wing root, every grid on its database, the bulb's
// slit rows on the wing root's stations, no base behind its pointed tail;
// and a later case of the run-script mode placing the first case's bulb
// and wing grids at its own attitude.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <cmath>
#include <string>
#include <vector>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "appendages/bulb_paneling/bulb_paneling.hpp"
#include "phases.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "support/deck.hpp"
#include "support/run.hpp"
#include "support/yacht_deck.hpp"
#include "yacht_pass_fixture.hpp"

namespace tornev::test {
namespace {

using appendage::View3;

std::uint32_t yacht_bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::vector<std::string> yacht_lines_of(const std::string& out) {
  std::vector<std::string> v;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t end = out.find('\n', at);
    v.push_back(out.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return v;
}

shared::Grid database(State& t, Pointer x, Pointer y, Pointer z, int ni, int nj) {
  return {t.reals(x.side(1), ni, nj), t.reals(y.side(1), ni, nj), t.reals(z.side(1), ni, nj), ni, nj};
}

// The yacht's pass run, then a case at 6 knots heeled 10 degrees placed
// and cut.
struct YachtAppendages : ::testing::Test {
  YachtPass p;
  State& t = *p.state;
  std::size_t mark = 0;

  void SetUp() override {
    ASSERT_EQ(execute(t), 0) << p.output();
    at_attitude("run1", 10.0f, 0.0f, 0.0f);
  }
  void at_attitude(const char* name, float heel, float trim, float sink) {
    t.charvs.casnam.assign(name);
    t.rconst.uboat = 10.1f;
    t.rconst.heel = heel, t.rconst.trim = trim, t.rconst.sink = sink;
    ASSERT_EQ(cutnet(t, name).hull, Step::done);
    ASSERT_EQ(t.badcas, 0);
    mark = p.output().size();
  }
  // What was printed since the attitude was set.
  std::string since() { return p.output().substr(mark); }
};

// Every point of a grid finite and where its parameters put it on its
// database.
void on_database(shared::ConstGrid db, shared::ConstGrid g, shared::ConstUV uv, const std::string& what) {
  for (int j = 1; j <= g.jmax; ++j)
    for (int i = 1; i <= g.imax; ++i) {
      ASSERT_TRUE(std::isfinite(g.x(i, j)) && std::isfinite(g.y(i, j)) && std::isfinite(g.z(i, j))) << what;
      const shared::Point q = shared::xyzuv(db, uv.u(i, j), uv.v(i, j));
      ASSERT_EQ(yacht_bits(q.x), yacht_bits(g.x(i, j))) << what << " " << i << " " << j;
      ASSERT_EQ(yacht_bits(q.y), yacht_bits(g.y(i, j))) << what << " " << i << " " << j;
      ASSERT_EQ(yacht_bits(q.z), yacht_bits(g.z(i, j))) << what << " " << i << " " << j;
    }
}

TEST_F(YachtAppendages, EveryComponentIsPaneledOnItsDatabase) {
  ASSERT_EQ(panel_appendages(t), Step::done) << since();
  const std::vector<std::string> out = yacht_lines_of(since());
  const auto starts = [](const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; };
  ASSERT_GE(out.size(), 22u) << since();
  EXPECT_EQ(out[0], "bulbwing: fair bulb and wing databases prior to paneling");
  EXPECT_EQ(out[1], "          for improved wing upper/lower panel alignment");
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(starts(out[2 + 2 * k], " itertm,resrms,resmax=  180")) << out[2 + 2 * k];
    EXPECT_TRUE(starts(out[3 + 2 * k], " itergr,resrms,resmax=  120")) << out[3 + 2 * k];
  }
  EXPECT_TRUE(starts(out[10], " panbl run time = "));
  EXPECT_TRUE(starts(out[11], " panbb run time = "));
  EXPECT_EQ(out[12], "setfoils: processing frud");
  EXPECT_EQ(out[13], "setfoils: processing keel");
  EXPECT_EQ(out[14], "setfoils: processing rudr");
  EXPECT_TRUE(starts(out[15], " setfoils run time = "));
  EXPECT_EQ(out[16], "setwings: processing wings");
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(starts(out[17 + k], " itertm,resrms,resmax=   88")) << out[17 + k];
  EXPECT_TRUE(starts(out[21], " setwings run time = "));
  EXPECT_EQ(since().find("error"), std::string::npos);

  const ISizes& s = t.isizes;
  const IConst& c = t.iconst;
  // The bulb on its faired database; its slit rows on the wing root.
  const bulbpanel::BulbGrid b = bulbpanel::generated_bulb(t);
  const shared::ConstGrid fb = bulbpanel::faired_bulb(t);
  const int top = s.jobls(1);
  for (int k = 1; k <= 2; ++k) {
    on_database(fb, b.grid(k), b.uv(k), "bulb " + std::to_string(k));
    EXPECT_EQ(c.iiblwle(k), 8);
    EXPECT_EQ(c.iiblwte(k), 20);
    for (int row : {top, top + 1}) {
      EXPECT_NEAR(b.u(c.ibwgle(k), row, k), 8.0f, 1e-4f) << k << " " << row;
      EXPECT_NEAR(b.u(c.ibwgte(k), row, k), 20.0f, 1e-4f) << k << " " << row;
    }
  }
  EXPECT_EQ(c.ibwgle(1), c.ibwgle(2));
  EXPECT_EQ(c.ibwgte(1), c.ibwgte(2));
  EXPECT_FALSE(t.logics.lbase);  // a pointed tail
  // The foils on their current databases.
  for (const Appendage& f : kFoils) {
    const appendage::FoilGrids g = appendage::foil_grids(t, f);
    for (int k = 1; k <= 2; ++k) on_database(g.db, g.face(k).grid, g.face(k).uv, std::string(f.word));
  }
  // The wing on its faired database.
  const shared::ConstGrid fw = database(t, ptr::mxfwdb, ptr::myfwdb, ptr::mzfwdb, s.iiwg, s.jiwg);
  const auto wing = [&](Pointer q) { return t.reals(q.side(1), s.iowg, s.jowg, 2); };
  for (int k = 1; k <= 2; ++k)
    on_database(fw,
                {wing(ptr::mxwgt).slab(k), wing(ptr::mywgt).slab(k), wing(ptr::mzwgt).slab(k), s.iowg,
                 s.jowg},
                {wing(ptr::muwg).slab(k), wing(ptr::mvwg).slab(k)}, "wing " + std::to_string(k));
}

// The fairing keeps the wing's leading and trailing edges and tip, and the
// bulb's sections off the root, its outer edge and its centre column; on
// every chord station the two roots end at one height in the frame of the
// unfaired lines.
TEST_F(YachtAppendages, TheBulbAndWingAreFairedAtTheWingRoot) {
  const ISizes& s = t.isizes;
  const IConst& c = t.iconst;
  t.iconst.iblwg = 1;
  bulbwing(t);
  const shared::Grid bt = database(t, ptr::mxtbdb, ptr::mytbdb, ptr::mztbdb, s.iibl, s.jibl);
  const shared::Grid bf = database(t, ptr::mxfbdb, ptr::myfbdb, ptr::mzfbdb, s.iibl, s.jibl);
  const shared::Grid wt = database(t, ptr::mxtwdb, ptr::mytwdb, ptr::mztwdb, s.iiwg, s.jiwg);
  const shared::Grid wf = database(t, ptr::mxfwdb, ptr::myfwdb, ptr::mzfwdb, s.iiwg, s.jiwg);
  const auto same = [](shared::ConstGrid a, shared::ConstGrid b, int i, int j) {
    return yacht_bits(a.x(i, j)) == yacht_bits(b.x(i, j)) && yacht_bits(a.y(i, j)) == yacht_bits(b.y(i, j)) && yacht_bits(a.z(i, j)) == yacht_bits(b.z(i, j));
  };
  const int lw = (s.iiwg + 1) / 2, m = s.jiwg / 2, n = (s.jibl + 1) / 2;
  for (int j = 1; j <= s.jiwg; ++j)
    for (int i : {1, lw, s.iiwg}) EXPECT_TRUE(same(wt, wf, i, j)) << i << " " << j;
  for (int i = 1; i <= s.iiwg; ++i) EXPECT_TRUE(same(wt, wf, i, 1) && same(wt, wf, i, s.jiwg)) << i;
  for (int j = 1; j <= s.jibl; ++j)
    for (int i = 1; i <= s.iibl; ++i)
      if (i <= c.iiblwle(1) || i >= c.iiblwte(1) || j == 1 || j == n || j == s.jibl) {
        EXPECT_TRUE(same(bt, bf, i, j)) << i << " " << j;
      }
  int moved = 0;
  for (int side = 1; side <= 2; ++side) {
    const auto col = [&](int jh) { return side == 2 ? m + jh : m + 1 - jh; };  // root jh = 1 to tip m
    float chord = 0.0f;
    for (int i = 1; i < lw; ++i)
      chord = std::max(chord, std::fabs(wt.x(lw, col(1)) - wt.x(i, col(1))));
    for (int k = 2; k <= lw - 1; ++k) {
      const int iu = lw + k - 1, il = lw - k + 1;
      // The unfaired lines' frame: centred between the two roots, its z
      // axis toward the mean of the lines' quarter-span points.
      const auto quarter = [&](int i) {
        std::vector<float> x(m), y(m), z(m), a(m);
        for (int jh = 1; jh <= m; ++jh) x[jh - 1] = wt.x(i, col(jh)), y[jh - 1] = wt.y(i, col(jh)), z[jh - 1] = wt.z(i, col(jh));
        shared::arc3(x, y, z, a);
        shared::arcn(a);
        const float q[1] = {0.25f};
        float qx, qy, qz;
        shared::intrp3(a, x, y, z, q, std::span<float>(&qx, 1), std::span<float>(&qy, 1), std::span<float>(&qz, 1));
        return shared::Vec3{qx, qy, qz};
      };
      const shared::Vec3 qu = quarter(iu), ql = quarter(il);
      const double cy = 0.5 * (wt.y(iu, col(1)) + wt.y(il, col(1))), cz = 0.5 * (wt.z(iu, col(1)) + wt.z(il, col(1)));
      const double theta0 = std::atan2(0.5 * (qu.y + ql.y) - cy, 0.5 * (qu.z + ql.z) - cz);
      const auto height = [&](int i) {
        const double dy = wf.y(i, col(1)) - cy, dz = wf.z(i, col(1)) - cz;
        return std::hypot(dy, dz) * std::cos(std::atan2(dy, dz) - theta0);
      };
      EXPECT_NEAR(height(iu), height(il), 1e-5 * chord) << side << " " << k;
      if (!same(wt, wf, iu, col(1)) || !same(wt, wf, il, col(1))) ++moved;
    }
  }
  EXPECT_GT(moved, 0);
}

// One component alone: exact copies, and nothing printed.
TEST_F(YachtAppendages, WithoutTheFairingTheDatabasesAreCopied) {
  const ISizes& s = t.isizes;
  t.iconst.iblwg = 0;
  bulbwing(t);
  EXPECT_EQ(since(), "");
  for (const auto& [from, to, ni, nj] :
       {std::tuple{std::array{ptr::mxtbdb, ptr::mytbdb, ptr::mztbdb}, std::array{ptr::mxfbdb, ptr::myfbdb, ptr::mzfbdb},
                   s.iibl, s.jibl},
        std::tuple{std::array{ptr::mxtwdb, ptr::mytwdb, ptr::mztwdb}, std::array{ptr::mxfwdb, ptr::myfwdb, ptr::mzfwdb},
                   s.iiwg, s.jiwg}})
    for (int c = 0; c < 3; ++c) {
      const auto a = t.reals(from[static_cast<std::size_t>(c)].side(1), ni, nj);
      const auto b = t.reals(to[static_cast<std::size_t>(c)].side(1), ni, nj);
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) ASSERT_EQ(yacht_bits(a(i, j)), yacht_bits(b(i, j)));
    }
}

// In the run-script mode a later case prints no fairing and no smoothing
// of the bulb and wing, keeps their generated grids and places them at its
// own attitude; its foils are gridded anew.
TEST_F(YachtAppendages, ALaterCasePlacesTheFirstCasesBulbAndWingAtItsOwnAttitude) {
  ASSERT_EQ(panel_appendages(t), Step::done) << since();
  const ISizes& s = t.isizes;
  const auto snapshot = [&](std::initializer_list<Pointer> names, int ni, int nj) {
    std::vector<float> v;
    for (Pointer q : names) {
      const auto a = t.reals(q.side(1), ni, nj, 2);
      for (int k = 1; k <= 2; ++k)
        for (int j = 1; j <= nj; ++j)
          for (int i = 1; i <= ni; ++i) v.push_back(a(i, j, k));
    }
    return v;
  };
  const std::vector<float> bulb = snapshot({ptr::mxblt, ptr::myblt, ptr::mzblt, ptr::mubl, ptr::mvbl}, s.iobl, s.jobl);
  const std::vector<float> wing = snapshot({ptr::mxwgt, ptr::mywgt, ptr::mzwgt, ptr::muwg, ptr::mvwg}, s.iowg, s.jowg);
  t.pass.ncasn = 1;
  at_attitude("run2", -8.0f, 1.0f, 0.05f);
  ASSERT_EQ(panel_appendages(t), Step::done) << since();
  const std::string out = since();
  EXPECT_EQ(out.find("bulbwing"), std::string::npos) << out;
  EXPECT_EQ(out.find("itergr"), std::string::npos) << out;
  EXPECT_EQ(out.find("setwings: processing"), std::string::npos) << out;
  EXPECT_EQ(out.find("itertm"), std::string::npos) << out;
  EXPECT_NE(out.find("setfoils: processing keel"), std::string::npos) << out;
  EXPECT_EQ(snapshot({ptr::mxblt, ptr::myblt, ptr::mzblt, ptr::mubl, ptr::mvbl}, s.iobl, s.jobl), bulb);
  EXPECT_EQ(snapshot({ptr::mxwgt, ptr::mywgt, ptr::mzwgt, ptr::muwg, ptr::mvwg}, s.iowg, s.jowg), wing);
  const RConst& r = t.rconst;
  const double h = -8.0 * std::acos(-1.0) / 180.0, a = 1.0 * std::acos(-1.0) / 180.0;
  const auto check = [&](Pointer bx, Pointer by, Pointer bz, Pointer px, Pointer py, Pointer pz, int ni, int nj) {
    const auto gx = t.reals(bx.side(1), ni, nj, 2), gy = t.reals(by.side(1), ni, nj, 2), gz = t.reals(bz.side(1), ni, nj, 2);
    const auto qx = t.reals(px.side(1), ni, nj, 2), qy = t.reals(py.side(1), ni, nj, 2), qz = t.reals(pz.side(1), ni, nj, 2);
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= nj; ++j)
        for (int i = 1; i <= ni; ++i) {
          const double dx = gx(i, j, k) - r.xrp, dy = gy(i, j, k) - r.yrp, dz = gz(i, j, k) - r.zrp;
          const double y1 = dy * std::cos(h) - dz * std::sin(h), z1 = dy * std::sin(h) + dz * std::cos(h);
          const double x2 = dx * std::cos(a) - y1 * std::sin(a), y2 = dx * std::sin(a) + y1 * std::cos(a);
          const double tol = 2e-6 * r.xlboat;
          ASSERT_NEAR(qx(i, j, k), x2 + r.xrp, tol) << i << " " << j << " " << k;
          ASSERT_NEAR(qy(i, j, k), y2 + r.yrp + 0.05, tol) << i << " " << j << " " << k;
          ASSERT_NEAR(qz(i, j, k), z1 + r.zrp, tol) << i << " " << j << " " << k;
        }
  };
  check(ptr::mxblt, ptr::myblt, ptr::mzblt, ptr::mxbl, ptr::mybl, ptr::mzbl, s.iobl, s.jobl);
  check(ptr::mxwgt, ptr::mywgt, ptr::mzwgt, ptr::mxwg, ptr::mywg, ptr::mzwg, s.iowg, s.jowg);
}

// The built tornev on the sample yacht's deck with a free surface, a case
// at 6 knots heeled 10 degrees: the appendages' lines in order, the
// foil-root junctions next, the trailing wakes of the foils in line with
// the bulb, of the bulb and of the wing, and the solver input written.
TEST(YachtAppendagesRun, TheBuiltProgramPanelsEveryAppendageInOrder) {
  const Result& r = yacht_run1();
  const char* const wanted[] = {"bulbwing: fair bulb and wing databases prior to paneling",
                                "          for improved wing upper/lower panel alignment",
                                " itertm,resrms,resmax=  180",
                                " itergr,resrms,resmax=  120",
                                " itertm,resrms,resmax=  180",
                                " itergr,resrms,resmax=  120",
                                " itertm,resrms,resmax=  180",
                                " itergr,resrms,resmax=  120",
                                " itertm,resrms,resmax=  180",
                                " itergr,resrms,resmax=  120",
                                " panbl run time = ",
                                " panbb run time = ",
                                "setfoils: processing frud",
                                "setfoils: processing keel",
                                "setfoils: processing rudr",
                                " setfoils run time = ",
                                "setwings: processing wings",
                                " itertm,resrms,resmax=   88",
                                " itertm,resrms,resmax=   88",
                                " itertm,resrms,resmax=   88",
                                " itertm,resrms,resmax=   88",
                                " setwings run time = ",
                                "subroutine foiltohlfs:"};
  const std::vector<std::string> out = yacht_lines_of(r.output);
  const auto begin = std::find(out.begin(), out.end(), wanted[0]);
  ASSERT_NE(begin, out.end()) << r.output;
  ASSERT_GE(out.end() - begin, static_cast<std::ptrdiff_t>(std::size(wanted))) << r.output;
  for (std::size_t k = 0; k < std::size(wanted); ++k)
    EXPECT_EQ(begin[static_cast<std::ptrdiff_t>(k)].rfind(wanted[k], 0), 0u) << k << ": " << begin[static_cast<std::ptrdiff_t>(k)];
  ASSERT_NE(r.output.find("\nrun1: new .gxx file is cases/run1.g00\n"), std::string::npos) << r.output;
  const std::string before(r.output.substr(0, r.output.find("run1: new .gxx file")));
  EXPECT_EQ(before.find("error"), std::string::npos) << r.output;
  EXPECT_EQ(before.find("warning in"), std::string::npos) << r.output;
  const char* const wakes[] = {"wakefrudbulb: frud wake to keel le", "wakebulbrudr: keel wake to rudr le",
                               "wakerudr: rudr wake to downstream", "wakebulb: bulb wakes to downstream",
                               "wakewing: wing wakes to downstream", "run1: new .gxx file is cases/run1.g00"};
  const auto first = std::find(out.begin(), out.end(), wakes[0]);
  ASSERT_GE(out.end() - first, static_cast<std::ptrdiff_t>(std::size(wakes))) << r.output;
  for (std::size_t k = 0; k < std::size(wakes); ++k) EXPECT_EQ(first[static_cast<std::ptrdiff_t>(k)], wakes[k]) << k;
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
}  // namespace tornev::test
