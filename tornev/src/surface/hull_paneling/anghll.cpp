// The boundary-orthogonality targets of a hull patch for the grape phase:
// along each edge the angle at which the grid lines are to leave it and the
// first-cell spacing. The waterline edge and the bottom edge relax from the
// measured angles near their corners towards the right angle (waterline)
// or the straight blend of the corner angles (bottom), with the spacings
// linear between the corners and limited in height and chord; the stem and
// stern lean from the blend of their corner angles towards the measured
// angles and keep the height of the first cell.
#include <algorithm>
#include <cmath>
#include <vector>

#include "surface/hull_paneling/hull_paneling.hpp"

namespace tornev::hullpanel {

namespace {

using shared::View1;

// How the target angle of an interior edge point is formed.
enum class Lean {
  right_angle,  // w (measured - pi/2) + pi/2, w decaying from the corners
  blend,        // lin + w (measured - lin)
  acute,        // lin + f w (measured - lin), f = sqrt(1 - measured/pi)
  obtuse,       // lin + f w (measured - lin), f = (lin/pi)^2
};

// One edge: the grid line it lies on, the side its cross vector is taken
// towards, and its rules.
struct Edge {
  int kind;             // shared::kEdgeJ1 ...
  Lean lean;
  bool turning;         // the window between the turning positions of the waterline
  int decay = 0;        // 1: decays of the waterline edge, 2: of the edge j = nj, 0: none
};

const Edge kEdges[4] = {{shared::kEdgeJ1, Lean::right_angle, true, 1},
                        {shared::kEdgeJmax, Lean::blend, false, 2},
                        {shared::kEdgeI1, Lean::acute, false, 0},
                        {shared::kEdgeImax, Lean::obtuse, false, 0}};

float clamp01(float v) { return std::max(std::min(v, 1.0f), 0.0f); }

float coefficient(float d) { return std::max(0.0f - 2.3f / std::max(d, 1.0e-6f), -75.0f); }

// The geometry of one edge: its points m = 1..n along the edge, the edge
// line and the line one step in.
struct Line {
  bool along_i;
  int n, line, s;
  Vec3 at(shared::ConstGrid g, int m, int steps = 0) const {
    const int c = line + s * steps;
    return along_i ? Vec3{g.x(m, c), g.y(m, c), g.z(m, c)} : Vec3{g.x(c, m), g.y(c, m), g.z(c, m)};
  }
};

Line line_of(int kind, shared::ConstGrid g) {
  const bool along_i = kind < 2;
  const int ncross = along_i ? g.jmax : g.imax;
  const bool first = kind % 2 == 0;
  return {along_i, along_i ? g.imax : g.jmax, first ? 1 : ncross, first ? 1 : -1};
}

// The arc-length positions nearest the middle of the waterline edge at
// which the x-component of its tangent passes through zero: slow and shigh
// of the window.
void turning_positions(View1<const float> dxi, View1<const float> sig, int n, float& slow, float& shigh) {
  const int nh = (n + 1) / 2;
  const auto crossing = [&](int i, int towards) {
    const float den = dxi(towards) - dxi(i);
    const float f = den != 0.0f ? (0.0f - dxi(i)) / den : 0.0f;
    return sig(i) + f * (sig(towards) - sig(i));
  };
  float p = 0.0f, q = 1.0f;
  for (int i = nh; i >= 1; --i)
    if (dxi(i) < 0.0f) {
      p = crossing(i, i + 1);
      break;
    }
  for (int i = nh; i <= n; ++i)
    if (dxi(i) < 0.0f) {
      q = crossing(i, i - 1);
      break;
    }
  slow = 0.5f * p;
  shigh = 1.0f - 0.5f * (1.0f - q);
}

// The decay weight of an i-edge point at arc length sig in the window.
float decay_weight(float sig, float slow, float shigh, float cstart, float cend) {
  const float smid = 0.5f * (shigh + slow);
  // A window of no width gives the ramps nothing to divide by: the target
  // then follows the measured angle.
  if (smid == slow || smid == shigh) return 1.0f;
  const float u_end = clamp01((sig - shigh) / (smid - shigh));
  const float u_start = clamp01((sig - slow) / (smid - slow));
  const float e_end = u_end * cend * (1.0f - sig);
  const float e_start = std::max(u_start * cstart * sig, -75.0f);
  return std::exp(std::max(e_start, e_end));
}

float position_weight(float u) {
  return std::sqrt(clamp01((u - 0.5f) / 0.5f)) + std::sqrt(clamp01((u - 0.5f) / (-0.5f)));
}

void targets(shared::ConstGrid g, const Edge& ed, View1<const float> sig, View1<float> ang, View1<float> del,
             const shared::EdgeScratch& w, float cstart, float cend, float xlboat) {
  const float pi = std::acos(-1.0f), halfpi = 0.5f * pi;
  const Line l = line_of(ed.kind, g);
  const int n = l.n;
  View1<float> tx = l.along_i ? w.xxi : w.xet, ty = l.along_i ? w.yxi : w.yet, tz = l.along_i ? w.zxi : w.zet;
  View1<float> cx = l.along_i ? w.xet : w.xxi, cy = l.along_i ? w.yet : w.yxi, cz = l.along_i ? w.zet : w.zxi;
  for (int m = 1; m <= n; ++m) {
    Vec3 tv;
    if (m == 1)
      tv = l.at(g, 2) - l.at(g, 1);
    else if (m == n)
      tv = l.at(g, n) - l.at(g, n - 1);
    else
      tv = 0.5f * (l.at(g, m + 1) - l.at(g, m - 1));
    tx(m) = tv.x, ty(m) = tv.y, tz(m) = tv.z;
  }
  for (int m = 1; m <= n; ++m) {
    const Vec3 cv = static_cast<float>(l.s) * (l.at(g, m, 1) - l.at(g, m));
    cx(m) = cv.x, cy(m) = cv.y, cz(m) = cv.z;
  }
  std::vector<float> measured(static_cast<std::size_t>(n) + 1), length(measured.size());
  for (int m = 1; m <= n; ++m) {
    const Vec3 tv{tx(m), ty(m), tz(m)}, cv{cx(m), cy(m), cz(m)};
    measured[static_cast<std::size_t>(m)] = shared::measured_angle(tv, cv);
    length[static_cast<std::size_t>(m)] = shared::length(cv);
  }
  const auto th = [&](int m) { return measured[static_cast<std::size_t>(m)]; };
  float slow = 0.0f, shigh = 1.0f;
  if (ed.turning) turning_positions(tx, sig, n, slow, shigh);

  ang(1) = th(1);
  for (int m = 2; m <= n - 1; ++m) {
    const float u = sig(m), theta = th(m);
    const float lin = l.along_i ? th(1) * (1.0f - u) + th(n) * u : u * th(n) + (1.0f - u) * th(1);
    switch (ed.lean) {
      case Lean::right_angle:
        ang(m) = decay_weight(u, slow, shigh, cstart, cend) * (theta - halfpi) + halfpi;
        break;
      case Lean::blend:
        ang(m) = lin + decay_weight(u, slow, shigh, cstart, cend) * (theta - lin);
        break;
      case Lean::acute:
        ang(m) = lin + std::sqrt((theta - pi) / (0.0f - pi)) * position_weight(u) * (theta - lin);
        break;
      case Lean::obtuse:
        ang(m) = lin + (lin / pi) * (lin / pi) * position_weight(u) * (theta - lin);
        break;
    }
  }
  ang(n) = th(n);

  for (int m = 1; m <= n; ++m) del(m) = length[static_cast<std::size_t>(m)];
  if (l.along_i) {
    // Linear between the corner lengths, then limited in the height of the
    // first cell and in the chord across the patch.
    for (int m = 2; m <= n - 1; ++m) del(m) = sig(m) * del(n) + (1.0f - sig(m)) * del(1);
    const float dcap = xlboat * 0.333f / static_cast<float>(n - 1);
    for (int m = 2; m <= n - 1; ++m) {
      const float sa = std::sin(ang(m));
      // A target along the edge or no boat length leave nothing to limit by.
      if (sa != 0.0f && dcap != 0.0f) del(m) = dcap * std::tanh(del(m) * sa / dcap) / sa;
    }
    for (int m = 2; m <= n - 1; ++m) {
      const Vec3 chord = Vec3{g.x(m, g.jmax), g.y(m, g.jmax), g.z(m, g.jmax)} - Vec3{g.x(m, 1), g.y(m, 1), g.z(m, 1)};
      const float dchord = 2.0f * shared::length(chord) / static_cast<float>(g.jmax - 1);
      if (dchord != 0.0f) del(m) = dchord * std::tanh(del(m) / dchord);
    }
  } else {
    // The height of the first cell above the edge kept at the target angle,
    // a lengthening only by the root of the ratio.
    for (int m = 2; m <= n - 1; ++m) {
      const float st = std::sin(ang(m));
      if (st == 0.0f) continue;
      const float r = std::sin(th(m)) / st;
      del(m) = r > 1.0f ? std::pow(r, 0.5f) * del(m) : r * del(m);
    }
  }
}

}  // namespace

void anghll(shared::ConstGrid g, shared::EdgeParams e, shared::EdgeTargets t, const Decays& d, float xlboat,
            shared::EdgeScratch w) {
  shared::xyzst(g, e);
  const shared::ConstEdgeParams ce = e;
  const float c[2][2] = {{coefficient(d.start1), coefficient(d.end1)}, {coefficient(d.start2), coefficient(d.end2)}};
  for (const Edge& ed : kEdges) {
    const int k = ed.kind % 2 + 1;
    const bool along_i = ed.kind < 2;
    const float cs = ed.decay != 0 ? c[ed.decay - 1][0] : 0.0f, cn = ed.decay != 0 ? c[ed.decay - 1][1] : 0.0f;
    targets(g, ed, (along_i ? ce.sss : ce.ttt).column(k), (along_i ? t.angles : t.anglet).column(k),
            (along_i ? t.deltas : t.deltat).column(k), w, cs, cn, xlboat);
  }
}

}  // namespace tornev::hullpanel
