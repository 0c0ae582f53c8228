// Internal routines of the doublet-gradient stencils: the Lagrange
// derivative weights, the central stencil builder that centralv drives, the
// mixing of central and upwind term lists, and the small vector arithmetic
// of the grid metric.
#pragma once

#include <cmath>

#include "state.hpp"
#include "vec3.hpp"

namespace vaskor::stencils {

// The opposite side of a panel side: 1 and 3, 2 and 4.
inline int opposite(int side) { return side <= 2 ? side + 2 : side - 2; }

// Half-length of panel k toward a side: smp across sides 2 and 4 (xsi),
// smq across sides 1 and 3 (zeta).
inline float half_length(const State& s, int k, int side) {
  return (side == 2 || side == 4) ? s.pans.smp(k) : s.pans.smq(k);
}

// The face distances toward a side: xsim, xsip, zetm or zetp for sides 4,
// 2, 1 and 3.
inline R1& face_distances(State& s, int side) {
  switch (side) {
    case 1: return s.vel.zetm;
    case 2: return s.vel.xsip;
    case 3: return s.vel.zetp;
    default: return s.vel.xsim;
  }
}
inline float face_distance(State& s, int k, int side) { return face_distances(s, side)(k); }

// First- and second-derivative weights w1(i), w2(i), i = 1..n, at x0 of the
// Lagrange polynomial through the abscissae x(1..n). For n of 0 or less
// nothing is written. Returns false when two abscissae coincide (a zero
// denominator); the weights are then incomplete and must not be used.
bool lgrng2(const R1& x, R1& w1, R1& w2, int n, float x0);

// ---------------------------------------------------------------- centrald

// The texts of one grid direction's tables and messages.
struct Labels {
  char letter;              // p or q
  const char* line;         // xsi or zet
  const char* point;        // " xsipnt=" or " zetpnt="
  const char* points;       // heading of the stencil-point tables
  const char* edge_points;  // heading of the edge-stencil table
  const char* terms;        // heading of the term table
  const char* at_edge;      // heading of the edge-point stencil
  const char* edge_terms;   // heading of its terms
};

// One grid direction of the central stencils of a panel: p along xsi
// (through sides 4 and 2), q along zeta (through sides 1 and 3).
struct Direction {
  const Labels& text;
  int back, ahead;  // sides toward decreasing and increasing coordinate
  StencilSet& st;
  EdgeStencilSet& es;
  I1& kpedg;
  I1& nsedg;
  R1 &gx, &gy, &gz;  // gradient of the arc-length coordinate
  R2 &tx, &ty, &tz;  // tangent at an edge point
};

Direction xsi_direction(State& s);
Direction zeta_direction(State& s);

// The working storage of one direction for one call, sized by nddmax and
// rebuilt for every panel.
struct Line {
  explicit Line(int nddmax);
  // Stencil points, and at entry ndd + 1 the edge point: position along the
  // grid line (the panel's control point at 0), coordinates, whether the
  // point takes part in the central stencil and whether it lies on the
  // panel's side of the edge point; and the panel sides with wake jumps
  // that the line crosses between the panel and the point (crossing c of
  // point i at (c, i)).
  R1 pos, x, y, z;
  L1 central, near;
  I1 ncross;
  I2 kcross, scross;
  // The one-sided edge stencil: its near points (panel and stencil point),
  // with the edge point last when edge points are on, and its weights.
  int nde = 0;
  I1 kde, ide;
  R1 pose, xe, ye, ze, dde;
  // Abscissae and weights handed to lgrng2.
  R1 absc, w1, w2;
  // The edge point: flags of an edge behind and ahead, the stencil point of
  // the panel that owns it, its place in the edge stencil, its position and
  // coordinates.
  bool back_edge = false, ahead_edge = false;
  int edge_index = 0, edge_place = 0;
  float edge_pos = 0;
  Vec3 edge_at;
};

// Stops the run on two stencil points at one position.
[[noreturn]] void coincident_points(State& s, const Direction& d, int k);

// The grid metric of panel k (xsix ... zetz, the unit tangents and normal,
// axn, ayn, azn) from its stencils or its panel axes.
void grid_metric(State& s, const Direction& p, const Line& wp, const Direction& q,
                 const Line& wq, int k);

// The term lists of one direction of panel k on the doublets of body
// panels, across wake jumps and coplanar wakes, with the edge entry.
void stencil_terms(State& s, const Direction& d, const Line& w, int k);
void print_terms(State& s, const Direction& d, int k);

// The stencil of the derivative at the edge point of panel k when k owns
// it, with its terms and, for a non-zero iflag, the tangent there.
void edge_point_stencil(State& s, const Direction& d, Line& w, int k, int iflag);

// The central stencils of body panels kp1..kp2 along both grid lines with
// their edge points, term lists and edge-point stencils, over the neighbour
// tables nabpan, nabsid (nsing, 4). A non-zero iflag also writes the grid
// metric and the edge tangents of those panels; with 0 the stored metric is
// used. Prints its run time.
void centrald(State& s, int kp1, int kp2, const I2& nabpan, const I2& nabsid, int iflag);

// ---------------------------------------------------------------- velocity

// The upper-side velocity at body panel kp from the central term lists and
// the strengths of one solution: onset flow, own source, doublet gradient.
Vec3 panel_velocity(const State& s, const R1& dub, const R1& sig, const R2& dube, int kp);

// ubar, wbar of panel kp: its solution-1 velocity along the gradients of
// the two grid coordinates.
void grid_components(State& s, int kp);

// Tidies the central, copied and upwind term lists of every free-surface
// panel, mixes the copied and upwind lists into the central ones and
// recomputes the solution-1 velocities and grid-direction components of the
// free-surface panels from the mixed lists.
void compactmix(State& s);

}  // namespace vaskor::stencils
