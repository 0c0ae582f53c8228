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
  int edge;  // kEdgeJ1 ...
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

// Target pass by the settings' target rule: where it has a target, b
// becomes the rule's derivative and the scale the rule's.
void rule_pass(ConstGrid g, const EdgePass& p, const GrapeSettings& set, const VecColumn& av,
               const VecColumn& bv, std::vector<char>& flag) {
  for (int m = 1; m <= p.line.n; ++m) {
    EdgeAim a{p.edge, m, av.get(m), bv.get(m), p.angle(m), p.delta(m), p.dask(m)};
    const bool aimed = set.aim->aim(g, p.set, set.rho, a);
    flag[static_cast<std::size_t>(m)] = aimed;
    if (!aimed) continue;
    bv.set(m, a.across);
    p.dask(m) = a.scale;
  }
}

// Update pass: at every flagged point the phi and psi that the targets
// call for, and the capped steps of the edge values towards them. The
// targets are the controls with which the grid solves its equations at the
// edge point once the line next to the edge is moved to edge point + s b,
// b the target derivative across the edge (at points that are not flagged
// the current difference, which leaves the line in place), taken with
// fixed's differences: a grid that meets its targets asks for the edge
// values of its own base controls. Returns the points whose target cell is
// degenerate.
Degenerate update_pass(ConstGrid g, const EdgePass& p, float wa, float wb, const VecColumn& bv,
                       const std::vector<char>& flag) {
  const EdgeLine& l = p.line;
  const float s = static_cast<float>(l.s);
  const int inner = l.line + l.s;
  const auto r = [&](int i, int j) {
    const int across = l.along_i ? j : i, m = l.along_i ? i : j;
    return across == inner ? l.at(g, m) + s * bv.get(m) : grid_detail::point(g, i, j);
  };
  Degenerate bad;
  for (int m = 1; m <= l.n; ++m) {
    if (!flag[static_cast<std::size_t>(m)]) continue;
    const int i = l.along_i ? m : l.line, j = l.along_i ? l.line : m;
    float phi = 0.0f, psi = 0.0f;
    // A target of zero length or along the tangent leaves no cell to
    // solve on (see solve_controls): the edge values stay.
    if (!grid_detail::controls_at(r, i, j, g.imax, g.jmax, phi, psi)) {
      if (bad.count++ == 0) bad.i = i, bad.j = j;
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
  if (set.aim != nullptr)
    rule_pass(g, p, set, av, bv, flag);
  else
    target_pass(p, set.rho, av, bv, flag);
  return update_pass(g, p, wa, wb, bv, flag);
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
    const EdgePass p{k, set.edge[static_cast<std::size_t>(k)], l,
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
  grid_detail::grape_field(c.phi, base.phi, e.phis, e.phit, dphi, set.w, set.inner_corners, g.imax, g.jmax);
  grid_detail::grape_field(c.psi, base.psi, e.psis, e.psit, dpsi, set.w, set.inner_corners, g.imax, g.jmax);
  return bad;
}

}  // namespace shared
