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
#include "appendages/wakes/wakes.hpp"
#include "work/grids.hpp"

namespace tornev::trailing {

namespace {

// The bulb wakes at work: the bulb's grid in wake axes and its wakes on
// both sides, the reference line and its stream parameter.
struct BulbWakes {
  Builder& w;
  State& t;
  int ib, jb, rows, lst, last, rdle, rdte, jk;
  bool rudder_behind;  // behind a rudder in line with keel and bulb that spans the keel
  Small<shared::Grid, 2> bl{}, bw{};
  Line bwb{};
  shared::ConstGrid kw{}, rw{};
  View1<float> s{};

  // The grids of both sides, the bulb wakes cleared; the wakes the
  // reference line follows.
  void grids() {
    for (int k = 1; k <= 2; ++k) {
      bl(k) = side_grid(t, kBulbBody.grid.wake, k, ib, jb);
      bw(k) = side_grid(t, kBulbBody.wake, k, rows, jb);
      for (int j = 1; j <= jb; ++j)
        for (int i = 1; i <= rows; ++i) bw(k).x(i, j) = bw(k).y(i, j) = bw(k).z(i, j) = 0.0f;
    }
    bwb = bulb_baseline(t);
    const ISizes& n = t.isizes;
    if (t.logics.lkeel) kw = side_grid(t, kKeelFoil.wake, 1, n.ikwbmx, n.jofrklrd);
    if (rudder_behind) rw = side_grid(t, kRudrFoil.wake, 1, n.ikwbmx, n.jofrklrd);
  }
  Vec3 line(int i) const {
    if (rudder_behind && i >= rdte) return {rw.x(i, jk), rw.y(i, jk), rw.z(i, jk)};
    if (t.logics.lkeel) return {kw.x(i, jk), kw.y(i, jk), kw.z(i, jk)};
    return bwb.at(i);
  }

  // The stream parameter over rows a..b of the reference line: the share
  // of its x-distance from row a.
  void stretch(int a, int b) {
    for (int i = a; i <= b; ++i) s(i) = line(i).x - line(a).x;
    w.divisor(s(b), "reference line x equal at rows " + std::to_string(a) + " and " + std::to_string(b));
    shared::arcn(std::span<float>(s.at(a), static_cast<std::size_t>(b - a + 1)));
  }

  // Rows a..b of every column of both sides, x from the column's own start
  // x0 (its tail point's, or x0_fixed) toward x1, y and z on the reference
  // line with the column's tail offset.
  void rows_toward(int a, int b, float x1_fixed, bool from_tail, float x0_fixed) {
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
  }

  // In line with the rudder: to its leading edge, on its faces along its
  // chord with the columns' tail offsets, then from its trailing edge.
  void past_rudder(const FoilView& rd) {
    if (lst < rdle) {
      stretch(lst, rdle);
      rows_toward(lst, rdle - 1, rd.le(jk).x, true, 0.0f);
    }
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= jb; ++j) {
        const float dy = bl(k).y(ib, j) - bl(k).y(ib, 1), dz = bl(k).z(ib, j) - bl(k).z(ib, 1);
        for (int i = std::max(lst, rdle); i <= rdte; ++i) {
          const Vec3 p = rd.at(k, i - rdle + 1, jk);
          bw(k).x(i, j) = p.x;
          bw(k).y(i, j) = p.y + dy;
          bw(k).z(i, j) = p.z + dz;
        }
      }
    if (rdte < last) {
      stretch(rdte, last);
      rows_toward(rdte + 1, last, line(last).x, false, rd.te(jk).x);
    }
  }

  // The bulb wakes exist with a base, or when no two neighbouring tail
  // points of a patch coincide.
  bool exist() const {
    if (t.logics.lbase) return true;
    const float tol = 1.0e-6f * t.rconst.xlboat;
    const int top = t.isizes.jobls(1);
    bool open = true;
    for (int k = 1; k <= 2; ++k)
      for (int j = 1; j <= jb - 1; ++j) {
        if (j == top) continue;
        const Vec3 a{bl(k).x(ib, j), bl(k).y(ib, j), bl(k).z(ib, j)};
        const Vec3 b{bl(k).x(ib, j + 1), bl(k).y(ib, j + 1), bl(k).z(ib, j + 1)};
        if (shared::distance(a, b) < tol) open = false;
      }
    return open;
  }
};

}  // namespace

void wakebulb(Job& job) {
  State& t = job.t;
  const IConst& c = t.iconst;
  const ISizes& n = t.isizes;
  Logics& l = t.logics;
  Builder w(job, "wakebulb", "wakebulb: bulb wakes to downstream", 0.0f);
  l.lbulb = l.lbulbi;
  job.maps.lbulb = l.lbulbi;

  BulbWakes b{.w = w, .t = t, .ib = n.iobl, .jb = n.jobl, .rows = n.ibwbmx, .lst = c.ibwblst, .last = n.nbwb,
              .rdle = c.ibwbrdle, .rdte = c.ibwbrdte, .jk = n.jokl,
              .rudder_behind = l.lkeel && l.lklrdb && n.jord >= n.jokl};
  b.grids();
  Scratch sc(t);
  b.s = sc.reals(b.rows);
  sc.check("create bulb wake networks");
  if (l.lklrdb && n.jord >= n.jokl && b.lst < b.rdte) {
    b.past_rudder(foil_view(t, kRudrFoil));
  } else {
    b.stretch(b.lst, b.last);
    b.rows_toward(b.lst, b.last, b.line(b.last).x, true, 0.0f);
  }
  w.cant(0.0f);
  l.lblwk = true;
  if (!b.exist()) l.lblwk = false;
}

}  // namespace tornev::trailing
