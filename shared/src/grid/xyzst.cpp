// Edge parameters of a grid in space (xyzst) and of a parameter grid in
// the (u, v) plane (uvst).
#include <cmath>

#include "shared/surface.hpp"

namespace shared {

namespace {

// Column col of s over n points: the running sum of dist(k), the distance
// from point k - 1 to point k, divided by the total; the uniform values
// (k - 1)/(n - 1) when the total is at most 1.0e-6.
template <class Dist>
void edge_param(View2<float> s, int col, int n, Dist dist) {
  s(1, col) = 0.0f;
  for (int k = 2; k <= n; ++k) s(k, col) = s(k - 1, col) + dist(k);
  if (n < 2) return;
  if (s(n, col) <= 1.0e-6f) {
    for (int k = 2; k <= n; ++k) s(k, col) = static_cast<float>(k - 1) / static_cast<float>(n - 1);
  } else {
    const float rec = 1.0f / s(n, col);
    for (int k = 2; k <= n; ++k) s(k, col) = s(k, col) * rec;
  }
}

}  // namespace

void xyzst(ConstGrid g, EdgeParams e) {
  auto along_i = [&](int j) {
    return [&g, j](int i) {
      const float dx = g.x(i, j) - g.x(i - 1, j);
      const float dy = g.y(i, j) - g.y(i - 1, j);
      const float dz = g.z(i, j) - g.z(i - 1, j);
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
  };
  auto along_j = [&](int i) {
    return [&g, i](int j) {
      const float dx = g.x(i, j) - g.x(i, j - 1);
      const float dy = g.y(i, j) - g.y(i, j - 1);
      const float dz = g.z(i, j) - g.z(i, j - 1);
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
  };
  edge_param(e.sss, 1, g.imax, along_i(1));
  edge_param(e.sss, 2, g.imax, along_i(g.jmax));
  edge_param(e.ttt, 1, g.jmax, along_j(1));
  edge_param(e.ttt, 2, g.jmax, along_j(g.imax));
}

void uvst(ConstUV uv, int imax, int jmax, EdgeParams e) {
  auto along_i = [&](int j) {
    return [&uv, j](int i) {
      const float du = uv.u(i, j) - uv.u(i - 1, j);
      const float dv = uv.v(i, j) - uv.v(i - 1, j);
      return std::sqrt(du * du + dv * dv);
    };
  };
  auto along_j = [&](int i) {
    return [&uv, i](int j) {
      const float du = uv.u(i, j) - uv.u(i, j - 1);
      const float dv = uv.v(i, j) - uv.v(i, j - 1);
      return std::sqrt(du * du + dv * dv);
    };
  };
  edge_param(e.sss, 1, imax, along_i(1));
  edge_param(e.sss, 2, imax, along_i(jmax));
  edge_param(e.ttt, 1, jmax, along_j(1));
  edge_param(e.ttt, 2, jmax, along_j(imax));
}

}  // namespace shared
