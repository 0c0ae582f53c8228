// The steps of the walk of the final waterline over the hull's panels:
// the start crossing, the crossing of panel sides by the surface through
// each waterline chord, the stem, the top edges and the transom edge.
#include <algorithm>
#include <cmath>
#include <limits>

#include "floating/hullcut/wldata.hpp"
#include "shared/segseg.hpp"

namespace tornev {

namespace {

int cyclic(int k) { return (k - 1) % 4 + 1; }

struct Vec2 {
  float x = 0, z = 0;
};

Vec2 unit(Vec2 v) {
  const float l = std::sqrt(v.x * v.x + v.z * v.z);
  if (l == 0.0f) return {};
  return {v.x / l, v.z / l};
}

// The two grid points of side k of panel (i, j), from the corner at u = 0.
void side_corners(int k, int i, int j, int& i0, int& j0, int& i1, int& j1) {
  switch (k) {
    case 1:
      i0 = i, j0 = j, i1 = i + 1, j1 = j;
      break;
    case 2:
      i0 = i + 1, j0 = j, i1 = i + 1, j1 = j + 1;
      break;
    case 3:
      i0 = i, j0 = j + 1, i1 = i + 1, j1 = j + 1;
      break;
    default:
      i0 = i, j0 = j, i1 = i, j1 = j + 1;
      break;
  }
}

// A crossed side held as a candidate for the walk's next point.
struct Candidate {
  bool have = false;
  int side = 0;
  float t = 0, u = 0, excess = 0;
};

}  // namespace

WaterlineWalk::WaterlineWalk(HullDatabase db, Reals2 pnhl, const Waterline& wl, const CutSet& out, int side)
    : db_(db),
      pnhl_(pnhl),
      wl_(wl),
      out_(out),
      side_(side),
      other_(3 - side),
      iohl_(static_cast<int>(wl.x.extent(1))),
      iihl_(db.imax),
      jihl_(db.jmax) {}

bool WaterlineWalk::fail(WalkFailure f) {
  failure_ = f;
  return false;
}

float WaterlineWalk::cap(float xsi) const { return std::min(xsi, static_cast<float>(iihl_)); }

bool WaterlineWalk::reserve() {
  if (count_ + 1 > out_.idc()) return fail(WalkFailure::capacity);
  ++count_;
  return true;
}

bool WaterlineWalk::store(float xsi, float eta) {
  if (!reserve()) return false;
  out_.xsi(count_, column_) = xsi;
  out_.eta(count_, column_) = eta;
  return true;
}

bool WaterlineWalk::store_point(int m) { return store(wl_.xsi(m, side_), wl_.eta(m, side_)); }

WaterlineWalk::WlPoint WaterlineWalk::wl_point(int m) const {
  if (m == 0) return {wl_.x(2, other_), wl_.z(2, other_), wl_.xsi(2, other_)};
  if (m == iohl_ + 1) return {wl_.x(iohl_ - 1, other_), wl_.z(iohl_ - 1, other_), wl_.xsi(iohl_ - 1, other_)};
  return {wl_.x(m, side_), wl_.z(m, side_), wl_.xsi(m, side_)};
}

void WaterlineWalk::place(int w, int dir, int i, int j, int entry, float last_t, bool fresh) {
  w_ = w, dir_ = dir, i_ = i, j_ = j, entry_ = entry, last_t_ = last_t, fresh_ = fresh;
  frame_ = frame(w, dir, true);
}

bool WaterlineWalk::select_start() {
  const float xmid = 0.5f * (0.5f * (wl_.x(iohl_, 2) + wl_.x(iohl_, 1)) + 0.5f * (wl_.x(1, 2) + wl_.x(1, 1)));
  for (int k = 3; k <= iohl_ - 2; ++k)
    if (wl_.x(k, side_) >= xmid) {
      start_ = k;
      count_ = 0;
      return true;
    }
  return fail(WalkFailure::no_start_point);
}

// Horizontal distances along the mean of the directions into point a and
// out of point b; heights from the cut level of a.
WaterlineWalk::Frame WaterlineWalk::frame(int w, int dir, bool walking) const {
  const int a = dir < 0 ? w + 1 : w, b = dir < 0 ? w : w + 1;
  const WlPoint pa = wl_point(a), pb = wl_point(b), pa1 = wl_point(2 * a - b), pb1 = wl_point(2 * b - a);
  const Vec2 u1 = unit({pa.x - pa1.x, pa.z - pa1.z}), u2 = unit({pb1.x - pb.x, pb1.z - pb.z});
  Vec2 d = unit({0.5f * (u1.x + u2.x), 0.5f * (u1.z + u2.z)});
  const float near_transom = 0.99999f * static_cast<float>(iihl_);
  const bool transom_beside = pa1.xsi >= near_transom || pb1.xsi >= near_transom;
  const Vec2 chord = unit({pb.x - pa.x, pb.z - pa.z});
  // Next to the transom, and wherever the neighbours give no direction,
  // the chord's own.
  if ((walking && pa.xsi < near_transom && pb.xsi < near_transom && transom_beside) || (d.x == 0.0f && d.z == 0.0f))
    d = chord;
  // Onto the transom edge from the hull, a mean that turns away from the
  // chord would walk it backwards: where the transom edge is narrow and
  // heeled, its centreline point lies across the hull and the direction
  // out of it leads back to the other side, and the walk would follow the
  // waterline away from the stern. The mean of the directions into point a
  // and along the chord then, which carries the walk on from a along the
  // hull and toward b alike.
  const bool onto_transom = pa.xsi < near_transom && pb.xsi >= near_transom;
  if (onto_transom && d.x * chord.x + d.z * chord.z < 0.0f) {
    d = unit({u1.x + chord.x, u1.z + chord.z});
    if (d.x == 0.0f && d.z == 0.0f) d = chord;
  }
  Frame f;
  f.ax = pa.x, f.az = pa.z, f.dx = d.x, f.dz = d.z;
  f.base = pnhl_(a, side_);
  f.bt = (pb.x - pa.x) * d.x + (pb.z - pa.z) * d.z;
  f.bh = pnhl_(b, side_) - f.base;
  return f;
}

void WaterlineWalk::image(const Frame& f, int ci, int cj, float& along, float& height) const {
  along = (db_.x(ci, cj) - f.ax) * f.dx + (db_.z(ci, cj) - f.az) * f.dz;
  height = db_.y(ci, cj) - f.base;
}

WaterlineWalk::Edge WaterlineWalk::cross(const Frame& f, int i, int j, int k, int lift_lo, int lift_hi) const {
  const int ic = std::clamp(i, 1, iihl_ - 1), jc = std::clamp(j, 1, jihl_ - 1);
  int i0, j0, i1, j1;
  side_corners(k, ic, jc, i0, j0, i1, j1);
  shared::SegPoint c0, c1;
  image(f, i0, j0, c0.c1, c0.c2);
  image(f, i1, j1, c1.c1, c1.c2);
  shared::SegBounds bounds;
  bounds.s2lo = lift_lo;
  bounds.s2hi = lift_hi;
  bounds.t1lo = bounds.t2lo = -1.0e-6f;
  bounds.t1hi = bounds.t2hi = 1.000001f;
  Edge e;
  e.t = std::numeric_limits<float>::quiet_NaN();
  e.hit = shared::segseg({0.0f, 0.0f, 0.0f}, {f.bt, f.bh, 0.0f}, c0, c1, bounds, e.t, e.u) != 0;
  e.written = !std::isnan(e.t);
  if (!e.written) e.t = 0.0f;
  return e;
}

// The stored point of a crossing of side k of the current panel at u, and
// the move into the panel beyond it.
void WaterlineWalk::enter(int k, float u) {
  const float fi = static_cast<float>(i_), fj = static_cast<float>(j_);
  switch (k) {
    case 1:
      out_.xsi(count_, column_) = cap(fi + u), out_.eta(count_, column_) = fj;
      if (j_ - 1 == 0) {
        entry_ = 1;
      } else {
        --j_;
        entry_ = 3;
      }
      break;
    case 2:
      out_.xsi(count_, column_) = cap(static_cast<float>(i_ + 1)), out_.eta(count_, column_) = fj + u;
      across_station(2);
      break;
    case 3:
      out_.xsi(count_, column_) = cap(fi + u), out_.eta(count_, column_) = static_cast<float>(j_ + 1);
      if (j_ + 1 == jihl_) {
        entry_ = 3;
      } else {
        ++j_;
        entry_ = 1;
      }
      break;
    default:
      out_.xsi(count_, column_) = cap(fi), out_.eta(count_, column_) = fj + u;
      across_station(4);
      break;
  }
}

void WaterlineWalk::across_station(int k) {
  // Side 2 of the transom strip leads back into the last panels.
  if (k == 4 || i_ == iihl_) {
    --i_;
    entry_ = 2;
  } else {
    ++i_;
    entry_ = 4;
  }
}

bool WaterlineWalk::start_crossing(int w, int dir) {
  const int a = dir < 0 ? w + 1 : w;
  const int i = std::clamp(static_cast<int>(wl_.xsi(a, side_)), 1, iihl_ - 1);
  const int j = std::clamp(static_cast<int>(wl_.eta(a, side_)), 1, jihl_ - 1);
  const Frame f = frame(w, dir, false);
  Candidate best;
  for (int k : {4, 2, 3, 1}) {
    const Edge e = cross(f, i, j, k, 0, 0);
    if (e.hit && (!best.have || e.t < best.t)) best = {true, k, e.t, e.u, 0.0f};
  }
  i_ = i, j_ = j, w_ = w, dir_ = dir, frame_ = f;
  if (best.have) {
    enter(best.side, best.u);
    last_t_ = best.t;
    return true;
  }
  // Above a top edge: the top corner of side 4 or side 2 itself, where
  // the chord passes it on its immersed side.
  if (j != 1 && j != jihl_ - 1) return false;
  const bool starboard = j == 1;
  const int jt = starboard ? 1 : jihl_;
  Candidate corner;
  for (int k : {4, 2}) {
    const int ic = k == 4 ? i : i + 1;
    const Edge e = cross(f, i, j, k, starboard ? 1 : 0, starboard ? 0 : 1);
    float along, height;
    image(f, ic, jt, along, height);
    const float t = along / f.bt;
    const bool below = t >= -1.0e-6f && t <= 1.000001f && t * f.bh <= height;
    if ((e.hit || below) && t > -1.0f && t < 2.0f && (!corner.have || t < corner.t)) corner = {true, k, t, 0.0f, 0.0f};
  }
  if (!corner.have) return false;
  const int ic = corner.side == 4 ? i : i + 1;
  out_.xsi(count_, column_) = static_cast<float>(ic);
  out_.eta(count_, column_) = static_cast<float>(jt);
  across_station(corner.side);
  last_t_ = corner.t;
  return true;
}

bool WaterlineWalk::walk(int dir) {
  if (!reserve()) return false;
  int w = dir < 0 ? start_ - 1 : start_;
  while (!start_crossing(w, dir)) {
    if (dir < 0 && w >= 2) {
      --w;
    } else if (dir > 0 && w < iohl_ - 1) {
      ++w;
    } else {
      dir_ = dir;
      return fail(WalkFailure::no_start_crossing);
    }
  }
  fresh_ = false;
  while (!at_end())
    if (!step()) return false;
  return true;
}

bool WaterlineWalk::at_end() const {
  auto near = [&](int m) {
    const float dx = out_.xsi(count_, column_) - wl_.xsi(m, side_), de = out_.eta(count_, column_) - wl_.eta(m, side_);
    return std::sqrt(dx * dx + de * de) < 1.0e-6f;
  };
  return near(1) || w_ == 0 || near(iohl_) || w_ == iohl_;
}

bool WaterlineWalk::step() {
  // The stem: across side 4 of the bow column onto the other half.
  if (i_ == 0 && entry_ == 2) {
    if (!store(1.0f, static_cast<float>(jihl_ + 1) - out_.eta(count_, column_))) return false;
    j_ = jihl_ - j_;
    i_ = 1;
    entry_ = 4;
    return true;
  }
  const int tested = i_ == iihl_ ? 1 : fresh_ ? 4 : 3;
  const int order[4] = {cyclic(entry_ + 2), cyclic(entry_ + 1), cyclic(entry_ + 3), entry_};
  Candidate nearest, farthest;
  int crossed = 0;
  for (int q = 0; q < tested; ++q) {
    const int k = order[q];
    const Edge e = cross(frame_, i_, j_, k, 0, 0);
    if (!e.hit) continue;
    ++crossed;
    if (!(e.t > last_t_)) continue;
    const Candidate c{true, k, e.t, e.u, std::max({e.u - 1.0f, -e.u, 0.0f})};
    if (!nearest.have || c.t < nearest.t || c.excess < nearest.excess) nearest = c;
    if (!farthest.have || c.t > farthest.t || c.excess < farthest.excess) farthest = c;
  }
  if (nearest.have) {
    const bool near_off = nearest.excess > 0.0f, far_off = farthest.excess > 0.0f;
    Candidate chosen = nearest;
    bool past_corner = false;
    if (near_off && far_off) {
      past_corner = true;
    } else if (near_off) {
      chosen = farthest;
    } else if (!far_off && crossed < 3) {
      chosen = farthest;
    }
    if (!reserve()) return false;
    enter(chosen.side, chosen.u);
    if (past_corner) {
      const int beyond = chosen.u < 0.0f ? -1 : chosen.u > 1.0f ? 1 : 0;
      if (chosen.side == 1 || chosen.side == 3)
        i_ += beyond;
      else
        j_ += beyond;
    }
    last_t_ = chosen.t;
    fresh_ = false;
    return true;
  }
  if (j_ == 1 || j_ == jihl_ - 1) {
    const bool starboard = j_ == 1;
    const int jt = starboard ? 1 : jihl_;
    Candidate corner;
    for (int k : {2, 4}) {
      if (k == entry_ || (k == 2 && i_ == iihl_)) continue;
      const Edge e = cross(frame_, i_, j_, k, starboard ? 1 : 0, starboard ? 0 : 1);
      float along, height;
      image(frame_, std::clamp(k == 4 ? i_ : i_ + 1, 1, iihl_), jt, along, height);
      const float t = along / frame_.bt;
      const bool below = t >= -1.0e-6f && t <= 1.000001f && t * frame_.bh <= height;
      if ((e.hit || below) && t < 2.0f && t > last_t_ && (!corner.have || t < corner.t))
        corner = {true, k, t, e.u, 0.0f};
    }
    if (corner.have) {
      if (!reserve()) return false;
      const float fj = static_cast<float>(j_);
      out_.xsi(count_, column_) = cap(static_cast<float>(corner.side == 4 ? i_ : i_ + 1));
      out_.eta(count_, column_) = fj + corner.u;
      across_station(corner.side);
      last_t_ = corner.t;
      fresh_ = false;
      return true;
    }
  }
  if (i_ == iihl_) return transom_step();
  // The chord ends inside this panel: its end point, then the next chord.
  const int b = dir_ < 0 ? w_ : w_ + 1;
  w_ += dir_;
  if (!store_point(b)) return false;
  if (w_ >= 1 && w_ <= iohl_ - 1) frame_ = frame(w_, dir_, true);
  last_t_ = -1.0f;
  fresh_ = true;
  return true;
}

// A transom grid point, unless the crossing that reached the transom edge
// is that point already: a chord through the grid node at the edge's top
// enters the transom strip on either side of the node by rounding alone.
bool WaterlineWalk::store_transom_point(int j) {
  const float xsi = static_cast<float>(iihl_), eta = static_cast<float>(j);
  if (count_ >= 1 && out_.xsi(count_, column_) == xsi && out_.eta(count_, column_) == eta) return true;
  return store(xsi, eta);
}

bool WaterlineWalk::transom_step() {
  const int next = w_ + 1;
  const float eta = wl_.eta(next, side_);
  bool reached;
  if (side_ == 1) {
    reached = static_cast<float>(j_) <= eta;
    if (!reached && j_ == 0) return fail(WalkFailure::transom_port);
    if (!reached) {
      if (!store_transom_point(j_)) return false;
      --j_;
      return true;
    }
  } else {
    reached = eta <= static_cast<float>(j_ + 1);
    if (!reached && j_ == jihl_) return fail(WalkFailure::transom_starboard);
    if (!reached) {
      if (!store_transom_point(j_ + 1)) return false;
      ++j_;
      return true;
    }
  }
  if (!store_point(next)) return false;
  w_ = next;
  if (w_ >= 1 && w_ <= iohl_ - 1) frame_ = frame(w_, dir_, true);
  last_t_ = -1.0f;
  fresh_ = true;
  return true;
}

bool WaterlineWalk::finish_first_walk() {
  if (!store_point(1)) return false;
  for (int m = 1; m <= count_ / 2; ++m) {
    std::swap(out_.xsi(m, column_), out_.xsi(count_ + 1 - m, column_));
    std::swap(out_.eta(m, column_), out_.eta(count_ + 1 - m, column_));
  }
  return true;
}

bool WaterlineWalk::finish_second_walk() {
  if (!store_point(iohl_)) return false;
  out_.n(column_) = count_;
  return true;
}

}  // namespace tornev
