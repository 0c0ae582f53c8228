// The hull integration family: trimhl0 (declared with the entry routines)
// integrates pressure and unit friction; its members with a local
// skin-friction law weight each element's friction by the law's coefficient
// at the element's local Reynolds number, measured along x from a leading
// x. Every member runs the one integration of trimhl0, so that the
// pressure force and moment and the wetted area of a member equal those of
// trimhl0 bit for bit.
#pragma once

#include <string_view>

#include "phases.hpp"

namespace tornev {

// A local skin-friction law: the friction coefficient at a local Reynolds
// number. A law with constants forms them when it is made, once per call.
class FrictionLaw {
 public:
  virtual ~FrictionLaw() = default;
  virtual float cf(float re) const = 0;
};

// The integration of trimhl0 with local friction: an element whose
// centroid lies more than 1.0e-6 xlboat behind xlead takes the friction
// cf * area along the yawed inflow, cf from the law at
// Re = (x - xlead) density uboat / viscosity; elements at or ahead of that
// take none. Results 7 to 12 are the friction force and its moment. name
// is the member's name in its messages. A density, speed or viscosity
// that is not positive fails the case like a polygon that cannot be
// integrated (Step::failed after its message, zeros).
[[nodiscard]] HullIntegral trimhl_local(State& t, std::string_view name, shared::ConstGrid grid,
                                       const TrimPolygon& polygon, const shared::Point& ref, Sweeps& sweeps,
                                       float xlead, const FrictionLaw& law);

// The members of laws 1 to 3 (local laminar, local one-seventh-power
// turbulent, and laminar to turbulent at Re = 500000).
[[nodiscard]] HullIntegral trimhl1(State& t, shared::ConstGrid grid, const TrimPolygon& polygon,
                                  const shared::Point& ref, Sweeps& sweeps, float xlead);
[[nodiscard]] HullIntegral trimhl2(State& t, shared::ConstGrid grid, const TrimPolygon& polygon,
                                  const shared::Point& ref, Sweeps& sweeps, float xlead);
[[nodiscard]] HullIntegral trimhl3(State& t, shared::ConstGrid grid, const TrimPolygon& polygon,
                                  const shared::Point& ref, Sweeps& sweeps, float xlead);

}  // namespace tornev
