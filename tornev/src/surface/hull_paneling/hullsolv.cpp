// One relaxation sweep of the elliptic grid equations over the interior of
// a hull patch: every point moved through its surface parameters on the
// hull database by the point solvers' step, so that it stays on the hull;
// where that form is singular (a degenerate metric) the point is moved in
// space and projected back onto the side's half of the database.
#include <algorithm>
#include <cmath>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "shared/surface.hpp"
#include "shared/timers.hpp"
#include "shared/uvsolv.hpp"

namespace tornev::hullpanel {

namespace {

Vec3 vec(shared::Point p) { return {p.x, p.y, p.z}; }

float squared(Vec3 a) { return shared::dot(a, a); }

// The sweep over one patch: its parameters limited to the side's half.
class Sweeper {
 public:
  Sweeper(shared::Printer& out, const HullSurface& h, int side, shared::Grid g, shared::UV uv,
          shared::ConstControls c, shared::View2<std::int32_t> kproj, float omega, float& tproj, bool measure)
      : out_(out), h_(h), side_(side), g_(g), uv_(uv), c_(c), kproj_(kproj), omega_(omega), tproj_(tproj),
        measure_(measure), w_(side_window(side, h.points.imax, h.points.jmax)) {}

  void point(int i, int j) {
    const shared::PointEquations e = shared::point_equations(g_, uv_, c_, i, j);
    float d2 = 0.0f;
    bool moved = false;
    if (kproj_(i, j) == 0 && e.has_step) {
      moved = parameter_step(e, i, j, d2);
    } else if (e.den > 0.0f) {
      // A degenerate metric (J not positive) takes the space step; a
      // denominator of 0 leaves the point where it is.
      if (kproj_(i, j) == 0) kproj_(i, j) = 1;
      moved = space_step(e, i, j, d2);
    }
    if (!moved || !measure_) return;
    const Vec3 rc = e.rc;
    const float h2 = std::min({squared(e.rw - rc), squared(e.re - rc), squared(e.rs - rc), squared(e.rn - rc)});
    if (!(h2 > 0.0f)) return;  // a point on a neighbour has no length to measure its move by
    const float ratio = d2 / h2;
    res_.resrms += ratio;
    if (ratio > res_.resmax) res_.resmax = ratio, res_.ires = i, res_.jres = j;
  }

  Sweep finish(int ni, int nj) {
    if (ni < 3 || nj < 3) return {};
    res_.resrms = std::sqrt(res_.resrms) / static_cast<float>((nj - 2) * (ni - 2));
    res_.resmax = std::sqrt(res_.resmax);
    return res_;
  }

 private:
  float limit_u(float u) const { return std::min(std::max(u, 1.0f), static_cast<float>(h_.points.imax)); }
  float limit_v(float v) const {
    return std::min(std::max(v, static_cast<float>(w_.j1)), static_cast<float>(w_.j2));
  }

  // The point at limited parameters, stored with them.
  void place(int i, int j, float u, float v) {
    uv_.u(i, j) = u;
    uv_.v(i, j) = v;
    const shared::Point p = shared::xyzuv(h_.points, u, v);
    g_.x(i, j) = p.x, g_.y(i, j) = p.y, g_.z(i, j) = p.z;
  }

  bool parameter_step(const shared::PointEquations& e, int i, int j, float& d2) {
    const float u = uv_.u(i, j), v = uv_.v(i, j);
    const float un = e.relaxed_u(u, omega_), vn = e.relaxed_v(v, omega_);
    const float uf = e.full_u(u), vf = e.full_v(v);
    // A step that is not finite is not taken.
    if (!std::isfinite(un) || !std::isfinite(vn) || !std::isfinite(uf) || !std::isfinite(vf)) return false;
    if (measure_) d2 = squared(vec(shared::xyzuv(h_.points, limit_u(uf), limit_v(vf))) - e.rc);
    place(i, j, limit_u(un), limit_v(vn));
    return true;
  }

  Projection project(Vec3 p) {
    const float t1 = shared::thread_timers();
    const Projection q = hullproj(h_, side_, p);
    tproj_ += shared::thread_timers() - t1;
    return q;
  }

  bool space_step(const shared::PointEquations& e, int i, int j, float& d2) {
    const float a = 1.0f + e.wpsi, b = 1.0f + e.wphi;
    const auto component = [&](float rxx, float ree, float rxe, float rxi, float reta) {
      return 0.5f * (e.g11 * (a * ree + e.psi * reta) + e.g22 * (b * rxx + e.phi * rxi) - 2.0f * e.g12 * rxe) / e.den;
    };
    const Vec3 dr{component(e.rxx.x, e.ree.x, e.rxe.x, e.rxi.x, e.reta.x),
                  component(e.rxx.y, e.ree.y, e.rxe.y, e.rxi.y, e.reta.y),
                  component(e.rxx.z, e.ree.z, e.rxe.z, e.rxi.z, e.reta.z)};
    if (!shared::finite(dr)) return false;
    const Projection full = project(e.rc + dr);
    if (full.status <= 0) {
      out_.write("(a,2i5)", "error in hullsolv, projecting non-relaxed point i,j=", i, j);
      d2 = 0.0f;
    } else {
      d2 = squared(full.r - e.rc);
    }
    const Projection relaxed = project(e.rc + omega_ * dr);
    if (relaxed.status >= 1) {
      place(i, j, limit_u(relaxed.u), limit_v(relaxed.v));
      kproj_(i, j) = 1;
    } else {
      // The point stays where it was, with its parameters; the failure
      // stands for the rest of the sweep.
      out_.write("(a,2i5)", "error in hullsolv, projecting relaxed point i,j=", i, j);
      kproj_(i, j) = -1;
      res_.istat = -1;
    }
    return true;
  }

  shared::Printer& out_;
  const HullSurface& h_;
  int side_;
  shared::Grid g_;
  shared::UV uv_;
  shared::ConstControls c_;
  shared::View2<std::int32_t> kproj_;
  float omega_;
  float& tproj_;
  bool measure_;  // the residual of the sweep is wanted
  Window w_;
  Sweep res_;
};

}  // namespace

Sweep hullsolv(shared::Printer& out, const HullSurface& h, int side, shared::Grid g, shared::UV uv,
               shared::ConstControls c, shared::View2<std::int32_t> kproj, float omega, int iter, float& tproj,
               bool measure) {
  const int ni = g.imax, nj = g.jmax;
  const int mode = iter % 4;
  const bool i_up = mode == 1 || mode == 3;
  const bool j_up = mode == 1 || mode == 2;
  Sweeper s(out, h, side, g, uv, c, kproj, omega, tproj, measure);
  for (int jj = 2; jj <= nj - 1; ++jj) {
    const int j = j_up ? jj : nj + 1 - jj;
    for (int ii = 2; ii <= ni - 1; ++ii) s.point(i_up ? ii : ni + 1 - ii, j);
  }
  return s.finish(ni, nj);
}

}  // namespace tornev::hullpanel
