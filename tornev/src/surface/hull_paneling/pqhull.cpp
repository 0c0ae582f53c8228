// The GRAPE update of a hull patch's controls: the kernel's update with the
// hull's own rule for the derivative across each edge point (the tangent
// turned about a surface normal averaged over the neighbouring cells, its
// length a spacing in use that drifts towards the target spacing, bounded
// by the length of the grid line through the point and, on the bottom
// edge, shortened as the grid line leaves it more steeply) and its field's
// corner terms from the edge values next to the corners.
#include <algorithm>
#include <cmath>
#include <vector>

#include "surface/hull_paneling/hull_paneling.hpp"

namespace tornev::hullpanel {

namespace {

Vec3 at(shared::ConstGrid g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// An edge of the patch as the rule sees it: j-edges (j = 1, j = jmax) have
// their points along i, i-edges along j; the cross index line runs from the
// edge line `line` one step `s` into the patch.
struct Frame {
  bool j_edge;
  int line, s;
  int n_cross;  // points of the grid lines crossing the edge
  // Point m along the edge, `steps` lines in.
  Vec3 point(shared::ConstGrid g, int m, int steps) const {
    const int c = line + s * steps;
    return j_edge ? at(g, m, c) : at(g, c, m);
  }
};

Frame frame(int edge, shared::ConstGrid g) {
  const bool j_edge = edge < 2;
  const int ncross = j_edge ? g.jmax : g.imax;
  const bool first = edge % 2 == 0;
  return {j_edge, first ? 1 : ncross, first ? 1 : -1, ncross};
}

// The cross product in the patch's orientation, r_xi x r_eta: along x
// across on a j-edge, across x along on an i-edge.
Vec3 oriented(const Frame& f, Vec3 along, Vec3 across) {
  return f.j_edge ? shared::cross(along, across) : shared::cross(across, along);
}

// The lengths of the grid lines of one call: the lines of constant i
// across the edges j, the lines of constant j across the edges i.
class HullAim final : public shared::AimRule {
 public:
  explicit HullAim(shared::ConstGrid g)
      : across_j_(static_cast<std::size_t>(g.imax) + 1), across_i_(static_cast<std::size_t>(g.jmax) + 1) {
    for (int i = 1; i <= g.imax; ++i) {
      float sum = 0.0f;
      for (int k = 1; k <= g.jmax - 1; ++k) sum += shared::length(at(g, i, k + 1) - at(g, i, k));
      across_j_[static_cast<std::size_t>(i)] = sum;
    }
    for (int j = 1; j <= g.jmax; ++j) {
      float sum = 0.0f;
      for (int k = 1; k <= g.imax - 1; ++k) sum += shared::length(at(g, k + 1, j) - at(g, k, j));
      across_i_[static_cast<std::size_t>(j)] = sum;
    }
  }

  bool aim(shared::ConstGrid g, const shared::GrapeEdge& set, float rho, shared::EdgeAim& p) const override {
    const Frame f = frame(p.edge, g);
    const int m = p.m, n_along = f.j_edge ? g.imax : g.jmax;
    const float L = (f.j_edge ? across_j_ : across_i_)[static_cast<std::size_t>(m)];
    const Vec3 t = p.along, d0 = p.across;
    const float lt = shared::length(t);
    // A collapsed edge point, a line of no length or a first step of none
    // give no target: the point keeps its edge values and spacing.
    if (!(lt > 1.0e-6f) || !(L > 0.0f)) return false;
    const Vec3 nrm = oriented(f, t, d0);
    const float ln = shared::length(nrm);
    const Vec3 nh = ln > 1.0e-6f ? (1.0f / ln) * nrm : nrm;

    // The averaged normal: the edge normal and the normals of t with the
    // vectors to the neighbours on the line one step in.
    Vec3 sum;
    float weight = 0.0f;
    const Vec3 r0 = f.point(g, m, 0);
    const float sgn = static_cast<float>(f.s);
    const auto add = [&](Vec3 v) {
      const float lv = shared::length(v);
      if (!(lv > 1.0e-6f)) return;
      const float w = 1.0f / (lv * lt);
      const Vec3 c = oriented(f, t, v);
      const float sigma = shared::length(c) * w;
      sum = sum + (sigma * w) * c;
      weight += sigma * sigma;
    };
    if (m > 1) {
      add(sgn * (f.point(g, m - 1, 1) - r0));
      add(sgn * (0.5f * (f.point(g, m - 1, 1) + f.point(g, m, 1)) - r0));
    }
    const float ld0 = shared::length(d0);
    if (ld0 > 1.0e-6f) {
      const float w = 1.0f / (ld0 * lt);
      const float sigma = shared::length(nh) * w;
      sum = sum + (sigma * w) * nh;
      weight += sigma * sigma;
    }
    if (m < n_along) {
      add(sgn * (0.5f * (f.point(g, m, 1) + f.point(g, m + 1, 1)) - r0));
      add(sgn * (f.point(g, m + 1, 1) - r0));
    }
    weight = std::max(weight, 1.0e-6f);
    const Vec3 a = (1.0f / weight) * sum;
    const float la = shared::length(a);
    if (!(la > 0.0f) || !(ld0 > 0.0f)) return false;  // no averaged normal, or no first step
    const Vec3 mn = (1.0f / la) * a;

    // The wanted spacing, its bounds and the spacing in use.
    const float dsold = ld0, dnold = ln / lt, sinold = dnold / dsold;
    const bool top = p.edge == shared::kEdgeJmax;
    float ds = p.delta;
    if (top) {
      if (!(p.delta > 0.0f)) return false;
      ds = top_boundary_spacing(p.delta, sinold);
    }
    const int n = f.n_cross;
    const float sigma = upper_bounded_fraction(ds / L, n);
    const float dsl = lower_bounded_step(sigma, n, p.edge == shared::kEdgeJ1 || !f.j_edge ? 0.333f : 0.167f, L);
    const float fj = static_cast<float>(g.jmax - 1), ueta2 = 1.0f / (fj * fj);
    const float q = std::pow(dsl / dsold, dsold > dsl ? set.expo_large : set.expo_small);
    const float sp = p.scale, spw = q * sp;
    const float wanted = L * std::max(0.5f * (0.5f * ueta2 + sp / L), spw / L);
    const float spn = sp + rho * (wanted - sp);
    if (!std::isfinite(spn)) return false;

    // The target: the tangent turned by the target angle in the tangent
    // plane of the averaged normal, pointing into the patch.
    const Vec3 mt = shared::cross(mn, t);
    const float ct = std::cos(p.angle), st = f.j_edge ? std::sin(p.angle) : 0.0f - std::sin(p.angle);
    const float scale = spn / lt;
    p.across = scale * Vec3{ct * t.x + st * mt.x, ct * t.y + st * mt.y, ct * t.z + st * mt.z};
    p.scale = spn;
    return true;
  }

 private:
  std::vector<float> across_j_, across_i_;
};

}  // namespace

float top_boundary_spacing(float dt, float sinold) {
  const float dnmax = 0.333f * dt;
  if (!(std::abs(sinold) > 1.0e-6f)) return dt;
  const float dnnew = dnmax * std::tanh(sinold * dt / dnmax);
  return dnnew / sinold;
}

float upper_bounded_fraction(float sigma, int n) {
  const float u = 1.0f / static_cast<float>(n - 1);
  if (!(sigma > u)) return sigma;
  const float f = std::min(std::max(0.25f * static_cast<float>(n - 1), 1.0f), 2.0f);
  return u + (f - 1.0f) * u * std::tanh((sigma - u) / u);
}

float lower_bounded_step(float sigma, int n, float c, float length) {
  const float g = c * (1.0f / static_cast<float>(n - 1));
  const float r = g / sigma;
  return length * g / std::sqrt(std::tanh(r * r));
}

shared::GrapeSettings hull_grape_settings() {
  shared::GrapeSettings s;
  // Decay of phi and psi from the edges j = 1, j = jmax, i = 1, i = imax.
  const float phi_decay[4] = {0.4f, 0.4f, 0.2f, 0.2f}, psi_decay[4] = {0.8f, 0.4f, 0.2f, 0.2f};
  const float exponent[4] = {0.05f, 0.05f, 0.0f, 0.0f};
  for (std::size_t k = 0; k < 4; ++k)
    s.edge[k] = {{1, phi_decay[k], 1.0f}, {1, psi_decay[k], 1.0f}, exponent[k], exponent[k]};
  s.w = 0.0f;
  s.a = 0.1f;
  s.b = 0.1f;
  s.rho = 0.02f;
  s.inner_corners = true;
  return s;
}

shared::Degenerate pqhull(shared::ConstGrid g, shared::Controls c, shared::ConstControls base,
                          const shared::GrapeEdges& e, shared::ConstEdgeTargets t, float& omega,
                          shared::EdgeScratch w) {
  shared::GrapeSettings s = hull_grape_settings();
  const HullAim aim(g);
  s.aim = &aim;
  return shared::pqcalc(g, c, base, e, t, s, omega, w);
}

}  // namespace tornev::hullpanel
