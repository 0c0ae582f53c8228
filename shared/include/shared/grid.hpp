// A structured grid of points: the x, y, z views of a network with the
// points in use. Point (i, j) of the grid is (x(i, j), y(i, j), z(i, j)),
// i = 1..imax, j = 1..jmax; the views' declared extents are the leading
// dimension idim and the second dimension jdim (imax <= idim, jmax <= jdim).
#pragma once

#include <cstdint>
#include <type_traits>

#include "shared/array.hpp"

namespace shared {

template <class T>
struct GridOf {
  View2<T> x, y, z;
  int imax = 0, jmax = 0;

  int idim() const { return static_cast<int>(x.extent(1)); }
  int jdim() const { return static_cast<int>(x.extent(2)); }

  operator GridOf<const T>() const  // NOLINT: implicit on purpose
    requires(!std::is_const_v<T>)
  {
    return {x, y, z, imax, jmax};
  }
};

using Grid = GridOf<float>;          // points that a routine may move
using ConstGrid = GridOf<const float>;  // points that a routine only reads

// The grid of the first imax by jmax points of three blocks of leading
// dimension idim and second dimension jdim.
inline Grid grid_of(float* x, float* y, float* z, int idim, int jdim, int imax, int jmax) {
  return {View2<float>(x, idim, jdim), View2<float>(y, idim, jdim), View2<float>(z, idim, jdim),
          imax, jmax};
}

// The whole of three arrays of equal extents as a grid.
inline Grid grid_of(Array<float, 2>& x, Array<float, 2>& y, Array<float, 2>& z) {
  return {x.view(), y.view(), z.view(), static_cast<int>(x.extent(1)),
          static_cast<int>(x.extent(2))};
}

}  // namespace shared
