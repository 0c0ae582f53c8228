/*
 * Evaluates a surface network at one parameter pair or at each point of a parameter grid, both
 * through the same bilinear lookup.
 */
#include <cmath>

#include "bilinear.hpp"
#include "shared/surface.hpp"

namespace shared {

Point xyzuv(ConstGrid net, float u, float v) { return grid_detail::bilinear(net, u, v); }

int xyzuv(ConstGrid net, ConstUV uv, Grid out) {
  int nan_params = 0;
  for (int j = 1; j <= out.jmax; ++j) {
    for (int i = 1; i <= out.imax; ++i) {
      const float u = uv.u(i, j), v = uv.v(i, j);
      // u and v count separately, so one point can add 2; it is still evaluated and stored.
      nan_params += static_cast<int>(std::isnan(u)) + static_cast<int>(std::isnan(v));
      const Point p = grid_detail::bilinear(net, u, v);
      out.x(i, j) = p.x;
      out.y(i, j) = p.y;
      out.z(i, j) = p.z;
    }
  }
  return nan_params;
}

}  // namespace shared
