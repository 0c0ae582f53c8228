// Hinge-line rotation: every configuration panel that names a hinge line
// has its normal (and for the displacing types its control point) turned by
// its hinge angle about that line; the exact types also turn the onset flow
// the panel sees back by the same angle. The panels themselves stay put.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "geometry/geometry.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {


constexpr float kOnAxis = 1.0e-6f;

[[noreturn]] void hinge_stop(State& s, const char* text, int h) {
  shared::stop_with(s.out, "(/,a,/,a,i5)", " error in hinged:", text, h);
}

// Rotation about a hinge line in the frame (a, e1, e2) with origin f on it.
struct HingeFrame {
  Vec3 f, a, e1, e2;

  // p turned by phi, right-handed about a; a point on the axis stays.
  Vec3 turn(Vec3 p, float phi) const {
    const Vec3 d = p - f;
    const float along = geometry::dot_zyx(d, a), pc = geometry::dot_zyx(d, e1), qc = geometry::dot_zyx(d, e2);
    const float r = std::sqrt(pc * pc + qc * qc);
    if (r <= kOnAxis) return p;
    const float psi = std::atan2(qc, pc) + phi;
    return ((f + along * a) + (r * std::cos(psi)) * e1) + (r * std::sin(psi)) * e2;
  }
};

// The frame of an exact rotation: e1 points from the axis to the first
// corner of a cube of edge xlboat round the origin that lies clear of it.
std::optional<HingeFrame> exact_frame(const State& s, Vec3 p1, Vec3 a) {
  const float len = s.case_.xlboat;
  const float lo = -1.499999f * len, hi = 0.499999f * len;
  for (float qx = lo; qx < hi;) {
    qx = qx + len;
    for (float qy = lo; qy < hi;) {
      qy = qy + len;
      for (float qz = lo; qz < hi;) {
        qz = qz + len;
        const Vec3 q{qx, qy, qz};
        const Vec3 f = p1 + geometry::dot_zyx(q - p1, a) * a;
        const float rho = geometry::length_zyx(q - f);
        if (rho > 0.001f * len) {
          const Vec3 e1 = (q - f) / rho;
          return HingeFrame{f, a, e1, cross(a, e1)};
        }
      }
    }
  }
  return std::nullopt;
}

Vec3 normal_of(const State& s, int k) {
  return {s.pans.ant(k, 1, 3), s.pans.ant(k, 2, 3), s.pans.ant(k, 3, 3)};
}

void store_normal_change(State& s, int k, Vec3 dn) {
  auto& t = s.transp;
  t.en2xhng(k) = dn.x;
  t.en2yhng(k) = dn.y;
  t.en2zhng(k) = dn.z;
  t.enn2x(k) = t.enn2x(k) + dn.x;
  t.enn2y(k) = t.enn2y(k) + dn.y;
  t.enn2z(k) = t.enn2z(k) + dn.z;
}

void store_displacement(State& s, int k, Vec3 dc) {
  auto& t = s.transp;
  t.a2xhng(k) = dc.x;
  t.a2yhng(k) = dc.y;
  t.a2zhng(k) = dc.z;
  t.a2x(k) = t.a2x(k) + dc.x;
  t.a2y(k) = t.a2y(k) + dc.y;
  t.a2z(k) = t.a2z(k) + dc.z;
}

// Calls f(k) for the panels of hinge line h: those of the type 2
// configuration networks that name it.
template <class F>
void for_hinge_panels(const State& s, int h, F f) {
  const auto& nt = s.nets;
  for (int n = std::max(nt.ncfg1, 1); n <= nt.ncfg2; ++n) {
    if (s.bc.ntype(n) != 2) continue;
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k)
      if (s.transp.ihinge(k) == h) f(k);
  }
}

void rotate_hinge(State& s, int h) {
  const auto& t = s.transp;
  const Vec3 p1{t.xhnge1(h), t.yhnge1(h), t.zhnge1(h)};
  const Vec3 p2{t.xhnge2(h), t.yhnge2(h), t.zhnge2(h)};
  const Vec3 d = p2 - p1;
  const float len = geometry::length_zyx(d);
  if (len < s.const_.eps) hinge_stop(s, " zero hinge line length for hine line ", h);
  const Vec3 a = d / len;
  const int type = t.ihtype(h);
  const float deg = s.const_.pi / 180.0f;

  if (type > 0) {
    for_hinge_panels(s, h, [&](int k) {
      const float theta = t.anghng(k) * deg;
      store_normal_change(s, k, theta * cross(a, normal_of(s, k)));
      if (type == 2) {
        const Vec3 c{s.pans.xc(k), s.pans.yc(k), s.pans.zc(k)};
        store_displacement(s, k, theta * cross(a, c - p1));
      }
    });
    return;
  }

  const auto frame = exact_frame(s, p1, a);
  if (!frame) hinge_stop(s, " cannot determine hinge line axes for hine line ", h);
  const Vec3 origin{};
  const Vec3 onset{s.case_.uinf, s.case_.vinf, s.case_.winf};
  for_hinge_panels(s, h, [&](int k) {
    const float theta = t.anghng(k) * deg;
    if (type == -2) {
      const Vec3 c{s.pans.xc(k), s.pans.yc(k), s.pans.zc(k)};
      store_displacement(s, k, frame->turn(c, theta) - c);
    }
    const Vec3 n = normal_of(s, k);
    store_normal_change(s, k, (frame->turn(n, theta) - frame->turn(origin, theta)) - n);
    const Vec3 v = frame->turn(onset, -theta) - frame->turn(origin, -theta);
    s.transp.uinfk(k) = v.x;
    s.transp.vinfk(k) = v.y;
    s.transp.winfk(k) = v.z;
  });
}

struct Table {
  const char* title;
  const char* heading[3];
  bool (*listed)(const mod_transp&, int k);
  void (*row)(State&, int k);
};

void normal_row(State& s, int k) {
  const auto& t = s.transp;
  s.out.write("(1x,3i6,6f10.5)", k, t.ivnrm(k), t.ihinge(k), t.en2xhng(k), t.en2yhng(k),
              t.en2zhng(k), t.enn2x(k), t.enn2y(k), t.enn2z(k));
}

void displacement_row(State& s, int k) {
  const auto& t = s.transp;
  s.out.write("(1x,3i6,6f10.5)", k, t.ivnrm(k), t.ihinge(k), t.a2xhng(k), t.a2yhng(k), t.a2zhng(k),
              t.a2x(k), t.a2y(k), t.a2z(k));
}

void onset_row(State& s, int k) {
  const auto& t = s.transp;
  s.out.write("(1x,3i6,3f10.5)", k, t.ivnrm(k), t.ihinge(k), t.uinfk(k), t.vinfk(k), t.winfk(k));
}

const Table kTables[] = {
    {" panel delta normals due to hinge line rotations",
     {"      k ivnrm ihnge", "   en2xhng   en2yhng   en2zhng", "     enn2x     enn2y     enn2z"},
     [](const mod_transp& t, int k) { return t.ihinge(k) > 0; },
     normal_row},
    {" panel displacements due to hinge line rotations",
     {"      k ivnrm ihnge", "    a2xhng    a2yhng    a2zhng", "       a2x       a2y       a2z"},
     [](const mod_transp& t, int k) { return std::abs(t.ivnrm(k)) == 2; },
     displacement_row},
    {" panel freestream reverse-rotationsdue to hinge line rotations",
     {"      k ivnrm ihnge", "     uinfk     vinfk     winfk", nullptr},
     [](const mod_transp& t, int k) { return t.ivnrm(k) < 0; },
     onset_row},
};

void print_tables(State& s) {
  const auto& nt = s.nets;
  bool started = false;
  for (const Table& table : kTables)
    for (int n = std::max(nt.ncfg1, 1); n <= nt.ncfg2; ++n) {
      if (!geometry::print_network(s, n)) continue;
      bool any = false;
      for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) {
        if (!table.listed(s.transp, k)) continue;
        if (!started) s.out.line();
        started = true;
        if (!any) {
          s.out.write("(a,i5,a)", " network", n, table.title);
          s.out.line();
          vaskor::string(s, s.netsch.name(n).view());
          s.out.line();
          if (table.heading[2] != nullptr)
            s.out.write("(3a)", table.heading[0], table.heading[1], table.heading[2]);
          else
            s.out.write("(2a)", table.heading[0], table.heading[1]);
          s.out.line();
        }
        any = true;
        table.row(s, k);
      }
      if (any) s.out.line();
    }
}

}  // namespace

void hinged(State& s) {
  if (s.transp.nhinge == 0) return;
  for (int h = 1; h <= s.transp.nhinge; ++h) rotate_hinge(s, h);
  print_tables(s);
}

}  // namespace vaskor
