// One bulb patch generated on the faired bulb database in three phases:
// the algebraic start grid, Thomas-Middlecoff sweeps, and GRAPE iterations
// that steer the angles and first-cell spacings at the two long edges,
// their controls faded near the short edges toward those for which the
// grid of the second phase is an exact solution.
#include <algorithm>
#include <cmath>
#include <limits>

#include "appendages/appendage_grids/ramp.hpp"
#include "appendages/bulb_paneling/bulb_paneling.hpp"

namespace tornev::bulbpanel {

GridWork grid_work(Scratch& sc, int ni, int nj) {
  const int m = std::max(ni, nj);
  GridWork w;
  w.e = {sc.reals(ni, 2), sc.reals(nj, 2)};
  for (shared::Controls* c : {&w.c, &w.base, &w.fixed, &w.used}) *c = {sc.reals(ni, nj), sc.reals(ni, nj)};
  w.targets = {sc.reals(ni, 2), sc.reals(nj, 2), sc.reals(ni, 2), sc.reals(nj, 2)};
  w.kept = {sc.reals(ni, 2), sc.reals(ni, 2), sc.reals(nj, 2), sc.reals(nj, 2), sc.reals(ni, 2), sc.reals(nj, 2)};
  w.w = {sc.reals(m), sc.reals(m), sc.reals(m), sc.reals(m), sc.reals(m), sc.reals(m)};
  w.weight = sc.reals(ni);
  return w;
}

namespace {

using shared::Vec3;

Vec3 point(shared::ConstGrid g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

// The polygon length of an edge: along i at row j, or along j at column i.
float along_i(shared::ConstGrid g, int j) {
  float sum = 0.0f;
  for (int i = 1; i < g.imax; ++i) sum += shared::distance(point(g, i + 1, j), point(g, i, j));
  return sum;
}
float along_j(shared::ConstGrid g, int i) {
  float sum = 0.0f;
  for (int j = 1; j < g.jmax; ++j) sum += shared::distance(point(g, i, j + 1), point(g, i, j));
  return sum;
}

// A short edge's length over a long edge's; a long edge of no length has
// none to measure by.
float ratio(float short_edge, float long_edge) { return long_edge > 0.0f ? short_edge / long_edge : 0.0f; }

void copy(shared::ConstControls from, shared::Controls to, int ni, int nj) {
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) to.phi(i, j) = from.phi(i, j), to.psi(i, j) = from.psi(i, j);
}

// The distance term of a short edge in the blend: the column's index
// distance from it over the edge's ratio; a closed end (ratio 0) lies
// infinitely far.
float reach(float i0, float n, float r) {
  return r > 0.0f ? i0 / (n * r) : std::numeric_limits<float>::infinity();
}

}  // namespace

PatchRun bulbgrid(shared::Printer& out, shared::ConstGrid db, const Face& patch, const Quad<float>& dsj,
                  const GridWork& w) {
  const shared::Grid g = patch.grid;
  const int ni = g.imax, nj = g.jmax;
  PatchRun run;
  shared::partfi(db, patch.uv, g, w.e);
  // The controls need three points across each direction: a patch without
  // interior points keeps its start grid.
  const bool interior = ni >= 3 && nj >= 3;

  const appendage::Ramp tm(15.0f, 0.375f, ni, nj);
  run.itertm = tm.sweeps;
  if (tm.sweeps > 0) {
    if (interior) {
      shared::tandm(g, w.e, w.c);
      run.tm = tm.run([&](int k, float omega) { return shared::uvsolv(db, patch.uv, g, w.c, omega, k); });
    }
    out.write("(a,i5,2e13.5)", " itertm,resrms,resmax=", run.itertm, run.tm.resrms, run.tm.resmax);
  }

  const appendage::Ramp gr(10.0f, 0.25f, ni, nj);
  run.itergr = gr.sweeps;
  if (gr.sweeps <= 0) return run;
  if (interior) {
    // Targets: on the long edges the measured angles pulled to a right
    // angle away from the corners by the corner ratios, the spacings
    // fractions of the crossing lines; on the short edges as measured.
    const float lj1 = along_i(g, 1), ljm = along_i(g, nj), li1 = along_j(g, 1), lim = along_j(g, ni);
    const float r11 = ratio(li1, lj1), rm1 = ratio(lim, lj1), r1m = ratio(li1, ljm), rmm = ratio(lim, ljm);
    const shared::TargetRule shorter{1, 1, 0.05f, 0.05f, 0.0f, 0.0f};
    const shared::TargetRules rules{shared::TargetRule{3, 3, r11, rm1, dsj.flat(1), dsj.flat(2)},
                                    shared::TargetRule{3, 3, r1m, rmm, dsj.flat(3), dsj.flat(4)}, shorter, shorter};
    shared::angdel(rules, g, w.e, w.targets, w.w);
    shared::start_grape(w.c, w.targets, w.kept, ni, nj);
    copy(w.c, w.base, ni, nj);
    shared::fixed(g, w.fixed);
    shared::GrapeSettings set = shared::GrapeSettings::exponential(0.4f, 0.05f, 0.0f);

    // The blend weights of the interior columns: the fourth power of the
    // distance from the nearer short edge, 1 from about that edge's own
    // length on.
    const float ra = 0.5f * (r1m + r11), rb = 0.5f * (rmm + rm1);
    const float span = static_cast<float>(ni - 1);
    for (int i = 2; i <= ni - 1; ++i) {
      const float i0 = static_cast<float>(i - 1);
      const float d = std::min(std::min(reach(i0, span, ra), reach(span - i0, span, rb)), 1.0f);
      w.weight(i) = d * d * d * d;
    }
    run.grape = gr.run([&](int k, float omega) {
      set.w = 0.0f;
      shared::pqcalc(g, w.c, w.base, w.kept, w.targets, set, omega, w.w);
      for (int j = 1; j <= nj; ++j)
        for (int i = 2; i <= ni - 1; ++i) {
          const float f = w.weight(i);
          w.used.phi(i, j) = w.fixed.phi(i, j) + f * (w.c.phi(i, j) - w.fixed.phi(i, j));
          w.used.psi(i, j) = w.fixed.psi(i, j) + f * (w.c.psi(i, j) - w.fixed.psi(i, j));
        }
      return shared::uvsolv(db, patch.uv, g, w.used, omega, k);
    });
  }
  out.write("(a,i5,2e13.5)", " itergr,resrms,resmax=", run.itergr, run.grape.resrms, run.grape.resmax);
  return run;
}

}  // namespace tornev::bulbpanel
