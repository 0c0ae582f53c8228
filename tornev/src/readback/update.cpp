// The relaxed update of the free-surface elevation: every point moved from
// a starting elevation toward the solver's newest one by w A tanh(d/A), an
// under-relaxed step that never exceeds w A, with the relaxation factor and
// the amplitude damped by the Froude number. pxxupd starts from the
// developing surface of the previous pass, tecupd from the grid the solver
// computed on.
#include <cmath>
#include <vector>

#include "phases.hpp"

namespace tornev {

namespace {

struct Step {
  float w, A;  // relaxation factor, amplitude
};

Step coefficients(const State& t) {
  const RConst& r = t.rconst;
  const float fn = r.uboat / std::sqrt(r.xlboat * r.grav);
  const float th = std::tanh(fn);
  const float th2 = th * th;
  const float T = t.iconst.nsides == 1 ? th2 * th2 : th2;
  const float w = std::fabs(r.omegay) / (std::fabs(r.omgfny) * T + 1.0f);
  float A = std::fabs(r.dymaxy) / (std::fabs(r.dymfny) * T + 1.0f);
  if (t.iconst.itolfs == 1 || t.iconst.itolfs == 2) A = A * r.xlboat;
  if (t.iconst.itolfs == 2 && fn > 0.0099f) A = A * 0.5f * (fn * fn);
  return {w, A};
}

// Every point of both sides moved from `from` toward `to`, into each of
// `into`; all changes are formed before any is applied.
void relaxed_step(State& t, const shared::View<float, 3>& from, const shared::View<float, 3>& to,
                  std::initializer_list<shared::View<float, 3>> into) {
  auto& c = t.iconst;
  c.nwtop = c.nwbase;
  const Step k = coefficients(t);
  const int iofs = t.isizes.iofs, jofs = t.isizes.jofs;
  std::vector<float> change(static_cast<std::size_t>(2) * iofs * jofs);
  std::size_t n = 0;
  for (c.iside = 1; c.iside <= 2; ++c.iside)
    for (int j = 1; j <= jofs; ++j)
      for (int i = 1; i <= iofs; ++i)
        change[n++] = k.w * k.A * std::tanh((to(i, j, c.iside) - from(i, j, c.iside)) / k.A);
  n = 0;
  for (c.iside = 1; c.iside <= 2; ++c.iside)
    for (int j = 1; j <= jofs; ++j)
      for (int i = 1; i <= iofs; ++i) {
        const float v = from(i, j, c.iside) + change[n++];
        for (const auto& a : into) a(i, j, c.iside) = v;
      }
}

void each_array(const SurfaceArrays& a, auto&& f) {
  for (const auto* v : {&a.x, &a.y, &a.z, &a.pn, &a.xo, &a.yo, &a.zo, &a.po}) f(*v);
}

}  // namespace

void pxxupd(State& t, int developing, const SurfaceArrays& now, const SurfaceArrays& previous) {
  if (developing == 0 && t.iconst.ioldfs != 0) {
    // A solver result but no developing surface: the result is taken as it
    // stands.
    const shared::View<float, 3>* to[8] = {&previous.x,  &previous.y,  &previous.z,  &previous.pn,
                                           &previous.xo, &previous.yo, &previous.zo, &previous.po};
    int k = 0;
    each_array(now, [&](const shared::View<float, 3>& from) {
      const shared::View<float, 3>& v = *to[k++];
      for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= t.isizes.jofs; ++j)
          for (int i = 1; i <= t.isizes.iofs; ++i) v(i, j, s) = from(i, j, s);
    });
    return;
  }
  relaxed_step(t, previous.po, now.po, {now.pn, previous.pn, now.po});
}

void tecupd(State& t, const SurfaceArrays& now) {
  if (t.iconst.ioldfs == 0) {
    each_array(now, [&](const shared::View<float, 3>& v) {
      for (int s = 1; s <= 2; ++s)
        for (int j = 1; j <= t.isizes.jofs; ++j)
          for (int i = 1; i <= t.isizes.iofs; ++i) v(i, j, s) = 0.0f;
    });
    return;
  }
  relaxed_step(t, now.y, now.po, {now.pn});
}

}  // namespace tornev
