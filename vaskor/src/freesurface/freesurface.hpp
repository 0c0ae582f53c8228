// Internal routines of the free-surface condition: the Froude regime that
// picks the normal and edge options, the polynomial fit at a waterline edge,
// and the stages of upwndp (the upwind pressure stencil of one grid
// direction, its composition into the row of a free-surface panel, and the
// row's completion into the panel's singularity relation).
#pragma once

#include <cmath>

#include "state.hpp"

namespace vaskor::freesurface {

// Froude number on the boat length at or below which the zero-speed options
// (inrmzero, iedgzero) apply; above it the finite-speed ones.
inline constexpr float kFroudeZero = 0.0099f;

// Whether the run is in the zero regime: Fn = sqrt(uboat^2 / (xlboat grav)).
inline bool zero_regime(const State& s) {
  const auto& c = s.case_;
  const float fn = std::sqrt(c.uboat * c.uboat / (c.xlboat * c.grav));
  return std::abs(fn) <= kFroudeZero;
}

// ---------------------------------------------------------------- polytr

// What polytr made of its arguments.
enum class FitStatus {
  made,      // w(1..count) hold the weights
  none,      // nothing to fit (n < 2, n > limup2 or no mode): w(1..n+1) are zero
  singular,  // the fit matrix is singular (info of the factorisation or the
             // inversion) or two positions coincide: w(1..n+1) are zero
};

struct PolyFit {
  FitStatus status = FitStatus::none;
  int count = 0;                  // weights written
  int info = 0;                   // LAPACK status when singular (0: coinciding positions)
  const char* routine = nullptr;  // "sgetrf" or "sgetri" when info is not 0
};

// First-derivative weights at x(1) of a one-sided stencil x(1..n) whose last
// point is moved onto the waterline edge xedge: averaged over the nested
// leading sub-stencils of min(n, limup1) to n points (first mode, lfitn),
// or with the unmoved last point appended as point n + 1 and a full power
// fit through all n + 1 nodes in place of the longest sub-stencil (second
// mode, lfitn1, when n < limup2). x comes back as it went in. w needs at
// least n + 1 entries.
PolyFit polytr(R1& x, R1& w, int n, int limup1, int limup2, float xedge, bool lfitn, bool lfitn1);

// ---------------------------------------------------------------- upwndp

// One grid direction of the pressure stencils: xsi walks through sides 2
// (first walk, sign +1) and 4 (second walk, sign -1), zeta through 3 and 1.
struct PressureDirection {
  const R1& flow;         // ubar or wbar: the basis flow along the direction
  int ahead, behind;      // the sides of the first and of the second walk
  const char* edge_name;  // the message name of its transverse-edge point
  const char* line;       // "xsi" or "zet"
};

PressureDirection pressure_xsi(const State& s);
PressureDirection pressure_zeta(const State& s);

// The stencil of one direction of a free-surface panel: points 1..npts
// (point 1 the panel itself), and point npts + 1 the transverse-edge point
// when the transverse edges close the pressure stencils (edgcps).
struct PressureStencil {
  explicit PressureStencil(int capacity);

  int capacity;
  int npts = 0;
  I1 kpts;
  R1 xpts, wpts, ualong;
  L1 usepln, useedg;
  int kpedg = 0, nsedg = 0;  // transverse-edge point met by the walk
  float xedg = 0.0f;
  bool iswetc = false, isdryt = false, isauto = false;
  int kfswl = 0, nsfwl = 0, kbwl = 0, nsbwl = 0;
  float xwl = 0.0f;
  float rwval = 0.0f, rdval = 0.0f;
  float wplain = 0.0f, wwetch = 0.0f, wdrytr = 0.0f;
  float ywl = 0.0f, pwl = 0.0f;
  // Scratch of the one-sided fits: positions and weights handed to lgrnge,
  // and the weights of the plain and of the edge-closed stencil by point.
  R1 fit_x, fit_w, plain_w, edge_w;

  bool at_waterline() const { return iswetc || isdryt || isauto; }
};

// The largest walk length of the run: limup2 with the radiation option,
// else the largest damping code of the free-surface panels.
int longest_walk(const State& s);

// Builds the stencil of direction d of free-surface panel k; false when the
// direction contributes nothing to the row. Stops the run on a transverse
// edge or a waterline condition that the stencil cannot take.
bool pressure_stencil(State& s, const PressureDirection& d, int k, PressureStencil& st);

// The row of the free-surface panel being processed: a coefficient and a
// marker per body-panel doublet and per edge doublet, and a constant.
struct Row {
  R1 dub;
  I1 dubset;
  R2 edg;
  I2 edgset;
  float rhs = 0.0f;

  // Gives false when the memory cannot be had.
  bool allocate(const State& s);
  void clear();
  void add(int m, float c) {
    dubset(m) = 1;
    dub(m) += c;
  }
  void add_edge(int m, int side, float c) {
    edgset(m, side) = 1;
    edg(m, side) += c;
  }
};

// What one upwndp call reads for every panel: the velocity-contribution
// lists of every body panel projected on its own basis-flow velocity (the
// copy and upwind lists of the free-surface panels, which alone have them).
struct Projections {
  R2 vdbp, vdbq, vdbpu, vdbqu, vdbpc, vdbqc;
  R1 qsq, vtrn;
  float frfac = 0.0f;   // uboat^2 / grav
  float lagfac = 0.0f;  // 1 when the vertical gradient is taken from solution 1

  // Gives false when the memory cannot be had.
  bool allocate(const State& s);
};

// The working data of one thread of upwndp: the row of the panel it is
// processing, and the call's projections.
struct UpwndpWork {
  Row row;
  const Projections& p;
};

// Adds the stencil of direction d of panel k to the row.
void compose_row(State& s, UpwndpWork& w, const PressureDirection& d, PressureStencil& st, int k);

// Completes the row of panel k with its own vertical doublet gradient and
// the onset flow and stores it as the panel's singularity relation.
void store_relation(State& s, UpwndpWork& w, int k);

}  // namespace vaskor::freesurface
