// What the sail models share: the sine and cosine of an angle in degrees,
// the dynamic pressure, and the vertical force of a horizontal side force
// at the heel.
#pragma once

#include <cmath>

#include "state.hpp"

namespace tornev::sails {

struct Angle {
  float cos, sin, tan;
  explicit Angle(float degrees) {
    const float a = std::acos(-1.0f) * degrees / 180.0f;
    cos = std::cos(a);
    sin = std::sin(a);
    tan = std::tan(a);
  }
};

// 0.5 density U^2.
inline float dynamic_pressure(const RConst& r) { return 0.5f * r.density * (r.uboat * r.uboat); }

// The side force times the tangent of the heel. A heel within a
// cosine of at most 1.0e-6 (90 degrees to single precision) has no such vertical force: it is 0,
// with a warning.
float vertical_of_side(State& t, float side, const Angle& heel);

}  // namespace tornev::sails
