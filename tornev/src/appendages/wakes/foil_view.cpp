// What the wake builders read of the foils and the baselines: the foils'
// grids in wake axes with their mean surfaces, their Trefftz-plane edge
// lines, and the two wake baselines.
#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

Line line(State& t, Pointer x, Pointer y, Pointer z, std::int32_t rows, std::int32_t n) {
  return {t.reals(x.side(1), rows), t.reals(y.side(1), rows), t.reals(z.side(1), rows), n};
}

}  // namespace

Line keel_baseline(State& t) {
  return line(t, ptr::mxkwb, ptr::mykwb, ptr::mzkwb, t.isizes.ikwbmx, t.isizes.nkwb);
}

Line bulb_baseline(State& t) {
  return line(t, ptr::mxbwb, ptr::mybwb, ptr::mzbwb, t.isizes.ibwbmx, t.isizes.nbwb);
}

Vec3 FoilView::mean(int i, int j) const {
  const Vec3 a = at(1, i, j), b = at(2, i, j);
  return {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)};
}

FoilView foil_view(State& t, const Appendage& f) {
  FoilView v;
  v.io = t.isizes.*f.io;
  v.jo = t.isizes.*f.jo;
  for (int face = 1; face <= 2; ++face) v.face(face) = trefftz::face_grid(t, f, face, v.jo);
  return v;
}

EdgeLines edge_lines(State& t, const Appendage& f) {
  const trefftz::StationArrays a = trefftz::station_arrays(t, trefftz::station_set(f), f);
  return {a.leup, a.le, a.teup, a.te};
}

}  // namespace tornev::trailing
