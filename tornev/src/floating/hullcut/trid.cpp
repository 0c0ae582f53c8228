// The tridiagonal solve of the re-gridding: the Thomas algorithm with
// normalised rows, without pivoting.
#include <cmath>
#include <vector>

#include "floating/hullcut/solvers.hpp"

namespace tornev {

// Solves the system in one downward sweep and one back substitution; for diagonals 2,
// off-diagonals 1 and right side (3, 3), c[1] is 0.5, b passes through (1.5, 1) and ends as (1,
// 1).
bool trid(shared::View2<const float> a, std::span<float> b) {
  const int n = static_cast<int>(b.size());
  if (n < 1) return true;
  auto bv = [&](int i) -> float& { return b[static_cast<std::size_t>(i - 1)]; };
  bool sound = true;
  auto inverse = [&](float pivot) {
    // A bad pivot only clears the flag; the sweep runs on, so b is overwritten even then.
    if (pivot == 0.0f || !std::isfinite(pivot)) sound = false;
    return 1.0f / pivot;
  };
  if (n == 1) {
    bv(1) = bv(1) * inverse(a(1, 1));
    return sound;
  }
  // Indexed from 1 like the rows; c[0] stays unused.
  std::vector<float> c(static_cast<std::size_t>(n));
  float r = inverse(a(1, 1));
  c[1] = a(1, 2) * r;
  bv(1) = bv(1) * r;
  for (int i = 2; i <= n - 1; ++i) {
    r = inverse(a(i, i) - c[static_cast<std::size_t>(i - 1)] * a(i, i - 1));
    c[static_cast<std::size_t>(i)] = r * a(i, i + 1);
    bv(i) = r * (bv(i) - a(i, i - 1) * bv(i - 1));
  }
  bv(n) = (bv(n) - a(n, n - 1) * bv(n - 1)) * inverse(a(n, n) - c[static_cast<std::size_t>(n - 1)] * a(n, n - 1));
  for (int i = n - 1; i >= 1; --i) bv(i) = bv(i) - c[static_cast<std::size_t>(i)] * bv(i + 1);
  return sound;
}

}  // namespace tornev
