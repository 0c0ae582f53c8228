// The side edges fsimin and fsimax: their set-up, the base distribution of
// the points along the edge and their placement on the paths.
#include "surface/freesurface_edges/side_edge.hpp"

#include <cmath>
#include <span>

#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/vink.hpp"
#include "work/grids.hpp"

namespace tornev::fs {

SideEdge::SideEdge(State& t, const Twin& twin, Surface g, Waterline wl, Vertical v, EdgeWork w)
    : t_(t), tw_(twin), g_(g), wl_(wl), v_(v), w_(w), jofs_(g.nj), iohl_(wl.n),
      m_(static_cast<int>(w.xr.extent(1))), off_(0.0f - t.rconst.xlboat * 1.0e6f) {}

Step SideEdge::fail(std::string_view text) { return edge_failure(t_, tw_.name, text); }

Step SideEdge::run() {
  auto mean = [&](int j, shared::View<float, 3> a) { return 0.5f * (a(tw_.ie, j, 1) + a(tw_.ie, j, 2)); };
  p1_ = {mean(1, g_.x), mean(1, g_.y), mean(1, g_.z)};
  pn_ = {mean(jofs_, g_.x), mean(jofs_, g_.y), mean(jofs_, g_.z)};
  if (paths() == Step::failed || base() == Step::failed) return Step::failed;
  place();
  iterate();
  return Step::done;
}

// The parameters sb of the edge points: first spacing half the mean i
// spacing of a grid one boat length long times the waterline factor, as a
// fraction of the edge's chord; the last one the outer factor times the
// even spacing, limited to three times the first.
Step SideEdge::base() {
  const float dx = pn_.x - p1_.x, dy = pn_.y - p1_.y, dz = pn_.z - p1_.z;
  const float chord = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (!(chord > 0.0f)) return fail("the two ends of the edge coincide");
  const float j1 = static_cast<float>(jofs_ - 1);
  const float ds1 = 0.5f * (t_.rconst.xlboat / static_cast<float>(g_.ni - 1)) * (j1 * tw_.r1) / chord;
  const float u = 3.0f * j1 * ds1;
  const float ds2 = 3.0f * (u != 0.0f ? std::tanh(1.0f / u) : 1.0f) * tw_.r2;
  shared::vinkiter(std::span<float>(w_.sb.data(), static_cast<std::size_t>(jofs_)), 0.0f, 1.0f, ds1, ds2,
                   shared::kTwoSided);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= jofs_ - 1; ++j) w_.dsb(j, k) = w_.dsc(j, k) = w_.sb(j + 1) - w_.sb(j);
  for (int j = 1; j <= jofs_; ++j) w_.sc(j) = w_.sb(j);
  return Step::done;
}

// Edge point j of each side on its path at sc(j), with its rudder
// station: the station of the rudder point it lies between or on, or the
// mark of a point off the rudder; then the edge's arc length and mean x.
void SideEdge::place() {
  for (int k = 1; k <= 2; ++k) {
    w_.xedp(1, k) = g_.x(tw_.ie, 1, k);
    w_.yedp(1, k) = g_.y(tw_.ie, 1, k);
    w_.zedp(1, k) = g_.z(tw_.ie, 1, k);
    tw_.stations(1, k) = w_.tp(1, 1, k);
    for (int j = 2; j <= jofs_ - 1; ++j) {
      const int np = w_.np(j, k);
      auto path = [&](shared::View<float, 3> a) { return std::span<const float>(a.at(1, j, k), static_cast<std::size_t>(np)); };
      auto one = [](float& v) { return std::span<float>(&v, 1); };
      const float sc = w_.sc(j);
      shared::intrp4(path(w_.sp), path(w_.xp), path(w_.yp), path(w_.zp), path(w_.tp), std::span<const float>(&sc, 1),
                     one(w_.xedp(j, k)), one(w_.yedp(j, k)), one(w_.zedp(j, k)), one(tw_.stations(j, k)));
      for (int l = 1; l <= np - 1; ++l) {
        const float sa = w_.sp(l, j, k), sb = w_.sp(l + 1, j, k);
        if (!(sa <= sc && sc <= sb) || !(w_.tp(l, j, k) < 1.0f || w_.tp(l + 1, j, k) < 1.0f)) continue;
        tw_.stations(j, k) = sc == sa ? w_.tp(l, j, k) : sc == sb ? w_.tp(l + 1, j, k) : off_;
        break;
      }
    }
    w_.xedp(jofs_, k) = g_.x(tw_.ie, jofs_, k);
    w_.yedp(jofs_, k) = g_.y(tw_.ie, jofs_, k);
    w_.zedp(jofs_, k) = g_.z(tw_.ie, jofs_, k);
    tw_.stations(jofs_, k) = w_.tp(w_.np(jofs_, k), jofs_, k);
    const auto n = static_cast<std::size_t>(jofs_);
    shared::arc3(std::span<const float>(w_.xedp.at(1, k), n), std::span<const float>(w_.yedp.at(1, k), n),
                 std::span<const float>(w_.zedp.at(1, k), n), std::span<float>(w_.se.at(1, k), n));
    shared::arcn(std::span<float>(w_.se.at(1, k), n));
  }
  for (int j = 1; j <= jofs_; ++j) w_.xm(j) = 0.5f * (w_.xedp(j, 1) + w_.xedp(j, 2));
}

EdgeWork edge_work(Scratch& sc, int jofs, int iohl, int m) {
  const int l = m + 2;
  EdgeWork w;
  w.xp = sc.reals(l, jofs, 2);
  w.yp = sc.reals(l, jofs, 2);
  w.zp = sc.reals(l, jofs, 2);
  w.sp = sc.reals(l, jofs, 2);
  w.tp = sc.reals(l, jofs, 2);
  w.np = sc.ints(jofs, 2);
  w.ile = sc.ints(jofs, 2);
  w.ite = sc.ints(jofs, 2);
  w.xh = sc.reals(2 * iohl);
  w.zh = sc.reals(2 * iohl);
  w.th = sc.reals(2 * iohl);
  w.xr = sc.reals(m, 2);
  w.yr = sc.reals(m, 2);
  w.zr = sc.reals(m, 2);
  w.tr = sc.reals(m, 2);
  w.sb = sc.reals(jofs);
  w.sc = sc.reals(jofs);
  w.xedp = sc.reals(jofs, 2);
  w.yedp = sc.reals(jofs, 2);
  w.zedp = sc.reals(jofs, 2);
  w.xm = sc.reals(jofs);
  w.se = sc.reals(jofs, 2);
  w.dsb = sc.reals(jofs, 2);
  w.dsc = sc.reals(jofs, 2);
  w.dsm = sc.reals(jofs, 2);
  w.wk = sc.reals(jofs, 2);
  w.sv = sc.reals(jofs, 2);
  // Six columns of jofs words more that the edges' memory test has always
  // counted, so that a case needs the work memory it always needed.
  sc.reals(6 * jofs);
  return w;
}

namespace {

// Routed only uncanted, with a face of two stations and two span rows.
bool routed(bool flag, float cant, int n, int span) {
  return flag && std::fabs(cant) <= 1.0e-6f && (n + 1) / 2 >= 2 && span >= 2;
}

}  // namespace

Step fsimin(State& t, Surface g, Waterline wl, Vertical v, EdgeWork w) {
  const ISizes& s = t.isizes;
  const bool flag = t.logics.lrudr;
  const Twin twin{"fsimin",
                  true,
                  1,
                  flag,
                  routed(flag, t.rcants.rudr.cant, s.iird, s.jird),
                  side_grid(t, {ptr::mxcrdb, ptr::mycrdb, ptr::mzcrdb}, 1, s.iird, s.jird),
                  t.rclust.dsjfs(1, 1),
                  t.rclust.dsjfs(2, 1),
                  t.reals(ptr::mtofsrd.side(1), s.jofs, 2),
                  "could not locate rudder le",
                  "could not locate rudder te"};
  return SideEdge(t, twin, g, wl, v, w).run();
}

Step fsimax(State& t, Surface g, Waterline wl, Vertical v, EdgeWork w) {
  const ISizes& s = t.isizes;
  const bool flag = t.logics.lfrud;
  const Twin twin{"fsimax",
                  false,
                  s.iofs,
                  flag,
                  routed(flag, t.rcants.frud.cant, s.iifr, s.jifr),
                  side_grid(t, {ptr::mxcfdb, ptr::mycfdb, ptr::mzcfdb}, 1, s.iifr, s.jifr),
                  t.rclust.dsjfs(1, 2),
                  t.rclust.dsjfs(2, 2),
                  t.reals(ptr::mtofsfr.side(1), s.jofs, 2),
                  "could not locate fwd rudder le",
                  "could not locate fwd rudder te"};
  return SideEdge(t, twin, g, wl, v, w).run();
}

}  // namespace tornev::fs
