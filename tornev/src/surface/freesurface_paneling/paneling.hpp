// The free-surface networks generated on the water surface by elliptic grid
// generation with boundary control: the steps that panfs runs on each side.
//
// A side is an iofs by jofs grid, i fastest: i runs from the aft edge
// (i = 1, behind the stern) along the hull to the forward edge (i = iofs,
// ahead of the bow), j from the inner row on the hull waterline (j = 1) to
// the outer boundary (j = jofs); inner-row point i meets hull-waterline
// point iofs + 1 - i. Side 1 is port, side 2 starboard, and sgn = 2 side - 3
// turns z outward on both. The grid equations are those of
// shared/controls.hpp, their control functions phi and psi (P and Q here)
// laid out like the grid.
//
// Edge tables follow the kernel's layout (shared/grape.hpp): (iofs, 2) for
// the inner row (column 1) and the outer row (column 2), (jofs, 2) for the
// aft edge (column 1) and the forward edge (column 2).
#pragma once

#include <array>
#include <span>

#include "surface/freesurface_edges/edges.hpp"
#include "shared/controls.hpp"
#include "shared/grape.hpp"
#include "shared/records.hpp"
#include "shared/relaxation_ramp.hpp"
#include "shared/uvsolv.hpp"
#include "state.hpp"

namespace tornev::fspanel {

// ------------------------------------------------------------ relaxation sweep

// One point Gauss-Seidel sweep of the grid equations over the interior,
// moving each point in x and z only (y, the elevation, is held): j outer
// and i inner, i ascending when iter mod 4 is 1 or 3, j ascending when it
// is 1 or 2. Each point's step is the Newton step on its own x and z of
//   alpha (c_xixi + P c_xi) - 2 beta c_xieta + gamma (c_etaeta + Q c_eta) = 0
// with the damping 0.5 |P| min(|P|/2, 1) added to the xi weights (Q alike
// to the eta ones), so that no neighbour weighs negative; the metrics come
// from all three coordinates; the point moves by omega times the step.
// Residuals: with rho the squared step (before omega) over the smallest
// squared distance from the moved point to its four neighbours, resrms =
// sqrt(sum rho)/((imax - 2)(jmax - 2)) and resmax = sqrt(max rho).
//
// Guards: a point whose neighbours coincide (the denominator is 0) takes
// no step, nor does one whose step is not finite; a point at zero distance
// from a neighbour adds nothing to the residuals. A grid without interior
// points gives residuals 0.
shared::Residuals xyzslv(shared::Grid g, shared::ConstControls c, float omega, int iter);

// ------------------------------------------------------------ control functions

// How the edge values of one control function fade into the interior: the
// linear law max(0, min(1, 1 - d/distance)) of the normalised arc length d
// from the edge, times the weight.
struct Fade {
  float distance = 0.125f;
  float weight = 1.0f;
};

// The settings of one edge: the fades of P and Q, and the exponents of the
// spacing feedback while the first cell is longer than its target and
// otherwise.
struct SurfaceEdge {
  Fade p, q;
  float expo_large = 0, expo_small = 0;
};

// The settings of pqsurf, edges in the kernel's order (inner row, outer
// row, aft edge, forward edge).
struct SurfaceGrape {
  std::array<SurfaceEdge, 4> edge{};
  float pqrlx = 0.1f;  // a kept value moves at most this fraction (and omega) of its change
  float pqlim = 0.1f;  // and at most this (and omega) times the larger of its magnitude and 1
  float dsrlx = 0.02f;  // relaxation of the spacings in use

  // The values of the free-surface paneling: P fades over 0.25 from the
  // inner row, everything else over 0.125; exponents 0.
  static SurfaceGrape panfs();
};

// The normalised arc lengths of the current grid's lines, recomputed on
// every call: along i on every j-line, along j on every i-line, and the
// lines' total lengths.
struct LineLengths {
  shared::View2<float> along_i, along_j;  // (idim, jmax)
  shared::View1<float> jline;             // (jmax): length of j-line j
  shared::View1<float> iline;             // (imax): length of i-line i
};

// One update of the control functions of a side. At every edge point where
// the tangent along the edge, the one-sided step across it and their cross
// product are longer than 1.0e-6 the spacing in use relaxes, the step is
// replaced by the one with the target angle and the spacing in use, and the
// kept values (kept.phis, psis on the rows, phit, psit on the aft and
// forward edges) take one limited step toward the P and Q with which the
// grid equations hold there (one-sided second differences along and across
// the edge). Then P and Q everywhere: the base plus the Boolean sum of the
// kept values' increments over the base, faded by the linear laws of the
// normalised arc length, with the corners from the kept values that meet
// there. kept.dasks, daskt are the spacings in use. Needs imax, jmax >= 3.
//
// Guards: an edge point whose target cell is degenerate (a target angle of
// sine 0 or a spacing in use of 0 make it so) is not usable: its kept
// values and spacing in use stay, and its neighbours see its one-sided
// step; a target that is not finite is not stepped to. A line of zero
// length has normalised lengths 0. An edge whose first cell across has no
// length at one of its ends (the lines of that end fan out of one point,
// as behind a stern that ends in a line) is not steered at all: its kept
// values stay. Nothing that is not finite enters P, Q or the kept values
// from a finite grid.
void pqsurf(shared::ConstGrid g, shared::Controls c, shared::ConstControls base, const shared::GrapeEdges& kept,
            shared::ConstEdgeTargets targets, const SurfaceGrape& set, float omega, shared::EdgeScratch w,
            const LineLengths& lengths);

// The limited step of a kept value toward its target: the change times r1,
// at most r2 times the larger of the value's magnitude and 1.
float limited_step(float value, float target, float r1, float r2);

// ------------------------------------------------------------ edge targets

// The hull waterline behind the inner row: the hull-database i-parameter
// of each waterline point (point 1 at the bow) and the database's count
// of i-lines, whose last is the transom; empty without a hull grid.
struct HullWaterline {
  shared::View1<const float> xsi;
  int iihl = 0;
  bool transom = false;  // the hull ends in a transom of breadth, not a post
};

// The targets of the inner row and the outer row of one side (t.angles,
// t.deltas; the aft and forward edges are angdel's) and the angles of the
// reference grid (anglei, (idim, 2)). The spacings run from this side's
// corner cells at the ends, in between along the mean of both sides'
// corner cells, smoothed. On the inner row the grid lines leave the hull
// at right angles between a stern region and a bow region and take the
// directions of the aft and forward edges inside them, each target fitted
// to the surface (the first cell's rise, the spacing's length, corrected
// along the vertical v); the end angles are the current corners', spread
// into the row. On the outer row the lines aim at their inner-row point,
// relaxed halfway toward a right angle away from the ends over the blend
// lengths (normalised arc length) from the aft and forward ends. s holds
// the normalised arc lengths of the two rows.
//
// Guards: a zero mean corner cell takes this side's own corner cell's
// direction; a fit to a spacing of 0 leaves its vector as it was; a
// zero-length segment counts in none of the region and weight tests.
// A point between the regions that blends with both stops the run with
// "error in angfsf: iwgtaft(i).ne.0.and.iwgtfwd(i).ne.0".
struct Blend {
  float aft = 0.25f, fwd = 0.25f;
};
void angfsf(shared::Printer& out, shared::ConstGrid g, shared::ConstGrid other, int side, shared::View2<const float> s,
            shared::EdgeTargets t, shared::View2<float> anglei, HullWaterline wl, Blend blend, shared::EdgeScratch w,
            fs::Vertical v);

// ------------------------------------------------------------ base control functions

// The reference grid of a side: each i-line a cubic Hermite curve in the
// horizontal plane from its inner-row point to its outer-row point, leaving
// and reaching the rows at the angles angfs (from the rows' tangents, in
// the mirrored plane (x, sgn z)), its points placed by arc length along it
// after the base distribution blended from the aft and forward edges'
// (e.ttt), stretched so that the end cells are dsio, each keeping the y of
// the input point. A line whose end points coincide in plan, whose curve
// has no length or whose base distribution has a zero end interval keeps
// the input line.
void inout(shared::ConstGrid g, int side, shared::Grid reference, shared::ConstEdgeParams e,
           shared::View2<const float> angfs, shared::View2<const float> dsio);

// The exact controls of a reference grid mean nothing where its cells are
// folded or slivers (lines that leave one inner-row point in the same
// direction): every point next to a reference cell whose plan area, in the
// grid's sense, is at most 1.0e-3 of its longer diagonal squared takes the
// Thomas-Middlecoff controls tm instead.
void keep_regular(shared::ConstGrid g, shared::ConstGrid reference, shared::Controls c, shared::ConstControls tm);

// P and Q blended along every j-line by its normalised arc length t from
// the inner row: (1 - t) c + t tm, so that the inner row keeps c and the
// outer row takes tm. A line of zero length keeps c.
void pqblnd(shared::ConstGrid g, shared::Controls c, shared::ConstControls tm);

// ------------------------------------------------------------ the driver's steps

// Every interior point of both sides lifted onto the elevation along the
// boat's vertical; the four boundary lines stay.
void lift_interior(fs::Surface g, fs::Vertical v);

// The GRAPE iterations of a grid: int(15 sqrt(imax jmax)) of them, the
// relaxation factor ramping from 0.25 by the factor 2^(1/nramp) over the
// first nramp = int(niter/10), just under 0.5 from then on.
struct Schedule : shared::RelaxationRamp {
  int niter = 0;
};
Schedule grape_schedule(int imax, int jmax);

// Behind a transom: the inner row of both sides onto the hull grid's
// waterline row (myhl, its point iohl + 1 - i) along the vertical, and
// the change carried along the lines by irsfs over half the wave length of
// the boat speed (at least half the boat length), measured from the stern
// along the aft edge, in grid lines. Its scratch of 6 jofs words from
// nwbase + 1 beyond the work array stops the run with the case's "not
// enough memory to call irsfs".
void pin_to_transom(State& t, fs::Surface g, fs::Vertical v);

// ------------------------------------------------------------ transom

// The six work vectors of one line (jofs values each).
struct LineWork {
  shared::View1<float> w1, w2, w3, w4, w5, w6;
};

// The change of each side's inner row, where it stands off the elevation
// by more than 1.0e-6 xlboat, carried along its j-line: the displacement
// solves d - kappa d'' = 0 over the line's horizontal arc length, measured
// in units of the line's mean cell, from its full value at the inner row
// to 0 at the outer row, and every inner point of the line moves by it
// along the vertical v. Sides 1 to nside, run on the shared iside (left at
// nside + 1). A point next to a zero-length cell holds.
void irsfs(State& t, fs::Surface g, float kappa, fs::Vertical v, LineWork w);

}  // namespace tornev::fspanel
