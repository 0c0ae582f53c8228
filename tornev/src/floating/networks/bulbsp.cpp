// Where the keel and the wing roots meet the bulb database: the stations
// of the keel tip's leading and trailing edges under the bulb's top seam,
// and for each wing root the stations of its leading and trailing edges and
// the j-line of the bulb's line pair that parts to take it. A junction
// that no bulb point lies near is an error of the networks.
#include <cmath>
#include <string>

#include "floating/networks/networks.hpp"
#include "shared/messages.hpp"
#include "shared/vec3.hpp"

namespace tornev {

namespace {

using shared::distance;
using shared::Vec3;

Vec3 at(const shared::ConstGrid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }
Vec3 mid(Vec3 a, Vec3 b) { return 0.5f * (a + b); }

// The junction points of the foil line r: the leading edge at the middle
// of the wrap, the trailing edge midway between its two ends.
struct Junction {
  Vec3 le, te;
};
Junction junction(const shared::ConstGrid& foil, int r) {
  return {at(foil, (foil.imax + 1) / 2, r), mid(at(foil, foil.imax, r), at(foil, 1, r))};
}

// The best candidate of a search: the smallest measure below the radius,
// the first of equals.
struct Best {
  float d;
  int i = 0, j = 0;
  bool found = false;
  void offer(float m, int ci, int cj) {
    if (m < d) {
      d = m;
      i = ci;
      j = cj;
      found = true;
    }
  }
};

[[noreturn]] void not_found(State& t, const std::string& what, float radius) {
  shared::stop_with(t.out, "(3a,1pe12.4)", " error in bulbsp: no bulb ", what, " within the search radius",
                    radius);
}

// A wing root against the bulb edges (i, j)-(i, j+1) of the lines j1 to j2.
struct Root {
  Best le, te;
};
Root search_root(State& t, const shared::ConstGrid& bulb, Junction w, int j1, int j2, float radius,
                 const char* side) {
  Root r{{radius}, {radius}};
  for (int j = j1; j <= j2; ++j)
    for (int i = 1; i <= bulb.imax; ++i) {
      const Vec3 a = at(bulb, i, j + 1), b = at(bulb, i, j);
      r.le.offer(distance(a, w.le) + distance(b, w.le), i, j);
      r.te.offer(distance(a, w.te) + distance(b, w.te), i, j);
    }
  if (!r.le.found) not_found(t, std::string("edge for the ") + side + " wing root leading edge", radius);
  if (!r.te.found) not_found(t, std::string("edge for the ") + side + " wing root trailing edge", radius);
  return r;
}

}  // namespace

void bulbsp(State& t, shared::ConstGrid bulb, shared::ConstGrid keel, shared::ConstGrid wing) {
  auto& c = t.iconst;
  const float radius = std::max(t.rconst.xlboat, 1.0f);
  const int jibl = bulb.jmax;

  if (t.logics.lkeel) {
    const Junction k = junction(keel, keel.jmax);
    Best le{radius}, te{radius};
    for (int i = 1; i <= bulb.imax; ++i) {
      const Vec3 top = mid(at(bulb, i, 1), at(bulb, i, jibl));
      le.offer(distance(top, k.le), i, 1);
      te.offer(distance(top, k.te), i, 1);
    }
    if (!le.found) not_found(t, "station for the keel junction leading edge", radius);
    if (!te.found) not_found(t, "station for the keel junction trailing edge", radius);
    c.iiblkl = le.i;
    c.iiblkt = te.i;
    t.out.write("(a,2i5)", "iiblkl,iiblkt=", c.iiblkl, c.iiblkt);
  }

  if (t.logics.lwing) {
    const int half = (jibl + 1) / 2;
    const Root star = search_root(t, bulb, junction(wing, wing.jmax / 2 + 1), 1, half - 1, radius, "starboard");
    c.iiblwle(2) = star.le.i;
    c.iiblwte(2) = star.te.i;
    c.jiblu(2) = (star.le.j + star.te.j) / 2;
    t.out.write("(a,i5)", "jiblu(2)=", c.jiblu(2));
    t.out.write("(a,2i5)", "iiblwle(2),iiblwte(2)=", c.iiblwle(2), c.iiblwte(2));
    const Root port = search_root(t, bulb, junction(wing, wing.jmax / 2), half, jibl - 1, radius, "port");
    c.iiblwle(1) = port.le.i;
    c.iiblwte(1) = port.te.i;
    c.jiblu(1) = jibl - (port.le.j + port.te.j) / 2;
    t.out.write("(a,i5)", "jiblu(1)=", c.jiblu(1));
    t.out.write("(a,2i5)", "iiblwle(1),iiblwte(1)=", c.iiblwle(1), c.iiblwte(1));
  }
  t.out.line();
}

}  // namespace tornev
