// The transom patch at a trial attitude: a grid laid over the open stern
// section of the hull, and the closed outline of its immersed part, from
// the waterline's crossing B with the transom edge across the transom to
// the other crossing A (walked cell by cell, in the plane of y and z) and
// back to B along the immersed edge.
#include <algorithm>
#include <cmath>

#include "shared/arc.hpp"
#include "shared/messages.hpp"
#include "shared/segseg.hpp"
#include "floating/statics/statics.hpp"

namespace tornev::statics {

namespace {

// A point of the outline in grid parameters.
struct UV {
  float u = 0, v = 0;
};

// The grid of the transom: column j < jmid the chord from P(j) to its
// mirror point P(jihl + 1 - j), column jmid along the two edge segments
// next to the keel point.
void transom_grid(const shared::ConstGrid& hull, shared::Grid g) {
  const int ii = hull.imax, ji = hull.jmax, jmid = (ji + 1) / 2;
  const auto px = [&](int j) { return hull.x(ii, j); };
  const auto py = [&](int j) { return hull.y(ii, j); };
  const auto pz = [&](int j) { return hull.z(ii, j); };
  const auto put = [&](int k, int j, int ja, int jb, float f) {
    g.x(k, j) = px(ja) + f * (px(jb) - px(ja));
    g.y(k, j) = py(ja) + f * (py(jb) - py(ja));
    g.z(k, j) = pz(ja) + f * (pz(jb) - pz(ja));
  };
  for (int j = 1; j <= jmid - 1; ++j)
    for (int k = 1; k <= ji; ++k)
      put(k, j, j, ji + 1 - j, static_cast<float>(k - 1) / static_cast<float>(ji - 1));
  const float m = static_cast<float>(jmid);
  for (int k = 1; k <= jmid - 1; ++k) put(k, jmid, jmid - 1, jmid, static_cast<float>(k) / m);
  put(jmid, jmid, jmid, jmid, 0.0f);
  for (int k = jmid + 1; k <= ji; ++k) put(k, jmid, jmid + 1, jmid, static_cast<float>(ji + 1 - k) / m);
}

// The grid parameters of a girth parameter on the transom edge and the
// boundary side of the grid it lies on.
struct EdgePoint {
  UV at;
  int side;
};
EdgePoint on_edge(float eta, int ji) {
  const float m = static_cast<float>((ji + 1) / 2);
  EdgePoint e;
  if (eta <= m - 1.0f) {
    e = {{1.0f, eta}, 4};
  } else if (eta <= m - 1.0f + 1.0f / m) {
    e = {{1.0f, (m - 1.0f) + m * (eta - (m - 1.0f))}, 4};
  } else if (eta <= m) {
    e = {{1.0f + (m - 1.0f) * (eta - (m - 1.0f + 1.0f / m)) / (1.0f - 1.0f / m), m}, 3};
  } else if (eta <= m + 1.0f - 1.0f / m) {
    e = {{m + (m - 1.0f) * (eta - m) / (1.0f - 1.0f / m), m}, 3};
  } else if (eta <= m + 1.0f) {
    e = {{static_cast<float>(ji), (m - 1.0f) - m * (eta - (m + 1.0f))}, 2};
  } else {
    e = {{static_cast<float>(ji), static_cast<float>(ji) + 1.0f - eta}, 2};
  }
  return e;
}

UV limited(UV p, int ji) {
  const float m = static_cast<float>((ji + 1) / 2);
  return {std::clamp(p.u, 1.0f, static_cast<float>(ji)), std::clamp(p.v, 1.0f, m)};
}

class Walk {
 public:
  Walk(State& t, const shared::ConstGrid& g, const TransomOutline& out) : t_(t), g_(g), out_(out) {}

  // Appends a point of the outline; beyond the capacity the run stops.
  void append(UV p) {
    if (n_ + 1 > out_.idc) {
      t_.out.write("(3a,i5,a)", " error cutting transom waterline,", " array dimension exceeded", " ( idc =",
                   out_.idc, " )");
      throw shared::Stop{shared::kStopMemory};
    }
    ++n_;
    out_.u(n_) = p.u;
    out_.v(n_) = p.v;
  }
  void node(int k, int j) {
    append({static_cast<float>(k), static_cast<float>(j)});
    out_.x(n_) = g_.x(k, j);
    out_.y(n_) = g_.y(k, j);
    out_.z(n_) = g_.z(k, j);
  }
  int count() const { return n_; }
  UV last() const { return {out_.u(n_), out_.v(n_)}; }

  // The walk from the start cell across the grid toward A.
  void across(int i, int j, int e, UV b, UV a) {
    const int ji = g_.imax, jmid = g_.jmax;
    const shared::SegPoint pb = at(b), pa = at(a);
    while (i >= 1 && i <= ji - 1 && j <= jmid - 1) {
      Hit best;
      for (int side : {cyclic(e + 2), cyclic(e + 1), cyclic(e + 3)})
        if (!(side == 1 && j == 1)) test(i, j, side, pb, pa, false, best);
      if (best.side == 0) {
        if (j != 1) return;
        if (e != 2) test(i, j, 2, pb, pa, true, best);
        if (e != 4) test(i, j, 4, pb, pa, true, best);
        if (best.side == 0) return;
      }
      append(best.at);
      switch (best.side) {
        case 1:
          j = j - 1, e = 3;
          break;
        case 2:
          i = i + 1, e = 4;
          break;
        case 3:
          j = j + 1, e = 1;
          break;
        default:
          i = i - 1, e = 2;
          break;
      }
    }
  }

 private:
  struct Hit {
    int side = 0;
    UV at;
    float distance = -2.0f;
  };

  static int cyclic(int s) { return (s - 1) % 4 + 1; }

  shared::SegPoint at(UV p) const {
    const shared::Point q = shared::xyzuv(g_, p.u, p.v);
    return {q.y, q.z, 0.0f};
  }
  shared::SegPoint node_yz(int k, int j) const { return {g_.y(k, j), g_.z(k, j), 0.0f}; }

  // Side s of cell (i, j) against the segment B -> A; a hit farther in
  // (u, v) from the last outline point than the best so far replaces it.
  void test(int i, int j, int s, shared::SegPoint pb, shared::SegPoint pa, bool open_below, Hit& best) const {
    int k1 = i, j1 = j, k2 = i + 1, j2 = j;  // side 1
    if (s == 2) k1 = i + 1, j1 = j, k2 = i + 1, j2 = j + 1;
    if (s == 3) k1 = i, j1 = j + 1, k2 = i + 1, j2 = j + 1;
    if (s == 4) k1 = i, j1 = j, k2 = i, j2 = j + 1;
    shared::SegBounds bounds{0, 0, open_below ? 1 : 0, 0, -1.0f, 2.0f, -1.0e-6f, 1.000001f};
    float gpar = 0.0f, tpar = 0.0f;
    if (shared::segseg(pb, pa, node_yz(k1, j1), node_yz(k2, j2), bounds, gpar, tpar) == 0) return;
    const float fi = static_cast<float>(i), fj = static_cast<float>(j);
    UV h;
    if (s == 1) h = {fi + tpar, fj};
    if (s == 2) h = {fi + 1.0f, fj + tpar};
    if (s == 3) h = {fi + tpar, fj + 1.0f};
    if (s == 4) h = {fi, fj + tpar};
    const UV l = last();
    const float du = h.u - l.u, dv = h.v - l.v;
    const float d = std::sqrt(du * du + dv * dv);
    if (d > best.distance) best = {s, h, d};
  }

  State& t_;
  const shared::ConstGrid& g_;
  const TransomOutline& out_;
  int n_ = 0;
};

// The outline closed from A back to B along the immersed transom
// edge: down the line k = jihl, around the keel column, up the line k = 1.
void close_along_edge(Walk& w, UV a, UV b, int ji, float tol) {
  const int jmid = (ji + 1) / 2;
  const auto kk = [&](int k) { return std::clamp(k, 1, ji); };
  const auto jj = [&](int j) { return std::clamp(j, 1, jmid); };
  const float fji = static_cast<float>(ji);
  if (std::fabs(a.u - fji) < 2.0f * tol) {
    const int jend = std::fabs(b.u - fji) < 2.0f * tol ? jj(static_cast<int>(b.v)) : jmid;
    for (int j = jj(static_cast<int>(a.v) + 1); j <= jend; ++j) w.node(ji, j);
  }
  if (b.u < fji && a.u > 1.0f && std::fabs(a.u - 1.0f) >= 1.0e-6f) {
    const int kend = std::fabs(b.u - 1.0f) < 1.0e-6f ? 1 : kk(static_cast<int>(b.u) + 1);
    for (int k = kk(static_cast<int>(a.u)); k >= kend; --k) w.node(k, jmid);
  }
  if (std::fabs(b.u - 1.0f) < 1.0e-6f) {
    const int jstart = std::fabs(a.u - 1.0f) < 1.0e-6f ? jj(static_cast<int>(a.v)) : jmid;
    for (int j = jstart; j >= jj(static_cast<int>(b.v) + 1); --j) w.node(1, j);
  }
}

}  // namespace

int trdata(State& t, shared::ConstGrid hull, shared::Grid patch, const TransomOutline& out) {
  const auto& cross = t.iwtrln.itrnwl;
  const auto& eta = t.rwtrln.etatrn;
  if (cross(1, 1) == 0 && cross(1, 2) == 0) return 0;
  const int ji = hull.jmax, jmid = (ji + 1) / 2;
  const float eb = cross(1, 2) > 0 ? eta(1, 2) : eta(2, 1);
  const float ea = cross(1, 1) > 0 ? eta(1, 1) : eta(2, 2);
  const float tol = static_cast<float>(jmid) * 1.0e-6f;
  if (ea - eb < 2.0f * tol) return 0;

  transom_grid(hull, patch);
  const shared::ConstGrid g{.x = patch.x, .y = patch.y, .z = patch.z, .imax = ji, .jmax = jmid};
  const EdgePoint eb_edge = on_edge(eb, ji), ea_edge = on_edge(ea, ji);
  // The start cell from B's parameters before they are limited.
  int i = 1, j = 1;
  if (eb_edge.side == 4) i = 1, j = static_cast<int>(eb_edge.at.v);
  if (eb_edge.side == 3) j = jmid, i = static_cast<int>(eb_edge.at.u);
  if (eb_edge.side == 2) i = ji - 1, j = static_cast<int>(eb_edge.at.v);
  i = std::clamp(i, 1, ji - 1);
  j = std::clamp(j, 1, jmid - 1);
  const UV b = limited(eb_edge.at, ji);
  UV a = limited(ea_edge.at, ji);

  Walk w(t, g, out);
  w.append(b);
  w.across(i, j, eb_edge.side, b, a);
  const int walked = w.count();
  for (int k = 1; k <= walked; ++k) {
    const shared::Point p = shared::xyzuv(g, out.u(k), out.v(k));
    out.x(k) = p.x;
    out.y(k) = p.y;
    out.z(k) = p.z;
  }
  const UV end = w.last();
  if (std::fabs(end.u - a.u) > tol || std::fabs(end.v - a.v) > tol) a = limited(end, ji);
  close_along_edge(w, a, b, ji, tol);
  w.append(b);
  const int n = w.count();
  out.x(n) = out.x(1);
  out.y(n) = out.y(1);
  out.z(n) = out.z(1);
  const auto span = [&](const shared::View1<float>& v) { return std::span<float>(v.data(), static_cast<std::size_t>(n)); };
  shared::arc3(span(out.x), span(out.y), span(out.z), span(out.s));
  shared::arcn(span(out.s));
  return n;
}

}  // namespace tornev::statics
