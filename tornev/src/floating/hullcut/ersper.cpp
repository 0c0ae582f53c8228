// Explicit smoothing along a closed polyline: passes toward the chord
// between each point's two neighbours.
#include <vector>

#include "floating/hullcut/solvers.hpp"

namespace tornev {

// For n >= 2 values, spos must hold n + 1 positions, the last being point 1 reached again around
// the loop.
void ersper(std::span<const float> spos, std::span<float> f, float epsm) {
  const int n = static_cast<int>(f.size());
  if (n < 2) return;
  auto s = [&](int i) { return spos[static_cast<std::size_t>(i - 1)]; };
  std::vector<float> w(static_cast<std::size_t>(n + 1)), g(w.size());
  std::vector<bool> held(w.size());
  const float closing = s(n + 1) - s(n);
  for (int i = 1; i <= n; ++i) {
    const float hm = i == 1 ? closing : s(i) - s(i - 1);
    const float hp = i == n ? closing : s(i + 1) - s(i);
    // Coincident neighbours would give 0 / 0 as weight, so such a point keeps its value.
    held[static_cast<std::size_t>(i)] = hm + hp == 0.0f;
    w[static_cast<std::size_t>(i)] = held[static_cast<std::size_t>(i)] ? 0.0f : hm / (hm + hp);
  }
  const float passes = epsm + 1.0f;
  const int npass = passes >= 1.0f ? static_cast<int>(passes) : 0;
  // The last pass takes the fraction left over: epsm = 2.3 gives npass = 3 and r = 0.3, two full
  // passes and one at 0.3 strength.
  const float r = epsm - static_cast<float>(npass - 1);
  // Wraps around the loop: index 0 is point n, n + 1 is point 1.
  auto fv = [&](int i) -> float& { return f[static_cast<std::size_t>((i + n - 1) % n)]; };
  for (int pass = 1; pass <= npass; ++pass) {
    // All chord values are formed before f changes, so the result does not depend on the point
    // order.
    for (int i = 1; i <= n; ++i) {
      const std::size_t u = static_cast<std::size_t>(i);
      g[u] = held[u] ? fv(i) : fv(i - 1) + w[u] * (fv(i + 1) - fv(i - 1));
    }
    for (int i = 1; i <= n; ++i) {
      const float gi = g[static_cast<std::size_t>(i)];
      fv(i) = pass < npass ? 0.5f * (fv(i) + gi) : (1.0f - 0.5f * r) * fv(i) + 0.5f * r * gi;
    }
  }
}

}  // namespace tornev
