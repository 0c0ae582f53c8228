// A foil wake network with the working fields of its points: the boundary
// points of its blocks, each mapped from its x and pair and corrected
// toward the geometry, and the fill of a block.
#include <algorithm>
#include <string>

#include "appendages/wakes/wakes.hpp"

namespace tornev::trailing {

// The coordinates are views of the network in the state's own storage, while the working fields
// come from scratch. The one sc.check covers all the requests before it.
Sheet::Sheet(Builder& work, Pointer px, Pointer py, Pointer pz, Scratch& sc)
    : w(work), idim(work.t.isizes.ikwbmx), jdim(work.t.isizes.jofrklrd) {
  State& t = w.t;
  x = t.reals(px.side(1), idim, jdim);
  y = t.reals(py.side(1), idim, jdim);
  z = t.reals(pz.side(1), idim, jdim);
  for (View2<float>* f : {&rup, &r, &cant, &dx, &dy, &dz, &zero}) *f = sc.reals(idim, jdim);
  sarc = sc.reals(idim, 2);
  tarc = sc.reals(jdim, 2);
  sc.check("create trailing wake networks");
}

// Leaves sarc and tarc as they are.
void Sheet::clear(float c) {
  for (int j = 1; j <= jdim; ++j)
    for (int i = 1; i <= idim; ++i) {
      x(i, j) = y(i, j) = z(i, j) = 0.0f;
      rup(i, j) = r(i, j) = dx(i, j) = dy(i, j) = dz(i, j) = zero(i, j) = 0.0f;
      cant(i, j) = c;
    }
}

void Sheet::columns(View1<const float> up, View1<const float> dn, int n) {
  for (int j = 1; j <= jdim; ++j) {
    // Columns past n repeat the last pair: with n = 5, columns 6 and up take pair 5. n must be at
    // least 1.
    const int k = std::min(j, n);
    for (int i = 1; i <= idim; ++i) rup(i, j) = up(k), r(i, j) = dn(k);
  }
}

void Sheet::map(int i, int j) { w.map(x(i, j), rup(i, j), r(i, j), y(i, j), z(i, j)); }

void Sheet::place(int i, int j, float xi, float up, float dn) {
  x(i, j) = xi, rup(i, j) = up, r(i, j) = dn;
  map(i, j);
}

void Sheet::place(int i, int j, float xi, float dn) {
  x(i, j) = xi, r(i, j) = dn;
  rup(i, j) = w.up_of(dn);
  map(i, j);
}

// Measures from the mapped point, so map must have run: y = 1.0 and p.y = 1.2 give dy = 0.2.
void Sheet::toward(int i, int j, Vec3 p) {
  dx(i, j) = 0.0f;
  dy(i, j) = p.y - y(i, j);
  dz(i, j) = p.z - z(i, j);
}

// Since x is p.x itself, what the trip through the maps misses is left in dy and dz alone.
void Sheet::pin(int i, int j, Vec3 p) {
  float up = 0.0f, dn = 0.0f;
  w.locate(p, up, dn);
  place(i, j, p.x, up, dn);
  toward(i, j, p);
}

// Interpolates x and r, not y and z, so the point comes from the map. Rows a and b must already be
// placed.
void Sheet::between(int i, int j, int a, int b, float s) {
  place(i, j, x(a, j) + s * (x(b, j) - x(a, j)), r(a, j) + s * (r(b, j) - r(a, j)));
}

// The corrections stay stored, so a second call would take them off again.
void Sheet::subtract(int i, int j1, int j2) {
  for (int j = j1; j <= j2; ++j) x(i, j) -= dx(i, j), y(i, j) -= dy(i, j), z(i, j) -= dz(i, j);
}

// A block needs two rows and two columns at least; fail throws, so waktfi never sees a smaller
// one.
void Sheet::fill(int i1, int i2, int j1, int j2) {
  if (!(1 <= i1 && i1 < i2 && i2 <= idim && 1 <= j1 && j1 < j2 && j2 <= jdim))
    w.fail("block of rows " + std::to_string(i1) + " to " + std::to_string(i2) + " and columns " +
           std::to_string(j1) + " to " + std::to_string(j2) + " holds no sheet");
  waktfi(*this, i1, i2, j1, j2);
}

}  // namespace tornev::trailing
