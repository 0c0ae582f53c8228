// The iteration of a side edge: each pass sets a target spacing per side
// (the base spacing, pulled toward the first one over the stretch where
// the edge passes the rudder, relaxed and smoothed), maps it onto the edge
// points' parameters and moves them along their paths, until the mapped
// parameters meet the base distribution or the pass limit is passed; then
// the edge goes into the grid.
#include <algorithm>
#include <cmath>
#include <span>

#include "surface/freesurface_edges/side_edge.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"

namespace tornev::fs {

void SideEdge::iterate() {
  iterio_ = 0;
  itermx_ = 10 * jofs_;
  omegae_ = 1.0f;
  const shared::ConstGrid& f = tw_.foil;
  for (;;) {
    ++iterio_;
    if (iterio_ > itermx_)
      t_.out.write("(1x,a,a,i5,a,i5)", t_.case_name(), ": warning in " + std::string(tw_.name) + " ... iterio=",
                   iterio_, " > itermx=", itermx_);
    if (iterio_ > 1) omegae_ = 0.5f;
    float xleedg = 0, xteedg = 0;
    if (tw_.flag) {
      const int n = f.imax;
      const float xledb = f.x((n + 1) / 2, 1), xtedb = 0.5f * (f.x(1, 1) + f.x(n, 1));
      // Behind the stern the edge meets the leading edge first, ahead of
      // the bow the trailing edge.
      if (tw_.aft) {
        xleedg = end_x(w_.ile, xledb, true, tw_.le_warning);
        xteedg = end_x(w_.ite, xtedb, false, tw_.te_warning);
      } else {
        xteedg = end_x(w_.ite, xtedb, true, tw_.te_warning);
        xleedg = end_x(w_.ile, xledb, false, tw_.le_warning);
      }
    }
    targets(xleedg, xteedg);
    smooth();
    if (converged()) break;
    place();
  }
  store();
}

// The x at which the edge points pass a rudder end (its index array idx
// on the paths): where the line through the edge points' mean x of two
// neighbouring grid lines crosses the line through the end's x on their
// paths. The pair is the first line whose point lies beyond the end on
// both faces and the one before it (first), or the last line whose point
// lies before it on both faces and the one after it. Without such a pair,
// or without the end on the first line's paths, the end's x at the root.
float SideEdge::end_x(shared::View2<std::int32_t> idx, float fallback, bool first, std::string_view warning) const {
  if (!(idx(1, 1) >= 1 && idx(1, 2) >= 1)) return fallback;
  auto on_both = [&](int j) { return idx(j, 1) >= 1 && idx(j, 2) >= 1; };
  auto beyond = [&](int j) {
    return w_.sp(idx(j, 1), j, 1) < w_.sc(j) && w_.sp(idx(j, 2), j, 2) < w_.sc(j);
  };
  auto before = [&](int j) {
    return w_.sp(idx(j, 1), j, 1) > w_.sc(j) && w_.sp(idx(j, 2), j, 2) > w_.sc(j);
  };
  int a = 0;
  if (first) {
    for (int j = 2; j <= jofs_ && a == 0; ++j)
      if (!on_both(j) || beyond(j)) a = j - 1;
  } else {
    for (int j = jofs_ - 1; j >= 1 && a == 0; --j)
      if (on_both(j) && before(j)) a = j;
  }
  if (a == 0) return fallback;
  const int b = a + 1;
  auto u = [&](int j) { return w_.xm(j); };
  auto v = [&](int j) {
    return idx(j, 1) > 0 && idx(j, 2) > 0 ? 0.5f * (w_.xp(idx(j, 1), j, 1) + w_.xp(idx(j, 2), j, 2)) : fallback;
  };
  const float den = (u(b) - u(a)) - (v(b) - v(a));
  if (std::fabs(den) > 0.0f) return (u(b) * v(a) - v(b) * u(a)) / den;
  t_.out.write("(1x,2a)", t_.case_name(), ": warning in " + std::string(tw_.name) + " ... " + std::string(warning));
  return fallback;
}

// The target spacing dsc of every segment, relaxed from the last pass.
void SideEdge::targets(float xleedg, float xteedg) {
  const float first = w_.sb(2) - w_.sb(1);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= jofs_ - 1; ++j) {
      // The share of the segment's x-extent within the rudder widened by
      // its length on either side.
      float w = 0.0f;
      if (tw_.flag) {
        const float lr = xteedg - xleedg;
        const float lo = std::min(w_.xedp(j, k), w_.xedp(j + 1, k)), hi = std::max(w_.xedp(j, k), w_.xedp(j + 1, k));
        const float from = xleedg - lr, to = xteedg + lr;
        if (hi > lo)
          w = std::min(1.0f, std::max(0.0f, std::min(hi, to) - std::max(lo, from)) / (hi - lo));
        else
          w = from <= lo && lo <= to ? 1.0f : 0.0f;
      }
      float d = w_.dsb(j, k);
      if (j == 1 || j == jofs_ - 1)
        w = 1.0f;
      else
        d = w_.dsb(j, k) + w * (std::min(w_.dsb(j, k), first) - w_.dsb(j, k));
      const float c = w_.se(j + 1, k) - w_.se(j, k);
      if (d < c) d = d * (w * d / c + 1.0f - w);
      w_.dsc(j, k) = w_.dsc(j, k) + omegae_ * (d - w_.dsc(j, k));
    }
}

// dsm: the deviation of dsc from the base spacing, smoothed by three
// sweeps of (1/4, 1/2, 1/4) over the inner segments, back on the base.
void SideEdge::smooth() {
  for (int k = 1; k <= 2; ++k) {
    for (int j = 1; j <= jofs_ - 1; ++j) w_.dsm(j, k) = w_.dsc(j, k) - w_.dsb(j, k);
    for (int sweep = 0; sweep < 3; ++sweep) {
      for (int j = 2; j <= jofs_ - 2; ++j)
        w_.wk(j, k) = ((w_.dsm(j - 1, k) + w_.dsm(j + 1, k)) * 0.5f + w_.dsm(j, k)) * 0.5f;
      for (int j = 2; j <= jofs_ - 2; ++j) w_.dsm(j, k) = w_.wk(j, k);
    }
    for (int j = 1; j <= jofs_ - 1; ++j) w_.dsm(j, k) = w_.dsm(j, k) + w_.dsb(j, k);
  }
}

// The mapped parameters sv: the edge's arc length less the running sum of
// the targets' excess over the base spacing, normalised and taken as the
// mean of the sides. True when they meet sb, or when the pass limit has
// been passed; otherwise the new parameters sc, by inverse interpolation
// of the base values.
bool SideEdge::converged() {
  const auto n = static_cast<std::size_t>(jofs_);
  for (int k = 1; k <= 2; ++k) {
    for (int j = 1; j <= jofs_; ++j) w_.sv(j, k) = w_.se(j, k);
    for (int q = 1; q <= jofs_ - 1; ++q) {
      const float d = w_.dsb(q, k) - w_.dsm(q, k);
      for (int j = q + 1; j <= jofs_; ++j) w_.sv(j, k) = w_.sv(j, k) + d;
    }
    shared::arcn(std::span<float>(w_.sv.at(1, k), n));
  }
  for (int j = 1; j <= jofs_; ++j) w_.sv(j, 1) = w_.sv(j, 2) = 0.5f * (w_.sv(j, 1) + w_.sv(j, 2));
  if (iterio_ > itermx_) return true;
  bool done = true;
  for (int k = 1; k <= 2 && done; ++k)
    for (int j = 2; j <= jofs_ - 1 && done; ++j)
      if (!(std::fabs(w_.sv(j, k) - w_.sb(j)) <= 1.0e-6f)) done = false;
  if (done) return true;
  const std::span<const float> sc(w_.sc.data(), n), sb(w_.sb.data(), n);
  for (int k = 1; k <= 2; ++k)
    shared::intrp1(std::span<const float>(w_.sv.at(1, k), n), sc, sb, std::span<float>(w_.wk.at(1, k), n));
  for (int j = 1; j <= jofs_; ++j) w_.sc(j) = 0.5f * (w_.wk(j, 1) + w_.wk(j, 2));
  return false;
}

void SideEdge::store() {
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j <= jofs_ - 1; ++j) {
      g_.x(tw_.ie, j, k) = w_.xedp(j, k);
      g_.y(tw_.ie, j, k) = w_.yedp(j, k);
      g_.z(tw_.ie, j, k) = w_.zedp(j, k);
    }
}

}  // namespace tornev::fs
