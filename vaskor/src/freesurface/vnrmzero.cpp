// The normal each free-surface panel keeps in the slot of the smoothed
// normal: flat water, its own normal, the smoothed normal, or its own
// normal turned toward the smoothed one by a fraction of the angle between
// them that grows with the gap between its corners and the smoothed
// pressure heights.
#include <cmath>
#include <string>

#include "freesurface/freesurface.hpp"
#include "phases.hpp"
#include "vec3.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

[[noreturn]] void not_finite(State& s, int k, const std::string& what) {
  shared::stop_with(s.out, "(a,i6,a)", " error in vnrmzero, panel k=", k, what);
}

// The turning fraction of panel k: w / (1 + w) with w = cnorm times the
// mean gap between the panel's corner heights and the smoothed pressure
// heights, as a pressure coefficient.
float turning_fraction(State& s, int k) {
  const auto& p = s.pans;
  const float u2 = s.case_.uboat * s.case_.uboat;
  if (!(u2 > 0.0f)) not_finite(s, k, ": uboat**2 = 0.0 in the weight of the normal turn");
  float gap = 0.0f;
  for (int c = 1; c <= 4; ++c) gap = gap + std::abs(p.y(k, c) - p.ycpsm(k, c));
  const float dy = 0.25f * gap;
  const float w0 = 2.0f * s.case_.grav * dy / u2;
  const float w = p.cnorm * w0;
  const float f = w / (1.0f + w);
  if (!std::isfinite(f)) not_finite(s, k, ": the weight of the normal turn is not finite");
  return f;
}

// The panel normal a turned toward the smoothed normal n by the fraction f
// of the angle between them; a when the two are parallel or opposite.
Vec3 turned(Vec3 a, Vec3 n, float f, float eps) {
  const Vec3 c = cross(a, n);
  const float len = std::sqrt(dot(c, c));
  if (len <= eps) return a;
  const Vec3 e{c.x / len, c.y / len, c.z / len};
  const Vec3 t = cross(e, a);
  const float theta = std::atan2(dot(t, n), dot(a, n));
  const float angle = f * theta + (1.0f - f) * 0.0f;
  const float ca = std::cos(angle), sa = std::sin(angle), en = dot(e, n);
  return {a.x * ca + t.x * sa + e.x * en, a.y * ca + t.y * sa + e.y * en,
          a.z * ca + t.z * sa + e.z * en};
}

}  // namespace

void vnrmzero(State& s) {
  auto& p = s.pans;
  const int m = std::abs(freesurface::zero_regime(s) ? p.inrmzero : p.inrmfrsq);
  for (int k = 1; k <= s.nets.kpfs; ++k) {
    const Vec3 a{p.ant(k, 1, 3), p.ant(k, 2, 3), p.ant(k, 3, 3)};
    const Vec3 n{p.ennxsm(k), p.ennysm(k), p.ennzsm(k)};
    Vec3 r = n;
    if (m == 0) r = {0.0f, 1.0f, 0.0f};
    if (m == 1) r = a;
    if (m == 3) {
      r = turned(a, n, turning_fraction(s, k), s.const_.eps);
      if (!finite(r)) not_finite(s, k, ": the turned normal is not finite");
    }
    p.ennxsm(k) = r.x;
    p.ennysm(k) = r.y;
    p.ennzsm(k) = r.z;
  }
}

}  // namespace vaskor
