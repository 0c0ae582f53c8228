// The boundary points of the hull patches on the centreline curves: a
// design distribution of their common parameter (Vinokur stretching on the
// stem, bottom and stern edges, the bottom pulled towards the waterline's
// spacing in its middle), then a fixed-point iteration after which the
// points' 3-D arc length, normalised and averaged over the sides, follows
// the design with the first and last intervals and the root zones refined.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/vink.hpp"

namespace tornev::hullpanel {

namespace {

// The span is zero-based and starts at entry 1 of the side's column, so its element q is the
// view's entry q + 1. The column's entries must lie next to each other in memory.
template <class T>
std::span<T> col(shared::View2<T> v, int side, int n) {
  return {v.at(1, side), static_cast<std::size_t>(n)};
}

// The distribution t(1..n) of vinkiter from 0 to 1 with the end intervals.
std::vector<float> stretched(int n, float ds1, float ds2) {
  std::vector<float> t(static_cast<std::size_t>(n));
  shared::vinkiter(t, 0.0f, 1.0f, ds1, ds2, shared::kTwoSided);
  return t;
}

// The boundary points of one side at the parameters tpcl (in points.s).
void evaluate(const Centreline& c, ConstPolylines cl, Polylines p, int side, int np) {
  // The two sides may have different numbers of curve points, so the table length is taken per
  // side. The caller must have put the parameters in p.s first, as they are read from there.
  const int n = c.ntrcl[side - 1];
  const auto scl = col(cl.s, side, n);
  const auto tp = col(p.s, side, np);
  shared::intrp3(scl, col(cl.x, side, n), col(cl.y, side, n), col(cl.z, side, n), tp, col(p.x, side, np),
                 col(p.y, side, np), col(p.z, side, np));
  shared::intrp2(scl, col(cl.xsi, side, n), col(cl.eta, side, n), tp, col(p.xsi, side, np), col(p.eta, side, np));
}

// The result is a fraction of [a, b], zero when the zone lies apart from it. For [0, 2] and a zone
// from 1 to 4 it is (2 - 1) / 2 = 0.5. It needs b > a, as the length divides.
float overlap(float a, float b, float z1, float z2) {
  return std::max(0.0f, std::min(b, z2) - std::max(a, z1)) / (b - a);
}

// The share of the interval [a, b] that lies inside the root zones.
float zone_weight(const Centreline& c, float a, float b) {
  // The shares are added and capped at 1, because zones may overlap within one interval. A rudder
  // off the curves has no root stretch on them, so its zone runs only between its substitute end
  // and the one limit formed from it.
  float w = 0.0f;
  if (c.fr.on_both)
    w = std::min(1.0f, overlap(a, b, c.fr.fwd, c.fr.aft));
  else if (c.fr.exists)
    w = std::min(1.0f, overlap(a, b, c.fr.tte, c.fr.aft));
  if (c.kl.on_both) w = std::min(1.0f, w + overlap(a, b, c.kl.fwd, c.kl.aft));
  if (c.rd.on_both)
    w = std::min(1.0f, w + overlap(a, b, c.rd.fwd, c.rd.aft));
  else if (c.rd.exists)
    w = std::min(1.0f, w + overlap(a, b, c.rd.fwd, c.rd.tle));
  return w;
}

// The relaxed, smoothed target spacings of one side in ddtpcl.
void target_spacings(const Centreline& c, const PointWork& w, shared::View2<const float> tpcl, int side, int np,
                     float omegcl) {
  // tpcnew serves here only as scratch for the smoothing. That is allowed because the design was
  // saved in tpcl0 before the iteration and tpcnew is written anew before its next use. dtpcl, by
  // contrast, carries its values from one iteration to the next.
  const auto t0 = w.tpcl0.column(side), d0 = w.dtpcl0.column(side), dt = w.dtpcl.column(side);
  const auto dd = w.ddtpcl.column(side), tmp = w.tpcnew.column(side);
  const float dtpend = std::max(t0(2) - t0(1), t0(np) - t0(np - 1));
  for (int k = 1; k <= np - 1; ++k) {
    const float a = tpcl(k, side), b = tpcl(k + 1, side), delta = b - a;
    float wzone = zone_weight(c, a, b);
    float d = d0(k);
    // The first and last intervals keep their design spacing as target but count as fully inside a
    // zone, so the correction below acts on them at full strength.
    if (k == 1 || k == np - 1)
      wzone = 1.0f;
    else
      d = d0(k) + wzone * (std::min(d0(k), dtpend) - d0(k));
    // An interval still longer than its target is asked to be shorter than the target, in
    // proportion to the excess and only as far as the zone weight goes. With d = 1 and delta = 2
    // the target becomes 0.5 at weight 1, 0.75 at weight 0.5 and stays 1 at weight 0.
    if (delta > d) d = wzone * d * d / delta + (1.0f - wzone) * d;
    dt(k) = dt(k) + omegcl * (d - dt(k));
  }
  // The departure from the design is smoothed, not the spacing itself, so the design's own
  // stretching is not flattened.
  for (int k = 1; k <= np - 1; ++k) dd(k) = dt(k) - d0(k);
  for (int pass = 1; pass <= 3; ++pass) {
    // The new values go to tmp first so that each pass uses old neighbours only. A lone departure
    // of 1 becomes 0.5 with 0.25 on either side; the first and last intervals are never changed.
    for (int k = 2; k <= np - 2; ++k) tmp(k) = 0.5f * (0.5f * (dd(k - 1) + dd(k + 1)) + dd(k));
    for (int k = 2; k <= np - 2; ++k) dd(k) = tmp(k);
  }
  for (int k = 1; k <= np - 1; ++k) dd(k) = d0(k) + dd(k);
}

// The corrected, normalised arc length of the points of one side in spcl.
void corrected_length(const PointWork& w, ConstPolylines p, int side, int np, float tpcbeg, float tclend) {
  const auto s = w.spcl.column(side), d0 = w.dtpcl0.column(side), dd = w.ddtpcl.column(side);
  shared::arc3(col(p.x, side, np), col(p.y, side, np), col(p.z, side, np), col(w.spcl, side, np));
  float sum = 0.0f;
  for (int j = 2; j <= np; ++j) {
    // An interval whose target is below its design spacing is counted longer than it is. Looking
    // up the design values in this length then places the points there closer together.
    sum += d0(j - 1) - dd(j - 1);
    s(j) = s(j) + sum;
  }
  shared::arcn(col(w.spcl, side, np));
  // The corrections change the total length, so it is normalised first and then laid over the
  // design's range; only then can it be compared with tpcl0.
  for (int k = 1; k <= np; ++k) s(k) = tpcbeg + s(k) * (tclend - tpcbeg);
}

}  // namespace

Design design(const Centreline& c, ConstPolylines cl, ConstPolylines b, ConstPolylines wl, const PointSettings& set) {
  Design d;
  d.tpcbeg = 0.5f * (cl.s(1, 1) + cl.s(1, 2));
  float zmin = b.z(1, 1), zmax = b.z(1, 1);
  for (int side = 1; side <= 2; ++side)
    for (int k = 1; k <= set.nbeam(side); ++k) zmin = std::min(zmin, b.z(k, side)), zmax = std::max(zmax, b.z(k, side));
  float wlwid = 0.0f;
  for (int i = 2; i <= set.iohl - 1; ++i) {
    const float dx = wl.x(i, 2) - wl.x(i, 1), dz = wl.z(i, 2) - wl.z(i, 1);
    wlwid = std::max(wlwid, std::sqrt(dx * dx + dz * dz));
  }
  // The beam scale is the geometric mean of the boundary's height and the waterline's greatest
  // width: a height of 4 and a width of 9 give 6.
  d.beamcl = std::sqrt(std::abs((zmax - zmin) * wlwid));
  const float tpcbeg = d.tpcbeg, tclend = c.tclend;
  d.tclstm = tpcbeg + set.stem * d.beamcl;
  d.tclstn = tclend - set.stern * d.beamcl;
  // The edge is only ever lengthened, never shortened. A forward rudder off the curves has its aft
  // end at or ahead of tpcbeg and so fails the comparison; the stern's test excludes a rudder off
  // the curves in the same way.
  if (c.fr.exists && c.fr.tte > tpcbeg && set.reach_fr > 1.0e-6f &&
      set.reach_fr * (c.fr.tte - tpcbeg) > d.tclstm - tpcbeg)
    d.tclstm = tpcbeg + set.reach_fr * (c.fr.tte - tpcbeg);
  if (c.rd.exists && tclend > c.rd.tle && set.reach_rd > 1.0e-6f &&
      set.reach_rd * (tclend - c.rd.tle) > tclend - d.tclstn)
    d.tclstn = tclend - set.reach_rd * (tclend - c.rd.tle);
  // The factor is 1 for an edge that was not lengthened. The end spacings are later divided by it
  // to keep their absolute size: 0.1 of a nominal length 2 equals 0.1 / 1.5 of a lengthened 3.
  d.lengthened_stem = (d.tclstm - tpcbeg) / (set.stem * d.beamcl);
  d.lengthened_stern = (tclend - d.tclstn) / (set.stern * d.beamcl);
  return d;
}

int centreline_points(State& t, const Centreline& c, const Design& d, ConstPolylines cl, ConstPolylines wl,
                      const PointSettings& set, int itermx, PointWork w, Polylines p) {
  // The three edges share two corner points. With ni = 5 and nj = 3 there are 9 points: the stem 1
  // to 3, the bottom 3 to 7, the stern 7 to 9.
  const int ni = set.iohl, nj = set.johl, np = ni + 2 * nj - 2;
  const float tpcbeg = d.tpcbeg, tclend = c.tclend, tclstm = d.tclstm, tclstn = d.tclstn;
  const float r7 = d.lengthened_stem, r8 = d.lengthened_stern;
  const auto tp = w.tpcnew;

  // The design distribution: stem, stern, bottom, each on both sides.
  const std::vector<float> stem = stretched(nj, set.ds_stem_wl / r7, set.ds_stem_keel / r7);
  for (int side = 1; side <= 2; ++side) {
    tp(1, side) = tpcbeg;
    for (int k = 2; k <= nj - 1; ++k) tp(k, side) = tpcbeg + stem[static_cast<std::size_t>(k - 1)] * (tclstm - tpcbeg);
    tp(nj, side) = tclstm;
  }
  // The stern runs from the keel upwards, so its keel spacing comes first, the reverse of the
  // stem.
  const std::vector<float> stern = stretched(nj, set.ds_stern_keel / r8, set.ds_stern_wl / r8);
  const int m = ni + nj - 1;
  for (int side = 1; side <= 2; ++side) {
    tp(m, side) = tclstn;
    for (int k = 2; k <= nj - 1; ++k)
      tp(m + k - 1, side) = tclstn + stern[static_cast<std::size_t>(k - 1)] * (tclend - tclstn);
    tp(np, side) = tclend;
  }
  // The stem's and stern's keel spacings are turned into fractions of the bottom's length, so that
  // the spacing carries on across each corner. A positive bottom setting scales this: with ni = 5,
  // 0.25 leaves it unchanged and 0.5 doubles it.
  float ds1 = (set.ds_stem_keel / r7) * (tclstm - tpcbeg) / (tclstn - tclstm);
  float ds2 = (set.ds_stern_keel / r8) * (tclend - tclstn) / (tclstn - tclstm);
  if (set.ds_bottom_bow > 1.0e-6f) ds1 = static_cast<float>(ni - 1) * set.ds_bottom_bow * ds1;
  if (set.ds_bottom_stern > 1.0e-6f) ds2 = static_cast<float>(ni - 1) * set.ds_bottom_stern * ds2;
  std::vector<float> bottom = stretched(ni, ds1, ds2);
  for (int k = 2; k <= ni - 1; ++k) {
    // u runs from -1 to 1 along the bottom, so the weight 1 - u * u below vanishes at the corners
    // and is full in the middle. With ni = 5, k = 2 gives u = -0.5 and a weight of 0.75.
    const float u = 2.0f * static_cast<float>(k - 1) / static_cast<float>(ni - 1) - 1.0f;
    float f = 0.0f;
    for (int side = 1; side <= 2; ++side)
      f += (wl.s(ni, side) - wl.s(ni - k + 1, side)) / (wl.s(ni, side) - wl.s(1, side));
    f = 0.5f * f;
    float& tk = bottom[static_cast<std::size_t>(k - 1)];
    tk = tk + (1.0f - u * u) * (f - tk);
  }
  for (int side = 1; side <= 2; ++side) {
    tp(nj, side) = tclstm;
    for (int k = 2; k <= ni - 1; ++k)
      tp(nj + k - 1, side) = tclstm + bottom[static_cast<std::size_t>(k - 1)] * (tclstn - tclstm);
    tp(nj + ni - 1, side) = tclstn;
  }

  // The start of the iteration.
  for (int side = 1; side <= 2; ++side) {
    for (int k = 1; k <= np; ++k) p.s(k, side) = w.tpcl0(k, side) = tp(k, side);
    for (int k = 1; k <= np - 1; ++k) w.dtpcl0(k, side) = w.dtpcl(k, side) = tp(k + 1, side) - tp(k, side);
    evaluate(c, cl, p, side, np);
  }

  const ConstPolylines cp{p.x, p.y, p.z, p.s, p.xsi, p.eta};
  int itercl = 0;
  float omegcl = 1.0f;
  for (;;) {
    ++itercl;
    // Running out of iterations is not an error: the lengths are formed once more, then the loop
    // ends with the points as they stand.
    if (itercl > itermx)
      t.out.write("(1x,a,a,i5,a,i5)", t.case_name(), ": warning in cntrln ... itercl=", itercl, " > itermx=", itermx);
    if (itercl > 1) omegcl = 0.5f;
    for (int side = 1; side <= 2; ++side) {
      target_spacings(c, w, p.s, side, np, omegcl);
      corrected_length(w, cp, side, np, tpcbeg, tclend);
    }
    // Both sides get the same mean length, so the lookup below moves their points to the same
    // parameters.
    for (int k = 1; k <= np; ++k) w.spcl(k, 1) = w.spcl(k, 2) = 0.5f * (w.spcl(k, 1) + w.spcl(k, 2));
    if (itercl > itermx) break;
    const float range = w.tpcl0(np, 1) - w.tpcl0(1, 1);
    bool converged = true;
    for (int side = 1; side <= 2 && converged; ++side)
      for (int k = 2; k <= np - 1; ++k)
        if (std::abs(w.spcl(k, side) - w.tpcl0(k, side)) / range > 1.0e-6f) {
          converged = false;
          break;
        }
    if (converged) break;
    for (int side = 1; side <= 2; ++side) {
      // The inverse lookup finds the parameter at which the corrected length takes each design
      // value. The result goes to tp because p.s is itself part of the table being read.
      shared::intrp1(col(w.spcl, side, np), col(p.s, side, np), col(w.tpcl0, side, np), col(tp, side, np));
      for (int k = 1; k <= np; ++k) p.s(k, side) = tp(k, side);
      // The ends are set exactly, so that interpolation rounding cannot move them off the curve's
      // ends.
      p.s(1, side) = tpcbeg;
      p.s(np, side) = tclend;
      evaluate(c, cl, p, side, np);
    }
  }

  // The normalised arc length of the final points, the mean of the sides.
  for (int side = 1; side <= 2; ++side) {
    // From here p.s no longer holds curve parameters but the arc length, so evaluate must not be
    // called on these points again.
    shared::arc3(col(cp.x, side, np), col(cp.y, side, np), col(cp.z, side, np), col(p.s, side, np));
    shared::arcn(col(p.s, side, np));
    for (int k = 1; k <= np; ++k) p.s(k, side) = tpcbeg + p.s(k, side) * (tclend - tpcbeg);
  }
  for (int k = 1; k <= np; ++k) p.s(k, 1) = p.s(k, 2) = 0.5f * (p.s(k, 1) + p.s(k, 2));
  // A count of itermx + 1 tells that the iteration ended without converging.
  return itercl;
}

}  // namespace tornev::hullpanel
