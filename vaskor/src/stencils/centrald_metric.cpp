// The grid metric of a body panel. A free-surface panel takes the tangents
// of its two grid lines from its stencils (the derivative of the position
// along each line), projects them into the panel plane and inverts them
// into the gradients of the arc-length coordinates. A configuration panel
// takes the gradients from its own axes (the zeta line along the second
// in-plane axis, the xsi line toward the midpoint of side 2) and inverts
// them into tangents.
#include <cmath>
#include <string>

#include "stencils/stencils.hpp"
#include "shared/messages.hpp"

namespace vaskor::stencils {

namespace {

[[noreturn]] void metric_stop(State& s, const std::string& what, int k) {
  shared::stop_with(s.out, "(a,i5)", "error in centrald, " + what + " for panel ", k);
}

Vec3 axis(const State& s, int k, int a) {
  return {s.pans.ant(k, 1, a), s.pans.ant(k, 2, a), s.pans.ant(k, 3, a)};
}

// The derivative of the position along the line: the weights of the
// stencil times the coordinates of its points, the edge point included.
Vec3 line_tangent(const State& s, const Direction& d, const Line& w, int k) {
  const int n = d.st.ndd(k) + (s.tvbc.edgpts && d.kpedg(k) != 0 ? 1 : 0);
  Vec3 t;
  for (int i = 1; i <= n; ++i) t = t + d.st.dd(i, k) * Vec3{w.x(i), w.y(i), w.z(i)};
  return t;
}

// The tangent t projected into the plane normal to n, of unit length.
Vec3 in_plane_unit(State& s, const Direction& d, Vec3 t, Vec3 n, int k) {
  t = t - dot(t, n) * n;
  const float len = length(t);
  if (len < s.const_.eps) metric_stop(s, std::string("zero ") + d.text.line + " tangent", k);
  return t / len;
}

struct Metric {
  Vec3 t1, t2, n, a1, a2, an;
};

Metric free_surface_metric(State& s, const Direction& p, const Line& wp, const Direction& q,
                           const Line& wq, int k) {
  Metric m;
  m.n = axis(s, k, 3);
  m.t1 = in_plane_unit(s, p, line_tangent(s, p, wp, k), m.n, k);
  m.t2 = in_plane_unit(s, q, line_tangent(s, q, wq, k), m.n, k);
  const float nlen = length(m.n);
  if (nlen < s.const_.eps) {
    shared::stop_with(s.out, "(a,i5)", "error in centrald, denn=0 for panel  ", k);
  }
  m.n = m.n / nlen;
  const float det = dot(m.t1, cross(m.t2, m.n));
  if (std::fabs(det) < s.const_.eps) metric_stop(s, "denom=0", k);
  m.a1 = cross(m.t2, m.n) / det;
  m.a2 = cross(m.n, m.t1) / det;
  m.an = (s.const_.fourpi * cross(m.t1, m.t2)) / det;
  return m;
}

Metric configuration_metric(State& s, int k) {
  Metric m;
  const Vec3 e1 = axis(s, k, 1);
  const Vec3 e2 = axis(s, k, 2);
  const Vec3 n = axis(s, k, 3);
  const float a = s.pans.xe(k, 3) + s.pans.xe(k, 2);
  const float b = s.pans.ye(k, 3) + s.pans.ye(k, 2);
  if (a == 0.0f) metric_stop(s, "a=0", k);
  m.a1 = (std::sqrt(a * a + b * b) / a) * e1;
  m.a2 = e2 - (b / a) * e1;
  m.an = s.const_.fourpi * n;
  const Vec3 nn = m.an / s.const_.fourpi;
  const float det = dot(m.a1, cross(m.a2, nn));
  if (std::fabs(det) < s.const_.eps) metric_stop(s, "denom=0", k);
  m.t1 = cross(m.a2, nn) / det;
  m.t2 = cross(nn, m.a1) / det;
  m.n = cross(m.a1, m.a2) / det;
  return m;
}

void store(State& s, int k, const Metric& m) {
  auto& pn = s.pans;
  auto& pv = s.pqnvel;
  pn.xxsi(k) = m.t1.x;
  pn.yxsi(k) = m.t1.y;
  pn.zxsi(k) = m.t1.z;
  pn.xzet(k) = m.t2.x;
  pn.yzet(k) = m.t2.y;
  pn.zzet(k) = m.t2.z;
  pn.xenn(k) = m.n.x;
  pn.yenn(k) = m.n.y;
  pn.zenn(k) = m.n.z;
  pn.xsix(k) = m.a1.x;
  pn.xsiy(k) = m.a1.y;
  pn.xsiz(k) = m.a1.z;
  pn.zetx(k) = m.a2.x;
  pn.zety(k) = m.a2.y;
  pn.zetz(k) = m.a2.z;
  pv.axn(k) = m.an.x;
  pv.ayn(k) = m.an.y;
  pv.azn(k) = m.an.z;
}

}  // namespace

void grid_metric(State& s, const Direction& p, const Line& wp, const Direction& q,
                 const Line& wq, int k) {
  if (k <= s.nets.kpfs)
    store(s, k, free_surface_metric(s, p, wp, q, wq, k));
  else
    store(s, k, configuration_metric(s, k));
}

}  // namespace vaskor::stencils
