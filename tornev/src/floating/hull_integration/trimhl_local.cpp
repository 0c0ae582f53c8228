/*
 * Gathers the inflow, the friction law and the flow constants into one friction description and
 * hands it to the shared integration. The three numbered members differ only in the law and the
 * message name they pass on.
 */
#include "floating/hull_integration/friction_laws.hpp"
#include "floating/hull_integration/kernel.hpp"

namespace tornev {

HullIntegral trimhl_local(State& t, std::string_view name, shared::ConstGrid grid, const TrimPolygon& polygon,
                          const shared::Point& ref, Sweeps& sweeps, float xlead, const FrictionLaw& law) {
  const RConst& r = t.rconst;
  hull::LocalFriction f;
  f.d = hull::inflow(t);
  // Only the address is kept: the law must outlive the integration, as the temporaries made by the
  // members below do until their call returns.
  f.law = &law;
  f.xlead = static_cast<double>(xlead);
  // The margin scales with the boat length: xlboat = 10 gives 1.0e-5.
  f.threshold = 1.0e-6f * r.xlboat;
  f.rho_u = r.density * r.uboat;
  f.viscosity = r.viscosity;
  return hull::integrate(t, name, grid, polygon, ref, sweeps, f);
}

HullIntegral trimhl1(State& t, shared::ConstGrid grid, const TrimPolygon& polygon, const shared::Point& ref,
                     Sweeps& sweeps, float xlead) {
  return trimhl_local(t, "trimhl1", grid, polygon, ref, sweeps, xlead, LaminarLaw{});
}

HullIntegral trimhl2(State& t, shared::ConstGrid grid, const TrimPolygon& polygon, const shared::Point& ref,
                     Sweeps& sweeps, float xlead) {
  return trimhl_local(t, "trimhl2", grid, polygon, ref, sweeps, xlead, SeventhPowerLaw{});
}

HullIntegral trimhl3(State& t, shared::ConstGrid grid, const TrimPolygon& polygon, const shared::Point& ref,
                     Sweeps& sweeps, float xlead) {
  return trimhl_local(t, "trimhl3", grid, polygon, ref, sweeps, xlead, TransitionLaw{});
}

}  // namespace tornev
