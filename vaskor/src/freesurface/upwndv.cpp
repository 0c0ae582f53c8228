// The upwind doublet-gradient stencils of the free-surface panels, after the
// first solution: the central stencils of the free-surface panels are copied
// into the copy set and seed the upwind set (a hull panel keeps its central
// stencil, and its edge points are copied alone); the free-surface panels
// get upwind stencils along both grid lines, which are then composed with
// the copied central ones along and across the local flow.
#include "freesurface/upwind_stages.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"

namespace vaskor {

namespace freesurface {

UpwindDirection upwind_xsi(State& s) {
  auto& tv = s.tvbc;
  auto& pn = s.pans;
  return {.letter = 'p',
          .line = "xsi",
          .back = 4,
          .ahead = 2,
          .central = s.ddpq.p,
          .copy = s.ddpqc.p,
          .up = s.ddpqu.p,
          .kpedg = tv.kpedgp,
          .nsedg = tv.nsedgp,
          .kpedgc = tv.kpedgpc,
          .nsedgc = tv.nsedgpc,
          .kpedgu = tv.kpedgpu,
          .nsedgu = tv.nsedgpu,
          .velocity = s.vel.ubar,
          .velocity_name = "ubar",
          .gx = pn.xsix,
          .gy = pn.xsiy,
          .gz = pn.xsiz};
}

UpwindDirection upwind_zeta(State& s) {
  auto& tv = s.tvbc;
  auto& pn = s.pans;
  return {.letter = 'q',
          .line = "zet",
          .back = 1,
          .ahead = 3,
          .central = s.ddpq.q,
          .copy = s.ddpqc.q,
          .up = s.ddpqu.q,
          .kpedg = tv.kpedgq,
          .nsedg = tv.nsedgq,
          .kpedgc = tv.kpedgqc,
          .nsedgc = tv.nsedgqc,
          .kpedgu = tv.kpedgqu,
          .nsedgu = tv.nsedgqu,
          .velocity = s.vel.wbar,
          .velocity_name = "wbar",
          .gx = pn.zetx,
          .gy = pn.zety,
          .gz = pn.zetz};
}

bool UpwindWork::allocate(int nddmaxu) {
  return pos.allocate(nddmaxu) && ncross.allocate(nddmaxu) && kcross.allocate(nddmaxu, nddmaxu) &&
         scross.allocate(nddmaxu, nddmaxu) && plain.allocate(nddmaxu) &&
         bounded.allocate(nddmaxu) && plain_pos.allocate(nddmaxu) && plain_w.allocate(nddmaxu) &&
         edge_pos.allocate(nddmaxu) && edge_w.allocate(nddmaxu);
}

}  // namespace freesurface

namespace {

using freesurface::UpwindDirection;

// Settings of the upwind stencils that no input changes: the walks do not
// look at the flow at the panels they reach (allow2pt), and configuration
// panels stay out of the upwind range (upvcfg).
constexpr bool kAllow2pt = false;
constexpr bool kAllUpwind = false;
constexpr bool kUpvcfg = false;
constexpr bool kScheme = false;
constexpr float kCfgupv = 0.0f;

void option_lines(State& s) {
  const auto& tv = s.tvbc;
  s.out.write("(a,l10)", "upwndv: edgpts=", tv.edgpts);
  s.out.write("(a,l10)", "upwndv: edgcps=", tv.edgcps);
  s.out.write("(a,l10)", "upwndv: edgcpv=", tv.edgcpv);
  s.out.write("(a,l10)", "upwndv: allow2pt=", kAllow2pt);
  s.out.write("(a,l10)", "upwndv: allupwind=", kAllUpwind);
  s.out.write("(a,l10)", "upwndv: upvcfg=", kUpvcfg);
  s.out.write("(a,l10)", "upwndv: scheme=", kScheme);
  s.out.write("(a,f10.5)", "upwndv: cfgupv=", kCfgupv);
}

// Entries 1..n of the point or velocity list families of panel k.
void copy_entries(const I2& kf, const R2& w, const R2& wx, const R2& wy, const R2& wz, I2& kt,
                  R2& t, R2& tx, R2& ty, R2& tz, int n, int k) {
  for (int i = 1; i <= n; ++i) {
    kt(i, k) = kf(i, k);
    t(i, k) = w(i, k);
    tx(i, k) = wx(i, k);
    ty(i, k) = wy(i, k);
    tz(i, k) = wz(i, k);
  }
}

// The central stencil of panel k in direction d, its edge point and, with
// edge points on, the edge entries behind both lists, into `to`. Entries
// past those keep what they held. The copy and upwind sets hold lists for
// the free-surface panels alone: a hull panel takes the edge point only.
void copy_stencil(const State& s, const UpwindDirection& d, StencilSet& to, I1& kpedg, I1& nsedg,
                  int k) {
  kpedg(k) = d.kpedg(k);
  nsedg(k) = d.nsedg(k);
  if (k > s.nets.kpfs) return;
  const StencilSet& from = d.central;
  const int edge = (s.tvbc.edgpts && d.kpedg(k) != 0) ? 1 : 0;
  to.ndd(k) = from.ndd(k);
  copy_entries(from.kdd, from.dd, from.ddx, from.ddy, from.ddz, to.kdd, to.dd, to.ddx, to.ddy,
               to.ddz, from.ndd(k) + edge, k);
  to.ndb(k) = from.ndb(k);
  copy_entries(from.kdb, from.db, from.dbx, from.dby, from.dbz, to.kdb, to.db, to.dbx, to.dby,
               to.dbz, from.ndb(k) + edge, k);
}

void empty_stencil(const State& s, StencilSet& st, I1& kpedg, I1& nsedg, int k) {
  kpedg(k) = 0;
  nsedg(k) = 0;
  if (k > s.nets.kpfs) return;
  st.ndd(k) = 0;
  st.ndb(k) = 0;
}

struct Range {
  int first = 1, last = 0;
};

}  // namespace

void upwndv(State& s) {
  freesurface::UpwindWork wp;
  freesurface::UpwindWork wq;
  if (!wp.allocate(s.ddpqu.nddmaxu) || !wq.allocate(s.ddpqu.nddmaxu)) {
    shared::stop_with_line(s.out, "error allocating the working lists of upwndv");
  }
  const float t0 = shared::timers();
  option_lines(s);
  const bool print = s.print.ivls >= 1;
  const UpwindDirection p = freesurface::upwind_xsi(s);
  const UpwindDirection q = freesurface::upwind_zeta(s);

  for (int k = 1; k <= s.nets.nsing; ++k) {
    copy_stencil(s, p, p.copy, p.kpedgc, p.nsedgc, k);
    copy_stencil(s, q, q.copy, q.kpedgc, q.nsedgc, k);
  }

  // Upwinding builds the free-surface panels and empties the configuration
  // panels; without it every body panel is emptied (the configuration
  // panels come last, so this is 1..kpcfg2 when there are any).
  const bool upwind = s.option.iupvwl != 0;
  const Range range = upwind ? Range{s.nets.kpfs1, s.nets.kpfs2} : Range{};
  const Range reset = upwind ? Range{s.nets.kpcfg1, s.nets.kpcfg2} : Range{1, s.nets.nsing};
  for (int k = range.first; k <= range.last; ++k) {
    copy_stencil(s, p, p.up, p.kpedgu, p.nsedgu, k);
    copy_stencil(s, q, q.up, q.kpedgu, q.nsedgu, k);
  }
  for (int k = reset.first; k <= reset.last; ++k) {
    empty_stencil(s, p.up, p.kpedgu, p.nsedgu, k);
    empty_stencil(s, q.up, q.kpedgu, q.nsedgu, k);
  }

  if (upwind) {
    if (print) freesurface::upwind_initial_listing(s, p, q);
    for (int k = range.first; k <= range.last; ++k) {
      freesurface::upwind_stencil(s, p, wp, k, print);
      freesurface::upwind_stencil(s, q, wq, k, print);
    }
    if (print) freesurface::upwind_edge_listing(s, p, q, "interim");
    for (int k = range.first; k <= range.last; ++k) freesurface::upwind_compose(s, k);
    if (print) freesurface::upwind_edge_listing(s, p, q, "final");
  }

  const float t1 = shared::timers();
  shared::run_time(s.out, "upwndv", t0, t1);
}

}  // namespace vaskor
