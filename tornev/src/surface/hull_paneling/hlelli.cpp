// The elliptic relaxation of both hull patches on the hull surface: a fixed
// schedule of phases, each a number of sweeps that grows with the patch and
// a relaxation factor that ramps up over its first sweeps. A residual line
// per phase and side; the phase times go to keeptime.
#include <cmath>
#include <cstdint>
#include <exception>
#include <string_view>

#include "surface/both_sides.hpp"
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

// What one side's phase leaves: its outcome, its printed lines (kept apart
// until both sides are done, as the sides may run at once) and its times.
struct SideRun {
  KeptLines lines;
  Step step = Step::done;
  std::exception_ptr thrown;
  float updates = 0, projections = 0, sweeps = 0;
  float tproj = 0;  // the projections of its last sweep
};

// The table of the points whose projection failed in the last sweep, and
// the case's end.
Step failure(shared::Printer& out, std::string_view case_name, const Relaxation& r,
             shared::View2<const std::int32_t> kproj, int side) {
  out.line("points failing algebraic/projection method");
  out.line("iside    i    j     kproj");
  for (int j = 2; j <= r.patch.nj - 1; ++j)
    for (int i = 2; i <= r.patch.ni - 1; ++i)
      if (kproj(i, j) < 0) out.write("(3i5,i10)", side, i, j, kproj(i, j));
  return case_failed(out, "(1x,2a)", case_name, ": error in hlelli ... hull relaxation stopped by a failed projection");
}

// One phase for one side: its sweeps with the ramped relaxation factor,
// the grape phase's controls updated before each, with the side's own
// projection flags. Failed after a failed projection's table and message.
// It reads and writes the side's own arrays alone (the projections search
// the side's half of the hull database, whose panel rows the other half
// does not share), so the two sides may run at once.
void run_phase(std::string_view case_name, const Relaxation& r, const Phase& p, int side, bool grape,
               shared::View2<std::int32_t> kproj, SideRun& run) {
  const int ni = r.patch.ni, nj = r.patch.nj;
  const int niter = phase_count(p, ni, nj);
  if (niter <= 0) return;
  const int nr = ramp_length(p, niter);
  const shared::RelaxationRamp ramp = shared::relaxation_ramp(p.w0, nr, nr - 1);
  float omega = ramp.start;
  if (grape) limited_spacings(r, side);
  const shared::Grid g = r.patch.grid(side);
  const shared::UV uv = r.patch.uv(side);
  const shared::Controls c = r.controls(side);
  // The sweeps' time is the phase's less its control updates and
  // projections: the clock is read around the phase, each update and each
  // projection only.
  const float start = shared::thread_timers();
  Sweep res;
  for (int iter = 1; iter <= niter; ++iter) {
    omega = ramp.next(iter, omega);
    if (grape) {
      const float t1 = shared::thread_timers();
      pqhull(g, c, r.base(side), r.carried(side), r.targets(side), omega, r.scratch(side));
      run.updates += shared::thread_timers() - t1;
    }
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) kproj(i, j) = 0;
    run.tproj = 0.0f;
    res = hullsolv(run.lines.out, r.hull, side, g, uv, c, kproj, omega, iter, run.tproj, iter == niter);
    run.projections += run.tproj;
    if (res.istat < 0) break;
  }
  run.sweeps = (shared::thread_timers() - start) - run.updates - run.projections;
  if (res.istat < 0) {
    run.step = failure(run.lines.out, case_name, r, kproj, side);
    return;
  }
  run.lines.out.write("(a,2i5,2e13.5)", p.label, side, niter, res.resrms, res.resmax);
}

// A side's lines printed and its times kept, in the order of the sides;
// what it threw, thrown.
Step finish_side(State& t, const Phase& p, SideRun& run) {
  run.lines.print(t.out);
  if (run.thrown) std::rethrow_exception(run.thrown);
  KeepTime& kt = t.keeptime;
  kt.tgrcf += run.updates;
  kt.*p.projections += run.projections;
  kt.*p.sweeps += run.sweeps;
  kt.tproj = run.tproj;
  return run.step;
}

// The phase on both sides: at once when the case may use two threads and a
// second side's projection flags could be had (flags2, else empty), the
// lines and times taken in the order of the sides, so that the output is
// the same as one side after the other; a side 1 that fails ends the
// phase there. `prepare` runs on each side's thread first.
template <class Prepare>
Step each_side(State& t, const Relaxation& r, const Phase& p, bool grape, shared::View2<std::int32_t> flags2,
               Prepare prepare) {
  SideRun runs[2];
  const std::string_view name = t.case_name();
  const bool apart = t.threads >= 2 && flags2.data() != nullptr;
  both_sides(t.workers, apart ? 2 : 1, [&](int side) {
    SideRun& s = runs[side - 1];
    try {
      prepare(side);
      run_phase(name, r, p, side, grape, apart && side == 2 ? flags2 : r.kproj, s);
    } catch (...) {
      s.thrown = std::current_exception();
    }
    return s.step == Step::done && !s.thrown;
  });
  if (finish_side(t, p, runs[0]) == Step::failed) return Step::failed;
  return finish_side(t, p, runs[1]);
}

Step each_side(State& t, const Relaxation& r, const Phase& p, bool grape, shared::View2<std::int32_t> flags2) {
  return each_side(t, r, p, grape, flags2, [](int) {});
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

  // The second side's projection flags, when the sides run at once.
  shared::Array<std::int32_t, 2> second_flags;
  const shared::View2<std::int32_t> flags2 =
      t.threads >= 2 && second_flags.allocate(ni, nj) ? second_flags.view() : shared::View2<std::int32_t>{};

  const auto start = [&](int side) {
    fill(r.phi.slab(side), ni, nj, 0.0f);
    fill(r.psi.slab(side), ni, nj, 0.0f);
  };
  if (each_side(t, r, kLaplace, false, flags2, start) == Step::failed) return Step::failed;
  for (int side = 1; side <= 2; ++side) shared::tandm(r.patch.grid(side), r.edges(side), r.controls(side));

  t.out.write("(a,i5)", "npass=", 1);
  if (each_side(t, r, kTandm1, false, flags2) == Step::failed) return Step::failed;
  for (int side = 1; side <= 2; ++side)
    anghll(r.patch.grid(side), r.edges(side), r.targets(side), Decays{}, r.xlboat, r.scratch(side));
  for (int side = 1; side <= 2; ++side) {
    const shared::Controls c = r.controls(side), b = r.base(side);
    shared::start_grape(c, r.targets(side), r.carried(side), ni, nj);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) b.phi(i, j) = c.phi(i, j), b.psi(i, j) = c.psi(i, j);
  }
  if (each_side(t, r, kGrape, true, flags2) == Step::failed) return Step::failed;
  for (int side = 1; side <= 2; ++side) {
    hulljtmp(r.patch.grid(side), r.deli.slab(side), 5, 1.0f, 0.5f, r.smoothed());
    shared::fixed(r.smoothed(), r.controls(side));
  }

  t.out.write("(a,i5)", "npass=", 2);
  return each_side(t, r, kTandm2, false, flags2);
}

}  // namespace tornev::hullpanel
