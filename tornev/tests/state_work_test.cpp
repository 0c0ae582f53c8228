// The shared state: slots of the pointer table, the work array shared by
// reals and integers, and the scratch protocol with its shortage line.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

#include "index.hpp"
#include "phases.hpp"
#include "shared/stop.hpp"
#include "work/scratch.hpp"

namespace tornev {
namespace {

struct Fixture {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> t = std::make_unique<State>(deck, out);
};

TEST(PointerTable, NamesSitAtTheirSlotsWithSide2BehindSide1) {
  EXPECT_EQ(ptr::mxfs.slot(1), 1);
  EXPECT_EQ(ptr::mzfs.slot(2), 6);
  // The free-surface save reads slots 18 + iside and 20 + iside.
  EXPECT_EQ(ptr::mpofs.slot(1), 19);
  EXPECT_EQ(ptr::mpnfs.slot(2), 22);
  EXPECT_EQ(ptr::mxihdb.slot(), 135);
  EXPECT_EQ(ptr::mxchdb.slot(), 141);  // 138 to 140 are not assigned
  EXPECT_EQ(ptr::mxtfdb.slot(), 573);
  EXPECT_EQ(ptr::mxtrdb.slot(), 467);
  EXPECT_EQ(ptr::mxwl.slot(2), 116);
  // Families: member q of side s at first + 2*(q - 1) + s - 1.
  EXPECT_EQ(ptr::mhlfs.slot(24, 1), 782);
  EXPECT_EQ(ptr::mrtfr.slot(2, 1), 785);
  EXPECT_EQ(ptr::mijfh.slot(13, 2), 892);
  EXPECT_EQ(ptr::msgrdsa.slot(2), 910);
}

TEST(PointerTable, InitpntrSetsEverySlotToOne) {
  Fixture f;
  f.t->ipoint(910) = 77;
  initpntr(*f.t);
  for (int k = 1; k <= kPointerSlots; ++k) ASSERT_EQ(f.t->ipoint(k), 1) << k;
  EXPECT_EQ(f.t->ipoint(ptr::mpnfs.side(2)), 1);
  f.t->ipoint(ptr::mpofs.side(2)) = 41;
  f.t->reals(ptr::mpofs.side(2), 2, 3)(1, 1) = 3.0f;
  EXPECT_EQ(f.t->work.reals(41, 1)(1), 3.0f);
}

TEST(WorkArray, RealsAndIntegersShareWords) {
  Fixture f;
  Work& w = f.t->work;
  auto r = w.reals(1000, 3, 2);
  r(2, 2) = 1.5f;  // word 1000 + (2 - 1)*3 + 1 = 1004
  auto n = w.ints(1004, 1);
  std::int32_t bits;
  const float v = 1.5f;
  std::memcpy(&bits, &v, 4);
  EXPECT_EQ(n(1), bits);
  n(1) = 7;
  EXPECT_EQ(w.ints(1000, 6)(5), 7);
  // The last word of the array can be reached, and an empty block anywhere.
  w.reals(nwdim, 1)(1) = 2.0f;
  EXPECT_EQ(w.reals(nwdim - 1, 2)(2), 2.0f);
  EXPECT_EQ(w.reals(nwdim + 1, 0).size(), 0);
}

TEST(WorkArrayDeathTest, AViewBeyondTheArrayIsRefused) {
  Fixture f;
  EXPECT_DEATH(f.t->work.reals(nwdim, 2), "work-array view beyond the work array");
  EXPECT_DEATH(f.t->work.ints(0, 1), "work-array view beyond the work array");
}

TEST(Scratch, TakesBlocksFromTheFloorAndRecordsTheTop) {
  Fixture f;
  State& t = *f.t;
  t.iconst.nwbase = 500;
  t.iconst.nwmax = 10'000;
  Scratch sc(t);
  auto a = sc.reals(4, 5);
  auto b = sc.ints(3);
  sc.check("test the scratch");
  EXPECT_EQ(a.data(), t.work.reals(501, 1).data());
  EXPECT_EQ(b.data(), t.work.ints(521, 1).data());
  EXPECT_EQ(t.iconst.nwtop, 523);
  EXPECT_EQ(t.iconst.nwmax, 10'000);  // the high-water mark only rises
  Scratch again(t);                     // the next user starts at the floor again
  again.reals(20'000);
  EXPECT_EQ(t.iconst.nwtop, 20'500);
  EXPECT_EQ(t.iconst.nwmax, 20'500);
  EXPECT_EQ(t.iconst.nwbase, 500);
}

TEST(Scratch, AShortageStopsWithTheCaseLine) {
  Fixture f;
  State& t = *f.t;
  t.charvs.casnam.assign("run1");
  t.iconst.nwbase = nwdim - 10;
  Scratch exact(t);
  exact.reals(10);
  EXPECT_TRUE(exact.fits());  // exactly the last word
  Scratch over(t);
  auto v = over.reals(11);
  EXPECT_FALSE(over.fits());
  EXPECT_EQ(v.data(), nullptr);
  EXPECT_EQ(t.iconst.nwmax, nwdim + 1);
  try {
    over.check("save free-surface elevations");
    FAIL() << "no stop";
  } catch (const shared::Stop& s) {
    EXPECT_EQ(s.status, 3);
  }
  EXPECT_EQ(f.out.str(), " run1: not enough memory to save free-surface elevations\n");
}

TEST(Scratch, ATopBeyondFourByteCountersStillReadsAsAShortage) {
  Fixture f;
  Scratch sc(*f.t);
  sc.reals(70'000, 70'000);
  EXPECT_FALSE(sc.fits());
  EXPECT_GT(f.t->iconst.nwtop, nwdim);
}

TEST(IndexFormulas, PointsAndPanelsOfAGrid) {
  // A grid of 5 by 3 points in arrays of leading dimension 7.
  EXPECT_EQ(point_offset(7, 1, 1), 0);
  EXPECT_EQ(point_offset(7, 5, 3), 2 * 7 + 4);
  // Its 4 by 2 panels, one value each.
  EXPECT_EQ(panel_offset(5, 1, 1), 0);
  EXPECT_EQ(panel_offset(5, 4, 2), 7);
  shared::Array<float, 2> a;
  a.allocate(7, 3);
  EXPECT_EQ(a.at(5, 3) - a.at(1, 1), point_offset(7, 5, 3));
}

}  // namespace
}  // namespace tornev
