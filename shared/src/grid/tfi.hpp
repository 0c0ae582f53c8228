// Transfinite interpolation of a field from the four edges of a grid, with
// the blending coordinates at the crossing of the straight lines that join
// equal edge parameters.
#pragma once

#include "shared/array.hpp"
#include "shared/surface.hpp"

namespace shared::grid_detail {

struct Blend {
  float xi = 0, eta = 0;
};

// The crossing, in the unit square, of the line from (s1, 0) to (s2, 1)
// with the line from (0, t1) to (1, t2).
inline Blend blend(float s1, float s2, float t1, float t2) {
  const float ds = s2 - s1;
  const float dt = t2 - t1;
  return {(s1 + t1 * ds) / (1.0f - ds * dt), (t1 + s1 * dt) / (1.0f - ds * dt)};
}

// f(i, j) from the edge values of f.
inline float tfi(View2<const float> f, int i, int j, int imax, int jmax, Blend b) {
  const float xi = b.xi, eta = b.eta;
  return (1.0f - xi) * f(1, j) + xi * f(imax, j) + (1.0f - eta) * f(i, 1) + eta * f(i, jmax) -
         (1.0f - eta) * ((1.0f - xi) * f(1, 1) + xi * f(imax, 1)) -
         eta * ((1.0f - xi) * f(1, jmax) + xi * f(imax, jmax));
}

// The interior (i = 2..imax - 1, j = 2..jmax - 1) of fields from their
// edges, with the blending coordinates of the edge parameters e.
template <class... F>
inline void tfi_interior(ConstEdgeParams e, int imax, int jmax, F... fields) {
  for (int j = 2; j <= jmax - 1; ++j) {
    for (int i = 2; i <= imax - 1; ++i) {
      const Blend b = blend(e.sss(i, 1), e.sss(i, 2), e.ttt(j, 1), e.ttt(j, 2));
      ((fields(i, j) = tfi(fields, i, j, imax, jmax, b)), ...);
    }
  }
}

}  // namespace shared::grid_detail
