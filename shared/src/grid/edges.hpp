// One of the four edges of a grid as the boundary routines walk it: its
// points m = 1..n along the edge, the grid lines parallel to it at a given
// number of steps into the grid, and the columns of the edge tables and
// work vectors that belong to it. Edge e = 0, 1, 2, 3 is j = 1, j = jmax,
// i = 1, i = imax.
#pragma once

#include "shared/grape.hpp"
#include "vec3.hpp"

namespace shared::grid_detail {

// Three work vectors holding one vector per edge point.
struct VecColumn {
  View1<float> x, y, z;
  void set(int m, V3 v) const {
    x(m) = v.x;
    y(m) = v.y;
    z(m) = v.z;
  }
  V3 get(int m) const { return {x(m), y(m), z(m)}; }
};

struct EdgeLine {
  bool along_i = true;  // an edge j = const, its points running in i; else i = const
  int line = 1;         // the j (or i) of the edge
  int n = 0;            // points along the edge
  int ncross = 0;       // points of the grid lines that cross it
  int s = 1;            // +1 on the edge of index 1, -1 on the opposite edge
  int k = 1;            // column of the edge tables

  // Point m of the grid line that lies `steps` lines into the grid.
  V3 at(ConstGrid g, int m, int steps = 0) const {
    const int c = line + s * steps;
    return along_i ? point(g, m, c) : point(g, c, m);
  }
  // Value of a field at edge point m.
  template <class T>
  T& of(View2<T> f, int m) const {
    return along_i ? f(m, line) : f(line, m);
  }
  // The edge-table column of the edge: the s-tables of j-edges, the
  // t-tables of i-edges.
  template <class T>
  View1<T> column(View2<T> tab_s, View2<T> tab_t) const {
    return (along_i ? tab_s : tab_t).column(k);
  }
  // Work vectors of the derivative along the edge and across it: i
  // derivatives in (xxi, yxi, zxi), j derivatives in (xet, yet, zet).
  VecColumn along(const EdgeScratch& w) const {
    return along_i ? VecColumn{w.xxi, w.yxi, w.zxi} : VecColumn{w.xet, w.yet, w.zet};
  }
  VecColumn across(const EdgeScratch& w) const {
    return along_i ? VecColumn{w.xet, w.yet, w.zet} : VecColumn{w.xxi, w.yxi, w.zxi};
  }
};

inline EdgeLine edge_line(int e, int imax, int jmax) {
  EdgeLine l;
  l.along_i = e < 2;
  l.n = l.along_i ? imax : jmax;
  l.ncross = l.along_i ? jmax : imax;
  l.k = e % 2 + 1;
  l.s = l.k == 1 ? 1 : -1;
  l.line = l.k == 1 ? 1 : l.ncross;
  return l;
}

// The tangent along the edge: one-sided at its ends, central inside.
inline V3 tangent(ConstGrid g, const EdgeLine& l, int m) {
  if (m == 1) return l.at(g, 2) - l.at(g, 1);
  if (m == l.n) return l.at(g, l.n) - l.at(g, l.n - 1);
  return 0.5f * (l.at(g, m + 1) - l.at(g, m - 1));
}

}  // namespace shared::grid_detail
