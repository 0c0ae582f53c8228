/*
 * Runs the shared hull integration with unit friction formed from the current inflow, reporting
 * under the name trimhl0.
 */
#include "floating/hull_integration/kernel.hpp"

namespace tornev {

HullIntegral trimhl0(State& t, shared::ConstGrid grid, const TrimPolygon& polygon, const shared::Point& ref,
                     Sweeps& sweeps) {
  return hull::integrate(t, "trimhl0", grid, polygon, ref, sweeps, hull::UnitFriction{hull::inflow(t)});
}

}  // namespace tornev
