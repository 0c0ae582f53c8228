// A point placed in the attitude of the current evaluation: heeled, trimmed
// and sunk about the reference point, with the attitude and the point of
// the real table.
#pragma once

#include "shared/attitude.hpp"
#include "shared/vec3.hpp"
#include "state.hpp"

namespace tornev {

using shared::Vec3;

inline shared::Attitude attitude(const State& t) {
  const auto& r = t.rconst;
  return {r.heel, r.trim, r.sink, r.xrp, r.yrp, r.zrp};
}

// heels, trims and sinks, in that order.
inline Vec3 placed(const State& t, Vec3 p) {
  const shared::Attitude a = attitude(t);
  shared::heels(a, p.y, p.z);
  shared::trims(a, p.x, p.y);
  shared::sinks(a, p.y);
  return p;
}

// heels and trims only.
inline Vec3 placed_without_sink(const State& t, Vec3 p) {
  const shared::Attitude a = attitude(t);
  shared::heels(a, p.y, p.z);
  shared::trims(a, p.x, p.y);
  return p;
}

}  // namespace tornev
