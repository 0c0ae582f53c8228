// The bulb base: the open aft section of the bulb covered by a fan of
// panels from its girth points to their centre, integrated whole (the bulb
// is taken to lie wholly in the water).
#include <cmath>

#include "shared/vec3.hpp"
#include "floating/statics/statics.hpp"

namespace tornev::statics {

namespace {

using shared::Vec3;

// The centre of the section: the centroid of its girth as a wire of uniform
// weight, or for a section shrunk to a point the weighted mean of its
// points (half weight at the ends and, with a wing, at the lines on either
// side of the wing roots).
Vec3 centre(const State& t, const shared::ConstGrid& b, int ii, int ji) {
  const auto p = [&](int j) { return Vec3{b.x(ii, j), b.y(ii, j), b.z(ii, j)}; };
  Vec3 c;
  float s = 0.0f;
  for (int j = 1; j <= ji - 1; ++j) {
    const Vec3 a = p(j), e = p(j + 1);
    const float dx = e.x - a.x, dy = e.y - a.y, dz = e.z - a.z;
    const float l = std::sqrt(dx * dx + dy * dy + dz * dz);
    c.x = c.x + l * (a.x + e.x) / 2.0f;
    c.y = c.y + l * (a.y + e.y) / 2.0f;
    c.z = c.z + l * (a.z + e.z) / 2.0f;
    s = s + l;
  }
  if (s > 0.0f) return {c.x / s, c.y / s, c.z / s};
  const auto& ju = t.iconst.jiblu;
  c = {};
  float w = 0.0f;
  for (int j = 1; j <= ji; ++j) {
    const bool half = j == 1 || j == ji ||
                      (t.logics.lwing && (j == ju(2) || j == ju(2) + 1 || j == ji - (ju(1) - 1) || j == ji - ju(1)));
    const float wj = half ? 0.5f : 1.0f;
    const Vec3 a = p(j);
    c.x = c.x + wj * a.x;
    c.y = c.y + wj * a.y;
    c.z = c.z + wj * a.z;
    w = w + wj;
  }
  return {c.x / w, c.y / w, c.z / w};
}

}  // namespace

HullSums basest(const State& t, shared::ConstGrid bulb, const BaseScratch& s, const shared::Point& ref) {
  const int ii = t.isizes.iibl, ji = t.isizes.jibl;
  const int nbbs = s.fan.imax;
  if (nbbs < 2 || ji < 2) return {};
  const Vec3 c = centre(t, bulb, ii, ji);
  for (int j = 1; j <= ji; ++j) {
    const float px = bulb.x(ii, j), py = bulb.y(ii, j), pz = bulb.z(ii, j);
    for (int i = 1; i <= nbbs; ++i) {
      const float f = static_cast<float>(i - 1) / static_cast<float>(nbbs - 1);
      s.fan.x(i, j) = px + f * (c.x - px);
      s.fan.y(i, j) = py + f * (c.y - py);
      s.fan.z(i, j) = pz + f * (c.z - pz);
    }
  }
  shared::Grid fan = s.fan;
  fan.jmax = ji;
  shared::netnrm(fan, s.panels);
  const auto& p = s.panels;
  return netvis(t, {p.xc, p.yc, p.zc, p.xn, p.yn, p.zn, p.area, nbbs - 1, ji - 1}, ref);
}

}  // namespace tornev::statics
