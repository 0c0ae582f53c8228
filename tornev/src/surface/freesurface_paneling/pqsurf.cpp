// One update of the control functions of a free-surface side: the kept edge
// values stepped toward the P and Q that the edge targets call for, edge
// by edge, then P and Q everywhere from their increments over the base,
// faded by the normalised arc length of the current grid.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "surface/freesurface_paneling/paneling.hpp"
#include "shared/vec3.hpp"

namespace tornev::fspanel {

namespace {

using shared::Vec3;

Vec3 at(const shared::ConstGrid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// Three work vectors holding one vector per edge point.
struct Column {
  shared::View1<float> x, y, z;
  Vec3 get(int m) const { return {x(m), y(m), z(m)}; }
  void set(int m, Vec3 v) const { x(m) = v.x, y(m) = v.y, z(m) = v.z; }
};

// One edge as the update walks it: its points m = 1..n, the grid lines
// parallel to it one and two steps inward, and its kept values, targets
// and settings.
struct Edge {
  bool row;  // an inner or outer row (points along i), else an aft or forward edge
  int line;  // the row's j or the edge's i
  int s;     // +1 into the grid from the first row or edge, -1 from the last
  int n;
  shared::View1<float> pk, qk, ds0;           // kept P and Q, spacing in use
  shared::View1<const float> angle, delta;    // targets
  const SurfaceEdge& set;

  // Point m of the line `steps` lines into the grid.
  Vec3 point(const shared::ConstGrid& g, int m, int steps = 0) const {
    const int c = line + s * steps;
    return row ? at(g, m, c) : at(g, c, m);
  }
};

Edge edge(int k, const shared::ConstGrid& g, const shared::GrapeEdges& kept, const shared::ConstEdgeTargets& t,
          const SurfaceGrape& set) {
  const bool row = k < 2;
  const int col = k % 2 + 1;
  const int line = col == 1 ? 1 : (row ? g.jmax : g.imax);
  return {row,
          line,
          col == 1 ? 1 : -1,
          row ? g.imax : g.jmax,
          (row ? kept.phis : kept.phit).column(col),
          (row ? kept.psis : kept.psit).column(col),
          (row ? kept.dasks : kept.daskt).column(col),
          (row ? t.angles : t.anglet).column(col),
          (row ? t.deltas : t.deltat).column(col),
          set.edge[static_cast<std::size_t>(k)]};
}

// The derivative along the edge: one-sided at its ends, central inside.
Vec3 tangent(const shared::ConstGrid& g, const Edge& e, int m) {
  if (m == 1) return e.point(g, 2) - e.point(g, 1);
  if (m == e.n) return e.point(g, e.n) - e.point(g, e.n - 1);
  return (e.point(g, m + 1) - e.point(g, m - 1)) / 2.0f;
}

// The one-sided second difference at the end of a line whose points are
// r1, r2, r3 from the end and whose first difference there is d (taken
// toward r2, sign s): (8 r2 - 7 r1 - r3)/2 - 3 s d.
Vec3 end_second(Vec3 r1, Vec3 r2, Vec3 r3, Vec3 d, float s) {
  return ((8.0f * r2 - 7.0f * r1) - r3) / 2.0f - (3.0f * s) * d;
}

// Whether the first cell across the edge has no length at one of its ends:
// the grid lines there fan out of one point of the crossing edge, and the
// cells along the edge are slivers that no target can steer. Such an edge
// keeps its values.
bool fan(const shared::ConstGrid& g, const Edge& e) {
  for (int m : {1, e.n})
    if (!(shared::length(e.point(g, m, 1) - e.point(g, m)) > 1.0e-6f)) return true;
  return false;
}

// The derivative along the edge, the targets' cross derivatives and which
// points may use them. At a usable point the spacing in use has relaxed
// and the cross derivative is the target's: length the spacing in use, at
// the target angle from the tangent in the tangent plane.
void targets(const shared::ConstGrid& g, const Edge& e, float dsrlx, const Column& along, const Column& across,
             std::span<char> usable) {
  for (int m = 1; m <= e.n; ++m) {
    along.set(m, tangent(g, e, m));
    across.set(m, static_cast<float>(e.s) * (e.point(g, m, 1) - e.point(g, m)));
  }
  for (int m = 1; m <= e.n; ++m) {
    const Vec3 ta = along.get(m), cr = across.get(m);
    // The normal in the sense that makes the angle run from the xi to the
    // eta direction on both kinds of edge.
    const Vec3 n = e.row ? shared::cross(ta, cr) : shared::cross(cr, ta);
    const float a = shared::length(ta), b = shared::length(cr), ln = shared::length(n);
    usable[static_cast<std::size_t>(m)] = 0;
    if (!(a > 1.0e-6f && b > 1.0e-6f && ln > 1.0e-6f)) continue;
    const float target = e.delta(m);
    const float ex = b > target ? e.set.expo_large : e.set.expo_small;
    const float ds0 = e.ds0(m) + dsrlx * (std::pow(target / b, ex) * e.ds0(m) - e.ds0(m));
    const Vec3 nh = (1.0f / ln) * n;
    const Vec3 perp = e.row ? shared::cross(nh, ta) : -1.0f * shared::cross(nh, ta);
    const float theta = e.angle(m);
    const float scale = ds0 / a;
    const Vec3 t = scale * (std::cos(theta) * ta + std::sin(theta) * perp);
    // A target along the tangent or of no length leaves no cell: the point
    // keeps what it has.
    const float g11 = shared::dot(ta, ta), g22 = shared::dot(t, t), g12 = shared::dot(ta, t);
    const float d = g11 * g22 - g12 * g12;
    if (!(d > 0.0f) || !std::isfinite(d)) continue;
    usable[static_cast<std::size_t>(m)] = 1;
    e.ds0(m) = ds0;
    across.set(m, t);
  }
}

// P and Q with which the grid equations hold for the derivatives given:
// the projections on r_xi and r_eta of g22 (r_xixi + P r_xi) - 2 g12
// r_xieta + g11 (r_etaeta + Q r_eta) = 0. False where they are not finite.
bool edge_controls(Vec3 rxi, Vec3 reta, Vec3 rxx, Vec3 rxe, Vec3 ree, float& p, float& q) {
  const float g11 = shared::dot(rxi, rxi), g12 = shared::dot(rxi, reta), g22 = shared::dot(reta, reta);
  const float d = g11 * g22 - g12 * g12;
  const Vec3 r = (g22 * rxx - (2.0f * g12) * rxe) + g11 * ree;
  const float rx = shared::dot(r, rxi), re = shared::dot(r, reta);
  const float pt = (g12 * re - g22 * rx) / (g22 * d);
  const float qt = (g12 * rx - g11 * re) / (g11 * d);
  if (!std::isfinite(pt) || !std::isfinite(qt)) return false;
  p = pt, q = qt;
  return true;
}

// The kept values of every usable point of the edge stepped toward the
// controls of its target derivatives: second differences along the edge
// with the one-sided end forms, cross differences of the targets, and the
// one-sided second difference across it.
void step(const shared::ConstGrid& g, const Edge& e, float r1, float r2, const Column& along, const Column& across,
          std::span<const char> usable) {
  const float s = static_cast<float>(e.s);
  for (int m = 1; m <= e.n; ++m) {
    if (usable[static_cast<std::size_t>(m)] == 0) continue;
    const Vec3 ta = along.get(m), cr = across.get(m);
    Vec3 rtt, rtc;
    if (m == 1) {
      rtt = end_second(e.point(g, 1), e.point(g, 2), e.point(g, 3), ta, 1.0f);
      rtc = across.get(2) - across.get(1);
    } else if (m == e.n) {
      rtt = end_second(e.point(g, e.n), e.point(g, e.n - 1), e.point(g, e.n - 2), ta, -1.0f);
      rtc = across.get(e.n) - across.get(e.n - 1);
    } else {
      rtt = (e.point(g, m + 1) - 2.0f * e.point(g, m)) + e.point(g, m - 1);
      rtc = (across.get(m + 1) - across.get(m - 1)) / 2.0f;
    }
    const Vec3 rcc = end_second(e.point(g, m), e.point(g, m, 1), e.point(g, m, 2), cr, s);
    float p = 0, q = 0;
    const bool ok = e.row ? edge_controls(ta, cr, rtt, rtc, rcc, p, q) : edge_controls(cr, ta, rcc, rtc, rtt, p, q);
    if (!ok) continue;
    e.pk(m) = limited_step(e.pk(m), p, r1, r2);
    e.qk(m) = limited_step(e.qk(m), q, r1, r2);
  }
}

// The normalised arc lengths of every line of the current grid.
void line_lengths(const shared::ConstGrid& g, const LineLengths& l) {
  const int ni = g.imax, nj = g.jmax;
  for (int j = 1; j <= nj; ++j) {
    l.along_i(1, j) = 0.0f;
    for (int i = 2; i <= ni; ++i) l.along_i(i, j) = l.along_i(i - 1, j) + shared::distance(at(g, i, j), at(g, i - 1, j));
    l.jline(j) = l.along_i(ni, j);
    // A line of no length keeps its lengths 0.
    if (!(l.jline(j) > 0.0f)) continue;
    const float r = 1.0f / l.jline(j);
    for (int i = 1; i <= ni; ++i) l.along_i(i, j) = l.along_i(i, j) * r;
  }
  for (int i = 1; i <= ni; ++i) {
    l.along_j(i, 1) = 0.0f;
    for (int j = 2; j <= nj; ++j) l.along_j(i, j) = l.along_j(i, j - 1) + shared::distance(at(g, i, j), at(g, i, j - 1));
    l.iline(i) = l.along_j(i, nj);
    if (!(l.iline(i) > 0.0f)) continue;
    const float r = 1.0f / l.iline(i);
    for (int j = 1; j <= nj; ++j) l.along_j(i, j) = l.along_j(i, j) * r;
  }
}

// The factor of a fade at the normalised distance d from its edge.
struct Law {
  float c = 0, weight = 0;
  explicit Law(const Fade& f) {
    const float d = std::copysign(std::max(std::abs(f.distance), 1.0e-6f), f.distance);
    c = 1.0f / d;
    weight = f.weight;
  }
  float operator()(float d) const { return weight * std::max(0.0f, std::min(1.0f, 1.0f - c * d)); }
};

// A corner's value: the mean of the two kept values that meet there,
// weighted by the point's factors of their edges.
float corner(float fa, float va, float fb, float vb) {
  if (fa + fb <= 1.0e-6f) return (va + vb) / 2.0f;
  return (fa * va + fb * vb) / (fa + fb);
}

// One function everywhere: its base plus the Boolean sum of the faded
// increments of its kept values (row values ks, edge values kt).
void field(shared::View2<float> f, shared::View2<const float> base, shared::View2<float> ks, shared::View2<float> kt,
           const std::array<Law, 4>& law, const LineLengths& l, int ni, int nj) {
  for (int j = 1; j <= nj; ++j) {
    const float da = kt(j, 1) - base(1, j), df = kt(j, 2) - base(ni, j);
    for (int i = 1; i <= ni; ++i) {
      const float u = l.along_i(i, j), t = l.along_j(i, j);
      const float b1 = law[0](t), b2 = law[1](1.0f - t), a1 = law[2](u), a2 = law[3](1.0f - u);
      const float di = ks(i, 1) - base(i, 1), d0 = ks(i, 2) - base(i, nj);
      // The corner terms of a row whose factor is 0 add nothing: most
      // points skip their divisions.
      float inner = 0.0f, outer = 0.0f;
      if (b1 != 0.0f) {
        const float e11 = corner(a1, kt(1, 1), b1, ks(1, 1)) - base(1, 1);
        const float e21 = corner(a2, kt(1, 2), b1, ks(ni, 1)) - base(ni, 1);
        inner = b1 * (a1 * e11 + a2 * e21);
      }
      if (b2 != 0.0f) {
        const float e12 = corner(a1, kt(nj, 1), b2, ks(1, 2)) - base(1, nj);
        const float e22 = corner(a2, kt(nj, 2), b2, ks(ni, 2)) - base(ni, nj);
        outer = b2 * (a1 * e12 + a2 * e22);
      }
      f(i, j) = base(i, j) + a1 * da + a2 * df + b1 * di + b2 * d0 - inner - outer;
    }
  }
}

}  // namespace

SurfaceGrape SurfaceGrape::panfs() {
  SurfaceGrape s;
  s.edge[0].p.distance = 0.25f;
  return s;
}

float limited_step(float value, float target, float r1, float r2) {
  const float d = target - value;
  return value + std::copysign(std::min(r1 * std::abs(d), r2 * std::max(std::abs(value), 1.0f)), d);
}

void pqsurf(shared::ConstGrid g, shared::Controls c, shared::ConstControls base, const shared::GrapeEdges& kept,
            shared::ConstEdgeTargets targets_in, const SurfaceGrape& set, float omega, shared::EdgeScratch w,
            const LineLengths& lengths) {
  const float r1 = std::min(omega, set.pqrlx), r2 = std::min(omega, set.pqlim);
  // Flags of the longer kind of edge, by point; never more than a few
  // hundred, on the stack.
  constexpr int kMax = 4096;
  char flags[kMax + 1];
  const int n = std::max(g.imax, g.jmax);
  std::span<char> usable(flags, static_cast<std::size_t>(std::min(n, kMax) + 1));
  std::vector<char> big;
  if (n > kMax) {
    big.assign(static_cast<std::size_t>(n) + 1, 0);
    usable = big;
  }
  for (int k = 0; k < 4; ++k) {
    const Edge e = edge(k, g, kept, targets_in, set);
    // Along-edge derivatives of a row go to (xxi, yxi, zxi), of an aft or
    // forward edge to (xet, yet, zet); the cross derivatives to the others.
    const Column xi{w.xxi, w.yxi, w.zxi}, eta{w.xet, w.yet, w.zet};
    const Column& along = e.row ? xi : eta;
    const Column& across = e.row ? eta : xi;
    if (fan(g, e)) continue;
    targets(g, e, set.dsrlx, along, across, usable);
    step(g, e, r1, r2, along, across, usable);
  }
  line_lengths(g, lengths);
  std::array<Law, 4> lp{Law(set.edge[0].p), Law(set.edge[1].p), Law(set.edge[2].p), Law(set.edge[3].p)};
  std::array<Law, 4> lq{Law(set.edge[0].q), Law(set.edge[1].q), Law(set.edge[2].q), Law(set.edge[3].q)};
  field(c.phi, base.phi, kept.phis, kept.phit, lp, lengths, g.imax, g.jmax);
  field(c.psi, base.psi, kept.psis, kept.psit, lq, lengths, g.imax, g.jmax);
}

}  // namespace tornev::fspanel
