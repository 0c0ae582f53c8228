// The wing wakes: per side a wing-wake baseline from upstream of the bulb
// along the seam of the bulb's upper and lower patches (where the wing's
// root lies) to the bulb's tail and on along the middle of that side's
// bulb wake; every column leaves the wing's trailing edge at its span
// station along it. The root column is the baseline moved through the
// root's trailing edge; each further column keeps the annular area between
// the baseline's half-width and its distance from it, and is then pulled,
// in proportion to its distance from the root column and across the
// keel's cant plane only, toward the path on which the transverse maps
// keep its trailing edge's coordinate; the tip column takes that pull in
// full.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "shared/intrp.hpp"
#include "shared/messages.hpp"
#include "appendages/wakes/wakes.hpp"
#include "work/grids.hpp"

namespace tornev::trailing {

namespace {

using shared::Grid;

Vec3 at(const Grid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

Vec3 half(Vec3 a, Vec3 b) { return {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)}; }

std::span<float> part(View1<float> a, int n) { return {a.data(), static_cast<std::size_t>(n)}; }
std::span<const float> cpart(View1<const float> a, int n) { return {a.data(), static_cast<std::size_t>(n)}; }

int positive(int n) { return std::max(n, 0); }

// The working lines of the wing wakes, from the scratch space: the
// wing-wake baseline of each side and its half-width, the columns'
// interpolations (rows long), and per column its trailing edge, its foot
// on the baseline and its pair (jowg long).
struct WingLines {
  Small<View1<float>, 2> wx, wy, wz;
  View1<float> hw, ys, zs, hs, y1, z1, yj, zj, yt, zt, pur, pdr;
  View1<float> tx, ty, tz, yb, zb, hb, dyj, dzj, pu, pd;
};

WingLines wing_lines(Scratch& sc, int rows, int jw) {
  WingLines v;
  for (int s = 1; s <= 2; ++s) v.wx(s) = sc.reals(rows), v.wy(s) = sc.reals(rows), v.wz(s) = sc.reals(rows);
  for (View1<float>* a : {&v.hw, &v.ys, &v.zs, &v.hs, &v.y1, &v.z1, &v.yj, &v.zj, &v.yt, &v.zt, &v.pur, &v.pdr})
    *a = sc.reals(rows);
  for (View1<float>* a : {&v.tx, &v.ty, &v.tz, &v.yb, &v.zb, &v.hb, &v.dyj, &v.dzj, &v.pu, &v.pd}) *a = sc.reals(jw);
  sc.check("create wing wake networks");
  return v;
}

// The wing wakes at work: the bulb's and the wing's grids in wake axes,
// the bulb wakes and the wing wakes of both sides, the reference line ahead
// of the bulb and the working lines.
struct WingWakes {
  Builder& w;
  State& t;
  int ib, jb, rows, iw, jw, top, fst, lst, nb, count;
  Small<Grid, 2> bl{}, bw{}, wg{}, ww{};
  int jk, keel_last;  // the keel's span count, and the last row of its wake's tip column
  Line bwb{};
  shared::ConstGrid kw{};
  WingLines v{};

  // The rows of the wing-wake baselines, the same for both sides, within
  // the rows each side's network holds.
  void fit_rows() {
    if (count <= rows) return;
    shared::not_enough_memory(t.out, t.case_name(),
                              "create wing wake baselines of " + std::to_string(count) + " rows in networks of " +
                                  std::to_string(rows));
    throw Failed{};
  }

  // The grids of both sides, the wing wakes cleared.
  void side_grids() {
    for (int s = 1; s <= 2; ++s) {
      bl(s) = side_grid(t, kBulbBody.grid.wake, s, ib, jb);
      bw(s) = side_grid(t, kBulbBody.wake, s, rows, jb);
      wg(s) = side_grid(t, kWingBody.grid.wake, s, iw, jw);
      ww(s) = side_grid(t, kWingBody.wake, s, rows, jw);
      for (int j = 1; j <= jw; ++j)
        for (int i = 1; i <= rows; ++i) ww(s).x(i, j) = ww(s).y(i, j) = ww(s).z(i, j) = 0.0f;
    }
  }

  // The lines the reference line follows: the bulb wake baseline, and the
  // keel wake with a keel.
  void reference_lines() {
    bwb = bulb_baseline(t);
    if (!t.logics.lkeel) return;
    const ISizes& n = t.isizes;
    kw = side_grid(t, kKeelFoil.wake, 1, n.ikwbmx, n.jofrklrd);
  }

  // The reference line ahead of the bulb: the keel wake's tip column where
  // the keel wake builder filled it, else the bulb wake baseline.
  Vec3 reference_line(int i) const {
    if (t.logics.lkeel && i >= t.iconst.ikwbklte && i <= keel_last) return {kw.x(i, jk), kw.y(i, jk), kw.z(i, jk)};
    return bwb.at(i);
  }

  // Each side's wing-wake baseline: the reference line moved to the seam
  // ahead of the bulb, the seam, the middle of the bulb wake; its row
  // iwwlst at the wing root's trailing edge; then the half-width between
  // the two sides' baselines.
  void baselines() {
    IConst& c = t.iconst;
    for (int s = 1; s <= 2; ++s) {
      auto seam = [&](int i) { return half(at(bl(s), i, top), at(bl(s), i, top + 1)); };
      const Vec3 d = seam(1) - bwb.at(fst);
      int k = 0;
      auto add = [&](Vec3 p) {
        ++k;
        v.wx(s)(k) = p.x, v.wy(s)(k) = p.y, v.wz(s)(k) = p.z;
      };
      for (int i = 1; i <= fst; ++i) add(reference_line(i) + d);
      for (int i = 2; i <= ib - 1; ++i) {
        add(seam(i));
        if (i == c.ibwgte(s)) c.iwwlst(s) = fst + i - 1;
      }
      if (c.ibwgte(s) == ib) c.iwwlst(s) = fst + ib - 2;
      for (int i = lst; i <= nb; ++i) add(half(at(bw(s), i, top), at(bw(s), i, top + 1)));
    }
    for (int k = 1; k <= count; ++k) {
      const float ddy = v.wy(2)(k) - v.wy(1)(k), ddz = v.wz(2)(k) - v.wz(1)(k);
      v.hw(k) = 0.5f * std::sqrt(ddy * ddy + ddz * ddz);
    }
  }

  // First pass: every column of side s the baseline moved through its
  // trailing edge, its rows stretched to put row iwwlst at the edge's x.
  void moved_columns(int s) {
    const Grid& g = wg(s);
    const Grid& out = ww(s);
    const int nn = count, ll = t.iconst.iwwlst(s);
    const auto wxs = cpart(v.wx(s), nn), wys = cpart(v.wy(s), nn), wzs = cpart(v.wz(s), nn), hws = cpart(v.hw, nn);
    const float up_run = w.divisor(v.wx(s)(ll) - v.wx(s)(1), "wing-wake baseline x equal at its first row and iwwlst");
    const float down_run =
        w.divisor(v.wx(s)(nn) - v.wx(s)(ll), "wing-wake baseline x equal at iwwlst and its last row");
    for (int j = 1; j <= jw; ++j) {
      const Vec3 te = half(at(g, 1, j), at(g, iw, j));
      v.tx(j) = te.x, v.ty(j) = te.y, v.tz(j) = te.z;
      shared::intrp3(wxs, wys, wzs, hws, std::span<const float>(&te.x, 1), std::span<float>(v.yb.at(j), 1),
                     std::span<float>(v.zb.at(j), 1), std::span<float>(v.hb.at(j), 1));
      v.dyj(j) = te.y - v.yb(j);
      v.dzj(j) = te.z - v.zb(j);
      const float x1 = v.wx(s)(1), xl = v.wx(s)(ll), xn = v.wx(s)(nn);
      for (int k = 1; k <= ll - 1; ++k) out.x(k, j) = x1 + (v.wx(s)(k) - x1) / up_run * (te.x - x1);
      for (int k = ll; k <= nn; ++k) out.x(k, j) = te.x + (v.wx(s)(k) - xl) / down_run * (xn - te.x);
      shared::intrp2(wxs, wys, wzs, cpart(out.x.column(j), nn), part(v.ys, nn), part(v.zs, nn));
      for (int k = 1; k <= nn; ++k) out.y(k, j) = v.ys(k) + v.dyj(j), out.z(k, j) = v.zs(k) + v.dzj(j);
    }
  }

  // Second pass: the annular area about the baseline kept along it.
  void annular_areas(int s) {
    const Grid& out = ww(s);
    const int nn = count;
    const auto wxs = cpart(v.wx(s), nn), wys = cpart(v.wy(s), nn), wzs = cpart(v.wz(s), nn), hws = cpart(v.hw, nn);
    for (int j = 2; j <= jw; ++j) {
      const float delta = std::sqrt(v.dyj(j) * v.dyj(j) + v.dzj(j) * v.dzj(j));
      const float area = (delta + v.hb(j)) * (delta + v.hb(j)) - v.hb(j) * v.hb(j);
      shared::intrp3(wxs, wys, wzs, hws, cpart(out.x.column(j), nn), part(v.ys, nn), part(v.zs, nn), part(v.hs, nn));
      for (int k = 1; k <= nn; ++k) {
        if (delta != 0.0f) {
          const float sigma = (std::sqrt(v.hs(k) * v.hs(k) + area) - v.hs(k)) / delta;
          out.y(k, j) = v.ys(k) + sigma * v.dyj(j);
          out.z(k, j) = v.zs(k) + sigma * v.dzj(j);
        } else {
          out.y(k, j) = v.ys(k) + v.dyj(j);
          out.z(k, j) = v.zs(k) + v.dzj(j);
        }
      }
    }
  }

  // Third pass: each column pulled across the keel's cant plane toward the
  // path of its trailing edge's coordinate, by its distance from the root
  // column over the tip column's; the maps without the bulb.
  void pulled_columns(int s, float cant) {
    const Grid& out = ww(s);
    const int nn = count;
    w.without_bulb();
    w.locate_all(v.tx, v.ty, v.tz, v.pu, v.pd, jw);
    const float pi = std::acos(-1.0f);
    const float theta = pi * cant / 180.0f;
    const float ct = std::cos(theta), st = std::sin(theta);
    for (int j = 2; j <= jw; ++j) {
      const auto xj = cpart(out.x.column(j), nn);
      shared::intrp2(cpart(out.x.column(1), nn), cpart(out.y.column(1), nn), cpart(out.z.column(1), nn), xj,
                     part(v.y1, nn), part(v.z1, nn));
      shared::intrp2(cpart(out.x.column(jw), nn), cpart(out.y.column(jw), nn), cpart(out.z.column(jw), nn), xj,
                     part(v.yj, nn), part(v.zj, nn));
      for (int k = 1; k <= nn; ++k) v.pur(k) = v.pu(j), v.pdr(k) = v.pd(j);
      w.map_all(out.x.column(j), v.yt, v.zt, v.pur, v.pdr, nn);
      for (int k = 1; k <= nn; ++k) pull(out, j, k, ct, st);
    }
  }

  // Row k of column j pulled toward its path (yt, zt), moved into the
  // keel's cant plane first.
  void pull(const Grid& out, int j, int k, float ct, float st) const {
    const float y = out.y(k, j), z = out.z(k, j);
    const float p = (z - v.zt(k)) * ct - (y - v.yt(k)) * st;
    v.zt(k) = v.zt(k) + p * ct;
    v.yt(k) = v.yt(k) - p * st;
    const float across =
        std::sqrt((v.zj(k) - v.z1(k)) * (v.zj(k) - v.z1(k)) + (v.yj(k) - v.y1(k)) * (v.yj(k) - v.y1(k)));
    const float f = std::sqrt((z - v.z1(k)) * (z - v.z1(k)) + (y - v.y1(k)) * (y - v.y1(k))) /
                    w.divisor(across, "wing wake root and tip columns coincide at row " + std::to_string(k));
    out.y(k, j) = y + f * (v.yt(k) - y);
    out.z(k, j) = z + f * (v.zt(k) - z);
  }
};

}  // namespace

void wakewing(Job& job) {
  State& t = job.t;
  const IConst& c = t.iconst;
  ISizes& n = t.isizes;
  Logics& l = t.logics;
  const float cant = t.rcants.keel.cant;
  Builder w(job, "wakewing", "wakewing: wing wakes to downstream", cant);
  l.lbulb = l.lbulbi;
  job.maps.lbulb = l.lbulbi;

  const int fst = c.ibwbfst, lst = c.ibwblst, ib = n.iobl;
  WingWakes k{.w = w, .t = t, .ib = ib, .jb = n.jobl, .rows = n.ibwbmx, .iw = n.iowg, .jw = n.jowg,
              .top = n.jobls(1), .fst = fst, .lst = lst, .nb = n.nbwb,
              .count = positive(fst) + positive(ib - 2) + positive(n.nbwb - lst + 1), .jk = n.jokl,
              .keel_last = l.lklrdb && n.jord >= n.jokl ? c.ikwbrdle : n.nkwb};
  k.fit_rows();
  k.side_grids();
  n.nwgwk = k.count;
  l.lwgwk = true;
  k.reference_lines();
  Scratch sc(t);
  k.v = wing_lines(sc, k.rows, k.jw);
  k.baselines();
  for (int s = 1; s <= 2; ++s) {
    k.moved_columns(s);
    k.annular_areas(s);
    k.pulled_columns(s, cant);
    l.lbulb = l.lbulbi;
    job.maps.lbulb = l.lbulbi;
  }
  w.cant(0.0f);
}

}  // namespace tornev::trailing
