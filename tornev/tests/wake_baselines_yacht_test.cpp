// The wake baselines of the sample yacht with its free surface, in this
// process: the pass of one data set, then the wake block's steps up to
// wbases run again on the grids it left, and the baselines checked against
// those grids in wake axes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "phases.hpp"
#include "shared/vec3.hpp"
#include "support/run.hpp"
#include "appendages/transverse_maps/maps.hpp"
#include "wake_baselines_yacht_fixture.hpp"

namespace tornev::test {
namespace {

using shared::distance;
using shared::Vec3;

// The baselines of a data set: along the seam, through the roots and the
// bulb's tip, and as the contract with the wakes has them.
void check(YachtBaselines& y) {
  State& t = y.t();
  const ISizes& s = t.isizes;
  const IConst& c = t.iconst;
  const float tol = 1.0e-5f * t.rconst.xlboat;
  ASSERT_TRUE(y.reached) << y.output();
  ASSERT_EQ(y.axes, Step::done) << y.output();
  ASSERT_EQ(y.step, Step::done) << y.printed;
  EXPECT_EQ(in_order(lines_of(y.printed), {"subroutine kwbxyz:", "subroutine kwbeta:", "subroutine bwbxyz:"}), "")
      << y.printed;
  EXPECT_EQ(y.printed.find("error"), std::string::npos) << y.printed;

  // From the free surface's forward point on the centreplane seam to its
  // after one, x never decreasing, every station on the centreplane (but
  // with a canted keel the roots': their face means lie off it).
  const Triple fs{ptr::mxfsw, ptr::myfsw, ptr::mzfsw};
  ASSERT_GT(s.nkwb, 2);
  EXPECT_LT(distance(y.kwb(1), y.mean(fs, s.iofs, s.jofs, s.iofs, s.jofs)), tol);
  EXPECT_LT(distance(y.kwb(s.nkwb), y.mean(fs, s.iofs, s.jofs, 1, s.jofs)), tol);
  const auto in_root = [&](int k) {
    return (k >= c.ikwbfrle && k <= c.ikwbfrte) || (k >= c.ikwbklle && k <= c.ikwbklte) ||
           (k >= c.ikwbrdle && k <= c.ikwbrdte);
  };
  for (int k = 1; k <= s.nkwb; ++k) {
    if (t.rcants.keel.cant == 0.0f || !in_root(k)) {
      EXPECT_LT(std::abs(y.kwb(k).z), tol) << k;
    }
    if (k > 1) {
      EXPECT_GE(y.kwb(k).x, y.kwb(k - 1).x) << k;
    }
  }

  // Every root is io stations from its leading edge's face mean to its
  // trailing edge's.
  struct Root {
    const char* name;
    Triple grid;
    int io, jo, le, te;
  };
  const Root roots[] = {
      {"frud", {ptr::mxfrw, ptr::myfrw, ptr::mzfrw}, s.iofr, s.jofr, c.ikwbfrle, c.ikwbfrte},
      {"keel", {ptr::mxklw, ptr::myklw, ptr::mzklw}, s.iokl, s.jokl, c.ikwbklle, c.ikwbklte},
      {"rudr", {ptr::mxrdw, ptr::myrdw, ptr::mzrdw}, s.iord, s.jord, c.ikwbrdle, c.ikwbrdte},
  };
  for (const Root& r : roots) {
    ASSERT_EQ(r.te - r.le + 1, r.io) << r.name;
    EXPECT_LT(distance(y.kwb(r.le), y.mean(r.grid, r.io, r.jo, 1, 1)), tol) << r.name;
    EXPECT_LT(distance(y.kwb(r.te), y.mean(r.grid, r.io, r.jo, r.io, 1)), tol) << r.name;
  }

  // The stern crossing: the yacht's waterline ends on the centreplane at
  // the top of its transom, the hull grid's point (iohl, 1).
  const Vec3 stern = y.mean({ptr::mxhlw, ptr::myhlw, ptr::mzhlw}, s.iohl, s.johl, s.iohl, 1);
  EXPECT_LT(distance({t.rwtrln.kwbcross(6), t.rwtrln.kwbcross(7), t.rwtrln.kwbcross(8)}, stern), tol);
  EXPECT_EQ(t.rwtrln.xstnfs(), t.rwtrln.kwbcross(6));

  // The bulb wake baseline: one station for every station of the keel's,
  // the same foil indices; from the bulb's nose to its tail on the bulb's
  // upper centre line.
  ASSERT_EQ(s.nbwb, s.nkwb);
  EXPECT_EQ(c.ibwbfrle, c.ikwbfrle);
  EXPECT_EQ(c.ibwbfrte, c.ikwbfrte);
  EXPECT_EQ(c.ibwbklle, c.ikwbklle);
  EXPECT_EQ(c.ibwbklte, c.ikwbklte);
  EXPECT_EQ(c.ibwbrdle, c.ikwbrdle);
  EXPECT_EQ(c.ibwbrdte, c.ikwbrdte);
  const Triple bl{ptr::mxblw, ptr::myblw, ptr::mzblw};
  ASSERT_GE(c.ibwbfst, 1);
  ASSERT_GT(c.ibwblst, c.ibwbfst);
  EXPECT_LT(distance(y.bwb(c.ibwbfst), y.mean(bl, s.iobl, s.jobl, 1, 1)), tol);
  EXPECT_LT(distance(y.bwb(c.ibwblst), y.mean(bl, s.iobl, s.jobl, s.iobl, 1)), tol);
  for (int k = c.ibwbfst; k <= c.ibwblst; ++k) {
    const Vec3 p = y.bwb(k);
    int i = 1;
    while (i < s.iobl - 1 && y.mean(bl, s.iobl, s.jobl, i + 1, 1).x < p.x) ++i;
    const Vec3 p0 = y.mean(bl, s.iobl, s.jobl, i, 1), p1 = y.mean(bl, s.iobl, s.jobl, i + 1, 1);
    const float f = (p.x - p0.x) / (p1.x - p0.x);
    EXPECT_LT(distance(p, p0 + f * (p1 - p0)), tol) << k;
  }
  for (int k = 2; k <= s.nbwb; ++k) EXPECT_GE(y.bwb(k).x, y.bwb(k - 1).x) << k;

  // The bulb references: the last station's point on the streamline and
  // on the bulb's axis in both maps, canted with the keel.
  const Vec3 last = y.bwb(s.nbwb);
  const float half = y.reals(ptr::mbbwb, 1, s.ibwbmx, s.nbwb), cant = t.rcants.keel.cant * std::acos(-1.0f) / 180.0f;
  maps::MapContext m = maps::map_context(t);
  m.lbulb = false;
  m.cantcr = t.rcants.keel.cant;
  float px[2] = {last.x, last.x}, py[2] = {last.y, last.y + std::cos(cant) * half},
        pz[2] = {last.z, last.z + std::sin(cant) * half}, up[2], dn[2];
  ASSERT_EQ(maps::yppofxy(m, shared::View1<const float>(px, 2), shared::View1<const float>(py, 2),
                          shared::View1<const float>(pz, 2), shared::View1<float>(up, 2), shared::View1<float>(dn, 2), 2),
            Step::done);

  // Behind the tail the streamline is the mapped line of the tail point's
  // pair, moved by the tail point's own offset from that line (the canted
  // line through the baseline's pivot misses a canted bulb's tail), less the
  // tail's half-depth along the cant: at the last station too.
  const Vec3 tail = 0.5f * (y.mean(bl, s.iobl, s.jobl, s.iobl, 1) + y.mean(bl, s.iobl, s.jobl, s.iobl, s.jobl));
  float tx[2] = {tail.x, last.x}, ty[2] = {tail.y, 0}, tz[2] = {tail.z, 0}, tup[2], tdn[2];
  ASSERT_EQ(maps::yppofxy(m, shared::View1<const float>(tx, 1), shared::View1<const float>(ty, 1),
                          shared::View1<const float>(tz, 1), shared::View1<float>(tup, 1), shared::View1<float>(tdn, 1), 1),
            Step::done);
  tup[1] = tup[0], tdn[1] = tdn[0];
  ASSERT_EQ(maps::yofxypp(m, shared::View1<const float>(tx, 2), shared::View1<float>(ty, 2), shared::View1<float>(tz, 2),
                          shared::View1<const float>(tup, 2), shared::View1<const float>(tdn, 2), 2),
            Step::done);
  const float tail_half = y.reals(ptr::mbbwb, 1, s.ibwbmx, c.ibwblst);
  EXPECT_LT(std::hypot(ty[1] + (tail.y - ty[0]) - std::cos(cant) * tail_half - last.y,
                       tz[1] + (tail.z - tz[0]) - std::sin(cant) * tail_half - last.z),
            tol);
  // An uncanted bulb's tail lies on its line, and the references give the
  // last station back.
  if (t.rcants.keel.cant == 0.0f) {
    float ry[1], rz[1];
    ASSERT_EQ(maps::yofxypp(m, shared::View1<const float>(px, 1), shared::View1<float>(ry, 1),
                            shared::View1<float>(rz, 1), shared::View1<const float>(&t.rwtrln.yppbwb(1), 1),
                            shared::View1<const float>(&t.rwtrln.yppbwb(2), 1), 1),
              Step::done);
    EXPECT_LT(std::hypot(ry[0] - last.y, rz[0] - last.z), tol);
  }
  for (int k = 0; k < 2; ++k) {
    EXPECT_FLOAT_EQ(t.rwtrln.yppbwb(2 * k + 1), up[k]) << k;
    EXPECT_FLOAT_EQ(t.rwtrln.yppbwb(2 * k + 2), dn[k]) << k;
  }
  EXPECT_EQ(t.rcants.cantcr, 0.0f);
  EXPECT_EQ(t.logics.lbulb, t.logics.lbulbi);
}

const Attitude kRest{"at rest", "0.0", "0.0", "0.0"};

// One pass at rest, for the tests that share it.
YachtBaselines& at_rest() {
  static YachtBaselines y(kRest);
  return y;
}

TEST(YachtWakeBaselines, AtRest) { check(at_rest()); }

TEST(YachtWakeBaselines, AtFroudeNumber035Heeled20Degrees) {
  YachtBaselines y({"Froude number 0.35 heeled 20 degrees", "11.04", "20.0", "0.0"});
  check(y);
}

TEST(YachtWakeBaselines, AtFroudeNumber035Heeled20DegreesWithTheKeelCanted15) {
  YachtBaselines y({"Froude number 0.35 heeled 20 degrees, keel canted 15", "11.04", "20.0", "15.0"});
  check(y);
}

// A keel root that the junction tables put on no part of the seam fails
// the case in kwbxyz: neither the split nor the bulb wake baseline runs.
TEST(YachtWakeBaselines, AKeelRootOnNoPartOfTheSeamFailsTheCaseBeforeTheSplit) {
  YachtBaselines& y = at_rest();
  State& t = y.t();
  const ITopol kept = t.itopol;
  for (int e = jhlfwdklle; e <= jhlaftklte; ++e) t.itopol(e) = 0;
  const std::string printed = y.baselines();
  EXPECT_EQ(printed, "subroutine kwbxyz:\nrun1: error in kwbxyz: keel root meets no segment of the centreplane seam\n");
  EXPECT_EQ(y.step, Step::failed);
  EXPECT_EQ(t.rcants.cantcr, 0.0f);
  EXPECT_EQ(t.logics.lbulb, t.logics.lbulbi);
  t.itopol = kept;
  EXPECT_EQ(y.baselines(), y.printed);
  EXPECT_EQ(y.step, Step::done);
}

// A hull side whose waterline gives no curve fails the case in kwbeta:
// the bulb wake baseline is not built, and no later map clears the
// failure.
TEST(YachtWakeBaselines, AWaterlineWithoutACurveFailsTheCaseBeforeTheBulb) {
  YachtBaselines& y = at_rest();
  State& t = y.t();
  const ISizes& s = t.isizes;
  const shared::Grid side1 = side_grid(t, {ptr::mxhlw, ptr::myhlw, ptr::mzhlw}, 1, s.iohl, s.johl);
  const float stern = side1.x(s.iohl, 1);
  for (int i = 2; i < s.iohl; ++i) side1.x(i, 1) = stern;
  const std::string printed = y.baselines();
  EXPECT_EQ(printed,
            "subroutine kwbxyz:\nsubroutine kwbeta:\nrun1: error in kwbeta: hull side 1 has no waterline point i = 2 "
            "to iohl - 1 at or ahead of its middle\n");
  EXPECT_EQ(y.step, Step::failed);
  EXPECT_EQ(s.nbwb, 0);
  EXPECT_EQ(t.rcants.cantcr, 0.0f);
  EXPECT_EQ(towake(t), Step::done);
  EXPECT_EQ(y.baselines(), y.printed);
  EXPECT_EQ(y.step, Step::done);
}

// The built tornev on the yacht's deck with its free surface at 6 knots
// heeled 10 degrees: the baselines after the foil-root junctions, the
// Trefftz-plane alignment after them, and no error up to the solver input.
TEST(YachtWakeBaselinesRun, TheBuiltProgramLaysTheBaselinesBeforeTheAlignment) {
  const Result& r = yacht_run1();
  EXPECT_EQ(in_order(lines_of(r.output),
                     {"subroutine fshltofoil:", "subroutine kwbxyz:", "subroutine kwbeta:", "subroutine bwbxyz:",
                      "subroutine trftzfkr:", "subroutine redofrklrd:", "run1: new .gxx file is cases/run1.g00"}),
            "")
      << r.output;
  const std::string before(r.output.substr(0, r.output.find("run1: new .gxx file")));
  EXPECT_EQ(before.find("error"), std::string::npos) << r.output;
}

// Without a free surface, a domain of no half-width gives the centreplane
// no end points on its ellipse: each data set is abandoned in kwbxyz with
// the end-point line, and the run goes on to the next and ends normally.
TEST(YachtWakeBaselinesRun, ADomainOfNoHalfWidthAbandonsEachDataSetAndTheRunGoesOn) {
  const boats::Yacht yacht = boats::make_yacht();
  TempDir dir("tornev");
  boats::write_network_files(dir.path() / "nets", yacht.files);
  std::filesystem::create_directories(dir.path() / "cases");
  Deck d = yacht_deck(yacht, "nets", "0.0");
  d.set(6, 3, "0.");
  d.set(2, 1, "2");  // run2 is heeled: both sides
  d.add_case("run1", {"10.1", "0.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
  d.add_case("run2", {"10.1", "10.0", "0.0", "0.0", "0.0", "0.0", "0.0"});
  const Result r = run_tornev(d.text(), dir);
  EXPECT_EQ(r.status, 0) << r.output;
  const std::string line =
      ": error in kwbxyz: the centreplane does not cross the free-surface domain's ellipse: no end points of the "
      "keel wake baseline";
  EXPECT_EQ(in_order(lines_of(r.output), {"subroutine kwbxyz:", "run1" + line, "subroutine kwbxyz:", "run2" + line}),
            "")
      << r.output;
  EXPECT_EQ(r.output.find("new .gxx file"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("subroutine kwbeta:"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("subroutine trftzfkr:"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace tornev::test
