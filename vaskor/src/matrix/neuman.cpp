// The column of a control point of a network with a normal-velocity
// condition: the velocity that unit doublets and sources induce at it,
// taken along the control point's own normal. The same images, network
// types, near and far switch and wake folding as the potential columns.
#include <cmath>

#include "matrix/matrix.hpp"

namespace vaskor::matrix {

namespace {

void clear_rows(const State& s, InfluenceWork& w) {
  for (R1* r : {&w.dub, &w.dubx, &w.duby, &w.dubz})
    for (int k = 1; k <= s.nets.kpan; ++k) (*r)(k) = 0.0f;
  for (R1* r : {&w.sig, &w.sigx, &w.sigy, &w.sigz})
    for (int k = 1; k <= s.nets.nsing; ++k) (*r)(k) = 0.0f;
}

// The velocities of panel k at p, far or near, mirrored by the image signs
// and added to the velocity rows.
void add_velocity(State& s, const R2& sides, InfluenceWork& w, int k, Point p, Image im,
                  bool source) {
  const auto& pn = s.pans;
  const float dx = p.x - pn.xc(k);
  const float dy = p.y - pn.yc(k);
  const float dz = p.z - pn.zc(k);
  const float r2 = dx * dx + dy * dy + dz * dz;
  NearVelocity v;
  if (r2 / w.size2(k) > s.const_.rff * s.const_.rff) {
    const float nx = pn.ant(k, 1, 3), ny = pn.ant(k, 2, 3), nz = pn.ant(k, 3, 3);
    const float zeta = dx * nx + dy * ny + dz * nz;
    const float a = pn.area(k);
    const float r3 = std::sqrt(r2) * r2;
    v.dx = a * (nx - 3.0f * zeta * dx / r2) / r3;
    v.dy = a * (ny - 3.0f * zeta * dy / r2) / r3;
    v.dz = a * (nz - 3.0f * zeta * dz / r2) / r3;
    v.sx = a * dx / r3;
    v.sy = a * dy / r3;
    v.sz = a * dz / r3;
  } else {
    v = near_velocity(s, sides, k, p, source);
  }
  w.dubx(k) += v.dx;
  w.duby(k) += im.s * v.dy;
  w.dubz(k) += im.g * v.dz;
  if (!source) return;
  w.sigx(k) += v.sx;
  w.sigy(k) += im.s * v.sy;
  w.sigz(k) += im.g * v.sz;
}

// Every velocity taken along the normal of control point i.
void project(const State& s, InfluenceWork& w, int i) {
  const auto& pn = s.pans;
  const float nx = pn.ant(i, 1, 3), ny = pn.ant(i, 2, 3), nz = pn.ant(i, 3, 3);
  const auto& nt = s.nets;
  for (int m = 1; m <= nt.nnet; ++m) {
    const int type = s.bc.ntype(m);
    if (!has_doublet(type)) continue;
    for (int k = nt.ipan(m); k <= nt.lpan(m); ++k) {
      w.dub(k) = nx * w.dubx(k) + ny * w.duby(k) + nz * w.dubz(k);
      if (has_source(type)) w.sig(k) = nx * w.sigx(k) + ny * w.sigy(k) + nz * w.sigz(k);
    }
  }
}

}  // namespace

void neuman(State& s, const R2& sides, InfluenceWork& w, int i) {
  const auto& nt = s.nets;
  Image im[4];
  const int nim = images(s, im);
  auto& mp = s.pointers;
  clear_rows(s, w);
  for (int e = 0; e < nim; ++e) {
    const Point p = field_point(s, i, im[e]);
    for (int m = 1; m <= nt.nnet; ++m) {
      const int type = s.bc.ntype(m);
      if (!has_doublet(type)) continue;
      for (int k = nt.ipan(m); k <= nt.lpan(m); ++k)
        add_velocity(s, sides, w, k, p, im[e], has_source(type));
    }
  }
  fold_wakes(s, w.dubx);
  fold_wakes(s, w.duby);
  fold_wakes(s, w.dubz);
  project(s, w, i);
  for (int k = 1; k <= nt.kpan; ++k) mp.adub(k, i) = w.dub(k);
  for (int k = 1; k <= nt.nsing; ++k) mp.asig(k, i) = w.sig(k);
}

}  // namespace vaskor::matrix
