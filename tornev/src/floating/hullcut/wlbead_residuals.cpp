// How smoothly the placement and the heights vary along each side, and how
// the spacing and the placement's smoothness answer a move of each
// interior station along its own slice, by central differences.
#include <algorithm>

#include "floating/hullcut/regrid.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"

namespace tornev {

namespace {

// Interior values of a side's residual, its end points copies of their
// neighbours.
template <class F>
void fill_residual(shared::Array<float, 2>& r, int s, int iohl, F value) {
  for (int i = 2; i <= iohl - 1; ++i) r(i, s) = value(i);
  r(1, s) = r(2, s);
  r(iohl, s) = r(iohl - 1, s);
}

}  // namespace

void Regrid::residuals() {
  const float scale = 0.01f * t.rconst.xlboat / static_cast<float>(iohl - 1);
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    auto sw = [&](int i) { return a.wl.s(i, s); };
    auto sp = [&](int i) { return a.splace(i, s); };
    auto dh = [&](int i) { return a.pnhl(i, s) - pnhl0(i, s); };
    fill_residual(d2spl, s, iohl, [&](int i) { return placement_smoothness(sp, sw, i); });
    fill_residual(d2pnl, s, iohl, [&](int i) { return placement_smoothness(dh, sw, i) / scale; });
  }
  t.iconst.iside = 3;
}

void Regrid::sensitivities() {
  const CutSet& c = a.slices.cuts;
  auto col = [&](R2& v, int s) { return std::span<float>(v.at(1, s), static_cast<std::size_t>(iohl)); };
  // One trial of station ii of side s at spltry: its point on the slice,
  // the trial waterline's normalised arc length and the placement's
  // smoothness along it.
  auto trial = [&](int ii, int s, R2& x, R2& y, R2& z, R2& sn, float& length, R2& d2) {
    const int k = a.slices.column(ii, s);
    const int np = c.n(k);
    shared::intrp3(first_n(c.s, k, np), first_n(c.x, k, np), first_n(c.y, k, np), first_n(c.z, k, np),
                   std::span<const float>(spltry.at(ii, s), 1), std::span<float>(x.at(ii, s), 1),
                   std::span<float>(y.at(ii, s), 1), std::span<float>(z.at(ii, s), 1));
    shared::arc3(col(x, s), col(y, s), col(z, s), col(sn, s));
    length = sn(iohl, s);
    const float ref = iswlmax != 0 ? length : wllen[s];
    for (int q = 1; q <= iohl; ++q) sn(q, s) = sn(q, s) / ref;
    auto sp = [&](int i) { return spltry(i, s); };
    auto sv = [&](int i) { return sn(i, s); };
    fill_residual(d2, s, iohl, [&](int i) { return placement_smoothness(sp, sv, i); });
  };
  for (int ii = 2; ii <= iohl - 1; ++ii) {
    for (int s = 1; s <= 2; ++s)
      for (int q = 1; q <= iohl; ++q) {
        spltry(q, s) = a.splace(q, s);
        xtrym(q, s) = xtryp(q, s) = a.wl.x(q, s);
        ytrym(q, s) = ytryp(q, s) = a.wl.y(q, s);
        ztrym(q, s) = ztryp(q, s) = a.wl.z(q, s);
      }
    for (int s = 1; s <= 2; ++s)
      dsplt[s] = std::max(0.5f * (a.wl.s(ii + 1, s) - a.wl.s(ii - 1, s)) * 0.05f, 0.005f);
    for (int s = 1; s <= 2; ++s) {
      t.iconst.iside = s;
      spltry(ii, s) = a.splace(ii, s) - dsplt[s];
      trial(ii, s, xtrym, ytrym, ztrym, snrmm, wllenm[s], d2splm);
    }
    for (int s = 1; s <= 2; ++s) {
      t.iconst.iside = s;
      spltry(ii, s) = a.splace(ii, s) + dsplt[s];
      trial(ii, s, xtryp, ytryp, ztryp, snrmp, wllenp[s], d2splp);
    }
    for (int s = 1; s <= 2; ++s)
      for (int q = 1; q <= iohl; ++q) {
        dsnds(q, ii - 1, s) = (snrmp(q, s) - snrmm(q, s)) / (dsplt[s] * 2.0f);
        dd2ds(q, ii - 1, s) = (d2splp(q, s) - d2splm(q, s)) / (dsplt[s] * 2.0f);
      }
  }
  t.iconst.iside = 3;
}

}  // namespace tornev
