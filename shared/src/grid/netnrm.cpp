/*
 * Gives each panel of a grid its centre, unit normal and area from its four corner points; imax by
 * jmax points make (imax - 1) by (jmax - 1) panels.
 */
#include <cmath>

#include "shared/attitude.hpp"
#include "shared/records.hpp"

namespace shared {

void netnrm(ConstGrid g, const PanelArrays& p, std::ostream* warn) {
  for (int j = 1; j <= g.jmax - 1; ++j) {
    for (int i = 1; i <= g.imax - 1; ++i) {
      const float x1 = g.x(i, j), x2 = g.x(i + 1, j), x3 = g.x(i + 1, j + 1), x4 = g.x(i, j + 1);
      const float y1 = g.y(i, j), y2 = g.y(i + 1, j), y3 = g.y(i + 1, j + 1), y4 = g.y(i, j + 1);
      const float z1 = g.z(i, j), z2 = g.z(i + 1, j), z3 = g.z(i + 1, j + 1), z4 = g.z(i, j + 1);
      p.xc(i, j) = 0.25f * (x1 + x2 + x3 + x4);
      p.yc(i, j) = 0.25f * (y1 + y2 + y3 + y4);
      p.zc(i, j) = 0.25f * (z1 + z2 + z3 + z4);
      // Mid-edge vectors across the panel in i (a) and in j (b).
      const float ax = 0.5f * (x2 + x3) - 0.5f * (x1 + x4);
      const float ay = 0.5f * (y2 + y3) - 0.5f * (y1 + y4);
      const float az = 0.5f * (z2 + z3) - 0.5f * (z1 + z4);
      const float bx = 0.5f * (x4 + x3) - 0.5f * (x1 + x2);
      const float by = 0.5f * (y4 + y3) - 0.5f * (y1 + y2);
      const float bz = 0.5f * (z4 + z3) - 0.5f * (z1 + z2);
      // The cross product of a and b is normal to the panel and as long as its area: a = (2, 0, 0)
      // and b = (0, 3, 0) give (0, 0, 6), area 6.
      const float nx = ay * bz - az * by;
      const float ny = az * bx - ax * bz;
      const float nz = ax * by - ay * bx;
      const float area = std::sqrt(nx * nx + ny * ny + nz * nz);
      if (area > 0.0f) {
        p.xn(i, j) = nx / area;
        p.yn(i, j) = ny / area;
        p.zn(i, j) = nz / area;
        p.area(i, j) = area;
      } else {
        // A zero normal marks a collapsed panel and avoids a division by zero.
        p.xn(i, j) = 0.0f;
        p.yn(i, j) = 0.0f;
        p.zn(i, j) = 0.0f;
        p.area(i, j) = 0.0f;
        if (warn != nullptr) *warn << fmt("(a,2i5)", "warning in netnrm: area fails for panel i,j=", i, j);
      }
    }
  }
}

}  // namespace shared
