// Where the two faces of a rudder's root meet the waterline of the first
// cut: the planform crossing of each face's root line with the end slice,
// the crossing of the root's camber line with it, a ray from the camber
// line's middle point to each face's root line, and the final point of
// each face between the two. The forward rudder uses the first slice
// taken from its last point back, the rudder the last slice in stored
// order.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "floating/hullcut/hullcut.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/lnln.hpp"

namespace tornev {

namespace {

namespace p = ptr;

// What tells the two twins apart.
struct Twin {
  bool forward;  // the forward rudder
  SideRecords& seg;
  shared::Small<std::int32_t, 2>& lseg;
};

// A plan-view polyline (x, z) carrying a third value per point.
struct PlanLine {
  std::vector<float> x, z, w;
  shared::Polyline line() const { return {x, z, w}; }
  void add(float xv, float zv, float wv) {
    x.push_back(xv);
    z.push_back(zv);
    w.push_back(wv);
  }
};

class Piercing {
 public:
  Piercing(State& t, const HullSlices& h, const RudderRoot& f, const Twin& twin) : t_(t), h_(h), f_(f), twin_(twin) {}

  void run() {
    for (int s = 1; s <= 2; ++s) sigma_[s] = arc_length(s);
    for (int s = 1; s <= 2; ++s) a_[s] = planform(s);
    if (!both()) return;
    if (!camber_line()) return clear();
    for (int s = 1; s <= 2; ++s) cs_[s] = camber_crossing(s);
    if (!both()) return;
    middle_and_direction();
    for (int s = 1; s <= 2; ++s) b_[s] = ray_crossing(s);
    if (!both()) return;
    final_points();
  }

 private:
  std::vector<float> arc_length(int s) const {
    const int n = f_.nroot(s);
    std::vector<float> sigma(static_cast<std::size_t>(std::max(n, 1)));
    shared::arc3(first_n(f_.rx, s, n), first_n(f_.ry, s, n), first_n(f_.rz, s, n), sigma);
    return sigma;
  }

  // The end slice of side s in plan view, carrying its point numbers, in
  // the order of the twin.
  PlanLine end_slice(int s) const {
    const int column = h_.column(twin_.forward ? 1 : h_.iohl, s);
    const CutSet& c = h_.cuts;
    const int n = c.n(column);
    PlanLine l;
    for (int q = 1; q <= n; ++q) {
      const int m = twin_.forward ? n + 1 - q : q;
      l.add(c.x(m, column), c.z(m, column), static_cast<float>(m));
    }
    return l;
  }

  // The root line of face s in plan view with its point numbers, in stored
  // order or taken backward.
  PlanLine root_line(int s, bool backward) const {
    const int n = f_.nroot(s);
    PlanLine l;
    for (int q = 1; q <= n; ++q) {
      const int m = backward ? n + 1 - q : q;
      l.add(f_.rx(m, s), f_.rz(m, s), static_cast<float>(m));
    }
    return l;
  }

  bool found(int s, int status) {
    twin_.lseg(s) = status == 0 ? 1 : 0;
    return status == 0;
  }
  bool both() {
    if (twin_.lseg(1) != 0 && twin_.lseg(2) != 0) return true;
    clear();
    return false;
  }
  void clear() { twin_.lseg(1) = twin_.lseg(2) = 0; }

  // The crossing record of face s at the fractional root point number tr;
  // returns the arc length of the root line there.
  float record(int s, float tr) {
    const int n = f_.nroot(s);
    int i0 = std::clamp(static_cast<int>(tr), 1, std::max(n - 1, 1));
    const int i1 = std::min(i0 + 1, n);
    const float f = tr - static_cast<float>(i0);
    auto at = [&](Reals2 v) { return v(i0, s) + f * (v(i1, s) - v(i0, s)); };
    twin_.seg(s, 1) = static_cast<float>(i0) + f;
    twin_.seg(s, 2) = at(f_.rx);
    twin_.seg(s, 3) = at(f_.ry);
    twin_.seg(s, 4) = at(f_.rz);
    twin_.seg(s, 5) = at(f_.v1);
    twin_.seg(s, 6) = at(f_.v2);
    twin_.seg(s, 7) = at(f_.v3);
    const std::vector<float>& sigma = sigma_[s];
    const auto u0 = static_cast<std::size_t>(i0 - 1), u1 = static_cast<std::size_t>(i1 - 1);
    return sigma[u0] + f * (sigma[u1] - sigma[u0]);
  }

  // Phase 1: the root line of face s, taken backward, against the end slice.
  float planform(int s) {
    shared::Crossing c;
    const PlanLine slice = end_slice(s), root = root_line(s, true);
    if (!found(s, shared::lnln(slice.line(), root.line(), c, 0, 0, 0, 0))) return 0.0f;
    return record(s, c.wbc);
  }

  // Phase 2: the camber line of the root section from the trailing edge to
  // the leading edge through the mean points that keep x falling, its arc
  // length, and the largest thickness of the root section.
  bool camber_line() {
    const int ni = f_.ni;
    auto mean = [&](shared::View<float, 3> v, int i) { return 0.5f * (v(i, 1, 1) + v(i, 1, 2)); };
    auto take = [&](int i) {
      camber_x_.push_back(mean(f_.x, i));
      camber_y_.push_back(mean(f_.y, i));
      camber_z_.push_back(mean(f_.z, i));
    };
    camber_x_.clear(), camber_y_.clear(), camber_z_.clear();
    take(ni);
    const float x1 = mean(f_.x, 1);
    for (int i = ni - 1; i >= 2; --i) {
      const float xi = mean(f_.x, i);
      if (xi < camber_x_.back() && xi > x1) take(i);
    }
    take(1);
    const int nc = static_cast<int>(camber_x_.size());
    camber_c_.assign(static_cast<std::size_t>(nc), 0.0f);
    shared::arc3(camber_x_, camber_y_, camber_z_, camber_c_);
    chord_ = camber_c_.back();
    tmax_ = 0.0f;
    for (int i = 1; i <= ni; ++i) {
      const float dx = f_.x(i, 1, 1) - f_.x(i, 1, 2), dy = f_.y(i, 1, 1) - f_.y(i, 1, 2),
                  dz = f_.z(i, 1, 1) - f_.z(i, 1, 2);
      tmax_ = std::max(tmax_, std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    // The slopes need three points and the weights a length.
    return nc >= 3 && chord_ > 0.0f;
  }

  // Phase 3: the camber line against the end slice, once more with the
  // slice's last segment extended when they do not meet.
  float camber_crossing(int s) {
    PlanLine camber;
    for (std::size_t q = 0; q < camber_x_.size(); ++q) camber.add(camber_x_[q], camber_z_[q], camber_c_[q]);
    const PlanLine slice = end_slice(s);
    shared::Crossing c;
    int status = shared::lnln(slice.line(), camber.line(), c, 0, 0, 0, 0);
    if (status != 0) status = shared::lnln(slice.line(), camber.line(), c, 0, 1, 0, 0);
    found(s, status);
    return c.wbc;
  }

  // The derivative at c(e) of the parabola through camber points a, b, c.
  float slope(const std::vector<float>& f, int a, int b, int c, int e) const {
    auto cc = [&](int q) { return camber_c_[static_cast<std::size_t>(q - 1)]; };
    auto fv = [&](int q) { return f[static_cast<std::size_t>(q - 1)]; };
    const float ca = cc(a), cb = cc(b), cq = cc(c), ce = cc(e);
    return fv(a) * (2.0f * ce - cb - cq) / ((ca - cb) * (ca - cq)) +
           fv(b) * (2.0f * ce - ca - cq) / ((cb - ca) * (cb - cq)) +
           fv(c) * (2.0f * ce - ca - cb) / ((cq - ca) * (cq - cb));
  }
  float slope_at(const std::vector<float>& f, int i) const {
    const int nc = static_cast<int>(camber_c_.size());
    if (i == 1) return slope(f, 1, 2, 3, 1);
    if (i == nc) return slope(f, i - 2, i - 1, i, i);
    return slope(f, i - 1, i, i + 1, i);
  }

  // Phase 4: the middle point of the two camber crossings, the camber
  // direction there, and the mean angle of the two faces' planform
  // crossings from it, each face in its own mirror-image frame.
  void middle_and_direction() {
    cm_ = 0.5f * (cs_[1] + cs_[2]);
    const int nc = static_cast<int>(camber_c_.size());
    std::vector<float> number(static_cast<std::size_t>(nc));
    for (int q = 1; q <= nc; ++q) number[static_cast<std::size_t>(q - 1)] = static_cast<float>(q);
    float im = 0.0f;
    shared::intrp4(camber_c_, camber_x_, camber_y_, camber_z_, number, std::span<const float>(&cm_, 1),
                   std::span<float>(&xm_, 1), std::span<float>(&ym_, 1), std::span<float>(&zm_, 1),
                   std::span<float>(&im, 1));
    const int i = std::clamp(static_cast<int>(im), 1, nc - 1);
    const float phi = im - static_cast<float>(i);
    const float xa = slope_at(camber_x_, i), xb = slope_at(camber_x_, i + 1);
    const float za = slope_at(camber_z_, i), zb = slope_at(camber_z_, i + 1);
    const float dx = xa + phi * (xb - xa), dz = za + phi * (zb - za);
    theta_[1] = std::atan2(dz, -dx);
    theta_[2] = std::atan2(-dz, -dx);
    const float rho1 = std::atan2(zm_ - twin_.seg(1, 4), twin_.seg(1, 2) - xm_) - theta_[1];
    const float rho2 = std::atan2(twin_.seg(2, 4) - zm_, twin_.seg(2, 2) - xm_) - theta_[2];
    rho_ = 0.5f * (rho1 + rho2);
    ray_ = t_.rconst.xlboat / static_cast<float>(h_.iohl - 1);
  }

  // Phase 5: the ray from the middle point at the mean angle against the
  // root line of face s, extended without end when it falls short.
  float ray_crossing(int s) {
    const float phi = rho_ + theta_[s];
    const float sign = s == 1 ? -1.0f : 1.0f;
    PlanLine ray;
    ray.add(xm_, zm_, 1.0f);
    ray.add(xm_ + ray_ * std::cos(phi), zm_ + sign * ray_ * std::sin(phi), 2.0f);
    const PlanLine root = root_line(s, false);
    shared::Crossing c;
    int status = shared::lnln(ray.line(), root.line(), c, 0, 0, 0, 0);
    // Neither miss stops the case, so each is a warning of the case: the
    // ray is extended, and when it still misses the rudder counts as not
    // piercing the surface.
    const char* routine = twin_.forward ? "wlnewfr" : "wlnewrd";
    const char* foil = twin_.forward ? "forward rudder" : "rudder";
    if (status != 0) {
      t_.out.write("(1x,5a)", t_.case_name(), ": warning in ", routine, " ... first intersection not found: the ray of the ",
                   std::string(foil) + " misses its root line, which it is extended to meet");
      status = shared::lnln(ray.line(), root.line(), c, 1, 1, 0, 0);
      if (status != 0)
        t_.out.write("(1x,5a)", t_.case_name(), ": warning in ", routine, " ... second intersection not found: the ",
                     std::string(foil) + " is taken as not piercing the water surface");
    }
    if (!found(s, status)) return 0.0f;
    return record(s, c.wbc);
  }

  // Phase 6: each face's final point along its root line, from the ray
  // crossing toward the midpoint of the ray and planform crossings, the
  // more the nearer the middle point lies to the camber line's start.
  void final_points() {
    const float power = std::max(tmax_ / chord_, 1.0e-6f);
    // A middle point a rounding beyond the camber line's end counts as at
    // its end.
    const float w = std::pow(std::max((cm_ - chord_) / (0.0f - chord_), 0.0f), power);
    for (int s = 1; s <= 2; ++s) {
      const float sf = b_[s] + w * (0.5f * (a_[s] + b_[s]) - b_[s]);
      const int n = f_.nroot(s);
      std::vector<float> number(static_cast<std::size_t>(n));
      for (int q = 1; q <= n; ++q) number[static_cast<std::size_t>(q - 1)] = static_cast<float>(q);
      float tr = 0.0f;
      shared::intrp1(sigma_[s], number, std::span<const float>(&sf, 1), std::span<float>(&tr, 1));
      record(s, tr);
    }
  }

  State& t_;
  const HullSlices& h_;
  const RudderRoot& f_;
  Twin twin_;
  std::vector<float> sigma_[3];
  float a_[3]{}, b_[3]{}, cs_[3]{}, theta_[3]{};
  std::vector<float> camber_x_, camber_y_, camber_z_, camber_c_;
  float chord_ = 0, tmax_ = 0, cm_ = 0, xm_ = 0, ym_ = 0, zm_ = 0, rho_ = 0, ray_ = 0;
};

RudderRoot root_of(State& t, const Pointer (&face)[3], const Pointer (&line)[6], std::int32_t ii, std::int32_t ji,
                   std::int32_t idcut, const shared::Small<std::int32_t, 2>& n) {
  RudderRoot r;
  r.ni = (ii + 1) / 2;
  r.nj = ji;
  r.x = t.reals(face[0].side(1), r.ni, r.nj, 2);
  r.y = t.reals(face[1].side(1), r.ni, r.nj, 2);
  r.z = t.reals(face[2].side(1), r.ni, r.nj, 2);
  Reals2* v[6] = {&r.rx, &r.ry, &r.rz, &r.v1, &r.v2, &r.v3};
  for (int k = 0; k < 6; ++k) *v[k] = t.reals(line[k].side(1), idcut, 2);
  r.nroot = n;
  return r;
}

}  // namespace

RudderRoot forward_rudder_root(State& t) {
  const auto& s = t.isizes;
  return root_of(t, {p::mxcfr, p::mycfr, p::mzcfr}, {p::mxhfc, p::myhfc, p::mzhfc, p::mxshft, p::methft, p::mtfr},
                 s.iifr, s.jifr, s.idfcut, s.nfcut);
}

RudderRoot rudder_root(State& t) {
  const auto& s = t.isizes;
  return root_of(t, {p::mxcrd, p::mycrd, p::mzcrd}, {p::mxhrc, p::myhrc, p::mzhrc, p::mxshrt, p::methrt, p::mtrd},
                 s.iird, s.jird, s.idrcut, s.nrcut);
}

void wlnewfr(State& t, const HullSlices& h, const RudderRoot& foil) {
  Piercing(t, h, foil, {true, t.breaks.segfr, t.breaks.lsegfr}).run();
}

void wlnewrd(State& t, const HullSlices& h, const RudderRoot& foil) {
  Piercing(t, h, foil, {false, t.breaks.segrd, t.breaks.lsegrd}).run();
}

}  // namespace tornev
