// Forces by wake integration in a Trefftz plane: the last row of grid
// points of every wake network is the trace of the wake across the flow;
// each column is a strip whose circulation is 4 pi times the doublet jump
// it carries. The strip edges are point vortices; their wash at the strip
// centres (with the images the run asks for) gives the induced drag, and
// the circulation the load normal to the trace. A strip whose load is no
// finite number (degenerate wake geometry: an edge vortex next to a strip
// centre, or strengths beyond single precision) is left out with a
// warning, so that the totals stay finite.
//
// The images stand for the surface the traces hang from: with free-surface
// networks the still water surface y = ysym. Far behind the boat the
// trailing vortices' crossflow does not change along the flow, so the
// linearised free-surface condition holds it as a rigid wall, whatever
// the speed, and the wall's image (the evaluation point mirrored) is the
// sound one. It is sound only for traces that lie in the water: a trace
// point on the far side of an image plane puts the trace and its images
// across each other, and each such wake is named with a warning.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "index.hpp"
#include "forces/forces.hpp"
#include "phases.hpp"
#include "shared/records.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "shared/wake_integration.hpp"

namespace vaskor {

namespace {

constexpr std::string_view kStars40 = " ****************************************";
constexpr std::string_view kStars20 = " ********************";

bool takes_part(const State& s, int n) {
  return s.nets.komp(n) != 0 || (s.bc.ntype(n) == 11 && s.case_.ileak != 0);
}

// A wake network whose strips exist: it has rows and columns.
bool has_strips(const State& s, int n) { return s.nets.nrow(n) >= 1 && s.nets.ncol(n) >= 1; }

const R1& doublets(const State& s) { return s.nets.nfsf != 0 ? s.sing.dub2 : s.sing.dub1; }

// The doublet jump of strip j of wake network n.
float jump(const State& s, int n, int j) {
  const R1& mu = doublets(s);
  const int ku = s.bc.kwpu(j, n), kl = s.bc.kwpl(j, n);
  float d = ku >= 1 ? mu(ku) : 0.0f;
  if (kl > 0) d = d - mu(kl);
  return d;
}

// The two trailing points of strip j: (y, z) of corners 2 and 3 of the
// column's last panel.
struct Trace {
  float y2, z2, y3, z3;
};

Trace trace(const State& s, int n, int j) {
  const int p = panel(s, n, s.nets.nrow(n), j);
  return {s.pans.y(p, 2), s.pans.z(p, 2), s.pans.y(p, 3), s.pans.z(p, 3)};
}

struct Wash {
  float wy = 0, wz = 0;
};

// The velocity induced at (ycen, zcen) by the edge vortices of every strip
// of every wake network that takes part, with their images.
Wash wash(const State& s, float ycen, float zcen) {
  const float eps = s.const_.eps, ysym = s.case_.ysym;
  const bool ground = s.caselg.lgpr;
  const bool mirror = s.nets.nfsf > 0 || s.caselg.lsym;
  Wash w;
  for (int m = s.nets.nwake1; m <= s.nets.nwake2; ++m) {
    if (!takes_part(s, m) || !has_strips(s, m)) continue;
    for (int k = 1; k <= s.nets.ncol(m); ++k) {
      const Trace t = trace(s, m, k);
      const float x = jump(s, m, k);
      for (float c : {1.0f, -1.0f}) {
        if (c < 0.0f && !ground) break;
        const float dz2 = c * zcen - t.z2, dz3 = c * zcen - t.z3, d0 = ycen - ysym;
        for (float h : {1.0f, -1.0f}) {
          if (h < 0.0f && !mirror) break;
          float dy = h * d0 + ysym - t.y2;
          float r = std::sqrt(dz2 * dz2 + dy * dy);
          if (r > eps) {
            w.wy = w.wy + h * (dz2 / r * 2.0f / r) * x;
            w.wz = w.wz - (dy / r * 2.0f / r) * c * x;
          }
          dy = h * d0 + ysym - t.y3;
          r = std::sqrt(dz3 * dz3 + dy * dy);
          if (r > eps) {
            w.wy = w.wy - h * (dz3 / r * 2.0f / r) * x;
            w.wz = w.wz + (dy / r * 2.0f / r) * c * x;
          }
        }
      }
    }
  }
  return w;
}

// An image plane of the integration: y = ysym (axis 1) or z = 0 (axis 2).
struct ImagePlane {
  const char* name;  // as the warning writes it
  int axis;
};

float offset(const State& s, const ImagePlane& p, float y, float z) { return p.axis == 1 ? y - s.case_.ysym : z; }

// The trace points of wake network n: the last grid row, j = 1..ncol + 1.
template <class F>
void for_trace_points(const State& s, int n, const F& f) {
  const int l = s.nets.ncol(n);
  for (int j = 1; j <= l + 1; ++j) {
    const Trace t = trace(s, n, std::min(j, l));
    f(j, j <= l ? t.y2 : t.y3, j <= l ? t.z2 : t.z3);
  }
}

// The side of the plane the traces hang on: +1 when they reach at least as
// far on its positive side as on its negative one, else -1.
float trace_side(const State& s, const ImagePlane& p, const std::vector<int>& nets) {
  float above = 0.0f, below = 0.0f;
  for (int n : nets)
    if (has_strips(s, n))
      for_trace_points(s, n, [&](int, float y, float z) {
        const float d = offset(s, p, y, z);
        above = std::max(above, d);
        below = std::max(below, -d);
      });
  return above >= below ? 1.0f : -1.0f;
}

// A trace point lies across a plane when it is on the far side by more
// than this fraction of the trace's length, far above the rounding of the
// points as the solver input gives them.
constexpr float kAcross = 1.0e-3f;

// The warning for wake network n when a point of its trace lies on the far
// side of the plane from the traces.
void check_trace(State& s, const ImagePlane& plane, float side, int n) {
  const int l = s.nets.ncol(n);
  float length = 0.0f;
  for (int j = 1; j <= l; ++j) {
    const Trace t = trace(s, n, j);
    length += std::sqrt((t.z3 - t.z2) * (t.z3 - t.z2) + (t.y3 - t.y2) * (t.y3 - t.y2));
  }
  int count = 0, fj = 0;
  float farthest = 0.0f;
  for_trace_points(s, n, [&](int j, float y, float z) {
    const float across = -side * offset(s, plane, y, z);
    if (!(across > kAcross * length)) return;
    ++count;
    if (across > farthest) farthest = across, fj = j;
  });
  if (count == 0) return;
  std::string line = shared::fmt("(a,i5,1x,2a,i6,3a,i5,a,1pe12.4,a)", " warning in wakint: wake network", n,
                                 std::string(s.netsch.name(n).trimmed()), ":", count,
                                 " trace points on the far side of the image plane ", plane.name, ", the farthest j=",
                                 fj, " by", farthest, std::string(shared::kWakeImagesCross));
  line.pop_back();
  s.out.line(line);
}

// Every wake that takes part against every image plane the integration
// takes.
void check_traces(State& s, const std::vector<int>& nets) {
  const ImagePlane planes[2] = {{"y = ysym", 1}, {"z = 0", 2}};
  const bool on[2] = {s.nets.nfsf > 0 || s.caselg.lsym, s.caselg.lgpr};
  for (int p = 0; p < 2; ++p) {
    if (!on[p]) continue;
    const float side = trace_side(s, planes[p], nets);
    for (int n : nets)
      if (has_strips(s, n)) check_trace(s, planes[p], side, n);
  }
}

void banner(State& s) {
  s.out.line();
  s.out.line(kStars40);
  s.out.line();
  s.out.line(" forces by wake integration ... treftz plane analysis");
  s.out.line();
  s.out.line(" (results questionable if Fr > 0");
  s.out.line();
  s.out.line(kStars40);
}

void network_block(State& s, int n) {
  auto& m = s.post;
  s.out.line();
  s.out.write("(a,i5)", " force distributions on wake network", n);
  s.out.line();
  string(s, s.netsch.name(n).view());
  s.out.line();
  s.out.write("(2a)", "   j      y2        z2        y3        z3    ", "   ycen      zcen      circ");
  s.out.write("(2a)", "       wy           wz           wn     ", "  c*cfxw/cave  c*cfyw/cave  c*cfzw/cave");
  s.out.line();
  m.cfxn(n) = 0.0f;
  m.cfyn(n) = 0.0f;
  m.cfzn(n) = 0.0f;
  if (!has_strips(s, n)) return;
  const float sref = s.case_.sref, cave = s.case_.sref / s.case_.bref;
  const std::string f = forces::digits_format(s, "(1x,i5,6f10.", ",f10.5)");
  for (int j = 1; j <= s.nets.ncol(n); ++j) {
    const Trace t = trace(s, n, j);
    const float ycen = (t.y3 + t.y2) * 0.5f, zcen = (t.z3 + t.z2) * 0.5f;
    const float width = std::sqrt((t.z3 - t.z2) * (t.z3 - t.z2) + (t.y3 - t.y2) * (t.y3 - t.y2));
    if (width <= s.const_.eps) continue;
    const float ey = (t.y3 - t.y2) / width, ez = (t.z3 - t.z2) / width;
    const Wash w = wash(s, ycen, zcen);
    const float wn = w.wz * ey + w.wy * (-ez);
    const float circ = s.const_.pi * 4.0f * jump(s, n, j);
    const float cx = 0.0f - (2.0f * circ) * (0.5f * wn);
    const float cy = (-ez) * (2.0f * circ);
    const float cz = ey * (2.0f * circ);
    const float fx = m.cfxn(n) + cx * width / sref, fy = m.cfyn(n) + cy * width / sref,
                fz = m.cfzn(n) + cz * width / sref;
    if (!std::isfinite(fx) || !std::isfinite(fy) || !std::isfinite(fz) || !std::isfinite(cx / cave) ||
        !std::isfinite(cy / cave) || !std::isfinite(cz / cave)) {
      s.out.write("(a,i5,a,i5,a)", " warning in wakint: strip", j, " of wake network", n,
                  " has no finite load; it is left out");
      continue;
    }
    m.cfxn(n) = fx;
    m.cfyn(n) = fy;
    m.cfzn(n) = fz;
    s.out.write(f, j, t.y2, t.z2, t.y3, t.z3, ycen, zcen, circ);
    s.out.write("(1x,6e13.5)", w.wy, w.wz, wn, cx / cave, cy / cave, cz / cave);
  }
}

void summary(State& s, const std::vector<int>& nets) {
  const auto& m = s.post;
  s.out.line();
  s.out.line(kStars20);
  s.out.line();
  s.out.line(" wake integration network summary");
  s.out.line();
  s.out.line(" wake network name");
  s.out.line("   n       cfxw         cfyw         cfzw");
  s.out.line();
  for (int n : nets) {
    string(s, s.netsch.name(n).view());
    s.out.write("(1x,i5,3e13.5)", n, m.cfxn(n), m.cfyn(n), m.cfzn(n));
  }
}

void totals(State& s, const std::vector<int>& nets) {
  const auto& m = s.post;
  float tx = 0.0f, ty = 0.0f, tz = 0.0f;
  for (int n : nets) {
    tx += m.cfxn(n);
    ty += m.cfyn(n);
    tz += m.cfzn(n);
  }
  if (s.option.iisym > 0) {
    tx *= 2.0f;
    ty *= 0.0f;
    tz *= 2.0f;
  }
  if (s.option.iigpr > 0) {
    tx *= 2.0f;
    ty *= 2.0f;
    tz *= 0.0f;
  }
  s.out.line();
  s.out.line(kStars20);
  s.out.line();
  s.out.line(shared::kWakeTotalsHeading);
  s.out.line();
  s.out.line("           cfxw         cfyw         cfzw");
  s.out.write("(1x,5x,3e13.5)", tx, ty, tz);
  s.out.line();
  s.out.line(kStars40);
  s.out.line();
}

}  // namespace

void wakint(State& s) {
  const float start = shared::timers();
  std::vector<int> nets;
  for (int n = s.nets.nwake1; n <= s.nets.nwake2; ++n)
    if (takes_part(s, n)) nets.push_back(n);
  if (nets.empty()) return;
  check_traces(s, nets);
  banner(s);
  for (int n : nets) network_block(s, n);
  summary(s, nets);
  totals(s, nets);
  shared::run_time(s.out, "wakint", start);
}

}  // namespace vaskor
