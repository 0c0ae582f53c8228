// A sheet that passes a foil of another cant: the foil's thickness from
// its sections, and the rows alongside the foil placed on its mean
// surface and pushed out toward one face, fully within half the thickness
// of the foil plane and by less with the cube of the excess beyond.
#include <algorithm>
#include <cmath>
#include <string>

#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

// The thickness ratio at chordwise point i of section j of chord c: the
// faces' distance across the local chord direction, or across z where the
// mean line has no direction.
float ratio_at(const FoilView& f, int i, int j, float c, float xlboat) {
  const Vec3 d = f.at(2, i, j) - f.at(1, i, j);
  const Vec3 along = f.mean(i + 1, j) - f.mean(i - 1, j);
  const float l = shared::length(along);
  if (l / xlboat > 1.0e-6f) {
    const Vec3 u = along / l;
    return shared::length(d - shared::dot(d, u) * u) / c;
  }
  return d.z / c;
}

}  // namespace

float thickness(const Builder& w, const FoilView& f, std::string_view label) {
  const float xlboat = w.t.rconst.xlboat;
  float tau = 0.0f;
  for (int j = 1; j <= f.jo - 1; ++j) {
    const float c = shared::distance(f.mean(1, j), f.mean(f.io, j));
    if (!(c / xlboat > 1.0e-6f)) continue;
    for (int i = 2; i <= f.io - 1; ++i) tau = std::max(tau, ratio_at(f, i, j, c, xlboat));
  }
  tau = std::max(tau, 0.05f);
  const std::string name(label);
  w.t.out.write("(a,f10.5)", name + " thickness / " + name + " chord = ", tau);
  const float h = shared::distance(f.mean(1, 1), f.mean(f.io, 1)) * tau;
  w.t.out.write("(a,f10.5)", name + " thickness = ", h);
  if (!(h > 0.0f) || !std::isfinite(h)) w.fail(name + " root section of no chord gives no thickness");
  return h;
}

float push_weight(float rho, float s, float h) {
  float a = std::max(0.0f, rho * s) / h - 0.5f;
  if (!(a > 0.0f)) a = 0.0f;
  return 1.0f / (0.25f * (a * a * a) + 1.0f);
}

void alongside(Sheet& sh, const FoilView& f, const Alongside& a, const std::function<void(int i, int j)>& pair) {
  const int face = a.dcant > 0.0f ? 1 : 2;
  const float s = std::abs(std::sin(std::acos(-1.0f) * a.dcant / 180.0f));
  for (int j = 1; j <= a.ncol; ++j) {
    const int jf = std::min(j, f.jo);
    for (int i = a.kl + 1; i <= a.kt - 1; ++i) {
      const int ir = i - a.kl + 1;
      const Vec3 m = f.mean(ir, jf);
      sh.x(i, j) = m.x;
      if (pair) pair(i, j);
      sh.map(i, j);
      const float weight = j == 1 ? 1.0f : push_weight(0.5f * (sh.rup(i, j) + sh.r(i, j)), s, a.h);
      const Vec3 push = weight * (f.at(face, ir, jf) - m);
      sh.x(i, j) += push.x;
      sh.y(i, j) += push.y;
      sh.z(i, j) += push.z;
    }
  }
}

}  // namespace tornev::trailing
