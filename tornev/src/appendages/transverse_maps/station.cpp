/*
 * Interpolates a branch's baseline and the bulb line at one station and turns the baseline's depth
 * into the undisturbed depth that both map directions measure from. The maps check that a line has
 * points, interpolate it, then pass the baseline with its decay constants to baseline_depth. The
 * failure helpers print their lines and return failed, so a caller can return their result
 * directly.
 */
#include "appendages/transverse_maps/station.hpp"

#include <span>

#include "shared/intrp.hpp"

namespace tornev::maps::detail {

namespace {

// Needs 0 <= n <= the view's size; a negative n would turn into a huge length.
std::span<const float> first(View1<const float> v, int n) { return std::span(v.data(), static_cast<std::size_t>(n)); }

}  // namespace

BaselineAt baseline_at(const Branch& b, float x) {
  BaselineAt s;
  shared::intrp4(first(b.x, b.n), first(b.y, b.n), first(b.z, b.n), first(b.e, b.n), first(b.r, b.n),
                 std::span(&x, 1), std::span(&s.yb, 1), std::span(&s.zb, 1), std::span(&s.e, 1),
                 std::span(&s.r, 1));
  return s;
}

BulbAt bulb_at(const MapContext& c, float x) {
  BulbAt s;
  const BulbLine& l = c.bulb;
  shared::intrp3(first(l.x, l.n), first(l.y, l.n), first(l.z, l.n), first(l.b, l.n), std::span(&x, 1),
                 std::span(&s.y, 1), std::span(&s.z, 1), std::span(&s.b, 1));
  // Turned by the keel's own cant, not by the cantcr of the mapped points; b stays as
  // interpolated.
  decant(c.axis, c.keel_cant, x, s.y, s.z);
  return s;
}

void error_line(const MapContext& c, std::string_view text) {
  c.report.out.line(std::string(c.report.casnam) + std::string(text));
}

Step fail(const MapContext& c, std::string_view text) {
  error_line(c, text);
  return Step::failed;
}

Step no_baseline(const MapContext& c, const std::string& routine) {
  return fail(c, ": error, no keel wake baseline in " + routine);
}

Step no_bulb_line(const MapContext& c, const std::string& routine) {
  return fail(c, ": error, no bulb wake baseline in " + routine);
}

Step bulb_references(const MapContext& c, const Branch& b, const std::string& routine, std::string_view label,
                          float value) {
  error_line(c, ": error, bulb references pt,pa out of order in " + routine);
  c.report.out.write("(a,3f10.5)", std::string(label) + ",pt,pa=", value, b.pt, b.pa);
  return Step::failed;
}

Step baseline_depth(const MapContext& c, const BaselineAt& s, const Decay& d, std::string_view what,
                         const std::string& routine, float& d0) {
  if (s.r <= 0.0f) {
    d0 = s.r;
    return Step::done;
  }
  const float ch = c.flow.ch;
  float p = 0.0f;
  // d must come from this station's e. With e = 0 the amplitude is 0, both bracket ends equal
  // r·ch, and d0 comes back as r.
  if (wave_depth(c.report, d, (s.r + s.e) * ch, what, routine, p) != Step::done) return Step::failed;
  d0 = p / ch;
  return Step::done;
}

}  // namespace tornev::maps::detail
