// Surface velocities after a solution: at the control point of every body
// panel the onset flow, plus the normal velocity of the panel's own source,
// plus the surface gradient of the perturbation potential from the term
// lists of the central stencils (upper side). After the first solution also
// the velocity components along the two grid lines, which choose the
// upwind side of the free-surface stencils, and the normal velocity of
// every configuration panel.
#include "phases.hpp"
#include "shared/timers.hpp"
#include "stencils/stencils.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace stencils {

namespace {

// The terms of one direction's list, with its edge entry when edge points
// are on and the list has an edge point.
Vec3 add_terms(const State& s, const StencilSet& st, const I1& kpedg, const I1& nsedg,
               const R1& dub, const R2& dube, int kp, Vec3 v) {
  for (int j = 1; j <= st.ndb(kp); ++j)
    v = v + dub(st.kdb(j, kp)) * Vec3{st.dbx(j, kp), st.dby(j, kp), st.dbz(j, kp)};
  if (s.tvbc.edgpts && kpedg(kp) != 0) {
    const int e = st.ndb(kp) + 1;
    v = v + dube(kpedg(kp), nsedg(kp)) * Vec3{st.dbx(e, kp), st.dby(e, kp), st.dbz(e, kp)};
  }
  return v;
}

}  // namespace

Vec3 panel_velocity(const State& s, const R1& dub, const R1& sig, const R2& dube, int kp) {
  const auto& t = s.transp;
  const auto& pv = s.pqnvel;
  const auto& tv = s.tvbc;
  Vec3 v{t.uinfk(kp), t.vinfk(kp), t.winfk(kp)};
  v = v + sig(kp) * Vec3{pv.axn(kp), pv.ayn(kp), pv.azn(kp)};
  v = add_terms(s, s.ddpq.p, tv.kpedgp, tv.nsedgp, dub, dube, kp, v);
  return add_terms(s, s.ddpq.q, tv.kpedgq, tv.nsedgq, dub, dube, kp, v);
}

void grid_components(State& s, int kp) {
  const auto& pn = s.pans;
  const auto& pv = s.pqnvel;
  s.vel.ubar(kp) = pv.u1u(kp) * pn.xsix(kp) + pv.v1u(kp) * pn.xsiy(kp) + pv.w1u(kp) * pn.xsiz(kp);
  s.vel.wbar(kp) = pv.u1u(kp) * pn.zetx(kp) + pv.v1u(kp) * pn.zety(kp) + pv.w1u(kp) * pn.zetz(kp);
}

}  // namespace stencils

namespace {


void first_solution(State& s) {
  auto& pv = s.pqnvel;
  const auto& g = s.sing;
  for (int kp = 1; kp <= s.nets.nsing; ++kp) {
    const Vec3 v = stencils::panel_velocity(s, g.dub1, g.sig1, g.dub1e, kp);
    pv.u1u(kp) = v.x;
    pv.v1u(kp) = v.y;
    pv.w1u(kp) = v.z;
  }
  for (int kp = 1; kp <= s.nets.kpfs; ++kp) stencils::grid_components(s, kp);
  const auto& t = s.transp;
  const auto& ant = s.pans.ant;
  for (int kp = s.nets.kpcfg1; kp <= s.nets.kpcfg2; ++kp) {
    s.bc.vnrm(kp) = t.uinfk(kp) * ant(kp, 1, 3) + t.vinfk(kp) * ant(kp, 2, 3) +
                    t.winfk(kp) * ant(kp, 3, 3) + s.const_.fourpi * g.sig1(kp);
    stencils::grid_components(s, kp);
  }
}

void second_solution(State& s) {
  auto& pv = s.pqnvel;
  const auto& g = s.sing;
  for (int kp = 1; kp <= s.nets.nsing; ++kp) {
    const Vec3 v = stencils::panel_velocity(s, g.dub2, g.sig2, g.dub2e, kp);
    pv.u2u(kp) = v.x;
    pv.v2u(kp) = v.y;
    pv.w2u(kp) = v.z;
  }
}

}  // namespace

void velocity(State& s) {
  const float t0 = shared::timers();
  if (s.matrix.icall == 1) first_solution(s);
  if (s.matrix.icall == 2) second_solution(s);
  const float t1 = shared::timers();
  shared::run_time(s.out, "velocity", t0, t1);
}

}  // namespace vaskor
