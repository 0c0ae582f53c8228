// The keel's tip and the wings' roots on the bulb: every point of the
// keel's last section and of each wing's root section must lie on the
// bulb's surface, or the bulb paneling would leave the keel ending in the
// water with nothing on it, or wings whose roots stand off the bulb.
//
// A point's distance is measured to the bulb's panels, each split into two
// triangles. A point on a smooth bulb that is not one of its grid points
// lies off those facets by about a facet's sagitta, r (1 - cos(a/2)) for a
// girth step a, which is about a/8 of the panel's width across the girth:
// under a tenth of it for steps up to 45 degrees. The tolerance is a
// quarter of the shorter side of the nearest panel, which takes that and
// the rounding of the files' digits, and refuses a junction a panel off.
#include <algorithm>
#include <limits>
#include <string>

#include "floating/networks/networks.hpp"
#include "shared/messages.hpp"
#include "shared/records.hpp"
#include "shared/vec3.hpp"

namespace tornev {

namespace {

using shared::Vec3d;

Vec3d at(const shared::ConstGrid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// The point of the triangle abc nearest to p, by the region of the
// triangle's plane that p projects into.
Vec3d nearest_on_triangle(Vec3d p, Vec3d a, Vec3d b, Vec3d c) {
  const Vec3d ab = b - a, ac = c - a, ap = p - a;
  const double d1 = dot(ab, ap), d2 = dot(ac, ap);
  if (d1 <= 0.0 && d2 <= 0.0) return a;
  const Vec3d bp = p - b;
  const double d3 = dot(ab, bp), d4 = dot(ac, bp);
  if (d3 >= 0.0 && d4 <= d3) return b;
  const double vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0) return a + (d1 / (d1 - d3)) * ab;
  const Vec3d cp = p - c;
  const double d5 = dot(ab, cp), d6 = dot(ac, cp);
  if (d6 >= 0.0 && d5 <= d6) return c;
  const double vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0) return a + (d2 / (d2 - d6)) * ac;
  const double va = d3 * d6 - d5 * d4;
  if (va <= 0.0 && d4 - d3 >= 0.0 && d5 - d6 >= 0.0) return b + ((d4 - d3) / ((d4 - d3) + (d5 - d6))) * (c - b);
  const double sum = va + vb + vc;
  if (!(sum > 0.0)) return a;  // a triangle of no area: its first corner
  return a + (vb / sum) * ab + (vc / sum) * ac;
}

// The distance of p from the bulb's facets and the tolerance of the panel
// that holds the nearest point.
struct Contact {
  double distance = std::numeric_limits<double>::infinity();
  double tolerance = 0.0;
};

Contact contact(const shared::ConstGrid& bulb, Vec3d p) {
  Contact best;
  for (int j = 1; j < bulb.jmax; ++j)
    for (int i = 1; i < bulb.imax; ++i) {
      const Vec3d a = at(bulb, i, j), b = at(bulb, i + 1, j), c = at(bulb, i + 1, j + 1), d = at(bulb, i, j + 1);
      const double near =
          std::min(length(p - nearest_on_triangle(p, a, b, c)), length(p - nearest_on_triangle(p, a, c, d)));
      if (near < best.distance) {
        // The panel's sides along i and along j, each the mean of the two.
        const double along_i = 0.5 * (length(b - a) + length(c - d)), along_j = 0.5 * (length(d - a) + length(c - b));
        best = {near, 0.25 * std::min(along_i, along_j)};
      }
    }
  return best;
}

std::string number(double v) {
  const std::string s = shared::fmt("(1pe11.4)", static_cast<float>(v));
  const std::size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(" \n");
  return s.substr(a, b + 1 - a);
}

// Every point of section j of a network on the bulb, or the run stopped
// naming the first that is not.
void section_on_bulb(State& t, const shared::ConstGrid& bulb, const shared::ConstGrid& net, int j, NetType file,
                     const std::string& what) {
  for (int i = 1; i <= net.imax; ++i) {
    const Contact c = contact(bulb, at(net, i, j));
    if (c.distance <= c.tolerance) continue;
    const std::string net_path = network_path(t, file), bulb_path = network_path(t, kBulb);
    shared::stop_with_line(t.out, " error ... " + what + " does not lie on the bulb: point i,j=" + std::to_string(i) +
                                      "," + std::to_string(j) + " of " + net_path + " is " + number(c.distance) +
                                      " off the bulb of " + bulb_path + ", whose panels there allow " +
                                      number(c.tolerance));
  }
}

}  // namespace

void require_junctions_on_bulb(State& t, shared::ConstGrid bulb, shared::ConstGrid keel, shared::ConstGrid wing) {
  if (bulb.imax < 2 || bulb.jmax < 2) return;
  if (t.logics.lkeel) section_on_bulb(t, bulb, keel, keel.jmax, kKeel, "the keel's tip");
  if (t.logics.lwing) {
    section_on_bulb(t, bulb, wing, wing.jmax / 2 + 1, kWing, "the starboard wing's root");
    section_on_bulb(t, bulb, wing, wing.jmax / 2, kWing, "the port wing's root");
  }
}

}  // namespace tornev
