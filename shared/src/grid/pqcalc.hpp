// The steps of pqcalc: the edge passes and the field.
#pragma once

#include <array>

#include "shared/grape.hpp"

namespace shared::grid_detail {

// The decay coefficient of one (law, distance) pair: the exponential law
// falls to e^-2.3 at the distance, the linear law to 0 (a negative distance:
// the full weight everywhere).
struct Decay {
  int law = 0;
  float c = 0;       // coefficient
  float weight = 0;

  Decay() = default;
  explicit Decay(const GrapeLaw& g);
  // The factor at the normalised distance t from the edge.
  float factor(float t) const;
};

// The decays of one control function on the four edges, in the kernel's
// order of edges.
using Decays = std::array<Decay, 4>;

// phi (or psi) at every point: its base plus the differences of its edge
// values from the base on the edges, faded by the decays and blended by w:
// the field step of pqcalc for one function. inner: the corner terms from
// the edge values one point in from each corner. f shares no memory with
// base or the edge values: the corner values are read once, before f is
// written.
void grape_field(View2<float> f, View2<const float> base, View2<const float> edge_s,
                 View2<const float> edge_t, const Decays& d, float w, bool inner, int imax, int jmax);

}  // namespace shared::grid_detail
