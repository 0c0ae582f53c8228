// The surface-constrained smoothing of the network: base controls, edge
// targets and the GRAPE iterations of the point solver, one table line per
// iteration.
#include <algorithm>
#include <cmath>

#include "mesh/zelmesh.hpp"
#include "shared/controls.hpp"
#include "shared/grape.hpp"
#include "shared/messages.hpp"
#include "shared/stop.hpp"
#include "shared/uvsolv.hpp"

namespace zelmesh {

namespace {

// The views of the module that the kernel works on.
struct Views {
  shared::ConstGrid net;
  shared::Grid g;
  shared::UV uv;
  shared::Controls base, c;
  shared::EdgeParams edges;
  shared::EdgeTargets targets;
  shared::GrapeEdges carried;
  shared::EdgeScratch w;
};

Views views(mod_zelmesh& m) {
  return {shared::grid_of(m.xdb, m.ydb, m.zdb),
          shared::grid_of(m.x, m.y, m.z),
          {m.u.view(), m.v.view()},
          {m.phib.view(), m.psib.view()},
          {m.phi.view(), m.psi.view()},
          {m.sss.view(), m.ttt.view()},
          {m.angles.view(), m.anglet.view(), m.deltas.view(), m.deltat.view()},
          {m.phis.view(), m.psis.view(), m.phit.view(), m.psit.view(), m.dasks.view(), m.daskt.view()},
          {m.xxi.view(), m.yxi.view(), m.zxi.view(), m.xet.view(), m.yet.view(), m.zet.view()}};
}

// A share of an edge's normalised length or index range: num/(n - 1), at
// most 0.33333.
float share(float num, int n) { return std::min(num / static_cast<float>(n - 1), 0.33333f); }

}  // namespace

void set_working_grid(State& s) {
  mod_zelmesh& m = s.mesh;
  for (int j = 1; j <= m.jmax; ++j)
    for (int i = 1; i <= m.imax; ++i) {
      m.x(i, j) = m.xdb(i, j);
      m.y(i, j) = m.ydb(i, j);
      m.z(i, j) = m.zdb(i, j);
      m.u(i, j) = static_cast<float>(i);
      m.v(i, j) = static_cast<float>(j);
    }
}

void smooth(State& s) {
  mod_zelmesh& m = s.mesh;
  const Views v = views(m);

  // Set-up: base controls of the network as read, edge targets measured on
  // it (corner angles kept, right angles away from the corners, its own
  // first-cell spacings), boundary values and working spacings from them.
  const shared::Degenerate bad = shared::fixed(v.net, v.base);
  if (bad.count > 0)
    s.out.write("(a,i8,a,2i5)", "warning: coincident points leave", bad.count,
                " points without base controls (set to 0), the first at i,j=", bad.i, bad.j);
  const float fi = share(6.0f, m.imax), fj = share(6.0f, m.jmax);
  const float di = share(2.0f, m.imax), dj = share(2.0f, m.jmax);
  const shared::TargetRule along_i{4, 1, fi, fi, 0.0f, 0.0f}, along_j{4, 1, fj, fj, 0.0f, 0.0f};
  shared::angdel({along_i, along_i, along_j, along_j}, v.g, v.edges, v.targets, v.w);
  shared::start_grape(v.base, v.targets, v.carried, m.imax, m.jmax);
  shared::GrapeSettings grape = shared::GrapeSettings::exponential(dj, di, 0.1f);

  // Schedule: omega rises geometrically from 0.125 to 0.5 over the first
  // half of the iterations.
  const int niter = static_cast<int>(40.0f * std::sqrt(static_cast<float>(std::int64_t{m.imax} * m.jmax)));
  const int nramp = static_cast<int>(0.5f * static_cast<float>(niter));
  const float g = std::exp(std::log(4.0f) / static_cast<float>(nramp - 1));
  float omega = 0.125f / g;
  s.out.line(" iter     omega       resrms       resmax");

  for (int iter = 1; iter <= niter; ++iter) {
    if (iter <= nramp) omega = omega * g;
    shared::pqcalc(v.g, v.c, v.base, v.carried, v.targets, grape, omega, v.w);
    const shared::Residuals r = shared::uvsolv(v.net, v.uv, v.g, v.c, omega, iter);
    s.out.write("(i5,f10.5,2e13.5)", iter, omega, r.resrms, r.resmax);
  }
}

void check_finite(State& s) {
  const mod_zelmesh& m = s.mesh;
  for (int j = 1; j <= m.jmax; ++j)
    for (int i = 1; i <= m.imax; ++i)
      if (!std::isfinite(m.x(i, j)) || !std::isfinite(m.y(i, j)) || !std::isfinite(m.z(i, j))) {
        shared::stop_with(s.out, "(a,2i5)", "error: smoothed mesh not finite at point i,j=", i, j);
      }
}

}  // namespace zelmesh
