// The upwind pressure stencil of one grid direction of a free-surface panel:
// walks from the panel along the grid line (always upstream, downstream one
// point where the upstream side is closed), detects where the line ends (a
// transverse-edge point, or the waterline with its wet-chine, dry-transom
// or automatic condition), and gives one-sided first-derivative weights at
// the panel, closed by the transverse-edge point where there is one.
#include <algorithm>
#include <cmath>
#include <string>

#include "freesurface/freesurface.hpp"
#include "freesurface/upwind.hpp"
#include "shared/messages.hpp"

namespace vaskor::freesurface {

namespace {

int opposite(int side) { return side <= 2 ? side + 2 : side - 2; }

// The share of panel p of the arc length toward the neighbour across a side:
// xsim, xsip, zetm, zetp for sides 4, 2, 1 and 3.
float share(const State& s, int p, int side) {
  switch (side) {
    case 1:
      return s.vel.zetm(p);
    case 2:
      return s.vel.xsip(p);
    case 3:
      return s.vel.zetp(p);
    default:
      return s.vel.xsim(p);
  }
}

// The distance from the centre of panel p to the middle of a side.
float half_length(const State& s, int p, int side) {
  return side == 2 || side == 4 ? s.pans.smp(p) : s.pans.smq(p);
}

// The basis flow at panel p along the line entered through side `entered`,
// positive away from the panel the walk came from: negative while the flow
// at p still comes from further along the line, toward panel k.
float flow_along(const State& s, int p, int entered) {
  switch (entered) {
    case 1:
      return s.vel.wbar(p);
    case 2:
      return -s.vel.ubar(p);
    case 3:
      return -s.vel.wbar(p);
    default:
      return s.vel.ubar(p);
  }
}

bool edge_on(const State& s, int k, int side) { return s.tvbc.edgison(k, side) != 0; }
bool has_neighbour(const State& s, int k, int side) { return s.nabors.ngppan(k, side) > 0; }

[[noreturn]] void second_edge(State& s, int k, const std::string& tail) {
  shared::stop_with(s.out, "(a,i6,a)", "error in upwndp, computing stencil for panel ", k, tail);
}

[[noreturn]] void wrong_direction(State& s, int k) {
  s.out.write("(a,i6)", "error in upwndp, computing stencil for panel ", k);
  shared::stop_with_line(s.out, "cannot include edge point effect in wrong direction");
}

[[noreturn]] void edge_with_waterline(State& s, int k, const char* what) {
  s.out.write("(a,i5)", "error in upwndp: panel k=", k);
  shared::stop_with_line(s.out, what);
}

// The direction is built only with flow along it, a stencil length, a
// neighbour or closing edge, and, with notopp, an open upstream side.
bool gate(const State& s, const PressureDirection& d, int k) {
  const float u = d.flow(k);
  const bool edgcps = s.tvbc.edgcps;
  if (u == 0.0f) return false;
  if (s.option.iradbc == 0 && s.bc.kdmp(k) <= 1) return false;
  if (!has_neighbour(s, k, d.ahead) && !has_neighbour(s, k, d.behind) &&
      !(edgcps && (edge_on(s, k, d.ahead) || edge_on(s, k, d.behind))))
    return false;
  if (!s.pans.notopp) return true;
  return (has_neighbour(s, k, d.ahead) || u >= 0.0f || (edgcps && edge_on(s, k, d.ahead))) &&
         (has_neighbour(s, k, d.behind) || u <= 0.0f || (edgcps && edge_on(s, k, d.behind)));
}

// With the radiation option a grid line that ends behind a point of the
// outermost damping band (code 0) drops that point. Panel k itself (point
// 1) is never dropped, and a hull panel carries no damping code.
bool drops_last(const State& s, const PressureStencil& st) {
  const int last = st.kpts(st.npts);
  return st.npts >= 2 && last <= s.nets.kpfs && s.bc.kdmp(last) == 0;
}

// The walk has left the free surface through side `side` of panel cur and
// entered the hull panel next through its side `entered`: the waterline
// edge lies at the new point's tentative position, and the factors of the
// side crossed set the wet-chine and dry-transom conditions and take their
// shares from the plain stencil's w0.
void reach_waterline(State& s, int k, int cur, int side, int next, int entered, float& w0,
                     PressureStencil& st) {
  st.xwl = st.xpts(st.npts);
  st.kfswl = cur;
  st.nsfwl = side;
  st.kbwl = next;
  st.nsbwl = entered;
  if (s.fsbcwl.rwetch(cur, side) > s.const_.eps) {
    st.iswetc = true;
    st.rwval = s.fsbcwl.rwetch(cur, side);
    w0 = w0 - st.rwval;
    if (st.kpedg != 0)
      edge_with_waterline(s, k, " wet chine b.c. stencil will not include edge point effects");
  }
  if (s.fsbcwl.rdrytr(cur, side) > s.const_.eps) {
    st.isdryt = true;
    st.rdval = s.fsbcwl.rdrytr(cur, side);
    w0 = w0 - st.rdval;
    if (st.kpedg != 0)
      edge_with_waterline(s, k, " dry transom b.c. stencil will not include edge point effects");
  }
  st.isauto = true;
}

// One walk along the grid line from panel k.
struct Walk {
  int side;         // the side through which it leaves k
  float sign;       // +1 for the first walk, -1 for the second
  bool downstream;  // it goes with the flow
};

// One walk, appending its points to the stencil: at most a - 1 of them; it
// records a transverse edge on a side it leaves, ends where the grid line
// ends, at the hull, at a stop mark of the neighbour table, after one point
// downstream, or where the flow no longer comes toward panel k.
void walk(State& s, const PressureDirection& d, int k, int a, float& w0, const Walk& wk,
          PressureStencil& st) {
  const auto& nb = s.nabors;
  const bool edgcps = s.tvbc.edgcps;
  const int upstream = d.flow(k) > 0.0f ? d.behind : d.ahead;
  int cur = k;
  float xcur = 0.0f;
  int side = wk.side;
  float h = share(s, k, side);
  int c = 1;
  bool edgmet = false;
  for (;;) {
    if (c >= a) return;
    if (edge_on(s, cur, side)) {
      if (wk.downstream) wrong_direction(s, k);
      if (st.kpedg != 0) second_edge(s, k, std::string(", ") + d.edge_name + " is already nonzero");
      if (st.at_waterline())
        second_edge(s, k,
                    std::string(", setting ") + d.edge_name + ", but (iswetc.or.isdryt.or.isauto)");
      st.kpedg = cur;
      st.nsedg = side;
      st.xedg = xcur + wk.sign * half_length(s, cur, side);
      edgmet = true;
    }
    const int next = nb.ngppan(cur, side);
    const int entered = std::abs(nb.ngpsid(cur, side));
    const int i = st.npts + 1;
    st.kpts(i) = next;
    st.xpts(i) = xcur + wk.sign * h;
    if (next < 1) {
      if (s.option.iradbc != 0 && drops_last(s, st)) st.npts = st.npts - 1;
      return;
    }
    st.npts = i;
    c = c + 1;
    if (next > s.nets.kpfs) reach_waterline(s, k, cur, side, next, entered, w0, st);
    st.xpts(i) = st.xpts(i) + wk.sign * share(s, next, entered);
    const bool going_on = nb.ngpsid(cur, side) >= 0;
    float hnext = 0.0f;
    if (going_on && next <= s.nets.kpfs) {
      st.ualong(i) = flow_along(s, next, entered);
      hnext = share(s, next, opposite(entered));
    }
    if (wk.downstream) {
      st.usepln(i) = !has_neighbour(s, k, upstream);
      st.useedg(i) = !edgcps && edge_on(s, k, upstream);
    } else {
      st.usepln(i) = 1;
      st.useedg(i) = !edgmet;
    }
    if (!going_on) return;
    xcur = st.xpts(i);
    cur = next;
    side = opposite(entered);
    h = hnext;
    if (next > s.nets.kpfs) return;
    if (st.ualong(i) >= 0.0f || wk.downstream) return;
  }
}

void reset(PressureStencil& st) {
  st.iswetc = st.isdryt = st.isauto = false;
  st.rwval = st.rdval = 0.0f;
  for (int i = 1; i <= st.capacity; ++i) {
    st.wpts(i) = 0.0f;
    st.ualong(i) = 0.0f;
    st.usepln(i) = 0;
    st.useedg(i) = 0;
    if (i >= 2) {
      st.kpts(i) = 0;
      st.xpts(i) = 0.0f;
    }
  }
  st.kfswl = st.nsfwl = st.kbwl = st.nsbwl = 0;
  st.xwl = st.ywl = st.pwl = 0.0f;
}

// The elevation of the waterline edge and its pressure value.
void waterline_elevation(const State& s, PressureStencil& st) {
  const auto& pn = s.pans;
  const auto& c = s.case_;
  const float frfac = c.uboat * c.uboat / c.grav;
  const float fn = std::sqrt(frfac / c.xlboat);
  const bool zero = std::abs(fn) <= kFroudeZero;
  const int m = zero ? pn.iedgzero : pn.iedgfrsq;
  const int bnext = st.nsbwl == 4 ? 1 : st.nsbwl + 1;
  const int fnext = st.nsfwl == 4 ? 1 : st.nsfwl + 1;
  const float ywlb = 0.5f * (pn.y(st.kbwl, st.nsbwl) + pn.y(st.kbwl, bnext));
  const float ywlf = 0.5f * (pn.ycpfs(st.kfswl, st.nsfwl) + pn.ycpfs(st.kfswl, fnext));
  if (m == 0) {
    st.ywl = 0.0f;
    st.pwl = 0.0f;
    return;
  }
  if (std::abs(m) == 2) {
    st.ywl = ywlf;
  } else if (std::abs(m) == 3 && !zero) {
    const float g = std::abs(ywlb - ywlf) * (2.0f / frfac) * pn.cedge;
    st.ywl = (g / (g + 1.0f)) * ywlf + (1.0f / (g + 1.0f)) * ywlb;
  } else {
    st.ywl = ywlb;
  }
  st.pwl = 0.0f - (2.0f / frfac) * st.ywl;
}

// One-sided weights through the points whose flag is set (the closing
// edge position appended when given): the weights go back to those points
// in order, and the weight of the appended position is returned.
float flagged_fit(const State& s, PressureStencil& st, const L1& use, const float* closing,
                  R1& weights) {
  int n = 0;
  for (int l = 1; l <= st.npts; ++l)
    if (use(l) != 0) st.fit_x(++n) = st.xpts(l);
  if (closing != nullptr) st.fit_x(++n) = *closing;
  for (int l = 1; l <= st.capacity; ++l) weights(l) = 0.0f;
  lgrnge(st.fit_x, st.fit_w, n, s.bc.limup1, s.bc.limup2);
  int r = 0;
  for (int l = 1; l <= st.npts; ++l)
    if (use(l) != 0) weights(l) = st.fit_w(++r);
  return closing != nullptr ? st.fit_w(n) : 0.0f;
}

// The weights of the plain stencil, blended with the stencil closed by
// the transverse-edge point.
void weights(const State& s, PressureStencil& st) {
  const auto& tv = s.tvbc;
  const bool closed = tv.edgcps && st.kpedg != 0;
  for (int l = 1; l <= st.npts; ++l) st.wpts(l) = 0.0f;
  if (closed) st.wpts(st.npts + 1) = 0.0f;
  if (st.npts >= 2) {
    flagged_fit(s, st, st.usepln, nullptr, st.plain_w);
    for (int l = 1; l <= st.npts; ++l) st.wpts(l) = st.plain_w(l);
  }
  if (!tv.edgpts || st.kpedg == 0) return;
  R1& bounded = st.edge_w;
  const float at_edge = flagged_fit(s, st, st.useedg, closed ? &st.xedg : nullptr, bounded);
  const float ws = tv.wtsum(st.kpedg, st.nsedg);
  if (st.npts >= 2) {
    for (int l = 1; l <= st.npts; ++l) {
      st.wpts(l) = (1.0f - ws) * st.wpts(l);
      if (st.useedg(l) != 0) st.wpts(l) = st.wpts(l) + ws * bounded(l);
    }
  } else if (!closed) {
    return;
  } else {
    st.wpts(1) = ws * bounded(1);
  }
  if (closed) {
    st.kpts(st.npts + 1) = st.kpedg;
    st.xpts(st.npts + 1) = st.xedg;
    st.wpts(st.npts + 1) = ws * at_edge;
  }
}

}  // namespace

PressureStencil::PressureStencil(int cap) : capacity(cap) {
  kpts.allocate(cap);
  xpts.allocate(cap);
  wpts.allocate(cap);
  ualong.allocate(cap);
  usepln.allocate(cap);
  useedg.allocate(cap);
  fit_x.allocate(cap);
  fit_w.allocate(cap);
  plain_w.allocate(cap);
  edge_w.allocate(cap);
}

PressureDirection pressure_xsi(const State& s) { return {s.vel.ubar, 2, 4, "kpedgpp", "xsi"}; }
PressureDirection pressure_zeta(const State& s) { return {s.vel.wbar, 3, 1, "kpedgqp", "zet"}; }

int longest_walk(const State& s) {
  if (s.option.iradbc != 0) return s.bc.limup2;
  int a = 0;
  for (int k = 1; k <= s.nets.kpfs; ++k) a = std::max(a, s.bc.kdmp(k));
  return a;
}

bool pressure_stencil(State& s, const PressureDirection& d, int k, PressureStencil& st) {
  reset(st);
  if (!gate(s, d, k)) return false;
  const float u = d.flow(k);
  float w0 = 1.0f;
  st.kpts(1) = k;
  st.xpts(1) = 0.0f;
  st.npts = 1;
  st.usepln(1) = 1;
  st.useedg(1) = 1;
  st.kpedg = 0;
  st.nsedg = 0;
  st.xedg = 0.0f;
  const int a = s.option.iradbc == 0 ? s.bc.kdmp(k) : s.bc.limup2;
  const auto& nb = s.nabors;
  const bool notopp = s.pans.notopp;
  const bool edgcps = s.tvbc.edgcps;
  if ((!notopp || u < 0.0f) &&
      (nb.ngppan(k, d.behind) < 1 || u < 0.0f || (!edgcps && edge_on(s, k, d.behind))))
    walk(s, d, k, a, w0, {d.ahead, 1.0f, u > 0.0f}, st);
  if ((!notopp || u > 0.0f) &&
      (nb.ngppan(k, d.ahead) < 1 || u > 0.0f || (!edgcps && edge_on(s, k, d.ahead))))
    walk(s, d, k, a, w0, {d.behind, -1.0f, u < 0.0f}, st);
  st.npts = std::min(st.npts, a);
  const bool closed = edgcps && st.kpedg != 0;
  if (!(st.npts >= 2 || (st.npts == 1 && closed))) return false;
  st.wplain = w0;
  st.wwetch = st.rwval;
  st.wdrytr = st.rdval;
  if (st.isauto) {
    st.wplain = (1.0f - s.option.xautowl) * w0;
    st.wwetch = st.rwval + w0 * s.option.xautowl;
  }
  if (st.at_waterline()) waterline_elevation(s, st);
  weights(s, st);
  return true;
}

}  // namespace vaskor::freesurface
