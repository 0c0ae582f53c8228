#include "shared/array.hpp"

#include <cstdio>
#include <cstdlib>

namespace shared {

void array_bounds_failure(const char* what, int dim, std::int64_t index, std::int64_t extent) {
  std::fflush(stdout);
  std::fprintf(stderr, "array bounds failure: %s (dimension %d, index %lld, extent %lld)\n", what,
               dim, static_cast<long long>(index), static_cast<long long>(extent));
  std::abort();
}

}  // namespace shared
