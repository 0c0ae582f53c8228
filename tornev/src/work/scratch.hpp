// Scratch space above the floor nwbase: temporary arrays that a routine
// takes one after the other for the length of its call and never frees. The
// next scratch user starts at nwbase again and overwrites them; data that
// must survive lies below nwbase, which only the main program moves.
#pragma once

#include <cstdint>
#include <string_view>

#include "state.hpp"

namespace tornev {

class Scratch {
 public:
  // From word nwbase + 1.
  explicit Scratch(State& t);
  // From word base + 1: a later step that continues above its own nwtop.
  Scratch(State& t, std::int64_t base);

  // The next block of reals or integers with the given extents. Each sets
  // nwtop to its last word and raises nwmax; a block beyond the work array
  // is an empty view, and check() or fits() must come before any use.
  template <class... E>
  shared::View<float, static_cast<int>(sizeof...(E))> reals(E... extents) {
    return take<float>(extents...);
  }
  template <class... E>
  shared::View<std::int32_t, static_cast<int>(sizeof...(E))> ints(E... extents) {
    return take<std::int32_t>(extents...);
  }

  // True when every block taken lies inside the work array.
  bool fits() const { return top_ <= nwdim; }
  // The usual rule on a shortage: the case name and ": not enough memory to "
  // what, and a stop.
  void check(std::string_view what) const;
  // The first word of the next block.
  std::int64_t next() const { return top_ + 1; }

 private:
  template <class T, class... E>
  shared::View<T, static_cast<int>(sizeof...(E))> take(E... extents) {
    std::int64_t words = 1;
    ((words *= static_cast<std::int64_t>(extents)), ...);
    const std::int64_t first = top_ + 1;
    raise(words);
    if (!fits()) return shared::View<T, static_cast<int>(sizeof...(E))>(nullptr, extents...);
    return t_.work.view<T>(first, extents...);
  }
  void raise(std::int64_t words);

  State& t_;
  std::int64_t top_;
};

}  // namespace tornev
