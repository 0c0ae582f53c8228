// One GRAPE update of the control functions: the edge values moved towards
// the targets, edge after edge, then the field.
#include <algorithm>
#include <cmath>
#include <vector>

#include "edges.hpp"
#include "pqcalc.hpp"
#include "shared/grape.hpp"

namespace shared {

namespace {

using grid_detail::EdgeLine;
using grid_detail::V3;
using grid_detail::VecColumn;

// What one edge pass reads and moves.
struct EdgePass {
  const GrapeEdge& set;
  EdgeLine line;
  View1<float> phie, psie;       // the carried edge values of phi and psi
  View1<float> dask;             // the carried spacing scales
  View1<const float> angle, delta;  // the targets
};

// The value moved towards target by the capped step.
float capped(float value, float target, float wa, float wb) {
  const float d = target - value;
  return value + std::copysign(std::min(std::abs(d) * wa, std::max(std::abs(value), 1.0f) * wb), d);
}

// Target pass: at every edge point where the tangent a, the derivative
// across b and their cross product are longer than 1.0e-6 the spacing
// scale relaxes and b is replaced by the target derivative across the edge.
void target_pass(const EdgePass& p, float rho, const VecColumn& av, const VecColumn& bv,
                 std::vector<char>& flag) {
  for (int m = 1; m <= p.line.n; ++m) {
    const V3 a = av.get(m), b = bv.get(m);
    const V3 nrm = grid_detail::cross(a, b);
    const float la = grid_detail::length(a), lb = grid_detail::length(b), ln = grid_detail::length(nrm);
    flag[static_cast<std::size_t>(m)] = la > 1.0e-6f && lb > 1.0e-6f && ln > 1.0e-6f;
    if (!flag[static_cast<std::size_t>(m)]) continue;
    const float theta = p.angle(m), delta = p.delta(m);
    const float e = lb > delta ? p.set.expo_large : p.set.expo_small;
    p.dask(m) = p.dask(m) + rho * (std::pow(delta / lb, e) * p.dask(m) - p.dask(m));
    const V3 nh = (1.0f / ln) * nrm;
    const V3 na = grid_detail::cross(nh, a);
    const float scale = p.dask(m) / la;
    const float ct = std::cos(theta), st = std::sin(theta);
    bv.set(m, V3{scale * (ct * a.x + st * na.x), scale * (ct * a.y + st * na.y),
                 scale * (ct * a.z + st * na.z)});
  }
}

// Update pass: at every flagged point the phi and psi that the target
// derivative calls for, and the capped steps of the edge values towards
// them. Returns the points whose target cell is degenerate.
Degenerate update_pass(ConstGrid g, const EdgePass& p, float wa, float wb, const VecColumn& av,
                       const VecColumn& bv, const std::vector<char>& flag) {
  const EdgeLine& l = p.line;
  const int n = l.n;
  const float s = static_cast<float>(l.s);
  Degenerate bad;
  for (int m = 1; m <= n; ++m) {
    if (!flag[static_cast<std::size_t>(m)]) continue;
    const V3 b = bv.get(m);
    const V3 across2 =
        0.5f * (8.0f * l.at(g, m, 1) - 7.0f * l.at(g, m) - l.at(g, m, 2)) - (3.0f * s) * b;
    V3 along2, mixed;
    if (m == 1) {
      along2 = 0.5f * (8.0f * l.at(g, 2) - 7.0f * l.at(g, 1) - l.at(g, 3)) - 3.0f * av.get(1);
      mixed = bv.get(2) - bv.get(1);
    } else if (m == n) {
      along2 = 0.5f * (8.0f * l.at(g, n - 1) - 7.0f * l.at(g, n) - l.at(g, n - 2)) + 3.0f * av.get(n);
      mixed = bv.get(n) - bv.get(n - 1);
    } else {
      along2 = l.at(g, m + 1) - 2.0f * l.at(g, m) + l.at(g, m - 1);
      mixed = 0.5f * (bv.get(m + 1) - bv.get(m - 1));
    }
    const V3 a = av.get(m);
    float phi = 0.0f, psi = 0.0f;
    const bool ok = l.along_i ? grid_detail::solve_controls(a, b, along2, mixed, across2, phi, psi)
                              : grid_detail::solve_controls(b, a, across2, mixed, along2, phi, psi);
    // A target of zero length or along the tangent leaves no cell to
    // solve on (see solve_controls): the edge values stay.
    if (!ok) {
      if (bad.count++ == 0) bad.i = l.along_i ? m : l.line, bad.j = l.along_i ? l.line : m;
      continue;
    }
    if (p.set.phi.law != 0) p.phie(m) = capped(p.phie(m), phi, wa, wb);
    if (p.set.psi.law != 0) p.psie(m) = capped(p.psie(m), psi, wa, wb);
  }
  return bad;
}

// One edge: laws 0 reset their edge values to the base, then the target
// and update passes. Returns the degenerate target points.
Degenerate edge_step(ConstGrid g, ConstControls base, const EdgePass& p, const GrapeSettings& set,
                     float wa, float wb, const EdgeScratch& w, std::vector<char>& flag) {
  const EdgeLine& l = p.line;
  if (p.set.phi.law == 0)
    for (int m = 1; m <= l.n; ++m) p.phie(m) = l.of(base.phi, m);
  if (p.set.psi.law == 0)
    for (int m = 1; m <= l.n; ++m) p.psie(m) = l.of(base.psi, m);
  if (p.set.phi.law == 0 && p.set.psi.law == 0) return {};
  const VecColumn av = l.along(w), bv = l.across(w);
  for (int m = 1; m <= l.n; ++m) {
    av.set(m, grid_detail::tangent(g, l, m));
    bv.set(m, static_cast<float>(l.s) * (l.at(g, m, 1) - l.at(g, m)));
  }
  target_pass(p, set.rho, av, bv, flag);
  return update_pass(g, p, wa, wb, av, bv, flag);
}

}  // namespace

GrapeSettings GrapeSettings::exponential(float decay_j, float decay_i, float exponent) {
  GrapeSettings s;
  for (int k = 0; k < 4; ++k) {
    const float d = k < 2 ? decay_j : decay_i;
    s.edge[static_cast<std::size_t>(k)] = GrapeEdge{{1, d, 1.0f}, {1, d, 1.0f}, exponent, exponent};
  }
  return s;
}

void start_grape(ConstControls base, ConstEdgeTargets t, const GrapeEdges& e, int imax, int jmax) {
  for (int i = 1; i <= imax; ++i) {
    e.phis(i, 1) = base.phi(i, 1), e.phis(i, 2) = base.phi(i, jmax);
    e.psis(i, 1) = base.psi(i, 1), e.psis(i, 2) = base.psi(i, jmax);
  }
  for (int j = 1; j <= jmax; ++j) {
    e.phit(j, 1) = base.phi(1, j), e.phit(j, 2) = base.phi(imax, j);
    e.psit(j, 1) = base.psi(1, j), e.psit(j, 2) = base.psi(imax, j);
  }
  for (int k = 1; k <= 2; ++k) {
    for (int i = 1; i <= imax; ++i) e.dasks(i, k) = t.deltas(i, k);
    for (int j = 1; j <= jmax; ++j) e.daskt(j, k) = t.deltat(j, k);
  }
}

Degenerate pqcalc(ConstGrid g, Controls c, ConstControls base, const GrapeEdges& e,
                  ConstEdgeTargets t, GrapeSettings& set, float& omega, EdgeScratch w) {
  if (omega < 0.0f) omega = 0.5f;
  if (set.a < 0.0f) set.a = 0.1f;
  if (set.b < 0.0f) set.b = 0.1f;
  const float wa = std::min(omega, set.a), wb = std::min(omega, set.b);
  std::vector<char> flag(static_cast<std::size_t>(std::max(g.imax, g.jmax)) + 1, 0);
  Degenerate bad;
  for (int k = 0; k < 4; ++k) {
    const EdgeLine l = grid_detail::edge_line(k, g.imax, g.jmax);
    const EdgePass p{set.edge[static_cast<std::size_t>(k)], l,
                     l.column(e.phis, e.phit), l.column(e.psis, e.psit),
                     l.column(e.dasks, e.daskt), l.column(t.angles, t.anglet),
                     l.column(t.deltas, t.deltat)};
    const Degenerate d = edge_step(g, base, p, set, wa, wb, w, flag);
    if (d.count > 0 && bad.count == 0) bad.i = d.i, bad.j = d.j;
    bad.count += d.count;
  }
  grid_detail::Decays dphi, dpsi;
  for (int k = 0; k < 4; ++k) {
    dphi[static_cast<std::size_t>(k)] = grid_detail::Decay(set.edge[static_cast<std::size_t>(k)].phi);
    dpsi[static_cast<std::size_t>(k)] = grid_detail::Decay(set.edge[static_cast<std::size_t>(k)].psi);
  }
  grid_detail::grape_field(c.phi, base.phi, e.phis, e.phit, dphi, set.w, g.imax, g.jmax);
  grid_detail::grape_field(c.psi, base.psi, e.psis, e.psit, dpsi, set.w, g.imax, g.jmax);
  return bad;
}

}  // namespace shared
