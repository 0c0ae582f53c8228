// The block interpolation of a foil wake sheet: from the four sides of a
// block, every inside point's x, plain transverse coordinate and cant by
// transfinite interpolation in the plane of x and the coordinate, its up
// form and its y and z from the maps, and its correction by the same
// interpolation; then every point of the block, sides included, corrected
// once.
#include "shared/surface.hpp"
#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

// The transfinite blend at (i, j) of a field's values on the four sides,
// at parameter u along the columns (rows i1 to i2) and v along the rows
// (columns j1 to j2).
struct Corners {
  int i1, i2, j1, j2;
};

float blended(View2<const float> f, const Corners& b, int i, int j, float u, float v) {
  return v * f(i, b.j2) + (1.0f - v) * f(i, b.j1) + u * f(b.i2, j) + (1.0f - u) * f(b.i1, j) -
         (1.0f - v) * (u * f(b.i2, b.j1) + (1.0f - u) * f(b.i1, b.j1)) -
         v * (u * f(b.i2, b.j2) + (1.0f - u) * f(b.i1, b.j2));
}

}  // namespace

void waktfi(Sheet& sh, int i1, int i2, int j1, int j2) {
  Builder& w = sh.w;
  const int ni = i2 - i1 + 1, nj = j2 - j1 + 1;
  // The block as a grid of its own from its first corner, lengths in the
  // plane of x and the plain coordinate; its edge parameters land at the
  // block's own rows and columns of s and t.
  auto sub = [&](View2<const float> a) { return View2<const float>(a.at(i1, j1), sh.idim, nj); };
  const shared::ConstGrid block{.x = sub(sh.x), .y = sub(sh.r), .z = sub(sh.zero), .imax = ni, .jmax = nj};
  const shared::EdgeParams e{View2<float>(sh.sarc.at(i1, 1), sh.idim, 2), View2<float>(sh.tarc.at(j1, 1), sh.jdim, 2)};
  shared::xyzst(block, e);
  const View2<const float> s = sh.sarc, t = sh.tarc;

  const Corners c{i1, i2, j1, j2};
  for (int j = j1 + 1; j <= j2 - 1; ++j)
    for (int i = i1 + 1; i <= i2 - 1; ++i) {
      const float ds = s(i, 2) - s(i, 1), dt = t(j, 2) - t(j, 1);
      const float d = w.divisor(1.0f - ds * dt, "the block's edge parameters give 1 - ds*dt = 0 inside");
      const float u = (s(i, 1) + t(j, 1) * ds) / d;
      const float v = (t(j, 1) + s(i, 1) * dt) / d;
      sh.x(i, j) = blended(sh.x, c, i, j, u, v);
      sh.r(i, j) = blended(sh.r, c, i, j, u, v);
      sh.cant(i, j) = blended(sh.cant, c, i, j, u, v);
      w.cant(sh.cant(i, j));
      sh.rup(i, j) = w.up_of(sh.r(i, j));
      sh.map(i, j);
      sh.dx(i, j) = blended(sh.dx, c, i, j, u, v);
      sh.dy(i, j) = blended(sh.dy, c, i, j, u, v);
      sh.dz(i, j) = blended(sh.dz, c, i, j, u, v);
      sh.x(i, j) += sh.dx(i, j);
      sh.y(i, j) += sh.dy(i, j);
      sh.z(i, j) += sh.dz(i, j);
    }
  auto correct = [&](int i, int j) {
    sh.x(i, j) += sh.dx(i, j);
    sh.y(i, j) += sh.dy(i, j);
    sh.z(i, j) += sh.dz(i, j);
  };
  for (int j = j1; j <= j2; ++j) correct(i1, j), correct(i2, j);
  for (int i = i1 + 1; i <= i2 - 1; ++i) correct(i, j1), correct(i, j2);
}

}  // namespace tornev::trailing
