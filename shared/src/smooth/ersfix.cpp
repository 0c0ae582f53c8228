// Explicit smoothing with fixed ends, unweighted (ersfix) and weighted
// (erswgt): passes towards the chord between each point's neighbours.
#include <vector>

#include "coefficients.hpp"
#include "shared/smooth.hpp"

namespace shared {

namespace {

// The passes of both forms; w empty: every weight 1.
void passes(std::span<const float> ss, std::span<float> fs, float eps, std::span<const float> ws) {
  const int n = static_cast<int>(ss.size());
  // No point to smooth, or no pass (eps < 0, or not a number).
  if (n <= 2 || !(eps >= 0.0f)) return;
  const View1<const float> s(ss.data(), n);
  const View1<float> f(fs.data(), static_cast<std::int64_t>(fs.size()));
  const View1<const float> w(ws.data(), static_cast<std::int64_t>(ws.size()));
  std::vector<float> wfv(static_cast<std::size_t>(n), 0.0f), gv(static_cast<std::size_t>(n), 0.0f);
  std::vector<char> held(static_cast<std::size_t>(n), 0);
  View1<float> wf(wfv.data(), n), g(gv.data(), n);
  for (int i = 2; i <= n - 1; ++i) {
    bool h = false;
    wf(i) = smooth_detail::chord_fraction(s, i, h);
    held[static_cast<std::size_t>(i - 1)] = h;
  }
  const int npass = static_cast<int>(eps + 1.0f);
  const float frac = eps - static_cast<float>(npass - 1);
  for (int p = 1; p <= npass; ++p) {
    for (int i = 2; i <= n - 1; ++i) g(i) = f(i - 1) + wf(i) * (f(i + 1) - f(i - 1));
    for (int i = 2; i <= n - 1; ++i) {
      if (held[static_cast<std::size_t>(i - 1)]) continue;
      const float h = p < npass ? (g(i) + f(i)) * 0.5f
                                : (frac * 0.5f) * g(i) + f(i) * (1.0f - frac * 0.5f);
      f(i) = ws.empty() ? h : f(i) + (h - f(i)) * w(i);
    }
  }
}

}  // namespace

void ersfix(std::span<const float> s, std::span<float> f, float eps) { passes(s, f, eps, {}); }

void erswgt(std::span<const float> s, std::span<float> f, float eps, std::span<const float> w) {
  passes(s, f, eps, w);
}

}  // namespace shared
