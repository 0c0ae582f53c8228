// Target angles and first-cell spacings of the grid lines at the four
// edges, each edge by its own angle and spacing modes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "edges.hpp"
#include "shared/grape.hpp"

namespace shared {

namespace {

using grid_detail::EdgeLine;
using grid_detail::V3;

// The rule and cross_len are references, so both must outlive the Edge; cross_len is read only for
// spacing mode 3 and may be empty otherwise.
struct Edge {
  const TargetRule& rule;
  EdgeLine line;
  View1<const float> sigma;  // normalised arc length along the edge
  View1<float> angle, delta;  // the edge's target columns
  const std::vector<float>& cross_len;  // length of the crossing grid line at each edge point
};

float hpi() { return 0.5f * std::acos(-1.0f); }

// Rounding can push a cosine just past 1 or -1, where acos would give not-a-number.
float clamped_acos(float c) { return std::acos(std::max(std::min(c, 1.0f), -1.0f)); }

// Angle of the chord D to the partner point, projected into the tangent
// plane of T and E, against T.
float chord_angle(V3 t, V3 e, V3 d) {
  const V3 nrm = grid_detail::cross(t, e);
  const float lt = grid_detail::length(t), le = grid_detail::length(e), ln = grid_detail::length(nrm);
  if (lt < 1.0e-6f || le < 1.0e-6f || ln < 1.0e-6f) return hpi();
  const V3 nh = (1.0f / ln) * nrm;
  // Taking off the part of d along the unit normal nh leaves its projection, so the angle is
  // measured within the plane.
  const V3 dp = d - grid_detail::dot(d, nh) * nh;
  const float ld = grid_detail::length(dp);
  if (ld < 1.0e-6f) return hpi();
  return clamped_acos(grid_detail::dot(dp, t) / (ld * lt));
}

// Steps a to j of one edge.
void edge_targets(ConstGrid g, const Edge& e, const EdgeScratch& w) {
  const EdgeLine& l = e.line;
  const int n = l.n;
  const int am = e.rule.angmod, sm = e.rule.spcmod;
  const grid_detail::VecColumn tv = l.along(w), ev = l.across(w);
  for (int m = 1; m <= n; ++m) {
    tv.set(m, grid_detail::tangent(g, l, m));
    // Multiplying by s makes the difference run towards increasing index on both opposite edges,
    // so angles there share one sense.
    ev.set(m, static_cast<float>(l.s) * (l.at(g, m, 1) - l.at(g, m)));
  }
  View1<float> th = e.angle;
  const View1<const float> sg = e.sigma;
  if (am > 0)
    for (int m = 1; m <= n; ++m) th(m) = measured_angle(tv.get(m), ev.get(m));
  // Only the inner points are written, so both measured end angles stay intact: 1.2 and 1.6 give
  // 1.3 at sg = 0.25.
  if (am == 2 || am == 4)
    for (int m = 2; m <= n - 1; ++m) th(m) = th(n) * sg(m) + (1.0f - sg(m)) * th(1);
  if (am == 6 || am == 7) {
    for (int m = 1; m <= n; ++m) {
      const V3 d = static_cast<float>(l.s) * (l.at(g, m, l.ncross - 1) - l.at(g, m));
      th(m) = chord_angle(tv.get(m), ev.get(m), d);
    }
  }
  View1<float> dl = e.delta;
  if (sm > 0)
    for (int m = 1; m <= n; ++m) dl(m) = grid_detail::length(ev.get(m));
  if (sm == 2)
    for (int m = 2; m <= n - 1; ++m) dl(m) = dl(n) * sg(m) + (1.0f - sg(m)) * dl(1);
  // A fraction of the crossing line's length, linear in sg: fractions 0.01 and 0.03 on a length of
  // 2 give 0.04 at sg = 0.5.
  if (sm == 3) {
    const float fs = e.rule.frc_start, fe = e.rule.frc_end;
    for (int m = 2; m <= n - 1; ++m) dl(m) = (fs + (fe - fs) * sg(m)) * e.cross_len[m];
  }
  // With e^-2.3 about 0.1, a deviation from the right angle falls to a tenth at distance dcys or
  // dcye; the lower limit prevents division by zero.
  const float cs = 0.0f - 2.3f / std::max(e.rule.dcys, 1.0e-6f);
  const float ce = 0.0f - 2.3f / std::max(e.rule.dcye, 1.0e-6f);
  if (am == 3 || am == 4 || am == 7) {
    for (int m = 1; m <= n; ++m) {
      // The larger of the two end decays wins, and the floor of -75 keeps exp from underflowing in
      // single precision.
      const float wm = std::exp(std::max({cs * sg(m), -75.0f, ce * (1.0f - sg(m))}));
      th(m) = hpi() + wm * (th(m) - hpi());
    }
  }
  if (am == 5) {
    // Both end deviations are saved first because the loop overwrites th(1) and th(n).
    const float a1 = th(1) - hpi(), an = th(n) - hpi();
    for (int m = 1; m <= n; ++m)
      th(m) = hpi() + a1 * std::exp(std::max(cs * sg(m), -75.0f)) +
              an * std::exp(std::max(ce * (1.0f - sg(m)), -75.0f));
  }
}

// Polyline length of every grid line crossing the edges of one kind
// (index 1..n, entry 0 unused).
std::vector<float> crossing_lengths(ConstGrid g, bool lines_in_j) {
  const int n = lines_in_j ? g.imax : g.jmax, len = lines_in_j ? g.jmax : g.imax;
  std::vector<float> out(static_cast<std::size_t>(n) + 1, 0.0f);
  for (int m = 1; m <= n; ++m) {
    float sum = 0.0f;
    for (int k = 1; k <= len - 1; ++k) {
      const V3 d = lines_in_j ? grid_detail::point(g, m, k + 1) - grid_detail::point(g, m, k)
                              : grid_detail::point(g, k + 1, m) - grid_detail::point(g, k, m);
      sum += grid_detail::length(d);
    }
    out[static_cast<std::size_t>(m)] = sum;
  }
  return out;
}

}  // namespace

// Lies between 0 and pi; a vector shorter than 1.0e-6 has no usable direction and gives the right
// angle.
float measured_angle(Vec3 t, Vec3 e) {
  const float lt = grid_detail::length(t), le = grid_detail::length(e);
  if (lt < 1.0e-6f || le < 1.0e-6f) return hpi();
  return clamped_acos(grid_detail::dot(t, e) / (lt * le));
}

void angdel(const TargetRules& rules, ConstGrid g, EdgeParams e, EdgeTargets t, EdgeScratch w) {
  // Comes first because the loop reads sss and ttt of e as sigma.
  xyzst(g, e);
  const std::vector<float> none;
  const std::vector<float> slen =
      rules[kEdgeJ1].spcmod == 3 || rules[kEdgeJmax].spcmod == 3 ? crossing_lengths(g, true) : none;
  const std::vector<float> tlen =
      rules[kEdgeI1].spcmod == 3 || rules[kEdgeImax].spcmod == 3 ? crossing_lengths(g, false) : none;
  for (int k = 0; k < 4; ++k) {
    const TargetRule& r = rules[static_cast<std::size_t>(k)];
    // With both modes 0 the edge's target columns keep the values the caller passed in.
    if (r.angmod == 0 && r.spcmod == 0) continue;
    const EdgeLine l = grid_detail::edge_line(k, g.imax, g.jmax);
    const Edge edge{r, l, l.column(ConstEdgeParams(e).sss, ConstEdgeParams(e).ttt),
                    l.column(t.angles, t.anglet), l.column(t.deltas, t.deltat),
                    l.along_i ? slen : tlen};
    edge_targets(g, edge, w);
  }
}

}  // namespace shared
