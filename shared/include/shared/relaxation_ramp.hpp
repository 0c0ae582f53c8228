// The relaxation factor of an iterated grid smoothing, ramped over the
// run's first iterations: multiplied before each of iterations 1 .. nramp
// by ramp = exp(ln 2/doubling) (single precision), from start = w0/ramp
// before the first. It reaches w0 2^((nramp - 1)/doubling) and then stays:
// twice w0 when doubling is nramp - 1, just under when it is nramp.
#pragma once

#include <cmath>

namespace shared {

struct RelaxationRamp {
  int nramp = 0;    // the iterations that raise the factor
  float ramp = 1;   // the factor per iteration of the ramp
  float start = 0;  // the relaxation factor before the first iteration

  // The relaxation factor of iteration iter from the last one's.
  float next(int iter, float omega) const { return iter <= nramp ? omega * ramp : omega; }
};

inline RelaxationRamp relaxation_ramp(float w0, int nramp, int doubling) {
  RelaxationRamp r;
  r.nramp = nramp;
  r.ramp = std::exp(std::log(2.0f) / static_cast<float>(doubling));
  r.start = w0 / r.ramp;
  return r;
}

}  // namespace shared
