// The free-surface condition of the second solution, after the first one:
// for every free-surface panel, upwind pressure stencils along both grid
// lines composed with the velocity-projected doublet stencils into one row,
// which becomes the singularity relation that ties the panel's source to
// the doublets of the body panels. The panels are dealt out to the run's
// threads, each with a row and a stencil of its own.
#include <algorithm>

#include "freesurface/freesurface.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "threads/threads.hpp"

namespace vaskor {

namespace freesurface {

bool Row::allocate(const State& s) {
  const int nsing = s.nets.nsing;
  return dub.allocate(nsing) && dubset.allocate(nsing) && edg.allocate(nsing, 4) &&
         edgset.allocate(nsing, 4);
}

void Row::clear() {
  dub.fill(0.0f);
  dubset.fill(0);
  edg.fill(0.0f);
  edgset.fill(0);
  rhs = 0.0f;
}

bool Projections::allocate(const State& s) {
  const int nsing = s.nets.nsing;
  const int kpfs = s.nets.kpfs;
  return vdbp.allocate(s.ddpq.ndbmax, nsing) && vdbq.allocate(s.ddpq.ndbmax, nsing) &&
         vdbpu.allocate(s.ddpqu.ndbmaxu, kpfs) && vdbqu.allocate(s.ddpqu.ndbmaxu, kpfs) &&
         vdbpc.allocate(s.ddpqc.ndbmaxc, kpfs) && vdbqc.allocate(s.ddpqc.ndbmaxc, kpfs) &&
         qsq.allocate(nsing) && vtrn.allocate(nsing);
}

}  // namespace freesurface

namespace {

using freesurface::Projections;

// The x, y, z weights of list st of panel k dotted with the panel's
// basis-flow velocity, with the edge entry when the list has one.
void project(const State& s, const StencilSet& st, const I1& kpedg, R2& v, int k) {
  const auto& q = s.pqnvel;
  const float u = q.u1u(k), vv = q.v1u(k), w = q.w1u(k);
  int n = st.ndb(k);
  if (s.tvbc.edgpts && kpedg(k) != 0) n = n + 1;
  for (int j = 1; j <= n; ++j) v(j, k) = u * st.dbx(j, k) + vv * st.dby(j, k) + w * st.dbz(j, k);
}

void project_lists(const State& s, Projections& w) {
  const auto& tv = s.tvbc;
  const auto& q = s.pqnvel;
  const auto& t = s.transp;
  for (int k = 1; k <= s.nets.nsing; ++k) {
    const bool fs = k <= s.nets.kpfs;  // the copy and upwind sets hold its lists
    project(s, s.ddpq.p, tv.kpedgp, w.vdbp, k);
    if (fs) project(s, s.ddpqu.p, tv.kpedgpu, w.vdbpu, k);
    if (fs) project(s, s.ddpqc.p, tv.kpedgpc, w.vdbpc, k);
    project(s, s.ddpq.q, tv.kpedgq, w.vdbq, k);
    if (fs) project(s, s.ddpqu.q, tv.kpedgqu, w.vdbqu, k);
    if (fs) project(s, s.ddpqc.q, tv.kpedgqc, w.vdbqc, k);
    const float u = q.u1u(k), v = q.v1u(k), ww = q.w1u(k);
    w.qsq(k) = u * u + v * v + ww * ww;
    w.vtrn(k) = u * t.uinfk(k) + v * t.vinfk(k) + ww * t.winfk(k);
  }
}

[[noreturn]] void no_memory(State& s) {
  shared::stop_with_line(s.out, "error allocating the working arrays of upwndp");
}

// The row and the stencil of the free-surface panel a thread is processing.
struct PanelWork {
  freesurface::UpwndpWork w;
  freesurface::PressureStencil st;
};

// Free-surface panels a thread takes at a time.
constexpr int kPanelChunk = 8;

}  // namespace

void upwndp(State& s) {
  Projections p;
  if (!p.allocate(s)) no_memory(s);
  const float t0 = shared::timers();
  const auto& c = s.case_;
  p.lagfac = s.option.ilagbc != 0 ? 1.0f : 0.0f;
  p.frfac = c.uboat * c.uboat / c.grav;
  project_lists(s, p);
  for (int k = 1; k <= s.nets.nsing; ++k) {
    s.pqnvel.upxsi(k) = 0.0f;
    s.pqnvel.upzet(k) = 0.0f;
  }

  // The stencil holds the panel, the walked points and the transverse-edge
  // point: one more than the longest walk.
  const int capacity = std::max(7, freesurface::longest_walk(s) + 1);
  const freesurface::PressureDirection xsi = freesurface::pressure_xsi(s);
  const freesurface::PressureDirection zeta = freesurface::pressure_zeta(s);
  // Each panel writes its own relation; the waterline fits call LAPACK.
  threads::for_entries(
      s, 1, s.nets.kpfs, kPanelChunk,
      [&] {
        PanelWork work{{freesurface::Row{}, p}, freesurface::PressureStencil(capacity)};
        if (!work.w.row.allocate(s)) no_memory(s);
        return work;
      },
      [&](PanelWork& work, int k) {
        freesurface::UpwndpWork& w = work.w;
        w.row.clear();
        if (freesurface::pressure_stencil(s, xsi, k, work.st))
          freesurface::compose_row(s, w, xsi, work.st, k);
        if (freesurface::pressure_stencil(s, zeta, k, work.st))
          freesurface::compose_row(s, w, zeta, work.st, k);
        freesurface::store_relation(s, w, k);
      },
      threads::Calls::lapack);
  shared::run_time(s.out, "upwndp", t0);
}

}  // namespace vaskor
