// Whether the transom runs dry at the current attitude, and how strongly
// the solver is to hold the free surface to its edge, decided from the
// flow rather than from the grid:
// - the immersion h of the transom edge's lowest point below the local
//   water surface, the height of the waterline where it leaves the hull's
//   sides for the transom (still water on the first pass, the computed
//   stern wave on later ones); a transom the waterline does not reach, or
//   one whose lowest point lies above the water there, is clear, and a
//   stern post has none;
// - its Froude number U/sqrt(g h): a transom runs wet (its dead water
//   closes behind it) below about 2 and dry above about 4;
// - a transom immersed less than the displacement thickness of the hull's
//   boundary layer at the stern lies within the layer, which the outer
//   flow passes as it passes the hull's displaced surface; the condition
//   takes full strength only where the immersion reaches twice that
//   thickness.
// Both factors rise smoothly from 0 to 1, so that the resistance changes
// smoothly as the transom immerses.
#include <algorithm>
#include <cmath>

#include "cutting/cutting.hpp"

namespace tornev::cutting {

namespace {

// 0 below 0, 1 above 1, and the cubic with level ends between.
float smooth(float q) {
  const float c = std::clamp(q, 0.0f, 1.0f);
  return c * c * (3.0f - 2.0f * c);
}

// The transom Froude numbers between which the transom goes from wet to
// dry.
constexpr float kWet = 2.0f, kDry = 4.0f;

// The half breadth, in boat lengths, below which the stern is a post.
constexpr float kPost = 1.0e-4f;

// The height of the water where side s's waterline leaves the hull's side
// for the transom and, when it comes off the transom again on the same
// side, where it returns; n counts the heights added.
void side_heights(const State& t, const Waterline& w, int s, float& sum, int& n) {
  const int on = t.iwtrln.jtrnhl(1, s), off = t.iwtrln.jtrnhl(2, s);
  if (on > 1) sum += w.y(on - 1, s), ++n;
  if (off > 0 && off < t.isizes.iohl) sum += w.y(off + 1, s), ++n;
}

}  // namespace

float displacement_thickness(const State& t) {
  const RConst& r = t.rconst;
  const float u = std::fabs(r.uboat), l = r.xlboat;
  if (!(u > 0.0f && l > 0.0f && r.density > 0.0f && r.viscosity > 0.0f)) return 0.0f;
  const float re = u * l * r.density / r.viscosity;
  return 0.046f * l * std::pow(re, -0.2f);
}

void dry_transom(State& t, shared::ConstGrid hull, const Waterline& lines) {
  RWtrln& w = t.rwtrln;
  w.trnimm = w.trnfn = w.trnwgt = 0.0f;
  w.trndsp = displacement_thickness(t);
  if (!t.logics.tran) return;
  float sum = 0.0f;
  int n = 0;
  bool reached = false;
  for (int s = 1; s <= t.iconst.nside; ++s)
    if (t.iwtrln.jtrnhl(1, s) > 0) {
      reached = true;
      side_heights(t, lines, s, sum, n);
    }
  if (!reached) return;
  // A stern drawn to a line in the centreplane, a stern post, has no
  // transom to run dry.
  float low = hull.y(hull.imax, 1), wide = 0.0f;
  for (int j = 1; j <= hull.jmax; ++j)
    low = std::max(low, hull.y(hull.imax, j)), wide = std::max(wide, std::fabs(hull.z(hull.imax, j)));
  if (!(wide > kPost * t.rconst.xlboat)) return;
  const float surface = n > 0 ? sum / static_cast<float>(n) : 0.0f;
  const float h = low - surface;
  w.trnimm = h;
  if (!(h > 0.0f)) return;
  const float g = t.rconst.grav;
  w.trnfn = g > 0.0f ? std::fabs(t.rconst.uboat) / std::sqrt(g * h) : 0.0f;
  const float dry = smooth((w.trnfn - kWet) / (kDry - kWet));
  const float depth = w.trndsp > 0.0f ? smooth(h / (2.0f * w.trndsp)) : 1.0f;
  w.trnwgt = dry * depth;
}

}  // namespace tornev::cutting
