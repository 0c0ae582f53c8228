// Grids on a surface network: evaluation of the network's bilinear surface
// at real-valued indices (u, v), the normalised arc-length parameters of
// a grid's four edges, and the algebraic start grid by transfinite
// interpolation in (u, v).
//
// A surface network is a ConstGrid: its imax and jmax are Nu and Nv, the
// point counts of the network in its two directions (both at least 2). A
// parameter pair (u, v) addresses it with u from 1 to Nu and v from 1 to
// Nv, fractional values lying between its points.
#pragma once

#include <type_traits>

#include "shared/grid.hpp"

namespace shared {

// The surface parameters of the points of a grid: real-valued indices into
// a surface network, laid out like the grid's x, y, z (same leading
// dimension); the accompanying grid gives the points in use.
template <class T>
struct UVOf {
  View2<T> u, v;

  operator UVOf<const T>() const  // NOLINT: implicit on purpose
    requires(!std::is_const_v<T>)
  {
    return {u, v};
  }
};
using UV = UVOf<float>;
using ConstUV = UVOf<const float>;

// The edge parameters of a grid: cumulative polygon length along each of
// its four edges divided by the edge's total length, 0 at the first point
// and 1 at the last (an edge at most 1.0e-6 long gets the uniform values
// (k - 1)/(n - 1)).
template <class T>
struct EdgeParamsOf {
  View2<T> sss;  // (idim, 2): column 1 along j = 1, column 2 along j = jmax; rows i = 1..imax
  View2<T> ttt;  // (jdim, 2): column 1 along i = 1, column 2 along i = imax; rows j = 1..jmax

  operator EdgeParamsOf<const T>() const  // NOLINT: implicit on purpose
    requires(!std::is_const_v<T>)
  {
    return {sss, ttt};
  }
};
using EdgeParams = EdgeParamsOf<float>;
using ConstEdgeParams = EdgeParamsOf<const float>;

struct Point {
  float x = 0, y = 0, z = 0;
};

// The network's surface at (u, v): u limited to at most Nu and then to at
// least 1, v likewise, the cell (min(Nu - 1, int u), min(Nv - 1, int v))
// and the bilinear blend of its four corners. At integer (u, v) the network
// point itself; at u = Nu the last cell with its far side. A parameter that
// is not a number counts as 1 (an infinite one is limited like any other),
// so that no index is ever formed from it.
Point xyzuv(ConstGrid net, float u, float v);

// The same at every point (i, j), i = 1..out.imax, j = 1..out.jmax, of the
// parameter arrays, written into out's points. Returns the number of
// parameters that were not a number (0 for sound parameters).
int xyzuv(ConstGrid net, ConstUV uv, Grid out);

// Edge parameters of the grid's four edges in space, in the order j = 1,
// j = jmax, i = 1, i = imax.
void xyzst(ConstGrid g, EdgeParams e);

// Edge parameters of the edges of a parameter grid of imax by jmax points,
// lengths measured in the (u, v) plane.
void uvst(ConstUV uv, int imax, int jmax, EdgeParams e);

// The interior of a parameter grid (i = 2..imax - 1, j = 2..jmax - 1) by
// transfinite interpolation from its four edges, each point at the
// crossing of the straight lines that join equal edge parameters. The
// edges are read and never changed.
void uvtfi(UV uv, int imax, int jmax, ConstEdgeParams e);

// The interior of a grid in space (i = 2..imax - 1, j = 2..jmax - 1) by
// the same interpolation from its four edges and their parameters e; the
// edges are read and never changed, and a grid of 2 points in a direction
// is its edges.
void xyztfi(Grid g, ConstEdgeParams e);

// The edge parameters of the grid (xyzst) into e, then its interior by
// xyztfi.
void algtfi(Grid g, EdgeParams e);

// The algebraic start grid on the network: from the edge values of u, v
// (the caller sets the four edges), the edge parameters in (u, v) (uvst),
// the interior (u, v) (uvtfi), every point onto the surface (xyzuv) and,
// in e on return, the edge parameters of the grid in space (xyzst). The
// grid's imax and jmax are those of the parameter grid. Returns the count
// of parameters that were not a number, as xyzuv.
int partfi(ConstGrid net, UV uv, Grid g, EdgeParams e);

}  // namespace shared
