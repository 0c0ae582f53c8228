// Internal stages of upwndv: the binding of one grid direction to its three
// stencil sets, the working lists of the upwind walks, the upwind stencil
// of one panel and direction, the flow-aligned composition, and the
// listings.
#pragma once

#include <string>

#include "state.hpp"

namespace vaskor::freesurface {

// One grid direction of the central, copy and upwind stencil sets: p along
// xsi (sides 4 and 2), q along zeta (sides 1 and 3).
struct UpwindDirection {
  char letter;       // p or q
  const char* line;  // xsi or zet, as the messages name the direction
  int back, ahead;   // the sides toward decreasing and increasing coordinate
  const StencilSet& central;
  StencilSet& copy;
  StencilSet& up;
  const I1 &kpedg, &nsedg;
  I1 &kpedgc, &nsedgc, &kpedgu, &nsedgu;
  const R1& velocity;         // ubar or wbar: the flow along the direction
  const char* velocity_name;  // its name in the listings
  const R1 &gx, &gy, &gz;     // gradient of the arc-length coordinate
};

UpwindDirection upwind_xsi(State& s);
UpwindDirection upwind_zeta(State& s);

// The working lists of the upwind stencil of one direction, rebuilt for
// every panel; each holds up to nddmaxu stencil points.
struct UpwindWork {
  R1 pos;                 // signed arc position of each point, 0 at the panel
  I1 ncross;              // wake-jump sides crossed between the panel and each point
  I2 kcross, scross;      // panel and side of crossing t of point i, at (t, i)
  L1 plain, bounded;      // the point enters the plain fit / the edge-bounded fit
  R1 plain_pos, plain_w;  // positions and weights handed to lgrnge
  R1 edge_pos, edge_w;
  int edge_index = 0;    // the point next to the recorded edge (0: none)
  float edge_at = 0.0f;  // arc position of the edge point

  // Gives false when the memory cannot be had.
  bool allocate(int nddmaxu);
};

// Rebuilds the upwind stencil of direction d of panel k from upstream, with
// its velocity-contribution list and edge entry; a direction without flow
// along it or without neighbours keeps its copied central stencil. With
// print on, lists the result of a panel that has an upwind edge point.
// Stops the run on a full list or a second edge point.
void upwind_stencil(State& s, const UpwindDirection& d, UpwindWork& w, int k, bool print);

// Rewrites the gradient weights of the copy and upwind velocity lists of
// panel k so that the derivative along the local flow comes from the
// upwind lists and the derivative across it from the copied central ones.
// Stops the run where the panel's geometry would give non-finite weights.
void upwind_compose(State& s, int k);

// The listings of upwndv: the central, copy and upwind edge points and
// velocity lists before the upwind stencils are built; the result of one
// panel and direction; the edge points after the build or the composition
// (stage "interim" or "final").
void upwind_initial_listing(State& s, const UpwindDirection& p, const UpwindDirection& q);
void upwind_result_block(State& s, const UpwindDirection& d, int k);
void upwind_edge_listing(State& s, const UpwindDirection& p, const UpwindDirection& q,
                         const std::string& stage);

}  // namespace vaskor::freesurface
