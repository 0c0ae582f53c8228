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
#include "wakes/wakes.hpp"

namespace tornev::trailing {

namespace {

using shared::Grid;

Grid side_grid(State& t, Pointer x, Pointer y, Pointer z, int side, int ni, int nj) {
  return {t.reals(x.side(side), ni, nj), t.reals(y.side(side), ni, nj), t.reals(z.side(side), ni, nj), ni, nj};
}

Vec3 at(const Grid& g, int i, int j) { return {g.x(i, j), g.y(i, j), g.z(i, j)}; }

Vec3 half(Vec3 a, Vec3 b) { return {0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)}; }

std::span<float> part(View1<float> a, int n) { return {a.data(), static_cast<std::size_t>(n)}; }
std::span<const float> cpart(View1<const float> a, int n) { return {a.data(), static_cast<std::size_t>(n)}; }

int positive(int n) { return std::max(n, 0); }

}  // namespace

void wakewing(Job& job) {
  State& t = job.t;
  IConst& c = t.iconst;
  ISizes& n = t.isizes;
  Logics& l = t.logics;
  const float cant = t.rcants.keel.cant;
  Builder w(job, "wakewing", "wakewing: wing wakes to downstream", cant);
  l.lbulb = l.lbulbi;
  job.maps.lbulb = l.lbulbi;
  t.badcas = 0;

  const int ib = n.iobl, jb = n.jobl, rows = n.ibwbmx, iw = n.iowg, jw = n.jowg, top = n.jobls(1);
  const int fst = c.ibwbfst, lst = c.ibwblst, nb = n.nbwb;
  // The rows of the wing-wake baselines, the same for both sides, within
  // the rows each side's network holds.
  const int count = positive(fst) + positive(ib - 2) + positive(nb - lst + 1);
  if (count > rows) {
    shared::not_enough_memory(t.out, t.case_name(),
                              "create wing wake baselines of " + std::to_string(count) + " rows in networks of " +
                                  std::to_string(rows));
    t.badcas = 1;
    throw Failed{};
  }
  Small<Grid, 2> bl, bw, wg, ww;
  for (int s = 1; s <= 2; ++s) {
    bl(s) = side_grid(t, ptr::mxblw, ptr::myblw, ptr::mzblw, s, ib, jb);
    bw(s) = side_grid(t, ptr::mxbw, ptr::mybw, ptr::mzbw, s, rows, jb);
    wg(s) = side_grid(t, ptr::mxwgw, ptr::mywgw, ptr::mzwgw, s, iw, jw);
    ww(s) = side_grid(t, ptr::mxww, ptr::myww, ptr::mzww, s, rows, jw);
    for (int j = 1; j <= jw; ++j)
      for (int i = 1; i <= rows; ++i) ww(s).x(i, j) = ww(s).y(i, j) = ww(s).z(i, j) = 0.0f;
  }
  n.nwgwk = count;
  l.lwgwk = true;

  // The reference line ahead of the bulb: the keel wake's tip column where
  // the keel wake builder filled it, else the bulb wake baseline.
  const Line bwb = bulb_baseline(t);
  const int jk = n.jokl;
  const int keel_last = l.lklrdb && n.jord >= jk ? c.ikwbrdle : n.nkwb;
  shared::ConstGrid kw{};
  if (l.lkeel)
    kw = {t.reals(ptr::mxkw.side(1), n.ikwbmx, n.jofrklrd), t.reals(ptr::mykw.side(1), n.ikwbmx, n.jofrklrd),
          t.reals(ptr::mzkw.side(1), n.ikwbmx, n.jofrklrd), n.ikwbmx, n.jofrklrd};
  auto reference_line = [&](int i) -> Vec3 {
    if (l.lkeel && i >= c.ikwbklte && i <= keel_last) return {kw.x(i, jk), kw.y(i, jk), kw.z(i, jk)};
    return bwb.at(i);
  };

  Scratch sc(t);
  Small<View1<float>, 2> wx, wy, wz;
  for (int s = 1; s <= 2; ++s) wx(s) = sc.reals(rows), wy(s) = sc.reals(rows), wz(s) = sc.reals(rows);
  const View1<float> hw = sc.reals(rows);
  const View1<float> ys = sc.reals(rows), zs = sc.reals(rows), hs = sc.reals(rows), y1 = sc.reals(rows),
                     z1 = sc.reals(rows), yj = sc.reals(rows), zj = sc.reals(rows), yt = sc.reals(rows),
                     zt = sc.reals(rows), pur = sc.reals(rows), pdr = sc.reals(rows);
  const View1<float> tx = sc.reals(jw), ty = sc.reals(jw), tz = sc.reals(jw), yb = sc.reals(jw), zb = sc.reals(jw),
                     hb = sc.reals(jw), dyj = sc.reals(jw), dzj = sc.reals(jw), pu = sc.reals(jw),
                     pd = sc.reals(jw);
  sc.check("create wing wake networks");

  for (int s = 1; s <= 2; ++s) {
    auto seam = [&](int i) { return half(at(bl(s), i, top), at(bl(s), i, top + 1)); };
    const Vec3 d = seam(1) - bwb.at(fst);
    int k = 0;
    auto add = [&](Vec3 p) {
      ++k;
      wx(s)(k) = p.x, wy(s)(k) = p.y, wz(s)(k) = p.z;
    };
    for (int i = 1; i <= fst; ++i) add(reference_line(i) + d);
    for (int i = 2; i <= ib - 1; ++i) {
      add(seam(i));
      if (i == c.ibwgte(s)) c.iwwlst(s) = fst + i - 1;
    }
    if (c.ibwgte(s) == ib) c.iwwlst(s) = fst + ib - 2;
    for (int i = lst; i <= nb; ++i) add(half(at(bw(s), i, top), at(bw(s), i, top + 1)));
  }
  const int nn = count;
  for (int k = 1; k <= nn; ++k) {
    const float ddy = wy(2)(k) - wy(1)(k), ddz = wz(2)(k) - wz(1)(k);
    hw(k) = 0.5f * std::sqrt(ddy * ddy + ddz * ddz);
  }

  const float pi = std::acos(-1.0f);
  for (int s = 1; s <= 2; ++s) {
    const Grid& g = wg(s);
    const Grid& out = ww(s);
    const int ll = c.iwwlst(s);
    const auto wxs = cpart(wx(s), nn), wys = cpart(wy(s), nn), wzs = cpart(wz(s), nn), hws = cpart(hw, nn);
    const float up_run = w.divisor(wx(s)(ll) - wx(s)(1), "wing-wake baseline x equal at its first row and iwwlst");
    const float down_run = w.divisor(wx(s)(nn) - wx(s)(ll), "wing-wake baseline x equal at iwwlst and its last row");

    // First pass: every column the baseline moved through its trailing
    // edge, its rows stretched to put row iwwlst at the edge's x.
    for (int j = 1; j <= jw; ++j) {
      const Vec3 te = half(at(g, 1, j), at(g, iw, j));
      tx(j) = te.x, ty(j) = te.y, tz(j) = te.z;
      shared::intrp3(wxs, wys, wzs, hws, std::span<const float>(&te.x, 1), std::span<float>(yb.at(j), 1),
                     std::span<float>(zb.at(j), 1), std::span<float>(hb.at(j), 1));
      dyj(j) = te.y - yb(j);
      dzj(j) = te.z - zb(j);
      const float x1 = wx(s)(1), xl = wx(s)(ll), xn = wx(s)(nn);
      for (int k = 1; k <= ll - 1; ++k) out.x(k, j) = x1 + (wx(s)(k) - x1) / up_run * (te.x - x1);
      for (int k = ll; k <= nn; ++k) out.x(k, j) = te.x + (wx(s)(k) - xl) / down_run * (xn - te.x);
      shared::intrp2(wxs, wys, wzs, cpart(out.x.column(j), nn), part(ys, nn), part(zs, nn));
      for (int k = 1; k <= nn; ++k) out.y(k, j) = ys(k) + dyj(j), out.z(k, j) = zs(k) + dzj(j);
    }

    // Second pass: the annular area about the baseline kept along it.
    for (int j = 2; j <= jw; ++j) {
      const float delta = std::sqrt(dyj(j) * dyj(j) + dzj(j) * dzj(j));
      const float area = (delta + hb(j)) * (delta + hb(j)) - hb(j) * hb(j);
      shared::intrp3(wxs, wys, wzs, hws, cpart(out.x.column(j), nn), part(ys, nn), part(zs, nn), part(hs, nn));
      for (int k = 1; k <= nn; ++k) {
        if (delta != 0.0f) {
          const float sigma = (std::sqrt(hs(k) * hs(k) + area) - hs(k)) / delta;
          out.y(k, j) = ys(k) + sigma * dyj(j);
          out.z(k, j) = zs(k) + sigma * dzj(j);
        } else {
          out.y(k, j) = ys(k) + dyj(j);
          out.z(k, j) = zs(k) + dzj(j);
        }
      }
    }

    // Third pass: each column pulled across the keel's cant plane toward
    // the path of its trailing edge's coordinate, by its distance from
    // the root column over the tip column's.
    w.without_bulb();
    w.locate_all(tx, ty, tz, pu, pd, jw);
    const float theta = pi * cant / 180.0f;
    const float ct = std::cos(theta), st = std::sin(theta);
    for (int j = 2; j <= jw; ++j) {
      const auto xj = cpart(out.x.column(j), nn);
      shared::intrp2(cpart(out.x.column(1), nn), cpart(out.y.column(1), nn), cpart(out.z.column(1), nn), xj,
                     part(y1, nn), part(z1, nn));
      shared::intrp2(cpart(out.x.column(jw), nn), cpart(out.y.column(jw), nn), cpart(out.z.column(jw), nn), xj,
                     part(yj, nn), part(zj, nn));
      for (int k = 1; k <= nn; ++k) pur(k) = pu(j), pdr(k) = pd(j);
      w.map_all(out.x.column(j), yt, zt, pur, pdr, nn);
      for (int k = 1; k <= nn; ++k) {
        const float y = out.y(k, j), z = out.z(k, j);
        const float p = (z - zt(k)) * ct - (y - yt(k)) * st;
        zt(k) = zt(k) + p * ct;
        yt(k) = yt(k) - p * st;
        const float across = std::sqrt((zj(k) - z1(k)) * (zj(k) - z1(k)) + (yj(k) - y1(k)) * (yj(k) - y1(k)));
        const float f = std::sqrt((z - z1(k)) * (z - z1(k)) + (y - y1(k)) * (y - y1(k))) /
                        w.divisor(across, "wing wake root and tip columns coincide at row " + std::to_string(k));
        out.y(k, j) = y + f * (yt(k) - y);
        out.z(k, j) = z + f * (zt(k) - z);
      }
    }
    l.lbulb = l.lbulbi;
    job.maps.lbulb = l.lbulbi;
  }
  w.cant(0.0f);
}

}  // namespace tornev::trailing
