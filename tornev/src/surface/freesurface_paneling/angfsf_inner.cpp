// The inner row's target angles: a stern region at the aft end of the row
// (from its aftmost point and the points on the transom) and a bow region
// at the forward end (from its foremost point), where the grid lines take
// the directions of the aft and forward edge lines, blended toward a right
// angle next to them; right angles between, their horizontal directions
// smoothed along the row; the corners' own angles spread into the row.
// Every target vector is fitted to the surface before its angle is taken.
// Beside a transom no line leaves the hull's side at less than 45 degrees
// to it.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "surface/freesurface_paneling/angfsf_row.hpp"
#include "shared/messages.hpp"
#include "shared/smooth.hpp"

namespace tornev::fspanel::detail {

namespace {

// The vector e fitted to the surface at a point: scaled to the spacing d
// and shifted along the vertical until its y component is the first cell's
// rise, repeated while its length is more than 1.0e-6 of d off, at most 20
// times more. A spacing of 0 leaves e as it is (no length to scale to).
Vec3 fit(Vec3 e, float d, float rise, fs::Vertical v) {
  if (!(d > 0.0f)) return e;
  const Vec3 up{v.dxdy, 1.0f, v.dzdy};
  const auto once = [&](Vec3 f) {
    const float l = shared::length(f);
    if (!(l > 0.0f)) return f;
    f = (d / l) * f;
    return f + (rise - f.y) * up;
  };
  e = once(e);
  for (int k = 1; k <= 20; ++k) {
    if (std::abs((shared::length(e) - d) / d) < 1.0e-6f) break;
    e = once(e);
  }
  return e;
}

// The per-point values of the stage.
struct Points {
  std::vector<int> iwgtaft, iwgtfwd;
  std::vector<float> wgtaft, wgtfwd, wgtmid, rise, azim, hlen, dang;
  explicit Points(int n)
      : iwgtaft(static_cast<std::size_t>(n) + 1),
        iwgtfwd(iwgtaft.size()),
        wgtaft(iwgtaft.size()),
        wgtfwd(iwgtaft.size()),
        wgtmid(iwgtaft.size()),
        rise(iwgtaft.size()),
        azim(iwgtaft.size()),
        hlen(iwgtaft.size()),
        dang(iwgtaft.size()) {}
};

std::size_t k(int i) { return static_cast<std::size_t>(i); }

// The least angle, in degrees, between the hull's side and a grid line that
// leans aft from it, when the hull ends in a transom of breadth.
constexpr float kLeastDeparture = 45.0f;

// The weight of a point next to a region, 1 - dx^2/ds^2, when its distance
// dx in x from the region's reference abscissa is within the length ds of
// its segment toward the region; false for a segment of no length.
bool blends(float dx, float ds, float& w) {
  if (!(ds > 0.0f) || !(dx <= ds)) return false;
  w = 1.0f - dx * dx / (ds * ds);
  return true;
}

// The regions and their reference abscissae.
struct Regions {
  int iaft = 1, ifwd = 1;
  float xaft = 0, xfwd = 0;
};

Regions regions(const Row& r, HullWaterline wl) {
  const int n = r.n;
  const auto x = [&](int i) { return r.g.x(i, 1); };
  Regions g;
  // The bow: from the foremost point (the first of equal least x), moved
  // aft over the points behind it that lie within their segment's length
  // in x, to the first point at or ahead of that abscissa.
  for (int i = 2; i <= n; ++i)
    if (x(i) < x(g.ifwd)) g.ifwd = i;
  g.xfwd = x(g.ifwd);
  for (int i = g.ifwd - 1; i >= 1; --i) {
    float w = 0;
    if (blends(std::abs(x(i) - x(g.ifwd)), shared::distance(r.point(i), r.point(i + 1)), w))
      g.xfwd = g.xfwd + w * (x(i) - g.xfwd);
  }
  for (int i = 1; i <= g.ifwd - 1; ++i)
    if (x(i) <= g.xfwd) {
      g.ifwd = i;
      break;
    }
  // The stern: the last of the points that reach the aftmost x so far or
  // lie on the transom (the hull database's last i-line), moved forward
  // likewise, to the last point at or behind that abscissa.
  const float transom = 1.0e-6f * static_cast<float>(wl.iihl);
  const bool hull = wl.xsi.extent(1) >= n;
  const auto on_transom = [&](int i) { return hull && static_cast<float>(wl.iihl) - wl.xsi(n + 1 - i) < transom; };
  g.xaft = x(1);
  for (int i = 2; i <= n; ++i)
    if (x(i) >= g.xaft || on_transom(i)) {
      g.xaft = x(i);
      g.iaft = i;
    }
  const int i0 = g.iaft;
  for (int i = i0 + 1; i <= n; ++i) {
    float w = 0;
    if (blends(std::abs(x(i0) - x(i)), shared::distance(r.point(i - 1), r.point(i)), w))
      g.xaft = g.xaft + w * (x(i) - g.xaft);
  }
  for (int i = n; i >= i0 + 1; --i)
    if (x(i) >= g.xaft) {
      g.iaft = i;
      break;
    }
  return g;
}

// The weights: 1 in the regions (a point in both belongs to the bow),
// blended next to them, the rest in the middle.
void weights(shared::Printer& out, const Row& r, const Regions& g, Points& p) {
  for (int i = 1; i <= g.iaft; ++i) {
    p.iwgtaft[k(i)] = 1, p.wgtaft[k(i)] = 1.0f;
    p.iwgtfwd[k(i)] = 0, p.wgtfwd[k(i)] = 0.0f, p.wgtmid[k(i)] = 0.0f;
  }
  for (int i = g.ifwd; i <= r.n; ++i) {
    p.iwgtfwd[k(i)] = 1, p.wgtfwd[k(i)] = 1.0f;
    p.iwgtaft[k(i)] = 0, p.wgtaft[k(i)] = 0.0f, p.wgtmid[k(i)] = 0.0f;
  }
  // The reference points take the y and z of the region's end point.
  const Vec3 pa = r.point(g.iaft), pf = r.point(g.ifwd);
  const Vec3 aft{g.xaft, pa.y, pa.z}, fwd{g.xfwd, pf.y, pf.z};
  for (int i = g.iaft + 1; i <= g.ifwd - 1; ++i) {
    p.iwgtaft[k(i)] = p.iwgtfwd[k(i)] = 0;
    p.wgtaft[k(i)] = p.wgtfwd[k(i)] = 0.0f;
    p.wgtmid[k(i)] = 1.0f;
    const Vec3 pi = r.point(i);
    const Vec3 behind = i == g.iaft + 1 ? aft : r.point(i - 1);
    const Vec3 ahead = i == g.ifwd - 1 ? fwd : r.point(i + 1);
    float w = 0;
    if (blends(std::abs(g.xaft - pi.x), shared::distance(pi, behind), w)) p.iwgtaft[k(i)] = 1, p.wgtaft[k(i)] = w;
    if (blends(std::abs(pi.x - g.xfwd), shared::distance(ahead, pi), w)) p.iwgtfwd[k(i)] = 1, p.wgtfwd[k(i)] = w;
    if (p.iwgtaft[k(i)] != 0 && p.iwgtfwd[k(i)] != 0)
      shared::stop_with_line(out, "error in angfsf: iwgtaft(i).ne.0.and.iwgtfwd(i).ne.0");
    p.wgtmid[k(i)] = 1.0f - p.wgtaft[k(i)] - p.wgtfwd[k(i)];
  }
}

// The target of point i from its horizontal direction and the first
// cell's rise.
Vec3 from_direction(const Row& r, const Points& p, int i) {
  const float h = p.hlen[k(i)], a = p.azim[k(i)];
  return {h * std::sin(a), p.rise[k(i)], r.sgn * h * std::cos(a)};
}

}  // namespace

void inner_row(shared::Printer& out, const Row& r, HullWaterline wl, fs::Vertical v) {
  const float pi = std::acos(-1.0f);
  const int n = r.n;
  Points p(n);
  for (int i = 1; i <= n; ++i) p.rise[k(i)] = r.g.y(i, 2) - r.g.y(i, 1);
  const Regions g = regions(r, wl);
  weights(out, r, g, p);

  // In and next to the regions the direction of the end's target, fitted,
  // blended toward a right angle by the weight; first the stern end's own
  // target (fitted before the points behind it copy it), the bow end's last.
  for (int i = 1; i <= n; ++i) {
    const bool aft = p.iwgtaft[k(i)] != 0;
    if (!(shared::length(r.tangent.get(i)) > 0.0f) || (!aft && p.iwgtfwd[k(i)] == 0)) {
      r.angles(i) = pi / 2.0f;
      continue;
    }
    Vec3 e = r.target.get(aft ? 1 : n);
    if (shared::length(e) < 1.0e-6f) {
      r.target.set(i, e);
      r.angles(i) = pi / 2.0f;
      continue;
    }
    e = fit(e, r.deltas(i), p.rise[k(i)], v);
    r.target.set(i, e);
    const float w = aft ? p.wgtaft[k(i)] : p.wgtfwd[k(i)];
    r.angles(i) = pi / 2.0f + w * (detail::angle_between(r.tangent.get(i), e) - pi / 2.0f);
  }

  // The horizontal directions, kept on one branch along the row, smoothed
  // between the regions.
  const int ic = (n + 1) / 2;
  for (int i = 1; i <= n; ++i) {
    const Vec3 tg = r.tangent.get(i);
    float a = tg.x == 0.0f && tg.z == 0.0f ? 0.0f : std::atan2(tg.x, r.sgn * tg.z) + r.angles(i);
    if (i <= ic && a <= -pi / 2.0f) a += 2.0f * pi;
    if (i >= ic && a >= pi / 2.0f) a -= 2.0f * pi;
    p.azim[k(i)] = a;
    const float d = r.deltas(i), rise = p.rise[k(i)];
    p.hlen[k(i)] = std::sqrt(std::max(d * d - rise * rise, 0.0f));
    r.target.set(i, from_direction(r, p, i));
  }
  const auto all = [&](std::vector<float>& f) { return std::span<float>(f.data() + 1, static_cast<std::size_t>(n)); };
  const std::span<const float> s(r.s.data(), static_cast<std::size_t>(n));
  shared::irswgt(s, all(p.azim), 4.0f * static_cast<float>(n - 1), all(p.wgtmid));

  for (int i = 2; i <= n - 1; ++i) {
    const Vec3 e = from_direction(r, p, i);
    r.target.set(i, e);
    if (shared::length(r.tangent.get(i)) > 0.0f && shared::length(e) >= 1.0e-6f) {
      const Vec3 f = fit(e, r.deltas(i), p.rise[k(i)], v);
      r.target.set(i, f);
      r.angles(i) = detail::angle_between(r.tangent.get(i), f);
    } else {
      r.angles(i) = pi / 2.0f;
    }
  }
  for (int i = 1; i <= n; ++i) r.anglei(i) = r.angles(i);

  // The corners keep the angles of the current corner cells; the changes
  // they make spread into the row.
  r.angles(1) = detail::angle_between(r.tangent.get(1), r.v1);
  r.angles(n) = detail::angle_between(r.tangent.get(n), r.vn);
  std::fill(p.dang.begin(), p.dang.end(), 0.0f);
  p.dang[1] = r.angles(1) - r.anglei(1);
  p.dang[k(n)] = r.angles(n) - r.anglei(n);
  shared::irsfix(s, all(p.dang), 3.0f);
  for (int i = 2; i <= n - 1; ++i) r.angles(i) = r.anglei(i) + p.dang[k(i)];

  // At a transom the row turns a corner from the hull's side onto the
  // transom edge, and the stern region's downstream direction, smoothed
  // along the row, would lay the side's lines next to the corner almost
  // along the hull (10 to 15 degrees off it on a naval transom stern): the
  // two grid directions of those cells nearly coincide, and the solver's
  // wave there then moves by one to two times any change of the cells'
  // height (against a twentieth elsewhere), so that no relaxed update of
  // the surface settles. Between the regions the lines that lean aft keep
  // at least kLeastDeparture from the hull.
  if (wl.transom) {
    const float most = pi - kLeastDeparture * pi / 180.0f;
    for (int i = g.iaft + 1; i <= n - 1; ++i)
      if (p.iwgtfwd[k(i)] == 0) r.angles(i) = std::min(r.angles(i), most);
  }
}

}  // namespace tornev::fspanel::detail
