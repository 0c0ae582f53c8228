// The edges of the four bulb patches on the faired bulb database: stations
// along the top centreline of each side (cut at the keel root's stations
// when a keel is paneled, each segment with its end spacings, the outer
// ones matched to the keel segment at the joints), the mid lines and the
// bottom line on the top lines' stations blended between the sides, and
// two-sided distributions down the nose and tail sections of each band.
// With a wing the mid lines are the two sides of the wing-root slit, fitted
// to the root (bulbedge_wing.cpp).
#include <algorithm>
#include <cmath>

#include "appendages/bulb_paneling/bulb_edges.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/vink.hpp"

namespace tornev::bulbpanel {

EdgeWork edge_work(Scratch& sc, int iibl, int iobl, int nbd, int nbg) {
  EdgeWork w;
  w.sarc = sc.reals(iibl, 2);
  w.ttop = sc.reals(iobl, 2);
  for (shared::View1<float>* a : {&w.x, &w.y, &w.z, &w.s, &w.w}) *a = sc.reals(nbd);
  for (shared::View1<float>* a : {&w.tline, &w.tnew, &w.tlow, &w.r, &w.a, &w.b, &w.c, &w.v, &w.gx, &w.gy, &w.gz, &w.gw})
    *a = sc.reals(nbg);
  return w;
}

namespace edges {

Lines::Lines(State& t, shared::ConstGrid db, const BulbGrid& g, const EdgeWork& w)
    : t_(t), db_(db), g_(g), w_(w), iibl_(db.imax), jibl_(db.jmax), iobl_(g.ni), jobl_(g.nj) {
  const ISizes& s = t.isizes;
  top_rows_ = s.jobls(1);
  // The column table.
  const bool wing = t.logics.lwing;
  const int q = wing ? (jibl_ - 3) / 4 : (jibl_ - 1) / 4;
  const int e = wing ? 1 : 0;
  jtop_(1) = jibl_, jtop_(2) = 1;
  jmid_(1) = jibl_ - q, jmid_(2) = q + 1;
  jmid2_(1) = jibl_ - q - e, jmid2_(2) = q + 1 + e;
  jfar_(1) = jibl_ - 2 * q - e, jfar_(2) = 2 * q + 1 + e;
  jbot_ = (jfar_(1) + jfar_(2)) / 2;
}

float Lines::dsibl(int entry) const { return t_.rclust.dsibl((entry - 1) / 4 + 1).flat((entry - 1) % 4 + 1); }

std::span<float> Lines::column(int j) {
  for (int i = 1; i <= iibl_; ++i) w_.x(i) = db_.x(i, j), w_.y(i) = db_.y(i, j), w_.z(i) = db_.z(i, j);
  const std::span<float> s = first(w_.s, iibl_);
  shared::arc3(first(w_.x, iibl_), first(w_.y, iibl_), first(w_.z, iibl_), s);
  shared::arcn(s);
  return s;
}

void Lines::place(std::span<const float> arc, int j, int side, int row, int i1, std::span<const float> targets) {
  const int n = static_cast<int>(targets.size());
  const std::span<float> r = first(w_.r, n);
  shared::intrp0(arc, targets, r);
  const shared::Grid g = g_.grid(side);
  const shared::UV uv = g_.uv(side);
  for (int p = 1; p <= n; ++p) {
    const float rp = r[static_cast<std::size_t>(p - 1)];
    const int i0 = static_cast<int>(std::clamp(rp, 1.0f, static_cast<float>(iibl_ - 1)));
    const float f = rp - static_cast<float>(i0);
    const int i = i1 + p - 1;
    g.x(i, row) = db_.x(i0, j) + f * (db_.x(i0 + 1, j) - db_.x(i0, j));
    g.y(i, row) = db_.y(i0, j) + f * (db_.y(i0 + 1, j) - db_.y(i0, j));
    g.z(i, row) = db_.z(i0, j) + f * (db_.z(i0 + 1, j) - db_.z(i0, j));
    uv.u(i, row) = rp;
    uv.v(i, row) = static_cast<float>(j);
  }
}

void Lines::copy_row(int from_side, int from_row, int to_side, int to_row) {
  const shared::Grid a = g_.grid(from_side), b = g_.grid(to_side);
  const shared::UV ua = g_.uv(from_side), ub = g_.uv(to_side);
  for (int i = 1; i <= iobl_; ++i) {
    b.x(i, to_row) = a.x(i, from_row), b.y(i, to_row) = a.y(i, from_row), b.z(i, to_row) = a.z(i, from_row);
    ub.u(i, to_row) = ua.u(i, from_row), ub.v(i, to_row) = ua.v(i, from_row);
  }
}

std::span<float> Lines::ttop(int k, int i1, int n) const {
  return {w_.ttop.at(i1, k), static_cast<std::size_t>(n)};
}

// The top lines' stations on both sides, row 1.
void Lines::top_lines() {
  for (int k = 1; k <= 2; ++k) {
    const std::span<float> s = column(jtop_(k));
    for (int i = 1; i <= iibl_; ++i) w_.sarc(i, k) = s[static_cast<std::size_t>(i - 1)];
  }
  const ISizes& s = t_.isizes;
  const IConst& c = t_.iconst;
  const auto sarc = [&](int i, int k) { return w_.sarc(i, k); };
  const auto table = [&](int k) { return std::span<const float>(w_.sarc.at(1, k), static_cast<std::size_t>(iibl_)); };
  const auto place_top = [&](int k, int i1, int n) { place(table(k), jtop_(k), k, 1, i1, ttop(k, i1, n)); };
  if (!t_.logics.lkeel || s.iobls(2) == 0) {
    for (int k = 1; k <= 2; ++k) {
      shared::vinkiter(ttop(k, 1, iobl_), 0.0f, 1.0f, dsibl(1), dsibl(10), shared::kTwoSided);
      place_top(k, 1, iobl_);
    }
    return;
  }
  const int i1 = std::max(1, s.iobls(1)), ikt = i1 + s.iobls(2) - 1;
  const int kl = c.iiblkl, kt = c.iiblkt;
  // The keel segment.
  for (int k = 1; k <= 2; ++k) {
    const std::span<float> v = first(w_.v, s.iobls(2));
    shared::vinkiter(v, 0.0f, 1.0f, dsibl(5), dsibl(6), shared::kTwoSided);
    for (int p = 1; p <= s.iobls(2); ++p)
      w_.ttop(i1 + p - 1, k) = sarc(kl, k) + v[static_cast<std::size_t>(p - 1)] * (sarc(kt, k) - sarc(kl, k));
    place_top(k, i1, s.iobls(2));
  }
  // In front of the keel: its spacing at the joint the keel segment's,
  // times the factor.
  if (s.iobls(1) > 0) {
    const float length = 0.5f * ((sarc(kl, 1) - sarc(1, 1)) + (sarc(kl, 2) - sarc(1, 2)));
    const float d = 0.5f * ((w_.ttop(i1 + 1, 1) - w_.ttop(i1, 1)) + (w_.ttop(i1 + 1, 2) - w_.ttop(i1, 2)));
    const float nose = dsibl(1) / length;
    const float joint = d * static_cast<float>(iobl_ - 1) * dsibl(2) / length;
    for (int k = 1; k <= 2; ++k) {
      const std::span<float> v = first(w_.v, s.iobls(1));
      shared::vinkiter(v, 0.0f, 1.0f, nose, joint, shared::kTwoSided);
      for (int p = 1; p <= s.iobls(1); ++p)
        w_.ttop(p, k) = sarc(1, k) + v[static_cast<std::size_t>(p - 1)] * (sarc(kl, k) - sarc(1, k));
      place_top(k, 1, s.iobls(1));
    }
  }
  // Behind the keel.
  if (s.iobls(3) > 0) {
    const float length = 0.5f * (sarc(iibl_, 1) + sarc(iibl_, 2)) - 0.5f * (sarc(kt, 1) + sarc(kt, 2));
    const float d = 0.5f * ((w_.ttop(ikt, 1) - w_.ttop(ikt - 1, 1)) + (w_.ttop(ikt, 2) - w_.ttop(ikt - 1, 2)));
    const float joint = d * static_cast<float>(iobl_ - 1) * dsibl(9) / length;
    const float tail = dsibl(10) / length;
    for (int k = 1; k <= 2; ++k) {
      const std::span<float> v = first(w_.v, s.iobls(3));
      shared::vinkiter(v, 0.0f, 1.0f, joint, tail, shared::kTwoSided);
      for (int p = 1; p <= s.iobls(3); ++p)
        w_.ttop(ikt + p - 1, k) = sarc(kt, k) + v[static_cast<std::size_t>(p - 1)] * (sarc(iibl_, k) - sarc(kt, k));
      place_top(k, ikt, s.iobls(3));
    }
  }
}

// The blended stations of side k's mid line: 0.75 its own top line, 0.25
// the other's, the ends at 0 and 1.
void Lines::blended(int k) {
  w_.tline(1) = 0.0f;
  for (int i = 2; i <= iobl_ - 1; ++i) w_.tline(i) = 0.75f * w_.ttop(i, k) + 0.25f * w_.ttop(i, 3 - k);
  w_.tline(iobl_) = 1.0f;
}

void Lines::mid_lines() {
  for (int k = 1; k <= 2; ++k) {
    const std::span<float> s = column(jmid_(k));
    blended(k);
    place(s, jmid_(k), k, top_rows_, 1, first(w_.tline, iobl_));
    copy_row(k, top_rows_, k, top_rows_ + 1);
  }
}

void Lines::bottom_line() {
  const std::span<float> s = column(jbot_);
  w_.tline(1) = 0.0f;
  for (int i = 2; i <= iobl_ - 1; ++i) w_.tline(i) = 0.5f * (w_.ttop(i, 1) + w_.ttop(i, 2));
  w_.tline(iobl_) = 1.0f;
  place(s, jbot_, 1, jobl_, 1, first(w_.tline, iobl_));
  copy_row(1, jobl_, 2, jobl_);
}

// The nose (database station 1, grid column 1) and tail (iibl, iobl)
// sections of each band: a two-sided distribution along the section, or
// an even straight line where the section closes to a point.
void Lines::section_lines() {
  const auto point = [&](int i, int j) { return shared::Vec3{db_.x(i, j), db_.y(i, j), db_.z(i, j)}; };
  const shared::Vec3 nose = 0.5f * (point(1, 1) + point(1, jibl_));
  const shared::Vec3 tail = 0.5f * (point(iibl_, 1) + point(iibl_, jibl_));
  const float tolerance = 5.0e-5f * shared::distance(tail, nose);
  const ISizes& s = t_.isizes;
  for (const int id : {1, iibl_}) {
    const int col = id == 1 ? 1 : iobl_;
    const int at = id == 1 ? 0 : 2;  // the band's spacings at the nose or the tail
    for (int k = 1; k <= 2; ++k) {
      const shared::Grid g = g_.grid(k);
      const shared::UV uv = g_.uv(k);
      for (int b = 1; b <= 2; ++b) {
        const int ja = b == 1 ? jtop_(k) : jmid2_(k);
        const int je = b == 1 ? jmid_(k) : jfar_(k);
        const int row0 = b == 1 ? 1 : top_rows_ + 1;
        const int rows = s.jobls(b);
        const int step = k == 1 ? -1 : 1;
        const int n = std::abs(je - ja) + 1;
        for (int p = 1; p <= n; ++p) {
          const int j = ja + step * (p - 1);
          w_.x(p) = db_.x(id, j), w_.y(p) = db_.y(id, j), w_.z(p) = db_.z(id, j);
          w_.w(p) = static_cast<float>(j);
        }
        const std::span<float> arc = first(w_.s, n);
        shared::arc3(first(w_.x, n), first(w_.y, n), first(w_.z, n), arc);
        if (arc[static_cast<std::size_t>(n - 1)] >= tolerance) {
          shared::arcn(arc);
          const Quad<float>& ds = t_.rclust.dsjbl(b);
          const std::span<float> tt = first(w_.tline, rows);
          shared::vinkiter(tt, 0.0f, 1.0f, ds.flat(at + 1), ds.flat(at + 2), shared::kTwoSided);
          shared::intrp4(arc, first(w_.x, n), first(w_.y, n), first(w_.z, n), first(w_.w, n), tt, first(w_.gx, rows),
                         first(w_.gy, rows), first(w_.gz, rows), first(w_.gw, rows));
          for (int p = 1; p <= rows; ++p) {
            const int row = row0 + p - 1;
            g.x(col, row) = w_.gx(p), g.y(col, row) = w_.gy(p), g.z(col, row) = w_.gz(p);
            uv.u(col, row) = static_cast<float>(id);
            uv.v(col, row) = w_.gw(p);
          }
          continue;
        }
        const shared::Vec3 pa{w_.x(1), w_.y(1), w_.z(1)}, pe{w_.x(n), w_.y(n), w_.z(n)};
        for (int p = 0; p <= rows - 1; ++p) {
          const float f = static_cast<float>(p) / static_cast<float>(rows - 1);
          const int row = row0 + p;
          g.x(col, row) = pa.x + f * (pe.x - pa.x);
          g.y(col, row) = pa.y + f * (pe.y - pa.y);
          g.z(col, row) = pa.z + f * (pe.z - pa.z);
          uv.u(col, row) = static_cast<float>(id);
          uv.v(col, row) = static_cast<float>(ja) + f * static_cast<float>(je - ja);
        }
      }
    }
  }
}

Step Lines::run() {
  top_lines();
  if (t_.logics.lwing) {
    for (int k = 1; k <= 2; ++k)
      if (wing_root(k) == Step::failed) return Step::failed;
  } else {
    mid_lines();
  }
  bottom_line();
  section_lines();
  return Step::done;
}

}  // namespace edges

Step bulbedge(State& t, shared::ConstGrid db, const BulbGrid& g, const EdgeWork& w) {
  return edges::Lines(t, db, g, w).run();
}

}  // namespace tornev::bulbpanel
