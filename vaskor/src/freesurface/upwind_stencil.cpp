// The upwind doublet-gradient stencil of one free-surface panel along one
// grid line: walks from the panel against the flow (and with it where the
// upstream side is closed), at most two panels each way, recording the arc
// position of each point, the wake jumps crossed and a transverse edge met;
// one-sided weights from those positions, blended with a fit bounded by the
// edge; then the list of weighted panel doublets that the later stages read.
#include <cmath>
#include <cstdlib>
#include <string>

#include "freesurface/upwind.hpp"
#include "freesurface/upwind_stages.hpp"
#include "shared/messages.hpp"

namespace vaskor::freesurface {

namespace {

// Order and largest count of the one-sided fits: two points give the
// two-point difference, three the three-point formula.
constexpr int kFitOrder = 3;
constexpr int kFitMax = 3;

int opposite(int side) { return side <= 2 ? side + 2 : side - 2; }

// Arc distance from the centre of panel k to the middle of a side.
float face(const State& s, int k, int side) {
  switch (side) {
    case 1:
      return s.vel.zetm(k);
    case 2:
      return s.vel.xsip(k);
    case 3:
      return s.vel.zetp(k);
    default:
      return s.vel.xsim(k);
  }
}

// Distance from the centre of panel k to the middle of a side, from the
// panel's medians.
float half(const State& s, int k, int side) {
  return (side == 2 || side == 4) ? s.pans.smp(k) : s.pans.smq(k);
}

class Builder {
 public:
  Builder(State& s, const UpwindDirection& d, UpwindWork& w, int k)
      : s_(s), d_(d), w_(w), st_(d.up), k_(k), u_(d.velocity(k)), edgpts_(s.tvbc.edgpts) {}

  // The stencil is rebuilt only with flow along the line and a neighbour
  // (or, with edge points, an edge) on one of its two sides.
  bool selected() const {
    if (u_ == 0.0f) return false;
    if (has_neighbour(d_.ahead) || has_neighbour(d_.back)) return true;
    return edgpts_ && (edge(k_, d_.ahead) || edge(k_, d_.back));
  }

  void build() {
    reset();
    // The walk toward a side is left out when the other side has a
    // neighbour, the flow comes from that other side, and its edge (if any)
    // enters as an edge point.
    const bool ahead = !(has_neighbour(d_.back) && u_ >= 0.0f && (!edge(k_, d_.back) || edgpts_));
    const bool back = !(has_neighbour(d_.ahead) && u_ <= 0.0f && (!edge(k_, d_.ahead) || edgpts_));
    if (ahead) walk(d_.ahead, u_ < 0.0f);
    if (back) walk(d_.back, u_ > 0.0f);
    plain_fit();
    edge_blend();
    terms();
    edge_entry();
  }

 private:
  bool edge(int k, int side) const { return s_.tvbc.edgison(k, side) != 0; }
  bool has_neighbour(int side) const { return s_.nabors.nvlpan(k_, side) >= 1; }
  int count() const { return st_.ndd(k_); }

  [[noreturn]] void stop(const char* what, const std::string& tail) const {
    shared::stop_with(s_.out, "(a,i6,a)", what, k_, tail);
  }
  std::string name(const char* stem) const { return std::string(stem) + d_.letter + "u"; }

  // A new stencil point; stops when the point list is full.
  int new_point() {
    if (count() >= s_.ddpqu.nddmaxu)
      stop("error in upwndv, computing stencil for panel ", ", " + name("ndd") + " > nddmax");
    const int n = count() + 1;
    st_.ndd(k_) = n;
    return n;
  }

  // A new velocity-contribution entry of the doublet of panel kk with the
  // scalar weight v; stops when the list is full.
  void new_term(int kk, float v) {
    if (st_.ndb(k_) >= s_.ddpqu.ndbmaxu)
      stop("error in upwndv, computing stencil for panel ", ", " + name("ndb") + " > ndbmax");
    const int m = st_.ndb(k_) + 1;
    st_.ndb(k_) = m;
    st_.kdb(m, k_) = kk;
    set_weights(m, v);
  }

  void set_weights(int m, float v) {
    st_.db(m, k_) = v;
    st_.dbx(m, k_) = v * d_.gx(k_);
    st_.dby(m, k_) = v * d_.gy(k_);
    st_.dbz(m, k_) = v * d_.gz(k_);
  }

  void reset() {
    d_.kpedgu(k_) = 0;
    d_.nsedgu(k_) = 0;
    w_.edge_index = 0;
    st_.ndd(k_) = 0;
    const int n = new_point();
    st_.kdd(n, k_) = k_;
    w_.pos(n) = 0.0f;
    w_.ncross(n) = 0;
    w_.plain(n) = 1;
    w_.bounded(n) = 1;
  }

  // The edge on side `side` of panel c, met at point p of a walk of sign g.
  void record_edge(int c, int side, int p, float g) {
    if (d_.kpedgu(k_) != 0) {
      s_.out.write("(a,i6)", "error in upwndv computing edge stencil for panel ", k_);
      shared::stop_with_line(s_.out, std::string("more than one panel transverse b.c. edge point in ") + d_.line +
                  " stencil");
    }
    d_.kpedgu(k_) = c;
    d_.nsedgu(k_) = side;
    w_.edge_index = p;
    w_.edge_at = w_.pos(p) + g * half(s_, c, side);
  }

  // Point n, reached from point p across side `side` of panel c, crosses
  // the wake jumps that point p crosses and that side's, if it has any.
  void crossings(int n, int p, int c, int side) {
    w_.ncross(n) = w_.ncross(p);
    for (int t = 1; t <= w_.ncross(p); ++t) {
      w_.kcross(t, n) = w_.kcross(t, p);
      w_.scross(t, n) = w_.scross(t, p);
    }
    if (s_.wakjmp.nwj(c, side) >= 1) {
      const int t = w_.ncross(n) + 1;
      w_.ncross(n) = t;
      w_.kcross(t, n) = c;
      w_.scross(t, n) = side;
    }
  }

  // A walk leaving panel k through side `start`, straight on through each
  // neighbour, taking at most two points.
  void walk(int start, bool upstream) {
    const float g = start == d_.ahead ? 1.0f : -1.0f;
    const int other = start == d_.ahead ? d_.back : d_.ahead;
    int c = k_;
    int side = start;
    int p = 1;
    float exit = face(s_, k_, start);
    bool met = false;
    for (int walked = 1;;) {
      if (edge(c, side) && (upstream || walked == 1)) {
        record_edge(c, side, p, g);
        met = true;
      }
      const int b = s_.nabors.nvlpan(c, side);
      if (b < 1) return;
      ++walked;
      const int n = new_point();
      const int entered = std::abs(s_.nabors.nvlsid(c, side));
      st_.kdd(n, k_) = b;
      crossings(n, p, c, side);
      w_.pos(n) = w_.pos(p) + g * (exit + face(s_, b, entered));
      exit = face(s_, b, opposite(entered));
      c = b;
      side = opposite(entered);
      if (upstream) {
        w_.plain(n) = 1;
        w_.bounded(n) = !met;  // beyond the edge: out of the edge-bounded fit
      } else {
        w_.plain(n) = s_.nabors.nvlpan(k_, other) < 1;
        w_.bounded(n) = walked == 2 && edge(k_, other) && !edgpts_;
      }
      p = n;
      if (walked == 3) return;
    }
  }

  // One-sided weights at the positions pos(1..n) into weights(1..n); they
  // are zero for fewer than two points or more than the fit takes.
  void fit(const R1& pos, R1& weights, int n) {
    for (int j = 1; j <= n; ++j) weights(j) = 0.0f;
    if (n < 2) return;
    if (lgrnge(pos, weights, n, kFitOrder, kFitMax) == Fit::degenerate)
      stop("error in upwndv, computing stencil for panel ",
           std::string(", points of the ") + d_.line + " stencil coincide");
  }

  void plain_fit() {
    int n = 0;
    for (int i = 1; i <= count(); ++i) {
      st_.dd(i, k_) = 0.0f;
      if (w_.plain(i) != 0) w_.plain_pos(++n) = w_.pos(i);
    }
    fit(w_.plain_pos, w_.plain_w, n);
    int j = 0;
    for (int i = 1; i <= count(); ++i)
      if (w_.plain(i) != 0) st_.dd(i, k_) = w_.plain_w(++j);
  }

  // (1 - W) times the plain fit plus W times a fit that stops at the edge
  // and, with edge points, takes the edge value as its last point; W is the
  // weight of the edge.
  void edge_blend() {
    if (d_.kpedgu(k_) == 0) return;
    if (count() >= s_.ddpqu.nddmaxu)
      stop("error in upwndv, adding edge point to stencil for panel ",
           ", " + name("ndd") + " + 1 > nddmax");
    const float weight = s_.tvbc.wtsum(d_.kpedgu(k_), d_.nsedgu(k_));
    int m = 0;
    for (int i = 1; i <= count(); ++i) {
      st_.dd(i, k_) = (1.0f - weight) * st_.dd(i, k_);
      if (w_.bounded(i) != 0) w_.edge_pos(++m) = w_.pos(i);
    }
    if (edgpts_) w_.edge_pos(m + 1) = w_.edge_at;
    const int n = edgpts_ ? m + 1 : m;
    fit(w_.edge_pos, w_.edge_w, n);
    int j = 0;
    for (int i = 1; i <= count(); ++i)
      if (w_.bounded(i) != 0) st_.dd(i, k_) = st_.dd(i, k_) + weight * w_.edge_w(++j);
    if (edgpts_) st_.dd(count() + 1, k_) = weight * w_.edge_w(m + 1);
  }

  // The weight of the edge point, at the slot behind the points.
  float edge_weight() const { return st_.dd(count() + 1, k_); }

  // Each point's weight spread over its coplanar-wake couplings and the
  // wake-jump entries of the sides it crosses; the point next to the edge
  // adds the edge weight to its couplings but the first (the panel itself,
  // which the edge entry covers) and to its wake-jump entries.
  void terms() {
    st_.ndb(k_) = 0;
    const auto& pd = s_.pdub;
    const auto& wj = s_.wakjmp;
    for (int i = 1; i <= count(); ++i) {
      const int kk = st_.kdd(i, k_);
      const float a = st_.dd(i, k_);
      const bool at_edge = edgpts_ && i == w_.edge_index;
      for (int j = 1; j <= pd.npd(kk); ++j) {
        float v = a * pd.wpd(j, kk);
        if (at_edge && j >= 2) v = v + pd.wpd(j, kk) * edge_weight();
        new_term(pd.kpd(j, kk), v);
      }
      for (int t = 1; t <= w_.ncross(i); ++t) {
        const int pc = w_.kcross(t, i);
        const int sc = w_.scross(t, i);
        for (int j = 1; j <= wj.nwj(pc, sc); ++j) {
          float v = a * wj.wwj(j, pc, sc);
          if (at_edge) v = v + wj.wwj(j, pc, sc) * edge_weight();
          new_term(wj.kwj(j, pc, sc), v);
        }
      }
    }
  }

  // The entry of the edge doublet, behind the counted entries; its panel
  // and side are the stencil's edge point.
  void edge_entry() {
    if (!edgpts_ || d_.kpedgu(k_) == 0) return;
    if (st_.ndb(k_) >= s_.ddpqu.ndbmaxu)
      stop("error in upwndv, adding edge point to stencil for panel ",
           ", " + name("ndb") + " + 1 > ndbmax");
    set_weights(st_.ndb(k_) + 1, s_.const_.fourpi * edge_weight());
  }

  State& s_;
  const UpwindDirection& d_;
  UpwindWork& w_;
  StencilSet& st_;
  const int k_;
  const float u_;
  const bool edgpts_;
};

}  // namespace

void upwind_stencil(State& s, const UpwindDirection& d, UpwindWork& w, int k, bool print) {
  Builder b(s, d, w, k);
  if (!b.selected()) return;
  b.build();
  if (print && d.kpedgu(k) != 0) upwind_result_block(s, d, k);
}

}  // namespace vaskor::freesurface
