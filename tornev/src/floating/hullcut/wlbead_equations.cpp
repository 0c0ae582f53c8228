// The re-gridding equations of one side: the normal equations of the
// weighted interval lengths and of the smoothness of the placement (block
// 11, the splace corrections of the interior stations) and, for the
// re-cut stations, of the heights (block 22, diagonal); solved from the
// diagonal alone in the first stage and as a tridiagonal system in the
// second. Only the diagonal and the two bands beside it take part in
// either solve, so only they are formed. The tridiagonal solve takes the
// band as built when it is positive definite with room to spare: a
// station whose point follows its own slice parameter weakly (at a corner
// of the slices) has a small diagonal but a strong coupling to its
// neighbour, and limiting that coupling to half the diagonal would leave
// its correction a fraction of the one asked. A band nearer to singular
// is limited.
//
// In the second stage block 11 is the difference operator of the interval
// lengths, whose lowest mode, every station moved the same way along the
// waterline, swelling to the middle, changes the intervals little: its
// eigenvalue is 1 - cos(pi/(n+1)) of the diagonal, 1.4e-3 on a waterline
// of 61 points.
// What decides that mode are the smallest terms of the equations, the
// normalisation by the trial's own length, taken by differences of single
// precision arc lengths along slices that are polylines; the step it asks
// is not reliable, and on the fine grids the placement walked along the
// mode, half a waterline panel to and fro, until the iteration
// limit. The diagonal of block 11 is raised by that share of itself times
// the attempt's damping: at 1 the lowest mode takes half of its step, the
// short ones nearly all of theirs; at 3 a quarter, at 10 an eleventh. The
// raise changes the path of the iteration, not the placements it can
// settle on (where the corrections vanish, whatever the raise).
#include <cmath>
#include <numbers>

#include "floating/hullcut/regrid.hpp"

namespace tornev {

void Regrid::build_equations(int s) {
  const int nn = 2 * n;
  for (int q = 1; q <= nn; ++q) {
    rhswl(q, s) = 0.0f;
    for (int p = 1; p <= nn; ++p) aaaa(p, q, s) = 0.0f;
  }
  auto r = [&](int i) { return a.snorm(i + 1, s) - a.snorm(i, s); };
  auto da = [&](int i, int q) { return dsnds(i + 1, q, s) - dsnds(i, q, s); };
  const float c2 = 2.0f * 0.025f;
  // Block 11: the interval and smoothness sums of every pair of stations
  // on the band.
  for (int q = 1; q <= n; ++q) {
    for (int qq = std::max(q - 1, 1); qq <= std::min(q + 1, n); ++qq) {
      float intervals = 0.0f, smooth = 0.0f;
      for (int i = 1; i <= iohl - 1; ++i) intervals += da(i, q) * da(i, qq) * wseg(i, s);
      for (int i = 2; i <= iohl - 1; ++i) smooth += dd2ds(i, q, s) * dd2ds(i, qq, s);
      aaaa(q, qq, s) = (aaaa(q, qq, s) + intervals) + c2 * smooth;
    }
    float intervals = 0.0f, smooth = 0.0f;
    for (int i = 1; i <= iohl - 1; ++i) intervals += da(i, q) * wseg(i, s) * r(i);
    for (int i = 2; i <= iohl - 1; ++i) smooth += dd2ds(i, q, s) * d2spl(i, s);
    rhswl(q, s) = (rhswl(q, s) - intervals) - c2 * smooth;
  }
  // Block 22: one height equation per re-cut station, the others pinned.
  const float c4 = 2.0f * 0.05f /
                   ((static_cast<float>(iohl - 1) * 2.0f) * (static_cast<float>(iohl - 1) / 24.0f));
  for (int m = 1; m <= nrecut[s]; ++m) {
    const int k = irecut(m, s), p = n + k - 1;
    if (on_vertical_wall(k, s)) continue;
    float diag = 0.0f, diag_smooth = 0.0f, right = 0.0f, right_smooth = 0.0f;
    for (int i = 1; i <= iohl - 1; ++i) {
      const float dp = dsndp(i + 1, k - 1, s) - dsndp(i, k - 1, s);
      diag += dp * dp * wseg(i, s);
      right += dp * wseg(i, s) * r(i);
    }
    for (int i = 2; i <= iohl - 1; ++i) {
      diag_smooth += dd2dp(i, k - 1, s) * dd2dp(i, k - 1, s);
      right_smooth += dd2dp(i, k - 1, s) * d2pnl(i, s);
    }
    aaaa(p, p, s) = diag + c4 * diag_smooth;
    rhswl(p, s) = -right - c4 * right_smooth;
  }
  for (int k = 2; k <= iohl - 1; ++k) {
    if (recut(k, s) != 0 && !on_vertical_wall(k, s)) continue;
    const int p = n + k - 1;
    aaaa(p, p, s) = 1.0f;
    rhswl(p, s) = 0.0f;
  }
  if (iswlmax == 0) {
    for (int q = 1; q <= n; ++q)
      for (int qq = 1; qq <= n; ++qq)
        if (qq != q) aaaa(q, qq, s) = 0.0f;
  } else {
    const float lowest = 1.0f - std::cos(std::numbers::pi_v<float> / static_cast<float>(n + 1));
    const float raise = how.mode_damping * lowest;
    for (int q = 1; q <= n; ++q) aaaa(q, q, s) = aaaa(q, q, s) * (1.0f + raise);
  }
}

namespace {

// A correction that is not a number would move the points off the hull;
// said when the attempt is the last.
Step finite_solution(State& t, const shared::Array<float, 2>& rhswl, int nn, int s, bool last) {
  for (int q = 1; q <= nn; ++q)
    if (!std::isfinite(rhswl(q, s))) {
      if (last) t.out.write("(a,i5,a,i1,a)", "error in wlbead: rhswl(", q, ",", s, ") is not finite");
      return Step::failed;
    }
  return Step::done;
}

// Whether the band of the first n rows of a is symmetric and positive
// definite with room to spare: every pivot of its elimination at least
// kPivot of its row's diagonal. The band of the normal equations is
// symmetric as built. A band whose pivot fell to 0.0175 of its diagonal,
// taken whole, asked a correction of 3.9 slice lengths and ran the points
// off their slices; the corner stations of a heeled wall-sided hull need
// theirs whole at pivots between a tenth and a quarter of the diagonal.
constexpr float kPivot = 0.05f;
bool positive_definite(shared::View2<const float> a, int n) {
  float pivot = a(1, 1);
  if (!(pivot > 0.0f)) return false;
  for (int q = 2; q <= n; ++q) {
    if (a(q, q - 1) != a(q - 1, q)) return false;
    pivot = a(q, q) - a(q, q - 1) * a(q - 1, q) / pivot;
    if (!(pivot > kPivot * a(q, q))) return false;
  }
  return true;
}

}  // namespace

Step Regrid::solve_diagonal(int s) {
  const int nn = 2 * n;
  for (int q = 1; q <= nn; ++q) {
    if (aaaa(q, q, s) == 0.0f) {
      if (how.last) t.out.write("(a,i5,a,i5,a,i1,a)", "error in wlbead: aaaa(", q, ",", q, ",", s, ")=0.0");
      return Step::failed;
    }
    rhswl(q, s) = rhswl(q, s) / aaaa(q, q, s);
  }
  return finite_solution(t, rhswl, nn, s, how.last);
}

Step Regrid::solve_tridiagonal(int s) {
  const int nn = 2 * n;
  auto limit = [&](int row, int column) {
    float& x = aaaa(row, column, s);
    const float bound = 0.5f * std::fabs(aaaa(row, row, s));
    if (std::fabs(x) > bound) x = x < 0.0f ? -bound : bound;
  };
  const shared::View2<const float> band = aaaa.slab(s);
  if (!positive_definite(band, n)) {
    for (int q = 1; q <= n - 1; ++q) limit(q, q + 1);
    for (int q = 1; q <= n - 1; ++q) limit(q + 1, q);
  }
  if (!trid(band, std::span<float>(rhswl.at(1, s), static_cast<std::size_t>(nn)))) {
    if (how.last) t.out.write("(a,i1)", "error in wlbead: zero pivot in the tridiagonal solve of side ", s);
    return Step::failed;
  }
  return finite_solution(t, rhswl, nn, s, how.last);
}

}  // namespace tornev
