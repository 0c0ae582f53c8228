// The numbering of the solver's panels and grid points. The panels of
// network n are numbered from ipan(n) on, row index i fastest over its
// nrow(n) rows; grid point (i, j) of the network (i up to nrow + 1, j up
// to ncol + 1) is a corner of its panel (i, j), or at the last row or
// column of the panel before it.
#pragma once

#include "state.hpp"

namespace vaskor {

// The global number of panel (i, j) of network n.
inline int panel(const State& s, int n, int i, int j) { return s.nets.ipan(n) + (i - 1) + (j - 1) * s.nets.nrow(n); }

// The panel and corner (1 to 4) that stand for grid point (i, j) of
// network n.
struct Corner {
  int panel, corner;
};
inline Corner grid_corner(const State& s, int n, int i, int j) {
  const int nrow = s.nets.nrow(n), ncol = s.nets.ncol(n);
  const int k = panel(s, n, i <= nrow ? i : nrow, j <= ncol ? j : ncol);
  if (i <= nrow) return {k, j <= ncol ? 1 : 4};
  return {k, j <= ncol ? 2 : 3};
}

}  // namespace vaskor
