#include "floating/hull_integration/polygons.hpp"

#include <cmath>
#include <span>

#include "shared/arc.hpp"
#include "shared/messages.hpp"

namespace tornev::hull {

namespace {

// The whole numbers next to v: strictly above and strictly below.
int above(float v) { return static_cast<int>(std::floor(v)) + 1; }
int below(float v) { return static_cast<int>(std::ceil(v)) - 1; }

float mean(float a, float b) { return 0.5f * (a + b); }

// The ends of the cuts, each the mean over the two sides.
struct Ends {
  float a1 = 0, an = 0;           // waterline: x of point 1 and of its last point
  float f1 = 0, fnx = 0, fn = 0;  // forward rudder root: xsi of point 1, x and xsi of its last point
  float k1 = 0, kn = 0;           // keel root: xsi of point 1 and of its last point
  float r1x = 0, r1 = 0, rn = 0;  // rudder root: x and xsi of point 1, xsi of its last point
};

Ends ends(const State& t, const WettedBoundary& b) {
  const Logics& l = t.logics;
  Ends e;
  const HullCut& w = b.waterline;
  e.a1 = mean(w.x(1, 1), w.x(1, 2));
  e.an = mean(w.x(w.n(1), 1), w.x(w.n(2), 2));
  if (l.lfrud) {
    const HullCut& f = b.frud;
    e.f1 = mean(f.xsi(1, 1), f.xsi(1, 2));
    e.fnx = mean(f.x(f.n(1), 1), f.x(f.n(2), 2));
    e.fn = mean(f.xsi(f.n(1), 1), f.xsi(f.n(2), 2));
  }
  if (l.lkeel) {
    const HullCut& k = b.keel;
    e.k1 = mean(k.xsi(1, 1), k.xsi(1, 2));
    e.kn = mean(k.xsi(k.n(1), 1), k.xsi(k.n(2), 2));
  }
  if (l.lrudr) {
    const HullCut& r = b.rudder;
    e.r1x = mean(r.x(1, 1), r.x(1, 2));
    e.r1 = mean(r.xsi(1, 1), r.xsi(1, 2));
    e.rn = mean(r.xsi(r.n(1), 1), r.xsi(r.n(2), 2));
  }
  return e;
}

// The polygon of one side in column s of the arrays. Its markers are the
// side's elements of nhtrm: marker(k) is nhtrm(k + s), marker(0) the
// count.
class Side {
 public:
  Side(State& t, const WettedBoundary& b, TrimArrays a, const Ends& e, int s)
      : t_(t), b_(b), a_(a), e_(e), s_(s), jcl_((b.hull.jmax + 1) / 2), cap_(t.isizes.idhtrm) {}

  void build() {
    const Logics& l = t_.logics;
    const Breaks& br = t_.breaks;
    for (int k = 4; k <= 14; k += 2) marker(k) = 0;
    const HullCut& wl = b_.waterline;
    const int nw = wl.n(s_);
    for (int k = nw; k >= 1; --k) append_cut(wl, k);
    marker(2) = m_;
    w_ = m_;
    bow_edge();
    if (l.lfrud && br.lsegfr(s_) != 0) {
      marker(4) = m_;
      for (int k = above(br.segfr(s_, 1)); k <= b_.frud.n(s_); ++k) append_cut(b_.frud, k);
      w_ = m_;
      marker(6) = m_;
    }
    const bool rudder_crossing = l.lrudr && br.lsegrd(s_) != 0;
    const bool stern_edge = !rudder_crossing && on_end_line(b_.hull.imax, wl.xsi(nw, s_), wl.eta(nw, s_));
    const int ia = above(a_.xsi(m_, s_));
    const int ib = stern_edge ? b_.hull.imax : below(rudder_crossing ? b_.rudder.xsi(1, s_) : wl.xsi(nw, s_));
    for (int i = ia; i <= ib; ++i) append_point(i, jcl_);
    c_ = m_ + 1;
    if (stern_edge) end_line(b_.hull.imax, wl.eta(nw, s_), false);
    if (rudder_crossing) {
      marker(12) = m_ + 1;
      for (int k = 1; k <= below(br.segrd(s_, 1)); ++k) append_cut(b_.rudder, k);
      marker(14) = m_ + 1;
    }
    append(a_.x(1, s_), a_.y(1, s_), a_.z(1, s_), a_.xsi(1, s_), a_.eta(1, s_));
    marker(0) = m_;
    if (l.lfrud && br.lsegfr(s_) == 0 && e_.a1 < e_.fnx) insert(b_.frud, e_.f1, e_.fn, 4, true);
    if (l.lkeel) insert(b_.keel, e_.k1, e_.kn, 8, true);
    if (l.lrudr && br.lsegrd(s_) == 0 && e_.r1x < e_.an) insert(b_.rudder, e_.r1, e_.rn, 12, false);
    const auto n = static_cast<std::size_t>(marker(0));
    shared::arc3(column(a_.x, n), column(a_.y, n), column(a_.z, n), column(a_.s, n));
  }

 private:
  std::int32_t& marker(int k) { return t_.isizes.nhtrm(k + s_); }

  std::span<float> column(shared::View2<float> v, std::size_t n) const { return {v.at(1, s_), n}; }

  [[noreturn]] void overflow() const {
    shared::stop_with_line(t_.out, "error in hhydro ... too many hull trimming points");
  }

  void append(float x, float y, float z, float xsi, float eta) {
    if (++m_ > cap_) overflow();
    put(m_, x, y, z, xsi, eta);
  }
  void put(int row, float x, float y, float z, float xsi, float eta) {
    a_.x(row, s_) = x;
    a_.y(row, s_) = y;
    a_.z(row, s_) = z;
    a_.xsi(row, s_) = xsi;
    a_.eta(row, s_) = eta;
  }
  void append_cut(const HullCut& c, int k) { append(c.x(k, s_), c.y(k, s_), c.z(k, s_), c.xsi(k, s_), c.eta(k, s_)); }
  // Database point (i, j) at grid parameters (i, j).
  void append_point(int i, int j) {
    const shared::ConstGrid& g = b_.hull;
    append(g.x(i, j), g.y(i, j), g.z(i, j), static_cast<float>(i), static_cast<float>(j));
  }

  // A waterline end on the end line i of the database (the bow line 1 or
  // the stern line), away from the keel centreline.
  bool on_end_line(int i, float xsi, float eta) const {
    const float jcl = static_cast<float>(jcl_);
    return std::fabs(xsi - static_cast<float>(i)) < 1.0e-6f && std::fabs(eta - jcl) >= 1.0e-6f * jcl;
  }

  // Where the waterline ends on the bow line away from the keel: the bow
  // line's points down to the keel centreline.
  void bow_edge() {
    const float eta = a_.eta(m_, s_);
    if (!on_end_line(1, a_.xsi(m_, s_), eta)) return;
    end_line(1, eta, true);
    w_ = m_;
  }

  // The points of end line i between the waterline's eta and the keel
  // centreline: down to the keel from the waterline at the bow, up from
  // the keel towards the waterline at the stern (the waterline point itself
  // closes the polygon). Without them the polygon would cut across the last
  // cells from the keel line to the waterline's stern end and leave out the
  // part of the wetted hull behind that chord.
  void end_line(int i, float eta, bool down) {
    const int above_keel = s_ == 1 ? 1 : -1;  // side 1 lies at j above the keel centreline
    const int last = s_ == 1 ? below(eta) : above(eta);
    if (down)
      for (int j = last; j * above_keel >= jcl_ * above_keel; j -= above_keel) append_point(i, j);
    else
      for (int j = jcl_ + above_keel; j * above_keel <= last * above_keel; j += above_keel) append_point(i, j);
  }

  // A root cut that lies on the keel line between xsi b1 and b2 replaces
  // the keel-line rows it spans, within rows w to c; markers first and
  // first + 2 take its first and last row.
  void insert(const HullCut& c, float b1, float b2, int first, bool moves_rudder) {
    int start = w_ + 1;
    for (int k = w_; k <= c_; ++k)
      if (a_.xsi(k, s_) < b1) start = k + 1;
    int end = c_ - 1;
    for (int k = w_; k <= c_; ++k)
      if (a_.xsi(k, s_) > b2) {
        end = k - 1;
        break;
      }
    if (end < start - 1) end = start - 1;  // a keel line that does not rise in xsi: nothing replaced
    const int n = c.n(s_);
    const int d = n - (end - start + 1);
    const int count = marker(0);
    if (d > 0 && count + d > cap_) overflow();
    if (d > 0)
      for (int k = count; k >= end + 1; --k) move(k, k + d);
    else if (d < 0)
      for (int k = end + 1; k <= count; ++k) move(k, k + d);
    for (int k = 1; k <= n; ++k)
      put(start + k - 1, c.x(k, s_), c.y(k, s_), c.z(k, s_), c.xsi(k, s_), c.eta(k, s_));
    marker(0) = count + d;
    c_ += d;
    marker(first) = start;
    marker(first + 2) = start + n - 1;
    if (moves_rudder && t_.logics.lrudr)
      for (int k : {12, 14})
        if (marker(k) != 0) marker(k) += d;
  }
  void move(int from, int to) { put(to, a_.x(from, s_), a_.y(from, s_), a_.z(from, s_), a_.xsi(from, s_), a_.eta(from, s_)); }

  State& t_;
  const WettedBoundary& b_;
  TrimArrays a_;
  const Ends& e_;
  int s_;
  int jcl_;
  int cap_;
  int m_ = 0;  // points so far
  int w_ = 0;  // the last point before the keel line
  int c_ = 0;  // the first point after it
};

}  // namespace

void trimming_polygons(State& t, const WettedBoundary& b, TrimArrays a) {
  const Ends e = ends(t, b);
  for (int s = 1; s <= 2; ++s) Side(t, b, a, e, s).build();
}

}  // namespace tornev::hull
