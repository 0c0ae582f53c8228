// The completion of the row of a free-surface panel into its singularity
// relation for the second solution: the panel's own vertical doublet
// gradient and the onset flow close the kinematic condition
// ayn sigma = Q - vinfk; the source is eliminated (relation solved for it)
// or, on a near-vertical or transom panel, kept as an unknown; the scaled
// row becomes the relation's constant and its doublet and edge terms.
#include <cmath>

#include "freesurface/freesurface.hpp"
#include "shared/messages.hpp"

namespace vaskor::freesurface {

namespace {

// A doublet-gradient list of panel k: its y weights, edge point and the
// weight W with which it enters the vertical gradient.
struct VerticalList {
  const StencilSet& st;
  const I1& kpedg;
  const I1& nsedg;
  float weight;
};

void vertical_terms(const State& s, UpwndpWork& w, const VerticalList& l, int k) {
  Row& row = w.row;
  const float keep = 1.0f - w.p.lagfac;
  const int n = l.st.ndb(k);
  for (int i = 1; i <= n; ++i) {
    const int m = l.st.kdb(i, k);
    const float y = l.st.dby(i, k);
    row.dubset(m) = 1;
    row.dub(m) = row.dub(m) - y * l.weight * keep;
    row.rhs = row.rhs - y * s.sing.dub1(m) * l.weight * w.p.lagfac;
  }
  const int e = l.kpedg(k);
  if (s.tvbc.edgpts && e != 0) {
    const int ns = l.nsedg(k);
    const float y = l.st.dby(n + 1, k);
    row.edgset(e, ns) = 1;
    row.edg(e, ns) = row.edg(e, ns) - l.weight * y * keep;
    row.rhs = row.rhs - y * s.sing.dub1e(e, ns) * l.weight * w.p.lagfac;
  }
}

[[noreturn]] void capacity_stop(State& s, const char* text, int count) {
  shared::stop_with(s.out, "(a,i6)", text, count);
}

// The row's members as the relation's term lists: doublets by ascending
// panel, edge doublets by side and then ascending panel.
void store_terms(State& s, const Row& row, int k) {
  auto& mp = s.pointers;
  const int nsing = s.nets.nsing;
  int kp = 0;
  for (int m = 1; m <= nsing; ++m) {
    if (row.dubset(m) == 0) continue;
    kp = kp + 1;
    if (kp <= mp.kpckmx) {
      mp.klit(kp, k) = m;
      mp.blit(kp, k) = row.dub(m);
    }
  }
  mp.nlit(k) = kp;
  if (kp > mp.kpckmx) capacity_stop(s, " error in upwndp, kp>kpckmx, kp=", kp);
  int ke = 0;
  for (int ns = 1; ns <= 4; ++ns)
    for (int m = 1; m <= nsing; ++m) {
      if (row.edgset(m, ns) == 0) continue;
      ke = ke + 1;
      if (ke <= mp.kpckmx) {
        mp.klite(ke, k) = m;
        mp.nslite(ke, k) = ns;
        mp.blite(ke, k) = row.edg(m, ns);
      }
    }
  mp.nlite(k) = ke;
  if (ke > mp.kpckmx) capacity_stop(s, " error in upwndp, ke>kpckmx, ke=", ke);
}

}  // namespace

void store_relation(State& s, UpwndpWork& w, int k) {
  const auto& tv = s.tvbc;
  const float central = 1.0f - 1.0f;
  const VerticalList lists[6] = {
      {s.ddpqu.p, tv.kpedgpu, tv.nsedgpu, 1.0f}, {s.ddpqc.p, tv.kpedgpc, tv.nsedgpc, 1.0f},
      {s.ddpqu.q, tv.kpedgqu, tv.nsedgqu, 1.0f}, {s.ddpqc.q, tv.kpedgqc, tv.nsedgqc, 1.0f},
      {s.ddpq.p, tv.kpedgp, tv.nsedgp, central}, {s.ddpq.q, tv.kpedgq, tv.nsedgq, central}};
  for (const VerticalList& l : lists) vertical_terms(s, w, l, k);

  Row& row = w.row;
  const float c = row.rhs - s.transp.vinfk(k);
  const float fourpi = s.const_.fourpi;
  const float ayn = s.pqnvel.ayn(k);
  const float ynvert = s.fsbcwl.ynvert;
  auto& f = s.fsbcwl;
  f.isvert(k, 2) = std::abs(ayn / fourpi) < ynvert || std::abs(s.pans.ant(k, 2, 3)) < ynvert;
  const bool eliminated = f.isvert(k, 2) == 0 && s.transm.istran(k, 2) == 0;
  const float scale = eliminated ? 1.0f / ayn : 1.0f / fourpi;
  const float a0 = eliminated ? -1.0f : 0.0f - ayn / fourpi;
  const int nsing = s.nets.nsing;
  for (int m = 1; m <= nsing; ++m) row.dub(m) = scale * row.dub(m);
  for (int ns = 1; ns <= 4; ++ns)
    for (int m = 1; m <= nsing; ++m) row.edg(m, ns) = scale * row.edg(m, ns);
  s.pointers.alit(k) = scale * c;
  s.pointers.alit0(k) = a0;
  store_terms(s, row, k);
}

}  // namespace vaskor::freesurface
