// The elevation filter: passes in which every point of both sides blends
// its elevation with the one interpolated at its place from its neighbours
// along the grid lines, all values from the start of the pass.
#include <cmath>
#include <cstdlib>
#include <optional>

#include "readback/kernels.hpp"
#include "shared/vec3.hpp"

namespace tornev {

namespace {

using shared::distance;
using shared::Vec3;
using shared::View2;

// The value at P of the linear interpolation along the broken line
// P-, P, P+, from the values there and the signed distances dm = -|P - P-|
// and dp = |P+ - P|. A neighbour at zero distance gives its own value (the
// limit of the blend); with both at zero there is no line and nothing.
std::optional<float> three_point(float fm, float fp, float dm, float dp) {
  if (dp == 0.0f && dm == 0.0f) return std::nullopt;
  if (dp == 0.0f) return fp;
  if (dm == 0.0f) return fm;
  return -(fp / ((dp - dm) * dp) + fm / ((dm - dp) * dm)) / (1.0f / (dp * dm));
}

struct Filter {
  const Transom& tr;
  shared::Small<const SurfaceSide*, 2> side;
  shared::Small<View2<float>, 2> old;
  int imax, jmax;

  Vec3 at(int s, int i, int j) const {
    const SurfaceSide& g = *side(s);
    return {g.x(i, j), g.y(i, j), g.z(i, j)};
  }
  float value(int s, int i, int j) const { return old(s)(i, j); }
  Vec3 corner(int k, int s) const { return {tr.x(k, s), tr.y(k, s), tr.z(k, s)}; }

  // Along the row: beyond a row end the other side's second point from
  // that end.
  std::optional<float> row(int s, int i, int j) const {
    const int t = 3 - s;
    const Vec3 p = at(s, i, j);
    const Vec3 m = i == 1 ? at(t, 2, j) : at(s, i - 1, j);
    const Vec3 q = i == imax ? at(t, imax - 1, j) : at(s, i + 1, j);
    const float fm = i == 1 ? value(t, 2, j) : value(s, i - 1, j);
    const float fq = i == imax ? value(t, imax - 1, j) : value(s, i + 1, j);
    return three_point(fm, fq, -distance(p, m), distance(q, p));
  }
  std::optional<float> column(int s, int i, int j) const {
    const Vec3 p = at(s, i, j);
    return three_point(value(s, i, j - 1), value(s, i, j + 1), -distance(p, at(s, i, j - 1)),
                       distance(at(s, i, j + 1), p));
  }
};

// The transom rules of the inner row of side s: the point keeps its
// elevation, or a crossing point (elevation 0) stands in for one of its
// row neighbours, or nothing changes the usual interpolation.
struct Rule {
  enum Kind { usual, keep, before, after } kind = usual;
  int k = 0, side = 0;  // the crossing point
};

Rule transom_rule(const Transom& tr, int s, int i, int imax) {
  const int t = 3 - s, f = tr.j(1, s), l = tr.j(2, s), lt = tr.j(2, t);
  if (i == 1) {
    if (f != 0) {
      if (l == 0 || l == 1) return {Rule::keep};
      if (l == 2) return {Rule::after, 2, s};
      return {};
    }
    if (lt == 1) return {Rule::keep};
    if (lt == 2) return {Rule::before, 2, t};
    return {};
  }
  if (i == imax || f == 0 || i > f + 1) return {};
  if (i == f + 1) return {Rule::before, 1, s};
  if (l != 0 && i == l - 1) return {Rule::after, 2, s};
  if (l != 0 && i < l - 1) return {};
  return {Rule::keep};
}

// The row interpolation with a crossing point in place of a neighbour,
// only when the crossing point does not lie on the point itself.
std::optional<float> with_crossing(const Filter& f, const Rule& r, int s, int i) {
  const int t = 3 - s;
  const Vec3 p = f.at(s, i, 1), c = f.corner(r.k, r.side);
  if (r.kind == Rule::before) {
    const Vec3 q = i == f.imax ? f.at(t, f.imax - 1, 1) : f.at(s, i + 1, 1);
    const float fq = i == f.imax ? f.value(t, f.imax - 1, 1) : f.value(s, i + 1, 1);
    const float dT = -distance(p, c), dO = distance(q, p);
    const bool moves = dO == 0.0f ? dT != 0.0f : std::fabs(dT / dO) > 1.0e-6f;
    return moves ? three_point(0.0f, fq, dT, dO) : std::nullopt;
  }
  const Vec3 m = i == 1 ? f.at(t, 2, 1) : f.at(s, i - 1, 1);
  const float fm = i == 1 ? f.value(t, 2, 1) : f.value(s, i - 1, 1);
  const float dT = distance(c, p), dO = -distance(p, m);
  const bool moves = dO == 0.0f ? dT != 0.0f : std::fabs(dT / dO) > 1.0e-6f;
  return moves ? three_point(fm, 0.0f, dO, dT) : std::nullopt;
}

void pass(const Filter& f, float w0, float w1) {
  for (int s = 1; s <= 2; ++s) {
    const View2<float>& e = f.side(s)->e;
    for (int j : {1, f.jmax}) {
      for (int i = 1; i <= f.imax; ++i) {
        const Rule r = j == 1 && f.tr.on ? transom_rule(f.tr, s, i, f.imax) : Rule{};
        if (r.kind == Rule::keep) continue;
        const std::optional<float> R = r.kind == Rule::usual ? f.row(s, i, j) : with_crossing(f, r, s, i);
        if (R) e(i, j) = w1 * *R + w0 * f.value(s, i, j);
      }
      if (f.jmax == 1) break;
    }
    for (int j = 2; j <= f.jmax - 1; ++j)
      for (int i = 1; i <= f.imax; ++i) {
        const float own = f.value(s, i, j);
        const float R = f.row(s, i, j).value_or(own), C = f.column(s, i, j).value_or(own);
        e(i, j) = ((R + C) * 0.5f) * w1 + w0 * own;
      }
  }
}

}  // namespace

void filt2(const Transom& tr, int nfilt, float wflt, float uboat, float grav, float xlboat, const SurfaceSide& s1,
           const SurfaceSide& s2, View2<float> eold1, View2<float> eold2) {
  float w0 = 1.0f - wflt;
  if (nfilt >= 1) {
    const float fr = uboat / std::sqrt(xlboat * grav);
    const float six_pi = 6.0f * std::acos(-1.0f);
    w0 = 1.0f / (fr * fr * six_pi + 1.0f);
  }
  const float w1 = 1.0f - w0;
  const int imax = static_cast<int>(s1.e.extent(1)), jmax = static_cast<int>(s1.e.extent(2));
  const Filter f{.tr = tr, .side = {&s1, &s2}, .old = {eold1, eold2}, .imax = imax, .jmax = jmax};
  const std::int64_t passes = std::abs(static_cast<std::int64_t>(nfilt));
  for (std::int64_t n = 1; n <= passes; ++n) {
    for (int s = 1; s <= 2; ++s)
      for (int j = 1; j <= jmax; ++j)
        for (int i = 1; i <= imax; ++i) f.old(s)(i, j) = f.side(s)->e(i, j);
    pass(f, w0, w1);
  }
}

}  // namespace tornev
