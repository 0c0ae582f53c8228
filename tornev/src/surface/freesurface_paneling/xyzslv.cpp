// The horizontal relaxation sweep of a free-surface side: every interior
// point moved in x and z toward the solution of the grid equations with its
// controls, y (the elevation it carries) held.
#include <algorithm>
#include <cmath>

#include "surface/freesurface_paneling/paneling.hpp"

namespace tornev::fspanel {

namespace {

struct Sums {
  float sum = 0.0f;
  float largest = 0.0f;
};

// The damping added to the weights of a direction from its control: the
// neighbours' weights 1 + a +- P/2 stay at or above 0.
float damping(float p) {
  const float m = std::abs(p);
  return 0.5f * m * std::min(0.5f * m, 1.0f);
}

float squared(float dx, float dy, float dz) { return dx * dx + dy * dy + dz * dz; }

void relax_point(const shared::Grid& g, const shared::ConstControls& c, float omega, int i, int j, Sums& sums) {
  const auto& x = g.x;
  const auto& y = g.y;
  const auto& z = g.z;
  const float xc = x(i, j), yc = y(i, j), zc = z(i, j);
  const float xe = x(i + 1, j), xw = x(i - 1, j), xn = x(i, j + 1), xs = x(i, j - 1);
  const float ye = y(i + 1, j), yw = y(i - 1, j), yn = y(i, j + 1), ys = y(i, j - 1);
  const float ze = z(i + 1, j), zw = z(i - 1, j), zn = z(i, j + 1), zs = z(i, j - 1);

  const float xxi = (xe - xw) / 2.0f, yxi = (ye - yw) / 2.0f, zxi = (ze - zw) / 2.0f;
  const float xet = (xn - xs) / 2.0f, yet = (yn - ys) / 2.0f, zet = (zn - zs) / 2.0f;
  const float xxe = (x(i + 1, j + 1) - x(i - 1, j + 1) - x(i + 1, j - 1) + x(i - 1, j - 1)) / 4.0f;
  const float zxe = (z(i + 1, j + 1) - z(i - 1, j + 1) - z(i + 1, j - 1) + z(i - 1, j - 1)) / 4.0f;
  const float dxx = xe + xw - 2.0f * xc, dxe = xn + xs - 2.0f * xc;
  const float dzx = ze + zw - 2.0f * zc, dze = zn + zs - 2.0f * zc;

  const float alpha = xet * xet + yet * yet + zet * zet;
  const float beta = xxi * xet + yxi * yet + zxi * zet;
  const float gamma = xxi * xxi + yxi * yxi + zxi * zxi;
  const float p = c.phi(i, j), q = c.psi(i, j);
  const float a = 1.0f + damping(p), b = 1.0f + damping(q);
  const float den = alpha * a + gamma * b;
  // Coincident neighbours leave no equation to step on.
  if (!(den > 0.0f)) return;
  const float dx = 0.5f * (alpha * (a * dxx + p * xxi) + gamma * (b * dxe + q * xet) - 2.0f * beta * xxe) / den;
  const float dz = 0.5f * (alpha * (a * dzx + p * zxi) + gamma * (b * dze + q * zet) - 2.0f * beta * zxe) / den;
  if (!std::isfinite(dx) || !std::isfinite(dz)) return;
  const float xnew = xc + omega * dx, znew = zc + omega * dz;
  x(i, j) = xnew;
  z(i, j) = znew;

  const float d2 = std::min({squared(xw - xnew, yw - yc, zw - znew), squared(xe - xnew, ye - yc, ze - znew),
                             squared(xs - xnew, ys - yc, zs - znew), squared(xn - xnew, yn - yc, zn - znew)});
  // A neighbour on top of the point gives no length to measure the step by.
  if (!(d2 > 0.0f)) return;
  const float rho = (dx * dx + dz * dz) / d2;
  sums.sum += rho;
  sums.largest = std::max(sums.largest, rho);
}

}  // namespace

shared::Residuals xyzslv(shared::Grid g, shared::ConstControls c, float omega, int iter) {
  const int imax = g.imax, jmax = g.jmax;
  const int k = iter % 4;
  const bool i_up = k == 1 || k == 3;
  const bool j_up = k == 1 || k == 2;
  Sums sums;
  for (int jj = 2; jj <= jmax - 1; ++jj) {
    const int j = j_up ? jj : jmax + 1 - jj;
    for (int ii = 2; ii <= imax - 1; ++ii) relax_point(g, c, omega, i_up ? ii : imax + 1 - ii, j, sums);
  }
  shared::Residuals r;
  if (imax < 3 || jmax < 3) return r;
  r.resrms = std::sqrt(sums.sum) / static_cast<float>((imax - 2) * (jmax - 2));
  r.resmax = std::sqrt(sums.largest);
  return r;
}

}  // namespace tornev::fspanel
