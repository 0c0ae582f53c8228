// A phase of relaxation sweeps over a grid of imax by jmax points, as the
// bulb patches and the foil faces run them: int(c sqrt(imax jmax)) sweeps
// (the product an integer, the root and the product with c in single
// precision, truncated), the relaxation factor ramped over the first
// int(0.1 sweeps) by r = exp(ln 2/(nramp - 1)), so that it rises from w0
// to 2 w0 and then stays. A ramp of one sweep would divide by zero: it
// counts as none, and so does a ramp of none, with which every sweep runs
// at 2 w0 (w0/r with r = 0.5).
#pragma once

#include <cmath>

#include "shared/relaxation_ramp.hpp"
#include "shared/uvsolv.hpp"

namespace tornev::appendage {

struct Ramp : shared::RelaxationRamp {
  int sweeps = 0;

  Ramp(float c, float w0, int imax, int jmax)
      : Ramp(w0, static_cast<int>(c * std::sqrt(static_cast<float>(imax * jmax)))) {}

  // The sweeps k = 1 .. sweeps, each step(k, omega) after the ramp's
  // update; the residuals of the last (zeros when none runs).
  template <class Step>
  shared::Residuals run(Step&& step) const {
    float w = start;
    shared::Residuals res;
    for (int k = 1; k <= sweeps; ++k) {
      w = next(k, w);
      res = step(k, w);
    }
    return res;
  }

 private:
  Ramp(float w0, int n) : shared::RelaxationRamp(over(w0, n)), sweeps(n) {}
  static shared::RelaxationRamp over(float w0, int n) {
    int nramp = static_cast<int>(0.1f * static_cast<float>(n));
    if (nramp == 1) nramp = 0;
    return shared::relaxation_ramp(w0, nramp, nramp - 1);
  }
};

}  // namespace tornev::appendage
