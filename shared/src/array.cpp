#include "shared/array.hpp"

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace shared {

void advise_large_pages(void* p, std::size_t bytes) {
  constexpr std::uintptr_t large = std::uintptr_t{1} << 21;
  // Blocks under a few large pages gain little and may share their pages
  // with other small blocks of the heap.
  if (bytes < 4 * large) return;
  const auto start = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = (start + large - 1) & ~(large - 1);
  const std::uintptr_t last = (start + bytes) & ~(large - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void array_bounds_failure(const char* what, int dim, std::int64_t index, std::int64_t extent) {
  std::fflush(stdout);
  std::fprintf(stderr, "array bounds failure: %s (dimension %d, index %lld, extent %lld)\n", what,
               dim, static_cast<long long>(index), static_cast<long long>(extent));
  std::abort();
}

}  // namespace shared
