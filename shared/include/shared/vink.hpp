// One-dimensional point distributions with prescribed end spacings:
// Vinokur's stretching functions in closed form (vink), wrapped in a secant
// iteration that matches the actual end gaps (vinkiter), and a relaxation
// that drives the end gaps through two control amplitudes (espace).
//
// A distribution is x(1..n), n = x.size(), from x(1) = start to x(n) =
// start + (end - start). Its gaps are x(2) - x(1) at the first end and
// x(n) - x(n - 1) at the last end. Single precision throughout; nothing is
// kept between calls.
#pragma once

#include <span>

namespace shared {

// The modes of vink and vinkiter.
inline constexpr int kTwoSided = 0;       // both end gaps prescribed
inline constexpr int kClusteredLast = 1;  // one-sided: only the last gap prescribed
inline constexpr int kClusteredFirst = 2;  // one-sided: only the first gap prescribed

// The actual end gaps of a distribution.
struct Gaps {
  float gap1 = 0;  // x(2) - x(1)
  float gap2 = 0;  // x(n) - x(n - 1)
};

// Vinokur's distribution for the end slopes slope1 and slope2 (dx/dk of the
// continuous mapping at k = 1 and k = n). Every mode other than 1 and 2 is
// two-sided. In the one-sided modes the slope of the other end is not a
// spacing: its absolute value is the blend weight of the hyperbolic-sine
// and the tangent-type one-sided functions (0: the tangent type alone).
//
// Guards: a slope used as a spacing that is 0, of the sign opposite to
// end - start, or not finite is replaced by the even spacing
// (end - start)/(n - 1), so that its end takes the even gap instead of a
// division by zero or the root of a negative number; start = end gives
// x(k) = start throughout. In the one-sided modes at B = 1 (the even
// spacing asked) the hyperbolic-sine quotient takes its limit, the
// normalised index. n = 1 gives x(1) = start; n < 1 writes nothing.
Gaps vink(std::span<float> x, float start, float end, float slope1, float slope2, int mode);

// Vinokur's distribution whose actual end gaps approach ds1 and ds2 (mode
// 0), ds2 (mode 1; ds1 is handed to vink as the blend weight) or ds1 (mode
// 2; ds2 is the blend weight), by at most 18 secant passes on the slopes
// handed to vink; x holds the latest iterate on return. Modes other than
// 0, 1 and 2 leave x untouched. With fewer than 4 points (the first
// correction reads four points at each end), or a requested spacing that
// vink would not take as one (see vink), x is a single vink evaluation of
// the requested values and no iteration runs: the residuals would divide
// by that spacing.
void vinkiter(std::span<float> x, float start, float end, float ds1, float ds2, int mode);

// A distribution from start to end whose end gaps approach ds1 and ds2:
// the interior starts linear and is relaxed (0.75 of each correction) by
// up to 100*n alternating sweeps of the one-dimensional grid equation
//   x(k-1) - 2 x(k) + x(k+1) = h^2 L (P (1 - s/a1)^b1 - Q (1 - (1 - s)/a2)^b2),
// h = 1/(n - 1), L = end - start, each term acting only where its base is
// positive (within the fraction a1 of the interval next to the first end,
// a2 next to the last), s the mean of the normalised position and index.
// Every sweep first moves each amplitude P, Q by a tenth of 1 - ds/gap (the
// requested over the current gap of its end), at most a tenth of the larger
// of its magnitude and 1. The sweeps stop when the largest correction is
// below 1.0e-7 |L|. Shaping values below 1.0e-7 take their defaults (a1, a2
// 1.0; b1, b2 2.0). With end - start below 1.0e-7 (also negative) the
// linear values stay; n = 3 places its middle point by the ratio of the two
// spacings (linear when they sum to 0); n < 3 sets only the end values.
void espace(std::span<float> x, float start, float end, float ds1, float ds2, float a1, float b1,
            float a2, float b2);

}  // namespace shared
