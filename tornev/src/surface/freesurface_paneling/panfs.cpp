// The two free-surface networks of a data set, generated in place from the
// grid that the edges left at the solved attitude: the interior lifted to
// the elevation; Thomas-Middlecoff controls from the boundary points, edge
// targets, and a reference grid whose exact controls are blended toward
// them along the lines; the GRAPE iterations of both sides; behind a
// transom the inner row pinned to the hull's waterline row.
#include <cmath>
#include <string>

#include "surface/both_sides.hpp"
#include "surface/freesurface_paneling/paneling.hpp"
#include "phases.hpp"
#include "shared/lenchr.hpp"
#include "shared/messages.hpp"
#include "shared/timers.hpp"
#include "work/scratch.hpp"

namespace tornev {

namespace {

// Whether the hull's last database i-line, its transom edge, stands off
// the centreplane by more than a ten-thousandth of the boat's length
// anywhere: a transom of breadth, and not a stern post.
bool transom_of_breadth(State& t) {
  const auto& s = t.isizes;
  if (!(t.logics.tran && s.iihl >= 1 && s.jihl >= 1)) return false;
  const auto z = t.reals(ptr::mzihdb.side(1), s.iihl, s.jihl);
  float wide = 0.0f;
  for (int j = 1; j <= s.jihl; ++j) wide = std::max(wide, std::fabs(z(s.iihl, j)));
  return wide > 1.0e-4f * t.rconst.xlboat;
}

using namespace fspanel;
using View3 = shared::View<float, 3>;

// Side k of a per-side grid, side 2 right behind side 1.
shared::Grid grid_of(const View3& x, const View3& y, const View3& z, int k, int ni, int nj) {
  return {.x = x.slab(k), .y = y.slab(k), .z = z.slab(k), .imax = ni, .jmax = nj};
}

void copy(shared::ConstControls from, shared::Controls to, int ni, int nj) {
  for (int j = 1; j <= nj; ++j)
    for (int i = 1; i <= ni; ++i) to.phi(i, j) = from.phi(i, j), to.psi(i, j) = from.psi(i, j);
}

// The scratch of the generation, both sides, from nwbase + 1:
// 12 IJ + 26 I + 26 J + 12 M words.
struct Scratches {
  View3 pfs, qfs, pfsb, qfsb;             // (I, J, 2)
  View3 sfs, angio, dsio, pio, qio, dsio0;  // (I, 2, 2)
  View3 tfs, angaf, dsaf, paf, qaf, dsaf0;  // (J, 2, 2)
  View3 wkfs[6];                           // (M, 1, 2)
  View3 wkpq1, wkpq2;                      // (I, J, 2)
  shared::View2<float> wkpq3, wkpq4;       // (J, 2), (I, 2)

  Scratches(Scratch& sc, int ni, int nj) {
    const int m = std::max(ni, nj);
    for (View3* a : {&pfs, &qfs, &pfsb, &qfsb}) *a = sc.reals(ni, nj, 2);
    sfs = sc.reals(ni, 2, 2);
    tfs = sc.reals(nj, 2, 2);
    angio = sc.reals(ni, 2, 2);
    dsio = sc.reals(ni, 2, 2);
    angaf = sc.reals(nj, 2, 2);
    dsaf = sc.reals(nj, 2, 2);
    for (View3& a : wkfs) a = sc.reals(m, 1, 2);
    for (View3* a : {&pio, &qio}) *a = sc.reals(ni, 2, 2);
    for (View3* a : {&paf, &qaf}) *a = sc.reals(nj, 2, 2);
    dsio0 = sc.reals(ni, 2, 2);
    dsaf0 = sc.reals(nj, 2, 2);
    wkpq1 = sc.reals(ni, nj, 2);
    wkpq2 = sc.reals(ni, nj, 2);
    wkpq3 = sc.reals(nj, 2);
    wkpq4 = sc.reals(ni, 2);
  }
};

// What the steps of one side work on: its grid and the other side's, its
// slices of the scratch and of the private arrays.
struct Side {
  int k;
  shared::Grid grid;
  shared::ConstGrid other;
  shared::Controls c, base, tm;
  shared::EdgeParams edges;
  shared::EdgeTargets targets;
  shared::GrapeEdges kept;
  shared::EdgeScratch w;
  shared::View2<float> angfs;
  shared::Grid reference;
  HullWaterline wl;
  LineLengths lengths;  // the side's scratch of its GRAPE updates
  float omega = 0;
  shared::Residuals res;
  float updates = 0, sweeps = 0;  // the CPU time of its GRAPE updates and sweeps
};

class Paneling {
 public:
  explicit Paneling(State& t)
      : t_(t),
        ni_(t.isizes.iofs),
        nj_(t.isizes.jofs),
        x_(t.reals(ptr::mxfs.side(1), ni_, nj_, 2)),
        y_(t.reals(ptr::myfs.side(1), ni_, nj_, 2)),
        z_(t.reals(ptr::mzfs.side(1), ni_, nj_, 2)),
        pn_(t.reals(ptr::mpnfs.side(1), ni_, nj_, 2)) {}

  Step run() {
    const float t0 = shared::timers();
    t_.out.write("(a)", " panfs ...");
    if (!fs::vertical(t_, v_))
      return case_failed(t_.out, "(1x,2a)", t_.case_name(),
                         ": error in panfs ... a heel of 90 degrees lays the centreplane in the water surface");
    lift_interior(surface(), v_);
    Scratch sc(t_);
    Scratches s(sc, ni_, nj_);
    if (!sc.fits()) {
      t_.out.write("(1x,a)", "panfs: not enough memory for grid generation");
      throw shared::Stop{shared::kStopMemory};
    }
    t_.keeptime.tfstan = 0.0f;
    t_.keeptime.tfsgra = 0.0f;
    t_.keeptime.tfsgcf = 0.0f;
    // Without interior points there is nothing to generate.
    if (ni_ >= 3 && nj_ >= 3) {
      bind(s);
      thomas_middlecoff();
      edge_targets();
      base_controls();
      grape();
    }
    const Logics& l = t_.logics;
    if (l.lhull && l.lsurf && l.tran) pin_to_transom(t_, surface(), v_);
    // The run-time lines follow a grid that is not finite too.
    const Step finite = check_finite();
    shared::run_time(t_.out, "panfs tandm", 0.0f, t_.keeptime.tfstan);
    shared::run_time(t_.out, "panfs grape", 0.0f, t_.keeptime.tfsgra);
    shared::run_time(t_.out, "panfs grape control function", 0.0f, t_.keeptime.tfsgcf);
    shared::run_time(t_.out, "panfs", t0);
    return finite;
  }

 private:
  void bind(const Scratches& s) {
    for (shared::Array<float, 3>* a : {&pfstm_, &qfstm_, &xfsa_, &yfsa_, &zfsa_}) a->allocate(ni_, nj_, 2);
    angfs_.allocate(ni_, 2, 2);
    // The hull waterline's database parameters, one per inner-row point,
    // where there is a hull grid to match the free surface.
    const bool hull = t_.logics.lhull && t_.isizes.iohl == ni_;
    for (int k = 1; k <= 2; ++k) {
      Side& d = side_(k);
      d.k = k;
      d.grid = grid_of(x_, y_, z_, k, ni_, nj_);
      d.other = grid_of(x_, y_, z_, 3 - k, ni_, nj_);
      d.c = {s.pfs.slab(k), s.qfs.slab(k)};
      d.base = {s.pfsb.slab(k), s.qfsb.slab(k)};
      d.tm = {pfstm_.slab(k), qfstm_.slab(k)};
      d.edges = {s.sfs.slab(k), s.tfs.slab(k)};
      d.targets = {s.angio.slab(k), s.angaf.slab(k), s.dsio.slab(k), s.dsaf.slab(k)};
      d.kept = {s.pio.slab(k), s.qio.slab(k), s.paf.slab(k), s.qaf.slab(k), s.dsio0.slab(k),
                s.dsaf0.slab(k)};
      const auto w = [&](int n) { return s.wkfs[n].slab(k).column(1); };
      d.w = {w(0), w(1), w(2), w(3), w(4), w(5)};
      d.angfs = angfs_.slab(k);
      d.reference = grid_of(xfsa_.view(), yfsa_.view(), zfsa_.view(), k, ni_, nj_);
      d.lengths = {s.wkpq1.slab(k), s.wkpq2.slab(k), s.wkpq3.column(k), s.wkpq4.column(k)};
      if (hull) d.wl = {t_.reals(ptr::mxswl.side(k), ni_), t_.isizes.iihl, transom_of_breadth(t_)};
    }
  }

  // The Thomas-Middlecoff controls of the boundary points, kept apart.
  void thomas_middlecoff() {
    for (Side& d : side_) {
      shared::tandm(d.grid, d.edges, d.c);
      copy(d.c, d.tm, ni_, nj_);
    }
  }

  // The aft and forward edges' targets as measured, then the rows'.
  void edge_targets() {
    const shared::TargetRules rules{shared::TargetRule{0, 0}, shared::TargetRule{0, 0}, shared::TargetRule{1, 1},
                                    shared::TargetRule{1, 1}};
    for (Side& d : side_) shared::angdel(rules, d.grid, d.edges, d.targets, d.w);
    for (Side& d : side_)
      angfsf(t_.out, d.grid, d.other, d.k, d.edges.sss, d.targets, d.angfs, d.wl, Blend{}, d.w, v_);
  }

  // The reference grid's exact controls where it is regular, blended
  // toward the Thomas-Middlecoff ones along the lines.
  void base_controls() {
    for (Side& d : side_) {
      inout(d.grid, d.k, d.reference, d.edges, d.angfs, d.targets.deltas);
      shared::fixed(d.reference, d.c);
      keep_regular(d.grid, d.reference, d.c, d.tm);
      pqblnd(d.grid, d.c, d.tm);
    }
  }

  // The GRAPE iterations, each side's on its own: a side's updates and
  // sweeps read and write its own grid, controls and scratch alone, so the
  // sides run at once where the case may use two threads.
  void grape() {
    KeepTime& kt = t_.keeptime;
    const Schedule plan = grape_schedule(ni_, nj_);
    for (Side& d : side_) {
      shared::start_grape(d.c, d.targets, d.kept, ni_, nj_);
      copy(d.c, d.base, ni_, nj_);
    }
    if (plan.niter <= 0) return;
    const SurfaceGrape set = SurfaceGrape::panfs();
    both_sides(t_.workers, t_.threads, [&](int k) {
      Side& d = side_(k);
      d.omega = plan.start, d.res = {};
      for (int iter = 1; iter <= plan.niter; ++iter) {
        d.omega = plan.next(iter, d.omega);
        const float a = shared::thread_timers();
        pqsurf(d.grid, d.c, d.base, d.kept, d.targets, set, d.omega, d.w, d.lengths);
        const float b = shared::thread_timers();
        d.res = xyzslv(d.grid, d.c, d.omega, iter);
        d.updates += b - a;
        d.sweeps += shared::thread_timers() - b;
      }
      return true;
    });
    for (const Side& d : side_) {
      kt.tfsgcf = kt.tfsgcf + d.updates;
      kt.tfsgra = kt.tfsgra + d.sweeps;
    }
    for (const Side& d : side_)
      t_.out.write("(a,2i5,2e13.5)", " iside,itergr,resrms,resmax=", d.k, plan.niter, d.res.resrms, d.res.resmax);
  }

  // A point that is not a finite number fails the case: no such grid
  // reaches a file.
  Step check_finite() {
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= nj_; ++j)
        for (int i = 1; i <= ni_; ++i)
          if (!std::isfinite(x_(i, j, k)) || !std::isfinite(y_(i, j, k)) || !std::isfinite(z_(i, j, k)))
            return case_failed(t_.out, "(1x,2a,3i5)", t_.case_name(),
                               ": error in panfs ... a free-surface grid point is not a finite number at iside,i,j=",
                               k, i, j);
    return Step::done;
  }

  fs::Surface surface() const { return {x_, y_, z_, pn_, ni_, nj_}; }

  State& t_;
  int ni_, nj_;
  View3 x_, y_, z_, pn_;
  fs::Vertical v_;
  // The private arrays, released on return: the Thomas-Middlecoff
  // controls, the reference grid and its angles.
  shared::Array<float, 3> pfstm_, qfstm_, xfsa_, yfsa_, zfsa_, angfs_;
  shared::Small<Side, 2> side_;
};

}  // namespace

namespace fspanel {

void lift_interior(fs::Surface g, fs::Vertical v) {
  for (int k = 1; k <= 2; ++k)
    for (int j = 2; j <= g.nj - 1; ++j)
      for (int i = 2; i <= g.ni - 1; ++i) {
        const float dy = g.pn(i, j, k) - g.y(i, j, k);
        g.x(i, j, k) += v.dxdy * dy;
        g.y(i, j, k) += dy;
        g.z(i, j, k) += v.dzdy * dy;
      }
}

Schedule grape_schedule(int imax, int jmax) {
  const int niter = static_cast<int>(15.0f * std::sqrt(static_cast<float>(imax * jmax)));
  const int nramp = static_cast<int>(0.1f * static_cast<float>(niter));
  return {shared::relaxation_ramp(0.25f, nramp, nramp), niter};
}

void pin_to_transom(State& t, fs::Surface g, fs::Vertical v) {
  const RConst& rc = t.rconst;
  const int ni = g.ni, nj = g.nj;
  const float pi = std::acos(-1.0f);
  const float wave = rc.grav > 0.0f ? 2.0f * pi * rc.uboat * rc.uboat / rc.grav : 0.0f;
  const float dhalf = 0.5f * std::max(wave, rc.xlboat);
  // The distance from the stern along the aft edge, of the two sides' mean
  // in plan; the last crossing of dhalf counts.
  const auto mid = [&](int j) {
    return std::pair{0.5f * (g.x(1, j, 1) + g.x(1, j, 2)), 0.5f * (g.z(1, j, 1) + g.z(1, j, 2))};
  };
  const auto [x1, z1] = mid(1);
  float jhalf = 0.0f, dprev = 0.0f;
  for (int j = 2; j <= nj; ++j) {
    const auto [xm, zm] = mid(j);
    const float d = std::sqrt((xm - x1) * (xm - x1) + (zm - z1) * (zm - z1));
    if (dprev < dhalf && dhalf <= d) jhalf = static_cast<float>(j - 1) + (dhalf - dprev) / (d - dprev);
    dprev = d;
  }
  if (dprev < dhalf) jhalf = static_cast<float>(nj);
  for (int k = 1; k <= 2; ++k) {
    const auto hull_y = t.reals(ptr::myhl.side(k), t.isizes.iohl, t.isizes.johl);
    for (int i = 1; i <= ni; ++i) {
      const float dy = hull_y(ni + 1 - i, 1) - g.y(i, 1, k);
      g.x(i, 1, k) += v.dxdy * dy;
      g.y(i, 1, k) += dy;
      g.z(i, 1, k) += v.dzdy * dy;
    }
  }
  Scratch sc(t);
  const LineWork w{sc.reals(nj), sc.reals(nj), sc.reals(nj), sc.reals(nj), sc.reals(nj), sc.reals(nj)};
  sc.check("call irsfs");
  irsfs(t, g, jhalf, v, w);
}

}  // namespace fspanel

Step panfs(State& t) { return Paneling(t).run(); }

}  // namespace tornev
