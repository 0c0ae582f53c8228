/*
 * Each law maps a Reynolds number to a friction coefficient and needs it positive, as zero gives
 * infinity.
 */
#include "floating/hull_integration/friction_laws.hpp"

#include <cmath>

namespace tornev {

namespace {

constexpr float kTransition = 500000.0f;

}  // namespace

float LaminarLaw::cf(float re) const {
  const float p = std::sqrt(re);
  return 0.664f / p;
}

float SeventhPowerLaw::cf(float re) const {
  const float p = std::pow(re, -0.142857149f);
  return p * 0.026f;
}

TransitionLaw::TransitionLaw() {
  const float s = std::sqrt(kTransition);
  const float t1 = 1.328f / s;
  const float l = std::log10(kTransition);
  const float p = std::pow(l, 2.58f);
  const float t2 = 0.455f / p;
  // The gap at the transition, about 0.00511 - 0.00188, times 500000.
  a_ = (t2 - t1) * kTransition;
}

float TransitionLaw::cf(float re) const {
  // Re = 500000 itself stays here, so below the logarithm exceeds 5.69 and its power is well
  // defined.
  if (kTransition >= re) {
    const float p = std::sqrt(re);
    return 1.328f / p;
  }
  const float l = std::log10(re);
  const float p = std::pow(l, 2.58f);
  const float t = 0.455f / p;
  const float q = a_ / re;
  return t - q;
}

}  // namespace tornev
