// The weights of one boundary edge along a foil root: how much of the wake
// jump it carries, where it overlaps the root chord, the mean chordwise
// load over the overlap, the shares of the upstream and the foil's own
// wake, and the integral of the root stencil along the edge.
#include <algorithm>
#include <cmath>

#include "solver_files/solver_input/foil_roots.hpp"

namespace tornev::foil_roots {

float chord_load(float u, float pi) { return (std::sqrt(1.0f - u * u) + pi / 2.0f + std::asin(u)) / pi; }

float chord_load_primitive(float u, float pi) {
  return std::sqrt(1.0f - u * u) * (u / 2.0f + 1.0f) + (pi / 2.0f) * u + (u + 0.5f) * std::asin(u);
}

float fmean(float xfrle, float xfrte, float pi) {
  const float u1 = 2.0f * xfrle - 1.0f, u2 = 2.0f * xfrte - 1.0f;
  if (xfrte - xfrle > 1.0e-6f)
    return (chord_load_primitive(u2, pi) - chord_load_primitive(u1, pi)) / (2.0f * pi * (xfrte - xfrle));
  return chord_load((u1 + u2) / 2.0f, pi);
}

float wjump(int jump, float frac, float chord, float h1, float h2) {
  if (jump == 1) return 1.0f;
  if (jump != 2) return 0.0f;
  const float q = 0.5f * (h1 + h2) / (frac * chord);
  return std::isfinite(q) ? std::min(1.0f, q) : 1.0f;
}

namespace {

float unit(float v) { return std::min(std::max(v, 0.0f), 1.0f); }

}  // namespace

Overlap overlap(float xa, float xb, float xle, float xte) {
  Overlap o;
  if (xa >= xle) {
    o.lama = 0.0f;
    o.xfrle = (xa - xle) / (xte - xle);
  } else {
    // An edge of one x̄ ahead of the leading edge overlaps nothing.
    o.lama = xb != xa ? (xle - xa) / (xb - xa) : 1.0f;
    o.xfrle = 0.0f;
  }
  if (xb <= xte) {
    o.lamb = 1.0f;
    o.xfrte = (xb - xle) / (xte - xle);
  } else {
    // Nor one behind the trailing edge.
    o.lamb = xb != xa ? (xte - xa) / (xb - xa) : 0.0f;
    o.xfrte = 1.0f;
  }
  o.lama = unit(o.lama), o.lamb = unit(o.lamb), o.xfrle = unit(o.xfrle), o.xfrte = unit(o.xfrte);
  return o;
}

float wtle(float wjump, float fmean, const Overlap& o, float offle, float offte) {
  return wjump * ((1.0f - fmean) * (o.lamb - o.lama) + o.lama) +
         (1.0f - wjump) * (offle + 1.0e-6f) / (offle + offte + 2.0e-6f);
}

float wtte(float wjump, float fmean, const Overlap& o, float offle, float offte) {
  return wjump * ((1.0f - o.lamb) + (o.lamb - o.lama) * fmean) +
         (1.0f - wjump) * (offte + 1.0e-6f) / (offle + offte + 2.0e-6f);
}

SegmentPiece segment_piece(float ta, float tb, float ea, float eb) {
  SegmentPiece p;
  p.s = std::fabs(tb - ta) > 1.0e-5f ? (eb - ea) / (tb - ta) : 0.0f;
  p.a1 = (tb * tb - ta * ta) / 2.0f;
  p.a0 = (tb - ta) - p.a1;
  return p;
}

}  // namespace tornev::foil_roots
