// The root line of each face of a foil turned into its cut line on the
// hull mesh: from the first root point the cut marches from cell to cell,
// with a point wherever the root line crosses a cell edge in plan view,
// continues on the mirrored half where it runs off the bow end line, walks
// the stern edge towards the centreline where it runs off the stern, and
// ends at the last root point. Every cut point keeps its surface indices,
// its place on the hull and its parameter along the root line.
#include <algorithm>
#include <cmath>
#include <string>

#include "floating/placement/trim.hpp"
#include "shared/segseg.hpp"
#include "shared/surface.hpp"

namespace tornev::placement {

namespace {

const shared::SegBounds kBounds{0, 0, 0, 0, -1.0e-6f, 1.000001f, -1.0e-6f, 1.000001f};

// A crossing of the root segment with an edge of the current cell: its
// fractions along both, its surface indices, the cell it leads into with
// the entry code there, and how far it lies beyond its edge's ends.
struct Crossing {
  bool found = false;
  int edge = 0;
  float s = 0, t = 0, u = 0, v = 0, d = 1.0e6f;
  int ni = 0, nj = 0, entry = 0;
};

// One side of one call.
class SideCut {
 public:
  SideCut(State& t, std::string_view foil, shared::ConstGrid hull, const RootLine& root, const CutLine& cut, int side)
      : t_(t), foil_(foil), hull_(hull), root_(root), cut_(cut), side_(side), sgn_(side == 1 ? 1.0f : -1.0f),
        iihl_(hull.imax), jihl_(hull.jmax), jc_((hull.jmax + 1) / 2), iif_(root.iif) {}

  // Steps of one side; failed after the failure's message.
  Step run();

 private:
  Step append(float u, float v, float tf);
  Step append_root(int k) { return append(root_.xsih(k, side_), root_.etah(k, side_), static_cast<float>(k)); }
  void start_frame(int l);
  shared::SegPoint mapped(int i, int j) const;
  Crossing cross(int edge, int ci, int cj, bool top_rule) const;
  Step start_search(Crossing& start);
  Step failed(const char* text);
  Step walk_stern(bool& complete);
  bool on_last_root_point() const;

  State& t_;
  std::string_view foil_;
  shared::ConstGrid hull_;
  const RootLine& root_;
  const CutLine& cut_;
  int side_;
  float sgn_;
  int iihl_, jihl_, jc_, iif_;

  int count_ = 0;  // cut points so far
  int l_ = 1;      // current root segment
  // The frame of root segment l: its first point and horizontal extent.
  float xh_ = 0, yh_ = 0, zh_ = 0, dx_ = 0, dz_ = 0, l2_ = 0, len_ = 0, dy_ = 0;
  int ii_ = 0, jj_ = 0, entry_ = 0;
};

Step SideCut::append(float u, float v, float tf) {
  if (count_ + 1 > cut_.idfc)
    return case_failed(t_.out, "(a,a,a,a,a,i5,a)", " error in fldata cutting ", foil_, ",", " array dimension exceeded",
                       " ( idfc =", cut_.idfc, " )");
  ++count_;
  cut_.xsht(count_, side_) = u;
  cut_.etht(count_, side_) = v;
  cut_.tfoil(count_, side_) = tf;
  return Step::done;
}

void SideCut::start_frame(int l) {
  xh_ = root_.xh(l, side_);
  yh_ = root_.yh(l, side_);
  zh_ = root_.zh(l, side_);
  dx_ = root_.xh(l + 1, side_) - xh_;
  dz_ = root_.zh(l + 1, side_) - zh_;
  dy_ = root_.yh(l + 1, side_) - yh_;
  l2_ = dx_ * dx_ + dz_ * dz_;
  len_ = std::sqrt(l2_);
}

// A hull point in the frame of the root segment, which runs from (0, 0)
// to (sgn, 0).
shared::SegPoint SideCut::mapped(int i, int j) const {
  const float x = hull_.x(i, j) - xh_, z = hull_.z(i, j) - zh_;
  const float p = sgn_ * (x * dx_ + z * dz_) / l2_;
  const float q = sgn_ * (z * dx_ - x * dz_) / l2_;
  return {p, -q, (hull_.y(i, j) - yh_) / len_};
}

// Edges 1 to 4 of cell (ci, cj): j = cj, i = ci + 1, j = cj + 1, i = ci.
Crossing SideCut::cross(int edge, int ci, int cj, bool top_rule) const {
  Crossing c;
  if (!(l2_ > 0.0f)) return c;
  static const int from[5][2] = {{0, 0}, {0, 0}, {1, 0}, {0, 1}, {0, 0}};
  static const int to[5][2] = {{0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}};
  const int i1 = ci + from[edge][0], j1 = cj + from[edge][1], i2 = ci + to[edge][0], j2 = cj + to[edge][1];
  // A start cell outside the mesh has edges without hull points.
  for (int i : {i1, i2})
    if (i < 1 || i > iihl_) return c;
  for (int j : {j1, j2})
    if (j < 1 || j > jihl_) return c;
  float s = 0, tt = 0;
  const shared::SegPoint a1{0.0f, 0.0f, 0.0f}, b1{sgn_, 0.0f, dy_ / len_};
  if (shared::segseg(a1, b1, mapped(i1, j1), mapped(i2, j2), kBounds, s, tt) != 1) return c;
  c.found = true;
  c.edge = edge;
  c.s = s;
  c.t = tt;
  c.d = std::max({0.0f, -tt, tt - 1.0f});
  const float fi = static_cast<float>(ci), fj = static_cast<float>(cj);
  switch (edge) {
    case 1:
      c.u = fi + tt, c.v = fj, c.ni = ci, c.nj = cj - 1, c.entry = 3;
      if (top_rule && cj - 1 == 0) c.nj = cj, c.entry = 1;
      break;
    case 2:
      c.u = fi + 1.0f, c.v = fj + tt, c.ni = ci + 1, c.nj = cj, c.entry = 4;
      break;
    case 3:
      c.u = fi + tt, c.v = fj + 1.0f, c.ni = ci, c.nj = cj + 1, c.entry = 1;
      if (top_rule && cj + 1 == jihl_) c.nj = cj, c.entry = 3;
      break;
    default:
      c.u = fi, c.v = fj + tt, c.ni = ci - 1, c.nj = cj, c.entry = 2;
      break;
  }
  return c;
}

Step SideCut::failed(const char* text) {
  return case_failed(t_.out, "(1x,a,a,a,a,a,i5)", t_.case_name(), ": error in fldata (", foil_, "),", text, side_);
}

// The first crossing out of the start cell of a root segment; root points
// passed over become cut points of their own.
Step SideCut::start_search(Crossing& start) {
  for (l_ = 1;; ++l_) {
    if (l_ > 1 && append_root(l_) == Step::failed) return Step::failed;
    start_frame(l_);
    const int ii = static_cast<int>(root_.xsih(l_, side_));
    const int jj = std::clamp(static_cast<int>(root_.etah(l_, side_)), 1, jihl_ - 1);
    Crossing best;
    best.s = 2.0f;
    for (int e : {4, 2, 3, 1}) {
      const Crossing c = cross(e, ii, jj, false);
      if (c.found && c.s < best.s) best = c;
    }
    const int ni = best.found ? best.ni : ii, nj = best.found ? best.nj : jj;
    if (ni <= 0) return failed(" located a starting panel before i=1, iside=");
    if (ni >= iihl_) return failed(" located a starting panel after ii=iihl-1, iside=");
    if (nj <= 0) return failed(" located a starting panel above j=1, iside=");
    if (nj >= jihl_) return failed(" located a starting panel above j=jihl-1, iside=");
    if (best.found) {
      start = best;
      return Step::done;
    }
    if (l_ >= iif_ - 1) return failed(" could not locate starting panel, iside=");
  }
}

bool SideCut::on_last_root_point() const {
  const float ue = root_.xsih(iif_, side_), ve = root_.etah(iif_, side_);
  const float dv = (cut_.etht(count_, side_) - ve) / ve, du = (cut_.xsht(count_, side_) - ue) / ue;
  return std::sqrt(dv * dv + du * du) < 1.0e-6f;
}

// Along the stern end line towards the centreline, the root points that lie
// farther out put in before each walk point; `complete` when the last root
// point was reached that way.
Step SideCut::walk_stern(bool& complete) {
  const int step = side_ == 1 ? -1 : 1;
  for (int jw = side_ == 1 ? jj_ : jj_ + 1; side_ == 1 ? jw >= jc_ : jw <= jc_; jw += step) {
    const float w = static_cast<float>(jw);
    while (side_ == 1 ? root_.etah(l_ + 1, side_) > w : root_.etah(l_ + 1, side_) < w) {
      if (append_root(l_ + 1) == Step::failed) return Step::failed;
      ++l_;
      if (l_ == iif_) {
        complete = true;
        return Step::done;
      }
    }
    if (append(static_cast<float>(iihl_), w, -1.0f) == Step::failed) return Step::failed;
  }
  return Step::done;
}

Step SideCut::run() {
  count_ = 0;
  if (append(root_.xsih(1, side_), root_.etah(1, side_), 1.0f) == Step::failed) return Step::failed;
  Crossing start;
  if (start_search(start) == Step::failed) return Step::failed;
  if (append(start.u, start.v, static_cast<float>(l_) + start.s) == Step::failed) return Step::failed;
  float last_s = start.s;
  ii_ = start.ni, jj_ = start.nj, entry_ = start.entry;
  auto opposite = [](int e) { return e == 0 ? 0 : (e + 1) % 4 + 1; };
  if (side_ == 1 && jj_ == jc_ - 1) jj_ = jc_, entry_ = opposite(entry_);
  if (side_ == 2 && jj_ == jc_) jj_ = jc_ - 1, entry_ = opposite(entry_);
  bool four = false, new_segment = false;

  for (;;) {
    if (l_ == iif_ || on_last_root_point()) break;
    if (ii_ == iihl_) {
      bool complete = false;
      if (walk_stern(complete) == Step::failed) return Step::failed;
      if (complete) {
        cut_.count(side_) = count_;
        return Step::done;
      }
    }
    if (new_segment) {
      start_frame(l_);
      last_s = -1.0f;
      four = true;
      new_segment = false;
    }
    const int ci = std::clamp(ii_, 1, iihl_ - 1), cj = std::clamp(jj_, 1, jihl_ - 1);
    if (ii_ == 0 && entry_ == 2) {
      const float v = static_cast<float>(jihl_ + 1) - cut_.etht(count_, side_);
      if (append(1.0f, v, cut_.tfoil(count_, side_)) == Step::failed) return Step::failed;
      ii_ = 1, jj_ = jihl_ - jj_, entry_ = 4;
      continue;
    }
    // The edge opposite the entry first, the entry edge last.
    int order[4], n = 0;
    for (int k : {2, 1, 3}) order[n++] = (entry_ + k - 1) % 4 + 1;
    if (entry_ == 0 || four) order[n++] = (entry_ + 3) % 4 + 1;
    int hits = 0;
    Crossing nearc, farc;
    nearc.s = 2.0f;
    farc.s = -1.0f;
    for (int k = 0; k < n; ++k) {
      const Crossing c = cross(order[k], ci, cj, true);
      if (!c.found) continue;
      ++hits;
      if (!(c.s > last_s)) continue;
      if (c.s < nearc.s || (nearc.found && c.d < nearc.d)) nearc = c;
      if (c.s > farc.s || (farc.found && c.d < farc.d)) farc = c;
    }
    if (!nearc.found) {
      if (append_root(l_ + 1) == Step::failed) return Step::failed;
      ++l_;
      new_segment = true;
      continue;
    }
    Crossing c = nearc;
    if (nearc.d == 0.0f && farc.d == 0.0f) {
      c = hits < 3 ? farc : nearc;
    } else if (farc.d == 0.0f) {
      c = farc;
    } else if (nearc.d != 0.0f) {
      // Through a corner: on into the cell beyond it.
      if (c.edge == 1 || c.edge == 3) {
        if (c.t < 0.0f) c.ni -= 1;
        if (c.t > 1.0f) c.ni += 1;
      } else {
        if (c.t < 0.0f) c.nj -= 1;
        if (c.t > 1.0f) c.nj += 1;
      }
    }
    if (append(c.u, c.v, static_cast<float>(l_) + c.s) == Step::failed) return Step::failed;
    last_s = c.s;
    ii_ = c.ni, jj_ = c.nj, entry_ = c.entry;
    four = false;
  }
  if (append_root(iif_) == Step::failed) return Step::failed;
  cut_.count(side_) = count_;
  return Step::done;
}

}  // namespace

Step fldata(State& t, std::string_view foil, shared::ConstGrid hull, const RootLine& root, const CutLine& cut) {
  const int iif = root.iif;
  for (t.iconst.iside = 1; t.iconst.iside <= 2; ++t.iconst.iside) {
    const int s = t.iconst.iside;
    for (int l = 1; l <= iif; ++l) {
      const shared::Point p = shared::xyzuv(hull, root.xsih(l, s), root.etah(l, s));
      root.xh(l, s) = p.x;
      root.yh(l, s) = p.y;
      root.zh(l, s) = p.z;
    }
  }
  for (t.iconst.iside = 1; t.iconst.iside <= 2; ++t.iconst.iside)
    if (SideCut(t, foil, hull, root, cut, t.iconst.iside).run() == Step::failed) return Step::failed;

  for (t.iconst.iside = 1; t.iconst.iside <= 2; ++t.iconst.iside) {
    const int s = t.iconst.iside, n = cut.count(s);
    for (int k = 1; k <= n; ++k) {
      const shared::Point p = shared::xyzuv(hull, cut.xsht(k, s), cut.etht(k, s));
      cut.x(k, s) = p.x;
      cut.y(k, s) = p.y;
      cut.z(k, s) = p.z;
    }
    cut.x(1, s) = root.xh(1, s), cut.y(1, s) = root.yh(1, s), cut.z(1, s) = root.zh(1, s);
    cut.x(n, s) = root.xh(iif, s), cut.y(n, s) = root.yh(iif, s), cut.z(n, s) = root.zh(iif, s);
  }

  for (int s = 1; s <= 2; ++s) {
    const int n = cut.count(s);
    auto tf = [&](int k) -> float& { return cut.tfoil(k, s); };
    if (tf(1) < 0.0f)
      return case_failed(t.out, "(1x,a,a,a,a,a,i5)", t.case_name(), ": error in fldata (", foil, "),",
                         " tfoil(1,is).lt.0.0 at is=", s);
    if (tf(n) < 0.0f)
      return case_failed(t.out, "(1x,a,a,a,a,a,i5)", t.case_name(), ": error in fldata (", foil, "),",
                         " tfoil(iifc(is),is).lt.0.0 at is=", s);
    auto gap = [&](int a, int b) {
      const float dx = cut.x(b, s) - cut.x(a, s), dy = cut.y(b, s) - cut.y(a, s), dz = cut.z(b, s) - cut.z(a, s);
      return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    for (int i = 2; i <= n; ++i) {
      if (!(tf(i) < 0.0f)) continue;
      int j = i;
      while (tf(j) < 0.0f) ++j;
      float r = 0.0f;
      for (int k = i; k <= j; ++k) r += gap(k - 1, k);
      const float t0 = tf(i - 1), t1 = tf(j);
      float along = 0.0f;
      for (int m = i; m < j; ++m) {
        along += gap(m - 1, m);
        tf(m) = r > 1.0e-6f * t.rconst.xlboat
                    ? t0 + along / r * (t1 - t0)
                    : t0 + static_cast<float>(m - i + 1) / static_cast<float>(j - i + 1) * (t1 - t0);
      }
      i = j;
    }
  }
  return Step::done;
}

}  // namespace tornev::placement
