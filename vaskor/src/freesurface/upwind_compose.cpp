// Flow-aligned composition of the central and upwind stencils of a
// free-surface panel: the gradient weights of the four velocity lists (copy
// and upwind, xsi and zeta) are rewritten so that together they give the
// derivative along the local flow from the upwind stencils and the
// derivative across it from the copied central ones.
#include <cmath>
#include <cstdint>

#include "freesurface/upwind_stages.hpp"
#include "vec3.hpp"
#include "shared/messages.hpp"

namespace vaskor::freesurface {

namespace {

// One velocity list of a panel with the gradient G of its grid coordinate,
// the inverse squared length of G and the weight vector of the list.
struct List {
  StencilSet& st;
  const I1& kpedg;
  Vec3 grad;
  float inverse;
  Vec3 weight;
};

// The entries of a list of panel k, its edge entry included when it has one.
std::int64_t entries(const StencilSet& st, const I1& kpedg, int k, bool edgpts) {
  return st.ndb(k) + ((edgpts && kpedg(k) != 0) ? 1 : 0);
}

// Entry by entry: t = (G . g) / |G|^2 from the gradient weights g, then
// g := t times the list's weight vector.
void rewrite(const List& l, int k, bool edgpts) {
  const std::int64_t n = entries(l.st, l.kpedg, k, edgpts);
  for (std::int64_t m = 1; m <= n; ++m) {
    const Vec3 g{l.st.dbx(m, k), l.st.dby(m, k), l.st.dbz(m, k)};
    const float t = dot(l.grad, g) * l.inverse;
    l.st.dbx(m, k) = t * l.weight.x;
    l.st.dby(m, k) = t * l.weight.y;
    l.st.dbz(m, k) = t * l.weight.z;
  }
}

[[noreturn]] void degenerate(State& s, int k, const char* why) {
  s.out.write("(a,i6)", "error in upwndv, composing flow-aligned stencils for panel ", k);
  shared::stop_with_line(s.out, why);
}

}  // namespace

void upwind_compose(State& s, int k) {
  auto& tv = s.tvbc;
  const bool edgpts = tv.edgpts;
  if (entries(s.ddpqc.p, tv.kpedgpc, k, edgpts) + entries(s.ddpqu.p, tv.kpedgpu, k, edgpts) +
          entries(s.ddpqc.q, tv.kpedgqc, k, edgpts) + entries(s.ddpqu.q, tv.kpedgqu, k, edgpts) ==
      0)
    return;

  const auto& pn = s.pans;
  const Vec3 gxsi{pn.xsix(k), pn.xsiy(k), pn.xsiz(k)};
  const Vec3 gzet{pn.zetx(k), pn.zety(k), pn.zetz(k)};
  // (a, b)/r, the direction of the middle of side 2 in the panel plane,
  // serves as the unit xsi direction, the panel's second axis as zeta.
  const float a = pn.xe(k, 2) + pn.xe(k, 3);
  const float b = pn.ye(k, 2) + pn.ye(k, 3);
  const float r = std::sqrt(a * a + b * b);
  if (!(r > 0.0f)) degenerate(s, k, "the panel has no extent along xsi");
  if (a == 0.0f) degenerate(s, k, "the xsi direction of the panel lies across its first axis");
  const float xsi_sq = dot(gxsi, gxsi);
  const float zet_sq = dot(gzet, gzet);
  if (!(xsi_sq > 0.0f)) degenerate(s, k, "the gradient of xsi is zero");
  if (!(zet_sq > 0.0f)) degenerate(s, k, "the gradient of zeta is zero");

  const float ubar = s.vel.ubar(k);
  const float wbar = s.vel.wbar(k);
  const float theta = std::atan2(b * ubar / r + wbar, a * ubar / r);
  const float c1 = std::cos(theta);
  const float s1 = std::sin(theta);
  const float theta_x = std::atan2(b, a);
  const float c2 = std::cos(theta - theta_x);
  const float s2 = std::sin(theta - theta_x);

  // Streamwise and cross-stream vectors; the flow direction on the unit xsi
  // and zeta directions (alpha, beta) and the cross direction (gamma, delta).
  const Vec3 along = c2 * gxsi + s1 * gzet;
  const Vec3 across = c1 * gzet - s2 * gxsi;
  const float alpha = r * c1 / a;
  const float beta = s1 - b * c1 / a;
  const float gamma = -r * s1 / a;
  const float delta = c1 + s1 * b / a;
  const float nx = 1.0f / xsi_sq;
  const float nz = 1.0f / zet_sq;

  const List lists[4] = {{s.ddpqc.p, tv.kpedgpc, gxsi, nx, gamma * across},
                         {s.ddpqu.p, tv.kpedgpu, gxsi, nx, alpha * along},
                         {s.ddpqc.q, tv.kpedgqc, gzet, nz, delta * across},
                         {s.ddpqu.q, tv.kpedgqu, gzet, nz, beta * along}};
  for (const auto& l : lists)
    if (!std::isfinite(l.inverse) || !finite(l.weight))
      degenerate(s, k, "the flow direction or a weight of the panel is not finite");
  for (const auto& l : lists) rewrite(l, k, edgpts);
}

}  // namespace vaskor::freesurface
