// The network points of an input with images against the image planes: the
// symmetry plane y = ysym and the ground plane z = 0. A network that reaches
// across a plane in use overlaps its own mirror image there, which no
// solution of the panel equations can mend (a heeled half model is one);
// each such network is named with its farthest point.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "input/input.hpp"
#include "shared/records.hpp"

namespace vaskor::input {

namespace {

// A point lies across a plane when it is on the far side by more than this
// fraction of the size of the panels around it, well above the rounding of
// points written with the decimals of the boat length.
constexpr float kAcross = 1.0e-3f;

struct Plane {
  const char* name;  // as the message writes it
  float (*distance)(const State& s, int k, int c);
};

float off_symmetry(const State& s, int k, int c) { return s.pans.y(k, c) - s.case_.ysym; }
float off_ground(const State& s, int k, int c) { return s.pans.z(k, c); }

// The panel of network n at (i, j) and the corner of it that is grid
// point (i + di, j + dj).
int panel_at(const State& s, int n, int i, int j) { return s.nets.ipan(n) + (j - 1) * s.nets.nrow(n) + i - 1; }
int corner_of(int di, int dj) { return dj == 0 ? (di == 0 ? 1 : 2) : (di == 0 ? 4 : 3); }

float diagonal(const State& s, int k) {
  const auto& p = s.pans;
  float size = 0.0f;
  for (const auto& [a, b] : {std::pair{1, 3}, std::pair{2, 4}}) {
    const float dx = p.x(k, b) - p.x(k, a), dy = p.y(k, b) - p.y(k, a), dz = p.z(k, b) - p.z(k, a);
    size = std::max(size, std::sqrt(dx * dx + dy * dy + dz * dz));
  }
  return size;
}

// The modelled side of a plane: +1 when the points reach at least as far
// on its positive side as on its negative one, else -1.
float near_side(const State& s, const Plane& plane) {
  float above = 0.0f, below = 0.0f;
  for (int k = 1; k <= s.nets.kpan; ++k)
    for (int c = 1; c <= 4; ++c) {
      const float d = plane.distance(s, k, c);
      above = std::max(above, d);
      below = std::max(below, -d);
    }
  return above >= below ? 1.0f : -1.0f;
}

// One warning for network n when any of its grid points lies across.
void check_network(State& s, const Plane& plane, float side, int n) {
  const int m = s.nets.nrow(n), l = s.nets.ncol(n);
  if (m < 1 || l < 1) return;
  int count = 0, fi = 0, fj = 0;
  float farthest = 0.0f;
  for (int j = 1; j <= l + 1; ++j)
    for (int i = 1; i <= m + 1; ++i) {
      // The point from one of its panels; its size from all of them.
      float across = 0.0f, size = 0.0f;
      for (int dj = 0; dj <= 1; ++dj)
        for (int di = 0; di <= 1; ++di) {
          const int pi = i - di, pj = j - dj;
          if (pi < 1 || pi > m || pj < 1 || pj > l) continue;
          const int k = panel_at(s, n, pi, pj);
          across = -side * plane.distance(s, k, corner_of(di, dj));
          size = std::max(size, diagonal(s, k));
        }
      if (!(across > kAcross * size)) continue;
      ++count;
      if (across > farthest) farthest = across, fi = i, fj = j;
    }
  if (count == 0) return;
  std::string line = shared::fmt("(a,i5,1x,2a,i6,3a,i5,a,i5,a,1pe12.4,a)", " warning in symchk: network", n,
                                 std::string(s.netsch.name(n).trimmed()), ":", count, " points on the far side of the ",
                                 plane.name, ", the farthest point i=", fi, " j=", fj, " by", farthest,
                                 "; the network overlaps its own image");
  line.pop_back();
  s.out.line(line);
}

}  // namespace

void symchk(State& s) {
  const Plane planes[2] = {{"symmetry plane y = ysym", off_symmetry}, {"ground plane z = 0", off_ground}};
  const bool on[2] = {s.option.iisym != 0, s.option.iigpr != 0};
  for (int p = 0; p < 2; ++p) {
    if (!on[p]) continue;
    const float side = near_side(s, planes[p]);
    for (int n = 1; n <= s.nets.nnet; ++n) check_network(s, planes[p], side, n);
  }
}

}  // namespace vaskor::input
