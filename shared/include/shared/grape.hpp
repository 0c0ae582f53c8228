// Boundary control of the elliptic grid equations (GRAPE): the target
// angles and first-cell spacings of the grid lines at the four edges
// (angdel), and one update of the control functions that drives the grid
// towards them (pqcalc).
//
// The four edges are always taken in the order j = 1, j = jmax, i = 1,
// i = imax; per-edge settings are arrays in that order (index 0..3).
// Edge tables come in pairs: (idim, 2) views for the edges j = 1 (column
// 1) and j = jmax (column 2), rows i = 1..imax, names ending in s; (jdim,
// 2) views for the edges i = 1 and i = imax, rows j = 1..jmax, names
// ending in t.
#pragma once

#include <array>
#include <type_traits>

#include "shared/controls.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"
#include "shared/vec3.hpp"

namespace shared {

// Per-edge setting index of the edges, in the kernel's order.
inline constexpr int kEdgeJ1 = 0, kEdgeJmax = 1, kEdgeI1 = 2, kEdgeImax = 3;

// Six work vectors of at least max(imax, jmax) values each, supplied by
// the caller: derivatives in the i direction (xxi, yxi, zxi) and in the j
// direction (xet, yet, zet) at the points of the edge being treated. Their
// contents on entry do not matter; on return they hold those of the last
// edge treated.
struct EdgeScratch {
  View1<float> xxi, yxi, zxi;
  View1<float> xet, yet, zet;
};

// The targets of the four edges: at every edge point the angle (radians)
// between the edge and the crossing grid line, each in its direction of
// increasing index, and the first-cell spacing across the edge.
template <class T>
struct EdgeTargetsOf {
  View2<T> angles, anglet;  // (idim, 2), (jdim, 2)
  View2<T> deltas, deltat;  // (idim, 2), (jdim, 2)

  operator EdgeTargetsOf<const T>() const  // NOLINT: implicit on purpose
    requires(!std::is_const_v<T>)
  {
    return {angles, anglet, deltas, deltat};
  }
};
using EdgeTargets = EdgeTargetsOf<float>;
using ConstEdgeTargets = EdgeTargetsOf<const float>;

// How angdel sets the targets of one edge.
//
// Angle modes (0 or negative: the edge's angle column is left unchanged):
//   1 (and every positive value not listed) the measured angle;
//   2 measured at both ends, linear in arc length between them;
//   3 measured, then pulled towards a right angle away from the ends;
//   4 as 2, then pulled as 3;
//   5 a right angle plus each end's measured deviation, each decayed from
//     its own end, the two added;
//   6 the angle of the chord to the opposite edge in the tangent plane;
//   7 as 6, then pulled as 3.
// The pull: weight exp(max(-2.3 s/dcys, -2.3 (1 - s)/dcye, -75)), s the
// normalised arc length, 1 at both ends and about 0.1 at the decay
// distance; a decay distance below 1.0e-6 counts as 1.0e-6.
// Spacing modes (0 or negative: the spacing column is left unchanged):
//   1 (and every positive value but 2 and 3) the measured first-cell
//     spacing;
//   2 measured at both ends, linear in arc length between them;
//   3 measured at both ends, between them the fraction (frc_start at the
//     start to frc_end at the end, linear in arc length) of the length of
//     the crossing grid line.
struct TargetRule {
  int angmod = 0;
  int spcmod = 0;
  float dcys = 0, dcye = 0;           // decay distances at start and end (angle modes 3, 4, 5, 7)
  float frc_start = 0, frc_end = 0;  // spacing fractions at start and end (spacing mode 3)
};
using TargetRules = std::array<TargetRule, 4>;  // edges j = 1, j = jmax, i = 1, i = imax

// The measured angle of a grid line at an edge: the angle between the
// tangent t along the edge and the vector e across it, pi/2 where either
// is shorter than 1.0e-6, else the arc cosine of t.e/(|t| |e|) limited to
// [-1, 1].
float measured_angle(Vec3 t, Vec3 e);

// The edge parameters of the grid (xyzst, rewritten on every call) and the
// targets of every edge whose modes ask for them; an edge with both modes
// 0 is skipped. A tangent, cross vector, normal or projected chord shorter
// than 1.0e-6 gives a right angle; cosines are limited to [-1, 1]. The
// crossing-line lengths of spacing mode 3 are heap scratch of one call.
// Needs imax >= 2 and jmax >= 2.
void angdel(const TargetRules& rules, ConstGrid g, EdgeParams e, EdgeTargets t, EdgeScratch w);

// The edge values of phi and psi and the spacing scales that pqcalc
// carries from one call to the next: the caller owns them, sets them
// before the first call of a phase (start_grape) and leaves them alone
// between calls.
struct GrapeEdges {
  View2<float> phis, psis;    // (idim, 2): phi and psi on the edges j = 1 and j = jmax
  View2<float> phit, psit;    // (jdim, 2): on the edges i = 1 and i = imax
  View2<float> dasks, daskt;  // spacing scales: the length given to the target derivative across the edge
};

// The usual start of a GRAPE phase: the edge values copied from the base
// controls on their edges, the spacing scales from the target spacings.
void start_grape(ConstControls base, ConstEdgeTargets t, const GrapeEdges& e, int imax, int jmax);

// How the edge values of one control function fade into the interior.
struct GrapeLaw {
  int law = 0;       // > 0 exponential, < 0 linear, 0: the edge contributes nothing
  float decay = 0;   // decay distance, in normalised index across the grid (0 to 1)
  float weight = 0;  // scale of the decayed term
};

// The settings of one edge.
struct GrapeEdge {
  GrapeLaw phi, psi;
  float expo_large = 0;  // spacing exponent while the first-cell spacing exceeds its target
  float expo_small = 0;  // spacing exponent otherwise
};

// One edge point as pqcalc hands it to a target rule: the grid's
// derivatives along the edge and across it, the point's targets and its
// carried spacing scale.
struct EdgeAim {
  int edge = 0;  // kEdgeJ1, kEdgeJmax, kEdgeI1 or kEdgeImax
  int m = 0;     // the point along the edge: i on the edges j, j on the edges i
  Vec3 along;    // derivative along the edge: one-sided at its ends, central inside
  Vec3 across;   // in: s (r(one line in) - r(edge)), s = +1 at j = 1 or i = 1 and -1 opposite;
                 // out: the derivative across the edge that the controls are to produce
  float angle = 0, delta = 0;  // the targets at the point
  float scale = 0;             // in/out: the carried spacing scale
};

// How pqcalc turns the targets of an edge point into the derivative that
// the grid line is to leave the edge with. pqcalc's own rule (no rule
// given): where the tangent, the cross derivative and their cross product
// are longer than 1.0e-6, the scale relaxes by rho towards scale (delta /
// |across|)^e and across becomes the tangent turned by the target angle
// about the normal of tangent and cross derivative, of the scale's length.
// Another rule does the same in its own way from the grid; it returns
// false at a point where it has no target, whose edge values then stay as
// they are.
class AimRule {
 public:
  virtual ~AimRule() = default;
  virtual bool aim(ConstGrid g, const GrapeEdge& set, float rho, EdgeAim& p) const = 0;
};

// The settings of pqcalc. The step factor a and step limit factor b are
// replaced by 0.1 when negative, in the caller's settings too.
struct GrapeSettings {
  std::array<GrapeEdge, 4> edge{};  // edges j = 1, j = jmax, i = 1, i = imax
  float w = 0;       // blend weight of the field: 1 or 0 (see pqcalc), in between a mix
  float a = 0.1f;    // step factor: a step is at most |change| min(omega, a)
  float b = 0.1f;    // step limit factor: and at most max(|value|, 1) min(omega, b)
  float rho = 0.02f;  // spacing-scale relaxation factor
  const AimRule* aim = nullptr;  // the target rule; none: pqcalc's own
  // The corner terms of the field from the edge values one point in from
  // each corner along its two edges, not from the corner points' own.
  bool inner_corners = false;

  // Exponential laws of unit weight for both functions on every edge,
  // fading over decay_j from the edges j = 1 and j = jmax and over decay_i
  // from i = 1 and i = imax, both spacing exponents of every edge set to
  // exponent, blend weight 0, a = b = 0.1 and rho = 0.02: the settings of
  // the bulb patches (0.4, 0.05, 0) and of the mesh utility.
  static GrapeSettings exponential(float decay_j, float decay_i, float exponent);
};

// One GRAPE update of the control functions of the current grid g:
//  - the edges in the order j = 1, j = jmax, i = 1, i = imax: at every
//    edge point where the tangent along the edge, the derivative across it
//    and their cross product are longer than 1.0e-6, the spacing scale
//    relaxes by rho towards scale (target spacing / first-cell spacing)^e,
//    and the edge values move towards the phi and psi that make the grid
//    line leave the edge at the target angle with the scale's length (with
//    a target rule in the settings: at every point where the rule has a
//    target, towards those that produce its derivative), by
//    sign(change) min(|change| min(omega, a), max(|value|, 1) min(omega, b));
//    a function whose law is 0 on the edge has its edge values reset to
//    the base controls there instead. The phi and psi aimed at are those
//    with which the grid, its line next to the edge moved to where the
//    target derivative puts it, solves its equations at the edge point,
//    taken with the differences of fixed;
//  - then phi and psi at every point: the base controls plus the
//    differences of the edge values from the base's own values on the
//    edges, faded into the interior by the laws and summed over the four
//    edges (corner terms once, each the mean of the two edges' values at
//    the corner weighted by their factors; with inner_corners the values
//    one point in from the corner). w = 1 adds that sum; w = 0 adds it scaled
//    once more by the edges' combined factor T = Fj + Fi - Fj Fi (Fj the
//    sum of the factors of the edges j = 1 and j = jmax at the point, Fi
//    that of the edges i), so that it dies out sooner.
// So a grid that solves its equations with its base controls and meets its
// targets (its own angles and first-cell spacings, with base controls from
// fixed on it) gets its base controls back and stays where it is.
// omega is the relaxation factor of the sweep; a negative value is
// replaced by 0.5, in the caller's variable too.
//
// Guard: an edge point whose target derivative has zero length (scale 0)
// or lies along the edge tangent (angle 0 or pi) makes the target cell
// degenerate and the targets would divide by zero; its edge values are
// kept as they were and the point is counted in the result.
Degenerate pqcalc(ConstGrid g, Controls c, ConstControls base, const GrapeEdges& e,
                  ConstEdgeTargets t, GrapeSettings& set, float& omega, EdgeScratch w);

}  // namespace shared
