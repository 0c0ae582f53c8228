// The free-surface solution's pressures are linearised about the first
// solution: for every body panel the second-solution velocity is formed
// anew from its source, the onset flow and both doublet-gradient stencils,
// the normal velocity from the onset flow and the source, and cp2u drops
// the term quadratic in the difference of the two solutions' velocities.
//
// Panels displaced by a hinge-line rotation are not moved to their
// displaced position: no phase of the run provides the gradient of the
// first-solution velocity that such a correction needs.
#include "forces/forces.hpp"

namespace vaskor::forces {

namespace {

// Adds the terms of one direction's stencil of panel k (with its edge
// point when edge points are on) to the velocity v.
void add_stencil(const State& s, const StencilSet& d, const I1& kped, const I1& nsed, int k,
                 Vec3& v) {
  const auto& dub2 = s.sing.dub2;
  const int n = d.ndb(k);
  for (int j = 1; j <= n; ++j) {
    const float mu = dub2(d.kdb(j, k));
    v = {v.x + mu * d.dbx(j, k), v.y + mu * d.dby(j, k), v.z + mu * d.dbz(j, k)};
  }
  if (s.tvbc.edgpts && kped(k) != 0) {
    const float mu = s.sing.dub2e(kped(k), nsed(k));
    v = {v.x + mu * d.dbx(n + 1, k), v.y + mu * d.dby(n + 1, k), v.z + mu * d.dbz(n + 1, k)};
  }
}

void second_velocity(State& s, int k) {
  const auto& q = s.pqnvel;
  const auto& t = s.transp;
  const float sig = s.sing.sig2(k);
  Vec3 v{sig * q.axn(k) + t.uinfk(k), sig * q.ayn(k) + t.vinfk(k), sig * q.azn(k) + t.winfk(k)};
  add_stencil(s, s.ddpq.p, s.tvbc.kpedgp, s.tvbc.nsedgp, k, v);
  add_stencil(s, s.ddpq.q, s.tvbc.kpedgq, s.tvbc.nsedgq, k, v);
  s.pqnvel.u2u(k) = v.x;
  s.pqnvel.v2u(k) = v.y;
  s.pqnvel.w2u(k) = v.z;
  const auto& a = s.pans.ant;
  s.bc.vnrm(k) = t.uinfk(k) * a(k, 1, 3) + t.vinfk(k) * a(k, 2, 3) + t.winfk(k) * a(k, 3, 3) +
                 s.const_.fourpi * sig;
}

}  // namespace

void linearised_cp(State& s) {
  if (s.nets.nfsf == 0) return;
  const auto& nt = s.nets;
  for (int n = 1; n <= nt.nbod; ++n)
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) second_velocity(s, k);
  const auto& q = s.pqnvel;
  for (int k = 1; k <= nt.nsing; ++k) {
    const float u1 = q.u1u(k), v1 = q.v1u(k), w1 = q.w1u(k);
    s.post.cp2u(k) = 1.0f + (u1 * u1 + v1 * v1 + w1 * w1) -
                     2.0f * (u1 * q.u2u(k) + v1 * q.v2u(k) + w1 * q.w2u(k));
  }
}

}  // namespace vaskor::forces
