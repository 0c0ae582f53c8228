// Control functions phi (along the grid direction i) and psi (along j) of
// the elliptic grid equations in the Thomas-Middlecoff form
//   g22 (r_xixi + phi r_xi) - 2 g12 r_xieta + g11 (r_etaeta + psi r_eta) = 0,
// g11 = r_xi.r_xi, g12 = r_xi.r_eta, g22 = r_eta.r_eta, derivatives taken
// as differences in index: the Thomas-Middlecoff controls of a grid
// (tandm, pptfi) and the controls with which a grid solves the equations
// exactly (fixed). The boundary-controlled GRAPE form is in grape.hpp.
#pragma once

#include <type_traits>

#include "shared/grid.hpp"
#include "shared/surface.hpp"

namespace shared {

// phi and psi at the points of a grid, laid out like its x, y, z.
template <class T>
struct ControlsOf {
  View2<T> phi, psi;

  operator ControlsOf<const T>() const  // NOLINT: implicit on purpose
    requires(!std::is_const_v<T>)
  {
    return {phi, psi};
  }
};
using Controls = ControlsOf<float>;
using ConstControls = ControlsOf<const float>;

// The Thomas-Middlecoff controls of the grid: on the edges j = 1 and
// j = jmax phi = -(d.w)/|d|^2 from the differences d, w along the edge
// (one-sided estimates at its ends), on the edges i = 1 and i = imax psi
// likewise; 0 where |d| <= 1.0e-6 and along a whole edge shorter than
// 1.0e-6 (a pole). Then e gets the grid's edge parameters (xyzst) and
// pptfi fills the rest of both fields. Needs imax >= 3 and jmax >= 3.
void tandm(ConstGrid g, EdgeParams e, Controls c);

// The rest of phi and psi from their edges: phi set on the edges j = 1 and
// j = jmax, psi on i = 1 and i = imax (corners included). phi on the
// edges i = 1 and i = imax becomes linear in arc length between its
// corners, psi on j = 1 and j = jmax likewise, and the interior of both
// the transfinite interpolation of uvtfi. Any two fields with these roles
// may be passed (the free surface interpolates its own parameter fields
// this way).
void pptfi(Controls c, ConstEdgeParams e, int imax, int jmax);

// Points where a routine met a degenerate cell: their number and the
// first of them (0, 0 when there is none).
struct Degenerate {
  int count = 0;
  int i = 0, j = 0;
};

// At every point, edges included, the phi and psi with which the grid is
// an exact solution of the equations in its tangent plane: central
// differences inside, one-step differences on the edges with the second
// difference taken one point inwards. Needs imax >= 3 and jmax >= 3.
//
// Guard: where the cell is degenerate (r_xi and r_eta parallel or one of
// them zero, as coincident points make it) the equations have no
// solution, J g22 or J g11 is 0 and the quotients would not be finite; such
// a point gets phi = psi = 0 and is counted.
Degenerate fixed(ConstGrid g, Controls c);

}  // namespace shared
