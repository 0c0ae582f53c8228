// Face distances of every body panel along its two grid lines, and the three
// passes of the central-stencil builder: free-surface panels seeing only
// free-surface neighbours (with their grid metric), free-surface panels
// again over all their neighbours (metric kept), configuration panels.
#include <cmath>

#include "phases.hpp"
#include "shared/timers.hpp"
#include "stencils/stencils.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {

using stencils::half_length;

Vec3 side_midpoint(const State& s, int k, int side) {
  return {s.pans.xedg(k, side), s.pans.yedg(k, side), s.pans.zedg(k, side)};
}

// The distance from the control point of panel k to side s along the grid
// line. Free-surface panels split the centre distance to the neighbour in
// proportion to the two half-lengths; configuration panels add half the gap
// between the two side midpoints to their own half-length.
float distance_to_side(State& s, int k, int side, int kn, int sn) {
  const float h = half_length(s, k, side);
  if (kn < 1) return h;
  const int m = std::abs(sn);
  const float hn = half_length(s, kn, m);
  Vec3 e = side_midpoint(s, kn, m);
  if (s.plpplq.vsym(k, side) < 0.0f) e.y = 2.0f * s.case_.ysym - e.y;
  if (s.plpplq.wgpr(k, side) < 0.0f) e.z = -e.z;
  const float d1 = length(side_midpoint(s, k, side) - e);
  if (k > s.nets.kpfs) return h + 0.5f * d1;
  const Vec3 c{s.pans.xc(k), s.pans.yc(k), s.pans.zc(k)};
  const Vec3 nab{s.plpplq.xnab(k, side), s.plpplq.ynab(k, side), s.plpplq.znab(k, side)};
  const float d2 = length(c - nab);
  if (hn + h == 0.0f) {
    shared::stop_with(s.out, "(a,i6)", "error in centralv, panels of zero length at side of panel ", k);
  }
  const float t = 0.25f * (d1 + hn + d2 + h);
  return 2.0f * t * h / (hn + h);
}

void set_face_distances(State& s, int kp1, int kp2, const I2& nabpan, const I2& nabsid) {
  for (int k = kp1; k <= kp2; ++k)
    for (int side = 1; side <= 4; ++side)
      stencils::face_distances(s, side)(k) =
          distance_to_side(s, k, side, nabpan(k, side), nabsid(k, side));
}

// The velocity neighbours of panels kp1..kp2 into the working tables; with
// only_fs a neighbour that is no free-surface panel is cut (no panel, side
// -s), so that the free-surface metric sees the free surface alone.
void copy_neighbours(const State& s, int kp1, int kp2, bool only_fs, I2& nabpan, I2& nabsid) {
  for (int side = 1; side <= 4; ++side)
    for (int k = kp1; k <= kp2; ++k) {
      const bool cut = only_fs && s.nabors.nvlpan(k, side) > s.nets.kpfs;
      nabpan(k, side) = cut ? 0 : s.nabors.nvlpan(k, side);
      nabsid(k, side) = cut ? -side : s.nabors.nvlsid(k, side);
    }
}

}  // namespace

void centralv(State& s) {
  const float t0 = shared::timers();
  const auto& n = s.nets;
  I2 nabpan, nabsid;
  nabpan.allocate(n.nsing, 4);
  nabsid.allocate(n.nsing, 4);
  copy_neighbours(s, n.kpfs1, n.kpfs2, true, nabpan, nabsid);
  copy_neighbours(s, n.kpcfg1, n.kpcfg2, false, nabpan, nabsid);

  set_face_distances(s, 1, n.kpfs, nabpan, nabsid);
  stencils::centrald(s, 1, n.kpfs, nabpan, nabsid, 1);

  copy_neighbours(s, n.kpfs1, n.kpfs2, false, nabpan, nabsid);
  set_face_distances(s, 1, n.kpfs, nabpan, nabsid);
  set_face_distances(s, n.kpcfg1, n.kpcfg2, nabpan, nabsid);
  stencils::centrald(s, 1, n.kpfs, nabpan, nabsid, 0);
  stencils::centrald(s, n.kpcfg1, n.kpcfg2, nabpan, nabsid, 1);

  const float t1 = shared::timers();
  shared::run_time(s.out, "centralv", t0, t1);
}

}  // namespace vaskor
