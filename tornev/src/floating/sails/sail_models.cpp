// Sail models 1, 2, 3 and 5: a side force linear in the effective yaw at a
// given point, the balance of the other loads' horizontal forces, and the
// vertical force and pitching moment tabulated against speed (model 3) or
// tabulated per attitude and interpolated in speed (model 5).
#include <cmath>
#include <span>

#include "place.hpp"
#include "floating/sails/sail_angles.hpp"
#include "floating/sails/sails.hpp"
#include "shared/intrp.hpp"

namespace tornev::sails {

namespace {

// Column c of the speed table at the boat speed, piecewise linear against
// the speeds, the end segments continued.
float at_speed(const State& t, int c) {
  const Sails& s = t.sails;
  const auto n = static_cast<std::size_t>(s.nsail);
  const float u = t.rconst.uboat;
  float v = 0.0f;
  shared::intrp1(std::span<const float>(&s.spdtab(1, kColSpeed), n), std::span<const float>(&s.spdtab(1, c), n),
                 std::span<const float>(&u, 1), std::span<float>(&v, 1));
  return v;
}

}  // namespace

float vertical_of_side(State& t, float side, const Angle& heel) {
  if (std::fabs(heel.cos) > 1e-6f) return side * heel.tan;
  t.out.line(" warning in sailfm: a heel of 90 degrees gives the sail side force no vertical force");
  return 0.0f;
}

void sail_model1(State& t) {
  const Sails& s = t.sails;
  const RConst& r = t.rconst;
  ForceSet& f = t.rconst.sl;
  const float psi = r.alp + s.ckeel * r.dkeel + s.crudr * r.drudr;
  const float m = at_speed(t, kColMoment);
  const float q = dynamic_pressure(r);
  const float side = s.cysail * q * psi;
  const float c = s.cisail * q * (psi * psi) + m;
  const Angle heel(r.heel);
  f = {};
  f.cfy = side * heel.sin;
  if (std::fabs(r.ycesl) <= 1e-6f * r.xlboat) {
    f.cmz = c * heel.cos;
    return;
  }
  f.cfz = -side * heel.cos;
  f.cfx = -c / r.ycesl;
  f.cmx = r.ycesl * f.cfz - r.zcesl * f.cfy;
  f.cmy = r.zcesl * f.cfx - r.xcesl * f.cfz;
  f.cmz = r.xcesl * f.cfy - r.ycesl * f.cfx;
}

void sail_model2(State& t) {
  const RConst& r = t.rconst;
  ForceSet& f = t.rconst.sl;
  const Vec3 g = placed(t, {r.xcg, r.ycg, r.zcg});
  const Vec3 e = placed(t, {g.x, r.ycesl, r.zcesl});
  const float sx = r.cf.cfx + r.st.cfx + r.dy.cfx;
  const float sz = r.cf.cfz + r.st.cfz + r.dy.cfz;
  f = {};
  f.cfy = SailOption(t.iconst.isailf).d2 == 2 ? 0.0f : vertical_of_side(t, sz, Angle(r.heel));
  const float fx = -sx, fz = -sz;
  const Angle yaw(r.alp);
  f.cfx = fx * yaw.cos + fz * yaw.sin;
  f.cfz = fz * yaw.cos - fx * yaw.sin;
  const float ry = e.y - g.y, rz = e.z - g.z;
  f.cmx = ry * f.cfz - rz * f.cfy;
  f.cmy = rz * f.cfx;
  f.cmz = -ry * f.cfx;
}

void sail_model3(State& t) {
  ForceSet& f = t.rconst.sl;
  f = {};
  f.cmz = at_speed(t, kColPitch);
  f.cfy = at_speed(t, kColVertical);
}

void sail_model5(State& t) {
  const Sails& s = t.sails;
  const RConst& r = t.rconst;
  ForceSet& f = t.rconst.sl;
  f = {};
  const float u = r.uboat;
  int lower = 0, upper = 0;
  for (int i = 1; i <= s.nsail; ++i) {
    if (!(std::fabs(s.spdtab(i, kColHeel) - r.heel) < 0.001f && std::fabs(s.spdtab(i, kColYaw) - r.alp) < 0.001f &&
          std::fabs(s.spdtab(i, kColRudder) - r.drudr) < 0.001f && std::fabs(s.spdtab(i, kColKeel) - r.dkeel) < 0.001f))
      continue;
    const float v = s.spdtab(i, kColSpeed);
    if (v <= u && (lower == 0 || v > s.spdtab(lower, kColSpeed))) lower = i;
    if (v >= u && (upper == 0 || v < s.spdtab(upper, kColSpeed))) upper = i;
  }
  const auto take = [&](int i) {
    f.cfy = s.spdtab(i, kColVertical);
    f.cmz = s.spdtab(i, kColPitch);
  };
  // The speed scale of the nearness tests; the comparisons are written
  // without a division, so that a zero scale gives no quotient.
  const float w = std::sqrt(r.xlboat * r.grav);
  const auto near = [&](float speed) { return std::fabs(u - speed) < 0.001f * w; };
  if (lower != 0 && upper != 0) {
    const float vl = s.spdtab(lower, kColSpeed), vu = s.spdtab(upper, kColSpeed);
    if (lower == upper || std::fabs(vu - vl) < 1e-6f) {
      f.cfy = 0.5f * (s.spdtab(lower, kColVertical) + s.spdtab(upper, kColVertical));
      f.cmz = 0.5f * (s.spdtab(lower, kColPitch) + s.spdtab(upper, kColPitch));
    } else {
      const float a = (u - vl) / (vu - vl);
      f.cfy = s.spdtab(lower, kColVertical) + a * (s.spdtab(upper, kColVertical) - s.spdtab(lower, kColVertical));
      f.cmz = s.spdtab(lower, kColPitch) + a * (s.spdtab(upper, kColPitch) - s.spdtab(lower, kColPitch));
    }
  } else if (lower != 0 && near(s.spdtab(lower, kColSpeed))) {
    take(lower);
  } else if (upper != 0 && near(s.spdtab(upper, kColSpeed))) {
    take(upper);
  } else {
    t.out.line(std::fabs(u) < 0.001f * w ? " notice in sailfm: search of sail force model failed"
                                         : " warning in sailfm: search of sail force model failed");
  }
}

}  // namespace tornev::sails
