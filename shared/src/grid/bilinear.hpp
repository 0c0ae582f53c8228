// The bilinear surface of a network at real-valued indices, for the
// evaluation routines and the point solver's inner loop.
#pragma once

#include <algorithm>
#include <cmath>

#include "shared/surface.hpp"

namespace shared::grid_detail {

// A parameter limited to at most n and then to at least 1; one that is not
// a number counts as 1, so that no index is formed from it.
inline float limit(float p, int n) {
  if (std::isnan(p)) return 1.0f;
  return std::max(std::min(p, static_cast<float>(n)), 1.0f);
}

inline Point bilinear(ConstGrid net, float u, float v) {
  const float uh = limit(u, net.imax);
  const float vh = limit(v, net.jmax);
  const int i0 = std::min(net.imax - 1, static_cast<int>(uh));
  const int j0 = std::min(net.jmax - 1, static_cast<int>(vh));
  const float a = uh - static_cast<float>(i0);
  const float b = vh - static_cast<float>(j0);
  const float w00 = (1.0f - a) * (1.0f - b), w10 = a * (1.0f - b);
  const float w01 = (1.0f - a) * b, w11 = a * b;
  auto at = [&](View2<const float> f) {
    return w00 * f(i0, j0) + w10 * f(i0 + 1, j0) + w01 * f(i0, j0 + 1) + w11 * f(i0 + 1, j0 + 1);
  };
  return {at(net.x), at(net.y), at(net.z)};
}

}  // namespace shared::grid_detail
