// Implicit smoothing along a closed polyline: one cyclic tridiagonal solve
// by elimination without pivoting, carrying each row's coupling to the last
// unknown.
#include <vector>

#include "floating/hullcut/solvers.hpp"

namespace tornev {

// Solves in place for values that, plus a smoothing term scaled by epsm, reproduce f: row setup,
// forward elimination, then back substitution. Fewer than three values stay unchanged.
void irsper(std::span<const float> spos, std::span<float> f, float epsm) {
  const int n = static_cast<int>(f.size());
  if (n < 3) return;
  auto s = [&](int i) { return spos[static_cast<std::size_t>(i - 1)]; };
  auto fv = [&](int i) -> float& { return f[static_cast<std::size_t>(i - 1)]; };
  std::vector<float> lo(static_cast<std::size_t>(n + 1)), di(lo.size()), up(lo.size()), g(lo.size()),
      h(lo.size()), x(lo.size());
  // Point n + 1 is the first point again, so spos needs one entry more than f.
  const float closing = s(n + 1) - s(n);
  for (int i = 1; i <= n; ++i) {
    const float hm = i == 1 ? closing : s(i) - s(i - 1);
    const float hp = i == n ? closing : s(i + 1) - s(i);
    // Coincident neighbours would divide by zero; an identity row keeps the point's value.
    if (hm == 0.0f || hp == 0.0f) {
      lo[i] = 0.0f, di[i] = 1.0f, up[i] = 0.0f;
      continue;
    }
    const float a = 2.0f / (hm * (hm + hp));
    const float b = 0.0f - 2.0f / (hm * hp);
    const float c = 2.0f / (hp * (hm + hp));
    const float mean = (hm + hp) * 0.5f;
    // Scaling by the squared mean spacing makes epsm dimensionless: equal spacings give -epsm, 1 +
    // 2 epsm, -epsm, summing to 1, so constants survive.
    const float e = epsm * (mean * mean);
    lo[i] = -e * a;
    di[i] = 1.0f - e * b;
    up[i] = -e * c;
  }
  float p = di[1];
  fv(1) = fv(1) / p;
  g[1] = up[1] / p;
  h[1] = lo[1] / p;
  for (int i = 2; i <= n - 2; ++i) {
    p = di[i] - lo[i] * g[i - 1];
    fv(i) = (fv(i) - lo[i] * fv(i - 1)) / p;
    g[i] = up[i] / p;
    h[i] = -lo[i] * h[i - 1] / p;
  }
  const int m = n - 1;
  p = di[m] - lo[m] * g[m - 1];
  fv(m) = (fv(m) - lo[m] * fv(m - 1)) / p;
  // Row n - 1 has the last unknown as its upper neighbour, so both couplings merge.
  g[m] = h[m] = (up[m] - lo[m] * h[m - 1]) / p;
  p = di[n] - lo[n] * g[m];
  fv(n) = (fv(n) - lo[n] * fv(m)) / p;
  // q is the last row's coupling to unknown k, pushed along until only n - 1 remains.
  float q = up[n] / p;
  for (int k = 1; k <= n - 2; ++k) {
    const float v = 1.0f - q * h[k];
    fv(n) = (fv(n) - q * fv(k)) / v;
    q = -q * g[k] / v;
  }
  x[n] = (fv(n) - q * fv(m)) / (1.0f - q * h[m]);
  x[m] = fv(m) - g[m] * x[n];
  for (int k = n - 2; k >= 1; --k) x[k] = fv(k) - g[k] * x[k + 1] - h[k] * x[n];
  for (int i = 1; i <= n; ++i) fv(i) = x[i];
}

}  // namespace tornev
