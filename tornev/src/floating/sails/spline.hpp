// The interpolating cubic spline of the sail tables: through n knots with
// the first derivative given at both ends, evaluated with its first and
// second derivative.
#pragma once

#include <span>

namespace tornev::sails {

// The derivatives at the knots: on return d(i) the first, m(i) the second
// and t(i) the third derivative (that of the interval from knot i - 1 to
// knot i, t(1) = t(2)). All three hold at least n = x.size() entries.
struct SplineKnots {
  std::span<float> d, m, t;
};

struct SplineValue {
  float value = 0, slope = 0, curvature = 0;
};

// Fits the spline through (x(i), y(i)), i = 1..n (n >= 3, x strictly
// increasing or strictly decreasing) with the end slopes yp1 and ypn.
void spline_fit(std::span<const float> x, std::span<const float> y, float yp1, float ypn, SplineKnots k);

// The fitted spline at u: the cubic of the interval that ends at the first
// knot at or beyond u in the table's direction (the first interval's cubic
// continued before the first knot); past the last knot the last ordinate
// and the last knot's derivatives, not an extrapolation.
SplineValue spline_at(std::span<const float> x, std::span<const float> y, const SplineKnots& k, float u);

// Fit and evaluation at one abscissa, for curves of at most kMaxKnots knots.
inline constexpr int kMaxKnots = 64;
SplineValue spline(std::span<const float> x, std::span<const float> y, float yp1, float ypn, float u);

// The derivative at the first point of the parabola through the first
// three points (x, y): the end slope of a three-point end condition. With
// the last three points reversed it gives the slope at the last point.
float three_point_slope(float x1, float y1, float x2, float y2, float x3, float y3);

}  // namespace tornev::sails
