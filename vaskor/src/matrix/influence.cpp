// The near-field formulas of a flat quadrilateral panel with constant source
// and doublet: per side, the contribution to the solid angle, to the source
// potential and to the induced velocities. Every side runs on lengths scaled
// by q = 1 / (r_a + r_b), the sum of the side's corner distances, so that
// the terms stay of order one near and far.
#include <cmath>

#include "matrix/matrix.hpp"

namespace vaskor::matrix {

namespace {

// The panel-frame coordinates of p relative to the control point of k:
// along axis 1, axis 2 and the normal.
struct Frame {
  float xi = 0, eta = 0, zeta = 0;
};

Frame frame_of(const State& s, int k, Point p) {
  const auto& pn = s.pans;
  const float dx = p.x - pn.xc(k);
  const float dy = p.y - pn.yc(k);
  const float dz = p.z - pn.zc(k);
  Frame f;
  f.zeta = dx * pn.ant(k, 1, 3) + dy * pn.ant(k, 2, 3) + dz * pn.ant(k, 3, 3);
  f.xi = dx * pn.ant(k, 1, 1) + dy * pn.ant(k, 2, 1) + dz * pn.ant(k, 3, 1);
  f.eta = dx * pn.ant(k, 1, 2) + dy * pn.ant(k, 2, 2) + dz * pn.ant(k, 3, 2);
  return f;
}

// The corners of panel k seen from the frame point f: in-plane offsets
// and distances. Side e runs from corner e to corner e + 1 and shares its
// corners' distances with its neighbours.
struct Corners {
  float x[4], y[4], u[4], v[4], r[4];
};

Corners corners_of(const State& s, int k, const Frame& f, float z2) {
  const auto& pn = s.pans;
  Corners c;
  for (int m = 0; m < 4; ++m) {
    c.x[m] = pn.xe(k, m + 1);
    c.y[m] = pn.ye(k, m + 1);
    c.u[m] = f.xi - c.x[m];
    c.v[m] = f.eta - c.y[m];
    c.r[m] = std::sqrt(c.u[m] * c.u[m] + c.v[m] * c.v[m] + z2);
  }
  return c;
}

// One side of panel k, from corner a to corner b: the corner offsets, the
// corner distances and the scale q. `live` is false for a side that drops
// out (the point within eps of both corners, or a side shorter than eps
// times the corner distances).
struct Side {
  bool live = false;
  float xa = 0, ya = 0, xb = 0, yb = 0;
  float ua = 0, va = 0, ub = 0, vb = 0;
  float ra = 0, rb = 0;
  float q = 0, ql = 0;
};

Side side_of(const State& s, const R2& sides, int k, int e, const Corners& c) {
  const int a = e - 1;
  const int b = e == 4 ? 0 : e;
  Side d{false, c.x[a], c.y[a], c.x[b], c.y[b], c.u[a], c.v[a], c.u[b], c.v[b], c.r[a], c.r[b], 0, 0};
  if (d.ra + d.rb <= s.const_.eps) return d;
  d.q = 1.0f / (d.ra + d.rb);
  d.ql = d.q * sides(k, e);
  d.live = d.ql > s.const_.eps;
  return d;
}

// The solid-angle term of a side: atan2 of the scaled numerator and
// denominator, 0 when the numerator is exactly 0 (every point in the
// panel's plane). C is returned for the source term.
struct AngleTerm {
  float h = 0, c = 0;
};

AngleTerm angle_term(const Side& d, float zeta, float z2) {
  const float q = d.q;
  const float a = q * (d.xb - d.xa);
  const float b = q * (d.yb - d.ya);
  const float ra = q * d.ra;
  const float rb = q * d.rb;
  const float qva = q * d.va;
  const float qua = q * d.ua;
  const float c = a * qva - qua * b;
  const float q2 = q * q;
  const float e = qva * c + a * z2 * q2;
  const float f = e - c * b;
  const float n = (e * rb - f * ra) * (q * zeta * b);
  const float m = b * b * (z2 * q2) * ra * rb + e * f;
  return {n != 0.0f ? std::atan2(n, m) : 0.0f, c};
}

// ln((R_a + R_b + q l) / (R_a + R_b - q l)) in scaled terms, 0 when the point
// lies on the side itself.
float side_log(const Side& d) {
  const float sum = d.q * d.rb + d.q * d.ra;
  if (sum - d.ql > 0.0f) return std::log((sum + d.ql) / (sum - d.ql));
  return 0.0f;
}

}  // namespace

NearPotential near_potential(const State& s, const R2& sides, int k, Point p, bool source) {
  const Frame f = frame_of(s, k, p);
  const float z2 = f.zeta * f.zeta;
  const Corners c = corners_of(s, k, f, z2);
  NearPotential out;
  out.zeta = f.zeta;
  for (int e = 1; e <= 4; ++e) {
    const Side d = side_of(s, sides, k, e, c);
    if (!d.live) continue;
    const AngleTerm t = angle_term(d, f.zeta, z2);
    out.h += t.h;
    if (source) out.g += side_log(d) * t.c * (d.ra + d.rb) / d.ql;
  }
  return out;
}

NearVelocity near_velocity(State& s, const R2& sides, int k, Point p, bool source) {
  const Frame f = frame_of(s, k, p);
  const float z2 = f.zeta * f.zeta;
  const Corners c = corners_of(s, k, f, z2);
  // Frame components of the doublet and the source velocity.
  float d1 = 0, d2 = 0, d3 = 0, s1 = 0, s2 = 0, s3 = 0;
  for (int e = 1; e <= 4; ++e) {
    const Side d = side_of(s, sides, k, e, c);
    if (!d.live) continue;
    const float q = d.q;
    const float ra = q * d.ra, rb = q * d.rb;
    const float qua = q * d.ua, qva = q * d.va, qub = q * d.ub, qvb = q * d.vb;
    const float qz = q * f.zeta;
    const float a = q * (d.xb - d.xa), b = q * (d.yb - d.ya);
    // kappa of the scaled side is 1/q^3 times the true one and the cross
    // product q^2 times: the scaled term times q is the true term.
    const float den = ra * rb + (qua * qub + qva * qvb + qz * qz);
    nonzero(s, den, "neuman", "field point on a side of panel", k);
    const float kappa = (1.0f / ra + 1.0f / rb) / den;
    d1 += qz * b * kappa * q;
    d2 += (0.0f - qz) * a * kappa * q;
    d3 += (qua * qvb - qva * qub) * kappa * q;
    if (source) {
      const float lam = side_log(d) / d.ql;
      s1 += b * lam;
      s2 += (0.0f - a) * lam;
      s3 += angle_term(d, f.zeta, z2).h;
    }
  }
  d1 = 0.0f - d1;
  d2 = 0.0f - d2;
  d3 = 0.0f - d3;
  const auto& pn = s.pans;
  NearVelocity v;
  v.dx = pn.ant(k, 1, 1) * d1 + pn.ant(k, 1, 2) * d2 + pn.ant(k, 1, 3) * d3;
  v.dy = pn.ant(k, 2, 1) * d1 + pn.ant(k, 2, 2) * d2 + pn.ant(k, 2, 3) * d3;
  v.dz = pn.ant(k, 3, 1) * d1 + pn.ant(k, 3, 2) * d2 + pn.ant(k, 3, 3) * d3;
  v.sx = pn.ant(k, 1, 1) * s1 + pn.ant(k, 1, 2) * s2 + pn.ant(k, 1, 3) * s3;
  v.sy = pn.ant(k, 2, 1) * s1 + pn.ant(k, 2, 2) * s2 + pn.ant(k, 2, 3) * s3;
  v.sz = pn.ant(k, 3, 1) * s1 + pn.ant(k, 3, 2) * s2 + pn.ant(k, 3, 3) * s3;
  return v;
}

}  // namespace vaskor::matrix
