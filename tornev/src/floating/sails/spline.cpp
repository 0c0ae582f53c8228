/*
 * Solves for the spline's second derivatives at the knots, then evaluates the cubic as a Taylor
 * expansion about one knot. The fit must come first, since evaluation reads the derivatives it
 * leaves in the caller's spans along with the same x and y. The one-call form does both on local
 * arrays.
 */
#include "floating/sails/spline.hpp"

#include <array>
#include <cstddef>
#include <stdexcept>

namespace tornev::sails {

namespace {

// 1-based access to a span.
inline float& at(std::span<float> a, int i) { return a[static_cast<std::size_t>(i - 1)]; }
inline float at(std::span<const float> a, int i) { return a[static_cast<std::size_t>(i - 1)]; }

}  // namespace

void spline_fit(std::span<const float> x, std::span<const float> y, float yp1, float ypn, SplineKnots k) {
  const int n = static_cast<int>(x.size());
  const auto h = [&](int i) { return at(x, i + 1) - at(x, i); };
  const auto s = [&](int i) { return (at(y, i + 1) - at(y, i)) / h(i); };
  // Forward elimination: M(i) = a(i) M(i+1) + b(i), a in d and b in m.
  std::span<float> a = k.d, b = k.m;
  at(a, 1) = -0.5f;
  // The first row is the end condition s(1) - yp1 = h(1) (2 M(1) + M(2)) / 6 solved for M(1).
  at(b, 1) = 3.0f * (s(1) - yp1) / h(1);
  for (int i = 2; i <= n - 1; ++i) {
    // Since a(i - 1) lies between -0.5 and 0, p keeps the sign of the steps and cannot vanish, for
    // rising or falling x alike.
    const float p = 2.0f * (h(i - 1) + h(i)) + h(i - 1) * at(a, i - 1);
    at(a, i) = -h(i) / p;
    at(b, i) = (6.0f * (s(i) - s(i - 1)) - h(i - 1) * at(b, i - 1)) / p;
  }
  at(k.m, n) = (3.0f * (ypn - s(n - 1)) / h(n - 1) - 0.5f * at(b, n - 1)) / (0.5f * at(a, n - 1) + 1.0f);
  // Back substitution; a(i) is read before d(i + 1) overwrites a's slot i + 1.
  for (int i = n - 1; i >= 1; --i) {
    at(k.m, i) = at(a, i) * at(k.m, i + 1) + at(b, i);
    at(k.d, i + 1) = s(i) + h(i) * (at(k.m, i) + 2.0f * at(k.m, i + 1)) / 6.0f;
    at(k.t, i + 1) = (at(k.m, i + 1) - at(k.m, i)) / h(i);
  }
  at(k.d, 1) = s(1) - h(1) * (2.0f * at(k.m, 1) + at(k.m, 2)) / 6.0f;
  at(k.t, 1) = at(k.t, 2);
}

SplineValue spline_at(std::span<const float> x, std::span<const float> y, const SplineKnots& k, float u) {
  const int n = static_cast<int>(x.size());
  const float direction = at(x, n) > at(x, 1) ? 1.0f : -1.0f;
  for (int i = 1; i <= n; ++i) {
    if (!((at(x, i) - u) * direction >= 0.0f)) continue;
    // The expansion runs backwards from the interval's end knot, so delta is zero or against the
    // table's direction: knots 0, 1, 3 and u = 2 give i = 3, delta = -1.
    const float delta = u - at(x, i);
    const float d = at(std::span<const float>(k.d), i), m = at(std::span<const float>(k.m), i),
                t = at(std::span<const float>(k.t), i);
    return {at(y, i) + delta * (d + (delta / 2.0f) * (m + (delta / 3.0f) * t)),
            d + delta * (m + (delta / 2.0f) * t), m + delta * t};
  }
  return {at(y, n), at(std::span<const float>(k.d), n), at(std::span<const float>(k.m), n)};
}

SplineValue spline(std::span<const float> x, std::span<const float> y, float yp1, float ypn, float u) {
  // Checked before the spans are formed, which would otherwise reach past the fixed arrays.
  if (x.size() > static_cast<std::size_t>(kMaxKnots)) throw std::logic_error("spline: too many knots");
  std::array<float, kMaxKnots> d{}, m{}, t{};
  const std::size_t n = x.size();
  const SplineKnots k{std::span<float>(d.data(), n), std::span<float>(m.data(), n), std::span<float>(t.data(), n)};
  spline_fit(x, y, yp1, ypn, k);
  return spline_at(x, y, k, u);
}

// The three abscissas must differ. Points (1, 1), (2, 4), (3, 9) give -1.5 + 8 - 4.5 = 2, the
// slope of x squared at 1.
float three_point_slope(float x1, float y1, float x2, float y2, float x3, float y3) {
  return y1 * (2.0f * x1 - x2 - x3) / ((x1 - x2) * (x1 - x3)) + y2 * (x1 - x3) / ((x2 - x1) * (x2 - x3)) +
         y3 * (x1 - x2) / ((x3 - x1) * (x3 - x2));
}

}  // namespace tornev::sails
