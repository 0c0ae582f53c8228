// The transom patch of the hull at a trial attitude: its grid and outline
// from trdata, integrated by the hull integration up to the outline. When
// the transom may run dry (at speed), the share of it that is ventilated,
// the strength of the dry-transom condition at this attitude, is not
// wetted: the patch counts by its wet share, and a dry transom loses that
// much of its face's hydrostatic push. Behind the dry share the flow
// leaves the transom's edge and makes a hollow, a wave: two-dimensional
// linear theory gives a wave of the transom's depth behind a ventilated
// transom at high transom Froude numbers, of resistance rho g h^2 / 4 per
// unit breadth, half the face's lost push (rho g h^2 / 2); three-dimensional
// flow fills the hollow from the corners, so this bounds it. The hollow's
// resistance is taken as that half of the lost push, acting where the push
// acted. Together they are a ventilated transom's added resistance, a
// hydrostatic pressure over its area, and they follow the ventilated share
// in proportion.
#include <algorithm>

#include "statics/statics.hpp"
#include "work/scratch.hpp"

namespace tornev::statics {

namespace {

// An outline whose points all lie on one grid line in either direction
// (a transom drawn to a line, as a stern closed in its centreplane) wets
// no area of the patch.
bool encloses(const TransomOutline& out, int n) {
  float u0 = out.u(1), u1 = u0, v0 = out.v(1), v1 = v0;
  for (int k = 2; k <= n; ++k) {
    u0 = std::min(u0, out.u(k)), u1 = std::max(u1, out.u(k));
    v0 = std::min(v0, out.v(k)), v1 = std::max(v1, out.v(k));
  }
  return u1 > u0 && v1 > v0;
}

// The face weighed by its wet share 1 - v, and the hollow's half of the
// lost push, v/2 of the face's pressure set, taken off the push.
void ventilate(HullSums& face, float v) {
  const float wet = 1.0f - v, pressure = wet - 0.5f * v;
  for (float* f : {&face.fx, &face.fy, &face.fz, &face.mx, &face.my, &face.mz}) *f = *f * pressure;
  for (float* f : {&face.ffx, &face.ffy, &face.ffz, &face.fmx, &face.fmy, &face.fmz, &face.area}) *f = *f * wet;
}

}  // namespace

bool transom(State& t, const shared::Point& ref, const Members& m) {
  const auto& s = t.isizes;
  const int n = s.jihl, mid = (n + 1) / 2, k = s.idcuts;
  Scratch sc(t);
  const shared::Grid patch{sc.reals(n, mid), sc.reals(n, mid), sc.reals(n, mid), n, mid};
  const TransomOutline out{sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), k};
  sc.check("compute hull transom statics");
  const shared::ConstGrid hull{t.reals(ptr::mxchdb.side(1), s.iihl, s.jihl), t.reals(ptr::mychdb.side(1), s.iihl, s.jihl),
                               t.reals(ptr::mzchdb.side(1), s.iihl, s.jihl), s.iihl, s.jihl};
  const int ntr = trdata(t, hull, patch, out);
  if (ntr <= 0 || !encloses(out, ntr)) return false;
  Sweeps sweeps;
  HullSums face = trimhl0(t, patch, {out.x, out.y, out.z, out.u, out.v, ntr}, ref, sweeps);
  if (t.logics.dryt) ventilate(face, t.rwtrln.trnwgt);
  m.add(face, true);
  return true;
}

}  // namespace tornev::statics
