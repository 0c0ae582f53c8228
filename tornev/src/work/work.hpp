// The work array: 16,000,000 four-byte words, addressed 1-based by word
// index, that hold every array of a run, reals and integers alike, and the
// table of 910 word pointers into it.
//
// Reals and integers share words: a scratch block that one routine fills
// with reals the next may fill with integers. The words come from calloc,
// memory of no declared type, and tornev is compiled with
// -fno-strict-aliasing, so that the compiler makes no assumption that a
// float and an int32 access never meet in one word; typed access goes
// through shared::View over the block, which costs a pointer and the
// extents and nothing per element in a release build (bench/work_bench.cpp
// measures it against plain arrays). The kernel routines of the shared
// library that receive such views touch one type per call.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "shared/array.hpp"
#include "work/pointers.hpp"

namespace tornev {

// The words of the work array.
inline constexpr std::int32_t nwdim = 16'000'000;

class Work {
 public:
  Work();

  // A view of the block that begins at word `first` with the given extents;
  // a block that does not lie inside words 1 to nwdim is a fault of the
  // caller and ends the process with the bounds report.
  template <class T, class... E>
  shared::View<T, static_cast<int>(sizeof...(E))> view(std::int64_t first, E... extents) {
    static_assert(sizeof(T) == 4, "the work array holds four-byte words");
    std::int64_t words = 1;
    ((words *= static_cast<std::int64_t>(extents)), ...);
    check(first, words);
    T* p = words > 0 ? reinterpret_cast<T*>(words_.get()) + (first - 1) : nullptr;
    return shared::View<T, static_cast<int>(sizeof...(E))>(p, extents...);
  }
  template <class... E>
  shared::View<float, static_cast<int>(sizeof...(E))> reals(std::int64_t first, E... extents) {
    return view<float>(first, extents...);
  }
  template <class... E>
  shared::View<std::int32_t, static_cast<int>(sizeof...(E))> ints(std::int64_t first, E... extents) {
    return view<std::int32_t>(first, extents...);
  }

 private:
  struct Free {
    void operator()(void* p) const { std::free(p); }
  };
  static void check(std::int64_t first, std::int64_t words);

  std::unique_ptr<std::uint32_t[], Free> words_;
};

// The pointer table: slot k (1 to 910) holds the word index of one array.
class PointerTable {
 public:
  std::int32_t& operator()(int k) { return slots_[index(k)]; }
  std::int32_t operator()(int k) const { return slots_[index(k)]; }
  std::int32_t& operator()(Slot s) { return slots_[index(s.k)]; }
  std::int32_t operator()(Slot s) const { return slots_[index(s.k)]; }

 private:
  static int index(int k) {
#ifdef SHARED_BOUNDS_CHECK
    if (k < 1 || k > kPointerSlots) shared::array_bounds_failure("pointer slot out of range", 1, k, kPointerSlots);
#endif
    return k - 1;
  }
  std::int32_t slots_[kPointerSlots]{};
};

}  // namespace tornev
