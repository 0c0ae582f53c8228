// The influence matrices: the potential (or, for a Neumann network, the
// normal velocity) that every unit source and doublet induces at every
// control point, one column of adub and asig per body panel. Far from a
// panel the point formulas apply, near it the exact flat-panel formulas;
// images in the symmetry and ground planes are added, and the wake doublets
// are folded into the panels that shed them.
//
// The columns are independent: the control points are dealt out to the
// run's threads, each with scratch rows of its own.
//
// The far-field pass over the panels of a network runs in short loops that
// the compiler vectorises (squared and normal distances, the distances
// alone so that the square root and its error check stay out of the
// arithmetic, then the point formulas under a far-field mask); the
// near-field panels, few per control point, are then taken one by one.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "index.hpp"
#include "matrix/matrix.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "threads/threads.hpp"

namespace vaskor {

namespace matrix {

namespace {

// v where the mask is all ones, +0.0 where it is zero. Adding +0.0 leaves a
// row entry unchanged: a row starts at +0.0 and a sum of that start with
// further terms is never -0.0.
inline float masked(float v, std::uint32_t mask) {
  return std::bit_cast<float>(std::bit_cast<std::uint32_t>(v) & mask);
}

// Squared distances, normal distances and distances from p to the
// control points k1..k2.
void distances(const State& s, InfluenceWork& w, int k1, int k2, Point p) {
  const auto& pn = s.pans;
  for (int k = k1; k <= k2; ++k) {
    const float dx = p.x - pn.xc(k);
    const float dy = p.y - pn.yc(k);
    const float dz = p.z - pn.zc(k);
    w.r2(k) = dx * dx + dy * dy + dz * dz;
  }
  for (int k = k1; k <= k2; ++k) {
    const float dx = p.x - pn.xc(k);
    const float dy = p.y - pn.yc(k);
    const float dz = p.z - pn.zc(k);
    w.zeta(k) = dx * pn.ant(k, 1, 3) + dy * pn.ant(k, 2, 3) + dz * pn.ant(k, 3, 3);
  }
  for (int k = k1; k <= k2; ++k) w.r(k) = std::sqrt(w.r2(k));
}

// The point formulas for the panels k1..k2 that lie far from p (squared
// distance over squared size above rff squared), and the mask that marks
// them. A ratio that cannot be formed (zero over zero) is no far field.
// Each loop touches few arrays, so that the compiler's overlap checks stay
// within its limits and every loop vectorises.
template <bool Source>
void far_field(const State& s, InfluenceWork& w, int k1, int k2) {
  const auto& pn = s.pans;
  const float rff2 = s.const_.rff * s.const_.rff;
  for (int k = k1; k <= k2; ++k)
    w.farmask(k) = 0u - static_cast<std::uint32_t>(w.r2(k) / w.size2(k) > rff2);
  for (int k = k1; k <= k2; ++k)
    w.dub(k) += masked(pn.area(k) / w.r(k) * w.zeta(k) / w.r2(k), w.farmask(k));
  if constexpr (Source)
    for (int k = k1; k <= k2; ++k) w.sig(k) -= masked(pn.area(k) / w.r(k), w.farmask(k));
}

// The flat-panel formulas for the panels k1..k2 that are not far from p;
// the own panel of an unmirrored control point (self) takes -2 pi.
void near_field(const State& s, const R2& sides, InfluenceWork& w, int k1, int k2, Point p,
                bool source, int self) {
  const float twopi = s.const_.twopi;
  for (int k = k1; k <= k2; ++k) {
    if (w.farmask(k) != 0) continue;
    const NearPotential np = near_potential(s, sides, k, p, source);
    const float h = k == self ? 0.0f - twopi : np.h;
    w.dub(k) += h;
    if (source) w.sig(k) -= (np.g - h * np.zeta);
  }
}

// Side lengths of every panel in its own plane.
void side_lengths(const State& s, R2& sides) {
  const auto& pn = s.pans;
  for (int m = 1; m <= 4; ++m) {
    const int b = m == 4 ? 1 : m + 1;
    for (int k = 1; k <= s.nets.kpan; ++k) {
      const float dx = pn.xe(k, b) - pn.xe(k, m);
      const float dy = pn.ye(k, b) - pn.ye(k, m);
      sides(k, m) = std::sqrt(dx * dx + dy * dy);
    }
  }
}

InfluenceWork take_work(const State& s) {
  const int kpan = s.nets.kpan;
  const int nsing = s.nets.nsing;
  InfluenceWork w;
  for (R1* r : {&w.dub, &w.dubx, &w.duby, &w.dubz, &w.size2, &w.r2, &w.zeta, &w.r})
    r->allocate(kpan);
  for (R1* r : {&w.sig, &w.sigx, &w.sigy, &w.sigz}) r->allocate(nsing);
  w.farmask.allocate(kpan);
  for (int k = 1; k <= kpan; ++k) {
    const float size = s.pans.smp(k) + s.pans.smq(k);
    w.size2(k) = size * size;
  }
  return w;
}

// The control points of the networks of types 1 to 4, in network order,
// and whether each takes a normal-velocity column.
struct Columns {
  I1 panel;
  L1 neumann;
  int count = 0;
};

Columns columns_of(const State& s) {
  const auto& nt = s.nets;
  Columns c;
  for (int n = 1; n <= nt.nnet; ++n) {
    const int type = s.bc.ntype(n);
    if (type >= 1 && type <= 4) c.count += std::max(0, nt.lpan(n) - nt.ipan(n) + 1);
  }
  c.panel.allocate(c.count);
  c.neumann.allocate(c.count);
  int m = 0;
  for (int n = 1; n <= nt.nnet; ++n) {
    const int type = s.bc.ntype(n);
    if (type < 1 || type > 4) continue;
    for (int i = nt.ipan(n); i <= nt.lpan(n); ++i) {
      c.panel(++m) = i;
      c.neumann(m) = type == 4 ? 1 : 0;
    }
  }
  return c;
}

// Control points a thread takes at a time.
constexpr int kColumnChunk = 8;

}  // namespace

int images(const State& s, Image out[4]) {
  int n = 0;
  for (const float g : {1.0f, -1.0f}) {
    if (g < 0.0f && s.option.iigpr == 0) break;
    for (const float sy : {1.0f, -1.0f}) {
      if (sy < 0.0f && s.option.iisym == 0) break;
      out[n++] = {g, sy};
    }
  }
  return n;
}

Point field_point(const State& s, int i, Image im) {
  const float ysym = s.case_.ysym;
  return {s.pans.xc(i), im.s * (s.pans.yc(i) - ysym) + ysym, im.g * s.pans.zc(i)};
}

void fold_wakes(const State& s, R1& row) {
  const auto& nt = s.nets;
  for (int w = nt.nwake1; w <= nt.nwake2; ++w) {
    if (s.bc.ntype(w) == 11 && s.case_.ileak != 0) continue;
    const int rows = nt.nrow(w);
    for (int j = 1; j <= nt.ncol(w); ++j) {
      const int u = s.bc.kwpu(j, w);
      const int l = s.bc.kwpl(j, w);
      const int first = panel(s, w, 1, j);
      for (int r = 1; r <= rows; ++r) {
        const float t = row(first + r - 1);
        if (u != 0) row(u) += t;
        if (l != 0) row(l) -= t;
      }
    }
  }
}

void drchlt(State& s, const R2& sides, InfluenceWork& w, int i) {
  const auto& nt = s.nets;
  Image im[4];
  const int nim = images(s, im);
  auto& mp = s.pointers;
  for (int k = 1; k <= nt.kpan; ++k) w.dub(k) = 0.0f;
  for (int k = 1; k <= nt.nsing; ++k) w.sig(k) = 0.0f;
  for (int e = 0; e < nim; ++e) {
    const Point p = field_point(s, i, im[e]);
    const int self = e == 0 ? i : 0;
    for (int m = 1; m <= nt.nnet; ++m) {
      const int type = s.bc.ntype(m);
      const int k1 = nt.ipan(m), k2 = nt.lpan(m);
      if (!has_doublet(type) || k2 < k1) continue;
      distances(s, w, k1, k2, p);
      if (has_source(type))
        far_field<true>(s, w, k1, k2);
      else
        far_field<false>(s, w, k1, k2);
      near_field(s, sides, w, k1, k2, p, has_source(type), self);
    }
  }
  fold_wakes(s, w.dub);
  for (int k = 1; k <= nt.kpan; ++k) mp.adub(k, i) = w.dub(k);
  for (int k = 1; k <= nt.nsing; ++k) mp.asig(k, i) = w.sig(k);
}

}  // namespace matrix

void aicmat(State& s) {
  R2 sides;
  sides.allocate(s.nets.kpan, 4);
  const float start = shared::timers();
  matrix::side_lengths(s, sides);
  const matrix::Columns c = matrix::columns_of(s);
  threads::for_entries(
      s, 1, c.count, matrix::kColumnChunk, [&] { return matrix::take_work(s); },
      [&](matrix::InfluenceWork& w, int m) {
        if (c.neumann(m) != 0)
          matrix::neuman(s, sides, w, c.panel(m));
        else
          matrix::drchlt(s, sides, w, c.panel(m));
      });
  s.out.line();
  const float end = shared::timers();
  shared::run_time(s.out, "aicmat", start, end);
}

}  // namespace vaskor
