// The panel grids of the lifting appendages on their databases: both faces
// of forward rudder, keel and rudder (setfoils), both sides of the wing
// (setwings), the edge points of either by one scheme (foilinit,
// winginit), the elliptic smoothing of one face (foilgrid), and the working
// copies of the bulb and wing databases, faired against each other at the
// wing root (bulbwing, fairblwg).
//
// Foil grids in the work array (the layout's names, io by jo per face,
// face 2 right behind face 1, so that face 1's pointer addresses an (io,
// jo, 2) block): mx<c>t, my<c>t, mz<c>t the grid as generated on the
// current database, mu<c>, mv<c> its surface parameters, mx<c>, my<c>,
// mz<c> the grid in global axes, c = fr, kl, rd. In each face i runs from
// the leading edge (1) to the trailing edge (io), j from the root (1) to
// the tip (jo); face 1 lies on database i = m .. 1, face 2 on m .. ii, m =
// (ii + 1)/2 the leading edge, and both faces share their leading-edge
// column. u, v are the fractional (i, j) indices of the database point
// under a grid point: x, y, z = shared::xyzuv(database, u, v).
#pragma once

#include <cstdint>
#include <string_view>

#include "outcome.hpp"
#include "shared/controls.hpp"
#include "shared/grid.hpp"
#include "shared/records.hpp"
#include "shared/surface.hpp"
#include "shared/uvsolv.hpp"
#include "state.hpp"
#include "work/scratch.hpp"

namespace tornev::appendage {

template <class T>
using View3 = shared::View<T, 3>;

// ------------------------------------------------------------ smoothing one face

// A face grid on its database: grid.imax by grid.jmax points and their
// surface parameters (u, v), fractional (i, j) indices of the database. i
// runs chordwise from the leading edge, j spanwise from the root. The
// views' leading dimension may exceed imax (a block of a larger array).
struct Face {
  shared::Grid grid;
  shared::UV uv;
};

// foilgrid's working arrays, supplied by the caller: the controls (at least
// imax by jmax) and the edge parameters ((imax, 2) and (jmax, 2)). Their
// contents on entry do not matter; nothing in them is used after the call.
struct SmoothingWork {
  shared::Controls c;
  shared::EdgeParams e;
};

// What a smoothing ran: its sweep count and the last sweep's residuals
// (0 when no sweep ran).
struct Smoothing {
  int itertm = 0;
  shared::Residuals res;
};

// foilgrid: one face smoothed by elliptic generation on its database. The
// Thomas-Middlecoff controls of the face's own edges (tandm), then itertm =
// int(15 sqrt(imax jmax)) point Gauss-Seidel sweeps of the surface
// parameters (uvsolv), the relaxation factor rising geometrically from
// 0.375 to 0.75 over the first int(0.1 itertm) sweeps; x, y, z of every
// moved point are re-evaluated on the database. Edge points (x, y, z, u,
// v) never change. Prints " itertm,resrms,resmax=" with the count and the
// last residuals, "(a,i5,2e13.5)". An empty face (itertm 0) prints
// nothing; a face of fewer than 3 points across a direction has no
// interior: no sweep runs and the line carries residuals 0.
Smoothing foilgrid(shared::Printer& out, shared::ConstGrid db, const Face& f, const SmoothingWork& w);

// ------------------------------------------------------------ placing

// netfloat: the first from.imax by from.jmax points of a generated network
// copied into to, and the copy turned by the case's heel, then its trim,
// then shifted by its sink (each only when it is not 0.0), about the
// reference point. The bulb, its base and the wing are placed so, side 1
// before side 2.
void netfloat(const State& t, shared::ConstGrid from, shared::Grid to);

// ------------------------------------------------------------ the foils' arrays

// The arrays of one foil's grids, both faces in (io, jo, 2) blocks.
struct FoilGrids {
  shared::ConstGrid db;  // ii by ji
  View3<float> xt, yt, zt, u, v;
  View3<float> x, y, z;
  int io = 0, jo = 0;

  // Face k (1 or 2) as generated, with its parameters.
  Face face(int k) const {
    return {{xt.slab(k), yt.slab(k), zt.slab(k), io, jo}, {u.slab(k), v.slab(k)}};
  }
  // Face k in global axes.
  shared::Grid global(int k) const { return {.x = x.slab(k), .y = y.slab(k), .z = z.slab(k), .imax = io, .jmax = jo}; }
};

// The grids of one foil of the table: its database at the current
// attitude, its grid as generated with its parameters, and in global axes.
FoilGrids foil_grids(State& t, const Appendage& f);

// ------------------------------------------------------------ edge points

// The line buffers of foilinit and winginit: a database line (nd points:
// at least a half section and a spanwise line) and a grid line (ng, at
// least a half row and a column), each with its points, an index and a
// parameter.
struct EdgeWork {
  shared::View1<float> x, y, z, w, s;       // nd
  shared::View1<float> gx, gy, gz, gw, gs;  // ng
};
EdgeWork edge_work(Scratch& sc, int nd, int ng);

// The spacings of a foil or the wing.
struct EdgeSpacings {
  Quad<float> dsi;  // chordwise end intervals of the normalised rows: root LE, root TE, tip LE, tip TE
  Quad<float> dsj;  // spanwise factors over (jo - 1): LE root, LE tip, TE root, TE tip
  float area = 0;   // the wetted area, the scale of the automatic spanwise spacing
};

// foilinit: the edge points of both faces of a foil (rows j = 1 and jo,
// columns i = 1 and io, x, y, z, u, v) on its database; nothing else is
// written. A database section of no length or a tip at the transverse
// distance of its root fails the case (message naming the foil) and
// returns Step::failed.
[[nodiscard]] Step foilinit(State& t, std::string_view name, const FoilGrids& g, const EdgeSpacings& sp,
                            const EdgeWork& w);

// One side of the wing as winginit fills it: the iowg by jowg grid (iowg
// odd) wrapped like the database, i = 1 the trailing edge of half 1, (iowg
// + 1)/2 the leading edge, iowg the trailing edge of half 2, j = 1 the
// root; and its sections in the database, root to tip by step (-1 or +1).
struct WingSide {
  shared::Grid g;
  shared::UV uv;
  int root = 0, tip = 0, step = 0;
};

// winginit: the edge points of one side of the wing, both halves: the
// rows j = 1 and jowg and the columns 1, (iowg + 1)/2 and iowg. Fails as
// foilinit does.
[[nodiscard]] Step winginit(State& t, shared::ConstGrid db, const WingSide& side, const EdgeSpacings& sp,
                            const EdgeWork& w);

// ------------------------------------------------------------ bulb-wing fairing

// One side's halves as fairblwg takes them: the bulb half (iibl by n,
// column 1 the outer edge at the top centreline, n the centre column at
// the bottom) and the wing half (iiwg by m, iiwg odd, column 1 the root, m
// the tip; i = 1 the lower trailing edge, (iiwg + 1)/2 the leading edge),
// the last column of the bulb's upper part and the first of its lower part
// (the slit between them holds the root), and the bulb stations of the
// root's leading and trailing edges.
struct FairSide {
  shared::Grid bulb, wing;
  int jbu = 0, jbl = 0, ile = 0, ite = 0;
};

struct Line {
  shared::View1<float> x, y, z;
};

// fairblwg's buffers, n points each: n at least the largest of
// (iiwg + 1)/2, m, the bulb half's columns + 1 and iibl.
struct FairWork {
  Line pu, pl, nu, nl, du, dl, ju, jl, ku, kl, poly, out;
  shared::View1<float> su, sl, tu, tl, sigu, sigl, uu, ul, s, t;
};
FairWork fair_work(Scratch& sc, int n);

// fairblwg: the halves faired in place. On every chord station the root
// points of its upper and lower spanwise lines move out along them to a
// common spanwise position (the larger of the two in a frame turned about
// x toward the lines' quarter span), the tip and the leading- and
// trailing-edge lines staying; the bulb sections strictly between ile and
// ite follow the root's shifts along the junction lines, the outer edge
// and the centre column staying.
void fairblwg(const FairSide& s, const FairWork& w);

}  // namespace tornev::appendage
