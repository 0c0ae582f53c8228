/*
 * Allocates the zeroed work array and checks a block's bounds before view() forms its pointer.
 */
#include "work/work.hpp"

#include <new>

namespace tornev {

Work::Work() : words_(static_cast<std::uint32_t*>(std::calloc(nwdim, sizeof(std::uint32_t)))) {
  if (!words_) throw std::bad_alloc();
}

void Work::check(std::int64_t first, std::int64_t words) {
  if (words < 0) shared::array_bounds_failure("negative extent of a work-array view", 1, words, 0);
  // An empty block passes at any first word, as view() gives it a null pointer.
  if (words == 0) return;
  // Ten words can begin at 15,999,991 at the latest.
  if (first < 1 || first + words - 1 > nwdim)
    shared::array_bounds_failure("work-array view beyond the work array", 1, first + words - 1, nwdim);
}

}  // namespace tornev
