// The elliptic relaxation of both hull patches on the hull surface: a fixed
// schedule of phases, each a number of sweeps that grows with the patch and
// a relaxation factor that ramps up over its first sweeps. A residual line
// per phase and side; the phase times go to keeptime.
#include <cmath>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "shared/controls.hpp"
#include "shared/messages.hpp"
#include "shared/relaxation_ramp.hpp"
#include "shared/timers.hpp"

namespace tornev::hullpanel {

const Phase kLaplace{" is,iterla,resrms,resmax=", 5.0f, 0.1f, 0.25f, true, &KeepTime::tlap, &KeepTime::tlapp};
const Phase kTandm1{" iside,itertm,resrms,resmax=", 10.0f, 0.1f, 0.35f, false, &KeepTime::ttandm, &KeepTime::ttandp};
const Phase kGrape{" iside,itergr,resrms,resmax=", 30.0f, 0.05f, 0.35f, false, &KeepTime::tgrape, &KeepTime::tgrapp};
const Phase kTandm2{" iside,itertm,resrms,resmax=", 20.0f, 0.1f, 0.35f, false, &KeepTime::ttandm, &KeepTime::ttandp};

int phase_count(const Phase& p, int ni, int nj) {
  const float r = std::sqrt(static_cast<float>(ni * nj));
  return static_cast<int>(p.laplace ? r * p.c : r * p.c * 0.95f / 0.7f);
}

// A ramp of one sweep would divide by zero: it counts as none.
int ramp_length(const Phase& p, int niter) {
  const int nr = static_cast<int>(static_cast<float>(niter) * p.ramp);
  return nr <= 1 ? 0 : nr;
}

namespace {

// The spacings in use at the start of the grape phase of a side: the
// target spacings as fractions of their grid lines, bounded softly above
// and below.
void limited_spacings(const Relaxation& r, int side) {
  const shared::Grid g = r.patch.grid(side);
  const shared::ConstEdgeTargets t = r.targets(side);
  const shared::GrapeEdges e = r.carried(side);
  const auto line = [&](int i1, int j1, int di, int dj, int n) {
    float sum = 0.0f;
    for (int k = 0; k < n - 1; ++k) {
      const int i = i1 + k * di, j = j1 + k * dj;
      const Vec3 d{g.x(i + di, j + dj) - g.x(i, j), g.y(i + di, j + dj) - g.y(i, j), g.z(i + di, j + dj) - g.z(i, j)};
      sum += shared::length(d);
    }
    return sum;
  };
  const auto limited = [](float target, float length, int n, float c) {
    const float s = lower_bounded_step(upper_bounded_fraction(target / length, n), n, c, length);
    return length > 0.0f && std::isfinite(s) ? s : target;
  };
  for (int i = 1; i <= g.imax; ++i) {
    const float length = line(i, 1, 0, 1, g.jmax);
    e.dasks(i, 1) = limited(t.deltas(i, 1), length, g.jmax, 0.333f);
    e.dasks(i, 2) = limited(t.deltas(i, 2), length, g.jmax, 0.167f);
  }
  for (int j = 1; j <= g.jmax; ++j) {
    const float length = line(1, j, 1, 0, g.imax);
    for (int k = 1; k <= 2; ++k) e.daskt(j, k) = limited(t.deltat(j, k), length, g.imax, 0.333f);
  }
}

// The table of the points whose projection failed in the last sweep, and
// the case's end.
Step failure(State& t, const Relaxation& r, int side) {
  t.out.line("points failing algebraic/projection method");
  t.out.line("iside    i    j     kproj");
  for (int j = 2; j <= r.patch.nj - 1; ++j)
    for (int i = 2; i <= r.patch.ni - 1; ++i)
      if (r.kproj(i, j) < 0) t.out.write("(3i5,i10)", side, i, j, r.kproj(i, j));
  return case_failed(t.out, "(1x,2a)", t.case_name(),
                     ": error in hlelli ... hull relaxation stopped by a failed projection");
}

// One phase for one side: its sweeps with the ramped relaxation factor,
// the grape phase's controls updated before each. Failed after a failed
// projection's table and message.
Step run_phase(State& t, const Relaxation& r, const Phase& p, int side, bool grape) {
  const int ni = r.patch.ni, nj = r.patch.nj;
  const int niter = phase_count(p, ni, nj);
  if (niter <= 0) return Step::done;
  const int nr = ramp_length(p, niter);
  const shared::RelaxationRamp ramp = shared::relaxation_ramp(p.w0, nr, nr - 1);
  float omega = ramp.start;
  if (grape) limited_spacings(r, side);
  const shared::Grid g = r.patch.grid(side);
  const shared::UV uv = r.patch.uv(side);
  const shared::Controls c = r.controls(side);
  KeepTime& kt = t.keeptime;
  // The sweeps' time is the phase's less its control updates and
  // projections: the clock is read around the phase, each update and each
  // projection only.
  const float start = shared::timers();
  float updates = 0.0f, projections = 0.0f;
  Sweep res;
  for (int iter = 1; iter <= niter; ++iter) {
    omega = ramp.next(iter, omega);
    if (grape) {
      const float t1 = shared::timers();
      pqhull(g, c, r.base(side), r.carried(side), r.targets(side), omega, r.scratch(side));
      updates += shared::timers() - t1;
    }
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) r.kproj(i, j) = 0;
    kt.tproj = 0.0f;
    res = hullsolv(t.out, r.hull, side, g, uv, c, r.kproj, omega, iter, kt.tproj, iter == niter);
    projections += kt.tproj;
    if (res.istat < 0) break;
  }
  kt.tgrcf += updates;
  kt.*p.projections += projections;
  kt.*p.sweeps += (shared::timers() - start) - updates - projections;
  if (res.istat < 0) return failure(t, r, side);
  t.out.write("(a,2i5,2e13.5)", p.label, side, niter, res.resrms, res.resmax);
  return Step::done;
}

Step each_side(State& t, const Relaxation& r, const Phase& p, bool grape = false) {
  for (int side = 1; side <= 2; ++side)
    if (run_phase(t, r, p, side, grape) == Step::failed) return Step::failed;
  return Step::done;
}

void fill(shared::View2<float> a, int ni, int nj, float v) {
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) a(i, j) = v;
}

}  // namespace

Step hlelli(State& t, const Relaxation& r) {
  KeepTime& kt = t.keeptime;
  kt.tlap = kt.ttandm = kt.tgrape = kt.tgrcf = kt.tlapp = kt.ttandp = kt.tgrapp = 0.0f;
  const int ni = r.patch.ni, nj = r.patch.nj;
  // A patch without interior points keeps its start grid: the controls
  // need three points across each direction.
  if (ni < 3 || nj < 3) return Step::done;

  for (int side = 1; side <= 2; ++side) {
    fill(r.phi.slab(side), ni, nj, 0.0f);
    fill(r.psi.slab(side), ni, nj, 0.0f);
    if (run_phase(t, r, kLaplace, side, false) == Step::failed) return Step::failed;
  }
  for (int side = 1; side <= 2; ++side) shared::tandm(r.patch.grid(side), r.edges(side), r.controls(side));

  t.out.write("(a,i5)", "npass=", 1);
  if (each_side(t, r, kTandm1) == Step::failed) return Step::failed;
  for (int side = 1; side <= 2; ++side)
    anghll(r.patch.grid(side), r.edges(side), r.targets(side), Decays{}, r.xlboat, r.scratch(side));
  for (int side = 1; side <= 2; ++side) {
    const shared::Controls c = r.controls(side), b = r.base(side);
    shared::start_grape(c, r.targets(side), r.carried(side), ni, nj);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) b.phi(i, j) = c.phi(i, j), b.psi(i, j) = c.psi(i, j);
  }
  if (each_side(t, r, kGrape, true) == Step::failed) return Step::failed;
  for (int side = 1; side <= 2; ++side) {
    hulljtmp(r.patch.grid(side), r.deli.slab(side), 5, 1.0f, 0.5f, r.smoothed());
    shared::fixed(r.smoothed(), r.controls(side));
  }

  t.out.write("(a,i5)", "npass=", 2);
  return each_side(t, r, kTandm2);
}

}  // namespace tornev::hullpanel
