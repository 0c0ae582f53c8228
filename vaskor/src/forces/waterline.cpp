// The waterline integrals: for every panel edge that the input marks as a
// regular or transom waterline edge, the force on the strip between the
// edge and the water height that the edge pressure gives. Class-1 edges are
// printed only; class-2 loads are also added to their networks, so that the
// summaries printed again contain them.
#include "forces/forces.hpp"
#include "phases.hpp"

namespace vaskor::forces {

namespace {

struct Marks {
  const R2& weight;
  const I2& type;
};

Marks marks(const State& s, WaterlineKind kind) {
  if (kind == WaterlineKind::regular) return {s.stdywl.rwlint, s.stdywl.nwltyp};
  return {s.stdywl.rtrint, s.stdywl.ntrtyp};
}

// Edge s of panel k takes part in class c (1 or 2).
bool marked(const State& s, const Marks& m, int k, int side, int c) {
  const int t = m.type(k, side);
  if (t == 0 || !(std::fabs(m.weight(k, side)) > s.const_.eps)) return false;
  return c == 1 ? t < 0 : t >= 1;
}

bool any_marked(const State& s, const Marks& m, int c) {
  for (int k = s.nets.nsing1; k <= s.nets.nsing2; ++k)
    for (int side = 1; side <= 4; ++side)
      if (marked(s, m, k, side, c)) return true;
  return false;
}

// The half extent of panel k from its centre to side `side`.
float half_extent(const State& s, int k, int side) {
  return side == 1 || side == 3 ? s.pans.smq(k) : s.pans.smp(k);
}

// The pressure coefficient at edge `side` of panel k, linear between the
// panel and its pressure-gradient neighbour across the edge.
float edge_cp(State& s, int k, int side) {
  const float cpk = s.post.cp2u(k);
  const float lk = half_extent(s, k, side);
  float cpm = cpk, lm = lk;
  const int m = s.nabors.ngppan(k, side), tm = s.nabors.ngpsid(k, side);
  if (m >= 1 && tm >= 1) {
    cpm = s.post.cp2u(m);
    lm = half_extent(s, m, tm);
  }
  if (lk + lm == 0.0f) {
    warning(s, "poster", "waterline edge of panel " + std::to_string(k) + " without extent, mean cp taken");
    return 0.5f * (cpk + cpm);
  }
  return (lk * cpm + lm * cpk) / (lk + lm);
}

// Adds w * F and w * (r x F) of edge `side` of panel k to the sums; false
// when the edge is skipped.
bool add_edge(State& s, WaterlineKind kind, float g, int k, int side, float w, Six& sums) {
  const int a = side, b = side % 4 + 1, c = b % 4 + 1, d = c % 4 + 1;
  const Vec3 pa = corner(s, k, a), pb = corner(s, k, b);
  const Vec3 mid = 0.5f * (pa + pb);
  const Vec3 r = mid - Vec3{s.case_.xcg, s.case_.ycg, s.case_.zcg};
  const float ym = mid.y;
  const float cpe = edge_cp(s, k, side);
  const float h = -cpe / g;
  const float q = 0.5f * (cpe + g * ym);
  float rate = 0.0f;
  Vec3 n;
  if (kind == WaterlineKind::regular || h > ym) {
    const auto& e = s.pans;
    const float e1x = 0.5f * (e.xe(k, a) + e.xe(k, b)), e1y = 0.5f * (e.ye(k, a) + e.ye(k, b));
    const float e2x = 0.5f * (e.xe(k, c) + e.xe(k, d)), e2y = 0.5f * (e.ye(k, c) + e.ye(k, d));
    const float fx = e.xe(k, b) - e.xe(k, a), fy = e.ye(k, b) - e.ye(k, a);
    const float depth = 0.5f * (e.y(k, a) + e.y(k, b)) - 0.5f * (e.y(k, c) + e.y(k, d));
    if (depth == 0.0f) {
      warning(s, "poster",
              "waterline edge " + std::to_string(side) + " of panel " + std::to_string(k) +
                  " has no vertical extent, edge skipped");
      return false;
    }
    rate = ((e1x - e2x) * fy - (e1y - e2y) * fx) / depth;
    n = normal(s, k);
  } else {
    const float dx = pb.x - pa.x, dz = pb.z - pa.z;
    const float l = std::sqrt(dx * dx + dz * dz);
    if (l > 1.0e-6f) n = {-dz / l, 0.0f, dx / l};
    rate = -l;
  }
  const float f = -(h - ym) * rate * q;
  const Vec3 force = f * n;
  const Vec3 moment = cross(r, force);
  sums += Six{w * force.x, w * force.y, w * force.z, w * moment.x, w * moment.y, w * moment.z};
  return true;
}

void class_heading(State& s, WaterlineKind kind, int c) {
  separator(s);
  s.out.line();
  s.out.line(kind == WaterlineKind::regular ? " regular waterline integral contributions"
                                            : " transom waterline integral contributions");
  s.out.line(c == 1 ? " not to be included in total forces and moments"
                    : " to be included in total forces and moments");
  s.out.line();
  s.out.line(" network name");
  s.out.line("       n");
  s.out.write("(2a)", "      cfx          cfy          cfz     ", "     cmx          cmy          cmz");
  s.out.write("(2a)", "      cfxw         cfyw         cfzw    ", "     cmxw         cmyw         cmzw");
  s.out.line();
}

// One class of edges: its block, its totals, and for class 2 the loads
// added to the networks.
void edge_class(State& s, Poster& p, WaterlineKind kind, Waterline& wl, float g, int c) {
  const Marks m = marks(s, kind);
  wl.total = {};
  if (!any_marked(s, m, c)) return;
  class_heading(s, kind, c);
  const float sref = s.case_.sref;
  for (int n = s.nets.ncfg1; n <= s.nets.ncfg2; ++n) {
    Six sums;
    bool any = false;
    for (int k = s.nets.ipan(n); k <= s.nets.lpan(n); ++k)
      for (int side = 1; side <= 4; ++side) {
        if (marked(s, m, k, side, c) && add_edge(s, kind, g, k, side, m.weight(k, side), sums)) any = true;
      }
    if (!any) continue;
    sums = {sums.fx / sref, sums.fy / sref, sums.fz / sref, sums.mx / sref, sums.my / sref, sums.mz / sref};
    wl.total += sums;
    if (c == 2) {
      auto& po = s.post;
      po.cfxn(n) += sums.fx;
      po.cfyn(n) += sums.fy;
      po.cfzn(n) += sums.fz;
      po.cmxn(n) += sums.mx;
      po.cmyn(n) += sums.my;
      po.cmzn(n) += sums.mz;
      wl.state = 1;
    }
    string(s, s.netsch.name(n).view());
    s.out.write("(1x,i7)", n);
    force_rows(s, p, sums);
  }
  wl.total = scaled(s, wl.total);
  s.out.write("(1x,a)", "total waterline integral");
  force_rows(s, p, wl.total);
}

}  // namespace

void waterline_integral(State& s, Poster& p, WaterlineKind kind) {
  const Marks m = marks(s, kind);
  if (!any_marked(s, m, 1) && !any_marked(s, m, 2)) return;
  const float g = 2.0f * s.case_.grav / (s.case_.uboat * s.case_.uboat);
  Waterline& wl = kind == WaterlineKind::regular ? p.regular : p.transom;
  for (int c = 1; c <= 2; ++c) edge_class(s, p, kind, wl, g, c);
}

}  // namespace vaskor::forces
