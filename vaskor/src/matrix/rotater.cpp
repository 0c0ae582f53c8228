// The singularity relations of the relation panels (every free-surface
// panel and every panel turned by a hinge line or the pseudo boundary
// layer): the source strength that cancels the flow along the panel's
// direction m, as a constant plus terms on doublet and edge-doublet
// strengths taken from the central stencils. Mode 0 builds the relations;
// modes 1 and 2 evaluate them with the strengths of solution 1 or 2.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "matrix/matrix.hpp"
#include "phases.hpp"
#include "vec3.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

// The dense working storage of mode 0: a coefficient and a flag per panel
// for doublet terms and per panel and side for edge terms. The panels
// flagged for the current relation are listed as well, so that clearing and
// compaction visit only them.
struct Gather {
  R1 coef;
  A1<std::int32_t> flag;
  R2 ecoef;
  A2<std::int32_t> eflag;
  std::vector<int> panels;
  std::vector<std::pair<int, int>> edges;  // (side, panel)

  explicit Gather(int nsing) {
    coef.allocate(nsing);
    flag.allocate(nsing);
    ecoef.allocate(nsing, 4);
    eflag.allocate(nsing, 4);
  }

  void add(int p, float c) {
    if (flag(p) == 0) {
      flag(p) = 1;
      panels.push_back(p);
    }
    coef(p) += c;
  }
  void add_edge(int p, int side, float c) {
    if (eflag(p, side) == 0) {
      eflag(p, side) = 1;
      edges.emplace_back(side, p);
    }
    ecoef(p, side) += c;
  }
  void clear() {
    for (const int p : panels) {
      flag(p) = 0;
      coef(p) = 0.0f;
    }
    for (const auto& [side, p] : edges) {
      eflag(p, side) = 0;
      ecoef(p, side) = 0.0f;
    }
    panels.clear();
    edges.clear();
  }
};

float dot(Vec3 m, float x, float y, float z) { return m.x * x + m.y * y + m.z * z; }

// The terms of one direction's central list of panel k, with its edge entry
// when edge points are on and the list has an edge point.
void gather_list(const State& s, const StencilSet& st, int kpedg, int nsedg, int k, Vec3 m, float c,
                 Gather& g) {
  for (int j = 1; j <= st.ndb(k); ++j)
    g.add(st.kdb(j, k), c * dot(m, st.dbx(j, k), st.dby(j, k), st.dbz(j, k)));
  if (kpedg != 0 && s.tvbc.edgpts) {
    const int e = st.ndb(k) + 1;
    g.add_edge(kpedg, nsedg, c * dot(m, st.dbx(e, k), st.dby(e, k), st.dbz(e, k)));
  }
}

[[noreturn]] void capacity_stop(State& s, const char* text, int count) {
  shared::stop_with(s.out, "(a,i6)", text, count);
}

// Stores the gathered terms of panel k in ascending panel order (edge
// terms by side, then panel) and returns their counts.
std::pair<int, int> compact(State& s, Gather& g, int k) {
  auto& mp = s.pointers;
  std::sort(g.panels.begin(), g.panels.end());
  std::sort(g.edges.begin(), g.edges.end());
  const int kp = static_cast<int>(g.panels.size());
  if (kp > mp.kpckmx) capacity_stop(s, " error in rotater, kp>kpckmx, kp=", kp);
  const int ke = static_cast<int>(g.edges.size());
  for (int j = 1; j <= kp; ++j) {
    const int p = g.panels[static_cast<std::size_t>(j - 1)];
    mp.klit(j, k) = p;
    mp.blit(j, k) = g.coef(p);
  }
  mp.nlit(k) = kp;
  if (ke > mp.kpckmx) capacity_stop(s, " error in rotater, ke>kpckmx, ke=", ke);
  for (int j = 1; j <= ke; ++j) {
    const auto [side, p] = g.edges[static_cast<std::size_t>(j - 1)];
    mp.klite(j, k) = p;
    mp.nslite(j, k) = side;
    mp.blite(j, k) = g.ecoef(p, side);
  }
  mp.nlite(k) = ke;
  return {kp, ke};
}

// Clears every relation: its constants and its term counts. The terms
// behind a count are never read (and the lists come zeroed from their
// allocation), so that only the relation panels touch their term lists.
void clear_relations(State& s) {
  auto& mp = s.pointers;
  for (int k = 1; k <= s.nets.nsing; ++k) {
    mp.alit(k) = 0.0f;
    mp.alit0(k) = 0.0f;
    mp.nlit(k) = 0;
    mp.nlite(k) = 0;
  }
}

// The direction m along which relation panel k has no flow, and the
// denominator n . m: the smoothed free-surface normal on the free surface,
// else the normal plus its hinge and boundary-layer increment.
std::pair<Vec3, float> direction(State& s, int k) {
  const auto& pn = s.pans;
  const Vec3 n{pn.ant(k, 1, 3), pn.ant(k, 2, 3), pn.ant(k, 3, 3)};
  Vec3 m;
  float d = 0;
  if (k <= s.nets.kpfs) {
    m = {pn.ennxsm(k), pn.ennysm(k), pn.ennzsm(k)};
    d = dot(m, n.x, n.y, n.z);
  } else {
    const auto& t = s.transp;
    const Vec3 e{t.enn2x(k), t.enn2y(k), t.enn2z(k)};
    m = {n.x + e.x, n.y + e.y, n.z + e.z};
    d = 1.0f + dot(n, e.x, e.y, e.z);
  }
  matrix::nonzero(s, d, "rotater", "direction of no flow tangent to panel", k);
  return {m, d};
}

void build(State& s) {
  clear_relations(s);
  int kpmax = 0, kemax = 0;
  Gather g(s.nets.nsing);
  auto& mp = s.pointers;
  const auto& tv = s.tvbc;
  const auto& c = s.case_;
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k) {
    if (!matrix::relation_panel(s, k)) continue;
    const auto [m, d] = direction(s, k);
    const float f = -1.0f / (s.const_.fourpi * d);
    mp.alit(k) = f * (c.uinf * m.x + c.vinf * m.y + c.winf * m.z);
    mp.alit0(k) = -1.0f;
    gather_list(s, s.ddpq.p, tv.kpedgp(k), tv.nsedgp(k), k, m, f, g);
    gather_list(s, s.ddpq.q, tv.kpedgq(k), tv.nsedgq(k), k, m, f, g);
    const auto [kp, ke] = compact(s, g, k);
    kpmax = std::max(kpmax, kp);
    kemax = std::max(kemax, ke);
    g.clear();
  }
  s.out.line();
  s.out.write("(a,i8)", " rotater: kpmax=", kpmax);
  s.out.write("(a,i8)", " rotater: kemax=", kemax);
}

// Source strengths and normal velocities of the relation panels from the
// strengths of one solution. A free-surface panel whose source is an unknown
// of the solve (near-vertical or transom) keeps the solved value: its stored
// relation is the scaled equation of the system, not its source.
void evaluate(State& s, int icall, const R1& dub, const R2& dube, R1& sig) {
  const auto& mp = s.pointers;
  const auto& pn = s.pans;
  const auto& c = s.case_;
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k) {
    if (!matrix::relation_panel(s, k)) continue;
    float v = sig(k);
    if (k > s.nets.kpfs || s.fsbcwl.ilsig(k, icall) == 0) {
      v = mp.alit(k);
      for (int j = 1; j <= mp.nlit(k); ++j) v = v + mp.blit(j, k) * dub(mp.klit(j, k));
      for (int j = 1; j <= mp.nlite(k); ++j)
        v = v + mp.blite(j, k) * dube(mp.klite(j, k), mp.nslite(j, k));
    }
    sig(k) = v;
    s.sing.sig(k, icall) = v;
    s.bc.vnrm(k) = c.uinf * pn.ant(k, 1, 3) + c.vinf * pn.ant(k, 2, 3) + c.winf * pn.ant(k, 3, 3) +
                   s.const_.fourpi * v;
  }
}

}  // namespace

void rotater(State& s, int mode) {
  auto& g = s.sing;
  if (mode == 0) build(s);
  if (mode == 1) evaluate(s, 1, g.dub1, g.dub1e, g.sig1);
  if (mode == 2) evaluate(s, 2, g.dub2, g.dub2e, g.sig2);
}

}  // namespace vaskor
