// The forward transverse maps: the point of a wake line at station x with
// stretched transverse coordinate ypp, in the up or the dn map, and the
// driver over the points of a line.
#include <algorithm>
#include <cmath>

#include "appendages/transverse_maps/station.hpp"

namespace tornev::maps {

namespace detail {

namespace {

// The wave-following depth of an undisturbed depth d: d + e·E(ch·d) below
// the surface, evaluated as (ch·d + A·E(ch·d))/ch; d + e at and above it.
float wave_following(const Decay& dk, float ch, float e, float d) {
  if (d > 0.0f) return (ch * d + dk.a * dk.e(ch * d)) / ch;
  return d + e;
}

}  // namespace

Step forward(const MapContext& c, const Branch& b, float x, float ypp, float& yout, float& zout) {
  const std::string name = routine("yofxypp", b);
  if (b.n < 1) return no_baseline(c, name);
  const BaselineAt s = baseline_at(b, x);
  const Decay dk = decay(c.flow, s.e);
  float d0 = 0.0f;
  if (baseline_depth(c, s, dk, "rploc", name, d0) != Step::done) return Step::failed;
  const float d = ypp <= 0.0f || d0 < 0.0f ? d0 + ypp : std::sqrt(d0 * d0 + ypp * ypp);
  float y = wave_following(dk, c.flow.ch, s.e, d);
  float z = s.zb;
  if (c.lbulb && ypp > 0.0f) {
    // Below the baseline the line bends onto the bulb's upper centre line:
    // it leaves the baseline as the wave-decay line (weight 0 at ypp = 0)
    // and arrives on the bulb line at ypp = Pt, below which it runs
    // straight down.
    if (c.bulb.n < 1) return no_bulb_line(c, name);
    const BulbAt bl = bulb_at(c, x);
    const float pt = b.pt, pa = b.pa;
    const float bll = c.bulb.b(c.bulb.n);
    if (ypp >= pt) {
      y = bl.y + (ypp - pt);
      z = bl.z;
    } else {
      if (!(pt > 0.0f && pa >= pt)) return bulb_references(c, b, name, "ypp", ypp);
      const float s1 = std::pow((pa - ypp) * (pa - ypp) - (pa - pt) * (pa - pt), 0.5f);
      const float s2 = std::pow(pa * pa - (pa - pt) * (pa - pt), 0.5f);
      const float t = 1.0f - s1 / s2;
      if (bll > pa - ypp) {
        y = bl.y + bll - (pa - ypp);
        z = bl.z;
      } else {
        if (bl.y == s.yb) {
          error_line(c, ": error, bulb line at the depth of the keel wake baseline in " + name);
          c.report.out.write("(a,3f10.5)", "x,ykwb,ybwb=", x, s.yb, bl.y);
          return Step::failed;
        }
        const float w = 3.0f * t * t - 2.0f * t * t * t;
        const float q = pa - ypp;
        y = w * (bl.y + bl.b - std::sqrt(std::max(bl.b * bl.b + q * q - bll * bll, 0.0f))) + (1.0f - w) * y;
        z = s.zb + (bl.z - s.zb) * (y - s.yb) / (bl.y - s.yb);
      }
    }
  }
  recant(c.axis, c.cantcr, x, y, z);
  yout = y;
  zout = z;
  return Step::done;
}

}  // namespace detail

Step yofxyppup(const MapContext& c, float x, float& y, float& z, float ypp) {
  return detail::forward(c, c.up, x, ypp, y, z);
}

Step yofxyppdn(const MapContext& c, float x, float& y, float& z, float ypp) {
  return detail::forward(c, c.dn, x, ypp, y, z);
}

Step yofxypp(const MapContext& c, View1<const float> x, View1<float> y, View1<float> z,
                  View1<const float> yppup, View1<const float> yppdn, int n) {
  for (int k = 1; k <= n; ++k) {
    const Step s = x(k) <= c.xstnfs ? yofxyppup(c, x(k), y(k), z(k), yppup(k))
                                         : yofxyppdn(c, x(k), y(k), z(k), yppdn(k));
    if (s != Step::done) return s;
  }
  return Step::done;
}

Step yofxypp(State& t, View1<const float> x, View1<float> y, View1<float> z, View1<const float> yppup,
                  View1<const float> yppdn, int n) {
  return yofxypp(map_context(t), x, y, z, yppup, yppdn, n);
}

}  // namespace tornev::maps
