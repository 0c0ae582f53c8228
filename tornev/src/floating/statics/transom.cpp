// The transom patch of the hull at a trial attitude: its grid and outline
// from trdata, integrated by the hull integration up to the outline, as
// the hull is, with the hydrostatic pressure from the still water. When
// the transom may run dry (at speed), its ventilated share v (the
// strength of the dry-transom condition at this attitude) is not wetted:
// the patch counts by its wet share 1 - v, and the dry share's push is
// lost. Behind the dry share the flow leaves the transom's edge at the
// edge's depth and the surface returns to the level of the water at the
// transom (the height of the waterline where it meets the transom edge,
// the stern wave at speed): a hollow, a wave. Two-dimensional linear
// theory gives a wave as deep as the hollow behind a ventilated transom
// at high transom Froude numbers, of resistance rho g h^2 / 4 per unit
// breadth, h the edge's depth below that level: half the push of the
// water standing to that level against the face (rho g h^2 / 2). Three-
// dimensional flow fills the hollow from the corners, so this bounds it.
// The hollow's resistance is taken as half of v times that push, acting
// where the push acts. Lost push and hollow are a ventilated transom's
// added resistance, a hydrostatic pressure over its area, and they follow
// the ventilated share in proportion.
#include <algorithm>

#include "floating/statics/statics.hpp"
#include "work/grids.hpp"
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

// The face weighed by its wet share 1 - v, less the hollow: v/2 of the
// pressure set of the water standing to its level at the transom.
void ventilate(HullSums& face, const HullSums& standing, float v) {
  const float wet = 1.0f - v, hollow = 0.5f * v;
  float* to[] = {&face.fx, &face.fy, &face.fz, &face.mx, &face.my, &face.mz};
  const float from[] = {standing.fx, standing.fy, standing.fz, standing.mx, standing.my, standing.mz};
  for (int k = 0; k < 6; ++k) *to[k] = *to[k] * wet - hollow * from[k];
  for (float* f : {&face.ffx, &face.ffy, &face.ffz, &face.fmx, &face.fmy, &face.fmz, &face.area}) *f = *f * wet;
}

// The height (y, down) of the water at the transom: the mean of the
// waterline's crossings B and A of the transom edge that trdata joins.
float water_at_transom(const State& t) {
  const auto& cross = t.iwtrln.itrnwl;
  const auto& y = t.rwtrln.ytran;
  const float b = cross(1, 2) > 0 ? y(1, 2) : y(2, 1), a = cross(1, 1) > 0 ? y(1, 1) : y(2, 2);
  return 0.5f * (a + b);
}

// The patch and its outline lowered by the water's height h, so that y
// is measured from the water at the transom.
void from_water(const shared::Grid& patch, const TransomOutline& out, int n, float h) {
  for (int j = 1; j <= patch.jmax; ++j)
    for (int i = 1; i <= patch.imax; ++i) patch.y(i, j) = patch.y(i, j) - h;
  for (int k = 1; k <= n; ++k) out.y(k) = out.y(k) - h;
}

}  // namespace

TransomLoads transom(State& t, const shared::Point& ref, const Members& m) {
  const auto& s = t.isizes;
  const int n = s.jihl, mid = (n + 1) / 2, k = s.idcuts;
  Scratch sc(t);
  const shared::Grid patch{.x = sc.reals(n, mid), .y = sc.reals(n, mid), .z = sc.reals(n, mid), .imax = n, .jmax = mid};
  const TransomOutline out{sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), sc.reals(k), k};
  sc.check("compute hull transom statics");
  const shared::ConstGrid hull = side_grid(t, {ptr::mxchdb, ptr::mychdb, ptr::mzchdb}, 1, s.iihl, s.jihl);
  const int ntr = trdata(t, hull, patch, out);
  if (ntr <= 0 || !encloses(out, ntr)) return {};
  Sweeps sweeps;
  HullIntegral face = trimhl0(t, patch, {out.x, out.y, out.z, out.u, out.v, ntr}, ref, sweeps);
  const float v = t.rwtrln.trnwgt;
  if (t.logics.dryt && v > 0.0f) {
    const float level = water_at_transom(t);
    from_water(patch, out, ntr, level);
    Sweeps again;
    const HullIntegral standing =
        trimhl0(t, patch, {out.x, out.y, out.z, out.u, out.v, ntr}, {ref.x, ref.y - level, ref.z}, again);
    if (standing.step == Step::failed) face.step = Step::failed;
    ventilate(face.sums, standing.sums, v);
  }
  m.add(face.sums, true);
  return {.step = face.step, .immersed = true};
}

}  // namespace tornev::statics
