// The stations whose point hardly follows its slice parameter along the
// waterline: marked for a re-cut, cut at two trial heights around their
// slice height for the height sensitivities and the slope of the wall
// there, and after the corrections cut again at their new height.
#include <algorithm>
#include <cmath>
#include <limits>

#include "floating/hullcut/regrid.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"

namespace tornev {

namespace {

void exiting(State& t, std::string_view why) {
  t.out.write("(1x,2a)", t.case_name(), std::string(": exiting wlbead due to error in ") + std::string(why));
}

// The cut of one slice at the height p, rebuilt for the side in iside.
Step cut_station(State& t, HullDatabase db, float p, const CutSet& cut, const CutEnds& ends, const CutList& work) {
  if (slices(t, db, std::span<const float>(&p, 1), cut, ends) == Step::failed) {
    exiting(t, "slices");
    return Step::failed;
  }
  if (portstar(t, cut, ends, work) == Step::failed) {
    exiting(t, "portstar");
    return Step::failed;
  }
  return Step::done;
}

// The distance in plan from (x, z) to the cut near its parameter sp: to
// the segment that holds sp and the two on either side of it.
float plan_distance(const CutSet& cut, float sp, float x, float z) {
  const int np = cut.n(1);
  int k = 1;
  while (k < np - 1 && cut.s(k + 1, 1) < sp) ++k;
  float nearest = std::numeric_limits<float>::max();
  for (int m = std::max(1, k - 2); m <= std::min(np - 1, k + 2); ++m) {
    const float ax = cut.x(m, 1), az = cut.z(m, 1);
    const float dx = cut.x(m + 1, 1) - ax, dz = cut.z(m + 1, 1) - az;
    const float l2 = dx * dx + dz * dz;
    const float u = l2 > 0.0f ? std::clamp(((x - ax) * dx + (z - az) * dz) / l2, 0.0f, 1.0f) : 0.0f;
    const float ex = ax + u * dx - x, ez = az + u * dz - z;
    nearest = std::min(nearest, std::sqrt(ex * ex + ez * ez));
  }
  return nearest;
}

}  // namespace

Step Regrid::choose_recuts() {
  const float xlboat = t.rconst.xlboat;
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    nrecut[s] = 0;
    for (int m = 1; m <= n; ++m)
      for (int k = 1; k <= iohl; ++k) dsndp(k, m, s) = 0.0f;
    for (int i = 2; i <= iohl - 1; ++i) {
      const float j = dsnds(i, i - 1, s);
      const bool follows = j >= 0.5f || std::isnan(j);
      if (recut(i, s) == 0 && follows) continue;
      if (j >= 0.5f && std::fabs(a.pnhl(i, s) - pnhl0(i, s)) < 1.0e-6f * xlboat) {
        recut(i, s) = 0;
        continue;
      }
      recut(i, s) = -1;
      irecut(++nrecut[s], s) = i;
      if (recut_trials(i, s) == Step::failed) return Step::failed;
    }
  }
  t.iconst.iside = 3;
  return Step::done;
}

Step Regrid::recut_trials(int i, int s) {
  const float d = 1.0e-4f * t.rconst.xlboat;
  const float scale = 0.01f * t.rconst.xlboat / static_cast<float>(iohl - 1);
  const CutSet cut = trial_cut();
  const CutEnds ends = trial_ends();
  auto col = [&](R2& v) { return std::span<float>(v.at(1, s), static_cast<std::size_t>(iohl)); };
  auto trial = [&](float height, R2& x, R2& y, R2& z, R2& sn, float& length, R2& d2) {
    if (cut_station(t, a.db, height, cut, ends, a.work) == Step::failed) return Step::failed;
    for (int k = 1; k <= iohl; ++k) x(k, s) = a.wl.x(k, s), y(k, s) = a.wl.y(k, s), z(k, s) = a.wl.z(k, s);
    const int np = cut.n(1);
    shared::intrp3(first_n(cut.s, 1, np), first_n(cut.x, 1, np), first_n(cut.y, 1, np), first_n(cut.z, 1, np),
                   std::span<const float>(a.splace.at(i, s), 1), std::span<float>(x.at(i, s), 1),
                   std::span<float>(y.at(i, s), 1), std::span<float>(z.at(i, s), 1));
    shared::arc3(col(x), col(y), col(z), col(sn));
    length = sn(iohl, s);
    const float ref = iswlmax == 0 ? wllen[s] : length;
    for (int k = 1; k <= iohl; ++k) sn(k, s) = sn(k, s) / ref;
    auto dh = [&](int q) { return a.pnhl(q, s) - pnhl0(q, s); };
    auto sv = [&](int q) { return sn(q, s); };
    for (int q = 2; q <= iohl - 1; ++q) d2(q, s) = placement_smoothness(dh, sv, q) / scale;
    d2(1, s) = d2(2, s);
    d2(iohl, s) = d2(iohl - 1, s);
    return Step::done;
  };
  if (trial(a.pnhl(i, s) - d, xtrym, ytrym, ztrym, snrmm, wllenm[s], d2pnlm) == Step::failed) return Step::failed;
  if (trial(a.pnhl(i, s) + d, xtryp, ytryp, ztryp, snrmp, wllenp[s], d2pnlp) == Step::failed) return Step::failed;
  // The plus cut is at hand: how far the minus trial point lies from it in
  // plan, per unit of height.
  wall_slope(i, s) = plan_distance(cut, a.splace(i, s), xtrym(i, s), ztrym(i, s)) / (d * 2.0f);
  for (int k = 1; k <= iohl; ++k) {
    dsndp(k, i - 1, s) = (snrmp(k, s) - snrmm(k, s)) / (d * 2.0f);
    dd2dp(k, i - 1, s) = (d2pnlp(k, s) - d2pnlm(k, s)) / (d * 2.0f);
  }
  return Step::done;
}

Step Regrid::update() {
  for (int s = 1; s <= 2; ++s)
    for (int q = 1; q <= n; ++q) rhswl(q, s) = 0.5f * relax(q + 1, s) * rhswl(q, s);
  for (int s = 1; s <= 2; ++s) {
    a.splace(1, s) = swlfwd[s];
    for (int i = 2; i <= iohl - 1; ++i) a.splace(i, s) = a.splace(i, s) + rhswl(i - 1, s);
    a.splace(iohl, s) = swlaft[s];
  }
  const HullSlices& h = a.slices;
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    for (int i = 2; i <= iohl - 1; ++i) {
      if (recut(i, s) == 0) continue;
      a.pnhl(i, s) = a.pnhl(i, s) + 0.1f * dpnhl(i, s);
      if (cut_station(t, a.db, a.pnhl(i, s), h.one(i, s), h.ends_of(i, s), a.work) == Step::failed) return Step::failed;
    }
  }
  t.iconst.iside = 3;
  return Step::done;
}

}  // namespace tornev
