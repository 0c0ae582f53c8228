// The hydrostatic integrals of the components that lie wholly in the water
// (the foils, the bulb and its base) and the transom patch of the hull.
#pragma once

#include "floating/equilibrium/components.hpp"
#include "phases.hpp"
#include "shared/attitude.hpp"
#include "shared/surface.hpp"
#include "state.hpp"

namespace tornev::statics {

// Hydrostatic force, its moment about ref and the wetted area of the
// panels (the friction sums 0).
HullSums nethyd(const State& t, const PanelRows& p, const shared::Point& ref);
// The same with the unit-friction force and its moment along the yawed
// stream (cos alp, 0, sin alp).
HullSums netvis(const State& t, const PanelRows& p, const shared::Point& ref);

// The bulb base: a fan from the girth points of the bulb's last section to
// their centre, its panels and their thirteen sums. A fan of fewer than two
// rings (a girth of four points or less) has no panels and gives zeros.
struct BaseScratch {
  shared::Grid fan;              // nbbs rings by the girth points
  shared::PanelArrays panels;    // (nbbs - 1) x (girth points - 1)
};
HullSums basest(const State& t, shared::ConstGrid bulb, const BaseScratch& s, const shared::Point& ref);

// The transom patch of the hull at the trial attitude: a grid over the
// transom (jihl by (jihl + 1)/2 points) and the closed outline of its
// immersed part, points with their arc length and grid parameters.
struct TransomOutline {
  shared::View1<float> x, y, z, s, u, v;  // idc points each
  int idc = 0;
};
// Builds the patch and the outline; returns the number of outline points,
// 0 when the waterline does not cross the transom. An outline
// beyond its capacity stops the run with the capacity message.
int trdata(State& t, shared::ConstGrid hull, shared::Grid patch, const TransomOutline& out);

// The members of one component in the real table: its static set, its
// friction set and its wetted area.
struct Members {
  ForceSet* pressure;
  ForceSet* friction;
  float* area;

  void clear() const;
  // The sums added in; the friction set only with_friction.
  void add(const HullSums& s, bool with_friction) const;
};

// The transom patch of the hull at the trial attitude integrated into m
// (its scratch above nwbase), weighed by the transom's ventilation when
// the transom may run dry: not immersed when no part of it is, failed
// after the message of an integration that failed (its zeros added).
struct TransomLoads {
  Step step = Step::done;
  bool immersed = false;
};
[[nodiscard]] TransomLoads transom(State& t, const shared::Point& ref, const Members& m);

}  // namespace tornev::statics
