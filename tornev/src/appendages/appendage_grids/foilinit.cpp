// The edge points of a foil's two faces (foilinit) and of one side of the
// wing (winginit) on their databases: one scheme over two halves of a
// wrapped section, with the few places where the two differ as data.
//
// The chordwise rows (root and tip) get a Vinokur distribution on the
// normalised arc length of the database section, with the end spacings of
// the clustering table; the spanwise columns (leading and trailing edge) a
// Vinokur distribution on the normalised transverse (y, z) distance from
// the root point, with end spacings that scale an automatic spacing, from
// the foil's size and wetted area, by the deck's factor, capped smoothly by
// a hyperbolic tangent. Every point gets its database parameters (u, v).
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "appendages/appendage_grids/appendage_grids.hpp"
#include "shared/arc.hpp"
#include "shared/intrp.hpp"
#include "shared/messages.hpp"
#include "shared/vec3.hpp"
#include "shared/vink.hpp"

namespace tornev::appendage {

EdgeWork edge_work(Scratch& sc, int nd, int ng) {
  return {sc.reals(nd), sc.reals(nd), sc.reals(nd), sc.reals(nd), sc.reals(nd),
          sc.reals(ng), sc.reals(ng), sc.reals(ng), sc.reals(ng), sc.reals(ng)};
}

namespace {

using shared::Vec3;

std::span<float> first(const shared::View1<float>& v, int n) { return {v.data(), static_cast<std::size_t>(n)}; }

// The root and tip corners of the two halves and the lengths formed from
// them: the leading and trailing edges' transverse lengths and the root
// and tip chords.
struct Reference {
  Vec3 p1, p2, p3, p4;  // root LE, root TE, tip LE, tip TE
  float lle = 0, lte = 0, croot = 0, ctip = 0;
};

// The automatic spanwise spacings at the root and tip ends of the columns.
struct Scales {
  float root = 0, tip = 0;
};

// Where foilinit and winginit differ besides the storage of their points.
struct Variant {
  const char* routine;
  float cap;  // the largest end interval, in even intervals of the span
  Scales (*scales)(const Reference& r, int nchord, int nspan, float area);
};

// One spacing for both ends: the chordwise scale, bounded by the spanwise
// one, and from below by 0.4 of it. The spanwise reference spacing is the
// mean transverse length of the two edges over the span's intervals.
Scales foil_scales(const Reference& r, int nchord, int nspan, float area) {
  const float ci = static_cast<float>(nchord - 1), cj = static_cast<float>(nspan - 1);
  const float dsc = 0.5f * (area / (r.lle + r.lte) / ci + r.croot / ci);
  const float dss = 0.5f * (r.lle + r.lte) / cj;
  const float s = std::max(0.4f * dss, std::min(dsc, dss));
  return {s, s};
}

// A spacing per end, from the chord there, bounded by both edges' even
// spanwise intervals.
Scales wing_scales(const Reference& r, int nchord, int nspan, float area) {
  const float ci = static_cast<float>(nchord - 1), cj = static_cast<float>(nspan - 1);
  const auto at = [&](float chord) {
    return std::min(std::min(0.5f * (area / (r.lle + r.lte) + chord) / ci, r.lle / cj), r.lte / cj);
  };
  return {at(r.croot), at(r.ctip)};
}

const Variant kFoil{"foilinit", 1.5f, foil_scales};
const Variant kWing{"winginit", 1.0f, wing_scales};

// One half of the wrapped section as the grid stores it: row point k (1 at
// the leading edge) at grid column i0 + di (k - 1).
struct Half {
  shared::Grid g;
  shared::UV uv;
  int i0 = 1, di = 1;

  int column(int k) const { return i0 + di * (k - 1); }
};

struct Scheme {
  const Variant& variant;
  std::string_view name;
  shared::ConstGrid db;
  int root, tip, step;  // database sections
  int nchord, nspan;    // points of a half's row and of a column
  shared::Small<Half, 2> half;
  const EdgeSpacings& spacings;
  const EdgeWork& w;
};

class Edges {
 public:
  Edges(State& t, const Scheme& s) : t_(t), s_(s), m_((s.db.imax + 1) / 2) {}

  Step run() {
    const Quad<float>& dsi = s_.spacings.dsi;
    for (int f = 1; f <= 2; ++f) {
      if (row(f, s_.root, 1, dsi.flat(1), dsi.flat(2), "root") == Step::failed) return Step::failed;
      if (row(f, s_.tip, s_.nspan, dsi.flat(3), dsi.flat(4), "tip") == Step::failed) return Step::failed;
    }
    reference();
    const Scales sc = s_.variant.scales(r_, s_.nchord, s_.nspan, s_.spacings.area);
    const float smax = s_.variant.cap / static_cast<float>(s_.nspan - 1);
    const Quad<float>& dsj = s_.spacings.dsj;
    for (int f = 1; f <= 2; ++f) {
      const int d = 2 * f - 3;
      if (column(f, m_, r_.p1, dsj.flat(1), dsj.flat(2), sc, smax, 1, "leading") == Step::failed) return Step::failed;
      const int i = m_ + d * (m_ - 1);
      if (column(f, i, r_.p2, dsj.flat(3), dsj.flat(4), sc, smax, s_.nchord, "trailing") == Step::failed)
        return Step::failed;
    }
    return Step::done;
  }

 private:
  Vec3 point(const Half& h, int k, int j) const {
    const int i = h.column(k);
    return {h.g.x(i, j), h.g.y(i, j), h.g.z(i, j)};
  }

  // The row of half f on database section J into grid row `row`: the m
  // section points from the leading edge to the half's trailing edge.
  Step row(int f, int J, int grid_row, float ds1, float ds2, const char* which) {
    const EdgeWork& w = s_.w;
    const int d = 2 * f - 3;
    for (int k = 1; k <= m_; ++k) {
      const int i = m_ + d * (k - 1);
      w.x(k) = s_.db.x(i, J), w.y(k) = s_.db.y(i, J), w.z(k) = s_.db.z(i, J);
      w.w(k) = static_cast<float>(i);
    }
    shared::arc3(first(w.x, m_), first(w.y, m_), first(w.z, m_), first(w.s, m_));
    if (!(w.s(m_) > 0.0f)) return fail(std::string(which) + " section has no length");
    shared::arcn(first(w.s, m_));
    const int n = s_.nchord;
    shared::vinkiter(first(w.gs, n), 0.0f, 1.0f, ds1, ds2, shared::kTwoSided);
    shared::intrp4(first(w.s, m_), first(w.x, m_), first(w.y, m_), first(w.z, m_), first(w.w, m_), first(w.gs, n),
                   first(w.gx, n), first(w.gy, n), first(w.gz, n), first(w.gw, n));
    const Half& h = s_.half(f);
    for (int k = 1; k <= n; ++k) {
      const int i = h.column(k);
      h.g.x(i, grid_row) = w.gx(k), h.g.y(i, grid_row) = w.gy(k), h.g.z(i, grid_row) = w.gz(k);
      h.uv.u(i, grid_row) = w.gw(k);
      h.uv.v(i, grid_row) = static_cast<float>(J);
    }
    return Step::done;
  }

  // The corners of both halves, each the mean of the two halves' points.
  void reference() {
    const Half &a = s_.half(1), &b = s_.half(2);
    const int n = s_.nchord, top = s_.nspan;
    const auto mean = [](Vec3 p, Vec3 q) { return 0.5f * (p + q); };
    r_.p1 = mean(point(a, 1, 1), point(b, 1, 1));
    r_.p2 = mean(point(a, n, 1), point(b, n, 1));
    r_.p3 = mean(point(a, 1, top), point(b, 1, top));
    r_.p4 = mean(point(a, n, top), point(b, n, top));
    const auto transverse = [](Vec3 p, Vec3 q) { return std::sqrt((q.y - p.y) * (q.y - p.y) + (q.z - p.z) * (q.z - p.z)); };
    r_.lle = transverse(r_.p1, r_.p3);
    r_.lte = transverse(r_.p2, r_.p4);
    r_.croot = shared::distance(r_.p2, r_.p1);
    r_.ctip = shared::distance(r_.p4, r_.p3);
  }

  // The column of database line i into the half's column of row point k,
  // parametrised by the transverse distance from the root point p.
  Step column(int f, int i, Vec3 p, float f1, float f2, const Scales& sc, float smax, int k,
              const char* which) {
    const EdgeWork& w = s_.w;
    const int nsec = std::abs(s_.tip - s_.root) + 1;
    for (int q = 1; q <= nsec; ++q) {
      const int j = s_.root + s_.step * (q - 1);
      w.x(q) = s_.db.x(i, j), w.y(q) = s_.db.y(i, j), w.z(q) = s_.db.z(i, j);
      w.w(q) = static_cast<float>(j);
      const float dy = w.y(q) - p.y, dz = w.z(q) - p.z;
      w.s(q) = std::sqrt(dy * dy + dz * dz);
    }
    const float r1 = w.s(1), length = w.s(nsec) - r1;
    if (!(length != 0.0f) || !std::isfinite(length))
      return fail(std::string("tip lies at the transverse distance of the root along the ") + which + " edge");
    for (int q = 1; q <= nsec; ++q) w.s(q) = (w.s(q) - r1) / length;
    const int n = s_.nspan;
    const float c1 = f1 * static_cast<float>(n - 1), c2 = f2 * static_cast<float>(n - 1);
    const float ds1 = smax * std::tanh(c1 * sc.root / length / smax);
    const float ds2 = smax * std::tanh(c2 * sc.tip / length / smax);
    shared::vinkiter(first(w.gs, n), 0.0f, 1.0f, ds1, ds2, shared::kTwoSided);
    shared::intrp4(first(w.s, nsec), first(w.x, nsec), first(w.y, nsec), first(w.z, nsec), first(w.w, nsec),
                   first(w.gs, n), first(w.gx, n), first(w.gy, n), first(w.gz, n), first(w.gw, n));
    const Half& h = s_.half(f);
    const int gi = h.column(k);
    for (int q = 1; q <= n; ++q) {
      h.g.x(gi, q) = w.gx(q), h.g.y(gi, q) = w.gy(q), h.g.z(gi, q) = w.gz(q);
      h.uv.u(gi, q) = static_cast<float>(i);
      h.uv.v(gi, q) = w.gw(q);
    }
    return Step::done;
  }

  Step fail(const std::string& what) {
    return case_failed(t_.out, "(1x,2a)", t_.case_name(),
                       ": error in " + std::string(s_.variant.routine) + " ... " + std::string(s_.name) + " " + what);
  }

  State& t_;
  const Scheme& s_;
  int m_;
  Reference r_;
};

}  // namespace

Step foilinit(State& t, std::string_view name, const FoilGrids& g, const EdgeSpacings& sp, const EdgeWork& w) {
  const Face f1 = g.face(1), f2 = g.face(2);
  const Scheme s{
      .variant = kFoil,
      .name = name,
      .db = g.db,
      .root = 1,
      .tip = g.db.jmax,
      .step = 1,
      .nchord = g.io,
      .nspan = g.jo,
      .half = {{{.g = f1.grid, .uv = f1.uv, .i0 = 1, .di = 1}, {.g = f2.grid, .uv = f2.uv, .i0 = 1, .di = 1}}},
      .spacings = sp,
      .w = w};
  return Edges(t, s).run();
}

Step winginit(State& t, shared::ConstGrid db, const WingSide& side, const EdgeSpacings& sp, const EdgeWork& w) {
  const int n = (side.g.imax + 1) / 2;
  const Scheme s{
      .variant = kWing,
      .name = "wing",
      .db = db,
      .root = side.root,
      .tip = side.tip,
      .step = side.step,
      .nchord = n,
      .nspan = side.g.jmax,
      .half = {{{.g = side.g, .uv = side.uv, .i0 = n, .di = -1}, {.g = side.g, .uv = side.uv, .i0 = n, .di = 1}}},
      .spacings = sp,
      .w = w};
  return Edges(t, s).run();
}

}  // namespace tornev::appendage
