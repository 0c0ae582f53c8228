// The outer boundary of the free surface: on each side a half-ellipse
// around the boat in the still-water plane, from the centreplane's trace
// behind the boat to its trace ahead, lifted to the elevation, its points
// spaced by arc length: evenly at the stern end over about as many points
// as the inner row has at its stern, then stretched toward the bow.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "surface/freesurface_edges/edges.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/vink.hpp"

namespace tornev::fs {

namespace {

constexpr int kPasses = 200;

std::span<float> span(shared::View1<float> v) { return {v.data(), static_cast<std::size_t>(v.extent(1))}; }

class Outer {
 public:
  Outer(State& t, Surface g, Vertical v, OuterWork w) : t_(t), g_(g), v_(v), w_(w), n_(g.ni), jo_(g.nj) {}

  Step run() {
    if (frame() == Step::failed) return Step::failed;
    for (int s = 1; s <= 2; ++s) {
      t_.iconst.iside = s;
      if (side(s) == Step::failed) return Step::failed;
    }
    t_.iconst.iside = 3;
    return Step::done;
  }

 private:
  Step fail(std::string_view text) { return edge_failure(t_, "fsjmax", text); }

  // The trace of the centreplane on y = 0, z = lambda x + mu, the ellipse
  // and the length of its half.
  Step frame() {
    const RConst& r = t_.rconst;
    const float pi = std::acos(-1.0f);
    pi_ = pi;
    const float ct = std::cos(r.trim * pi / 180.0f), st = std::sin(r.trim * pi / 180.0f);
    const float ch = std::cos(r.heel * pi / 180.0f), sh = std::sin(r.heel * pi / 180.0f);
    lambda_ = -st * sh / ch;
    mu_ = (ch * r.zrp + st * sh * r.xrp - (r.yrp + r.sink) * ct * sh - r.zrp) / ch;
    xc_ = r.xrp - v_.dxdy * r.yrp;
    zc_ = r.zrp - v_.dzdy * r.yrp;
    aa_ = r.xaftfs;
    af_ = -r.xfwdfs;
    b_ = r.zoutfs;
    if (!(aa_ > 0.0f && af_ > 0.0f && b_ > 0.0f)) return fail("the free-surface extents are not all positive");
    perimeter_ = pi / 2.0f *
                 (std::sqrt((r.xfwdfs * r.xfwdfs + r.zoutfs * r.zoutfs) / 2.0f) +
                  std::sqrt((r.zoutfs * r.zoutfs + r.xaftfs * r.xaftfs) / 2.0f));
    return Step::done;
  }

  // Where the trace meets the ellipse of semi-axis a along x: the larger
  // x (aft) or the smaller.
  bool trace_crossing(float a, bool larger, float& x) const {
    const float kappa = lambda_ * xc_ + mu_ - zc_;
    const float qa = 1.0f / (a * a) + lambda_ * lambda_ / (b_ * b_);
    const float qb = 2.0f * lambda_ * kappa / (b_ * b_);
    const float qc = kappa * kappa / (b_ * b_) - 1.0f;
    const float disc = qb * qb - 4.0f * qa * qc;
    if (!(disc >= 0.0f)) return false;
    const float root = std::sqrt(disc);
    x = xc_ + (larger ? -qb + root : -qb - root) / (2.0f * qa);
    return true;
  }

  // The polar angle about the centre of the trace's point at x lifted to y.
  float angle(float x, float y) const {
    const float big_x = x + v_.dxdy * y;
    return std::atan2(v_.dzdy * y + lambda_ * big_x + mu_ - zc_, big_x - xc_);
  }

  Step side(int s) {
    float xa = 0, xf = 0;
    if (!trace_crossing(aa_, true, xa) || !trace_crossing(af_, false, xf))
      return fail("the trace of the centreplane misses the outer ellipse");
    const float ya = 0.5f * (g_.pn(1, jo_, 1) + g_.pn(1, jo_, 2));
    const float yf = 0.5f * (g_.pn(n_, jo_, 1) + g_.pn(n_, jo_, 2));
    const float ta = angle(xa, ya);
    float tf = angle(xf, yf);
    if (s == 1 && tf > 0.0f) tf = tf - 2.0f * pi_;
    if (s == 2 && tf < 0.0f) tf = tf + 2.0f * pi_;
    if (target(s) == Step::failed) return Step::failed;
    iterate(s, ta, tf);
    return Step::done;
  }

  // The target arc length sgoal of the row.
  Step target(int s) {
    const RConst& r = t_.rconst;
    const float n1 = static_cast<float>(n_ - 1);
    const float delta = r.xlboat / n1;
    const float root = std::sqrt(r.xaftfs / (r.xlboat / 2.0f));
    const float q = r.xaftfs <= r.xlboat / 2.0f ? root : 1.0f + 0.25f * (root - 1.0f);
    const float u = q * delta / perimeter_;
    const float dsa = t_.rclust.dsifs(1, 2) * n1 * u;
    const float dsf = t_.rclust.dsifs(2, 2) * n1 * (3.0f / n1) * std::tanh(1.0f / (3.0f * n1 * u));

    // The inner row's stern: how many points it has there, and how far on
    // to the next.
    std::vector<float> sin(static_cast<std::size_t>(n_));
    auto row = [&](shared::View<float, 3> a) { return std::span<const float>(a.at(1, 1, s), sin.size()); };
    shared::arc3(row(g_.x), row(g_.y), row(g_.z), sin);
    shared::arcn(sin);
    auto x = [&](int i) { return g_.x(i, 1, s); };
    int i0 = 1;
    for (int i = 2; i <= n_; ++i)
      if (x(i) >= x(i0)) i0 = i;
    float xs = x(i0);
    for (int n = i0 + 1; n <= n_; ++n) {
      const float dx = x(n) - x(n - 1), dy = g_.y(n, 1, s) - g_.y(n - 1, 1, s), dz = g_.z(n, 1, s) - g_.z(n - 1, 1, s);
      const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
      const float e = std::fabs(x(i0) - x(n));
      if (d > 0.0f && d >= e) xs = xs + ((d * d - e * e) / (d * d)) * (x(n) - xs);
    }
    int m = i0;
    for (int n = i0 + 1; n <= n_; ++n)
      if (x(n) >= xs) m = n;
    if (m >= n_) return fail("the inner row has its stern at its last point");
    const float ds_in = sin[static_cast<std::size_t>(m)] - sin[static_cast<std::size_t>(m - 1)];
    if (!(ds_in > 0.0f)) return fail("the inner row has coincident points at its stern");
    const float sstar = sin[static_cast<std::size_t>(m - 1)] + (xs - x(m)) / (x(m + 1) - x(m)) * ds_in;
    const float w = (sstar - sin[static_cast<std::size_t>(m - 1)]) / ds_in;

    // Evenly spaced at dsa over m (c1) or m + 1 (c2) points, then stretched.
    std::vector<float> c1(static_cast<std::size_t>(n_)), c2(static_cast<std::size_t>(n_));
    if (stretched(c1, m, dsa, dsf) == Step::failed || stretched(c2, m + 1, dsa, dsf) == Step::failed)
      return Step::failed;
    for (int k = 1; k <= n_; ++k) {
      const auto i = static_cast<std::size_t>(k - 1);
      w_.sgoal(k) = (1.0f - w) * c1[i] + w * c2[i];
    }
    return Step::done;
  }

  // c(k) = (k - 1) dsa for k = 1..m, then a Vinokur distribution from c(m)
  // to 1 with both end spacings, as fractions of what remains.
  Step stretched(std::vector<float>& c, int m, float dsa, float dsf) {
    for (int k = 1; k <= m; ++k) c[static_cast<std::size_t>(k - 1)] = static_cast<float>(k - 1) * dsa;
    const int points = n_ - m + 1;
    if (points < 4) return fail("too few points beyond the inner row's stern for the outer row's spacing");
    const float rest = 1.0f - c[static_cast<std::size_t>(m - 1)];
    if (!(rest > 0.0f)) return fail("the stern spacing of the outer row exceeds its length");
    shared::vinkiter(std::span<float>(c).subspan(static_cast<std::size_t>(m - 1), static_cast<std::size_t>(points)),
                     c[static_cast<std::size_t>(m - 1)], 1.0f, dsa / rest, dsf / rest, shared::kTwoSided);
    return Step::done;
  }

  // The polar angles moved until the row's arc length meets the target.
  void iterate(int s, float ta, float tf) {
    for (int k = 1; k <= n_; ++k) w_.theta(k) = ta + w_.sgoal(k) * (tf - ta);
    for (int pass = 1;; ++pass) {
      place(s);
      if (accepted()) return;
      if (pass == kPasses) {
        t_.out.write("(a,i5,a,i5)", std::string(t_.case_name()) + ": warning in fsjmax ... itertb=", pass,
                     " = itermx=", kPasses);
        return;
      }
      shared::intrp1(span(w_.sarc), span(w_.theta), span(w_.sgoal), span(w_.thnew));
      for (int k = 1; k <= n_; ++k) w_.theta(k) = w_.thnew(k);
      w_.theta(1) = ta;
      w_.theta(n_) = tf;
    }
  }

  void place(int s) {
    for (int k = 1; k <= n_; ++k) {
      const float th = w_.theta(k);
      const float a = -pi_ / 2.0f <= th && th <= pi_ / 2.0f ? aa_ : af_;
      const float as = a * std::sin(th), bc = b_ * std::cos(th);
      const float r = a * b_ / std::sqrt(as * as + bc * bc);
      const float y = g_.pn(k, jo_, s);
      g_.y(k, jo_, s) = y;
      g_.x(k, jo_, s) = xc_ + r * std::cos(th) + v_.dxdy * y;
      g_.z(k, jo_, s) = zc_ + r * std::sin(th) + v_.dzdy * y;
    }
    auto row = [&](shared::View<float, 3> a) {
      return std::span<const float>(a.at(1, jo_, s), static_cast<std::size_t>(n_));
    };
    shared::arc3(row(g_.x), row(g_.y), row(g_.z), span(w_.sarc));
    shared::arcn(span(w_.sarc));
  }

  bool accepted() const {
    for (int k = 2; k <= n_ - 1; ++k) {
      const float gap = std::min(w_.sgoal(k) - w_.sgoal(k - 1), w_.sgoal(k + 1) - w_.sgoal(k));
      if (!(std::fabs(w_.sarc(k) - w_.sgoal(k)) <= 0.001f * gap)) return false;
    }
    return true;
  }

  State& t_;
  Surface g_;
  Vertical v_;
  OuterWork w_;
  int n_, jo_;
  float pi_ = 0;
  float lambda_ = 0, mu_ = 0, xc_ = 0, zc_ = 0, aa_ = 0, af_ = 0, b_ = 0, perimeter_ = 0;
};

}  // namespace

Step fsjmax(State& t, Surface g, Vertical v, OuterWork w) { return Outer(t, g, v, w).run(); }

}  // namespace tornev::fs
