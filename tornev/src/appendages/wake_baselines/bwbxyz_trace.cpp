// The bulb-tip streamline of bwbxyz: its evaluation at any x, the new
// stations towards a key station, and the crossing of a foil's edge line
// with the line of the tail pair.
#include <cmath>
#include <span>
#include <string>

#include "shared/intrp.hpp"
#include "appendages/transverse_maps/regula_falsi.hpp"
#include "appendages/wake_baselines/bwbxyz.hpp"

namespace tornev::baselines::detail {

void Trace::set_cant(float cant) { t.rcants.cantcr = maps.cantcr = cant; }

// Writes one message line and hands back Step::failed, so a caller can report and leave in a
// single return.
Step Trace::fail(std::string_view text) const {
  maps.report.out.line(std::string(maps.report.casnam) + ":error in bwbxyz: " + std::string(text));
  return Step::failed;
}

// Views of length one over the by-value copy of p let the array routine serve a single point; up
// and dn are written in place.
Step Trace::pair_of(Vec3 p, float& up, float& dn) const {
  return maps::yppofxy(maps, View1<const float>(&p.x, 1), View1<const float>(&p.y, 1), View1<const float>(&p.z, 1),
                       View1<float>(&up, 1), View1<float>(&dn, 1), 1);
}

Step Trace::point_of(float x, float up, float dn, float& y, float& z) const {
  return maps::yofxypp(maps, View1<const float>(&x, 1), View1<float>(&y, 1), View1<float>(&z, 1),
                       View1<const float>(&up, 1), View1<const float>(&dn, 1), 1);
}

// Takes one of two routes: beyond the stations ibwbfst to ibwblst it follows an end's up/dn pair
// through the transverse maps, within them it interpolates the bulb's own stations.
Step Trace::streamline(float x, float& y, float& z, float& b) const {
  const IConst& c = t.iconst;
  // Both comparisons are strict, so an x exactly at the first or last station is interpolated.
  const LineEnd* end = x < bwb.x(c.ibwbfst) ? &nose : (x > bwb.x(c.ibwblst) ? &tail : nullptr);
  if (end != nullptr) {
    float yl = 0.0f, zl = 0.0f;
    if (point_of(x, end->up, end->dn, yl, zl) != Step::done) return Step::failed;
    b = bwb.b(end == &nose ? c.ibwbfst : c.ibwblst);
    // Beyond an end, b stays frozen at that end's station; the mapped point is moved back by b
    // along (cc, sc) and then by the end's own offset.
    y = yl - cc * b + end->dy;
    z = zl - sc * b + end->dz;
    return Step::done;
  }
  const auto n = static_cast<std::size_t>(bwb.n);
  shared::intrp3(std::span<const float>(bwb.x.data(), n), std::span<const float>(bwb.y.data(), n),
                 std::span<const float>(bwb.z.data(), n), std::span<const float>(bwb.b.data(), n),
                 std::span(&x, 1), std::span(&y, 1), std::span(&z, 1), std::span(&b, 1));
  return Step::done;
}

// Appends new stations until their count equals key, keeping new station k paired with keel
// station k. The list must already hold a station when key is 1 or more; a key already reached
// adds nothing.
Step Trace::towards(int key, float target) {
  const int c0 = fresh.n();
  if (key <= c0) return Step::done;
  const float x0 = fresh.x.back(), xc0 = kwb.x(c0), span = kwb.x(key) - xc0;
  if (span == 0.0f)
    return fail("keel wake baseline stations " + std::to_string(c0) + " and " + std::to_string(key) +
                " lie at one x: no bulb wake stations between them");
  for (int k = c0 + 1; k <= key; ++k) {
    // Each x keeps the keel station's fraction of its interval: with x0 = 10, target = 20 and keel
    // x running from 0 to 4, a keel station at 1 gives 12.5.
    const float x = x0 + (target - x0) * (kwb.x(k) - xc0) / span;
    float y = 0.0f, z = 0.0f, b = 0.0f;
    if (streamline(x, y, z, b) != Step::done) return Step::failed;
    fresh.add(x, y, z, b);
  }
  return Step::done;
}

Step Trace::crossing(const FoilFaces& f, int ie, std::string_view edge, Vec3& p) const {
  const auto not_found = [&] { return fail("cannot determine path of bulb tip streamline across " + std::string(edge)); };
  // The measure 0.5·(dn/dnT + up/upT) - 1: 0 on the tail pair's line,
  // positive below it.
  if (tail.up == 0.0f || tail.dn == 0.0f || tail.up + tail.dn == 0.0f) return not_found();
  float up = 0.0f, dn = 0.0f;
  auto measure = [&](Vec3 q, float& m) {
    if (pair_of(q, up, dn) != Step::done) return Step::failed;
    // With a tail pair of up = 2 and dn = 4, a point with up = 1 and dn = 3 measures 0.5·(0.75 +
    // 0.5) - 1 = -0.375, above the line.
    m = 0.5f * (dn / tail.dn + up / tail.up) - 1.0f;
    return Step::done;
  };
  const int jo = f.jo();
  Vec3 a = f.mean(ie, jo), b;
  float fa = 0.0f, fb = 0.0f;
  if (measure(a, fa) != Step::done) return Step::failed;
  // The walk starts at jo; if that point is already on or above the line, it is itself taken as
  // the crossing.
  if (fa <= 1.0e-6f) {
    p = a;
    return Step::done;
  }
  bool bracketed = false;
  for (int j = jo - 1; j >= 1 && !bracketed; --j) {
    const Vec3 e = f.mean(ie, j);
    float fe = 0.0f;
    if (measure(e, fe) != Step::done) return Step::failed;
    if (fe <= -1.0e-6f) {
      b = e, fb = fe, bracketed = true;
    } else {
      // Not yet clearly above the line, so the near end of the bracket moves along to this point.
      a = e, fa = fe;
    }
  }
  if (!bracketed) return not_found();
  const float s = 0.5f * (tail.up + tail.dn);
  // False position between the last point below the line and the first
  // above it, at most as many steps as every solve of the wake block.
  for (int step = 1; step <= maps::kFalsiSteps; ++step) {
    // The zero of the straight line through both ends: fa = 0.3 and fb = -0.1 give w = 0.75,
    // nearer to b.
    const float w = -fa / (fb - fa);
    const Vec3 q = a + w * (b - a);
    float fq = 0.0f;
    if (measure(q, fq) != Step::done) return Step::failed;
    // Stops on a small measure, or when q barely differs in y from the end it would replace,
    // relative to the tail pair's mean s.
    const bool done = std::abs(fq) < 1.0e-6f || (fq * fa >= 0.0f ? std::abs((q.y - a.y) / s) : std::abs((q.y - b.y) / s)) < 1.0e-6f;
    if (done) {
      p = q;
      return Step::done;
    }
    if (fq * fa >= 0.0f)
      a = q, fa = fq;
    else
      b = q, fb = fq;
  }
  return not_found();
}

// Stage 14 of bwbxyz.
Step Trace::end_values() {
  const int n = bwb.n;
  const Vec3 p{bwb.x(n), bwb.y(n), bwb.z(n)};
  // Undoes the shift by b that streamline subtracts, giving the map-side point of the last
  // station.
  const Vec3 q{p.x, p.y + cc * bwb.b(n), p.z + sc * bwb.b(n)};
  Small<float, 4> ref;
  if (pair_of(p, ref(1), ref(2)) != Step::done || pair_of(q, ref(3), ref(4)) != Step::done) return Step::failed;
  // Stored only once both lookups succeed: up and dn of the station itself, then of the shifted
  // point.
  t.rwtrln.yppbwb = ref;
  return Step::done;
}

}  // namespace tornev::baselines::detail
