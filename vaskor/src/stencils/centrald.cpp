// The central doublet-gradient stencils of a range of body panels: for each
// panel the points along both grid lines (the panel, up to two neighbours on
// each side), their Lagrange weights of the first and second derivative in
// arc length, the blend with a one-sided stencil where a transverse
// boundary-condition edge lies on the line, the grid metric, the Cartesian
// weights, and then the term lists and edge-point stencils.
#include <cmath>
#include <string>

#include "shared/timers.hpp"
#include "stencils/stencils.hpp"
#include "shared/messages.hpp"

namespace vaskor::stencils {

namespace {

constexpr Labels kXsi{'p',
                      "xsi",
                      " xsipnt=",
                      "      kddp     xsidd      xddp      yddp      zddp       ddp",
                      "    kddped    xsidde     xddpe     yddpe     zddpe     ddped",
                      "      kdbp       dbp",
                      "     kddpe    xsidde     xddpe     yddpe     zddpe      ddpe",
                      "     kdbpe      dbpe"};
constexpr Labels kZeta{'q',
                       "zet",
                       " zetpnt=",
                       "      kddq     zetdd      xddq      yddq      zddq       ddq",
                       "    kddqed    zetdde     xddqe     yddqe     zddqe     ddqed",
                       "      kdbq       dbq",
                       "     kddqe    zetdde     xddqe     yddqe     zddqe      ddqe",
                       "     kdbqe      dbqe"};

bool has(int panel) { return panel > 0; }

// ", nddp > nddmax" and its kin: the name of a count of the direction.
std::string count_name(const Direction& d, const char* stem, const char* tail = "") {
  return std::string(stem) + d.text.letter + tail;
}

void add_point(State& s, const Direction& d, Line& w, int k, int panel, float pos, Vec3 at,
               bool central, bool near) {
  int& n = d.st.ndd(k);
  if (n == s.ddpq.nddmax) {
    s.out.write("(a,i6,a)", "error in centrald, computing stencil for panel ", k,
                ", " + count_name(d, "ndd") + " > nddmax");
    shared::stop_reported();
  }
  ++n;
  d.st.kdd(n, k) = panel;
  w.pos(n) = pos;
  w.x(n) = at.x;
  w.y(n) = at.y;
  w.z(n) = at.z;
  w.central(n) = central;
  w.near(n) = near;
  w.ncross(n) = 0;
}

void add_crossing(Line& w, int i, int panel, int side) {
  const int c = ++w.ncross(i);
  w.kcross(c, i) = panel;
  w.scross(c, i) = side;
}

// The edge point of the stencil: the edge on side `side` of `panel`, owned
// by stencil point `index`. One per direction.
void record_edge(State& s, const Direction& d, Line& w, int k, int panel, int side, float pos,
                 int index) {
  if (d.kpedg(k) != 0) {
    s.out.write("(a,i6)", "error in centrald computing edge stencil for panel ", k);
    s.out.line(std::string("more than one panel transverse b.c. edge point in ") + d.text.line +
               " stencil");
    shared::stop_reported();
  }
  d.kpedg(k) = panel;
  d.nsedg(k) = side;
  w.edge_index = index;
  w.edge_pos = pos;
  w.edge_at = {s.pans.xedg(panel, side), s.pans.yedg(panel, side), s.pans.zedg(panel, side)};
}

Vec3 neighbour_point(const State& s, int k, int side) {
  return {s.plpplq.xnab(k, side), s.plpplq.ynab(k, side), s.plpplq.znab(k, side)};
}

// The neighbour across side `toward` of panel k and, where the stencil needs
// it, the neighbour beyond it; `other` is the opposite side of k, sign -1
// backward and +1 forward, run the face distance of k toward the side.
void side_points(State& s, const Direction& d, Line& w, int k, const I2& nabpan,
                 const I2& nabsid, int toward, int other, float sign, float run, bool& edge_flag) {
  const int nb = nabpan(k, toward);
  if (!has(nb)) return;
  const auto& tv = s.tvbc;
  const int s1 = std::abs(nabsid(k, toward));
  const int far = opposite(s1);
  add_point(s, d, w, k, nb, (w.pos(1) + sign * run) + sign * face_distance(s, nb, s1),
            neighbour_point(s, k, toward), true, !edge_flag);
  const int inb = d.st.ndd(k);
  if (s.wakjmp.nwj(k, toward) > 0) add_crossing(w, inb, k, toward);
  run = face_distance(s, nb, far);

  const bool open = !has(nabpan(k, other));
  if (open && tv.edgison(nb, far)) {
    record_edge(s, d, w, k, nb, far, w.pos(inb) + sign * half_length(s, nb, far), inb);
    edge_flag = true;
  }
  // Beyond the neighbour only when the other side has no neighbour, or when
  // the other side's edge has no edge point (the one-sided stencil then
  // needs a second point on this side).
  const bool other_edge_without_point = tv.edgison(k, other) && !tv.edgpts;
  if (!open && !other_edge_without_point) return;
  const bool other_edge_off = !tv.edgison(k, other) || !tv.edgpts;
  const int nb2 = nabpan(nb, far);
  if (!has(nb2)) return;
  const int s2 = std::abs(nabsid(nb, far));
  add_point(s, d, w, k, nb2, (w.pos(inb) + sign * run) + sign * face_distance(s, nb2, s2),
            neighbour_point(s, nb, far), open, !edge_flag && other_edge_off);
  const int inb2 = d.st.ndd(k);
  for (int c = 1; c <= w.ncross(inb); ++c) add_crossing(w, inb2, w.kcross(c, inb), w.scross(c, inb));
  if (s.wakjmp.nwj(nb, far) > 0) add_crossing(w, inb2, nb, far);
}

// The stencil points of panel k in the order: the panel, backward
// neighbour, second backward, forward, second forward, as far as present.
void stencil_points(State& s, const Direction& d, Line& w, int k, const I2& nabpan,
                    const I2& nabsid) {
  const auto& tv = s.tvbc;
  d.st.ndd(k) = 0;
  d.kpedg(k) = 0;
  w.back_edge = false;
  w.ahead_edge = false;
  w.edge_index = 0;
  w.edge_place = 0;
  w.pos(1) = 0.0f;
  const bool own_edges = tv.edgpts && (tv.edgison(k, d.back) || tv.edgison(k, d.ahead));
  if (has(nabpan(k, d.back)) || has(nabpan(k, d.ahead)) || own_edges)
    add_point(s, d, w, k, k, 0.0f, {s.pans.xc(k), s.pans.yc(k), s.pans.zc(k)}, true, true);
  const float back = face_distance(s, k, d.back);
  const float ahead = face_distance(s, k, d.ahead);
  if (tv.edgison(k, d.back)) {
    record_edge(s, d, w, k, k, d.back, w.pos(1) - half_length(s, k, d.back), 1);
    w.back_edge = true;
  }
  side_points(s, d, w, k, nabpan, nabsid, d.back, d.ahead, -1.0f, back, w.back_edge);
  if (tv.edgison(k, d.ahead)) {
    record_edge(s, d, w, k, k, d.ahead, w.pos(1) + half_length(s, k, d.ahead), 1);
    w.ahead_edge = true;
  }
  side_points(s, d, w, k, nabpan, nabsid, d.ahead, d.back, 1.0f, ahead, w.ahead_edge);
}

// Lagrange weights at the panel (position 0) over the central points.
void central_weights(State& s, const Direction& d, Line& w, int k) {
  auto& st = d.st;
  const int n = st.ndd(k);
  for (int i = 1; i <= n; ++i) {
    st.dd(i, k) = 0.0f;
    st.ddx(i, k) = 0.0f;
    st.ddy(i, k) = 0.0f;
    st.ddz(i, k) = 0.0f;
    st.dd2(i, k) = 0.0f;
  }
  int m = 0;
  for (int i = 1; i <= n; ++i)
    if (w.central(i)) w.absc(++m) = w.pos(i);
  if (!lgrng2(w.absc, w.w1, w.w2, m, w.pos(1))) coincident_points(s, d, k);
  int j = 0;
  for (int i = 1; i <= n; ++i) {
    if (!w.central(i)) continue;
    ++j;
    st.dd(i, k) = w.w1(j);
    st.dd2(i, k) = w.w2(j);
  }
}

// The first line of a stencil table; the zeta tables name the evaluation
// point " zetpnt=" only in the initial table.
void print_header(State& s, const Direction& d, const char* stage, const char* point, int count) {
  s.out.write("(a,i5,a,f10.5)", std::string(stage) + count_name(d, "ndd") + "(k)=", count, point,
              0.0f);
}

void print_points(State& s, const Direction& d, const Line& w, int k) {
  s.out.line(d.text.points);
  for (int i = 1; i <= d.st.ndd(k); ++i)
    s.out.write("(i10,5f10.5)", d.st.kdd(i, k), w.pos(i), w.x(i), w.y(i), w.z(i), d.st.dd(i, k));
}

void print_initial(State& s, const Direction& d, const Line& w, int k) {
  s.out.line();
  s.out.write("(a,i10)", "stencil mods for panel", k);
  print_header(s, d, "initial ", d.text.point, d.st.ndd(k));
  print_points(s, d, w, k);
}

void print_edge_stencil(State& s, const Direction& d, const Line& w) {
  s.out.write("(a,i5,a,f10.5)", "initial " + count_name(d, "ndd", "ed") + "=", w.nde, kXsi.point,
              0.0f);
  s.out.line(d.text.edge_points);
  const int n = s.tvbc.edgpts ? w.nde + 1 : w.nde;
  for (int j = 1; j <= n; ++j)
    s.out.write("(i10,5f10.5)", w.kde(j), w.pose(j), w.xe(j), w.ye(j), w.ze(j), w.dde(j));
}

void print_final(State& s, const Direction& d, const Line& w, int k) {
  print_header(s, d, "final ", kXsi.point, d.st.ndd(k));
  print_points(s, d, w, k);
  if (!s.tvbc.edgpts || d.kpedg(k) == 0) return;
  const int e = d.st.ndd(k) + 1;
  s.out.write("(i10,5f10.5)", d.kpedg(k), w.pos(e), w.x(e), w.y(e), w.z(e), d.st.dd(e, k));
}

// Where an edge point lies on the line, the first-derivative weights are
// blended with those of a one-sided stencil over the near points (and the
// edge doublet, with edge points on), by the edge's weight sum.
void edge_modification(State& s, const Direction& d, Line& w, int k, bool print) {
  if (d.kpedg(k) == 0) return;
  auto& st = d.st;
  const auto& tv = s.tvbc;
  if (print) print_initial(s, d, w, k);
  const int n = st.ndd(k);
  if (n == s.ddpq.nddmax) {
    s.out.write("(a,i6,a)", "error in centrald, adding edge point to stencil for panel ", k,
                ", " + count_name(d, "ndd") + " + 1 > nddmax");
    shared::stop_reported();
  }
  w.nde = 0;
  w.edge_place = 0;
  for (int i = 1; i <= n; ++i) {
    if (!w.near(i)) continue;
    const int j = ++w.nde;
    w.kde(j) = st.kdd(i, k);
    w.ide(j) = i;
    w.pose(j) = w.pos(i);
    w.xe(j) = w.x(i);
    w.ye(j) = w.y(i);
    w.ze(j) = w.z(i);
    if (i == w.edge_index) w.edge_place = j;
  }
  int m = w.nde;
  if (tv.edgpts) {
    m = w.nde + 1;
    w.kde(m) = d.kpedg(k);
    w.ide(m) = 0;
    w.pose(m) = w.edge_pos;
    w.xe(m) = w.edge_at.x;
    w.ye(m) = w.edge_at.y;
    w.ze(m) = w.edge_at.z;
  }
  for (int j = 1; j <= m; ++j) w.absc(j) = w.pose(j);
  if (!lgrng2(w.absc, w.dde, w.w2, m, w.pos(1))) coincident_points(s, d, k);
  if (print) print_edge_stencil(s, d, w);

  const float wt = tv.wtsum(d.kpedg(k), d.nsedg(k));
  int j = 0;
  for (int i = 1; i <= n; ++i) {
    st.dd(i, k) = (1.0f - wt) * st.dd(i, k);
    if (w.near(i)) st.dd(i, k) = st.dd(i, k) + wt * w.dde(++j);
  }
  if (tv.edgpts) {
    const int e = n + 1;
    st.kdd(e, k) = d.kpedg(k);
    st.dd(e, k) = wt * w.dde(w.nde + 1);
    w.pos(e) = w.edge_pos;
    w.x(e) = w.edge_at.x;
    w.y(e) = w.edge_at.y;
    w.z(e) = w.edge_at.z;
  }
  if (print) print_final(s, d, w, k);
}

// The x, y, z weights: the derivative weights times the gradient of the
// arc-length coordinate, the edge entry included.
void cartesian_weights(State& s, const Direction& d, int k) {
  auto& st = d.st;
  const int n = st.ndd(k) + (s.tvbc.edgpts && d.kpedg(k) != 0 ? 1 : 0);
  for (int i = 1; i <= n; ++i) {
    st.ddx(i, k) = d.gx(k) * st.dd(i, k);
    st.ddy(i, k) = d.gy(k) * st.dd(i, k);
    st.ddz(i, k) = d.gz(k) * st.dd(i, k);
  }
}

void one_panel(State& s, Direction& p, Line& wp, Direction& q, Line& wq, int k,
               const I2& nabpan, const I2& nabsid, int iflag, bool print) {
  stencil_points(s, p, wp, k, nabpan, nabsid);
  stencil_points(s, q, wq, k, nabpan, nabsid);
  central_weights(s, p, wp, k);
  central_weights(s, q, wq, k);
  edge_modification(s, p, wp, k, print);
  edge_modification(s, q, wq, k, print);
  if (print && p.kpedg(k) != 0) print_final(s, q, wq, k);
  if (print && q.kpedg(k) != 0) print_final(s, p, wp, k);
  if (iflag != 0) grid_metric(s, p, wp, q, wq, k);
  cartesian_weights(s, p, k);
  cartesian_weights(s, q, k);

  stencil_terms(s, p, wp, k);
  stencil_terms(s, q, wq, k);
  if (print && p.kpedg(k) != 0) print_terms(s, q, k);
  if (print && q.kpedg(k) != 0) print_terms(s, p, k);
  edge_point_stencil(s, p, wp, k, iflag);
  edge_point_stencil(s, q, wq, k, iflag);
}

}  // namespace

Direction xsi_direction(State& s) {
  auto& pn = s.pans;
  auto& tv = s.tvbc;
  return {kXsi,    4,       2,       s.ddpq.p, s.ddpq.pe, tv.kpedgp, tv.nsedgp, pn.xsix,
          pn.xsiy, pn.xsiz, tv.xxsie, tv.yxsie, tv.zxsie};
}

Direction zeta_direction(State& s) {
  auto& pn = s.pans;
  auto& tv = s.tvbc;
  return {kZeta,   1,       3,       s.ddpq.q, s.ddpq.qe, tv.kpedgq, tv.nsedgq, pn.zetx,
          pn.zety, pn.zetz, tv.xzete, tv.yzete, tv.zzete};
}

Line::Line(int nddmax) {
  const int n = nddmax > 0 ? nddmax : 1;
  for (R1* a : {&pos, &x, &y, &z, &pose, &xe, &ye, &ze, &dde, &absc, &w1, &w2}) a->allocate(n);
  for (L1* a : {&central, &near}) a->allocate(n);
  for (I1* a : {&ncross, &kde, &ide}) a->allocate(n);
  kcross.allocate(n, n);
  scross.allocate(n, n);
}

void coincident_points(State& s, const Direction& d, int k) {
  s.out.write("(a,i6)",
              std::string("error in centrald, coincident ") + d.text.line +
                  " stencil points for panel ",
              k);
  shared::stop_reported();
}

void centrald(State& s, int kp1, int kp2, const I2& nabpan, const I2& nabsid, int iflag) {
  const float t0 = shared::timers();
  const bool print = s.print.ivls >= 1;
  Direction p = xsi_direction(s);
  Direction q = zeta_direction(s);
  Line wp(s.ddpq.nddmax);
  Line wq(s.ddpq.nddmax);
  for (int k = kp1; k <= kp2; ++k) one_panel(s, p, wp, q, wq, k, nabpan, nabsid, iflag, print);
  const float t1 = shared::timers();
  shared::run_time(s.out, "centrald", t0, t1);
}

}  // namespace vaskor::stencils
