// Whether the transom runs dry at the current attitude, and which share of
// it does, decided from what decides a transom's ventilation in towing-tank
// series of transom-stern models:
// - the immersion h of the transom edge's lowest point below the local
//   water surface, the height of the waterline where it leaves the hull's
//   sides for the transom (still water on the first pass, the computed
//   stern wave on later ones); a transom the waterline does not reach, or
//   one whose lowest point lies above the water there, is clear, and a
//   stern post has none;
// - its Froude number U/sqrt(g h0), h0 the transom's immersion below the
//   still water at the attitude (the draft the series take, its sink and
//   trim in it but not the stern wave): the dead water behind a transom
//   closes on it (it runs wet) at low Froude numbers and is blown clear
//   (it runs dry, ventilated) at high ones; a transom clear of the still
//   water but wetted by the stern wave runs dry;
// - its beam-to-draft ratio b/h, b the wetted breadth of the transom edge:
//   a wide, shallow transom sheds a nearly two-dimensional hollow that no
//   inflow round its corners fills, and runs dry at a lower Froude number
//   than a narrow, deep one.
// The series find the Reynolds number, and with it the boundary layer,
// of small weight beside these two, so neither the boundary layer's
// thickness nor the grid enters. The ventilated share rises smoothly from
// 0 to 1 between the wet and the dry Froude number, so that the
// resistance changes smoothly as the transom immerses. The share weighs
// the transom face's hydrostatics and the hollow behind a dry transom in
// the static loads (floating/statics/transom.cpp).
#include <algorithm>
#include <cmath>

#include "floating/cutting/cutting.hpp"

namespace tornev::cutting {

namespace {

// 0 below 0, 1 above 1, and the cubic with level ends between.
float smooth(float q) {
  const float c = std::clamp(q, 0.0f, 1.0f);
  return c * c * (3.0f - 2.0f * c);
}

// The transom Froude numbers between which a two-dimensional transom goes
// from wet to dry; a transom of beam-to-draft ratio r needs 1 + kNarrow/r
// times them.
constexpr float kWet = 2.0f, kDry = 3.5f, kNarrow = 2.0f;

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

// The breadth of the transom edge below the water level `surface` (y
// down): the span in z of its immersed points and of the crossings of
// the level between them; a one-sided run models the starboard half and
// counts it twice.
float wetted_breadth(const State& t, const shared::ConstGrid& hull, float surface) {
  const int i = hull.imax;
  float lo = 0.0f, hi = 0.0f;
  bool any = false;
  const auto take = [&](float z) {
    if (!any) lo = hi = z, any = true;
    lo = std::min(lo, z), hi = std::max(hi, z);
  };
  for (int j = 1; j <= hull.jmax; ++j) {
    const float y = hull.y(i, j) - surface;
    if (y > 0.0f) take(hull.z(i, j));
    if (j == hull.jmax) continue;
    const float y2 = hull.y(i, j + 1) - surface;
    if ((y > 0.0f) != (y2 > 0.0f)) take(hull.z(i, j) + (y / (y - y2)) * (hull.z(i, j + 1) - hull.z(i, j)));
  }
  if (!any) return 0.0f;
  if (t.iconst.nside == 1) return 2.0f * std::max(std::fabs(lo), std::fabs(hi));
  return hi - lo;
}

}  // namespace

float ventilated_share(float froude, float ratio) {
  if (!(froude > 0.0f && ratio > 0.0f)) return 0.0f;
  const float narrow = 1.0f + kNarrow / ratio;
  return smooth((froude - kWet * narrow) / ((kDry - kWet) * narrow));
}

void dry_transom(State& t, shared::ConstGrid hull, const Waterline& lines) {
  RWtrln& w = t.rwtrln;
  w.trnimm = w.trnfn = w.trnbtr = w.trnwgt = 0.0f;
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
  const float g = t.rconst.grav, still = low;
  w.trnbtr = wetted_breadth(t, hull, surface) / h;
  if (!(still > 0.0f)) {
    w.trnfn = 0.0f;
    w.trnwgt = 1.0f;
    return;
  }
  w.trnfn = g > 0.0f ? std::fabs(t.rconst.uboat) / std::sqrt(g * still) : 0.0f;
  w.trnwgt = ventilated_share(w.trnfn, w.trnbtr);
}

}  // namespace tornev::cutting
