// The loads of a trial attitude, summed into the force sets of the real
// table once every network has been placed and cut there: the static loads
// (hydrostatics, wetted areas and the friction integrals of hull and bulb)
// and then the viscous strip loads.
#pragma once

#include "phases.hpp"
#include "state.hpp"

namespace tornev {

// The hydrostatic force and moment of every component present about the
// centre of gravity at the trial attitude, the unit-friction integrals of
// hull and bulb, the wetted areas, the bulb length and the boat's totals.
// Failed after the message of a hull or transom integration that failed
// (its zeros summed, the other components still integrated).
[[nodiscard]] Step static_loads(State& t);

// The viscous loads of every component and their total; a print flag other
// than 0 also prints their table. Off (all 0) without viscosity, density,
// speed or the viscous switch.
void strips(State& t, int print);

// Sums of force sets, member by member in the order fx .. mz.
inline void add(ForceSet& to, const ForceSet& f) {
  to.cfx = to.cfx + f.cfx;
  to.cfy = to.cfy + f.cfy;
  to.cfz = to.cfz + f.cfz;
  to.cmx = to.cmx + f.cmx;
  to.cmy = to.cmy + f.cmy;
  to.cmz = to.cmz + f.cmz;
}

// The pressure force and moment, and the friction force and moment, of an
// integration's thirteen sums.
inline ForceSet pressure_set(const HullSums& s) { return {s.fx, s.fy, s.fz, s.mx, s.my, s.mz}; }
inline ForceSet friction_set(const HullSums& s) { return {s.ffx, s.ffy, s.ffz, s.fmx, s.fmy, s.fmz}; }

}  // namespace tornev
