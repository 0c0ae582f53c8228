// The building blocks of the shared tables: 1-based small arrays of slots
// and the check that keeps every slot at the place its number names.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shared/array.hpp"

namespace tornev {

using shared::Small;

// Slot k of a table of four-byte slots begins 4*(k - 1) bytes in.
constexpr std::size_t slot_offset(int k) { return 4 * static_cast<std::size_t>(k - 1); }

// Flag k of a table of true/false flags begins k - 1 bytes in.
constexpr std::size_t flag_offset(int k) { return static_cast<std::size_t>(k - 1); }

// A member's offset checked against its slot number.
#define TORNEV_SLOT(table, member, k) static_assert(offsetof(table, member) == ::tornev::slot_offset(k))
#define TORNEV_FLAG(table, member, k) static_assert(offsetof(table, member) == ::tornev::flag_offset(k))

// Four values of a pair of pairs, such as the two ends of the two boundary
// lines of a grid direction, or the entry and exit ends of the two sides:
// element (a, b) at 2*(b - 1) + a, element k of the four at k.
template <class T>
struct Quad {
  T v[4]{};

  T& operator()(int a, int b) { return v[index(a, b)]; }
  const T& operator()(int a, int b) const { return v[index(a, b)]; }
  T& flat(int k) { return v[index(k)]; }
  const T& flat(int k) const { return v[index(k)]; }

 private:
  static int index(int a, int b) {
#ifdef SHARED_BOUNDS_CHECK
    if (a < 1 || a > 2) shared::array_bounds_failure("index out of range", 1, a, 2);
    if (b < 1 || b > 2) shared::array_bounds_failure("index out of range", 2, b, 2);
#endif
    return 2 * (b - 1) + a - 1;
  }
  static int index(int k) {
#ifdef SHARED_BOUNDS_CHECK
    if (k < 1 || k > 4) shared::array_bounds_failure("index out of range", 1, k, 4);
#endif
    return k - 1;
  }
};

}  // namespace tornev
