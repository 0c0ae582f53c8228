/*
 * Supplies a friction law in three Reynolds number ranges and runs the common local-friction
 * integration with it, measuring from xwlmin.
 */
#include "floating/hull_integration/trimhl4.hpp"

#include <cmath>

namespace tornev {

namespace {

// The constants 453.2423 and 155.2901 below are quotients by this value; changing it alone would
// make cf jump at both bounds.
constexpr float kPlateau = 0.00293f;

}  // namespace

BoundedLaw::BoundedLaw() {
  const float laminar = 453.2423f;  // 1.328 / 0.00293
  relam_ = laminar * laminar;
  returb_ = std::pow(10.0f, std::pow(155.2901f, 0.3875969f));  // 0.455 / 0.00293, 1 / 2.58
}

float BoundedLaw::cf(float re) const {
  if (re < relam_) return 1.328f / std::pow(re, 0.5f);
  if (re > returb_) return 0.455f / std::pow(std::log10(re), 2.58f);
  return kPlateau;
}

HullIntegral trimhl4(State& t, shared::ConstGrid grid, const TrimPolygon& polygon, const shared::Point& ref,
                     Sweeps& sweeps, float xwlmin) {
  return trimhl_local(t, "trimhl4", grid, polygon, ref, sweeps, xwlmin, BoundedLaw{});
}

}  // namespace tornev
