// Projection onto the hull surface: the foot point of a point on the
// bilinear panels of a window of the hull database, the point whose
// interpolated normal line passes through it, found by a Newton iteration
// on one panel after another from the four panels whose centroids lie
// nearest, in double precision.
#include <algorithm>
#include <cmath>

#include "shared/vec3.hpp"
#include "surface/hull_paneling/hull_paneling.hpp"

namespace tornev::hullpanel {

namespace {

using shared::Vec3d;

// The single-precision constants of the search, widened.
constexpr double kDamp = static_cast<double>(0.9f);
constexpr double kConverged = static_cast<double>(1.0e-5f);
constexpr double kAccepted = static_cast<double>(0.001f);
constexpr double kLow = static_cast<double>(-0.00025f), kHigh = static_cast<double>(1.00025f);
constexpr double kClampLow = static_cast<double>(0.01f), kClampHigh = static_cast<double>(0.99f);
constexpr int kPasses = 40;
// A panel whose Jacobian keeps vanishing after the parameters were moved
// into the clamp band is given up after this many restarts.
constexpr int kClamps = 4;

// The bilinear patch of a panel, S = P00 + A s + B t + C s t, and its
// normal field N of the same form from the corners' scaled normals.
struct Patch {
  Vec3d p, a, b, c;
  Vec3d n, na, nb, nc;
  Vec3d at(double s, double t) const { return p + s * a + t * b + (s * t) * c; }
  Vec3d normal(double s, double t) const { return n + s * na + t * nb + (s * t) * nc; }
};

Patch patch(const HullSurface& h, int i, int j) {
  const auto pt = [&](int a, int b) {
    return Vec3d{h.points.x(a, b), h.points.y(a, b), h.points.z(a, b)};
  };
  const auto nm = [&](int a, int b) {
    const double d = h.dsn(a, b);
    return Vec3d{d * h.snx(a, b), d * h.sny(a, b), d * h.snz(a, b)};
  };
  Patch q;
  q.p = pt(i, j);
  q.a = pt(i + 1, j) - q.p;
  q.b = pt(i, j + 1) - q.p;
  q.c = ((pt(i + 1, j + 1) - pt(i + 1, j)) - pt(i, j + 1)) + q.p;
  q.n = nm(i, j);
  q.na = nm(i + 1, j) - q.n;
  q.nb = nm(i, j + 1) - q.n;
  q.nc = ((nm(i + 1, j + 1) - nm(i + 1, j)) - nm(i, j + 1)) + q.n;
  return q;
}

double det3(Vec3d c1, Vec3d c2, Vec3d c3) {
  return c1.x * (c2.y * c3.z - c2.z * c3.y) - c2.x * (c1.y * c3.z - c1.z * c3.y) + c3.x * (c1.y * c2.z - c1.z * c2.y);
}

// The Newton iteration for P = S(s, t) + w N(s, t) on one panel from
// s = t = 0.5, w = 0. False when it fails.
bool newton(const Patch& q, Vec3d p, double& s, double& t) {
  s = 0.5, t = 0.5;
  double w = 0.0;
  bool clamped = false;
  int clamps = 0, passes = 0;
  for (;;) {
    const Vec3d f = q.at(s, t) + w * q.normal(s, t);
    const Vec3d fs = (q.a + t * q.c) + w * (q.na + t * q.nc);
    const Vec3d ft = (q.b + s * q.c) + w * (q.nb + s * q.nc);
    const Vec3d fw = q.normal(s, t);
    ++passes;
    const double det = det3(fs, ft, fw);
    if (det == 0.0) {
      const bool outside = (!clamped && s < kClampLow) || s > kClampHigh || t < kClampLow || t > kClampHigh;
      if (!outside || ++clamps > kClamps) return false;
      s = std::min(std::max(s, kClampLow), kClampHigh);
      t = std::min(std::max(t, kClampLow), kClampHigh);
      clamped = true;
      passes = 0;
      continue;
    }
    const Vec3d r = p - f;
    const double ds = det3(r, ft, fw) / det, dt = det3(fs, r, fw) / det, dw = det3(fs, ft, r) / det;
    s += kDamp * ds, t += kDamp * dt, w += kDamp * dw;
    const double e = std::max({std::abs(ds) / std::max(std::abs(s), 1.0), std::abs(dt) / std::max(std::abs(t), 1.0),
                               std::abs(dw) / std::max(std::abs(w), 1.0)});
    if (e <= kConverged) return true;
    if (passes >= kPasses) return e <= kAccepted;
  }
}

struct Panel {
  int i = 0, j = 0;
};

class Search {
 public:
  Search(const HullSurface& h, const Window& w, Vec3 p, int limit)
      : h_(h), w_(w), p_{p.x, p.y, p.z}, limit_(limit) {}

  Projection run() {
    for (int j = w_.j1; j <= w_.j2 - 1; ++j)
      for (int i = w_.i1; i <= w_.i2 - 1; ++i) {
        const float dx = static_cast<float>(p_.x) - h_.xc(i, j), dy = static_cast<float>(p_.y) - h_.yc(i, j);
        const float dz = static_cast<float>(p_.z) - h_.zc(i, j);
        h_.dis(i, j) = std::sqrt(dx * dx + dy * dy + dz * dz);
        h_.visited(i, j) = 0;
      }
    Panel start[4];
    int starts = 0;
    for (int k = 0; k < 4; ++k) {
      Panel best;
      float dmin = 0.0f;
      for (int j = w_.j1; j <= w_.j2 - 1; ++j)
        for (int i = w_.i1; i <= w_.i2 - 1; ++i) {
          if (std::any_of(start, start + starts, [&](const Panel& q) { return q.i == i && q.j == j; })) continue;
          if (best.i == 0 || h_.dis(i, j) < dmin) best = {i, j}, dmin = h_.dis(i, j);
        }
      if (best.i == 0) break;  // a window of fewer panels starts from those it has
      start[starts++] = best;
    }
    for (int k = 0; k < starts; ++k) walk(start[k]);
    return out_;
  }

 private:
  bool inside(int i, int j) const { return i >= w_.i1 && i <= w_.i2 - 1 && j >= w_.j1 && j <= w_.j2 - 1; }

  // One candidate: from its starting panel across the window until it
  // finds the foot point, settles on the window's edge or fails.
  void walk(Panel c) {
    int visits = 0;
    for (;;) {
      ++visits;
      if (h_.visited(c.i, c.j) != 0) return fail(c);
      h_.visited(c.i, c.j) = 1;
      const Patch q = patch(h_, c.i, c.j);
      double s = 0, t = 0;
      if (!newton(q, p_, s, t)) return fail(c);
      if (s >= kLow && s <= kHigh && t >= kLow && t <= kHigh) return accept(q, c, s, t, 1);
      if (visits >= limit_) return fail(c);
      const bool slo = s < kLow, shi = s > kHigh, tlo = t < kLow, thi = t > kHigh;
      Panel tentative;
      if (slo && c.i > w_.i1) tentative = {c.i - 1, c.j};
      if (shi && c.i < w_.i2 - 1) tentative = {c.i + 1, c.j};
      if (tentative.i == 0) {
        Panel across;
        if (slo && c.i == w_.i1) across = {h_.imni(c.i, c.j), h_.imnj(c.i, c.j)};
        if (shi && c.i == w_.i2 - 1) across = {h_.imxi(c.i, c.j), h_.imxj(c.i, c.j)};
        if (across.i != 0 && inside(across.i, across.j)) {
          c = across;
          continue;
        }
      }
      Panel next;
      if (tlo && c.j > w_.j1) next = {c.i, c.j - 1};
      if (thi && c.j < w_.j2 - 1) next = {c.i, c.j + 1};
      if (next.i == 0) {
        Panel across;
        if (tlo && c.j == w_.j1) across = {h_.jmni(c.i, c.j), h_.jmnj(c.i, c.j)};
        if (thi && c.j == w_.j2 - 1) across = {h_.jmxi(c.i, c.j), h_.jmxj(c.i, c.j)};
        if (across.i != 0 && inside(across.i, across.j)) next = across;
      }
      if (next.i == 0) next = tentative;
      if (next.i != 0) {
        c = next;
        continue;
      }
      if (slo) s = 0.0;
      if (shi) s = 1.0;
      if (tlo) t = 0.0;
      if (thi) t = 1.0;
      return accept(q, c, s, t, 2);
    }
  }

  // A foot point: it replaces the result held unless that was found inside
  // a panel and this one settled on the edge, or was found at least as
  // near. A centroid held after a failed start never stands against it.
  void accept(const Patch& q, Panel c, double s, double t, int status) {
    const Vec3d r = q.at(s, t);
    const double d = length(p_ - r);
    const bool found = out_.status >= 1;
    if (found && ((status == 2 && out_.status == 1) || out_.dist <= d)) return;
    set(status, d, r, static_cast<double>(c.i) + s, static_cast<double>(c.j) + t);
  }

  // A failed start: the centroid of the panel it reached, unless a foot
  // point is held or a nearer centroid.
  void fail(Panel c) {
    if (out_.status >= 1) return;
    const Vec3d r{h_.xc(c.i, c.j), h_.yc(c.i, c.j), h_.zc(c.i, c.j)};
    const double d = length(p_ - r);
    if (out_.status == 0 || out_.dist > d)
      set(-1, d, r, static_cast<double>(c.i) + 0.5, static_cast<double>(c.j) + 0.5);
  }

  void set(int status, double d, Vec3d r, double u, double v) {
    out_.status = status;
    out_.dist = static_cast<float>(d);
    out_.r = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.z)};
    out_.u = static_cast<float>(u);
    out_.v = static_cast<float>(v);
  }

  const HullSurface& h_;
  Window w_;
  Vec3d p_;
  int limit_;
  Projection out_;
};

}  // namespace

Window side_window(int side, int iihl, int jihl) {
  const int jc = (jihl + 1) / 2;
  if (side == 1) return {1, iihl, jc, jihl};
  if (side == 2) return {1, iihl, 1, jc};
  return {1, iihl, 1, jihl};
}

Projection prosrf(const HullSurface& h, const Window& w, Vec3 p, int limit) { return Search(h, w, p, limit).run(); }

Projection hullproj(const HullSurface& h, int side, Vec3 p) {
  const Window w = side_window(side, h.points.imax, h.points.jmax);
  return prosrf(h, w, p, w.j2 - w.j1 + 1 + h.points.imax);
}

}  // namespace tornev::hullpanel
