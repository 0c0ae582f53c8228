// Internal routines of the influence matrix and the linear solution: the
// flat-panel influence kernels, the columns of the Dirichlet and Neumann
// networks, the blocked iterative solve, the renumbering of a system for the
// second solution and the checks that guard the system's indices.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "state.hpp"

namespace vaskor::matrix {

// A field point in single precision.
struct Point {
  float x = 0, y = 0, z = 0;
};

// The scratch rows of one thread of aicmat, reused for every control point
// it takes: the doublet row (kpan) and the source row (nsing), the velocity
// rows of the Neumann networks, and per-panel distances and far-field masks
// of one field point.
struct InfluenceWork {
  R1 dub, sig;                 // (kpan), (nsing)
  R1 dubx, duby, dubz;         // (kpan) doublet velocities
  R1 sigx, sigy, sigz;         // (nsing) source velocities
  R1 size2;                    // (kpan) (smp + smq) squared
  R1 r2, zeta, r;              // (kpan) squared, normal and plain distance
  A1<std::uint32_t> farmask;   // (kpan) all ones for a far-field pair
};

// The solid angle h (signed as the panel normal) and the side sum G of the
// source potential of panel k seen from p, the four-side formulas of a flat
// quadrilateral; zeta is the signed distance of p from the panel's plane.
struct NearPotential {
  float h = 0, g = 0, zeta = 0;
};
NearPotential near_potential(const State& s, const R2& sides, int k, Point p, bool source);

// The velocity (x, y, z) that a unit doublet and a unit source on panel k
// induce at p, 4 pi times the gradient of the potential coefficients, from
// the four-side formulas.
struct NearVelocity {
  float dx = 0, dy = 0, dz = 0;
  float sx = 0, sy = 0, sz = 0;
};
NearVelocity near_velocity(State& s, const R2& sides, int k, Point p, bool source);

// The image evaluations of a field point: signs (g, s) in the order of the
// loops, g = +1 then -1 with ground-plane images, s = +1 then -1 with
// symmetry-plane images.
struct Image {
  float g = 1, s = 1;
};
int images(const State& s, Image out[4]);

// The field point of control point i in image (g, s).
Point field_point(const State& s, int i, Image im);

// Whether network m carries sources (types 1 to 3) and doublets (types 1 to
// 4, 11 and 12).
inline bool has_source(int type) { return type >= 1 && type <= 3; }
inline bool has_doublet(int type) { return (type >= 1 && type <= 4) || type == 11 || type == 12; }

// Adds the doublet entries of every folded wake column of row `row` (a
// doublet row of kpan entries) to its upper shedding panel and subtracts
// them from its lower one.
void fold_wakes(const State& s, R1& row);

// The column of control point i: potentials (networks of types 1 to 3) or
// normal velocities (type 4), from the side lengths (kpan, 4) of every panel.
void drchlt(State& s, const R2& sides, InfluenceWork& w, int i);
void neuman(State& s, const R2& sides, InfluenceWork& w, int i);

// A relation panel: its source follows from doublet strengths.
inline bool relation_panel(const State& s, int k) {
  const int code = s.transp.ivnrm(k);
  return k <= s.nets.kpfs || (code >= 1 && code <= 2);
}

// The unknown u of a term of `routine`: stops the run when it is no unknown
// of the current solution (0 or above ksing), naming the panel and side.
int unknown_of(State& s, int u, std::string_view routine, int k, int side = 0);

// A denominator of `routine` that is zero, or so small (or not a number)
// that its reciprocal is no finite number, stops the run, naming the panel.
void nonzero(State& s, float d, std::string_view routine, std::string_view what, int k);

// The edge stencil of side ns of panel k and the grid tangent at its edge
// point: the xsi stencil for sides 2 and 4, the zeta stencil for 1 and 3.
struct EdgeSide {
  const EdgeStencilSet& st;
  float tx, ty, tz;
};
EdgeSide edge_side(const State& s, int k, int ns);

// The adjacent-surface group of side ns of panel k; a side without one
// stops the run (its weight sum says it has one).
int edge_group(State& s, int k, int ns);

// The image sign of an adjacent-surface member's sign field: -1 for a
// negative value, else +1.
inline float image_sign(int field) { return field < 0 ? -1.0f : 1.0f; }

// The columns of a block of the dense factorisation, and of a tile of its
// updates: on the sample yacht's 4,024 unknowns as fast as 128 or 256 on
// one thread and on four, with 21 tiles for the threads to share.
inline constexpr int kFactorBlock = 192;

// LU factorisation with partial pivoting of the n by n matrix a (leading
// dimension lda) in place, in blocks, on up to `threads` threads: the
// factors, the 1-based pivots and the status of LAPACK's getrf (0, or k > 0
// for the first exact zero pivot), the same bytes at any thread count
// while the library runs each call on its calling thread alone
// (shared::lapack::use_one_thread(), as the program has it).
int factor(int threads, int n, float* a, int lda, int* ipiv);

// Steps that every tile of kFactorBlock columns of a factorisation takes
// before the factorisation's own (the update of a system's columns from
// factors made before them): step(first, width, s) on the tile of columns
// first .. first + width - 1 for s = 1 to count in order, each tile on its
// own, while other tiles may be anywhere in theirs.
struct TileSteps {
  int count = 0;
  std::function<void(int first, int width, int s)> step;
};

// The same for the rows by n matrix a of at least as many rows as columns:
// the factors and pivots of getrf on it (n pivots, rows of the whole
// matrix), on the same fixed blocks; each tile of the columns first takes
// the steps `before`.
int factor(int threads, int rows, int n, float* a, int lda, int* ipiv, const TileSteps& before = {});

// The solve of the current system through the factors of the columns that
// the run's two systems share (matrix/shared_solve.cpp): -1 when the system
// takes the full factorisation instead, else the status of the
// factorisation (0, or the first exact zero pivot in the solve's order)
// with the solution in xrhs on 0.
int shared_solve(State& s);

// A dense system of order n as the solver holds it: amat transposed
// (column e is equation e, leading dimension lda), and x, the right-hand
// side, to be overwritten by the solution.
struct DenseSystem {
  int n = 0, lda = 0;
  const float* amat = nullptr;
  float* x = nullptr;
};

// The solve of system a through the factors f of its shared columns, the
// f.count unknowns first in f.order: factors them first when f holds none
// (the first system), else checks every equation's shared coefficients
// against those the factors were made from. -1 when they differ (x as it
// was), else the status as shared_solve(State&) gives it.
int shared_solve(const DenseSystem& a, int threads, SharedFactor& f);

// The blocked iterative solve of the current system: 0 with the solution
// in xrhs, 1 when it diverges or does not converge.
int icbgsi(State& s);

// Turns the system of solution 1 into the numbering of solution 2 in place.
void premat2(State& s);

}  // namespace vaskor::matrix
