// Velocity at an arbitrary field point: the onset flow, plus every body
// panel as a source and doublet sheet whose strengths vary between its four
// corner values, plus every wake panel as a doublet sheet of its column's
// strength, with the images in the symmetry and the ground plane.
//
// A body panel is cut into quadrants; a quadrant close to the point (within
// rff times its size) is cut again, down to a deepest level, and every
// other quadrant acts as a point source and point doublet at its centroid.
// A wake panel near the point is the vortex ring of its four edges, far
// from it a point doublet. Strengths are used as stored (no 1/(4 pi)).
//
// A term whose denominator vanishes (a point on a quadrant centroid at the
// deepest level, on a wake edge or corner) is left out with a warning, so
// the velocity always stays finite; a point on a body panel cuts it no
// finer than single precision resolves.
//
// The work of one point is bounded: a point in the plane of a long thin
// panel, or any point when rff is very large, finds near quadrants at
// every level, and their number grows fourfold per level. After
// kMaxSplits cuts beyond the first of every panel, near quadrants are
// evaluated uncut, as at the deepest level, and the point's velocity is
// reported as approximate. The zero-area report is printed for the first
// kZeroAreaReports quadrants of a point; the others are counted.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "index.hpp"
#include "output/output.hpp"
#include "vec3.hpp"

namespace vaskor::output {

namespace {

constexpr int kLevels = 41;
constexpr long kMaxSplits = 1L << 18;
constexpr int kZeroAreaReports = 4;

// The length of a quadrant's normal vector N, which is of the order of
// the quadrant's size squared: for a deep quadrant the squares of its
// components vanish in single precision, so that length is taken from N
// scaled by its largest component, and 0.0 means N is zero.
float normal_length(const Vec3& a) {
  const float l = length(a);
  if (l > 0.0f) return l;
  const float m = std::max({std::abs(a.x), std::abs(a.y), std::abs(a.z)});
  if (m == 0.0f) return 0.0f;
  return m * length(Vec3{a.x / m, a.y / m, a.z / m});
}

// A point of a subpanel with its doublet and source values.
struct Node {
  Vec3 p;
  float mu = 0, sg = 0;
};

Node mean(const Node& a, const Node& b) {
  return {{0.5f * (a.p.x + b.p.x), 0.5f * (a.p.y + b.p.y), 0.5f * (a.p.z + b.p.z)},
          0.5f * (a.mu + b.mu),
          0.5f * (a.sg + b.sg)};
}
Node mean(const std::array<Node, 4>& c) {
  const auto m = [&](auto get) { return 0.25f * (((get(c[0]) + get(c[1])) + get(c[2])) + get(c[3])); };
  return {{m([](const Node& n) { return n.p.x; }), m([](const Node& n) { return n.p.y; }),
           m([](const Node& n) { return n.p.z; })},
          m([](const Node& n) { return n.mu; }),
          m([](const Node& n) { return n.sg; })};
}

// One level of the subdivision: its current subpanel, which quadrant of it
// is in hand, and the edge mid-points and centre its quadrants are cut at.
struct Level {
  std::array<Node, 4> corner;
  int nsub = 0;
  std::array<Node, 4> mid;  // M12, M23, M34, M41
  Node centre;

  void split() {
    for (int e = 0; e < 4; ++e) mid[e] = mean(corner[e], corner[(e + 1) % 4]);
  }
  std::array<Node, 4> quadrant(int q) const {
    const Node &p1 = corner[0], &p2 = corner[1], &p3 = corner[2], &p4 = corner[3];
    const Node &m12 = mid[0], &m23 = mid[1], &m34 = mid[2], &m41 = mid[3], &c = centre;
    switch (q) {
      case 1: return {p1, m12, c, m41};
      case 2: return {m12, p2, m23, c};
      case 3: return {c, m23, p3, m34};
      default: return {m41, c, m34, p4};
    }
  }
};

using Stack = std::array<Level, kLevels + 1>;  // levels 1 to kLevels

// Whether a quadrant of this extent at this centroid can still be cut: its
// corners must stay distinct in single precision. Without the test a point
// on a panel away from the origin would cut quadrants that no longer shrink
// and whose number grows fourfold per level.
bool resolved(const Vec3& centroid, float extent) {
  const float scale = std::max({std::abs(centroid.x), std::abs(centroid.y), std::abs(centroid.z)});
  return extent > 16.0f * std::numeric_limits<float>::epsilon() * scale;
}

// One image evaluation: the reflected point and the signs of its y and z.
struct Image {
  Vec3 p;
  int isym, igpr;
};

// The running sum of one call, with the point as passed in for messages.
class Sum {
 public:
  Sum(State& s, float x, float y, float z) : s_(s), point_{x, y, z} {
    v_ = {s.case_.uinf, s.case_.vinf, s.case_.winf};
  }

  // Adds a term that is finite; a term that is not is left out, with one
  // warning per call.
  void add(const Vec3& d) {
    if (std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z)) {
      v_.x += d.x;
      v_.y += d.y;
      v_.z += d.z;
    } else {
      drop();
    }
  }
  void drop() {
    if (warned_) return;
    warned_ = true;
    s_.out.write("(a,3e13.5,a)", " warning in xyzuvw: division by zero at point", point_.x, point_.y,
                 point_.z, "; term left out");
  }
  // The point lies on body panel k, closer than single precision can cut
  // the panel: told once per call.
  void on_panel(int k) {
    if (on_panel_) return;
    on_panel_ = true;
    s_.out.write("(a,3e13.5,a,i8,a)", " warning in xyzuvw: point", point_.x, point_.y, point_.z,
                 " lies on panel", k, "; its subpanels are cut no finer");
  }
  // Whether a near quadrant may still be cut: true for the first
  // kMaxSplits cuts of the call; the first refusal is told.
  bool may_split() {
    if (splits_ < kMaxSplits) {
      ++splits_;
      return true;
    }
    if (!capped_) {
      capped_ = true;
      s_.out.write("(a,3e13.5,a,i8,a)", " warning in xyzuvw: point", point_.x, point_.y, point_.z,
                   ": subdivision stopped after", kMaxSplits, " cuts; its velocity is approximate");
    }
    return false;
  }
  // Whether the next quadrant of zero area gets its report; the others
  // are counted for the closing line.
  bool report_zero_area() {
    if (zero_areas_++ < kZeroAreaReports) return true;
    return false;
  }
  // The count of unreported zero-area quadrants, told once at the end.
  void close() {
    if (zero_areas_ <= kZeroAreaReports) return;
    s_.out.write("(a,3e13.5,a,i10,a)", " warning in xyzuvw: point", point_.x, point_.y, point_.z,
                 ":", zero_areas_ - kZeroAreaReports, " more subpanels of zero area left out");
  }
  const Vec3& point() const { return point_; }
  Velocity velocity() const { return {v_.x, v_.y, v_.z}; }
  State& state() { return s_; }

 private:
  State& s_;
  Vec3 point_;
  Vec3 v_;
  bool warned_ = false;
  bool on_panel_ = false;
  bool capped_ = false;
  long splits_ = 0;
  long zero_areas_ = 0;
};

// The image pairs in their order: ground-plane sign outer, symmetry-plane
// sign inner.
template <class F>
void for_images(const State& s, const Vec3& p, F&& f) {
  for (int igpr = 1; igpr >= (s.caselg.lgpr ? -1 : 1); igpr -= 2)
    for (int isym = 1; isym >= (s.caselg.lsym ? -1 : 1); isym -= 2) {
      const float ys = static_cast<float>(isym) * (p.y - s.case_.ysym) + s.case_.ysym;
      f(Image{{p.x, ys, static_cast<float>(igpr) * p.z}, isym, igpr});
    }
}

void zero_area(Sum& sum, int k, const Image& im, const Stack& stack, int level) {
  State& s = sum.state();
  auto& out = s.out;
  const Vec3& p = sum.point();
  out.write("(/,a)", " error in xyzuvw, subpanel area = 0.0");
  out.write("(/,a,3e13.5)", " scan point x,y,z = ", p.x, p.y, p.z);
  out.write("(/,a,i5,5x,a,2i5)", " panel no. ", k, "isym,igpr = ", im.isym, im.igpr);
  out.write("(/,a,3e13.6)", " reflected scan point x,y,z = ", im.p.x, im.p.y, im.p.z);
  out.write("(/,a,//,a,/)", " nondimensional panel corner points", "       x            y            z");
  for (int c = 1; c <= 4; ++c) out.write("(1x,3e13.5)", s.pans.x(k, c), s.pans.y(k, c), s.pans.z(k, c));
  out.write("(/,a,//,a,/)", " subpanel level and nondimensional corner points",
            "   lev nsub      x            y            z");
  for (int l = 2; l <= level; ++l) {
    out.write("(1x,2i5)", l, stack[l - 1].nsub);
    for (const Node& n : stack[l].corner) out.write("(1x,10x,3e13.5)", n.p.x, n.p.y, n.p.z);
  }
}

// Body panel k at one image: depth-first over its quadrants.
void body_panel(Sum& sum, int k, const Image& im, Stack& stack) {
  const State& s = sum.state();
  const auto& pn = s.pans;
  const float rff = s.const_.rff, eps = s.const_.eps;
  Level& top = stack[1];
  for (int c = 1; c <= 4; ++c)
    top.corner[c - 1] = {{pn.x(k, c), pn.y(k, c), pn.z(k, c)}, s.post.dbc(k, c), s.post.sgc(k, c)};
  top.split();
  const Node m = mean(top.corner);
  top.centre = {{pn.xc(k), pn.yc(k), pn.zc(k)}, m.mu, m.sg};
  top.nsub = 0;
  int level = 1;
  while (level >= 1) {
    Level& here = stack[level];
    if (++here.nsub > 4) {
      --level;
      continue;
    }
    const int child = level + 1;
    Level& next = stack[child];
    next.corner = here.quadrant(here.nsub);
    const auto& q = next.corner;
    const Node cm = mean(q);
    const Vec3 t1{((q[1].p.x + q[2].p.x) - (q[0].p.x + q[3].p.x)) / 4.0f,
                 ((q[1].p.y + q[2].p.y) - (q[0].p.y + q[3].p.y)) / 4.0f,
                 ((q[1].p.z + q[2].p.z) - (q[0].p.z + q[3].p.z)) / 4.0f};
    const Vec3 t2{((q[2].p.x + q[3].p.x) - (q[0].p.x + q[1].p.x)) / 4.0f,
                 ((q[2].p.y + q[3].p.y) - (q[0].p.y + q[1].p.y)) / 4.0f,
                 ((q[2].p.z + q[3].p.z) - (q[0].p.z + q[1].p.z)) / 4.0f};
    const float extent = length(t1) + length(t2);
    const float size = rff * extent;
    const float limit2 = size * size;
    const Vec3 d{im.p.x - cm.p.x, im.p.y - cm.p.y, im.p.z - cm.p.z};
    float r2 = dot(d, d);
    if (r2 <= limit2) {
      const bool fine = child < kLevels && resolved(cm.p, extent);
      if (child < kLevels && !fine) sum.on_panel(k);
      const bool splits = fine && sum.may_split();
      if (splits) {
        next.split();
        next.centre = cm;
        next.nsub = 0;
        level = child;
        continue;
      }
      r2 = std::max(r2, eps * eps * limit2);
    }
    const Vec3 nv = cross(t1, t2);
    const float an = normal_length(nv);
    if (an == 0.0f) {
      if (sum.report_zero_area()) zero_area(sum, k, im, stack, child);
      continue;
    }
    const float area = 4.0f * an;
    const Vec3 n{nv.x / an, nv.y / an, nv.z / an};
    if (!(r2 > 0.0f)) {
      sum.drop();
      continue;
    }
    const float r = std::sqrt(r2);
    const float qs = cm.sg - 3.0f * cm.mu * dot(n, d) / r2;
    const float f = area / (r2 * r);
    sum.add({f * (cm.mu * n.x + qs * d.x), static_cast<float>(im.isym) * f * (cm.mu * n.y + qs * d.y),
             static_cast<float>(im.igpr) * f * (cm.mu * n.z + qs * d.z)});
  }
}

// Strength of column j of wake network n: upper minus lower shedding panel.
float column_strength(const State& s, int n, int j) {
  const int u = s.bc.kwpu(j, n), l = s.bc.kwpl(j, n);
  return (u > 0 ? s.sing.dub2(u) : 0.0f) - (l > 0 ? s.sing.dub2(l) : 0.0f);
}

// Wake panel h of strength dmu at one image.
void wake_panel(Sum& sum, int h, float dmu, const Image& im) {
  const State& s = sum.state();
  const auto& pn = s.pans;
  const float eps = s.const_.eps, rff = s.const_.rff;
  const Vec3 d{im.p.x - pn.xc(h), im.p.y - pn.yc(h), im.p.z - pn.zc(h)};
  const Vec3 a1{pn.ant(h, 1, 1), pn.ant(h, 2, 1), pn.ant(h, 3, 1)};
  const Vec3 a2{pn.ant(h, 1, 2), pn.ant(h, 2, 2), pn.ant(h, 3, 2)};
  const Vec3 nw{pn.ant(h, 1, 3), pn.ant(h, 2, 3), pn.ant(h, 3, 3)};
  const float zeta = dot(d, nw);
  const float r2 = dot(d, d);
  const float isym = static_cast<float>(im.isym), igpr = static_cast<float>(im.igpr);
  const float size = pn.smp(h) + pn.smq(h);
  if (r2 / (size * size) > rff * rff) {
    const float r = std::sqrt(r2);
    const float c = pn.area(h) * dmu / (r2 * r);
    sum.add({-(c * (3.0f * zeta * d.x / r2 - nw.x)), -(isym * c * (3.0f * zeta * d.y / r2 - nw.y)),
             -(igpr * c * (3.0f * zeta * d.z / r2 - nw.z))});
    return;
  }
  const float xi = dot(d, a1), eta = dot(d, a2);
  Vec3 rc[5];
  for (int c = 1; c <= 4; ++c) rc[c - 1] = {xi - pn.xe(h, c), eta - pn.ye(h, c), zeta};
  rc[4] = rc[0];
  Vec3 local;
  for (int e = 1; e <= 4; ++e) {
    const Vec3& r1 = rc[e - 1];
    const Vec3& r2v = rc[e];
    const float l1 = length(r1), l2 = length(r2v);
    const float sum12 = l1 + l2;
    if (!(sum12 > eps) || !(s.post.side(h, e) / sum12 > eps)) continue;
    const float q = 1.0f / sum12;
    const Vec3 s1{r1.x * q, r1.y * q, r1.z * q}, s2{r2v.x * q, r2v.y * q, r2v.z * q};
    const float b1 = l1 * q, b2 = l2 * q;
    const float den = b1 * b2 * (b1 * b2 + dot(s1, s2));
    const float k = (b1 + b2) / den * q;
    const Vec3 cr = cross(s1, s2);
    const Vec3 t{k * cr.x, k * cr.y, k * cr.z};
    if (!(den != 0.0f) || !std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.z)) {
      sum.drop();
      continue;
    }
    local.x += t.x;
    local.y += t.y;
    local.z += t.z;
  }
  sum.add({-(dmu * (local.x * a1.x + local.y * a2.x + local.z * nw.x)),
           -(isym * dmu * (local.x * a1.y + local.y * a2.y + local.z * nw.y)),
           -(igpr * dmu * (local.x * a1.z + local.y * a2.z + local.z * nw.z))});
}

}  // namespace

Velocity xyzuvw(State& s, float x, float y, float z) {
  Sum sum(s, x, y, z);
  const Vec3 p{x, y, z};
  Stack stack;
  for (int k = 1; k <= s.nets.nsing; ++k)
    for_images(s, p, [&](const Image& im) { body_panel(sum, k, im, stack); });
  if (s.nets.nwake >= 1)
    for (int n = s.nets.nwake1; n <= s.nets.nwake2; ++n) {
      if (s.case_.ileak != 0 && s.bc.ntype(n) == 11) continue;
      for_images(s, p, [&](const Image& im) {
        for (int j = 1; j <= s.nets.ncol(n); ++j) {
          const float dmu = column_strength(s, n, j);
          for (int i = 1; i <= s.nets.nrow(n); ++i)
            wake_panel(sum, panel(s, n, i, j), dmu, im);
        }
      });
    }
  sum.close();
  return sum.velocity();
}

}  // namespace vaskor::output
