// The steps of the march of one plane through the panels of the hull
// database, each storing one or more points of the cut and setting the
// next state.
#include <algorithm>
#include <cmath>

#include "floating/hullcut/hslice.hpp"
#include "shared/arc.hpp"

namespace tornev {

namespace {

// Side k + q counted cyclically in 1 .. 4.
int cyclic(int k) { return (k - 1) % 4 + 1; }

}  // namespace

March::March(HullDatabase db, const CutSet& cuts, int k, float p, float xlboat, bool closed_stern)
    : db_(db), cuts_(cuts), k_(k), p_(p), xlboat_(xlboat), iihl_(db.imax), jihl_(db.jmax), closed_stern_(closed_stern) {}

CutPoint March::grid_point(int i, int j) const {
  return {db_.x(i, j), db_.y(i, j), db_.z(i, j), 0.0f, static_cast<float>(i), static_cast<float>(j)};
}

CutPoint March::between(int i0, int j0, int i1, int j1, float t) const {
  CutPoint q;
  q.x = db_.x(i0, j0) + t * (db_.x(i1, j1) - db_.x(i0, j0));
  q.y = db_.y(i0, j0) + t * (db_.y(i1, j1) - db_.y(i0, j0));
  q.z = db_.z(i0, j0) + t * (db_.z(i1, j1) - db_.z(i0, j0));
  return q;
}

bool March::crosses(float y0, float y1) const {
  return std::fabs(y1 - y0) > 1.0e-6f * xlboat_ && (p_ - y1) * (p_ - y0) <= 0.0f;
}

bool March::store(const CutPoint& p) {
  if (npts_ + 1 > cuts_.idc()) return fail(MarchFailure::capacity);
  ++npts_;
  cuts_.set(npts_, k_, p);
  return true;
}

bool March::fail(MarchFailure f) {
  failure_ = f;
  return false;
}

void March::place(int ipan, int jpan, int nsold, int npts) {
  ipan_ = ipan;
  jpan_ = jpan;
  nsold_ = nsold;
  npts_ = npts;
}

bool March::start() {
  npts_ = 0;
  for (int i = 1; i <= iihl_ - 1; ++i) {
    bool found = false;
    CutPoint q;
    if (db_.y(i, 1) > p_) {
      q = grid_point(i, 1);
      jpan_ = 0;
      found = true;
    } else {
      for (int j = 2; j <= jihl_ && !found; ++j) {
        const float y0 = db_.y(i, j - 1), y1 = db_.y(i, j);
        if (!crosses(y0, y1)) continue;
        const float t = (p_ - y0) / (y1 - y0);
        q = between(i, j - 1, i, j, t);
        q.xsi = static_cast<float>(i);
        q.eta = static_cast<float>(j - 1) + t;
        jpan_ = j - 1;
        found = true;
      }
      if (!found && db_.y(i, jihl_) > p_) {
        q = grid_point(i, jihl_);
        jpan_ = jihl_;
        found = true;
      }
    }
    if (found) {
      if (!store(q)) return false;
      ipan_ = i;
      nsold_ = 4;
      return true;
    }
  }
  return fail(MarchFailure::no_start);
}

bool March::closed() {
  if (npts_ < 4) return false;
  const CutPoint last = cuts_.point(npts_, k_), first = cuts_.point(1, k_);
  const float dx = last.x - first.x, dy = last.y - first.y, dz = last.z - first.z;
  const float gap = std::sqrt(dx * dx + dy * dy + dz * dz);
  const float de = (last.eta - first.eta) / static_cast<float>(jihl_);
  const float di = (last.xsi - first.xsi) / static_cast<float>(iihl_);
  if (!(gap < 2.0e-6f * xlboat_ && std::sqrt(de * de + di * di) < 1.0e-6f)) return false;
  cuts_.set(npts_, k_, first);
  const std::span<float> s = first_n(cuts_.s, k_, npts_);
  shared::arc3(first_n(cuts_.x, k_, npts_), first_n(cuts_.y, k_, npts_), first_n(cuts_.z, k_, npts_), s);
  shared::arcn(s);
  cuts_.n(k_) = npts_;
  return true;
}

bool March::step() {
  if (ipan_ == 0) return bow_mirror();
  if (ipan_ == iihl_) return closed_stern_ ? stern_mirror() : transom();
  if (jpan_ == 0) return top_edge(1);
  if (jpan_ == jihl_) return top_edge(jihl_);
  return interior();
}

// Across side 4 of the bow column the cut goes on on the other half of
// the girth, at the mirrored girth parameter of the same point.
bool March::bow_mirror() {
  CutPoint q = cuts_.point(npts_, k_);
  q.xsi = 1.0f;
  q.eta = static_cast<float>(jihl_ + 1) - q.eta;
  if (!store(q)) return false;
  jpan_ = jihl_ - jpan_;
  ipan_ = 1;
  nsold_ = 4;
  return true;
}

// Across side 2 of the last column onto a stern that closes to a line the
// cut goes on as at the bow: the same point again, on the other half of
// the girth, entering the last column there through its station side. A
// walk along such an edge would run down the stern post to the keel and
// up again, none of it on the waterline.
bool March::stern_mirror() {
  const float eta = static_cast<float>(jihl_ + 1) - cuts_.point(npts_, k_).eta;
  // The station's own point there, which a post stored slightly apart
  // places a little off the last one.
  const int j = std::clamp(static_cast<int>(eta), 1, jihl_ - 1);
  CutPoint q = between(iihl_, j, iihl_, j + 1, eta - static_cast<float>(j));
  q.xsi = static_cast<float>(iihl_);
  q.eta = eta;
  if (!store(q)) return false;
  jpan_ = jihl_ - jpan_;
  ipan_ = iihl_ - 1;
  nsold_ = 2;
  return true;
}

// Along a top edge that lies below the plane, through its immersed grid
// points, until the plane crosses the edge again and the cut re-enters the
// network; the re-entry crossing takes the place of the last point.
bool March::top_edge(int j) {
  const bool starboard = j == 1;
  const int reentry = starboard ? 3 : 1;
  for (int q : {nsold_ + 2, nsold_ + 1, nsold_ + 3}) {
    const int side = cyclic(q);
    if (side == 4) {
      if (db_.y(ipan_, j) > p_) {
        if (!store(grid_point(ipan_, j))) return false;
        --ipan_;
        nsold_ = 2;
        return true;
      }
    } else if (side == 2) {
      if (db_.y(ipan_ + 1, j) > p_) {
        if (!store(grid_point(ipan_ + 1, j))) return false;
        ++ipan_;
        nsold_ = 4;
        return true;
      }
    } else if (side == reentry) {
      const float y0 = db_.y(ipan_, j), y1 = db_.y(ipan_ + 1, j);
      if (crosses(y0, y1)) {
        const float t = (p_ - y0) / (y1 - y0);
        CutPoint c = between(ipan_, j, ipan_ + 1, j, t);
        c.xsi = static_cast<float>(ipan_) + t;
        c.eta = static_cast<float>(j);
        cuts_.set(npts_, k_, c);
        jpan_ = starboard ? 1 : jihl_ - 1;
        nsold_ = starboard ? 1 : 3;
        return true;
      }
    }
  }
  return fail(starboard ? MarchFailure::stuck_start : MarchFailure::stuck_end);
}

// On the transom edge the cut walks through the immersed transom grid
// points toward the deeper end and leaves at the crossing farthest along
// the walk, or at the end point itself when that is immersed.
bool March::transom() {
  const int i = iihl_;
  auto y = [&](int j) { return db_.y(i, j); };
  auto crossing = [&](int j, float& t) {
    if (y(j + 1) == y(j) || (p_ - y(j + 1)) * (p_ - y(j)) > 0.0f) return false;
    t = (p_ - y(j)) / (y(j + 1) - y(j));
    return t >= -1.0e-6f && t <= 1.000001f;
  };
  const bool to_port = jpan_ == 0 || (jpan_ < jihl_ && y(jpan_ + 1) > y(jpan_));
  if (!to_port && jpan_ > 0 && jpan_ < jihl_ && y(jpan_ + 1) == y(jpan_)) return fail(MarchFailure::transom_level);
  int exit = -1;
  float t = 0.0f, tt = 0.0f;
  if (to_port) {
    for (int j = jpan_ + 1; j <= jihl_ - 1; ++j)
      if (crossing(j, tt)) exit = j, t = tt;
    if (y(jihl_) > p_) exit = jihl_;
  } else {
    for (int j = jpan_ - 1; j >= 1; --j)
      if (crossing(j, tt)) exit = j, t = tt;
    if (y(1) > p_) exit = 0;
  }
  if (exit < 0) return fail(to_port ? MarchFailure::transom_port : MarchFailure::transom_star);
  if (to_port) {
    for (int j = std::max(jpan_ + 1, 2); j <= std::min(exit, jihl_ - 1); ++j)
      if (!store(grid_point(i, j))) return false;
  } else {
    for (int j = std::min(jpan_, jihl_ - 1); j >= std::max(exit + 1, 2); --j)
      if (!store(grid_point(i, j))) return false;
  }
  CutPoint q;
  if (exit == jihl_ || exit == 0) {
    q = grid_point(i, exit == 0 ? 1 : jihl_);
  } else {
    q = between(i, exit, i, exit + 1, t);
    q.xsi = static_cast<float>(i);
    q.eta = static_cast<float>(exit) + t;
  }
  if (!store(q)) return false;
  ipan_ = iihl_ - 1;
  jpan_ = exit;
  nsold_ = 2;
  return true;
}

// Across an interior panel: the exit side is the first of the side
// opposite the entry, then the two beside it, that the plane crosses, with
// a tolerance on the crossing's fraction that widens in ten steps.
bool March::interior() {
  const int i = ipan_, j = jpan_;
  const int ci[5] = {0, i, i + 1, i + 1, i};
  const int cj[5] = {0, j, j, j + 1, j + 1};
  float xc[5], yc[5], zc[5];
  for (int c = 1; c <= 4; ++c) {
    xc[c] = db_.x(ci[c], cj[c]);
    yc[c] = db_.y(ci[c], cj[c]);
    zc[c] = db_.z(ci[c], cj[c]);
  }
  const float ax = xc[3] - xc[1], ay = yc[3] - yc[1], az = zc[3] - zc[1];
  const float bx = xc[2] - xc[4], by = yc[2] - yc[4], bz = zc[2] - zc[4];
  const float nx = ay * bz - az * by, ny = az * bx - ax * bz, nz = ax * by - ay * bx;
  const float area = 0.5f * std::sqrt(nx * nx + ny * ny + nz * nz);
  const int order[3] = {cyclic(nsold_ + 2), cyclic(nsold_ + 1), cyclic(nsold_ + 3)};
  for (int a = 0; a <= 10; ++a) {
    const float widen = static_cast<float>(a) * 1.0e-6f;
    for (int k : order) {
      const int k1 = cyclic(k + 1);
      const float dx = xc[k1] - xc[k], dy = yc[k1] - yc[k], dz = zc[k1] - zc[k];
      const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
      if (!(length / area > 1.0e-6f) || !(std::fabs(dy) / length > 1.0e-6f)) continue;
      float t = (p_ - yc[k]) / dy;
      if (!(-widen < t && t < 1.0f + widen)) continue;
      t = std::clamp(t, 0.0f, 1.0f);
      CutPoint q;
      q.x = xc[k] + t * dx;
      q.y = yc[k] + t * dy;
      q.z = zc[k] + t * dz;
      switch (k) {
        case 1:
          q.xsi = static_cast<float>(i) + t, q.eta = static_cast<float>(j);
          break;
        case 2:
          q.xsi = static_cast<float>(i + 1), q.eta = static_cast<float>(j) + t;
          break;
        case 3:
          q.xsi = static_cast<float>(i + 1) - t, q.eta = static_cast<float>(j + 1);
          break;
        default:
          q.xsi = static_cast<float>(i), q.eta = static_cast<float>(j + 1) - t;
          break;
      }
      if (!store(q)) return false;
      static constexpr int di[5] = {0, 0, 1, 0, -1}, dj[5] = {0, -1, 0, 1, 0}, entry[5] = {0, 3, 4, 1, 2};
      ipan_ = i + di[k];
      jpan_ = j + dj[k];
      nsold_ = entry[k];
      return true;
    }
  }
  return fail(MarchFailure::no_exit);
}

}  // namespace tornev
