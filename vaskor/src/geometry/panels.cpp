// Panel geometry: the frame of every panel from its four corners, the side
// midpoints of the body panels, the cleared rotation state and the default
// boundary values; then the user lists, the panel tables and the waterline
// and transom data, and the closing run-time lines.
#include <cmath>

#include "geometry/geometry.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using geometry::corner;

constexpr float kSkewMax = 0.5f;

// A panel whose q median vanishes has no in-plane axes: both divide by smq.
[[noreturn]] void zero_size_stop(State& s, int k) {
  shared::stop_with(s.out, "(/,a,/,a,i5,a)", " error in panels:", " panel", k,
              " has zero size in the q direction (smq = 0)");
}

// Centre, half-lengths, area, axes, in-plane corners and twist of panel k,
// with the warnings for a degenerate and for a skewed panel.
void panel_frame(State& s, int k) {
  auto& p = s.pans;
  const float eps = s.const_.eps;
  const Vec3 p1 = corner(s, k, 1), p2 = corner(s, k, 2), p3 = corner(s, k, 3), p4 = corner(s, k, 4);
  const Vec3 c = 0.25f * ((p4 + p3) + (p2 + p1));
  p.xc(k) = c.x;
  p.yc(k) = c.y;
  p.zc(k) = c.z;
  const Vec3 a = geometry::p_median(p1, p2, p3, p4);
  const Vec3 b = geometry::q_median(p1, p2, p3, p4);
  p.smp(k) = geometry::length_zyx(a);
  p.smq(k) = geometry::length_zyx(b);

  const Vec3 n = cross(a, b);
  float nlen = geometry::length_zyx(n);
  p.area(k) = 4.0f * nlen;
  if (std::sqrt(p.area(k)) < eps) {
    s.out.write("(a,i5,a)", " warning from panels: panel", k, " sqrt(area) < eps");
    p.area(k) = eps * eps;
    nlen = p.area(k) / 4.0f;
  }
  if (p.smq(k) == 0.0f) zero_size_stop(s, k);

  const Vec3 t3 = n / nlen;
  const Vec3 t2 = b / p.smq(k);
  const Vec3 t1 = cross(b, n) / (nlen * p.smq(k));
  const Vec3 axes[3] = {t1, t2, t3};
  for (int m = 1; m <= 3; ++m) {
    p.ant(k, 1, m) = axes[m - 1].x;
    p.ant(k, 2, m) = axes[m - 1].y;
    p.ant(k, 3, m) = axes[m - 1].z;
  }
  for (int cn = 1; cn <= 4; ++cn) {
    const Vec3 d = corner(s, k, cn) - c;
    p.xe(k, cn) = geometry::dot_zyx(d, t1);
    p.ye(k, cn) = geometry::dot_zyx(d, t2);
  }
  p.ze(k) = 0.0f - geometry::dot_zyx(p4 - c, t3);

  const float skew = std::abs(p.ze(k)) / (p.smq(k) + p.smp(k));
  if (skew > kSkewMax) s.out.write("(a,i5,a)", " warning from panels: panel", k, " skew > skewmx");
}

// Midpoints of the four sides of every body panel.
void edge_points(State& s) {
  auto& p = s.pans;
  for (int k = 1; k <= s.nets.nsing; ++k) {
    for (int e = 1; e <= 3; ++e) {
      p.xedg(k, e) = 0.5f * (p.x(k, e) + p.x(k, e + 1));
      p.yedg(k, e) = 0.5f * (p.y(k, e) + p.y(k, e + 1));
      p.zedg(k, e) = 0.5f * (p.z(k, e) + p.z(k, e + 1));
    }
    p.xedg(k, 4) = 0.5f * (p.x(k, 1) + p.x(k, 4));
    p.yedg(k, 4) = 0.5f * (p.y(k, 1) + p.y(k, 4));
    p.zedg(k, 4) = 0.5f * (p.z(k, 1) + p.z(k, 4));
  }
}

// No hinge or boundary-layer rotation yet; every body panel sees the onset
// flow of the case.
void clear_rotation_state(State& s) {
  auto& t = s.transp;
  R1* reals[] = {&t.anghng, &t.en2xhng, &t.en2yhng, &t.en2zhng, &t.a2xhng, &t.a2yhng,
                 &t.a2zhng, &t.angbl,   &t.angaft,  &t.en2xbl,  &t.en2ybl, &t.en2zbl,
                 &t.enn2x,  &t.enn2y,   &t.enn2z,   &t.a2x,     &t.a2y,    &t.a2z};
  for (int k = 1; k <= s.nets.nsing; ++k) {
    for (R1* r : reals) (*r)(k) = 0.0f;
    t.ihinge(k) = 0;
    t.iblmod(k) = 0;
    t.ivnrm(k) = 0;
    t.uinfk(k) = s.case_.uinf;
    t.vinfk(k) = s.case_.vinf;
    t.winfk(k) = s.case_.winf;
  }
}

// Onset-flow potential at the centre of panel k.
float onset_potential(const State& s, int k) {
  const auto& c = s.case_;
  return c.winf * s.pans.zc(k) + (c.vinf * s.pans.yc(k) + c.uinf * s.pans.xc(k));
}

void free_surface_defaults(State& s) {
  const auto& nt = s.nets;
  if (nt.nfsf <= 0) return;
  for (int n = nt.nfsf1; n <= nt.nfsf2; ++n)
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) {
      s.bc.kdmp(k) = s.bc.limup2;
      s.bc.vnrmspec(k) = 0.0f;
      s.bc.ptotspec(k) = onset_potential(s, k);
    }
}

// Type 2 networks start with zero normal velocity, type 3 with the normal
// component of the onset flow; both with the onset-flow potential.
void configuration_defaults(State& s) {
  const auto& nt = s.nets;
  const auto& c = s.case_;
  if (nt.ncfg <= 0) return;
  for (int n = nt.ncfg1; n <= nt.ncfg2; ++n) {
    const int type = s.bc.ntype(n);
    if (type != 2 && type != 3) {
      shared::stop_with(s.out, "(/,a,/,a,i5,a,i5)", " error in panels:", " invalid network: ntype(", n,
                  ")=", type);
    }
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) {
      s.bc.vnrmspec(k) = type == 2 ? 0.0f
                                   : s.pans.ant(k, 3, 3) * c.winf + (s.pans.ant(k, 2, 3) * c.vinf +
                                                                     s.pans.ant(k, 1, 3) * c.uinf);
      s.bc.ptotspec(k) = onset_potential(s, k);
    }
  }
}

}  // namespace

void panels(State& s) {
  const float start = shared::timers();
  for (int k = 1; k <= s.nets.kpan; ++k) panel_frame(s, k);
  edge_points(s);
  clear_rotation_state(s);
  free_surface_defaults(s);
  configuration_defaults(s);
  geometry::user_lists(s);
  geometry::panel_tables(s);
  geometry::waterline_lists(s);
  const float end = shared::timers();
  shared::run_time(s.out, "panels", start, end);
  s.out.line();
  s.out.line(" ****************************************");
  s.out.line();
}

}  // namespace vaskor
