// Small owning networks, fields and edge tables for the grid kernel tests.
#pragma once

#include <functional>

#include "shared/array.hpp"
#include "shared/grape.hpp"
#include "shared/grid.hpp"
#include "shared/surface.hpp"

namespace gridtest {

using shared::Array;

// Indices run from 1 to idim and 1 to jdim. The fill gives every element a known value before a
// kernel writes to it.
inline Array<float, 2> field(int idim, int jdim, float value = 0.0f) {
  Array<float, 2> a;
  a.allocate(idim, jdim);
  a.fill(value);
  return a;
}

// x, y, z of idim by jdim points.
struct Net {
  Array<float, 2> x, y, z;
  Net(int idim, int jdim) : x(field(idim, jdim)), y(field(idim, jdim)), z(field(idim, jdim)) {}
  // Every point from f(i, j).
  Net(int idim, int jdim, const std::function<shared::Point(int, int)>& f) : Net(idim, jdim) {
    // The delegated constructor has already allocated the three arrays, so set can write to them.
    for (int j = 1; j <= jdim; ++j)
      for (int i = 1; i <= idim; ++i) set(i, j, f(i, j));
  }
  void set(int i, int j, shared::Point p) { x(i, j) = p.x, y(i, j) = p.y, z(i, j) = p.z; }
  shared::Point at(int i, int j) const { return {x(i, j), y(i, j), z(i, j)}; }
  // The views refer to this net's arrays, so the net must outlive the grid. An imax or jmax below
  // the allocated size selects the points from (1, 1) on; nothing here checks that they fit.
  shared::Grid grid(int imax, int jmax) { return {x.view(), y.view(), z.view(), imax, jmax}; }
  // The extents of x stand for y and z too, since the constructors size all three alike.
  shared::Grid grid() { return grid(static_cast<int>(x.extent(1)), static_cast<int>(x.extent(2))); }
};

// The plane grid of unit spacing: point (i, j) at (i, j, 0).
inline Net plane(int imax, int jmax) {
  return Net(imax, jmax, [](int i, int j) {
    return shared::Point{static_cast<float>(i), static_cast<float>(j), 0.0f};
  });
}

// Surface parameters u(i, j) = i, v(i, j) = j.
struct Params {
  Array<float, 2> u, v;
  Params(int idim, int jdim) : u(field(idim, jdim)), v(field(idim, jdim)) {
    for (int j = 1; j <= jdim; ++j)
      for (int i = 1; i <= idim; ++i) u(i, j) = static_cast<float>(i), v(i, j) = static_cast<float>(j);
  }
  shared::UV view() { return {u.view(), v.view()}; }
};

// Column 1 or 2 picks one of two opposite edges: Edges(5, 4) holds sss as 5 by 2 and ttt as 4 by
// 2. The default -9 cannot be mistaken for a fraction of arc length between 0 and 1.
struct Edges {
  Array<float, 2> sss, ttt;
  Edges(int idim, int jdim, float value = -9.0f) : sss(field(idim, 2, value)), ttt(field(jdim, 2, value)) {}
  shared::EdgeParams view() { return {sss.view(), ttt.view()}; }
};

// Tests pass a nonzero value such as -7 to show that a kernel overwrote every point, zeros
// included.
struct Controls {
  Array<float, 2> phi, psi;
  Controls(int idim, int jdim, float value = 0.0f)
      : phi(field(idim, jdim, value)), psi(field(idim, jdim, value)) {}
  shared::Controls view() { return {phi.view(), psi.view()}; }
};

// An entry still at -9 after angdel shows that its rule, with mode 0, left that column alone.
struct Targets {
  Array<float, 2> angles, anglet, deltas, deltat;
  Targets(int idim, int jdim, float value = -9.0f)
      : angles(field(idim, 2, value)), anglet(field(jdim, 2, value)),
        deltas(field(idim, 2, value)), deltat(field(jdim, 2, value)) {}
  shared::EdgeTargets view() { return {angles.view(), anglet.view(), deltas.view(), deltat.view()}; }
};

// The same six arrays serve edges along i and along j, so n must be the larger of the two
// dimensions. They are not filled here.
struct Scratch {
  Array<float, 1> v[6];
  explicit Scratch(int n) {
    for (auto& a : v) a.allocate(n);
  }
  shared::EdgeScratch view() {
    return {v[0].view(), v[1].view(), v[2].view(), v[3].view(), v[4].view(), v[5].view()};
  }
};

// Everything starts at 0, including the scales dasks and daskt. A zero scale makes pqcalc count
// the point as degenerate and keep its edge values, so start_grape has to set them first.
struct Carried {
  Array<float, 2> phis, psis, phit, psit, dasks, daskt;
  Carried(int idim, int jdim)
      : phis(field(idim, 2)), psis(field(idim, 2)), phit(field(jdim, 2)), psit(field(jdim, 2)),
        dasks(field(idim, 2)), daskt(field(jdim, 2)) {}
  shared::GrapeEdges view() {
    // The members are matched by position and share one type, so a swapped pair would still
    // compile.
    return {phis.view(), psis.view(), phit.view(), psit.view(), dasks.view(), daskt.view()};
  }
};

}  // namespace gridtest
