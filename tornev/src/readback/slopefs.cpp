// The second slope limiter. Every face's slope sine is pulled toward the
// limit by s + (slmax tanh(s/slmax) - s) w, w the share of the face along
// x in yaw axes, and the elevations are rebuilt from the limited slopes by
// the relaxation sweeps, the point (iofs, jofs) of each side held. The
// yaw axes are copies, so the grid comes back bit for bit.
#include <cmath>

#include "readback/kernels.hpp"

namespace tornev {

namespace {

using shared::Array;

// One side's faces: i-faces (ni + 1) by nj, face k between points k - 1
// and k of a row, j-faces ni by (nj + 1); their lengths (horizontal, then
// three-dimensional), x steps in yaw axes and slope sines.
struct Faces {
  int ni, nj;
  Array<float, 2> dsi, dxi, sni, dsj, dxj, snj, frame;
  Array<std::int32_t, 2> flag;
  Array<float, 2> x, z;  // the grid in yaw axes

  Faces(int ni, int nj) : ni(ni), nj(nj) {
    for (Array<float, 2>* a : {&dsi, &dxi, &sni}) a->allocate(ni + 1, nj);
    for (Array<float, 2>* a : {&dsj, &dxj, &snj}) a->allocate(ni, nj + 1);
    frame.allocate(ni + 2, nj + 2);
    flag.allocate(ni, nj);
    flag(ni, nj) = 3;
    x.allocate(ni, nj);
    z.allocate(ni, nj);
  }
};

// The end faces of both sides with the lengths: along i the other side's
// face next to the same row end, its value negated; along j the side's own
// neighbouring face, its value times jsign.
using Member = Array<float, 2> Faces::*;
void end_faces(Faces (&f)[2], Member ivalue, Member jvalue, float jsign) {
  const int ni = f[0].ni, nj = f[0].nj;
  for (int s = 0; s < 2; ++s) {
    Faces &w = f[s], &o = f[1 - s];
    for (int j = 1; j <= nj; ++j) {
      w.dsi(1, j) = o.dsi(2, j);
      w.dsi(ni + 1, j) = o.dsi(ni, j);
      (w.*ivalue)(1, j) = -(o.*ivalue)(2, j);
      (w.*ivalue)(ni + 1, j) = -(o.*ivalue)(ni, j);
    }
    for (int i = 1; i <= ni; ++i) {
      w.dsj(i, 1) = w.dsj(i, 2);
      w.dsj(i, nj + 1) = w.dsj(i, nj);
      (w.*jvalue)(i, 1) = jsign * (w.*jvalue)(i, 2);
      (w.*jvalue)(i, nj + 1) = jsign * (w.*jvalue)(i, nj);
    }
  }
}

// A face's limited slope sine: a face of no length has no slope and no
// weight; a limit of 0 takes the law's limit s (1 - w).
float limited(float s, float dx, float length, float slmax) {
  if (!(length > 0.0f)) return 0.0f;
  const float w = std::fabs(dx) / length;
  const float pulled = slmax != 0.0f ? slmax * std::tanh(s / slmax) : 0.0f;
  return s + (pulled - s) * w;
}

float sine(float de, float h, float& length) {
  length = std::sqrt(de * de + h * h);
  return length > 0.0f ? de / length : 0.0f;
}

}  // namespace

bool slopefs(float xlboat, float tslope, float alp, const SurfaceSide& s1, const SurfaceSide& s2) {
  const int ni = static_cast<int>(s1.e.extent(1)), nj = static_cast<int>(s1.e.extent(2));
  if (ni < 2 || nj < 2) return false;
  const SurfaceSide* grid[2] = {&s1, &s2};
  Faces f[2] = {Faces(ni, nj), Faces(ni, nj)};
  // Stage A: yaw axes.
  const float pi = std::acos(-1.0f);
  const float a = pi * alp / 180.0f;
  const float cyaw = std::cos(a), syaw = std::sin(a);
  for (int s = 0; s < 2; ++s)
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const float x = grid[s]->x(i, j), z = grid[s]->z(i, j);
        f[s].x(i, j) = cyaw * x + syaw * z;
        f[s].z(i, j) = cyaw * z - syaw * x;
      }
  // Stages B and C: horizontal faces; the i end faces from the other
  // side's face at the same end, the j end faces mirrored (stage D).
  for (int s = 0; s < 2; ++s)
    for (int j = 1; j <= nj; ++j) {
      for (int i = 1; i <= ni - 1; ++i) {
        const float dx = f[s].x(i + 1, j) - f[s].x(i, j), dz = f[s].z(i + 1, j) - f[s].z(i, j);
        f[s].dsi(i + 1, j) = std::sqrt(dz * dz + dx * dx);
        f[s].dxi(i + 1, j) = dx;
      }
      if (j == nj) continue;
      for (int i = 1; i <= ni; ++i) {
        const float dx = f[s].x(i, j + 1) - f[s].x(i, j), dz = f[s].z(i, j + 1) - f[s].z(i, j);
        f[s].dsj(i, j + 1) = std::sqrt(dz * dz + dx * dx);
        f[s].dxj(i, j + 1) = dx;
      }
    }
  end_faces(f, &Faces::dxi, &Faces::dxj, -1.0f);
  // Stages E to H: the limit, three-dimensional faces and slope sines.
  const float slmax = std::sin(std::atan(tslope));
  for (int s = 0; s < 2; ++s) {
    const shared::View2<float>& e = grid[s]->e;
    for (int j = 1; j <= nj; ++j) {
      for (int i = 1; i <= ni - 1; ++i)
        f[s].sni(i + 1, j) = sine(e(i + 1, j) - e(i, j), f[s].dsi(i + 1, j), f[s].dsi(i + 1, j));
      if (j == nj) continue;
      for (int i = 1; i <= ni; ++i)
        f[s].snj(i, j + 1) = sine(e(i, j + 1) - e(i, j), f[s].dsj(i, j + 1), f[s].dsj(i, j + 1));
    }
  }
  end_faces(f, &Faces::sni, &Faces::snj, 1.0f);
  // Stages I and J: the tanh law on every face, kept as the limited step
  // (sine times length) that the sweeps carry the neighbours by.
  for (Faces& w : f) {
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni + 1; ++i)
        w.sni(i, j) = limited(w.sni(i, j), w.dxi(i, j), w.dsi(i, j), slmax) * w.dsi(i, j);
    for (int j = 1; j <= nj + 1; ++j)
      for (int i = 1; i <= ni; ++i) w.snj(i, j) = limited(w.snj(i, j), w.dxj(i, j), w.dsj(i, j), slmax) * w.dsj(i, j);
  }
  // Stage K: the rebuilding sweeps.
  RelaxSide r[2];
  for (int s = 0; s < 2; ++s)
    r[s] = {grid[s]->e, f[s].frame.view(), f[s].sni.view(), f[s].snj.view(), f[s].flag.view(), 0.0f, 0.0f};
  relax(xlboat, r[0], r[1]);
  return true;
}

}  // namespace tornev
