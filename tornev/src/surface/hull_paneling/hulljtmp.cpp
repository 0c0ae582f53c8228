// The smoothed copy of a hull patch whose first cells at the edges j = 1
// and j = jmax move toward their target spacings: each interior line of
// constant i re-distributed twice along its own arc length, first for the
// edge j = jmax, then for j = 1, with a stretch factor from the smoothed
// ratio of target to current first cell. The edges never move.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"

namespace tornev::hullpanel {

namespace {

// A stretch factor is kept inside (0, 2), where the powers of the
// re-distribution stay finite at the treated edge.
constexpr float kPMin = 0.1f, kPMax = 1.9f;
constexpr int kCorrections = 200;

// The scratch of one line, allocated once per call.
struct LineWork {
  std::vector<float> xl, yl, zl, sl, tt, tq, xr, yr, zr, sr, tc;
  explicit LineWork(int n)
      : xl(n), yl(n), zl(n), sl(n), tt(n), tq(n), xr(n), yr(n), zr(n), sr(n), tc(n) {}
};

// The first-cell ratios of target to current at the edge e (1: j = 1,
// 2: j = jmax) of every line.
void ratios(shared::ConstGrid g, shared::View2<const float> deli, int e, std::vector<float>& rat) {
  for (int i = 1; i <= g.imax; ++i) {
    const int j0 = e == 1 ? 1 : g.jmax, j1 = e == 1 ? 2 : g.jmax - 1;
    const Vec3 d{g.x(i, j1) - g.x(i, j0), g.y(i, j1) - g.y(i, j0), g.z(i, j1) - g.z(i, j0)};
    rat[static_cast<std::size_t>(i)] = deli(i, e) / shared::length(d);
  }
}

// nsmoo sweeps pulling rat toward its smaller (toward_low) or larger
// neighbour means, more strongly next to the ends.
void smooth(std::vector<float>& rat, int imax, int nsmoo, bool toward_low) {
  std::vector<float> avg(rat.size());
  for (int n = 1; n <= nsmoo; ++n) {
    for (int i = 2; i <= imax - 1; ++i)
      avg[static_cast<std::size_t>(i)] = 0.5f * (rat[static_cast<std::size_t>(i - 1)] + rat[static_cast<std::size_t>(i + 1)]);
    for (int i = 2; i <= imax - 1; ++i) {
      float& r = rat[static_cast<std::size_t>(i)];
      const float m = 0.5f * (r + avg[static_cast<std::size_t>(i)]);
      const float lo = std::min(r, m), hi = std::max(r, m);
      const float near = i == 2 || i == imax - 1 ? 0.875f : 0.75f;
      r = toward_low ? near * lo + (1.0f - near) * hi : near * hi + (1.0f - near) * lo;
    }
  }
}

// Line i of the copy re-distributed for the stretch factor p at its first
// point: from the edge j = jmax down when from_top, else from j = 1 up.
void redistribute(shared::Grid c, int i, bool from_top, float p, float wpos, LineWork& w) {
  const int n = c.jmax;
  const auto j_of = [&](int k) { return from_top ? n + 1 - k : k; };
  for (int k = 1; k <= n; ++k) {
    const auto q = static_cast<std::size_t>(k - 1);
    w.xl[q] = c.x(i, j_of(k)), w.yl[q] = c.y(i, j_of(k)), w.zl[q] = c.z(i, j_of(k));
  }
  shared::arc3(w.xl, w.yl, w.zl, w.sl);
  shared::arcn(w.sl);
  p = std::min(std::max(p, kPMin), kPMax);
  const float q = 2.0f - p, a = std::pow(p, q);
  for (int k = 0; k < n; ++k) {
    const float s = w.sl[static_cast<std::size_t>(k)];
    const float s2 = s * s;
    const float u = p * s + (1.0f - p) * (s2 * s2 - 3.0f * s2 * s + 3.0f * s2);
    const float wv = std::pow(s, q), w2 = wv * wv;
    const float v = a * wv + (1.0f - a) * (w2 * w2 - 3.0f * w2 * wv + 3.0f * w2);
    const float zeta = std::pow(v, 1.0f / q);
    const float tt = u + (1.0f - s) * (1.0f - s) * (zeta - u);
    if (!std::isfinite(tt)) return;  // no distribution: the line keeps its points
    w.tt[static_cast<std::size_t>(k)] = tt;
  }
  w.tq = w.tt;
  for (int count = 1;; ++count) {
    shared::intrp3(w.sl, w.xl, w.yl, w.zl, w.tq, w.xr, w.yr, w.zr);
    shared::arc3(w.xr, w.yr, w.zr, w.sr);
    shared::arcn(w.sr);
    if (count > kCorrections) break;
    bool fails = false;
    for (int k = 1; k <= n - 2 && !fails; ++k) {
      const auto m = static_cast<std::size_t>(k);
      const float gap = std::min(w.tt[m + 1] - w.tt[m], w.tt[m] - w.tt[m - 1]);
      fails = std::abs(w.sr[m] - w.tt[m]) / gap > 0.001f;
    }
    if (!fails) break;
    shared::intrp1(w.sr, w.tq, w.tt, w.tc);
    w.tq = w.tc;
    w.tq.front() = 0.0f;
    w.tq.back() = 1.0f;
  }
  for (int k = 2; k <= n - 1; ++k) {
    const auto q = static_cast<std::size_t>(k - 1);
    const int j = j_of(k);
    c.x(i, j) = wpos * w.xr[q] + (1.0f - wpos) * w.xl[q];
    c.y(i, j) = wpos * w.yr[q] + (1.0f - wpos) * w.yl[q];
    c.z(i, j) = wpos * w.zr[q] + (1.0f - wpos) * w.zl[q];
  }
}

// The re-distribution of every interior line for the edge e, from the
// ratios of the copy as it stands.
void sweep(shared::Grid c, shared::View2<const float> deli, int e, int nsmoo, float wrat, float wpos, LineWork& w) {
  std::vector<float> rat(static_cast<std::size_t>(c.imax) + 1);
  ratios(c, deli, e, rat);
  // A first cell of no length has no ratio: its line keeps its points, and
  // its neighbours smooth with a ratio of 1 there.
  std::vector<char> keep(rat.size(), 0);
  for (std::size_t i = 1; i < rat.size(); ++i)
    if (!std::isfinite(rat[i])) keep[i] = 1, rat[i] = 1.0f;
  smooth(rat, c.imax, nsmoo, e == 1);
  for (int i = 2; i <= c.imax - 1; ++i)
    if (keep[static_cast<std::size_t>(i)] == 0)
      redistribute(c, i, e == 2, wrat * rat[static_cast<std::size_t>(i)] + (1.0f - wrat), wpos, w);
}

}  // namespace

void hulljtmp(shared::ConstGrid g, shared::View2<const float> deli, int nsmoo, float wrat, float wpos,
              shared::Grid out) {
  for (int j = 1; j <= g.jmax; ++j)
    for (int i = 1; i <= g.imax; ++i) out.x(i, j) = g.x(i, j), out.y(i, j) = g.y(i, j), out.z(i, j) = g.z(i, j);
  if (g.jmax <= 4) return;
  LineWork w(g.jmax);
  sweep(out, deli, 2, nsmoo, wrat, wpos, w);
  sweep(out, deli, 1, nsmoo, wrat, wpos, w);
}

}  // namespace tornev::hullpanel
