// The keel wake baseline split at the hull's ends: where it passes the bow
// and the stern ends of the waterline, the wave elevation and the depth
// below it of every station, the up part (every station at or ahead of
// the stern crossing, then the crossing) and the dn part (the crossing,
// then every station behind it), and the end parameters of the two.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "shared/intrp.hpp"
#include "shared/lnln.hpp"
#include "shared/messages.hpp"
#include "appendages/wake_axes/wkaxes.hpp"
#include "appendages/wake_baselines/baselines.hpp"

namespace tornev::baselines {

namespace {

Step fail(State& t, const std::string& text) { return fail_case(t, "kwbeta", text); }

// Where a transverse segment crosses the baseline in the (x, z) plane:
// x and z, the y on the segment and the y on the baseline.
struct Crossing {
  float x = 0, z = 0, yseg = 0, ybase = 0;
};

// The segment p1-p2 and the baseline, both extended beyond their ends; the
// midpoint of the two points when they lie within d of each other or the
// lines do not cross.
Crossing cross(Vec3 p1, Vec3 p2, const Baseline& kwb, float d) {
  const Vec3 mid = 0.5f * (p1 + p2);
  const Crossing at_mid{mid.x, mid.z, mid.y, mid.y};
  if (shared::distance(p1, p2) <= d) return at_mid;
  const float sx[2] = {p1.x, p2.x}, sz[2] = {p1.z, p2.z}, sy[2] = {p1.y, p2.y};
  const auto n = static_cast<std::size_t>(kwb.n);
  const shared::Polyline segment{sx, sz, sy};
  const shared::Polyline line{{kwb.x.data(), n}, {kwb.z.data(), n}, {kwb.y.data(), n}};
  shared::Crossing c;
  if (shared::lnln(segment, line, c, 1, 1, 1, 1) != 0) return at_mid;
  return {c.xc, c.yc, c.wac, c.wbc};
}

// The waterline of one side from the bow crossing to the stern crossing,
// x rising.
struct Curve {
  std::vector<float> x, y, z;

  int n() const { return static_cast<int>(x.size()); }
  Vec3 at(int k) const {
    const auto q = static_cast<std::size_t>(k - 1);
    return {x[q], y[q], z[q]};
  }
  void add(Vec3 p) { x.push_back(p.x), y.push_back(p.y), z.push_back(p.z); }
  void set_last(Vec3 p) { x.back() = p.x, y.back() = p.y, z.back() = p.z; }
  // The point at x on the line through the last two points.
  Vec3 extended(float at_x) const {
    const Vec3 a = at(n() - 1), b = at(n());
    const float f = (at_x - a.x) / (b.x - a.x);
    return {at_x, a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
  }
};

// The ends of the waterline curves: the crossings' x and z and the tolerance.
struct Ends {
  float xb = 0, zb = 0, xs = 0, zs = 0, d = 0;
};

// Side 1 keeps its z at most the crossing's, side 2 at least.
float limited(int side, float z, float zc) { return side == 1 ? std::min(z, zc) : std::max(z, zc); }

Step side_curve(State& t, const ConstGrid& hl, int side, const Ends& c, Curve& curve) {
  const int iohl = hl.imax;
  auto p = [&hl](int i) { return Vec3{hl.x(i, 1), hl.y(i, 1), hl.z(i, 1)}; };
  const std::string which = "hull side " + std::to_string(side);
  const float xm = 0.5f * (c.xb + c.xs);
  int im = 0;
  for (int i = 2; i <= iohl - 1; ++i)
    if (p(i).x <= xm) im = i;
  if (im == 0) return fail(t, which + " has no waterline point i = 2 to iohl - 1 at or ahead of its middle");
  curve.add(p(im));
  bool reached = false;
  for (int i = im - 1; i >= 1 && !reached; --i)
    if (p(i).x < curve.x.back() - c.d) {
      curve.add(p(i));
      reached = p(i).x <= c.xb;
    }
  if (!reached) {
    if (curve.n() < 2) return fail(t, which + " has one waterline point ahead of its middle: no line to the bow");
    Vec3 q = curve.extended(c.xb);
    q.z = limited(side, q.z, c.zb);
    curve.add(q);
  }
  std::reverse(curve.x.begin(), curve.x.end());
  std::reverse(curve.y.begin(), curve.y.end());
  std::reverse(curve.z.begin(), curve.z.end());

  const std::int32_t jtrn = t.iwtrln.jtrnhl(1, side);
  const RWtrln& w = t.rwtrln;
  Vec3 tran{w.xtran(1, side), w.ytran(1, side), w.ztran(1, side)};
  wkaxes(wake_axes(t.rconst), tran.x, tran.y, tran.z, +1);
  bool ended = false;
  for (int i = im + 1; i <= iohl && !ended; ++i) {
    const Vec3 b = p(i);
    if (!(b.x > curve.x.back() + c.d)) continue;
    const Vec3 a = curve.at(curve.n());
    curve.add(b);
    if (jtrn > 0 && i >= jtrn) {
      // The stern point on the transom's waterline edge: the side's line
      // and the line to the transom point blended by how far the transom
      // point lies from the last point before it.
      if (tran.x == a.x) return fail(t, which + ": the transom point lies at the x of the waterline point before it");
      const float wt = std::clamp(shared::distance(tran, a) / shared::distance(b, a), 0.0f, 1.0f);
      const float fs = (c.xs - a.x) / (b.x - a.x);
      const float ft = (c.xs - a.x) / (tran.x - a.x);
      const float y = wt * (a.y + ft * (tran.y - a.y)) + (1.0f - wt) * (a.y + fs * (b.y - a.y));
      const float z = wt * (a.z + ft * (tran.z - a.z)) + (1.0f - wt) * (a.z + fs * (b.z - a.z));
      curve.set_last({c.xs, y, limited(side, z, c.zs)});
      ended = true;
    } else {
      ended = b.x >= c.xs;
    }
  }
  if (!ended) {
    Vec3 q = curve.extended(c.xs);
    q.z = limited(side, q.z, c.zs);
    curve.add(q);
  }
  return Step::done;
}

// The two sides' waterline points at x.
struct Pair {
  Vec3 p1, p2;
};
Pair at_x(const Small<Curve, 2>& curves, float x) {
  Pair p;
  const shared::Small<Vec3*, 2> q{&p.p1, &p.p2};
  for (int s = 1; s <= 2; ++s) {
    const Curve& c = curves(s);
    float y = 0.0f, z = 0.0f;
    shared::intrp2(c.x, c.y, c.z, std::span(&x, 1), std::span(&y, 1), std::span(&z, 1));
    *q(s) = {x, y, z};
  }
  return p;
}

// The last station, at the downstream end of the domain, is where every
// wake that reaches it ends: its row there is the wake's trace in the
// Trefftz plane, which the solver's wake integration mirrors in the
// undisturbed surface y = 0. Far behind the boat the trailing vortices'
// crossflow does not vary along the flow, so the free surface holds it as
// a rigid wall at its undisturbed level whatever the speed; the wave that
// the surface carries at that station is a phase of the boat's wave
// system, which depends on where the domain ends. The station lies where
// the centreplane meets the undisturbed surface, on the x axis of the wake
// axes (y = z = e = r = 0), so that the transverse maps lay each trace at
// its undisturbed depths with its root on the image plane, as the
// integration takes it, heeled or upright; the rows ahead follow the wave
// surface.
void level_trefftz_station(Baseline& kwb, float xs) {
  if (kwb.n < 2 || !(kwb.x(kwb.n) > xs)) return;
  kwb.y(kwb.n) = kwb.z(kwb.n) = kwb.e(kwb.n) = kwb.r(kwb.n) = 0.0f;
}

}  // namespace

Step kwbeta(State& t, const Small<ConstGrid, 2>& hl, Baseline& kwb, Baseline& up, Baseline& dn) {
  t.out.line("subroutine kwbeta:");
  if (!t.logics.lhull) shared::stop_with_line(t.out, "error in kwbeta: no hull to compute hull wave elevations");
  const float d = 1.0e-6f * t.rconst.xlboat;
  Small<float, 10>& k = t.rwtrln.kwbcross;  // rwtrln 29 to 38
  auto end_of = [&](int i) {
    return cross({hl(1).x(i, 1), hl(1).y(i, 1), hl(1).z(i, 1)}, {hl(2).x(i, 1), hl(2).y(i, 1), hl(2).z(i, 1)}, kwb, d);
  };
  const Crossing stern = end_of(hl(1).imax), bow = end_of(1);
  k(6) = stern.x, k(8) = stern.z, k(7) = stern.ybase;
  k(1) = bow.x, k(3) = bow.z, k(2) = bow.ybase;
  const Ends ends{.xb = k(1), .zb = k(3), .xs = k(6), .zs = k(8), .d = d};

  Small<Curve, 2> curves;
  for (int s = 1; s <= 2; ++s)
    if (side_curve(t, hl(s), s, ends, curves(s)) != Step::done) return Step::failed;

  auto elevation = [&](float x) {
    const Pair p = at_x(curves, x);
    return cross(p.p1, p.p2, kwb, d).yseg;
  };
  k(4) = elevation(ends.xb);
  k(5) = std::max(k(2) - k(4), 0.0f);
  k(9) = elevation(ends.xs);
  k(10) = std::max(k(7) - k(9), 0.0f);
  for (int q = 1; q <= kwb.n; ++q) {
    const float x = kwb.x(q), y = kwb.y(q);
    if (x < ends.xb || x > ends.xs) {
      kwb.e(q) = y, kwb.r(q) = 0.0f;
    } else {
      kwb.e(q) = elevation(x);
      kwb.r(q) = std::max(y - kwb.e(q), 0.0f);
    }
  }
  level_trefftz_station(kwb, ends.xs);

  const Vec3 crossing{k(6), k(7), k(8)};
  up.n = dn.n = 0;
  up.overflowed = dn.overflowed = false;
  for (int q = 1; q <= kwb.n; ++q)
    if (kwb.x(q) <= ends.xs) up.append(kwb.at(q), kwb.e(q), kwb.r(q));
  up.append(crossing, k(9), k(10));
  dn.append(crossing, k(7), 0.0f);
  for (int q = 1; q <= kwb.n; ++q)
    if (kwb.x(q) > ends.xs) dn.append(kwb.at(q), kwb.e(q), kwb.r(q));
  if (up.overflowed || dn.overflowed)
    return fail(t, "up and dn parts need more than ikwbmx = " + std::to_string(up.room) + " points");
  return rpupdn(t, up, dn);
}

}  // namespace tornev::baselines
