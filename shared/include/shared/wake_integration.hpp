// The lines of the solver's Trefftz-plane wake integration that the outer
// loop's job (tornev_loop/src/results.cpp) reads from the solver's printed
// output, which the solver (vaskor/src/forces/wakint.cpp) prints from
// here: the heading over the force totals (the totals on the third line
// after it), and the end of the warning that a wake's trace lies across an
// image plane of the integration, so that the images cross the traces and
// the run's induced drag is not the far wake's. They are the only
// sentences of the integration that a program reads; the tests that read
// the totals find them by this heading too.
#pragma once

#include <string_view>

namespace shared {

inline constexpr std::string_view kWakeTotalsHeading = " wake integration force totals";
inline constexpr std::string_view kWakeImagesCross = "; its images cross it and the induced drag is not sound";

}  // namespace shared
