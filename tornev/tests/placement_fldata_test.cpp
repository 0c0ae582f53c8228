// The cut of a foil's root line through the cells of a flat mesh of unit
// cells: the root points with every grid line crossed between them, the
// centreline row, the wrap onto the mirrored half past the bow end line,
// the walk along the stern edge, and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "floating/placement/trim.hpp"
#include "placement_fixture.hpp"

namespace tornev {
namespace {

constexpr int kIihl = 6, kJihl = 9, kJc = 5;

// A cut of the expected list: surface indices and root parameter.
struct CutPoint {
  float u, v, tfoil;
};

// The mesh of kIihl by kJihl unit cells in y = 0, its girth across z from
// +4 at j = 1 to -4 at j = 9 (side 1 at j >= 5), and `bow` pushed forward
// along the centreline by the bow's shape.
struct Cut : test::Fixture {
  shared::Array<float, 2> hx, hy, hz;
  shared::Array<float, 2> xh, yh, zh, xsih, etah;
  shared::Array<float, 2> cx, cy, cz, cu, cv, ct;
  Small<std::int32_t, 2> count{};
  int iif;

  Cut(const std::vector<CutPoint>& root, bool v_bow, int idfc = 40) : iif(static_cast<int>(root.size())) {
    for (auto* a : {&hx, &hy, &hz}) a->allocate(kIihl, kJihl);
    for (int j = 1; j <= kJihl; ++j)
      for (int i = 1; i <= kIihl; ++i) {
        const float off = std::fabs(float(j - kJc));
        hx(i, j) = float(i - 1) + (v_bow ? 2.0f - 0.5f * off : 0.0f);
        hy(i, j) = 0.0f;
        hz(i, j) = float(kJc - j);
      }
    for (auto* a : {&xh, &yh, &zh, &xsih, &etah}) a->allocate(iif, 2);
    // Side 2 takes the mirror of side 1's root line.
    for (int l = 1; l <= iif; ++l) {
      xsih(l, 1) = xsih(l, 2) = root[l - 1].u;
      etah(l, 1) = root[l - 1].v;
      etah(l, 2) = float(kJihl + 1) - root[l - 1].v;
    }
    for (auto* a : {&cx, &cy, &cz, &cu, &cv, &ct}) a->allocate(idfc, 2);
  }
  Step run() {
    const placement::RootLine root{xh.view(), yh.view(), zh.view(), xsih.view(), etah.view(), iif};
    const placement::CutLine cut{cx.view(), cy.view(), cz.view(), cu.view(), cv.view(), ct.view(), count,
                                 static_cast<int>(cx.extent(1))};
    return placement::fldata(t, "rudr", shared::grid_of(hx, hy, hz), root, cut);
  }
  void expect(const std::vector<CutPoint>& want) {
    for (int side = 1; side <= 2; ++side) {
      ASSERT_EQ(count(side), static_cast<int>(want.size())) << side;
      for (int k = 1; k <= count(side); ++k) {
        const CutPoint& w = want[k - 1];
        const float v = side == 1 ? w.v : float(kJihl + 1) - w.v;
        EXPECT_NEAR(cu(k, side), w.u, 2e-5f) << side << " " << k;
        EXPECT_NEAR(cv(k, side), v, 2e-5f) << side << " " << k;
        EXPECT_NEAR(ct(k, side), w.tfoil, 2e-5f) << side << " " << k;
      }
    }
  }
};

TEST(Fldata, RootPointsAndTheGridLinesCrossedBetweenThem) {
  Cut c({{1.5f, 5.3f, 0}, {2.5f, 6.6f, 0}, {3.5f, 6.6f, 0}}, false);
  ASSERT_EQ(c.run(), Step::done) << c.output();
  EXPECT_EQ(c.output(), "");
  // The last root point stands twice: the march reached it inside a cell.
  c.expect({{1.5f, 5.3f, 1.0f},
            {2.0f, 5.95f, 1.5f},
            {2.0f + 0.7f / 1.3f - 0.5f, 6.0f, 1.0f + 0.7f / 1.3f},
            {2.5f, 6.6f, 2.0f},
            {3.0f, 6.6f, 2.5f},
            {3.5f, 6.6f, 3.0f},
            {3.5f, 6.6f, 3.0f}});
  // Positions on the mesh; the root points onto the hull surface.
  EXPECT_FLOAT_EQ(c.cx(2, 1), 1.0f);
  EXPECT_FLOAT_EQ(c.cz(2, 1), -0.95f);
  EXPECT_FLOAT_EQ(c.cz(2, 2), 0.95f);
  EXPECT_FLOAT_EQ(c.xh(2, 1), 1.5f);
  EXPECT_EQ(c.t.iconst.iside, 3);
}

TEST(Fldata, PastTheBowEndLineTheCutGoesOnOnTheMirroredHalf) {
  // The bow end line runs forward to the centreline (x = 2 - |z|/2): the
  // root segment leaves the mesh across it on side 1 and comes back on
  // side 2.
  Cut c({{1.5f, 7.3f, 0}, {1.5f, 2.6f, 0}}, true);
  ASSERT_EQ(c.run(), Step::done) << c.output();
  const float len = 4.7f;  // of the segment along z, x falling by 0.05
  const float s_out = (2.3f - 1.32083f) / len, s_in = 4.3f / len;
  c.expect({{1.5f, 7.3f, 1.0f},
            {1.34681f, 7.0f, 1.0f + 0.3f / len},
            {1.0f, 6.32083f, 1.0f + s_out},
            {1.0f, 3.67917f, 1.0f + s_out},
            {1.30426f, 3.0f, 1.0f + s_in},
            {1.5f, 2.6f, 2.0f},
            {1.5f, 2.6f, 2.0f}});
}

TEST(Fldata, PastTheSternEdgeTheCutWalksItToTheCentrelineWithTheRootPointsFartherOut) {
  Cut c({{4.5f, 7.5f, 0}, {6.5f, 6.5f, 0}, {6.5f, 5.5f, 0}}, false);
  ASSERT_EQ(c.run(), Step::done) << c.output();
  // The walk point between the root points of the stern takes its root
  // parameter from the length of the cut: halfway from 2 to 3.
  c.expect({{4.5f, 7.5f, 1.0f},
            {5.0f, 7.0f + 1.0f / 6.0f, 1.0f + 1.0f / 3.0f},
            {5.25f, 7.0f, 1.5f},
            {6.0f, 6.5f, 2.0f},
            {6.5f, 6.5f, 2.0f},
            {6.0f, 6.0f, 2.5f},
            {6.5f, 5.5f, 3.0f}});
  EXPECT_FLOAT_EQ(c.cx(7, 1), 5.0f);  // the last root point's place, at the stern
  EXPECT_FLOAT_EQ(c.cz(7, 1), -0.5f);
}

TEST(Fldata, FailuresReportTheSideAndLeaveItsCountAlone) {
  struct Case {
    std::vector<CutPoint> root;
    int idfc;
    std::string line;
  };
  const Case cases[] = {
      {{{1.2f, 6.2f, 0}, {1.7f, 6.4f, 0}, {1.3f, 6.8f, 0}}, 40,
       " : error in fldata (rudr), could not locate starting panel, iside=    1\n"},
      {{{1.5f, 5.3f, 0}, {2.5f, 6.6f, 0}, {3.5f, 6.6f, 0}}, 6,
       " error in fldata cutting rudr, array dimension exceeded ( idfc =    6 )\n"},
      {{{5.5f, 6.5f, 0}, {6.8f, 6.5f, 0}}, 40,
       " : error in fldata (rudr), located a starting panel after ii=iihl-1, iside=    1\n"},
      {{{1.5f, 6.5f, 0}, {0.2f, 6.5f, 0}}, 40,
       " : error in fldata (rudr), located a starting panel before i=1, iside=    1\n"},
  };
  for (const Case& k : cases) {
    Cut c(k.root, false, k.idfc);
    c.count = {{-7, -7}};
    EXPECT_EQ(c.run(), Step::failed);
    EXPECT_EQ(c.output(), k.line);
    EXPECT_EQ(c.count(1), -7);
    EXPECT_EQ(c.count(2), -7);
  }
  // Exactly idfc points on a side are allowed.
  Cut fits({{1.5f, 5.3f, 0}, {2.5f, 6.6f, 0}, {3.5f, 6.6f, 0}}, false, 7);
  EXPECT_EQ(fits.run(), Step::done);
}

}  // namespace
}  // namespace tornev
