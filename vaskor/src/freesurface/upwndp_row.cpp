// The composition of one direction's pressure stencil into the row of a
// free-surface panel. Every stencil point stands for the linearised
// pressure of the basis flow at its panel, written through the doublets its
// velocity-projected lists weigh plus a constant; the weighted sum, times
// uboat^2 / grav and the flow along the direction, goes into the row. A
// transverse-edge point is replaced by the panels of its transverse
// condition; at a waterline edge the polynomial fits carry the wet-chine
// and dry-transom shares, with the known edge pressure in the constant.
#include <string>

#include "freesurface/freesurface.hpp"
#include "shared/messages.hpp"

namespace vaskor::freesurface {

namespace {

// A velocity-contribution list of a stencil set with its projected weights
// and its edge point.
struct List {
  const StencilSet& st;
  const R2& v;
  const I1& kpedg;
  const I1& nsedg;
};

// Adds c times list l of panel kp to the row's doublet and edge terms.
void add_list(const State& s, Row& row, const List& l, int kp, float c) {
  const int n = l.st.ndb(kp);
  for (int j = 1; j <= n; ++j) row.add(l.st.kdb(j, kp), c * l.v(j, kp));
  const int e = l.kpedg(kp);
  if (s.tvbc.edgpts && e != 0) row.add_edge(e, l.nsedg(kp), c * l.v(n + 1, kp));
}

// The constant of a point's linearised pressure.
float pressure_constant(const UpwndpWork& w, int kp) {
  return w.p.vtrn(kp) - 0.5f * (1.0f + w.p.qsq(kp));
}

// Point term of panel kp with coefficient c: its upwind and copy lists in
// both directions and its constant. The hull panel that a stencil reaches
// at the waterline has no upwind lists, and its copy lists are its central
// ones.
void point_term(const State& s, UpwndpWork& w, int kp, float c) {
  const auto& tv = s.tvbc;
  if (kp <= s.nets.kpfs) {
    const List lists[4] = {{s.ddpqu.p, w.p.vdbpu, tv.kpedgpu, tv.nsedgpu},
                           {s.ddpqc.p, w.p.vdbpc, tv.kpedgpc, tv.nsedgpc},
                           {s.ddpqu.q, w.p.vdbqu, tv.kpedgqu, tv.nsedgqu},
                           {s.ddpqc.q, w.p.vdbqc, tv.kpedgqc, tv.nsedgqc}};
    for (const List& l : lists) add_list(s, w.row, l, kp, c);
  } else {
    add_list(s, w.row, {s.ddpq.p, w.p.vdbp, tv.kpedgp, tv.nsedgp}, kp, c);
    add_list(s, w.row, {s.ddpq.q, w.p.vdbq, tv.kpedgq, tv.nsedgq}, kp, c);
  }
  w.row.rhs = w.row.rhs + c * pressure_constant(w, kp);
}

// Transverse term of body panel kb with coefficient c: its source through
// the normal velocity of the basis flow (its stored source, or its
// singularity relation when its source follows one), its constant, and its
// central lists.
void transverse_term(const State& s, UpwndpWork& w, int kb, float c) {
  const auto& pn = s.pans;
  const auto& v = s.pqnvel;
  const auto& mp = s.pointers;
  Row& row = w.row;
  const float vn =
      v.u1u(kb) * pn.ant(kb, 1, 3) + v.v1u(kb) * pn.ant(kb, 2, 3) + v.w1u(kb) * pn.ant(kb, 3, 3);
  const float cs = c * vn * s.const_.fourpi;
  const int code = s.transp.ivnrm(kb);
  float src = 0.0f;
  if (code < 1 || code > 2) {
    src = cs * s.sing.sig2(kb);
  } else {
    src = cs * mp.alit(kb);
    for (int i = 1; i <= mp.nlit(kb); ++i) row.add(mp.klit(i, kb), cs * mp.blit(i, kb));
    for (int i = 1; i <= mp.nlite(kb); ++i)
      row.add_edge(mp.klite(i, kb), mp.nslite(i, kb), cs * mp.blite(i, kb));
  }
  row.rhs = row.rhs + src + c * (w.p.vtrn(kb) - 0.5f * (w.p.qsq(kb) + 1.0f));
  const auto& tv = s.tvbc;
  add_list(s, row, {s.ddpq.p, w.p.vdbp, tv.kpedgp, tv.nsedgp}, kb, c);
  add_list(s, row, {s.ddpq.q, w.p.vdbq, tv.kpedgq, tv.nsedgq}, kb, c);
}

[[noreturn]] void free_surface_in_condition(State& s, const PressureDirection& d, int k, int kb) {
  s.out.line("error in upwndp");
  s.out.write("(a,i5)", std::string("upwind ") + d.line + " pressure stencil for panel k=", k);
  s.out.write("(a,i5)", "transverse edge pressure contribution from panel kp=", kb);
  shared::stop_with_line(s.out, "f-s (kp) in f-s transverse b.c. (k) is not allowed");
}

// The panels of the transverse condition that close the stencil, in place
// of its transverse-edge point.
void transverse_edge(State& s, UpwndpWork& w, const PressureDirection& d, const PressureStencil& st,
                     int k, float cfac) {
  const float ws = s.tvbc.wtsum(st.kpedg, st.nsedg);
  if (!(ws > 1.0e-6f)) return;
  const float ce = cfac * st.wpts(st.npts + 1);
  const auto& in = s.inputs;
  const int g = in.nedginkn(st.kpedg, st.nsedg);
  const int lines = g >= 1 ? in.npedgin(g) : 0;
  for (int m = 1; m <= lines; ++m) {
    const int kb = in.kpedgin(m, g);
    if (kb <= s.nets.kpfs) free_surface_in_condition(s, d, k, kb);
    transverse_term(s, w, kb, ce * in.rpedgin(m, g) / ws);
  }
}

[[noreturn]] void fit_failed(State& s, int k, const PolyFit& fit) {
  s.out.write("(a,i6)", " error in polytr, waterline fit of the pressure stencil of panel k=", k);
  if (fit.routine != nullptr)
    s.out.write("(3a,i4)", " the polynomial fit matrix is singular: ", fit.routine,
                " info=", fit.info);
  else
    s.out.line(" two stencil positions coincide");
  shared::stop_reported();
}

// One waterline fit: the weights of the points before the edge as point
// terms, the edge weight with the known edge pressure into the constant;
// gives the fit's weight count (0: nothing was fitted).
int waterline_fit(State& s, UpwndpWork& w, PressureStencil& st, int k, float c, bool second) {
  const PolyFit fit =
      polytr(st.xpts, st.wpts, st.npts, s.bc.limup1, s.bc.limup2, st.xwl, !second, second);
  if (fit.status == FitStatus::singular) fit_failed(s, k, fit);
  if (fit.status == FitStatus::none) return 0;
  for (int j = 1; j <= st.npts - 1; ++j) point_term(s, w, st.kpts(j), c * st.wpts(j));
  w.row.rhs = w.row.rhs - c * st.wpts(st.npts) * st.pwl * 0.5f;
  return fit.count;
}

}  // namespace

void compose_row(State& s, UpwndpWork& w, const PressureDirection& d, PressureStencil& st, int k) {
  const float u = d.flow(k);
  const float cfac = w.p.frfac * u * st.wplain;
  for (int j = 1; j <= st.npts; ++j) point_term(s, w, st.kpts(j), cfac * st.wpts(j));
  if (s.tvbc.edgcps && st.kpedg != 0) transverse_edge(s, w, d, st, k, cfac);
  if (st.at_waterline()) waterline_fit(s, w, st, k, w.p.frfac * u * st.wwetch, false);
  if (st.iswetc || st.isdryt) {
    const float cd = w.p.frfac * u * st.wdrytr;
    if (waterline_fit(s, w, st, k, cd, true) > st.npts)
      point_term(s, w, st.kpts(st.npts), cd * st.wpts(st.npts + 1));
  }
}

}  // namespace vaskor::freesurface
