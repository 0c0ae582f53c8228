// The bulb wakes: per side a sheet from the girth points of the bulb's tail
// along a reference line downstream, each column the first shifted by its
// tail point's offset in y and z, its x blended from its own tail point to
// the line's last station. The reference line is the keel wake's tip
// column with a keel, the bulb wake baseline without one; behind a rudder
// in line with keel and bulb, whose rows of the keel wake are empty, it is
// the rudder wake's column at the keel's tip station, which leaves the
// rudder's trailing edge where the bulb sheet does. In line with the
// rudder the sheet lies on the rudder's faces along its chord. Last, the
// bulb wakes exist unless the tail closes to a point and the bulb has no
// base.
#include <algorithm>
#include <span>
#include <string>

#include "shared/arc.hpp"
#include "wakes/wakes.hpp"

namespace tornev::trailing {

void wakebulb(Job& job) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  Logics& l = t.logics;
  Builder w(job, "wakebulb", "wakebulb: bulb wakes to downstream", 0.0f);
  l.lbulb = l.lbulbi;
  job.maps.lbulb = l.lbulbi;
  t.badcas = 0;

  const int ib = n.iobl, jb = n.jobl, rows = n.ibwbmx, lst = c.ibwblst, last = n.nbwb;
  const int rdle = c.ibwbrdle, rdte = c.ibwbrdte;
  Small<shared::Grid, 2> bl, bw;
  for (int k = 1; k <= 2; ++k) {
    bl(k) = {t.reals(ptr::mxblw.side(k), ib, jb), t.reals(ptr::myblw.side(k), ib, jb),
             t.reals(ptr::mzblw.side(k), ib, jb), ib, jb};
    bw(k) = {t.reals(ptr::mxbw.side(k), rows, jb), t.reals(ptr::mybw.side(k), rows, jb),
             t.reals(ptr::mzbw.side(k), rows, jb), rows, jb};
    for (int j = 1; j <= jb; ++j)
      for (int i = 1; i <= rows; ++i) bw(k).x(i, j) = bw(k).y(i, j) = bw(k).z(i, j) = 0.0f;
  }

  const bool in_line = l.lklrdb && n.jord >= n.jokl && lst < rdte;
  // Behind a rudder in line with keel and bulb that spans the keel, the
  // keel wake's tip column ends at the rudder's leading edge.
  const bool rudder_behind = l.lkeel && l.lklrdb && n.jord >= n.jokl;
  const Line bwb = bulb_baseline(t);
  shared::ConstGrid kw{}, rw{};
  if (l.lkeel)
    kw = {t.reals(ptr::mxkw.side(1), n.ikwbmx, n.jofrklrd), t.reals(ptr::mykw.side(1), n.ikwbmx, n.jofrklrd),
          t.reals(ptr::mzkw.side(1), n.ikwbmx, n.jofrklrd), n.ikwbmx, n.jofrklrd};
  if (rudder_behind)
    rw = {t.reals(ptr::mxrw.side(1), n.ikwbmx, n.jofrklrd), t.reals(ptr::myrw.side(1), n.ikwbmx, n.jofrklrd),
          t.reals(ptr::mzrw.side(1), n.ikwbmx, n.jofrklrd), n.ikwbmx, n.jofrklrd};
  auto line = [&](int i) -> Vec3 {
    if (rudder_behind && i >= rdte) return {rw.x(i, n.jokl), rw.y(i, n.jokl), rw.z(i, n.jokl)};
    if (l.lkeel) return {kw.x(i, n.jokl), kw.y(i, n.jokl), kw.z(i, n.jokl)};
    return bwb.at(i);
  };

  // The stream parameter over rows a..b of the reference line: the share
  // of its x-distance from row a.
  Scratch sc(t);
  const View1<float> s = sc.reals(rows);
  sc.check("create bulb wake networks");
  auto stretch = [&](int a, int b) {
    for (int i = a; i <= b; ++i) s(i) = line(i).x - line(a).x;
    w.divisor(s(b), "reference line x equal at rows " + std::to_string(a) + " and " + std::to_string(b));
    shared::arcn(std::span<float>(s.at(a), static_cast<std::size_t>(b - a + 1)));
  };
  // Rows a..b of every column of both sides, x from the column's own
  // start x0 toward x1, y and z on the reference line with the column's
  // tail offset.
  auto rows_toward = [&](int a, int b, float x1_fixed, bool from_tail, float x0_fixed) {
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= jb; ++j) {
        const float x0 = from_tail ? bl(k).x(ib, j) : x0_fixed;
        const float dy = bl(k).y(ib, j) - bl(k).y(ib, 1), dz = bl(k).z(ib, j) - bl(k).z(ib, 1);
        for (int i = a; i <= b; ++i) {
          const Vec3 p = line(i);
          bw(k).x(i, j) = x0 + s(i) * (x1_fixed - x0);
          bw(k).y(i, j) = p.y + dy;
          bw(k).z(i, j) = p.z + dz;
        }
      }
  };

  if (!in_line) {
    stretch(lst, last);
    rows_toward(lst, last, line(last).x, true, 0.0f);
  } else {
    const FoilView rd = foil_view(t, kRudrFoil);
    if (lst < rdle) {
      stretch(lst, rdle);
      rows_toward(lst, rdle - 1, rd.le(n.jokl).x, true, 0.0f);
    }
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= jb; ++j) {
        const float dy = bl(k).y(ib, j) - bl(k).y(ib, 1), dz = bl(k).z(ib, j) - bl(k).z(ib, 1);
        for (int i = std::max(lst, rdle); i <= rdte; ++i) {
          const Vec3 p = rd.at(k, i - rdle + 1, n.jokl);
          bw(k).x(i, j) = p.x;
          bw(k).y(i, j) = p.y + dy;
          bw(k).z(i, j) = p.z + dz;
        }
      }
    if (rdte < last) {
      stretch(rdte, last);
      rows_toward(rdte + 1, last, line(last).x, false, rd.te(n.jokl).x);
    }
  }
  w.cant(0.0f);

  // The bulb wakes exist with a base, or when no two neighbouring tail
  // points of a patch coincide.
  l.lblwk = true;
  if (l.lbase) return;
  const float tol = 1.0e-6f * t.rconst.xlboat;
  const int top = n.jobls(1);
  for (int k = 1; k <= 2; ++k)
    for (int j = 1; j <= jb - 1; ++j) {
      if (j == top) continue;
      const Vec3 a{bl(k).x(ib, j), bl(k).y(ib, j), bl(k).z(ib, j)};
      const Vec3 b{bl(k).x(ib, j + 1), bl(k).y(ib, j + 1), bl(k).z(ib, j + 1)};
      if (shared::distance(a, b) < tol) l.lblwk = false;
    }
}

}  // namespace tornev::trailing
