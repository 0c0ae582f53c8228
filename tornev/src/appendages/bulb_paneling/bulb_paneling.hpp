// The bulb's panel grid on the faired bulb database: per side an upper and
// a lower band of iobl stations from the nose to the tail, generated as
// four patches (bulbgrid) from the edges that bulbedge lays along the top
// centreline, the mid line (the wing-root slit when there is a wing), the
// bottom centreline and down the nose and tail sections; then the base
// network that closes the tail section (panbb).
//
// The grid of a side: rows 1 .. jobls(1) the upper band (row 1 on the top
// centreline), rows jobls(1) + 1 .. jobl the lower band (row jobl on the
// bottom centreline); the bands share no row: the mid line is stored twice,
// as two identical rows without a wing and as the two sides of the slit
// with one. Side 1 (port) lies on the database half whose top centreline
// is its last column, side 2 on the half whose top centreline is its first.
// Every point keeps its surface parameters (u, v), fractional (i, j)
// indices of the database.
#pragma once

#include <span>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "shared/grape.hpp"
#include "state.hpp"
#include "work/scratch.hpp"

namespace tornev::bulbpanel {

using appendage::Face;
template <class T>
using View3 = shared::View<T, 3>;

// The generated bulb grid of both sides, (iobl, jobl, 2) blocks.
struct BulbGrid {
  View3<float> x, y, z, u, v;
  int ni = 0, nj = 0;

  shared::Grid grid(int side) const {
    return {.x = x.slab(side), .y = y.slab(side), .z = z.slab(side), .imax = ni, .jmax = nj};
  }
  shared::UV uv(int side) const { return {u.slab(side), v.slab(side)}; }
  // Rows j0 .. j0 + n - 1 of a side as a patch of ni by n points (leading
  // dimension ni).
  Face band(int side, int j0, int n) const {
    const auto rows = [&](const View3<float>& a) { return shared::View2<float>(a.at(1, j0, side), ni, n); };
    return {{rows(x), rows(y), rows(z), ni, n}, {rows(u), rows(v)}};
  }
};

// mxblt .. mvbl of the layout.
BulbGrid generated_bulb(State& t);

// The faired bulb database, iibl by jibl (the full girth).
shared::ConstGrid faired_bulb(State& t);

// ------------------------------------------------------------ edges

// bulbedge's line buffers: nbd = max(iibl, jibl) and nbg = max(iobl, jobl,
// (iowg + 1)/2) points each.
struct EdgeWork {
  shared::View2<float> sarc, ttop;                        // (iibl, 2), (iobl, 2)
  shared::View1<float> x, y, z, s, w;                     // a database line (nbd)
  shared::View1<float> tline, tnew, tlow, r, a, b, c, v;  // stations of a line (nbg)
  shared::View1<float> gx, gy, gz, gw;                    // a section line's points (nbg)
};
EdgeWork edge_work(Scratch& sc, int iibl, int iobl, int nbd, int nbg);

// bulbedge: the edge rows 1, jobls(1), jobls(1) + 1 and jobl and the
// columns 1 and iobl of both sides (x, y, z, u, v); nothing else. With a
// keel the top lines are cut at its root's stations iiblkl and iiblkt; with
// a wing the mid lines are fitted to the wing root (ibwgle, ibwgte are
// set). Failed after a wing root that cannot be fitted failed the case
// (message).
[[nodiscard]] Step bulbedge(State& t, shared::ConstGrid db, const BulbGrid& g, const EdgeWork& w);

// ------------------------------------------------------------ patches

// bulbgrid's working arrays for patches of up to ni by nj points.
struct GridWork {
  shared::EdgeParams e;
  shared::Controls c, base, fixed, used;  // phi, psi; phib, psib; phif, psif; phiu, psiu
  shared::EdgeTargets targets;
  shared::GrapeEdges kept;
  shared::EdgeScratch w;
  shared::View1<float> weight;  // (ni): the blend weights of the columns
};
GridWork grid_work(Scratch& sc, int ni, int nj);

// The sweeps that a patch ran and the last residuals of each phase.
struct PatchRun {
  int itertm = 0, itergr = 0;
  shared::Residuals tm, grape;
};

// bulbgrid: one patch generated on the database from its edges: the
// algebraic start grid, int(15 sqrt(n)) Thomas-Middlecoff sweeps, int(10
// sqrt(n)) GRAPE iterations steering the angles and first-cell spacings at
// the long edges (j = 1, jmax) toward dsj (j = 1 at i = 1 and imax, then
// jmax at i = 1 and imax), blended near the short edges toward the
// controls of the grid the Thomas-Middlecoff phase left. Prints the two
// residual lines. A patch of fewer than 3 points across a direction keeps
// its start grid and prints its lines with residuals 0.
PatchRun bulbgrid(shared::Printer& out, shared::ConstGrid db, const Face& patch, const Quad<float>& dsj,
                  const GridWork& w);

// ------------------------------------------------------------ layout

// The bulb and wing sizes and junction indices that the bulb paneling and
// the bulb-wing fairing rely on: the bulb's segment counts (each 0 or at
// least 2, iobl at least 2, bands of at least 2 rows), the keel root's
// stations in order, the wing root's stations in order on each side at the
// slit columns of the bulb's column table, and a wing database of an odd
// section count and an even span count. A failure names the values and
// stops the run.
void check_layout(State& t);

}  // namespace tornev::bulbpanel
