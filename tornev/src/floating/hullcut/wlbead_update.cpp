// The corrections that the solved equations ask: the height changes of the
// re-cut stations relaxed toward their heights at entry and limited, with
// the two convergence measures; and after the iteration the waterline
// points placed exactly on the hull and the wet deck and transom counted.
#include <algorithm>
#include <cmath>

#include "floating/hullcut/regrid.hpp"
#include "shared/arc.hpp"
#include "shared/surface.hpp"
#include "shared/vec3.hpp"

namespace tornev {

void Regrid::corrections() {
  const float limit = 1.0e-4f * t.rconst.xlboat;
  for (int s = 1; s <= 2; ++s) {
    for (int i = 1; i <= iohl; ++i) dpnhl(i, s) = 0.0f;
    for (int i = 2; i <= iohl - 1; ++i) dpnhl(i, s) = rhswl(n + i - 1, s);
  }
  dpnhlmax = 0.0f;
  int height_side = 0, height_station = 0;
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    for (int i = 2; i <= iohl - 1; ++i) {
      if (recut(i, s) == 0) continue;
      // The solved height within the limit of a pass: a height the
      // equations determine only weakly may be solved far away, and would
      // otherwise set the target and the measure of the pass by itself.
      const float h = a.pnhl(i, s), hn = h + std::clamp(dpnhl(i, s), -limit, limit);
      // A station whose point follows its slice parameter at half the rate
      // or more, stands on a vertical wall or has had its placement damped
      // is drawn back to its height at entry.
      const bool entry = on_vertical_wall(i, s) || relax(i, s) < 1.0f;
      const float w = entry ? 0.0f : std::clamp((0.5f - dsnds(i, i - 1, s)) / (0.5f - 0.0f), 0.0f, 1.0f);
      wpnhl(i, s) = wpnhl(i, s) + 0.1f * (w - wpnhl(i, s));
      const float moved = std::fabs(w * hn + (1.0f - w) * pnhl0(i, s) - h);
      if (moved > dpnhlmax) dpnhlmax = moved, height_side = s, height_station = i;
      float& d = dpnhl(i, s);
      d = wpnhl(i, s) * hn + (1.0f - wpnhl(i, s)) * pnhl0(i, s) - h;
      if (std::fabs(d) > limit) d = d >= 0.0f ? limit : -limit;
    }
  }
  t.iconst.iside = 3;
  dstrymax = 0.0f;
  int place_side = 0, place_station = 0;
  for (int s = 1; s <= 2; ++s)
    for (int q = 1; q <= n; ++q)
      if (std::fabs(rhswl(q, s)) > dstrymax) dstrymax = std::fabs(rhswl(q, s)), place_side = s, place_station = q + 1;
  worst_height = dpnhlmax / t.rconst.xlboat > dstrymax;
  worst_side = worst_height ? height_side : place_side;
  worst_station = worst_height ? height_station : place_station;
  if (iswlmax == 1) damp_cycles();
}

void Regrid::damp_cycles() {
  for (int s = 1; s <= 2; ++s)
    for (int i = 2; i <= iohl - 1; ++i) {
      const float d = rhswl(i - 1, s), last = dsplast(i, s);
      dsplast(i, s) = d;
      if (!(d * last < 0.0f && std::fabs(d) > kSettled)) {
        flips(i, s) = 0;
        continue;
      }
      if (flips(i, s) == 0) dfirst(i, s) = std::fabs(last);
      if (++flips(i, s) < kCycle) continue;
      if (std::fabs(d) >= 0.5f * dfirst(i, s)) relax(i, s) = 0.5f * relax(i, s);
      flips(i, s) = 0;
    }
}

namespace {

// The first interior station of a side where its waterline turns back on
// itself, the segments before and after the point more than 120 degrees
// apart, or 0. The turn at a transom's corner is about a right angle; a
// point that has passed its neighbour along the waterline turns it about.
int first_fold(const Waterline& wl, int s, int iohl) {
  for (int i = 2; i <= iohl - 1; ++i) {
    const shared::Vec3 before{wl.x(i, s) - wl.x(i - 1, s), wl.y(i, s) - wl.y(i - 1, s), wl.z(i, s) - wl.z(i - 1, s)};
    const shared::Vec3 after{wl.x(i + 1, s) - wl.x(i, s), wl.y(i + 1, s) - wl.y(i, s), wl.z(i + 1, s) - wl.z(i, s)};
    const float lb = shared::length(before), la = shared::length(after);
    if (!(lb > 0.0f) || !(la > 0.0f)) continue;
    if (shared::dot(before, after) < -0.5f * lb * la) return i;
  }
  return 0;
}

}  // namespace

bool Regrid::final_points() {
  const auto& sz = t.isizes;
  const float jc = static_cast<float>((sz.jihl + 1) / 2);
  Waterline& wl = a.wl;
  if (t.iconst.ihlmsh == 0) {
    // A first point on the bow i-line stays on its own side's half.
    if (std::fabs(wl.xsi(1, 1) - 1.0f) < 1.0e-6f && wl.eta(1, 1) < jc) wl.eta(1, 1) = jc + (jc - wl.eta(1, 1));
    if (std::fabs(wl.xsi(1, 2) - 1.0f) < 1.0e-6f && wl.eta(1, 2) > jc) wl.eta(1, 2) = jc - (wl.eta(1, 2) - jc);
  }
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    for (int i = 1; i <= iohl; ++i) {
      const shared::Point p = shared::xyzuv(a.db, wl.xsi(i, s), wl.eta(i, s));
      wl.x(i, s) = p.x, wl.y(i, s) = p.y, wl.z(i, s) = p.z;
    }
    const std::span<float> sw = first_n(wl.s, s, iohl);
    shared::arc3(first_n(wl.x, s, iohl), first_n(wl.y, s, iohl), first_n(wl.z, s, iohl), sw);
    shared::arcn(sw);
  }
  for (int s = 1; s <= 2 && fold_side == 0; ++s)
    if (const int i = first_fold(wl, s, iohl); i != 0) fold_side = s, fold_station = i;
  if (fold_side != 0) {
    t.iconst.iside = 3;
    return false;
  }
  auto& c = t.iconst;
  c.nwetfs = c.nwetms = c.nwettr = 0;
  const float deck = static_cast<float>(sz.jfrbrd) + 1.0e-6f;
  const float deck_port = static_cast<float>(sz.jihl - sz.jfrbrd + 1) - 1.0e-6f;
  const float top_port = static_cast<float>(sz.jihl) - 1.0e-6f;
  const float transom = static_cast<float>(sz.iihl) - 1.0e-6f;
  for (int s = 1; s <= 2; ++s) {
    c.iside = s;
    for (int i = 1; i <= iohl; ++i) {
      const float eta = wl.eta(i, s);
      if (eta <= deck || eta >= deck_port) ++c.nwetfs;
      if (eta <= 1.000001f || eta >= top_port) ++c.nwetms;
      if (wl.xsi(i, s) >= transom) ++c.nwettr;
    }
  }
  c.iside = 3;
  const std::string_view name = t.case_name();
  if (c.nwetfs > 0)
    t.out.write("(a,a,i5,a)", name, ": notice ... the  full scale yacht deck is wet at ", c.nwetfs,
                " panel corner points");
  if (c.nwetms > 0)
    t.out.write("(a,a,i5,a)", name, ": notice ... the model scale yacht deck is wet at ", c.nwetms,
                " panel corner points");
  if (c.nwettr > 0) t.out.write("(a,a,i5,a)", name, ": notice ... the transom is wet at ", c.nwettr, " panel corner points");
  return true;
}

}  // namespace tornev
