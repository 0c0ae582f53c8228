// Points projected onto the combined mesh through triangles: each cell
// entered is split along one diagonal, the point projected onto both
// triangles along the direction field, linear over each; a triangle point
// inside is turned into cell coordinates by tri2quad, one outside counts
// the sides of the cell it lies beyond, which steer the walk.
#include <cmath>
#include <new>

#include "appendages/projection/walk.hpp"

namespace tornev::projection {

namespace {

using namespace detail;

constexpr double kLow = -0.001f, kDiagonal = 1.00005f;

// Half the sum of a cell's mid-line lengths, 0 for a cell without area
// or with a mid-line of no length; it scales the test of a diagonal's
// length.
shared::Array<float, 2> sizes(const CombinedMesh& m) {
  shared::Array<float, 2> s;
  if (!s.allocate(m.ni - 1, m.nj - 1)) throw std::bad_alloc();
  for (int j = 1; j <= m.nj - 1; ++j)
    for (int i = 1; i <= m.ni - 1; ++i) {
      if (!(m.areahlfs(i, j) > 0.0f)) continue;
      const Vec3 p1 = m.point(i, j), p2 = m.point(i + 1, j), p3 = m.point(i + 1, j + 1), p4 = m.point(i, j + 1);
      const float a = shared::length((p2 + p3) - (p1 + p4)), b = shared::length((p3 + p4) - (p1 + p2));
      if (a != 0.0f && b != 0.0f) s(i, j) = 0.5f * (a + b);
    }
  return s;
}

// How well the diagonal from pp to pq splits the cell: the product of the
// distances of the other two corners from it when they lie on its two
// sides (negative when on one), 0 for a diagonal of next to no length.
float measure(Vec3 pp, Vec3 pq, Vec3 pa, Vec3 pb, float size) {
  const float l = shared::length(pq - pp);
  if (!(l > 1.0e-6f * size)) return 0.0f;
  const Vec3 d = (pq - pp) / l, mid = (pp + pq) / 2.0f;
  const Vec3 a = (pa - mid) - shared::dot(pa - mid, d) * d, b = (pb - mid) - shared::dot(pb - mid, d) * d;
  return -shared::dot(a, b);
}

int cyclic(int k) { return k < 1 ? k + 4 : (k > 4 ? k - 4 : k); }

// A triangle point: its parameters, the point and its distance.
struct OnTriangle {
  double s = 0, t = 0, d = 0;
  Vec3d x;
};

class Projector {
 public:
  Projector(shared::Printer& out, const CombinedMesh& m, const PointSet& p, Walking w, int idebug)
      : out_(out), m_(m), p_(p), w_(w), idebug_(idebug), size_(sizes(m)) {}

  void point(int ip, int jp) {
    r_ = started(p_, ip, jp);
    q_ = {r_.x, r_.y, r_.z};
    if (shared::finite(q_))
      walk_candidates(
          m_, q_, true, w_.maxstp, [&](Cell at) { return enter(at); },
          [&](const WalkEnd& end) {
            if (end.success)
              succeed(end.at, ip, jp);
            else
              fall_back(m_, end.at, wide(q_), r_);
          });
    p_.put(ip, jp, r_);
    if (r_.iproj < 1) out_.write("(a,i5,a,i5)", "surftris: error projecting point ip=", ip, " jp=", jp);
  }

 private:
  Vec3 corner(Cell c, int k) const {
    switch (k) {
      case 1: return m_.point(c.i, c.j);
      case 2: return m_.point(c.i + 1, c.j);
      case 3: return m_.point(c.i + 1, c.j + 1);
      default: return m_.point(c.i, c.j + 1);
    }
  }
  Vec3d field(Cell c, int k) const {
    const int di = k == 2 || k == 3 ? 1 : 0, dj = k >= 3 ? 1 : 0;
    return direction(m_, w_.mode, c.i + di, c.j + dj);
  }

  // Triangle k of the cell: apex at corner k, then corners k + 1 and k - 1.
  // False when it is dropped (an edge of next to no length, a singular
  // or unconverged iteration).
  bool project(Cell c, int k, OnTriangle& on) const {
    const int k1 = cyclic(k + 1), k2 = cyclic(k - 1);
    const Vec3 q0 = corner(c, k), q1 = corner(c, k1), q2 = corner(c, k2);
    const Vec3 e1 = q1 - q0, e2 = q2 - q0;
    const float l1 = shared::length(e1), l2 = shared::length(e2);
    if (l1 < 1.0e-6f || l2 < 1.0e-6f) return false;
    const float sine = shared::length(shared::cross(e1, e2)) / (l1 * l2);
    const Damping damp{.w = 0.8f * sine + 0.1f, .limit = static_cast<int>(40.0f * (1.0f / (0.9f * sine + 0.1f))),
                       .clamp = false};
    const Vec3d d0 = field(c, k);
    const Patch patch{{wide(q0), wide(q1) - wide(q0), wide(q2) - wide(q0), {}},
                      {d0, field(c, k1) - d0, field(c, k2) - d0, {}}};
    const Solution s = newton(patch, wide(q_), 0.3333f, 0.3333f, damp);
    if (!s.ok) return false;
    on.s = s.p;
    on.t = s.q;
    on.x = patch.point.at(s.p, s.q);
    on.d = length(wide(q_) - on.x);
    return true;
  }

  Verdict enter(Cell c) {
    const Vec3 p1 = corner(c, 1), p2 = corner(c, 2), p3 = corner(c, 3), p4 = corner(c, 4);
    const float size = size_(c.i, c.j);
    const bool odd_split = measure(p2, p4, p1, p3, size) < measure(p1, p3, p2, p4, size);
    int count[5] = {};
    bool inside = false;
    for (int k : odd_split ? std::array{2, 4} : std::array{1, 3}) {
      OnTriangle on;
      if (!project(c, k, on)) continue;
      const double sum = on.s + on.t;
      if (on.s >= kLow && on.t >= kLow && sum <= kDiagonal) {
        if (!inside || on.d < best_.d) best_ = on;
        inside = true;
      } else if (sum <= kDiagonal) {
        if (on.s < kLow) ++count[cyclic(k - 1)];
        if (on.t < kLow) ++count[k];
      }
    }
    Verdict v;
    if (inside) {
      v.success = true;
      return v;
    }
    for (int k : count[4] != 0 ? std::array{4, 1, 3, 2} : std::array{2, 1, 3, 0})
      if (k != 0 && count[k] != 0) v.then(across(m_, c, k));
    return v;
  }

  // A walk's triangle point, kept when it is the first or the nearest, and
  // turned into the cell's coordinates.
  void succeed(Cell c, int ip, int jp) {
    if (r_.iproj >= 1 && !(best_.d < r_.d)) return;
    r_ = {.x = static_cast<float>(best_.x.x), .y = static_cast<float>(best_.x.y), .z = static_cast<float>(best_.x.z),
          .u = static_cast<float>(c.i + best_.s), .v = static_cast<float>(c.j + best_.t),
          .d = static_cast<float>(best_.d), .iproj = 1};
    if (idebug_ != 0) {
      out_.line("surftris: calling tri2quad");
      out_.write("(a,i5,a,i5)", "          for projection point ip=", ip, " jp=", jp);
      out_.write("(a,i5,a,i5)", "          onto surface panel   is=", c.i, " js=", c.j);
    }
    const QuadFrame cell{corner(c, 1), corner(c, 2), corner(c, 3), corner(c, 4), m_.centroid(c.i, c.j),
                         m_.cell_normal(c.i, c.j)};
    tri2quad(out_, cell, r_, q_, idebug_);
    if (r_.iproj > 0) {
      r_.u += static_cast<float>(c.i);
      r_.v += static_cast<float>(c.j);
    }
  }

  shared::Printer& out_;
  const CombinedMesh& m_;
  const PointSet& p_;
  Walking w_;
  int idebug_;
  shared::Array<float, 2> size_;
  Vec3 q_;
  Projected r_;
  OnTriangle best_;  // the nearest inside triangle point of the cell entered last
};

}  // namespace

void surftris(shared::Printer& out, const CombinedMesh& m, const PointSet& p, Walking w, int idebug) {
  Projector pr(out, m, p, w, idebug);
  for (int jp = 1; jp <= p.nline(); ++jp)
    for (int ip = 1; ip <= p.npt(); ++ip)
      if (p.iprj(ip, jp) < 1) pr.point(ip, jp);
}

}  // namespace tornev::projection
