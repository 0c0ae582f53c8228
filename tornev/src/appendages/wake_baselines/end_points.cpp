// The end points of the keel wake baseline without a free surface: the
// line z = z0 + s·x in which the placed centreplane meets the still water
// surface y = 0, crossed with the ellipse about the reference point whose
// semi-axes are the domain's extent along x (aft for the downstream end,
// forward for the upstream one) and its half-width along z; both turned
// into wake axes, where they lie on the x axis.
#include <algorithm>
#include <cmath>
#include <string>

#include "appendages/wake_axes/wkaxes.hpp"
#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::baselines {

namespace {

// The roots of A·x² + B·x + C = 0 where the trace meets the ellipse of
// semi-axes a (x) and b (z); false where there is no real pair.
bool crossings(float a, float b, float s, float z0, float xrp, float zrp, float& lo, float& hi) {
  const float big_a = b * b + (s * a) * (s * a);
  const float big_b = 2.0f * (a * a) * s * (z0 - zrp) - 2.0f * (b * b) * xrp;
  const float big_c = (xrp * b) * (xrp * b) + (a * (z0 - zrp)) * (a * (z0 - zrp)) - (a * b) * (a * b);
  const float disc = big_b * big_b - 4.0f * big_a * big_c;
  if (!(big_a > 0.0f) || !(disc >= 0.0f)) return false;
  const float mid = -big_b / (2.0f * big_a), half = std::sqrt(disc) / (2.0f * big_a);
  lo = std::min(mid + half, mid - half);
  hi = std::max(mid + half, mid - half);
  return std::isfinite(lo) && std::isfinite(hi);
}

}  // namespace

Step end_points(State& t, EndPoints& ends) {
  const RConst& r = t.rconst;
  const float pi = std::acos(-1.0f);
  const float ch = std::cos(r.heel * pi / 180.0f), sh = std::sin(r.heel * pi / 180.0f);
  const float ct = std::cos(r.trim * pi / 180.0f), st = std::sin(r.trim * pi / 180.0f);
  float dn_lo = 0, dn_hi = 0, up_lo = 0, up_hi = 0;
  // At a heel of 90 degrees the centreplane lies in the water surface (the
  // level of the wake axes' own test).
  bool found = std::abs(ch) > kWakeAxesLevel;
  float s = 0, z0 = 0;
  if (found) {
    s = -st * sh / ch;
    z0 = (ch * r.zrp + st * sh * r.xrp - (r.sink + r.yrp) * sh * ct - r.zrp) / ch;
    found = crossings(r.xaftfs, r.zoutfs, s, z0, r.xrp, r.zrp, dn_lo, dn_hi) &&
            crossings(0.0f - r.xfwdfs, r.zoutfs, s, z0, r.xrp, r.zrp, up_lo, up_hi);
  }
  if (!found)
    return fail_case(t, "kwbxyz",
                     "the centreplane does not cross the free-surface domain's ellipse: no end points of the keel wake "
                     "baseline");
  const WakeAxes axes = wake_axes(r);
  ends.downstream = {dn_hi, 0.0f, z0 + s * dn_hi};
  ends.upstream = {up_lo, 0.0f, z0 + s * up_lo};
  for (Vec3* p : {&ends.downstream, &ends.upstream}) wkaxes(axes, p->x, p->y, p->z, +1);
  return Step::done;
}

}  // namespace tornev::baselines
