// The small pieces that the steps of the force phases share: onset-flow
// axes, warnings, length formats, the form value and the force row pairs.
#include "forces/forces.hpp"

#include <algorithm>

namespace vaskor::forces {

Axes w_axes(State& s, std::string_view routine) {
  const float u = s.case_.uinf, v = s.case_.vinf, w = s.case_.winf;
  // Length of the onset flow's part in the x-z plane, the divisor below; it is zero for flow along
  // y.
  const float c = std::sqrt(u * u + w * w);
  Axes a;
  a.x = {u, v, w};
  if (c > 0.0f) {
    a.y = {-u * v / c, c, -v * w / c};
    a.z = {-w / c, 0.0f, u / c};
  } else {
    warning(s, routine, "onset flow along y, w axes taken with z_w = (0, 0, 1)");
    // Still z cross x: (0, 0, 1) cross (0, v, 0) is (-v, 0, 0).
    a.y = {-v, 0.0f, 0.0f};
    a.z = {0.0f, 0.0f, 1.0f};
  }
  return a;
}

void warning(State& s, std::string_view routine, std::string_view text) {
  s.out.line(" warning in " + std::string(routine) + ": " + std::string(text));
}

std::string digits_format(const State& s, std::string_view head, std::string_view tail) {
  // Values outside 0 to 6 are clamped: ndigl = 9 with head "(f10." gives f10.6.
  const int n = std::clamp(s.lforms.ndigl, 0, 6);
  return std::string(head) + std::to_string(n) + std::string(tail);
}

// The common flag or the network's own is enough: 1 or 2 selects that pass, 3 selects both, and
// pass 0 is never printed.
bool printed(const State& s, const Poster& p, int n) {
  if (p.ipass == 0) return false;
  const int all = s.print.iuvw, own = s.print.juvwp(n);
  return all == p.ipass || all == 3 || own == p.ipass || own == 3;
}

Six network_coefficients(const State& s, int n) {
  const auto& m = s.post;
  return {m.cfxn(n), m.cfyn(n), m.cfzn(n), m.cmxn(n), m.cmyn(n), m.cmzn(n)};
}

float form_value(State& s, float sum, float area) {
  if (area == 0.0f) {
    warning(s, "poster", "zero wetted area, form value set to 0.0");
    return 0.0f;
  }
  // A sum equal to the area gives 0.0, the same value as a zero area.
  return 1.5f * (std::pow(sum / area, 0.856f) - 1.0f);
}

void force_rows(State& s, const Poster& p, const Six& v) {
  const float bref = s.case_.bref, cref = s.case_.cref;
  s.out.write("(1x,6e13.5)", v.fx, v.fy, v.fz, v.mx / bref, v.my / cref, v.mz / bref);
  const Vec3 f = p.w.of({v.fx, v.fy, v.fz});
  // Moments are turned before the division, since bref and cref may differ and dividing first
  // would mix components of different scale.
  const Vec3 m = p.w.of({v.mx, v.my, v.mz});
  s.out.write("(1x,6e13.5)", f.x, f.y, f.z, m.x / bref, m.y / cref, m.z / bref);
}

void separator(State& s) {
  s.out.line();
  s.out.line(" ********************");
}

}  // namespace vaskor::forces
