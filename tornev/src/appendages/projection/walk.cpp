// The parts that the cell and triangle projections share.
#include <algorithm>
#include <cmath>

#include "appendages/projection/walk.hpp"

namespace tornev::projection::detail {

namespace {

constexpr double kConverged = 1.0e-5f, kLoose = 0.001f;
// Float literals widened to double, so the bounds are the rounded floats. std::clamp returns these
// same values, so a clamped p or q passes inside_clamp.
constexpr double kClampLow = 0.01f, kClampHigh = 0.99f;

bool inside_clamp(double c) { return c >= kClampLow && c <= kClampHigh; }

}  // namespace

// Modes 1 to 3 give a coordinate axis of length g, modes 4 to 6 drop one component of the scaled
// normal without renormalising, and other modes keep all three.
Vec3d direction(const CombinedMesh& m, int mode, int i, int j) {
  const double g = m.dnhlfs(i, j);
  const double nx = g * m.xnphlfs(i, j), ny = g * m.ynphlfs(i, j), nz = g * m.znphlfs(i, j);
  switch (mode) {
    case 1: return {g, 0, 0};
    case 2: return {0, g, 0};
    case 3: return {0, 0, g};
    case 4: return {0, ny, nz};
    case 5: return {nx, 0, nz};
    case 6: return {nx, ny, 0};
    default: return {nx, ny, nz};
  }
}

Candidates nearest_cells(const CombinedMesh& m, Vec3 q, bool single) {
  Candidates c;
  std::array<float, 9> dist{};
  for (int j = 1; j <= m.nj - 1; ++j)
    for (int i = 1; i <= m.ni - 1; ++i) {
      const Vec3 e = m.centroid(i, j);
      const float d = single ? shared::distance(q, e) : static_cast<float>(length(wide(q) - wide(e)));
      m.wkhlfs(i, j) = d;
      const bool none = m.areahlfs(i, j) == 0.0f;
      // Rewriting every mark also clears those left by an earlier point's walks. Walks from one
      // point's candidates share the marks, so none re-enters a cell another has visited.
      m.ifhlfs(i, j) = none ? 1 : 0;
      if (none) continue;
      // Kept in order of distance; a later cell goes after an equal one.
      int k = c.n;
      while (k > 0 && d < dist[static_cast<std::size_t>(k - 1)]) --k;
      if (k >= 9) continue;
      // Entries from k on move back one slot, the ninth dropping out of a full list. With four
      // held and k = 1, slots 3, 2 and 1 move to 4, 3 and 2.
      for (int s = std::min(c.n, 8); s > k; --s) {
        dist[static_cast<std::size_t>(s)] = dist[static_cast<std::size_t>(s - 1)];
        c.cell[static_cast<std::size_t>(s)] = c.cell[static_cast<std::size_t>(s - 1)];
      }
      dist[static_cast<std::size_t>(k)] = d;
      c.cell[static_cast<std::size_t>(k)] = {i, j};
      c.n = std::min(c.n + 1, 9);
    }
  return c;
}

Projected started(const PointSet& p, int ip, int jp) {
  Projected r = p.get(ip, jp);
  r.iproj = 0;
  r.d = 0.0f;
  r.x = p.xpt(ip, jp), r.y = p.ypt(ip, jp), r.z = p.zpt(ip, jp);
  return r;
}

void fall_back(const CombinedMesh& m, Cell c, Vec3d q, Projected& r) {
  if (r.iproj >= 1) return;
  const Vec3 e = m.centroid(c.i, c.j);
  const double d = length(q - wide(e));
  // Status 0 must skip the comparison: started leaves r.d at 0, which no distance could beat.
  if (r.iproj != 0 && !(d < r.d)) return;
  // Cell (3, 5) gives u = 3.5 and v = 5.5; status -1 lets a nearer centroid replace this one
  // later.
  r = {.x = e.x, .y = e.y, .z = e.z, .u = static_cast<float>(c.i + 0.5), .v = static_cast<float>(c.j + 0.5),
       .d = static_cast<float>(d), .iproj = -1};
}

Solution newton(const Patch& patch, Vec3d target, double p, double q, const Damping& d) {
  double t = 0.0;
  bool clamped = false;
  for (int count = 1;; ++count) {
    const Vec3d n = patch.dir.at(p, q);
    const Vec3d r = target - (patch.point.at(p, q) + t * n);
    // The direction varies over the patch, so both tangents carry a term in t.
    const Vec3d jp = patch.point.dp(q) + t * patch.dir.dp(q);
    const Vec3d jq = patch.point.dq(p) + t * patch.dir.dq(p);
    const Vec3d qn = cross(jq, n);
    const double det = dot(jp, qn);
    if (det == 0.0) {
      // Once per patch a step off the edges: a singular cell at its
      // centre, or one already clamped, fails.
      if (!d.clamp || clamped || (inside_clamp(p) && inside_clamp(q))) return {};
      p = std::clamp(p, kClampLow, kClampHigh);
      q = std::clamp(q, kClampLow, kClampHigh);
      clamped = true;
      count = 0;
      continue;
    }
    // Cramer's rule for the columns jp, jq and n, all three steps sharing det.
    const double dp = dot(qn, r) / det, dq = dot(cross(n, jp), r) / det, dt = dot(cross(jp, jq), r) / det;
    p += d.w * dp;
    q += d.w * dq;
    t += d.w * dt;
    // The undamped steps are measured, relative to values above 1 in size and absolute below.
    const double error = std::max({std::fabs(dp) / std::max(std::fabs(p), 1.0), std::fabs(dq) / std::max(std::fabs(q), 1.0),
                                   std::fabs(dt) / std::max(std::fabs(t), 1.0)});
    if (error <= kConverged) return {true, p, q, t};
    // Neither return confines p and q to the patch.
    if (count >= d.limit) return {error <= kLoose, p, q, t};
  }
}

}  // namespace tornev::projection::detail
