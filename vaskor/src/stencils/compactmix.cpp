// Mixed central and upwind stencils of the free-surface panels: each term
// list is tidied (repeated panels merged into their first term, emptied
// terms removed), then the copied central and the upwind lists are mixed
// into the central lists with a fixed weight, and the solution-1 velocities
// of the free-surface panels are recomputed from the mixed lists.
#include <string>

#include "stencils/stencils.hpp"
#include "shared/messages.hpp"

namespace vaskor::stencils {

namespace {

// Weight of the copied and upwind lists in the mixed central lists.
constexpr float kMix = 0.0f;

// One term list of a stencil module with its edge point.
struct TermList {
  I1& n;
  I2& kdb;
  R2& x;
  R2& y;
  R2& z;
  I1& kpedg;
  I1& nsedg;
};

TermList list_of(StencilSet& st, I1& kpedg, I1& nsedg) {
  return {st.ndb, st.kdb, st.dbx, st.dby, st.dbz, kpedg, nsedg};
}

bool has_edge(const State& s, const TermList& l, int k) {
  return s.tvbc.edgpts && l.kpedg(k) != 0;
}

void move_slot(TermList& l, int k, int from, int to) {
  l.kdb(to, k) = l.kdb(from, k);
  l.x(to, k) = l.x(from, k);
  l.y(to, k) = l.y(from, k);
  l.z(to, k) = l.z(from, k);
}

// Slot `to` of list a += f times slot `from` of list b.
void add_slot(TermList& a, int to, const TermList& b, int from, float f, int k) {
  a.x(to, k) = a.x(to, k) + f * b.x(from, k);
  a.y(to, k) = a.y(to, k) + f * b.y(from, k);
  a.z(to, k) = a.z(to, k) + f * b.z(from, k);
}

void set_slot(TermList& a, int to, const TermList& b, int from, float f, int k) {
  a.x(to, k) = f * b.x(from, k);
  a.y(to, k) = f * b.y(from, k);
  a.z(to, k) = f * b.z(from, k);
}

// The first of terms 1..last of panel k's list on panel p, 0 for none.
int find(const TermList& l, int k, int last, int p) {
  for (int i = 1; i <= last; ++i)
    if (l.kdb(i, k) == p) return i;
  return 0;
}

void tidy(const State& s, TermList l, int k) {
  for (int j = 2; j <= l.n(k); ++j) {
    const int p = l.kdb(j, k);
    if (p == 0) continue;
    const int i = find(l, k, j - 1, p);
    if (i == 0) continue;
    add_slot(l, i, l, j, 1.0f, k);
    l.kdb(j, k) = 0;
    l.x(j, k) = 0.0f;
    l.y(j, k) = 0.0f;
    l.z(j, k) = 0.0f;
  }
  for (int j = l.n(k); j >= 2; --j) {
    if (l.kdb(j, k) != 0) continue;
    const int n = l.n(k);
    for (int m = j; m < n; ++m) move_slot(l, k, m + 1, m);
    if (has_edge(s, l, k)) move_slot(l, k, n + 1, n);
    l.n(k) = n - 1;
  }
}

// Mixes list o (the copy or the upwind list, named in the messages) into
// the central list c of panel k.
void mix_into(State& s, TermList c, const TermList& o, int k, const std::string& kind, char d) {
  const std::string tail = std::string(" ") + kind + " " + d + " velocity stencil";
  const std::string expanding = "error expanding mixed" + tail;
  const int ndbmax = s.ddpq.ndbmax;
  for (int j = 1; j <= o.n(k); ++j) {
    const int p = o.kdb(j, k);
    if (p == 0) continue;
    const int i = find(c, k, c.n(k), p);
    if (i != 0) {
      add_slot(c, i, o, j, kMix, k);
      continue;
    }
    const int n = c.n(k);
    if (n == ndbmax) shared::stop_with_line(s.out, expanding);
    if (has_edge(s, c, k)) {
      if (n == ndbmax - 1) shared::stop_with_line(s.out, expanding);
      move_slot(c, k, n + 1, n + 2);
    }
    c.kdb(n + 1, k) = p;
    set_slot(c, n + 1, o, j, kMix, k);
    c.n(k) = n + 1;
  }
  if (!has_edge(s, o, k)) return;
  const int oe = o.n(k) + 1;
  const int ce = c.n(k) + 1;
  if (o.kpedg(k) == c.kpedg(k)) {
    add_slot(c, ce, o, oe, kMix, k);
  } else if (c.kpedg(k) == 0) {
    if (c.n(k) == ndbmax) shared::stop_with_line(s.out, expanding);
    set_slot(c, ce, o, oe, kMix, k);
    c.kpedg(k) = o.kpedg(k);
    c.nsedg(k) = o.nsedg(k);
  } else {
    shared::stop_with_line(s.out, "error constructing mixed" + tail);
  }
}

void mix(State& s, TermList c, const TermList& copy, const TermList& up, int k, char d) {
  const int last = c.n(k) + (has_edge(s, c, k) ? 1 : 0);
  for (int i = 1; i <= last; ++i) {
    c.x(i, k) = (1.0f - kMix) * c.x(i, k);
    c.y(i, k) = (1.0f - kMix) * c.y(i, k);
    c.z(i, k) = (1.0f - kMix) * c.z(i, k);
  }
  mix_into(s, c, copy, k, "central", d);
  mix_into(s, c, up, k, "upwind", d);
}

}  // namespace

void compactmix(State& s) {
  auto& tv = s.tvbc;
  const TermList cp = list_of(s.ddpq.p, tv.kpedgp, tv.nsedgp);
  const TermList cq = list_of(s.ddpq.q, tv.kpedgq, tv.nsedgq);
  const TermList op = list_of(s.ddpqc.p, tv.kpedgpc, tv.nsedgpc);
  const TermList oq = list_of(s.ddpqc.q, tv.kpedgqc, tv.nsedgqc);
  const TermList up = list_of(s.ddpqu.p, tv.kpedgpu, tv.nsedgpu);
  const TermList uq = list_of(s.ddpqu.q, tv.kpedgqu, tv.nsedgqu);
  for (int k = s.nets.kpfs1; k <= s.nets.kpfs2; ++k) {
    for (const TermList& l : {cp, cq, op, oq, up, uq}) tidy(s, l, k);
    mix(s, cp, op, up, k, 'p');
    mix(s, cq, oq, uq, k, 'q');
  }
  auto& pv = s.pqnvel;
  const auto& g = s.sing;
  for (int k = s.nets.kpfs1; k <= s.nets.kpfs2; ++k) {
    const Vec3 v = panel_velocity(s, g.dub1, g.sig1, g.dub1e, k);
    pv.u1u(k) = v.x;
    pv.v1u(k) = v.y;
    pv.w1u(k) = v.z;
    grid_components(s, k);
  }
}

}  // namespace vaskor::stencils
