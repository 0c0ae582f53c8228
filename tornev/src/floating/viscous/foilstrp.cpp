// The section values of a foil carried over to its panels, and the foil's
// viscous drag and its moment summed panel by panel.
#include <cmath>

#include "floating/viscous/viscous.hpp"

namespace tornev::viscous {

// Each panel takes its section values by linear interpolation between stations at its spanwise
// coordinate, then adds to the drag, the moment about ref and the mean coefficients in proportion
// to area / s, its area over the perimeter ratio. Fewer than two stations form no bracket, so
// nothing is summed.
StripSums foilstrp(const FoilPanels& p, const SectionValues& v, float alp, float uboat, float density,
                   const shared::Point& ref) {
  StripSums r;
  const float pi = std::acos(-1.0f);
  const float a = alp * pi / 180.0f;
  const float ca = std::cos(a), sa = std::sin(a);
  const float q = 0.5f * density * uboat * uboat;
  if (v.nsec < 2) return r;
  for (int i = 1; i <= p.mi; ++i) {
    int kb = 2;
    for (int j = 1; j <= p.mj; ++j) {
      const float y = p.ycp(i, j);
      // The bracket resumes where the previous panel left it and moves up only, so ycp must not
      // fall along j. A y outside the stations extrapolates from the end pair.
      int k = kb;
      while (k < v.nsec && v.ysp(k) < y) ++k;
      kb = k;
      const float span = v.ysp(k) - v.ysp(k - 1);
      // Two sections at one station give their mean.
      const float t = span != 0.0f ? (y - v.ysp(k - 1)) / span : 0.5f;
      const auto at = [&](const shared::View1<const float>& f) { return f(k - 1) + t * (f(k) - f(k - 1)); };
      const float cf = at(v.cf), ff = at(v.ff), cd = at(v.cd), s = at(v.sw2c);
      const float area = p.area(i, j);
      r.area = r.area + area;
      // The panel's area is already counted, but without a positive ratio it adds neither drag nor
      // weight.
      if (!(s > 0.0f)) continue;
      r.cf = r.cf + cf * area / s;
      r.ff = r.ff + ff * area / s;
      r.cd = r.cd + cd * area / s;
      const float drag = cd * q * area / s;
      const float fx = drag * ca, fy = 0.0f, fz = drag * sa;
      r.loads.cfx = r.loads.cfx + fx;
      r.loads.cfy = r.loads.cfy + fy;
      r.loads.cfz = r.loads.cfz + fz;
      const float rx = p.xc(i, j) - ref.x, ry = p.yc(i, j) - ref.y, rz = p.zc(i, j) - ref.z;
      r.loads.cmx = r.loads.cmx + (ry * fz - rz * fy);
      r.loads.cmy = r.loads.cmy + (rz * fx - rx * fz);
      r.loads.cmz = r.loads.cmz + (rx * fy - ry * fx);
      r.flat = r.flat + area / s;
    }
  }
  if (r.flat > 0.0f) {
    r.cf = r.cf / r.flat;
    r.ff = r.ff / r.flat;
    r.cd = r.cd / r.flat;
  }
  return r;
}

}  // namespace tornev::viscous
