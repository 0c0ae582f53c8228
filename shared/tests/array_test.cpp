// The array template: 1-based indices with the first one fastest, zero fill
// on every allocation, byte counts by element size, 64-bit offsets and the
// bounds checks of test builds.
#include <gtest/gtest.h>

#include <cstdint>

#include "shared/array.hpp"

namespace {

TEST(Array, FirstIndexFastestFromOne) {
  shared::Array<int, 3> a;
  ASSERT_TRUE(a.allocate(3, 4, 2));
  int v = 0;
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= 4; ++j)
      for (int i = 1; i <= 3; ++i) a(i, j, k) = ++v;
  for (std::int64_t n = 0; n < a.size(); ++n) EXPECT_EQ(a.data()[n], n + 1);
  EXPECT_EQ(a.at(2, 3, 2) - a.at(1, 1, 1), 1 + 2 * 3 + 1 * 12);
  EXPECT_EQ(a.extent(1), 3);
  EXPECT_EQ(a.extent(3), 2);
}

TEST(Array, EveryAllocationIsZeroFilled) {
  shared::Array<float, 2> a;
  ASSERT_TRUE(a.allocate(5, 4));
  a.fill(2.5f);
  ASSERT_TRUE(a.allocate(5, 4));  // a second allocation starts from zero again
  for (std::int64_t n = 0; n < a.size(); ++n) EXPECT_EQ(a.data()[n], 0.0f);
  shared::Array<std::int32_t, 1> l;
  ASSERT_TRUE(l.allocate(7));
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(l(i), 0);
  // A block of a solver matrix's size, whose large pages are asked for:
  // zero again after a fill, and a small block beside it untouched.
  shared::Array<float, 2> m;
  shared::Array<float, 1> beside;
  ASSERT_TRUE(m.allocate(2100, 2100));
  ASSERT_TRUE(beside.allocate(3));
  beside.fill(7.0f);
  m.fill(1.0f);
  ASSERT_TRUE(m.allocate(2100, 2100));
  std::int64_t nonzero = 0;
  for (std::int64_t n = 0; n < m.size(); ++n) nonzero += m.data()[n] != 0.0f;
  EXPECT_EQ(nonzero, 0);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(beside(i), 7.0f);
}

TEST(Array, BytesAreElementSizeTimesExtents) {
  shared::Array<float, 3> r;
  ASSERT_TRUE(r.allocate(6, 10, 4));
  EXPECT_EQ(r.bytes(), 4 * 6 * 10 * 4);
  shared::Array<double, 1> d;
  ASSERT_TRUE(d.allocate(9));
  EXPECT_EQ(d.bytes(), 72);
  shared::Array<shared::FixedString<60>, 1> names;
  ASSERT_TRUE(names.allocate(3));
  EXPECT_EQ(names.bytes(), 180);
  shared::Array<shared::logical, 2> flags;
  ASSERT_TRUE(flags.allocate(10, 2));
  EXPECT_EQ(flags.bytes(), 80);
}

TEST(Array, ZeroExtentIsAllocatedAndEmpty) {
  shared::Array<int, 2> a;
  ASSERT_TRUE(a.allocate(0, 4));
  EXPECT_TRUE(a.allocated());
  EXPECT_EQ(a.size(), 0);
  EXPECT_EQ(a.bytes(), 0);
  a.deallocate();
  EXPECT_FALSE(a.allocated());
}

TEST(Array, NegativeOrOverflowingExtentsAreRefused) {
  shared::Array<float, 2> a;
  EXPECT_FALSE(a.allocate(-1, 4));
  EXPECT_FALSE(a.allocated());
  EXPECT_FALSE(a.allocate(INT64_MAX / 2, 3));
  EXPECT_FALSE(a.allocated());
}

// An (n, n) array with n squared above the 32-bit range: the last element
// lies past 2^31 elements from the first. The pages between are never
// touched.
TEST(Array, OffsetsBeyondThirtyTwoBits) {
  constexpr std::int64_t n = 50000;
  shared::Array<std::int8_t, 2> a;
  if (!a.allocate(n, n)) GTEST_SKIP() << "no room for 2.5e9 bytes of address space";
  a(n, n) = 7;
  a(1, n) = 3;
  a(n, 1) = 5;
  EXPECT_EQ(a.data()[n * n - 1], 7);
  EXPECT_EQ(a.data()[(n - 1) * n], 3);
  EXPECT_EQ(a.data()[n - 1], 5);
  EXPECT_EQ(a.bytes(), n * n);
}

// A view over a caller's block with a larger declared leading extent than
// the part in use: element (i, j) lies at (j - 1) * ld + i, a column is a
// one-dimensional view of it, and writes through the view reach the block.
TEST(View, AddressesTheBlockLikeTheArray) {
  float block[5 * 3] = {};
  shared::View<float, 2> v(block, 5, 3);
  v(2, 3) = 7.0f;
  EXPECT_EQ(block[(3 - 1) * 5 + 2 - 1], 7.0f);
  auto c = v.column(3);
  EXPECT_EQ(c.extent(1), 5);
  EXPECT_EQ(c(2), 7.0f);
  c(5) = 1.5f;
  EXPECT_EQ(v(5, 3), 1.5f);
  shared::View<const float, 2> r = v;  // a read-only view of the same block
  EXPECT_EQ(r(5, 3), 1.5f);
  EXPECT_EQ(r.size(), 15);

  shared::Array<int, 3> a;
  ASSERT_TRUE(a.allocate(2, 3, 4));
  a(2, 3, 4) = 9;
  auto av = a.view();
  EXPECT_EQ(av(2, 3, 4), 9);
  EXPECT_EQ(av.at(2, 3, 4), a.at(2, 3, 4));
  EXPECT_EQ(av.extent(2), 3);
}

// Slab k of a per-side block is the block's k-th run of the leading
// extents' product, with those extents: side 2 of a (3, 2, 2) block starts
// at element 7, and a slab of a slab picks one column.
TEST(View, SlabIsOneSideOfThePerSideBlock) {
  float block[3 * 2 * 2] = {};
  shared::View<float, 3> v(block, 3, 2, 2);
  v(3, 2, 2) = 4.0f;
  auto side = v.slab(2);
  EXPECT_EQ(side.data(), block + 6);
  EXPECT_EQ(side.extent(1), 3);
  EXPECT_EQ(side.extent(2), 2);
  EXPECT_EQ(side(3, 2), 4.0f);
  side(1, 1) = 2.5f;
  EXPECT_EQ(v(1, 1, 2), 2.5f);
  EXPECT_EQ(side.slab(2)(3), 4.0f);
  shared::View<const float, 3> r = v;
  EXPECT_EQ(r.slab(1).data(), block);
}

#ifdef SHARED_BOUNDS_CHECK
TEST(ViewDeathTest, SlabOutsideTheLastExtentStops) {
  float block[12] = {};
  shared::View<float, 3> v(block, 3, 2, 2);
  EXPECT_DEATH(v.slab(3), "slab index out of range");
  EXPECT_DEATH(v.slab(0), "slab index out of range");
  EXPECT_DEATH(v.slab(1)(1, 3) = 1.0f, "view index out of range");
}
#endif

#ifdef SHARED_BOUNDS_CHECK
TEST(ViewDeathTest, IndexOutsideItsExtentStops) {
  float block[6] = {};
  shared::View<float, 2> v(block, 3, 2);
  EXPECT_DEATH(v(4, 1) = 1.0f, "view index out of range");
  EXPECT_DEATH(v(1, 0) = 1.0f, "view index out of range");
  EXPECT_DEATH(v.column(2)(4) = 1.0f, "view index out of range");
  shared::View<float, 1> none;
  EXPECT_DEATH(none(1) = 1.0f, "empty view");
}

TEST(ArrayDeathTest, IndexOutsideItsExtentStops) {
  shared::Array<float, 2> a;
  ASSERT_TRUE(a.allocate(3, 4));
  EXPECT_DEATH(a(0, 1) = 1.0f, "index out of range");
  EXPECT_DEATH(a(1, 5) = 1.0f, "index out of range");
  shared::Array<float, 1> none;
  EXPECT_DEATH(none(1) = 1.0f, "unallocated array");
}
#endif

}  // namespace
