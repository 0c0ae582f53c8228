// The local skin-friction laws of the members trimhl1 to trimhl3: the
// coefficient of one integration element from its local Reynolds number,
// in single precision.
#pragma once

#include "floating/hull_integration/trimhl.hpp"

namespace tornev {

// Law 1, local laminar: 0.664 / sqrt(Re).
class LaminarLaw final : public FrictionLaw {
 public:
  float cf(float re) const override;
};

// Law 2, local one-seventh-power turbulent: 0.026 Re^(-1/7).
class SeventhPowerLaw final : public FrictionLaw {
 public:
  float cf(float re) const override;
};

// Law 3: 1.328 / sqrt(Re) up to Re = 500000, then
// 0.455 / (log10 Re)^2.58 - A / Re, with A formed when the law is made so
// that the two arms meet at the transition (about 1613.82).
class TransitionLaw final : public FrictionLaw {
 public:
  TransitionLaw();
  float cf(float re) const override;
  float transition() const { return a_; }

 private:
  float a_;
};

}  // namespace tornev
