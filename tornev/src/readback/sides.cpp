// Both sides of the surface from the zones read: a zone whose grid lines
// end far apart holds one side and is mirrored; one whose lines run round
// both sides is cut in halves, or folded onto itself by averaging when one
// side is modelled; two zones (starboard, then port with i reversed) are
// taken as they are, or averaged into one symmetric surface.
#include <algorithm>
#include <cmath>
#include <string>

#include "readback/readback.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

struct Point4 {
  float x, y, z, e;
};

Point4 at(const Zone& z, int i, int j) { return {z.x(i, j), z.y(i, j), z.z(i, j), z.e(i, j)}; }

void put(const Working& w, int k, int i, int j, const Point4& p) {
  w.x(k)(i, j) = p.x;
  w.y(k)(i, j) = p.y;
  w.z(k)(i, j) = p.z;
  w.e(k)(i, j) = p.e;
}

// Side 1 the mean of a and its mirror point b, side 2 its mirror image.
void average(const Working& w, int i, int j, const Point4& a, const Point4& b) {
  const Point4 m{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (b.z - a.z) * 0.5f, 0.5f * (a.e + b.e)};
  put(w, 1, i, j, m);
  put(w, 2, i, j, {m.x, m.y, 0.0f - m.z, m.e});
}

// Point i of side 2 from point i of a and point i of side 1 from point
// n + 1 - i of b (a itself, read from its other end, or the port zone),
// or both the mean of the two for one side; i up to the working count.
void pair_sides(const Working& w, const Zone& a, const Zone& b, int nsides) {
  const int n = a.ni;
  for (int j = 1; j <= a.nj; ++j)
    for (int i = 1; i <= w.iw; ++i) {
      if (nsides == 1) {
        average(w, i, j, at(a, i, j), at(b, n + 1 - i, j));
      } else {
        put(w, 1, i, j, at(b, n + 1 - i, j));
        put(w, 2, i, j, at(a, i, j));
      }
    }
}

// The mean horizontal distance between the ends of the zone's grid lines.
float end_gap(const Zone& z) {
  float sum = 0.0f;
  for (int j = 1; j <= z.nj; ++j) {
    const float dz = z.z(z.ni, j) - z.z(1, j), dx = z.x(z.ni, j) - z.x(1, j);
    sum = sum + std::sqrt(dz * dz + dx * dx);
  }
  return sum / static_cast<float>(z.nj);
}

}  // namespace

Step complete_sides(State& t, const SurfaceFile& f, const Zones& zones, Working& w) {
  const Zone& a = zones.zone[0];
  const int n = a.ni, h = (a.ni + 1) / 2, nsides = t.iconst.nsides;
  const std::string word(f.word);
  const auto notice = [&](const char* what) {
    t.out.write("(2a)", t.case_name(), ": use " + std::string(what) + " of " + word + " free-surface");
  };
  // The eight blocks, room for the read and the current grid.
  const auto make = [&](int count, const char* memory) {
    w.ld = std::max(t.isizes.iofs, count);
    const int room = std::max(t.isizes.jofs, a.nj);
    Scratch sc(t, t.iconst.nwtop);
    for (int k = 1; k <= 2; ++k)
      for (shared::View2<float>* v : {&w.x(k), &w.y(k), &w.z(k), &w.e(k)}) *v = sc.reals(w.ld, room);
    if (!sc.fits()) {
      t.out.line(" not enough memory to " + std::string(memory) + " " + word + " free-surface");
      return false;
    }
    w.iw = count;
    w.jw = a.nj;
    return true;
  };
  if (zones.count == 2) {
    const Zone& b = zones.zone[1];
    if (b.ni != a.ni || b.nj != a.nj) {
      const auto size = [](const Zone& z) { return "I=" + std::to_string(z.ni) + ", J=" + std::to_string(z.nj); };
      reading_error(t, f, zones.path, "zone 2 of " + size(b) + " points is not of the size of zone 1, " + size(a));
      return Step::failed;
    }
    if (nsides == 1) notice("average");
    if (!make(n, "work")) return Step::failed;
    pair_sides(w, a, b, nsides);
    return Step::done;
  }
  if (end_gap(a) > 0.15f * t.rconst.xlboat) {
    if (!make(n, "process")) return Step::failed;
    for (int j = 1; j <= a.nj; ++j)
      for (int i = 1; i <= n; ++i) {
        const Point4 p = at(a, i, j);
        put(w, 2, i, j, p);
        put(w, 1, i, j, {p.x, p.y, 0.0f - p.z, p.e});
      }
    if (nsides == 2) notice("mirrors");
    return Step::done;
  }
  if (nsides == 1) notice("average");
  if (!make(h, "work")) return Step::failed;
  pair_sides(w, a, a, nsides);
  return Step::done;
}

}  // namespace tornev
