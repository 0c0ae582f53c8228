// Vectors (normals) turned with the attitude: the heel turns (y, z) about
// x, the trim (x, y) about z, neither moves them. One turn of a pair of
// components, by the angle of each.
#include <cmath>

#include "floating/cutting/cutting.hpp"

namespace tornev::cutting {

namespace {

// a <- a cos - b sin and b <- b cos + a sin, from the values before the turn.
void turn_pair(float degrees, const shared::View2<float>& a, const shared::View2<float>& b, int ni, int nj) {
  const float pi = std::acos(-1.0f);
  const float angle = (pi / 180.0f) * degrees;
  const float c = std::cos(angle), s = std::sin(angle);
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) {
      const float va = a(i, j), vb = b(i, j);
      a(i, j) = va * c - vb * s;
      b(i, j) = vb * c + va * s;
    }
}

}  // namespace

shared::Attitude attitude_of(const State& t) {
  const auto& r = t.rconst;
  return {r.heel, r.trim, r.sink, r.xrp, r.yrp, r.zrp};
}

void heeln(const shared::Attitude& a, shared::Grid g) { turn_pair(a.heel, g.y, g.z, g.imax, g.jmax); }

void trimn(const shared::Attitude& a, shared::Grid g) { turn_pair(a.trim, g.x, g.y, g.imax, g.jmax); }

}  // namespace tornev::cutting
