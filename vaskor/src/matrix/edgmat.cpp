// The equations of the panel-edge doublets: at the edge point of a side
// that carries a transverse edge condition, the derivative of the
// perturbation potential along the grid line from the edge stencil equals
// the weighted mean perturbation velocity of the adjacent surface along the
// same tangent. Each equation is scaled so that its own coefficient is
// -2 pi when no adjacent term adds to it.
#include "matrix/matrix.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "threads/threads.hpp"

namespace vaskor {

namespace matrix {

EdgeSide edge_side(const State& s, int k, int ns) {
  const auto& tv = s.tvbc;
  if (ns == 2 || ns == 4) return {s.ddpq.pe, tv.xxsie(k, ns), tv.yxsie(k, ns), tv.zxsie(k, ns)};
  return {s.ddpq.qe, tv.xzete(k, ns), tv.yzete(k, ns), tv.zzete(k, ns)};
}

int edge_group(State& s, int k, int ns) {
  const int c = s.inputs.nedginkn(k, ns);
  if (c != 0) return c;
  shared::stop_with_line(s.out, " error in edgmat, adjacent surface velocity stencil not found");
}

}  // namespace matrix

namespace {

using matrix::unknown_of;

// One equation under construction: its unknown and the system it writes.
struct EdgeRow {
  State& s;
  int ieq;
  int k, ns;
  int icall;

  // A coefficient on the doublet of panel p: into the matrix when it is an
  // unknown, else its known value times the coefficient to the right-hand
  // side (with the sign that moving the term across gives).
  void doublet(int p, float c) {
    const int u = s.fsbcwl.ildub(p, icall);
    if (u != 0)
      s.pointers.amat(u, ieq) += c;
    else
      s.pointers.xrhs(ieq) -= c * s.sing.dub(p, icall);
  }
  void edge(int p, int side, float c) {
    s.pointers.amat(unknown_of(s, s.fsbcwl.ildube(p, side, icall), "edgmat", p, side), ieq) += c;
  }
};

struct Tangent {
  float x, y, z;
};

// The source of adjacent panel g along t', weight a: an unknown, a known
// value or the panel's relation.
void adjacent_source(EdgeRow& row, int g, float a) {
  State& s = row.s;
  const int icall = row.icall;
  const auto& f = s.fsbcwl;
  auto& mp = s.pointers;
  const int code = s.transp.ivnrm(g);
  if (g > s.nets.kpfs && !(code >= 1 && code <= 2)) {
    const int u = f.ilsig(g, icall);
    if (u != 0)
      mp.amat(u, row.ieq) -= a;
    else
      mp.xrhs(row.ieq) += a * s.sing.sig(g, icall);
  } else if (g <= s.nets.kpfs && (f.isvert(g, icall) != 0 || s.transm.istran(g, icall) != 0)) {
    mp.amat(unknown_of(s, f.ilsig(g, icall), "edgmat", g), row.ieq) -= a;
  } else {
    mp.xrhs(row.ieq) += a * mp.alit(g);
    for (int j = 1; j <= mp.nlit(g); ++j) row.doublet(mp.klit(j, g), 0.0f - a * mp.blit(j, g));
    for (int j = 1; j <= mp.nlite(g); ++j)
      row.edge(mp.klite(j, g), mp.nslite(j, g), 0.0f - a * mp.blite(j, g));
  }
}

// The gradient terms of one central list of adjacent panel g along t'.
void adjacent_gradient(EdgeRow& row, const StencilSet& st, int kpedg, int nsedg, int g, float w,
                       Tangent t) {
  for (int j = 1; j <= st.ndb(g); ++j) {
    const float c = w * (t.x * st.dbx(j, g) + t.y * st.dby(j, g) + t.z * st.dbz(j, g));
    row.doublet(st.kdb(j, g), 0.0f - c);
  }
  if (kpedg != 0) {
    const int e = st.ndb(g) + 1;
    row.edge(kpedg, nsedg, 0.0f - w * (t.x * st.dbx(e, g) + t.y * st.dby(e, g) + t.z * st.dbz(e, g)));
  }
}

void adjacent_surface(EdgeRow& row, const matrix::EdgeSide& es) {
  State& s = row.s;
  const auto& in = s.inputs;
  const auto& tv = s.tvbc;
  const int c = matrix::edge_group(s, row.k, row.ns);
  const float wsum = tv.wtsum(row.k, row.ns);
  for (int m = 1; m <= in.npedgin(c); ++m) {
    const int g = in.kpedgin(m, c);
    const float w = in.rpedgin(m, c) / wsum;
    const Tangent t{es.tx, matrix::image_sign(in.kpvsyme(m, c)) * es.ty,
                    matrix::image_sign(in.kpwgpre(m, c)) * es.tz};
    const auto& pv = s.pqnvel;
    adjacent_source(row, g, w * (pv.axn(g) * t.x + pv.ayn(g) * t.y + pv.azn(g) * t.z));
    adjacent_gradient(row, s.ddpq.p, tv.kpedgp(g), tv.nsedgp(g), g, w, t);
    adjacent_gradient(row, s.ddpq.q, tv.kpedgq(g), tv.nsedgq(g), g, w, t);
  }
}

// Panel sides a thread takes at a time.
constexpr int kEdgeChunk = 64;

void edge_equation(State& s, int k, int ns, int ieq) {
  auto& mp = s.pointers;
  const int ksing = s.fsbcwl.ksing;
  for (int u = 1; u <= ksing; ++u) mp.amat(u, ieq) = 0.0f;
  mp.xrhs(ieq) = 0.0f;
  EdgeRow row{s, ieq, k, ns, s.matrix.icall};
  const matrix::EdgeSide es = matrix::edge_side(s, k, ns);
  for (int j = 1; j <= es.st.ndbe(k); ++j) row.doublet(es.st.kdbe(j, k), es.st.dbe(j, k));
  const float diag = es.st.dbe(es.st.ndbe(k) + 1, k);
  mp.amat(ieq, ieq) += diag;
  matrix::nonzero(s, diag, "edgmat", "edge stencil without weight on its own edge doublet, panel", k);
  const float scale = 0.0f - s.const_.twopi / diag;
  if (s.tvbc.wtsum(k, ns) > 1.0e-6f) adjacent_surface(row, es);
  for (int u = 1; u <= ksing; ++u) mp.amat(u, ieq) *= scale;
  mp.xrhs(ieq) *= scale;
}

}  // namespace

// The equations of the panel-edge doublets of the current solution, each
// in its own column: the run's threads share them out.
void edgmat(State& s) {
  const float start = shared::timers();
  const int icall = s.matrix.icall;
  const int nsing = s.nets.nsing;
  // Panel k's side ns is entry 4 (k - 1) + ns.
  threads::for_entries(
      s, 1, 4 * nsing, kEdgeChunk, [] { return 0; },
      [&](int&, int e) {
        const int k = (e - 1) / 4 + 1, ns = (e - 1) % 4 + 1;
        const int u = s.fsbcwl.ildube(k, ns, icall);
        if (u != 0) edge_equation(s, k, ns, unknown_of(s, u, "edgmat", k, ns));
      });
  const float end = shared::timers();
  shared::run_time(s.out, "edgmat", start, end);
}

}  // namespace vaskor
