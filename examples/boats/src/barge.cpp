#include "boats/barge.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace boats {

namespace {

// Intervals of n points given to the first of two lengths a and b, in
// proportion, at least one each.
int share(int n, double a, double b) {
  return std::clamp(static_cast<int>(std::lround((n - 1) * a / (a + b))), 1, n - 2);
}

}  // namespace

Network barge_network(const BoxBarge& b, int imax, int jmax) {
  if (imax < 3 || jmax < 5 || jmax % 2 == 0)
    throw std::invalid_argument("a box barge needs imax >= 3 and an odd jmax >= 5, not " +
                                std::to_string(imax) + " x " + std::to_string(jmax));
  const double half = 0.5 * b.beam, L = b.length, depth = b.freeboard + b.draught;
  const int jc = (jmax + 1) / 2;
  const int nbow = share(imax, half, L);  // i-intervals across the bow face
  const int nside = share(jc, depth, half);  // j-intervals down the side
  Network n("box barge", imax, jmax);
  n.freeboard = 1;
  for (int i = 1; i <= imax; ++i) {
    // Position along the deck edge (across the bow face, then aft along the
    // side) and where the i-line meets the keel line, in proportion.
    const double sigma = i <= nbow + 1 ? half * (i - 1) / nbow
                                       : half + L * (i - 1 - nbow) / (imax - 1 - nbow);
    const double xk = L * sigma / (half + L);
    const Vec3 corner = sigma <= half ? Vec3{0.0, b.draught, sigma} : Vec3{sigma - half, b.draught, half};
    for (int j = 1; j <= jc; ++j) {
      Vec3 p;
      if (j <= nside + 1) {
        p = corner;
        p.y = -b.freeboard + depth * (j - 1) / nside;
      } else {
        p = lerp(corner, Vec3{xk, b.draught, 0.0}, static_cast<double>(j - 1 - nside) / (jc - 1 - nside));
      }
      if (j == jc) p.z = 0.0;
      n.set(i, j, p);
      n.set(i, jmax + 1 - j, {p.x, p.y, 0.0 - p.z});
    }
  }
  return n;
}

Hydrostatics barge_hydrostatics(const BoxBarge& b, double y0) {
  const double L = b.length, B = b.beam, h = b.draught - y0;
  Hydrostatics r;
  r.volume = L * B * h;
  r.buoyancy = {0.5 * L, 0.5 * (b.draught + y0), 0.0};
  r.waterplane_area = L * B;
  r.waterplane_inertia = L * B * B * B / 12.0;
  r.wetted_area = L * B + (2.0 * L + B) * h;
  return r;
}

}  // namespace boats
