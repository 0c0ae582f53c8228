// The term lists of the central stencils: every stencil point enters through
// the coplanar-wake couplings of its panel (the first being the panel itself
// with weight 4 pi) and through the wake jumps that the grid line crosses on
// the way to it, so that each term multiplies the doublet of a body panel.
// The edge point adds its weight to the couplings and jumps of the point
// whose panel owns the edge, and its own doublet gets a last entry. At an
// edge of the panel itself the stencil of the derivative at the edge point
// is built too, with its term list and the tangent there.
#include <cmath>
#include <string>

#include "stencils/stencils.hpp"
#include "shared/messages.hpp"

namespace vaskor::stencils {

namespace {

[[noreturn]] void capacity_stop(State& s, const char* what, int k, const std::string& count,
                                const char* limit) {
  shared::stop_with(s.out, "(a,i6,a)", std::string("error in centrald, ") + what + " for panel ", k,
              ", " + count + " > " + limit);
}

std::string name(const Direction& d, const char* stem, const char* tail = "") {
  return std::string(stem) + d.text.letter + tail;
}

// A term on a panel that is no body panel would index past the singularity
// arrays: the coupling and wake-jump tables must name body panels only.
void check_panel(State& s, const Direction& d, int k, int panel) {
  if (panel >= 1 && panel <= s.nets.nsing) return;
  shared::stop_with(s.out, "(a,i6,a,i6)", "error in centrald, computing stencil for panel ", k,
              ", " + name(d, "kdb") + " =", panel);
}

// The terms of one stencil point: weight wt (second derivative wt2) on the
// couplings of its panel p and on the jumps of its crossings; with at_edge
// the couplings past the first and all jumps also carry the edge weight ew.
template <class Add>
void point_terms(const State& s, int p, const Line& w, int i, float wt, float wt2, bool at_edge,
                 float ew, Add add) {
  const auto& pd = s.pdub;
  for (int j = 1; j <= pd.npd(p); ++j) {
    float b = wt * pd.wpd(j, p);
    if (at_edge && j >= 2) b = b + pd.wpd(j, p) * ew;
    add(pd.kpd(j, p), b, wt2 * pd.wpd(j, p));
  }
  const auto& wj = s.wakjmp;
  for (int c = 1; c <= w.ncross(i); ++c) {
    const int pc = w.kcross(c, i);
    const int sc = w.scross(c, i);
    for (int j = 1; j <= wj.nwj(pc, sc); ++j) {
      float b = wt * wj.wwj(j, pc, sc);
      if (at_edge) b = b + wj.wwj(j, pc, sc) * ew;
      add(wj.kwj(j, pc, sc), b, wt2 * wj.wwj(j, pc, sc));
    }
  }
}

void print_edge_table(State& s, const Direction& d, const Line& w, int k) {
  const auto& es = d.es;
  s.out.line();
  s.out.write("(a,i10,a,i10)", "stencil mods for panel", k, " edge", d.nsedg(k));
  s.out.write("(a,i5,a,f10.5)", name(d, "ndd", "e") + "=", es.ndde(k), d.text.point, w.edge_pos);
  s.out.line(d.text.at_edge);
  for (int j = 1; j <= es.ndde(k) + 1; ++j)
    s.out.write("(i10,5f10.5)", es.kdde(j, k), w.pose(j), w.xe(j), w.ye(j), w.ze(j), es.dde(j, k));
  s.out.write("(a,i5,)", "final " + name(d, "ndb", "e") + "(k)=", es.ndbe(k));
  s.out.line(d.text.edge_terms);
  for (int m = 1; m <= es.ndbe(k); ++m) s.out.write("(i10,f10.5)", es.kdbe(m, k), es.dbe(m, k));
  s.out.write("(i10,f10.5)", d.kpedg(k), es.dbe(es.ndbe(k) + 1, k));
}

// The tangent of the line at the edge point of panel k: from the panel's
// side midpoints on a configuration panel, from the edge stencil (not
// normalised) on a free-surface panel.
void edge_tangent(State& s, const Direction& d, const Line& w, int k) {
  const auto& pn = s.pans;
  Vec3 t;
  if (k > s.nets.kpfs) {
    const float span = 2.0f * half_length(s, k, d.ahead);
    if (span == 0.0f) {
      shared::stop_with(s.out, "(a,i5)", std::string("error in centrald, zero ") + d.text.line +
                                " tangent for panel ",
                  k);
    }
    const Vec3 ahead{pn.xedg(k, d.ahead), pn.yedg(k, d.ahead), pn.zedg(k, d.ahead)};
    const Vec3 back{pn.xedg(k, d.back), pn.yedg(k, d.back), pn.zedg(k, d.back)};
    t = (ahead - back) / span;
  } else {
    for (int j = 1; j <= d.es.ndde(k) + 1; ++j)
      t = t + d.es.dde(j, k) * Vec3{w.xe(j), w.ye(j), w.ze(j)};
  }
  const int side = d.nsedg(k);
  d.tx(k, side) = t.x;
  d.ty(k, side) = t.y;
  d.tz(k, side) = t.z;
}

}  // namespace

void stencil_terms(State& s, const Direction& d, const Line& w, int k) {
  auto& st = d.st;
  const int ndbmax = s.ddpq.ndbmax;
  const bool edge = s.tvbc.edgpts && d.kpedg(k) != 0;
  const float ew = edge ? st.dd(st.ndd(k) + 1, k) : 0.0f;
  st.ndb(k) = 0;
  const auto add = [&](int panel, float b, float b2) {
    check_panel(s, d, k, panel);
    if (st.ndb(k) == ndbmax) capacity_stop(s, "computing stencil", k, name(d, "ndb"), "ndbmax");
    const int m = ++st.ndb(k);
    st.kdb(m, k) = panel;
    st.db(m, k) = b;
    st.dbx(m, k) = b * d.gx(k);
    st.dby(m, k) = b * d.gy(k);
    st.dbz(m, k) = b * d.gz(k);
    st.db2(m, k) = b2;
  };
  for (int i = 1; i <= st.ndd(k); ++i)
    point_terms(s, st.kdd(i, k), w, i, st.dd(i, k), st.dd2(i, k), edge && i == w.edge_index, ew,
                add);
  if (edge) {
    if (st.ndb(k) == ndbmax)
      capacity_stop(s, "adding edge point to stencil", k, name(d, "ndb") + " + 1", "ndbmax");
    const int e = st.ndb(k) + 1;
    st.db(e, k) = s.const_.fourpi * ew;
    st.dbx(e, k) = st.db(e, k) * d.gx(k);
    st.dby(e, k) = st.db(e, k) * d.gy(k);
    st.dbz(e, k) = st.db(e, k) * d.gz(k);
  }
  if (s.print.ivls >= 1 && d.kpedg(k) != 0) print_terms(s, d, k);
}

void print_terms(State& s, const Direction& d, int k) {
  const auto& st = d.st;
  s.out.write("(a,i5,)", "final " + name(d, "ndb") + "(k)=", st.ndb(k));
  s.out.line(d.text.terms);
  for (int m = 1; m <= st.ndb(k); ++m) s.out.write("(i10,f10.5)", st.kdb(m, k), st.db(m, k));
  if (s.tvbc.edgpts && d.kpedg(k) != 0)
    s.out.write("(i10,f10.5)", d.kpedg(k), st.db(st.ndb(k) + 1, k));
}

void edge_point_stencil(State& s, const Direction& d, Line& w, int k, int iflag) {
  if (!s.tvbc.edgpts || d.kpedg(k) != k) return;
  auto& es = d.es;
  const int ndbmax = s.ddpq.ndbmax;
  const int n = w.nde + 1;
  es.ndde(k) = w.nde;
  for (int j = 1; j <= n; ++j) {
    es.kdde(j, k) = w.kde(j);
    w.absc(j) = w.pose(j);
  }
  if (!lgrng2(w.absc, w.w1, w.w2, n, w.edge_pos)) coincident_points(s, d, k);
  for (int j = 1; j <= n; ++j) es.dde(j, k) = w.w1(j);
  if (iflag != 0) edge_tangent(s, d, w, k);

  const float ew = es.dde(n, k);
  es.ndbe(k) = 0;
  const auto add = [&](int panel, float b, float) {
    check_panel(s, d, k, panel);
    if (es.ndbe(k) == ndbmax)
      capacity_stop(s, "computing stencil", k, name(d, "ndb", "e"), "ndbmax");
    const int m = ++es.ndbe(k);
    es.kdbe(m, k) = panel;
    es.dbe(m, k) = b;
  };
  for (int j = 1; j <= w.nde; ++j)
    point_terms(s, es.kdde(j, k), w, w.ide(j), es.dde(j, k), 0.0f, j == w.edge_place, ew, add);
  if (es.ndbe(k) == ndbmax)
    capacity_stop(s, "adding edge point to stencil", k, name(d, "ndb", "e") + " + 1", "ndbmax");
  es.dbe(es.ndbe(k) + 1, k) = s.const_.fourpi * es.dde(n, k);
  if (s.print.ivls >= 1) print_edge_table(s, d, w, k);
}

}  // namespace vaskor::stencils
