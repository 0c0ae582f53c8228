/*
 * Interpolates linearly in a table: up to four functions over a common abscissa x, or the position
 * in the table itself. The public functions only fix the number of functions; one template takes
 * the direction of x from its two end values, finds the interval of each target and applies the
 * fraction within it to every function. Targets beyond the table are extrapolated from the end
 * interval. The return value counts the targets that met an interval of zero width.
 */
#include "shared/intrp.hpp"

#include <array>
#include <cstddef>

namespace shared {

namespace {

enum class Direction { rising, falling, flat, undefined };

// A NaN at either end fails all three comparisons and so ends as undefined. x must not be empty;
// interpolate checks that first.
Direction direction(std::span<const float> x) {
  const float first = x.front();
  const float last = x.back();
  if (last > first) return Direction::rising;
  if (last < first) return Direction::falling;
  if (last == first) return Direction::flat;
  return Direction::undefined;
}

// The interval of one target: its upper end k (0-based here, 1..n-1) and
// the fraction t within it.
struct Interval {
  std::size_t k = 0;
  float t = 0.0f;
  bool degenerate = false;
};

// Takes the first interval whose upper end reaches the target, or the last one if none does. For x
// = 1, 2, 4 rising and xv = 3, k = 2 and t = (3 - 2) / 2 = 0.5. Needs at least two points, which
// holds because a single point is never rising or falling.
Interval find(std::span<const float> x, float xv, Direction d) {
  const std::size_t n = x.size();
  std::size_t k = n - 1;
  for (std::size_t i = 1; i < n; ++i) {
    if (d == Direction::rising ? xv <= x[i] : xv >= x[i]) {
      k = i;
      break;
    }
  }
  const float width = x[k] - x[k - 1];
  // Repeated abscissas give the midpoint instead of a division by zero.
  if (width == 0.0f) return {k, 0.5f, true};
  return {k, (xv - x[k - 1]) / width, false};
}

float mean(std::span<const float> f, std::size_t n) {
  float sum = 0.0f;
  for (std::size_t i = 0; i < n; ++i) sum = sum + f[i];
  return sum / static_cast<float>(n);
}

// The search and the results of intrp0 (index) or intrp1..4 (values).
template <std::size_t N>
int interpolate(std::span<const float> x, const std::array<std::span<const float>, N>& f,
                std::span<const float> xv, const std::array<std::span<float>, N>& fv,
                std::span<float> index) {
  const std::size_t n = x.size();
  if (n == 0) return 0;
  const Direction d = direction(x);
  // The outputs keep their old contents here, as they do for an empty table.
  if (d == Direction::undefined) return 0;
  if (d == Direction::flat) {
    for (std::size_t j = 0; j < xv.size(); ++j) {
      // The middle of the positions 1..n: 2 for n = 3, 2.5 for n = 4.
      if (!index.empty()) index[j] = static_cast<float>(n + 1) * 0.5f;
      for (std::size_t a = 0; a < N; ++a) fv[a][j] = mean(f[a], n);
    }
    return 0;
  }
  int degenerate = 0;
  for (std::size_t j = 0; j < xv.size(); ++j) {
    const Interval iv = find(x, xv[j], d);
    if (iv.degenerate) ++degenerate;
    // The 0-based upper end is also the 1-based number of the lower end, so k + t is a 1-based
    // position: 2.5 in the example at find.
    if (!index.empty()) index[j] = static_cast<float>(iv.k) + iv.t;
    for (std::size_t a = 0; a < N; ++a)
      fv[a][j] = f[a][iv.k - 1] + iv.t * (f[a][iv.k] - f[a][iv.k - 1]);
  }
  return degenerate;
}

}  // namespace

int intrp0(std::span<const float> x, std::span<const float> xv, std::span<float> fi) {
  return interpolate<0>(x, {}, xv, {}, fi.first(xv.size()));
}

int intrp1(std::span<const float> x, std::span<const float> f, std::span<const float> xv,
           std::span<float> fv) {
  return interpolate<1>(x, {f}, xv, {fv}, {});
}

int intrp2(std::span<const float> x, std::span<const float> f1, std::span<const float> f2,
           std::span<const float> xv, std::span<float> f1v, std::span<float> f2v) {
  return interpolate<2>(x, {f1, f2}, xv, {f1v, f2v}, {});
}

int intrp3(std::span<const float> x, std::span<const float> f1, std::span<const float> f2,
           std::span<const float> f3, std::span<const float> xv, std::span<float> f1v,
           std::span<float> f2v, std::span<float> f3v) {
  return interpolate<3>(x, {f1, f2, f3}, xv, {f1v, f2v, f3v}, {});
}

int intrp4(std::span<const float> x, std::span<const float> f1, std::span<const float> f2,
           std::span<const float> f3, std::span<const float> f4, std::span<const float> xv,
           std::span<float> f1v, std::span<float> f2v, std::span<float> f3v, std::span<float> f4v) {
  return interpolate<4>(x, {f1, f2, f3, f4}, xv, {f1v, f2v, f3v, f4v}, {});
}

}  // namespace shared
