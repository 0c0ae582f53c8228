// The slope limiter of the smoothing: limit angles per point and edge (the
// base angle, raised aft of a transom and scaled by the edge's direction),
// slope sines of every edge clipped to them, and the elevations rebuilt
// from the clipped slopes by the relaxation sweeps.
//
// Directions are taken in yaw axes. The turned grid is a copy, kept in the
// slope-sine arrays until the slope sines are formed (they hold ni by nj
// words at least), and the turned crossing points are locals: the caller's
// grid and the transom data come back bit for bit.
#include <algorithm>
#include <cmath>

#include "readback/kernels.hpp"

namespace tornev {

namespace {

using shared::View2;

struct Point2 {
  float x = 0, z = 0;
  bool set = false;
};

struct Limiter {
  const Transom& tr;
  float L, alpha0, alphat;
  int ni, nj;
  shared::Small<const SurfaceSide*, 2> grid;
  shared::Small<const Surf2Work::Side*, 2> w;
  shared::Small<View2<float>, 2> xp{}, zp{};  // the grid in yaw axes
  Quad<float> cx{}, cz{};                     // the crossing points in yaw axes
  Point2 A{}, B{};                            // transom corners
  float b = 0;                // transom width

  int jA(int s) const { return tr.j(1, s); }
  int jB(int s) const { return tr.j(2, s); }
  const Surf2Work::Side& work(int s) const { return *w(s); }
  // Point limits live in ph, point (i, j) at ph(i + 1, j + 1).
  float& limit(int s, int i, int j) const { return work(s).ph(i + 1, j + 1); }
};

// The grid and the crossing points the transom rows mark, turned.
void yaw_axes(Limiter& l, float yaw) {
  const float pi = std::acos(-1.0f);
  const float psi = yaw * pi / 180.0f;
  const float c = std::cos(psi), s = std::sin(psi);
  for (int k = 1; k <= 2; ++k) {
    const SurfaceSide& g = *l.grid(k);
    // The copies take the first ni*nj words of the slope-sine arrays,
    // which step 12 fills only after the last use of the turned grid.
    l.xp(k) = View2<float>(l.work(k).sni.data(), l.ni, l.nj);
    l.zp(k) = View2<float>(l.work(k).snj.data(), l.ni, l.nj);
    for (int j = 1; j <= l.nj; ++j)
      for (int i = 1; i <= l.ni; ++i) {
        const float x = g.x(i, j), z = g.z(i, j);
        l.xp(k)(i, j) = c * x + s * z;
        l.zp(k)(i, j) = c * z - s * x;
      }
  }
  l.cx = l.tr.x;
  l.cz = l.tr.z;
  for (int side = 1; side <= 2; ++side) {
    if (l.jA(side) == 0) continue;
    for (int k = 1; k <= (l.jB(side) != 0 ? 2 : 1); ++k) {
      const float x = l.tr.x(k, side), z = l.tr.z(k, side);
      l.cx(k, side) = c * x + s * z;
      l.cz(k, side) = c * z - s * x;
    }
  }
}

// The steepest transverse slope along the transom edge, and the
// transom corners.
void transom_angle(Limiter& l) {
  if (!l.tr.on) return;
  const auto angle = [&](float dy, float dz, bool crossing) {
    const float d = std::sqrt(dy * dy + dz * dz);
    if (crossing ? !(d > 1.0e-4f * l.L) : !(d > 0.0f)) return;
    l.alphat = std::max(l.alphat, std::fabs(std::asin(dy / d)));
  };
  const auto from_crossing = [&](int k, int s, int m) {
    angle(l.grid(s)->y(m, 1) - l.tr.y(k, s), l.zp(s)(m, 1) - l.cz(k, s), true);
  };
  const auto along_row = [&](int s, int first, int last) {
    for (int m = first; m <= last; ++m)
      angle(l.grid(s)->y(m + 1, 1) - l.grid(s)->y(m, 1), l.zp(s)(m + 1, 1) - l.zp(s)(m, 1), false);
  };
  const auto crossing = [&](int k, int s) { return Point2{l.cx(k, s), l.cz(k, s), true}; };
  // Side 1 ends at corner A, side 2 at corner B; a transom that only one
  // side's cut reaches gives that side both corners.
  for (int s = 1; s <= 2; ++s) {
    const int o = 3 - s;
    if (l.jA(s) == 0) continue;
    from_crossing(1, s, l.jA(s));
    if (l.jA(s) > 1) {
      if (l.jA(o) == 0 && l.jB(s) > 1) {
        (s == 1 ? l.B : l.A) = crossing(2, s);
        from_crossing(2, s, l.jB(s));
        along_row(s, l.jB(s), l.jA(s) - 1);
      } else {
        along_row(s, 1, l.jA(s) - 1);
      }
    }
    (s == 1 ? l.A : l.B) = crossing(1, s);
  }
  // A corner that no side's cut set gives no width.
  if (l.jA(1) != 0 || l.jA(2) != 0) l.b = l.A.set && l.B.set ? l.B.z - l.A.z : 0.0f;
}

// Every point's limit, raised in the region that widens aft
// of the transom.
void point_limits(Limiter& l) {
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= l.nj; ++j)
      for (int i = 1; i <= l.ni; ++i) l.limit(s, i, j) = l.alpha0;
  if (!(l.b > 1.0e-6f * l.L && l.alphat > l.alpha0)) return;
  const float a20 = std::acos(-1.0f) * 20.0f / 180.0f;
  const float c20 = std::cos(a20), s20 = std::sin(a20);
  const float xA = l.A.x, zA = l.A.z, xB = l.B.x, zB = l.B.z;
  for (int s = 1; s <= 2; ++s)
    for (int j = 1; j <= l.nj; ++j)
      for (int i = 1; i <= l.ni; ++i) {
        const float x = l.xp(s)(i, j), z = l.zp(s)(i, j);
        const bool inside = (z - zB) * c20 - (x - xB) * s20 <= 0.0f && (x - xA) * s20 + (z - zA) * c20 >= 0.0f &&
                            ((z - zA) * c20 - (x - xA) * s20 >= 0.0f || (x - xB) * s20 + (z - zB) * c20 <= 0.0f);
        if (!inside) continue;
        float w = (zB + (x - xB) * s20 / c20) - (zA - (x - xA) * s20 / c20);
        if (w < l.b) w = l.b;
        float& limit = l.limit(s, i, j);
        limit = std::max(limit, l.alphat * l.b / w);
      }
}

// Held points and the points whose neighbour is a crossing point.
void flags(Limiter& l) {
  for (int s = 1; s <= 2; ++s) {
    const View2<std::int32_t>& f = l.work(s).ifx;
    for (int j = 1; j <= l.nj; ++j)
      for (int i = 1; i <= l.ni; ++i) f(i, j) = 0;
    f(l.ni, l.nj) = 3;
    if (!l.tr.on) continue;
    const int o = 3 - s, jA = l.jA(s), jB = l.jB(s);
    if (jA == 0) {
      if (l.jB(o) == 1) f(1, 1) = 3;
      if (l.jB(o) == 2) f(1, 1) = -2;
    } else {
      if (jB == 0 || jB == 1) f(1, 1) = 3;
      if (jB == 2) f(1, 1) = 2;
      for (int m = 2; m <= l.ni; ++m) {
        if (m == jA + 1)
          f(m, 1) = 1;
        else if (m <= jA && (jB == 0 || m >= jB))
          f(m, 1) = 3;
        else if (m <= jA && m == jB - 1)
          f(m, 1) = 2;
      }
    }
  }
}

// A raised limit kept in full across the flow and falling back to the
// base angle along it: the radius of the ellipse of half-axes lambda
// across and alpha0 along the flow at the edge's angle to the flow. Only
// cos^2 and sin^2 of the angle enter, so it is taken from the magnitudes
// of the steps, and mirror-image edges of the two sides get the same
// limit to the last bit.
float directed(const Limiter& l, float lambda, float dx, float dz, float h) {
  if (!(lambda > l.alpha0)) return lambda;
  const float theta = h <= 1.0e-6f * l.L ? 0.0f : std::atan2(std::fabs(dx), std::fabs(dz));
  const float a = l.alpha0 * std::cos(theta), c = lambda * std::sin(theta);
  return l.alpha0 * lambda / std::sqrt(a * a + c * c);
}

// Edge limits and horizontal lengths.
void edge_limits(Limiter& l) {
  const int ni = l.ni, nj = l.nj;
  for (int s = 1; s <= 2; ++s) {
    const Surf2Work::Side& w = l.work(s);
    for (int j = 1; j <= nj; ++j)
      for (int i = 2; i <= ni; ++i) w.ali(i, j) = std::max(l.limit(s, i - 1, j), l.limit(s, i, j));
    for (int j = 2; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) w.alj(i, j) = std::max(l.limit(s, i, j - 1), l.limit(s, i, j));
  }
  for (int j = 1; j <= nj; ++j) {
    for (int s = 1; s <= 2; ++s) {
      const Surf2Work::Side& w = l.work(s);
      const View2<float>&xp = l.xp(s), &zp = l.zp(s);
      for (int i = 1; i <= ni - 1; ++i) {
        float x0 = xp(i, j), z0 = zp(i, j), x1 = xp(i + 1, j), z1 = zp(i + 1, j);
        if (w.ifx(i + 1, j) == 1) {
          x0 = l.cx(1, s);
          z0 = l.cz(1, s);
        } else if (w.ifx(i, j) == 2) {
          x1 = l.cx(2, s);
          z1 = l.cz(2, s);
        }
        const float dx = x1 - x0, dz = z1 - z0;
        const float h = std::sqrt(dz * dz + dx * dx);
        w.dsi(i + 1, j) = h;
        w.ali(i + 1, j) = directed(l, w.ali(i + 1, j), dx, dz, h);
      }
    }
    for (int s = 1; s <= 2; ++s) {
      const Surf2Work::Side &w = l.work(s), &o = l.work(3 - s);
      w.dsi(1, j) = o.dsi(2, j);
      w.ali(1, j) = o.ali(2, j);
      w.dsi(ni + 1, j) = o.dsi(ni, j);
      w.ali(ni + 1, j) = o.ali(ni, j);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    const Surf2Work::Side& w = l.work(s);
    const View2<float>&xp = l.xp(s), &zp = l.zp(s);
    for (int i = 1; i <= ni; ++i) {
      for (int j = 1; j <= nj - 1; ++j) {
        const float dx = xp(i, j + 1) - xp(i, j), dz = zp(i, j + 1) - zp(i, j);
        const float h = std::sqrt(dz * dz + dx * dx);
        w.dsj(i, j + 1) = h;
        w.alj(i, j + 1) = directed(l, w.alj(i, j + 1), dx, dz, h);
      }
      w.dsj(i, 1) = w.dsj(i, 2);
      w.alj(i, 1) = w.alj(i, 2);
      w.dsj(i, nj + 1) = w.dsj(i, nj);
      w.alj(i, nj + 1) = w.alj(i, nj);
    }
  }
  // The edges from the transom fall back to the base angle.
  for (int s = 1; s <= 2; ++s) {
    if (l.jA(s) > 0) l.work(s).ali(l.jA(s) + 1, 1) = l.alpha0;
    if (l.jB(s) > 1) l.work(s).ali(l.jB(s), 1) = l.alpha0;
  }
  const float a1 = l.work(2).ali(2, 1), a2 = l.work(1).ali(2, 1);
  l.work(1).ali(1, 1) = a1;
  l.work(2).ali(1, 1) = a2;
}

// The limit sines, the slope sines with the edges' three-
// dimensional lengths, and the target differences (clipped sine times
// length) that the sweeps carry the neighbours by, in the sine arrays.
float slope_sine(float de, float h, float& length) {
  length = std::sqrt(de * de + h * h);
  return length > 0.0f ? de / length : 0.0f;
}

float clipped(float sigma, float mu) { return sigma < -mu ? -mu : std::min(sigma, mu); }

void targets(Limiter& l) {
  const int ni = l.ni, nj = l.nj;
  for (int s = 1; s <= 2; ++s) {
    const Surf2Work::Side& w = l.work(s);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni + 1; ++i) w.ali(i, j) = std::sin(w.ali(i, j));
    for (int j = 1; j <= nj + 1; ++j)
      for (int i = 1; i <= ni; ++i) w.alj(i, j) = std::sin(w.alj(i, j));
  }
  for (int j = 1; j <= nj; ++j) {
    for (int s = 1; s <= 2; ++s) {
      const Surf2Work::Side& w = l.work(s);
      const View2<float>& e = l.grid(s)->e;
      for (int i = 1; i <= ni - 1; ++i) {
        float de = e(i + 1, j) - e(i, j);
        if (w.ifx(i + 1, j) == 1)
          de = e(i + 1, j) - l.tr.y(1, s);
        else if (w.ifx(i, j) == 2)
          de = l.tr.y(2, s) - e(i, j);
        w.sni(i + 1, j) = slope_sine(de, w.dsi(i + 1, j), w.dsi(i + 1, j));
      }
    }
    for (int s = 1; s <= 2; ++s) {
      const Surf2Work::Side &w = l.work(s), &o = l.work(3 - s);
      w.dsi(1, j) = o.dsi(2, j);
      w.sni(1, j) = -o.sni(2, j);
      w.dsi(ni + 1, j) = o.dsi(ni, j);
      w.sni(ni + 1, j) = -o.sni(ni, j);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    const Surf2Work::Side& w = l.work(s);
    const View2<float>& e = l.grid(s)->e;
    for (int i = 1; i <= ni; ++i) {
      for (int j = 1; j <= nj - 1; ++j)
        w.snj(i, j + 1) = slope_sine(e(i, j + 1) - e(i, j), w.dsj(i, j + 1), w.dsj(i, j + 1));
      w.dsj(i, 1) = w.dsj(i, 2);
      w.snj(i, 1) = w.snj(i, 2);
      w.dsj(i, nj + 1) = w.dsj(i, nj);
      w.snj(i, nj + 1) = w.snj(i, nj);
    }
  }
  for (int s = 1; s <= 2; ++s) {
    const Surf2Work::Side& w = l.work(s);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni + 1; ++i) w.sni(i, j) = clipped(w.sni(i, j), w.ali(i, j)) * w.dsi(i, j);
    for (int j = 1; j <= nj + 1; ++j)
      for (int i = 1; i <= ni; ++i) w.snj(i, j) = clipped(w.snj(i, j), w.alj(i, j)) * w.dsj(i, j);
  }
}

}  // namespace

Surf2Work surf2_block(Scratch& sc, int ni, int nj) {
  Surf2Work w;
  for (Surf2Work::Side& s : w.side) {
    s.sni = sc.reals(ni + 1, nj);
    s.snj = sc.reals(ni, nj + 1);
    s.dsi = sc.reals(ni + 1, nj);
    s.dsj = sc.reals(ni, nj + 1);
    s.ph = sc.reals(ni + 2, nj + 2);
  }
  for (Surf2Work::Side& s : w.side) {
    s.ali = sc.reals(ni + 1, nj);
    s.alj = sc.reals(ni, nj + 1);
  }
  for (Surf2Work::Side& s : w.side) s.ifx = sc.ints(ni, nj);
  return w;
}

int surf2(const Transom& tr, float xlboat, float slope, float yaw, const SurfaceSide& s1, const SurfaceSide& s2,
          const Surf2Work& w) {
  const int ni = static_cast<int>(s1.e.extent(1)), nj = static_cast<int>(s1.e.extent(2));
  if (ni < 2 || nj < 2) return 0;
  const float alpha0 = std::atan(slope);
  Limiter l{.tr = tr,
            .L = xlboat,
            .alpha0 = alpha0,
            .alphat = alpha0,
            .ni = ni,
            .nj = nj,
            .grid = {&s1, &s2},
            .w = {&w.side[0], &w.side[1]}};
  yaw_axes(l, yaw);
  transom_angle(l);
  if (l.b < 1.0e-4f * xlboat) l.b = 0.0f;
  point_limits(l);
  flags(l);
  edge_limits(l);
  targets(l);
  shared::Small<RelaxSide, 2> r;
  for (int s = 1; s <= 2; ++s) {
    const Surf2Work::Side& k = l.work(s);
    r(s) = {.e = l.grid(s)->e,
            .frame = k.ph,
            .di = k.sni,
            .dj = k.snj,
            .flag = k.ifx,
            .cross1 = tr.y(1, s),
            .cross2 = tr.y(2, s)};
  }
  return relax(xlboat, r(1), r(2));
}

}  // namespace tornev
