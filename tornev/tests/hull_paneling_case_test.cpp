// The hull paneling of a data set run again on its state with its inputs
// spoiled: boundary indices, a hull without beam, a stem that reaches the
// stern, a waterline of no length and a database point that is not a
// number fail the case with their messages; a work array one word short
// of a stage stops the run with the stage's memory line, one that holds
// it exactly does not.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "hull_paneling_fixture.hpp"
#include "shared/stop.hpp"
#include "work/work.hpp"

namespace tornev::test {
namespace {

// The upright two-sided Wigley data set, run once; every test changes its
// state, panels again and puts the state back.
WigleyDataSet& data_set() {
  static WigleyDataSet d(WigleyCase{});
  return d;
}

// panhl run once more on the data set's state: how it ended and its output.
struct PanelAgain {
  Step step;
  std::string out;
};

PanelAgain panel_again(WigleyDataSet& d) {
  State& t = d.t();
  t.out.flush();
  const std::size_t from = d.out.str().size();
  t.charvs.casnam.assign("w1");
  const Step step = panhl(t);
  t.out.flush();
  return {step, d.out.str().substr(from)};
}

struct Spoiled {
  const char* what;
  std::function<void(State&)> spoil;
  std::string message;
};

TEST(HullPanelingFailures, SpoiledInputsFailTheCaseWithTheirMessage) {
  WigleyDataSet& d = data_set();
  ASSERT_EQ(d.status, 0) << d.output();
  State& t = d.t();
  const auto reals = [&](Pointer p, int n) { return t.reals(p.side(1), n, 2); };
  const int iohl = t.isizes.iohl, idhtrm = t.isizes.idhtrm;
  const Spoiled cases[] = {
      {"a curve of one point", [](State& s) { s.isizes.nhtrm(1) = s.isizes.nhtrm(3); },
       " w1: error in cntrln ... centreline curve of side 1 has fewer than 2 points"},
      {"a keel junction beyond the curve",
       [](State& s) {
         s.logics.lkeel = true;
         auto& n = s.isizes.nhtrm;
         n(9) = n(3) + 1, n(10) = n(4) + 1, n(11) = n(1) + 3, n(12) = n(2) + 3;
       },
       " w1: error in cntrln ... keel root junction of side 1 outside its centreline curve"},
      {"junctions out of order",
       [](State& s) {
         s.logics.lkeel = s.logics.lrudr = true;
         auto& n = s.isizes.nhtrm;
         n(13) = n(3) + 1, n(14) = n(4) + 1, n(15) = n(3) + 3, n(16) = n(4) + 3;
         n(9) = n(3) + 2, n(10) = n(4) + 2, n(11) = n(3) + 5, n(12) = n(4) + 5;
       },
       " w1: error in cntrln ... root junctions of side 1 out of order"},
      {"a hull of no beam",
       [&](State& s) {
         auto z = reals(ptr::mzhtrm, idhtrm);
         for (int k = 1; k <= 2; ++k)
           for (int m = 1; m <= s.isizes.nhtrm(2 + k); ++m) z(m, k) = 0.0f;
       },
       " w1: error in cntrln ... hull beam scale is zero"},
      {"a waterline of no length",
       [&](State&) {
         auto sw = reals(ptr::mswl, iohl);
         sw(iohl, 2) = sw(1, 2);
       },
       " w1: error in cntrln ... waterline of side 2 has zero length"},
      {"a stem reaching the stern", [](State& s) { s.rcurve(3) = 100.0f; },
       " w1: error in cntrln ... stem edge reaches the stern edge"},
      {"a database point not a number",
       [](State& s) {
         const ISizes& z = s.isizes;
         s.reals(ptr::mychdb.side(1), z.iihl, z.jihl)(z.iihl / 2, z.jihl / 2 - 1) = std::numeric_limits<float>::quiet_NaN();
       },
       " w1: error in panhl ... hull grid point not finite at side,i,j=    2"},
  };
  for (const Spoiled& c : cases) {
    SCOPED_TRACE(c.what);
    // The state put back after each case: its sizes, flags, curve factors
    // and the arrays the cases change.
    const ISizes sizes = t.isizes;
    const Logics flags = t.logics;
    const float stem = t.rcurve(3);
    const std::int64_t n = t.iconst.nwperm;
    const auto all = t.work.ints(1, n);
    std::vector<std::int32_t> words(static_cast<std::size_t>(n));
    for (std::int64_t k = 1; k <= n; ++k) words[static_cast<std::size_t>(k - 1)] = all(k);
    c.spoil(t);
    const auto [step, out] = panel_again(d);
    EXPECT_EQ(step, Step::failed) << out;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    t.isizes = sizes;
    t.logics = flags;
    t.rcurve(3) = stem;
    for (std::int64_t k = 1; k <= n; ++k) all(k) = words[static_cast<std::size_t>(k - 1)];
  }
}

// The three stages' needs: the boundary points 12 D + 38 L words, the
// start grid 4 I + 4 J, the relaxation 12 I J + 26 I + 26 J + 33 M; on a
// coarse hull database (D from its size) the relaxation needs the most.
TEST(HullPanelingMemory, AStageThatDoesNotFitStopsTheRunWithItsLine) {
  WigleyDataSet d(WigleyCase{2, false, 0.0f, 31, 11, 11, 5});
  ASSERT_EQ(d.status, 0) << d.output();
  State& t = d.t();
  const std::int64_t ni = t.isizes.iohl, nj = t.isizes.johl, m = std::max(ni, nj), l = ni + 2 * nj - 2;
  const std::int64_t stage1 = 12 * t.isizes.idhtrm + 38 * l, stage3 = 12 * ni * nj + 26 * ni + 26 * nj + 33 * m;
  ASSERT_GT(stage3, stage1);
  const std::int32_t base = t.iconst.nwbase;
  const auto at = [&](std::int64_t floor) {
    t.iconst.nwbase = static_cast<std::int32_t>(floor);
    t.iconst.nwmax = 0;
  };
  // Exactly the work array: the case is paneled.
  at(nwdim - stage3);
  const PanelAgain fits = panel_again(d);
  std::string out = fits.out;
  EXPECT_EQ(out.find("not enough memory"), std::string::npos) << out;
  EXPECT_EQ(fits.step, Step::done);
  EXPECT_EQ(t.iconst.nwmax, nwdim);
  // One word short of the relaxation, after the first two stages ran.
  at(nwdim - stage3 + 1);
  EXPECT_THROW(panel_again(d), shared::Stop);
  out = d.output();
  EXPECT_NE(out.rfind(" w1: not enough memory to generate hull elliptic panelization\n"), std::string::npos);
  EXPECT_EQ(t.iconst.nwmax, nwdim + 1);
  // One word short of the boundary points.
  at(nwdim - stage1 + 1);
  EXPECT_THROW(panel_again(d), shared::Stop);
  out = d.output();
  EXPECT_NE(out.rfind(" w1: not enough memory to create hull centerline distribution\n"), std::string::npos);
  EXPECT_EQ(t.iconst.nwmax, nwdim + 1);
  t.iconst.nwbase = base;
}

}  // namespace
}  // namespace tornev::test
