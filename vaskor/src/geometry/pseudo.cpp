// Pseudo boundary-layer rotation: a panel marked for it whose normal faces
// downstream has the inclination of its normal toward the onset flow
// limited smoothly to its angle angaft, by a linearised turn that is added
// to the panel's running sum of normal changes.
#include <algorithm>
#include <cmath>
#include <optional>

#include "geometry/geometry.hpp"
#include "phases.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace {


constexpr float kSmallAngle = 1.0e-6f;

// The onset flow v and two unit vectors normal to it: et in the vertical
// plane through v, en horizontal.
struct FlowFrame {
  Vec3 v, et, en;
};

// None when the onset flow has no horizontal part to fix en by.
std::optional<FlowFrame> flow_frame(const State& s) {
  const auto& c = s.case_;
  const float h = std::sqrt(c.uinf * c.uinf + c.winf * c.winf);
  if (h == 0.0f) return std::nullopt;
  return FlowFrame{{c.uinf, c.vinf, c.winf},
                   {-c.uinf * c.vinf / h, h, -c.vinf * c.winf / h},
                   {-c.winf / h, 0.0f, c.uinf / h}};
}

void rotate_panel(State& s, const FlowFrame& f, int k) {
  auto& t = s.transp;
  const Vec3 n{s.pans.ant(k, 1, 3) + t.enn2x(k), s.pans.ant(k, 2, 3) + t.enn2y(k),
               s.pans.ant(k, 3, 3) + t.enn2z(k)};
  const float ns = geometry::dot_zyx(n, f.v), nt = geometry::dot_zyx(n, f.et), nn = geometry::dot_zyx(n, f.en);
  const float phi = std::atan2(-nt, nn);
  const float c = std::cos(phi), sn = std::sin(phi);
  const float nr = c * nn - sn * nt;
  const Vec3 er = c * f.en - sn * f.et;
  if (ns <= 0.0f) return;

  const float theta_max = t.angaft(k) * s.const_.pi / 180.0f;
  const float beta = std::atan2(ns, nr);
  const float lambda = theta_max > kSmallAngle ? theta_max * std::tanh(beta / theta_max) : 0.0f;
  t.angbl(k) = lambda - beta;
  const Vec3 d = t.angbl(k) * (nr * f.v - ns * er);
  t.en2xbl(k) = d.x;
  t.en2ybl(k) = d.y;
  t.en2zbl(k) = d.z;
  t.enn2x(k) = t.enn2x(k) + d.x;
  t.enn2y(k) = t.enn2y(k) + d.y;
  t.enn2z(k) = t.enn2z(k) + d.z;
}

void print_table(State& s) {
  const auto& nt = s.nets;
  const auto& t = s.transp;
  bool started = false;
  for (int n = std::max(nt.ncfg1, 1); n <= nt.ncfg2; ++n) {
    if (!geometry::print_network(s, n)) continue;
    bool any = false;
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) {
      if (t.iblmod(k) >= 0) continue;
      if (!started) s.out.line();
      started = true;
      if (!any) {
        s.out.write("(a,i5,a)", " network", n, " panel delta normals due to pseudo boundary layer");
        s.out.line();
        vaskor::string(s, s.netsch.name(n).view());
        s.out.line();
        s.out.write("(3a)", "      k ivnrm iblmd", "    en2xbl    en2ybl    en2zbl",
                    "     enn2x     enn2y     enn2z");
        s.out.line();
      }
      any = true;
      s.out.write("(1x,3i6,6f10.5)", k, t.ivnrm(k), t.iblmod(k), t.en2xbl(k), t.en2ybl(k),
                  t.en2zbl(k), t.enn2x(k), t.enn2y(k), t.enn2z(k));
    }
    if (any) s.out.line();
  }
}

}  // namespace

void pseudo(State& s) {
  const std::optional<FlowFrame> frame = flow_frame(s);
  for (int k = std::max(s.nets.nsing1, 1); k <= s.nets.nsing2; ++k) {
    const int mode = s.transp.iblmod(k);
    if (mode < -2 || mode > -1) continue;
    if (!frame) {
      shared::stop_with(s.out, "(/,a,/,a,i5,a)", " error in pseudo:", " panel", k,
                  " has no boundary-layer frame: onset flow along y (uinf = winf = 0)");
    }
    rotate_panel(s, *frame, k);
  }
  print_table(s);
}

}  // namespace vaskor
