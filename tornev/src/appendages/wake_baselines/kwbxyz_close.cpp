// The two closing steps of the keel wake baseline: the roots re-spaced by
// their arc length, and the stations that do not advance downstream
// thinned out.
#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "appendages/wake_baselines/kwbxyz.hpp"

namespace tornev::baselines::detail {

namespace {

// The normalised arc length along the root row of one face.
std::vector<float> root_arc(const ConstGrid& g, int io) {
  std::vector<float> x(static_cast<std::size_t>(io)), y(x.size()), z(x.size()), s(x.size());
  for (int i = 1; i <= io; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    x[k] = g.x(i, 1), y[k] = g.y(i, 1), z[k] = g.z(i, 1);
  }
  shared::arc3(x, y, z, s);
  shared::arcn(s);
  return s;
}

// Stations L + 1 .. L + io - 2 of a root of io >= 3 points from L: x at
// the faces' mean arc length between the leading and trailing edges' x,
// y and z on the root as inserted.
void respace(const FoilFaces& f, Baseline& kwb, int first) {
  const int io = f.io();
  const float xle = 0.5f * (f.face(1).x(1, 1) + f.face(2).x(1, 1));
  const float xte = 0.5f * (f.face(1).x(io, 1) + f.face(2).x(io, 1));
  const std::vector<float> s1 = root_arc(f.face(1), io), s2 = root_arc(f.face(2), io);
  const auto n = static_cast<std::size_t>(io);
  std::vector<float> xs(n), ys(n), zs(n);
  for (std::size_t k = 0; k < n; ++k) xs[k] = xle + (xte - xle) * 0.5f * (s1[k] + s2[k]);
  const std::span<const float> tx(kwb.x.data() + (first - 1), n), ty(kwb.y.data() + (first - 1), n),
      tz(kwb.z.data() + (first - 1), n);
  shared::intrp2(tx, ty, tz, xs, ys, zs);
  for (int i = 2; i <= io - 1; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    kwb.put(first + i - 1, {xs[k], ys[k], zs[k]});
  }
}

}  // namespace

void respace_roots(const SeamNetworks& nets, Baseline& kwb, const StationIndices& idx) {
  for (int foil : {kFr, kKl, kRd}) {
    const FoilFaces& f = nets.foil(foil);
    // A root of fewer than three points has no interior station; one that
    // is not on the baseline has failed the case before this step.
    if (f.present && f.io() >= 3 && idx.le(foil) >= 1) respace(f, kwb, idx.le(foil));
  }
}

void thin(Baseline& kwb, StationIndices& idx, float xlboat) {
  auto outside_roots = [&idx](int k) {
    for (int foil : {kFr, kKl, kRd})
      if (!(k <= idx.le(foil) || k > idx.te(foil))) return false;
    return true;
  };
  const int passes = kwb.n - 3;
  int k = 2;
  for (int pass = 1; pass <= passes; ++pass) {
    ++k;
    const float d = kwb.x(k) - kwb.x(k - 1);
    const float m = std::max({std::abs(kwb.x(k)), std::abs(kwb.x(k - 1)), xlboat});
    if (!(d < 1.0e-6f * m && outside_roots(k))) continue;
    idx.shift(k, -1);
    for (int q = k; q < kwb.n; ++q) kwb.put(q, kwb.at(q + 1));
    --kwb.n;
    --k;
  }
}

}  // namespace tornev::baselines::detail
