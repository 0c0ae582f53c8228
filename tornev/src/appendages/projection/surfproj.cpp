// Points projected onto the combined mesh cell by cell: in each cell
// entered, the bilinear cell point plus a multiple of the interpolated
// direction field set equal to the point; a solution outside the cell
// moves the walk across the side it overshot.
#include <cmath>
#include <new>

#include "appendages/projection/walk.hpp"

namespace tornev::projection {

namespace {

using namespace detail;

constexpr double kLow = -0.001f, kHigh = 1.001f;

// The sine of the angle between a cell's mid-lines, 0 for a cell without
// area or with a mid-line of no length; it sets the damping and the most
// passes of the cell's iteration.
shared::Array<double, 2> skews(const CombinedMesh& m) {
  shared::Array<double, 2> s;
  if (!s.allocate(m.ni - 1, m.nj - 1)) throw std::bad_alloc();
  for (int j = 1; j <= m.nj - 1; ++j)
    for (int i = 1; i <= m.ni - 1; ++i) {
      if (!(m.areahlfs(i, j) > 0.0f)) continue;
      const Vec3d p1 = wide(m.point(i, j)), p2 = wide(m.point(i + 1, j)), p3 = wide(m.point(i + 1, j + 1)),
               p4 = wide(m.point(i, j + 1));
      const Vec3d a = (p2 + p3) - (p1 + p4), b = (p4 + p3) - (p1 + p2);
      const double la = length(a), lb = length(b);
      if (la > 0.0 && lb > 0.0) s(i, j) = length(cross(a, b)) / (la * lb);
    }
  return s;
}

Damping damping(double skew) {
  const float f = static_cast<float>(1.0 / (static_cast<double>(0.9f) * skew + static_cast<double>(0.1f)));
  return {.w = static_cast<double>(0.8f) * skew + static_cast<double>(0.1f), .limit = static_cast<int>(40.0f * f),
          .clamp = true};
}

Bilinear corners(Vec3d f1, Vec3d f2, Vec3d f3, Vec3d f4) {
  const Vec3d fp = f2 - f1, fq = f4 - f1;
  return {f1, fp, fq, ((f3 - fp) - fq) - f1};
}

Patch cell_patch(const CombinedMesh& m, int mode, Cell c) {
  const int i = c.i, j = c.j;
  return {corners(wide(m.point(i, j)), wide(m.point(i + 1, j)), wide(m.point(i + 1, j + 1)), wide(m.point(i, j + 1))),
          corners(direction(m, mode, i, j), direction(m, mode, i + 1, j), direction(m, mode, i + 1, j + 1),
                  direction(m, mode, i, j + 1))};
}

class Projector {
 public:
  Projector(const CombinedMesh& m, const PointSet& p, Walking w) : m_(m), p_(p), w_(w), skew_(skews(m)) {}

  void point(int ip, int jp) {
    r_ = started(p_, ip, jp);
    const Vec3 q{r_.x, r_.y, r_.z};
    if (shared::finite(q)) {
      q_ = wide(q);
      walk_candidates(
          m_, q, false, w_.maxstp, [&](Cell at) { return enter(at); },
          [&](const WalkEnd& end) {
            if (!end.success) fall_back(m_, end.at, q_, r_);
          });
    }
    p_.put(ip, jp, r_);
  }

 private:
  Verdict enter(Cell c) {
    Verdict v;
    const Patch patch = cell_patch(m_, w_.mode, c);
    const Solution s = newton(patch, q_, 0.5, 0.5, damping(skew_(c.i, c.j)));
    if (!s.ok) return v;
    const bool in_xsi = s.p >= kLow && s.p <= kHigh, in_eta = s.q >= kLow && s.q <= kHigh;
    if (in_xsi && in_eta) {
      v.success = true;
      if (r_.iproj < 1) {
        const Vec3d x = patch.point.at(s.p, s.q);
        r_ = {.x = static_cast<float>(x.x), .y = static_cast<float>(x.y), .z = static_cast<float>(x.z),
              .u = static_cast<float>(c.i + s.p), .v = static_cast<float>(c.j + s.q),
              .d = static_cast<float>(length(q_ - x)), .iproj = 1};
      }
      return v;
    }
    if (s.p < kLow)
      v.then(across(m_, c, 4));
    else if (s.p > kHigh)
      v.then(across(m_, c, 2));
    if (s.q < kLow)
      v.then(across(m_, c, 1));
    else if (s.q > kHigh)
      v.then(across(m_, c, 3));
    return v;
  }

  const CombinedMesh& m_;
  const PointSet& p_;
  Walking w_;
  shared::Array<double, 2> skew_;
  Vec3d q_;
  Projected r_;
};

}  // namespace

void surfproj(const CombinedMesh& m, const PointSet& p, Walking w) {
  Projector pr(m, p, w);
  for (int jp = 1; jp <= p.nline(); ++jp)
    for (int ip = 1; ip <= p.npt(); ++ip)
      if (p.iprj(ip, jp) < 1) pr.point(ip, jp);
}

}  // namespace tornev::projection
