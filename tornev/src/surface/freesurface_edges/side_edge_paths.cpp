// The paths of a side edge: straight from the hull end to the outer end at
// each grid line's level, or routed along the rudder's face on each side
// where the rudder stands in the water at that level: from the hull end
// past the rudder when it stands clear of the hull (behind the stern or
// ahead of the bow), from its junction with the hull when it meets it.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "surface/freesurface_edges/side_edge.hpp"
#include "shared/arc.hpp"
#include "shared/lnln.hpp"

namespace tornev::fs {

Vec3 SideEdge::lifted(const Vec3& p, float y) const {
  return {p.x + v_.dxdy * (y - p.y), y, p.z + v_.dzdy * (y - p.y)};
}

void SideEdge::put(int l, int j, int k, const Vec3& p, float station) {
  w_.xp(l, j, k) = p.x;
  w_.yp(l, j, k) = p.y;
  w_.zp(l, j, k) = p.z;
  w_.tp(l, j, k) = station;
}

void SideEdge::arc(int j, int k) {
  const auto n = static_cast<std::size_t>(w_.np(j, k));
  auto path = [&](shared::View<float, 3> a) { return std::span<float>(a.at(1, j, k), n); };
  shared::arc3(path(w_.xp), path(w_.yp), path(w_.zp), path(w_.sp));
  shared::arcn(path(w_.sp));
}

Step SideEdge::paths() {
  for (int j = 1; j <= jofs_; ++j) {
    const PathStep r = tw_.routed ? route(j) : PathStep{};
    if (r.step == Step::failed) return Step::failed;
    if (!r.built) straight(j);
  }
  return Step::done;
}

// Both sides: the two ends lifted to the mean level of the line.
void SideEdge::straight(int j) {
  const float y = 0.5f * (g_.pn(tw_.ie, j, 1) + g_.pn(tw_.ie, j, 2));
  for (int k = 1; k <= 2; ++k) {
    put(1, j, k, lifted(p1_, y), 0.0f);
    put(2, j, k, lifted(pn_, y), 0.0f);
    w_.np(j, k) = 2;
    w_.ile(j, k) = w_.ite(j, k) = 0;
    arc(j, k);
  }
}

PathStep SideEdge::route(int j) {
  for (int k = 1; k <= 2; ++k)
    if (const PathStep r = section(j, k); r.step == Step::failed || !r.built) return r;
  shared::Small<float, 2> trc;
  shared::Small<bool, 2> found;
  for (int k = 1; k <= 2; ++k) found(k) = cut_with_hull(j, k, trc(k));
  const bool free = !(found(1) && found(2));
  if (free) {
    // Clear of the hull: routed only where the rudder's mid-chord stands
    // behind the mean stern point (ahead of the mean bow point).
    const int end = tw_.aft ? iohl_ : 1;
    const float tip = 0.5f * (wl_.x(end, 1) + wl_.x(end, 2));
    const float mid =
        0.5f * (0.5f * (w_.xr(1, 1) + w_.xr(1, 2)) + 0.5f * (w_.xr(m_, 1) + w_.xr(m_, 2)));
    if (tw_.aft ? mid <= tip : tip <= mid) return {};
    free_standing(j);
  } else {
    attached(j, trc);
  }
  return {.step = align(j, free), .built = true};
}

// The section of face k at the level of line j, station 1 (the leading
// edge) to m (the trailing edge), into the path arrays: built, or not
// built when a station does not reach down to the level or no span segment
// brackets it; failed after the case failed because the first two rows of
// a station stand at one level above it.
PathStep SideEdge::section(int j, int k) {
  const float yk = g_.pn(tw_.ie, j, k);
  const shared::ConstGrid& f = tw_.foil;
  const int span = f.jmax;
  for (int l = 1; l <= m_; ++l) {
    const int i = k == 1 ? m_ - (l - 1) : m_ + (l - 1);
    if (f.y(i, span) <= yk) return {};
    int jj = 1;
    if (f.y(i, 1) < yk) {
      jj = 0;
      for (int r = 1; r <= span - 1 && jj == 0; ++r)
        if (f.y(i, r) < yk && yk <= f.y(i, r + 1)) jj = r;
      if (jj == 0) return {};
    }
    const float den = f.y(i, jj + 1) - f.y(i, jj);
    if (den == 0.0f)
      return {.step = fail("the first two span rows of the rudder stand at one level above the water at station " +
                           std::to_string(i))};
    const float tt = (yk - f.y(i, jj)) / den;
    put(l, j, k,
        {f.x(i, jj) + tt * (f.x(i, jj + 1) - f.x(i, jj)), f.y(i, jj) + tt * (f.y(i, jj + 1) - f.y(i, jj)),
         f.z(i, jj) + tt * (f.z(i, jj + 1) - f.z(i, jj))},
        static_cast<float>(l));
  }
  return {.built = true};
}

// The section of face k reversed (trailing edge first) against the hull
// loop at the level of line j in plan view: the own side's waterline
// toward the edge's end of the hull and the other side's back, each moved
// along the vertical from the height of its end point to its side's level.
bool SideEdge::cut_with_hull(int j, int k, float& trc) {
  const int end = tw_.aft ? iohl_ : 1;
  const float dk = g_.pn(tw_.ie, j, k) - wl_.y(end, k);
  const float dother = g_.pn(tw_.ie, j, 3 - k) - wl_.y(end, 3 - k);
  for (int l = 1; l <= iohl_; ++l) {
    const int own = tw_.aft ? l : iohl_ + 1 - l, other = tw_.aft ? iohl_ + 1 - l : l;
    w_.xh(l) = wl_.x(own, k) + v_.dxdy * dk;
    w_.zh(l) = wl_.z(own, k) + v_.dzdy * dk;
    w_.th(l) = static_cast<float>(l);
    w_.xh(iohl_ + l) = wl_.x(other, 3 - k) + v_.dxdy * dother;
    w_.zh(iohl_ + l) = wl_.z(other, 3 - k) + v_.dzdy * dother;
    w_.th(iohl_ + l) = static_cast<float>(iohl_ + l);
  }
  for (int q = 1; q <= m_; ++q) {
    w_.xr(q, k) = w_.xp(m_ + 1 - q, j, k);
    w_.yr(q, k) = w_.yp(m_ + 1 - q, j, k);
    w_.zr(q, k) = w_.zp(m_ + 1 - q, j, k);
    w_.tr(q, k) = static_cast<float>(m_ + 1 - q);
  }
  const auto nh = static_cast<std::size_t>(2 * iohl_), nr = static_cast<std::size_t>(m_);
  const shared::Polyline hull{{w_.xh.data(), nh}, {w_.zh.data(), nh}, {w_.th.data(), nh}};
  const shared::Polyline rudder{{w_.xr.at(1, k), nr}, {w_.zr.at(1, k), nr}, {w_.tr.at(1, k), nr}};
  shared::Crossing c;
  if (shared::lnln(hull, rudder, c, 0, 0, 0, 0) != 0) return false;
  trc = c.wbc;
  return true;
}

// Clear of the hull: the hull end, the face's stations in the order the
// edge meets them (leading edge first behind the stern, trailing edge
// first ahead of the bow), the outer end.
void SideEdge::free_standing(int j) {
  const float y = 0.5f * (g_.pn(tw_.ie, j, 1) + g_.pn(tw_.ie, j, 2));
  for (int k = 1; k <= 2; ++k) {
    put(1, j, k, lifted(p1_, y), off_);
    for (int p = 1; p <= m_; ++p) {
      const int q = tw_.aft ? m_ + 1 - p : p;
      put(p + 1, j, k, {w_.xr(q, k), w_.yr(q, k), w_.zr(q, k)}, w_.tr(q, k));
    }
    put(m_ + 2, j, k, lifted(pn_, y), off_);
    w_.np(j, k) = m_ + 2;
    w_.ile(j, k) = tw_.aft ? 2 : m_ + 1;
    w_.ite(j, k) = tw_.aft ? m_ + 1 : 2;
  }
}

// Meeting the hull: from the junction with the hull loop along the face
// away from the hull (to the trailing edge behind the stern, to the
// leading edge ahead of the bow), then the outer end.
void SideEdge::attached(int j, const shared::Small<float, 2>& trc) {
  const float y = 0.5f * (g_.pn(tw_.ie, j, 1) + g_.pn(tw_.ie, j, 2));
  for (int k = 1; k <= 2; ++k) {
    const float q = std::min(static_cast<float>(m_), std::max(1.0f, static_cast<float>(m_ + 1) - trc(k)));
    const int c = std::max(1, std::min(static_cast<int>(q), m_ - 1));
    const float f = q - static_cast<float>(c);
    auto at = [&](shared::View2<float> r) { return r(c, k) + f * (r(c + 1, k) - r(c, k)); };
    put(1, j, k, {at(w_.xr), at(w_.yr), at(w_.zr)}, at(w_.tr));
    const int count = tw_.aft ? c : m_ - c;
    for (int p = 1; p <= count; ++p) {
      const int r = tw_.aft ? c + 1 - p : c + p;
      put(p + 1, j, k, {w_.xr(r, k), w_.yr(r, k), w_.zr(r, k)}, w_.tr(r, k));
    }
    put(count + 2, j, k, lifted(pn_, y), off_);
    w_.np(j, k) = count + 2;
    w_.ile(j, k) = tw_.aft ? 0 : count + 1;
    w_.ite(j, k) = tw_.aft ? count + 1 : 0;
  }
}

// The arc length of both paths, mapped piecewise linearly so that the
// rudder's ends on the path stand at the same fraction on both sides. A
// piece of no length has no mapping: the case fails.
Step SideEdge::align(int j, bool free) {
  for (int k = 1; k <= 2; ++k) arc(j, k);
  auto sp = [&](int l, int k) -> float& { return w_.sp(l, j, k); };
  // The rudder's ends on each side's path: the one met first and the one
  // met second going out; a path from a junction has only the second.
  shared::Small<int, 2> a, b;
  for (int k = 1; k <= 2; ++k) {
    const int le = w_.ile(j, k), te = w_.ite(j, k);
    a(k) = free ? std::min(le, te) : 0;
    b(k) = free ? std::max(le, te) : std::max(le, te);
  }
  const float sa_mean = free ? 0.5f * (sp(a(1), 1) + sp(a(2), 2)) : 0.0f;
  const float sb_mean = 0.5f * (sp(b(1), 1) + sp(b(2), 2));
  for (int k = 1; k <= 2; ++k) {
    const float sa = free ? sp(a(k), k) : 0.0f, sb = sp(b(k), k);
    if (!((free ? sa > 0.0f : true) && sb - sa > 0.0f && 1.0f - sb > 0.0f))
      return fail("the rudder path of grid line " + std::to_string(j) + " has a piece of no length");
    const int n = w_.np(j, k);
    for (int l = 1; l <= n; ++l) {
      float& s = sp(l, k);
      if (free && l < a(k))
        s = s / sa * sa_mean;
      else if (l <= b(k))
        s = free ? (s - sa) / (sb - sa) * (sb_mean - sa_mean) + sa_mean : s / sb * sb_mean;
      else
        s = (s - sb) / (1.0f - sb) * (1.0f - sb_mean) + sb_mean;
    }
  }
  return Step::done;
}

}  // namespace tornev::fs
