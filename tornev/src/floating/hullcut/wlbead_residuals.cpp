// How smoothly the placement and the heights vary along each side, and how
// the spacing and the placement's smoothness answer a move of each
// interior station along its own slice, by central differences.
#include <algorithm>
#include <span>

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

// Each interior station's trials read the placement, the waterline and
// the slices alone and write the station's own columns of the results,
// so the stations are dealt out to the case's threads, each with a
// scratch of its own: the same bytes on any number of threads.
void Regrid::sensitivities() {
  const CutSet& c = a.slices.cuts;
  // One trial of station ii of side s at w.spltry: its point on the slice,
  // the trial waterline's normalised arc length and the placement's
  // smoothness along it.
  auto trial = [&](int ii, int s, StationTrials& w, R2& x, R2& y, R2& z, R2& sn, R2& d2) {
    auto col = [&](R2& v) { return std::span<float>(v.at(1, s), static_cast<std::size_t>(iohl)); };
    const int k = a.slices.column(ii, s);
    const int np = c.n(k);
    shared::intrp3(first_n(c.s, k, np), first_n(c.x, k, np), first_n(c.y, k, np), first_n(c.z, k, np),
                   std::span<const float>(w.spltry.at(ii, s), 1), std::span<float>(x.at(ii, s), 1),
                   std::span<float>(y.at(ii, s), 1), std::span<float>(z.at(ii, s), 1));
    shared::arc3(col(x), col(y), col(z), col(sn));
    const float length = sn(iohl, s);
    const float ref = iswlmax != 0 ? length : wllen[s];
    for (int q = 1; q <= iohl; ++q) sn(q, s) = sn(q, s) / ref;
    auto sp = [&](int i) { return w.spltry(i, s); };
    auto sv = [&](int i) { return sn(i, s); };
    fill_residual(d2, s, iohl, [&](int i) { return placement_smoothness(sp, sv, i); });
  };
  auto station = [&](int ii, StationTrials& w) {
    for (int s = 1; s <= 2; ++s)
      for (int q = 1; q <= iohl; ++q) {
        w.spltry(q, s) = a.splace(q, s);
        w.xm(q, s) = w.xp(q, s) = a.wl.x(q, s);
        w.ym(q, s) = w.yp(q, s) = a.wl.y(q, s);
        w.zm(q, s) = w.zp(q, s) = a.wl.z(q, s);
      }
    float dsplt[3]{};
    for (int s = 1; s <= 2; ++s)
      dsplt[s] = std::max(0.5f * (a.wl.s(ii + 1, s) - a.wl.s(ii - 1, s)) * 0.05f, 0.005f);
    for (int s = 1; s <= 2; ++s) {
      w.spltry(ii, s) = a.splace(ii, s) - dsplt[s];
      trial(ii, s, w, w.xm, w.ym, w.zm, w.snm, w.d2m);
    }
    for (int s = 1; s <= 2; ++s) {
      w.spltry(ii, s) = a.splace(ii, s) + dsplt[s];
      trial(ii, s, w, w.xp, w.yp, w.zp, w.snp, w.d2p);
    }
    for (int s = 1; s <= 2; ++s)
      for (int q = 1; q <= iohl; ++q) {
        dsnds(q, ii - 1, s) = (w.snp(q, s) - w.snm(q, s)) / (dsplt[s] * 2.0f);
        dd2ds(q, ii - 1, s) = (w.d2p(q, s) - w.d2m(q, s)) / (dsplt[s] * 2.0f);
      }
  };
  // A station's trials take microseconds: eight stations at least a thread
  // keep the threads' start and end below the work they share out.
  const int team = std::clamp(n / 8, 1, std::max(1, t.threads));
  while (trials.size() < static_cast<std::size_t>(team)) trials.emplace_back(iohl);
  auto body = [&](int ii, int part) { station(ii, trials[static_cast<std::size_t>(part)]); };
  t.workers.deal_out(team, 2, iohl - 1, body);
}

}  // namespace tornev
