// Piecewise-linear lookup in tabulated functions of one abscissa.
//
// The table is x(1..n), n = x.size(), with one to four value arrays of at
// least n entries that share it; the targets are xv(1..m), m = xv.size(),
// and every result array holds at least m entries. The table's direction
// comes from its end abscissae alone: rising when x(n) > x(1), falling when
// x(n) < x(1). For each target the interval ends at the first index k from
// 2 on with xv <= x(k) (rising) or xv >= x(k) (falling), or at k = n when
// there is none; beyond either end the first or last interval is extended
// linearly, never clamped. When x(n) = x(1) exactly (also for n = 1) every
// result is the mean of all n values of its array, and intrp0 gives
// (n + 1)/2. When x(1) or x(n) is not a number nothing is written.
//
// An interval of zero length (the first two or the last two abscissae
// equal, with the target on them or outside the table on their side) has
// no slope: such a target takes the mean of the interval's two values
// (intrp0: the index halfway). Each routine returns the number of targets
// served that way, 0 for a sound table, so that a caller can warn.
#pragma once

#include <span>

namespace shared {

// Fractional 1-based index of every target: (k - 1) + t, 1 at x(1) and n
// at x(n), below 1 or above n outside the table.
int intrp0(std::span<const float> x, std::span<const float> xv, std::span<float> fi);

int intrp1(std::span<const float> x, std::span<const float> f, std::span<const float> xv,
           std::span<float> fv);

int intrp2(std::span<const float> x, std::span<const float> f1, std::span<const float> f2,
           std::span<const float> xv, std::span<float> f1v, std::span<float> f2v);

int intrp3(std::span<const float> x, std::span<const float> f1, std::span<const float> f2,
           std::span<const float> f3, std::span<const float> xv, std::span<float> f1v,
           std::span<float> f2v, std::span<float> f3v);

int intrp4(std::span<const float> x, std::span<const float> f1, std::span<const float> f2,
           std::span<const float> f3, std::span<const float> f4, std::span<const float> xv,
           std::span<float> f1v, std::span<float> f2v, std::span<float> f3v, std::span<float> f4v);

}  // namespace shared
