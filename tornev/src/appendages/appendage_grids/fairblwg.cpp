// One side's bulb and wing halves faired against each other: on every chord
// station of the wing the upper and lower root points move out along their
// spanwise lines to one spanwise position, measured in a frame turned about
// the x axis so that its z axis points from the root toward the lines'
// quarter span; the bulb's sections between the root's stations follow the
// moved root along its junction lines.
#include <algorithm>
#include <cmath>
#include <span>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"

namespace tornev::appendage {

FairWork fair_work(Scratch& sc, int n) {
  FairWork w;
  for (Line* l : {&w.pu, &w.pl, &w.nu, &w.nl, &w.du, &w.dl, &w.ju, &w.jl, &w.ku, &w.kl, &w.poly, &w.out})
    *l = {sc.reals(n), sc.reals(n), sc.reals(n)};
  for (shared::View1<float>* a : {&w.su, &w.sl, &w.tu, &w.tl, &w.sigu, &w.sigl, &w.uu, &w.ul, &w.s, &w.t})
    *a = sc.reals(n);
  return w;
}

namespace {

std::span<float> first(const shared::View1<float>& v, int n) { return {v.data(), static_cast<std::size_t>(n)}; }

// A vector in the frame of a chord station and back: its (y, z) turned
// about the x axis by -theta0 and +theta0; a point within 1.0e-6 of the
// axis gets the angle 0.
struct Frame {
  shared::Vec3 c;
  float theta0 = 0;

  static void polar(float dy, float dz, float& r, float& theta) {
    r = std::sqrt(dy * dy + dz * dz);
    theta = r > 1.0e-6f ? std::atan2(dy, dz) : 0.0f;
  }
  shared::Vec3 into(shared::Vec3 p) const {
    float r, theta;
    polar(p.y - c.y, p.z - c.z, r, theta);
    return {p.x - c.x, r * std::sin(theta - theta0), r * std::cos(theta - theta0)};
  }
  // A frame vector's (y, z) turned back; x as it is.
  shared::Vec3 turned_back(shared::Vec3 d) const {
    float r, theta;
    polar(d.y, d.z, r, theta);
    return {d.x, r * std::sin(theta + theta0), r * std::cos(theta + theta0)};
  }
};

class Fairing {
 public:
  Fairing(const FairSide& s, const FairWork& w)
      : s_(s), w_(w), lw_((s.wing.imax + 1) / 2), m_(s.wing.jmax), n_(s.bulb.jmax) {}

  void run() {
    root_section();
    for (int k = 1; k <= lw_; ++k) chord_station(k);
    bulb_sections();
  }

 private:
  // The normalised arc length of the first n points of a line.
  void arc(const Line& l, const shared::View1<float>& s, int n) const {
    shared::arc3(first(l.x, n), first(l.y, n), first(l.z, n), first(s, n));
    shared::arcn(first(s, n));
  }
  // The points of a line at parameters t (its parameters s), end segments
  // extrapolated.
  static void at(const Line& l, std::span<const float> s, std::span<const float> t, const Line& out) {
    const int n = static_cast<int>(s.size()), q = static_cast<int>(t.size());
    shared::intrp3(s, first(l.x, n), first(l.y, n), first(l.z, n), t, first(out.x, q), first(out.y, q),
                   first(out.z, q));
  }

  // A. The root section's upper (leading edge to i = iiwg) and lower
  // (leading edge to i = 1) curves, as the wing was on entry.
  void root_section() {
    const shared::Grid& g = s_.wing;
    for (int k = 1; k <= lw_; ++k) {
      const int iu = lw_ + k - 1, il = lw_ - k + 1;
      w_.pu.x(k) = g.x(iu, 1), w_.pu.y(k) = g.y(iu, 1), w_.pu.z(k) = g.z(iu, 1);
      w_.pl.x(k) = g.x(il, 1), w_.pl.y(k) = g.y(il, 1), w_.pl.z(k) = g.z(il, 1);
    }
    arc(w_.pu, w_.sigu, lw_);
    arc(w_.pl, w_.sigl, lw_);
  }

  // B. One chord station: the root points of its upper line iu and lower
  // line il moved out to a common frame z, the lines' inner points with
  // them, the shifts kept for the bulb.
  void chord_station(int k) {
    const shared::Grid& g = s_.wing;
    const int iu = lw_ + k - 1, il = lw_ - k + 1, m = m_;
    for (int j = 1; j <= m; ++j) {
      w_.pu.x(j) = g.x(iu, j), w_.pu.y(j) = g.y(iu, j), w_.pu.z(j) = g.z(iu, j);
      w_.pl.x(j) = g.x(il, j), w_.pl.y(j) = g.y(il, j), w_.pl.z(j) = g.z(il, j);
    }
    arc(w_.pu, w_.su, m);
    arc(w_.pl, w_.sl, m);
    const float quarter[1] = {0.25f};
    at(w_.pu, first(w_.su, m), quarter, w_.nu);
    at(w_.pl, first(w_.sl, m), quarter, w_.nl);
    const shared::Vec3 qu{w_.nu.x(1), w_.nu.y(1), w_.nu.z(1)}, ql{w_.nl.x(1), w_.nl.y(1), w_.nl.z(1)};
    Frame f;
    f.c = 0.5f * (point(w_.pu, 1) + point(w_.pl, 1));
    f.theta0 = std::atan2(0.5f * (qu.y + ql.y) - f.c.y, 0.5f * (qu.z + ql.z) - f.c.z);
    for (const Line* l : {&w_.pu, &w_.pl})
      for (int j = 1; j <= m; ++j) set(*l, j, f.into(point(*l, j)));
    const float zq = std::max(w_.pu.z(1), w_.pl.z(1));
    moved(w_.pu, w_.su, w_.tu, w_.nu, zq);
    moved(w_.pl, w_.sl, w_.tl, w_.nl, zq);
    set(w_.du, k, f.turned_back(point(w_.nu, 1) - point(w_.pu, 1)));
    set(w_.dl, k, f.turned_back(point(w_.nl, 1) - point(w_.pl, 1)));
    const auto write = [&](const Line& n, int i) {
      for (int j = 1; j <= m - 1; ++j) {
        const shared::Vec3 p = f.c + f.turned_back(point(n, j));
        g.x(i, j) = p.x, g.y(i, j) = p.y, g.z(i, j) = p.z;
      }
    };
    if (lw_ < iu && iu < g.imax) write(w_.nu, iu);
    if (1 < il && il < lw_) write(w_.nl, il);
  }

  // A line in the frame with its parameters s: its root moved out along it
  // to frame z = zq, its tip kept, its points at their relative spacing.
  void moved(const Line& l, const shared::View1<float>& s, const shared::View1<float>& t, const Line& out,
             float zq) const {
    const int m = m_;
    float sq = 0.0f;
    const float query[1] = {zq};
    shared::intrp1(first(l.z, m), first(s, m), query, std::span<float>(&sq, 1));
    for (int j = 1; j <= m; ++j) t(j) = sq + (1.0f - sq) * s(j);
    at(l, first(s, m), first(t, m), out);
  }

  // C and D. The shifts along the bulb's junction lines, proportional in
  // arc length to the root's, and the bulb sections between the root's
  // stations stretched to the shifted junction points.
  void bulb_sections() {
    const shared::Grid& b = s_.bulb;
    const int ile = s_.ile, ite = s_.ite, ns = ite - ile + 1;
    for (int k = 1; k <= ns; ++k) {
      const int i = ile + k - 1;
      set(w_.ju, k, {b.x(i, s_.jbu), b.y(i, s_.jbu), b.z(i, s_.jbu)});
      set(w_.jl, k, {b.x(i, s_.jbl), b.y(i, s_.jbl), b.z(i, s_.jbl)});
    }
    arc(w_.ju, w_.uu, ns);
    arc(w_.jl, w_.ul, ns);
    at(w_.du, first(w_.sigu, lw_), first(w_.uu, ns), w_.ku);
    at(w_.dl, first(w_.sigl, lw_), first(w_.ul, ns), w_.kl);
    for (int i = ile + 1; i <= ite - 1; ++i) {
      const int k = i - ile + 1;
      upper(i, point(w_.ku, k));
      lower(i, point(w_.kl, k));
    }
  }

  // The upper part b(i, 1 .. jbu) extended by its shifted junction point.
  void upper(int i, shared::Vec3 shift) {
    const shared::Grid& b = s_.bulb;
    const int jbu = s_.jbu, np = jbu + 1;
    for (int j = 1; j <= jbu; ++j) set(w_.poly, j, {b.x(i, j), b.y(i, j), b.z(i, j)});
    set(w_.poly, np, point(w_.poly, jbu) + shift);
    arc(w_.poly, w_.s, np);
    if (!(w_.s(jbu) < w_.s(np)) || jbu < 2 || !(w_.s(jbu) > w_.s(1))) return;
    for (int j = 2; j <= jbu; ++j) w_.t(j - 1) = (w_.s(j) - w_.s(1)) / (w_.s(jbu) - w_.s(1));
    at(w_.poly, first(w_.s, np), first(w_.t, jbu - 1), w_.out);
    for (int j = 2; j <= jbu; ++j) b.x(i, j) = w_.out.x(j - 1), b.y(i, j) = w_.out.y(j - 1), b.z(i, j) = w_.out.z(j - 1);
  }

  // The lower part b(i, jbl .. n) led by its shifted junction point; the
  // centre column n stays.
  void lower(int i, shared::Vec3 shift) {
    const shared::Grid& b = s_.bulb;
    const int jbl = s_.jbl, n = n_, np = n - jbl + 2;
    set(w_.poly, 1, shared::Vec3{b.x(i, jbl), b.y(i, jbl), b.z(i, jbl)} + shift);
    for (int j = jbl; j <= n; ++j) set(w_.poly, j - jbl + 2, {b.x(i, j), b.y(i, j), b.z(i, j)});
    arc(w_.poly, w_.s, np);
    const int moved = n - jbl;  // the columns jbl .. n - 1
    if (!(w_.s(1) < w_.s(2)) || moved < 1 || !(w_.s(np) > w_.s(2))) return;
    for (int e = 1; e <= moved; ++e) w_.t(e) = (w_.s(e + 1) - w_.s(2)) / (w_.s(np) - w_.s(2));
    at(w_.poly, first(w_.s, np), first(w_.t, moved), w_.out);
    for (int e = 1; e <= moved; ++e) {
      const int j = jbl + e - 1;
      b.x(i, j) = w_.out.x(e), b.y(i, j) = w_.out.y(e), b.z(i, j) = w_.out.z(e);
    }
  }

  static shared::Vec3 point(const Line& l, int k) { return {l.x(k), l.y(k), l.z(k)}; }
  static void set(const Line& l, int k, shared::Vec3 p) { l.x(k) = p.x, l.y(k) = p.y, l.z(k) = p.z; }

  const FairSide& s_;
  const FairWork& w_;
  int lw_, m_, n_;
};

}  // namespace

void fairblwg(const FairSide& s, const FairWork& w) { Fairing(s, w).run(); }

}  // namespace tornev::appendage
