// Polylines against a bilinear mesh: for each segment of a line and each
// panel, the line is written in the coordinates where its dominant
// component comes first, the line parameter is eliminated from the panel's
// three equations, and the two quadratics in p and q give the candidate
// pairs. A candidate is taken only where it satisfies the panel's two
// remaining equations: the roots of the two quadratics pair up in every
// combination, and only the true pairs put the surface point on the line.
#include <cmath>
#include <limits>

#include "floating/placement/trim.hpp"

namespace tornev::placement {

namespace {

constexpr float kLow = -2.5e-6f, kHigh = 1.0000025f;
// How far, relative to the panel's size, a candidate's surface point may
// lie from the line: well above the rounding of the roots, well below the
// distance between the roots of a twisted panel.
constexpr float kOffLine = 1.0e-2f;

// A loop from the first to the last index of a range, ascending for a
// direction of 0 or more and descending otherwise.
struct Steps {
  int first, last, step;
  bool within(int k) const { return step > 0 ? k <= last : k >= last; }
};
Steps steps(int lo, int hi, int dir) { return dir >= 0 ? Steps{lo, hi, 1} : Steps{hi, lo, -1}; }

// The coordinates in the order (u, v, w) with the dominant one first, and
// back.
struct Permutation {
  int i123;
  void to(float x, float y, float z, float& u, float& v, float& w) const {
    if (i123 == 1) {
      u = x, v = y, w = z;
    } else if (i123 == 2) {
      u = y, v = z, w = x;
    } else {
      u = z, v = x, w = y;
    }
  }
  void from(float u, float v, float w, float& x, float& y, float& z) const {
    if (i123 == 1) {
      x = u, y = v, z = w;
    } else if (i123 == 2) {
      y = u, z = v, x = w;
    } else {
      z = u, x = v, y = w;
    }
  }
};

// The roots of a x^2 + b x + c = 0 as the search takes them; their count.
int quadratic_roots(float a, float b, float c, float r[2]) {
  if (std::fabs(a) > 1.0e-6f) {
    const float d = b * b - 4.0f * a * c;
    if (!(d >= 0.0f)) return 0;
    r[0] = (std::sqrt(d) - b) / (2.0f * a);
    r[1] = (-b - std::sqrt(d)) / (2.0f * a);
    return 2;
  }
  if (std::fabs(b) <= 1.0e-6f) return 0;
  r[0] = -c / b;
  return 1;
}

// The roots inside the window [kLow, kHigh], an end lifted where its
// extension is allowed; their count.
int windowed(const float r[2], int n, bool free_low, bool free_high, float out[2]) {
  int k = 0;
  for (int m = 0; m < n; ++m)
    if ((r[m] >= kLow || free_low) && (r[m] <= kHigh || free_high)) out[k++] = r[m];
  return k;
}

// How far a parameter lies outside [kLow, kHigh], times the length it runs
// along.
float overshoot(float s, float len) {
  if (s < kLow) return (kLow - s) * len;
  if (s > kHigh) return (s - kHigh) * len;
  return 0.0f;
}

bool strict(float s) { return s >= kLow && s <= kHigh; }

}  // namespace

void bilint(const BilintLines& lines, const BilintMesh& mesh, const LineHits& h, float dtol) {
  const IndexRange& lr = lines.range;
  const IndexRange& mr = mesh.range;
  const shared::ConstGrid& f = lines.net;
  const shared::ConstGrid& g = mesh.net;
  const Steps segments = steps(lr.i1, lr.i2 - 1, lines.isdir);
  const Steps rows = steps(mr.j1, mr.j2 - 1, mesh.jtdir);
  const Steps columns = steps(mr.i1, mr.i2 - 1, mesh.itdir);

  for (int js = lr.j1; js <= lr.j2; ++js) {
    if (h.find(js) > 0.0f) continue;
    float nearest = std::numeric_limits<float>::infinity();  // of the near misses recorded for the line
    auto record = [&](int is, int it, int jt, float t, float p, float q, float x, float y, float z) {
      h.find(js) = 1.0f;
      h.etas(js) = static_cast<float>(is) + t;
      h.xsit(js) = static_cast<float>(it) + p;
      h.etat(js) = static_cast<float>(jt) + q;
      h.xint(js) = x;
      h.yint(js) = y;
      h.zint(js) = z;
    };
    bool hit = false;
    for (int is = segments.first; !hit && segments.within(is); is += segments.step) {
      if (lines.nflgf(is, js) == 0.0f) continue;
      const float dx = f.x(is + 1, js) - f.x(is, js), dy = f.y(is + 1, js) - f.y(is, js),
                  dz = f.z(is + 1, js) - f.z(is, js);
      const float ls = std::sqrt(dx * dx + dy * dy + dz * dz);
      if (!(ls >= 1.0e-6f)) continue;
      const float ax = std::fabs(dx), ay = std::fabs(dy), az = std::fabs(dz);
      const Permutation perm{ax >= ay && ax >= az ? 1 : (ay >= ax && ay >= az ? 2 : 3)};
      float us, vs, ws, du, dv, dw;
      perm.to(f.x(is, js), f.y(is, js), f.z(is, js), us, vs, ws);
      perm.to(dx, dy, dz, du, dv, dw);
      const float r1 = dv / du, r2 = dw / du;

      for (int jt = rows.first; !hit && rows.within(jt); jt += rows.step)
        for (int it = columns.first; !hit && columns.within(it); it += columns.step) {
          if (mesh.nflgh(it, jt) == 0.0f) continue;
          // Corners P00, P10, P01, P11 in the permuted coordinates.
          float c[4][3];
          const int ci[4] = {it, it + 1, it, it + 1}, cj[4] = {jt, jt, jt + 1, jt + 1};
          for (int k = 0; k < 4; ++k)
            perm.to(g.x(ci[k], cj[k]), g.y(ci[k], cj[k]), g.z(ci[k], cj[k]), c[k][0], c[k][1], c[k][2]);
          float a[3], b[3], k0[3], kp[3], kq[3], kpq[3];
          for (int m = 0; m < 3; ++m) {
            a[m] = 0.5f * (c[1][m] - c[0][m] + c[3][m] - c[2][m]);
            b[m] = 0.5f * (c[2][m] - c[0][m] + c[3][m] - c[1][m]);
            k0[m] = c[0][m];
            kp[m] = c[1][m] - c[0][m];
            kq[m] = c[2][m] - c[0][m];
            kpq[m] = c[3][m] - c[1][m] - c[2][m] + c[0][m];
          }
          const float nx = a[1] * b[2] - a[2] * b[1], ny = a[2] * b[0] - a[0] * b[2], nz = a[0] * b[1] - a[1] * b[0];
          if (std::sqrt(nx * nx + ny * ny + nz * nz) < 1.0e-6f) continue;
          const float lp = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
          const float lq = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);

          const float e0 = (k0[1] - vs) - (k0[0] - us) * r1, ep = kp[1] - kp[0] * r1, eq = kq[1] - kq[0] * r1,
                      epq = kpq[1] - kpq[0] * r1;
          const float f0 = (k0[2] - ws) - (k0[0] - us) * r2, fp = kp[2] - kp[0] * r2, fq = kq[2] - kq[0] * r2,
                      fpq = kpq[2] - kpq[0] * r2;

          float roots[2], ps[2], qs[2];
          const int np = windowed(roots, quadratic_roots(fpq * ep - fp * epq, ep * fq + fpq * e0 - fp * eq - epq * f0,
                                                         fq * e0 - f0 * eq, roots),
                                  mesh.lxi1 != 0 && it == mr.i1, mesh.lxi2 != 0 && it == mr.i2 - 1, ps);
          if (np == 0) continue;
          const int nq = windowed(roots, quadratic_roots(fpq * eq - epq * fq, eq * fp + fpq * e0 - fq * ep - epq * f0,
                                                         e0 * fp - f0 * ep, roots),
                                  mesh.lxj1 != 0 && jt == mr.j1, mesh.lxj2 != 0 && jt == mr.j2 - 1, qs);

          for (int ia = 0; !hit && ia < np; ++ia)
            for (int ib = 0; !hit && ib < nq; ++ib) {
              const float p = ps[ia], q = qs[ib];
              const float t = (k0[0] - us + kp[0] * p + kq[0] * q + kpq[0] * p * q) / du;
              if (!((t >= kLow || (lines.lxs1 != 0 && is == lr.i1)) && (t <= kHigh || (lines.lxs2 != 0 && is == lr.i2 - 1))))
                continue;
              const float ev = e0 + ep * p + eq * q + epq * p * q, fw = f0 + fp * p + fq * q + fpq * p * q;
              if (!(std::sqrt(ev * ev + fw * fw) <= kOffLine * (lp + lq))) continue;
              float x, y, z;
              perm.from(us + du * t, vs + dv * t, ws + dw * t, x, y, z);
              if (strict(t) && strict(p) && strict(q)) {
                record(is, it, jt, t, p, q, x, y, z);
                hit = true;
                continue;
              }
              const float et = overshoot(t, ls), ep2 = overshoot(p, lp), eq2 = overshoot(q, lq);
              const float delta = std::sqrt(et * et + ep2 * ep2 + eq2 * eq2);
              if (!(delta < dtol)) continue;
              if (h.find(js) < 0.0f || delta < nearest) {
                record(is, it, jt, t, p, q, x, y, z);
                nearest = delta;
              }
            }
        }
    }
  }
}

}  // namespace tornev::placement
