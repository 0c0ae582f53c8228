// The blended waterline smoothed as one closed curve along both sides,
// its relaxed copy, and from that copy the curvature-weighted weight of
// every segment.
#include <algorithm>
#include <cmath>

#include "floating/hullcut/regrid.hpp"
#include "shared/arc.hpp"
#include "shared/smooth.hpp"

namespace tornev {

void Regrid::smooth() {
  const int nc = 2 * iohl - 2;
  const float eps = static_cast<float>(iohl) / 50.0f * 1.0f;
  if (eps > 1.0e-6f) {
    for (int m = 1; m <= nc + 1; ++m) ssm(m) = static_cast<float>(m - 1) * 2.0f / static_cast<float>(nc);
    const std::span<const float> spos(ssm.data(), static_cast<std::size_t>(nc + 1));
    const std::span<float> values(rsm.data(), static_cast<std::size_t>(nc));
    for (R2* q : {&xwlb, &ywlb, &zwlb}) {
      R2& b = *q;
      for (int m = 1; m <= iohl; ++m) rsm(m) = b(m, 1);
      for (int j = 0; j <= iohl - 3; ++j) rsm(iohl + 1 + j) = b(iohl - 1 - j, 2);
      irsper(spos, values, eps);
      ersper(spos, values, eps);
      for (int m = 1; m <= iohl; ++m) b(m, 1) = rsm(m);
      b(iohl, 2) = b(iohl, 1);
      for (int j = 0; j <= iohl - 3; ++j) b(iohl - 1 - j, 2) = rsm(iohl + 1 + j);
      b(1, 2) = b(1, 1);
    }
  }
  const R2* from[3] = {&xwlb, &ywlb, &zwlb};
  R2* to[3] = {&xwlr, &ywlr, &zwlr};
  for (int c = 0; c < 3; ++c)
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= iohl; ++i) {
        float& r = (*to[c])(i, s);
        const float b = (*from[c])(i, s);
        r = iterwl == 1 ? b : (b - r) * 0.5f + r;
      }
}

void Regrid::segment_weights() {
  const float c1 = t.rcurve(1), c2 = t.rcurve(2);
  auto col = [&](R2& v, int s) { return std::span<float>(v.at(1, s), static_cast<std::size_t>(iohl)); };
  for (int s = 1; s <= 2; ++s) shared::arc3(col(xwlr, s), col(ywlr, s), col(zwlr, s), col(swlr, s));
  const float w = std::ldexp(1.0f, -iterwl);

  // The curvature of the closed waterline, phased in over the iterations:
  // at the bow and stern points the other side's neighbour across the
  // centreplane.
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    const int o = 3 - s;
    for (int i = 1; i <= iohl; ++i) {
      const int li = i == 1 ? 2 : i - 1, ls = i == 1 ? o : s;
      const int ri = i == iohl ? iohl - 1 : i + 1, rs = i == iohl ? o : s;
      dsm(i, s) = i == 1 ? swlr(2, o) - swlr(1, o) : swlr(i, s) - swlr(i - 1, s);
      dsp(i, s) = i == iohl ? swlr(iohl, o) - swlr(iohl - 1, o) : swlr(i + 1, s) - swlr(i, s);
      const float hl = dsm(i, s), hr = dsp(i, s);
      // A point that coincides with a neighbour has no second derivative.
      const bool defined = hl != 0.0f && hr != 0.0f;
      const float cl = defined ? 2.0f / (hl * (hl + hr)) : 0.0f;
      const float cr = defined ? 2.0f / (hr * (hl + hr)) : 0.0f;
      const float c0 = defined ? -2.0f / (hl * hr) : 0.0f;
      auto second = [&](const R2& p) { return cr * p(ri, rs) + cl * p(li, ls) + c0 * p(i, s); };
      cvx(i, s) = w * cvx(i, s) + second(xwlr) * (1.0f - w);
      cvy(i, s) = w * cvy(i, s) + second(ywlr) * (1.0f - w);
      cvz(i, s) = w * cvz(i, s) + second(zwlr) * (1.0f - w);
      cvabs(i, s) = std::sqrt(cvy(i, s) * cvy(i, s) + cvx(i, s) * cvx(i, s) + cvz(i, s) * cvz(i, s));
    }
  }
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= iohl - 1; ++j)
      wcrv(j, s) = std::tanh(0.5f * (cvabs(j, s) + cvabs(j + 1, s)) * (dsp(j, s) + dsm(j + 1, s)) * 0.5f * c2) *
                   ((a.snorm(j, s) + a.snorm(j + 1, s)) * 0.5f * (c1 * 1.0f - c1 * 0.5f) + c1 * 0.5f);

  // End corrections by the side's length against the mean of both sides,
  // spread into the interior, then the increments smoothed.
  const float e1 = std::sqrt(0.5f * c1 + 1.0f) - 1.0f;
  const float e2 = std::sqrt((c1 * 1.0f + 0.5f * c1) * 0.5f + 1.0f) - 1.0f;
  for (int s = 1; s <= 2; ++s) {
    t.iconst.iside = s;
    const int o = 3 - s;
    ssm(1) = 0.0f;
    for (int j = 1; j <= iohl - 1; ++j) ssm(j + 1) = ssm(j) + 0.5f * (dsp(j, s) + dsm(j + 1, s));
    ssm(iohl + 1) = ssm(iohl) + 0.5f * (dsp(iohl - 1, s) + dsm(iohl, s));
    const float mean = (wllen[s] + wllen[o]) * 0.5f;
    rsm(1) = ((e1 + 1.0f) * wllen[s] / mean - 1.0f) - std::tanh(c2 * dsp(1, s) * cvabs(1, s)) * (0.5f * c1);
    for (int j = 2; j <= iohl; ++j) rsm(j) = 0.0f;
    rsm(iohl + 1) = ((e2 + 1.0f) * wllen[s] / mean - 1.0f) - std::tanh(c2 * dsm(iohl, s) * cvabs(iohl, s)) * c1;
    const std::span<const float> ends_s(ssm.data(), static_cast<std::size_t>(iohl + 1));
    const std::span<float> ends_f(rsm.data(), static_cast<std::size_t>(iohl + 1));
    const float spread = static_cast<float>(iohl) / 25.0f;
    shared::irsfix(ends_s, ends_f, spread);
    shared::ersfix(ends_s, ends_f, spread);
    for (int j = 1; j <= iohl - 1; ++j) wcrv(j, s) = wcrv(j, s) + rsm(j + 1);
    for (int j = 1; j <= iohl - 1; ++j) {
      ssm(j) = ssm(j + 1);
      rsm(j) = wcrv(j, s);
    }
    const std::span<const float> seg_s(ssm.data(), static_cast<std::size_t>(iohl - 1));
    const std::span<float> seg_f(rsm.data(), static_cast<std::size_t>(iohl - 1));
    const float soften = static_cast<float>(iohl) / 50.0f;
    shared::irsfix(seg_s, seg_f, soften);
    shared::ersfix(seg_s, seg_f, soften);
    for (int j = 1; j <= iohl - 1; ++j) wcrv(j, s) = rsm(j);
  }

  // A segment narrower than uniform keeps its ratio unless its increment
  // asks more; two coinciding fractions weigh as a uniform segment.
  const float u = 1.0f / static_cast<float>(iohl - 1);
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= iohl - 1; ++j) {
      const float df = a.srelax(j + 1, s) - a.srelax(j, s);
      const float q = df != 0.0f ? u / df : 1.0f;
      wseg(j, s) = std::max(q, std::min(q, 1.0f) + wcrv(j, s));
    }
  t.iconst.iside = 3;
}

}  // namespace tornev
