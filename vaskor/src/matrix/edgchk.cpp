// The check of the edge conditions after a solution: for every panel side
// with an edge doublet, the velocity and pressure coefficient at the edge,
// and a table line with both sides of the edge condition where the side
// has an adjacent surface. Sides without an edge doublet get 1.0e6.
#include "matrix/matrix.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

struct Vel {
  float u = 0, v = 0, w = 0;
};

// The arrays of the current solution: upper-side velocities in, edge
// velocities and pressure coefficients out.
struct SolutionArrays {
  const R1 &u, &v, &w;
  R2 &ue, &ve, &we, &cpe;
};

SolutionArrays arrays_of(State& s, int icall) {
  auto& pv = s.pqnvel;
  auto& tv = s.tvbc;
  if (icall == 1) return {pv.u1u, pv.v1u, pv.w1u, tv.u1e, tv.v1e, tv.w1e, tv.cp1e};
  return {pv.u2u, pv.v2u, pv.w2u, tv.u2e, tv.v2e, tv.w2e, tv.cp2e};
}

// The derivative of the potential at the edge point from the edge stencil.
float edge_derivative(const State& s, int k, int ns, int icall) {
  const matrix::EdgeSide es = matrix::edge_side(s, k, ns);
  float phi = 0.0f;
  for (int j = 1; j <= es.st.ndbe(k); ++j) phi += es.st.dbe(j, k) * s.sing.dub(es.st.kdbe(j, k), icall);
  phi += es.st.dbe(es.st.ndbe(k) + 1, k) * s.sing.dube(k, ns, icall);
  return phi;
}

// The weighted mean perturbation velocity of the adjacent surface.
Vel adjacent_perturbation(State& s, const SolutionArrays& a, int k, int ns) {
  const auto& in = s.inputs;
  const auto& t = s.transp;
  const int c = matrix::edge_group(s, k, ns);
  Vel p;
  for (int m = 1; m <= in.npedgin(c); ++m) {
    const int g = in.kpedgin(m, c);
    const float r = in.rpedgin(m, c);
    const float sy = matrix::image_sign(in.kpvsyme(m, c));
    const float sz = matrix::image_sign(in.kpwgpre(m, c));
    p.u += (a.u(g) - t.uinfk(g)) * r;
    p.v += (sy * a.v(g) - t.vinfk(g)) * r;
    p.w += (sz * a.w(g) - t.winfk(g)) * r;
  }
  const float wsum = s.tvbc.wtsum(k, ns);
  return {p.u / wsum, p.v / wsum, p.w / wsum};
}

void store_edge(State& s, const SolutionArrays& a, int icall, int k, int ns, Vel e) {
  a.ue(k, ns) = e.u;
  a.ve(k, ns) = e.v;
  a.we(k, ns) = e.w;
  const auto& tv = s.tvbc;
  const float u1 = tv.u1e(k, ns), v1 = tv.v1e(k, ns), w1 = tv.w1e(k, ns);
  if (icall == 1)
    a.cpe(k, ns) = 1.0f - (u1 * u1 + v1 * v1 + w1 * w1);
  else
    a.cpe(k, ns) = 1.0f + (u1 * u1 + v1 * v1 + w1 * w1) -
                   2.0f * (u1 * tv.u2e(k, ns) + v1 * tv.v2e(k, ns) + w1 * tv.w2e(k, ns));
}

void check_side(State& s, const SolutionArrays& a, int icall, int k, int ns) {
  const auto& t = s.transp;
  if (!(s.tvbc.wtsum(k, ns) > 1.0e-6f)) {
    store_edge(s, a, icall, k, ns, {a.u(k), a.v(k), a.w(k)});
    return;
  }
  const float edg = edge_derivative(s, k, ns, icall);
  const Vel p = adjacent_perturbation(s, a, k, ns);
  const matrix::EdgeSide es = matrix::edge_side(s, k, ns);
  const float adj = p.u * es.tx + p.v * es.ty + p.w * es.tz;
  store_edge(s, a, icall, k, ns, {p.u + t.uinfk(k), p.v + t.vinfk(k), p.w + t.winfk(k)});
  s.out.write("(2i5,6f10.5)", k, ns, p.u, p.v, p.w, adj, edg, a.cpe(k, ns));
}

}  // namespace

void edgchk(State& s) {
  const float start = shared::timers();
  const int icall = s.matrix.icall;
  const SolutionArrays a = arrays_of(s, icall);
  bool heading = false;
  for (int k = 1; k <= s.nets.nsing; ++k)
    for (int ns = 1; ns <= 4; ++ns) {
      if (!s.tvbc.edgpts || s.tvbc.edgison(k, ns) == 0) {
        a.ue(k, ns) = 1.0e6f;
        a.ve(k, ns) = 1.0e6f;
        a.we(k, ns) = 1.0e6f;
        a.cpe(k, ns) = 1.0e6f;
        continue;
      }
      if (!heading) {
        s.out.line();
        s.out.line(" edgchk: final check on edge doublet results");
        s.out.line();
        s.out.line("    k   ns  phix-adj  phiy-adj  phiz-adj  phie-adj  phie-edg   cpe-adj");
        heading = true;
      }
      check_side(s, a, icall, k, ns);
    }
  s.out.line();
  const float end = shared::timers();
  shared::run_time(s.out, "edgchk", start, end);
}

}  // namespace vaskor
