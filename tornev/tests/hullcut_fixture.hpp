// Hulls to float: small analytic hull databases held in arrays of their
// own for the plane cut and the rebuild, and a preprocessor state that has
// read a hull (and the sample yacht's rudders) from generated network
// files and placed the hull database at a trial attitude, as the attitude
// placement leaves it for the floating.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "boats/network.hpp"
#include "boats/wigley.hpp"
#include "boats/yacht.hpp"
#include "floating/hullcut/hullcut.hpp"
#include "networks_fixture.hpp"
#include "floating/hullcut/regrid.hpp"
#include "shared/attitude.hpp"
#include "shared/surface.hpp"

namespace tornev::test {

// A box hull with a wedge bow: length 10, beam 2, deck edge at y = -0.5,
// flat bottom at y = 0.5, the half-breadth growing linearly from 0 at the
// bow to 1 at x = bow_length; vertical sides, a flat bottom to the keel
// line and an open transom at x = 10. j runs from the starboard deck edge
// (z > 0) over the keel to the port deck edge.
inline boats::Network box_wedge(int imax = 21, int jmax = 21, double bow_length = 2.0) {
  boats::Network n("box with a wedge bow", imax, jmax);
  n.freeboard = 1;
  const int jc = (jmax + 1) / 2, side = (jc - 1) / 2;
  for (int i = 1; i <= imax; ++i) {
    const double x = 10.0 * (i - 1) / (imax - 1);
    const double b = std::min(x / bow_length, 1.0);
    for (int j = 1; j <= jc; ++j) {
      boats::Vec3 p;
      if (j <= side + 1)
        p = {x, -0.5 + 1.0 * (j - 1) / side, b};
      else
        p = {x, 0.5, b * (1.0 - static_cast<double>(j - 1 - side) / (jc - 1 - side))};
      if (j == jc) p.z = 0.0;
      n.set(i, j, p);
      n.set(i, jmax + 1 - j, {p.x, p.y, 0.0 - p.z});
    }
  }
  return n;
}

// A set of cuts in arrays of their own.
struct OwnedCuts {
  shared::Array<float, 2> x, y, z, s, xsi, eta;
  shared::Array<std::int32_t, 1> n;
  shared::Array<float, 2> ends;  // (count, 12)
  shared::Array<float, 2> list;  // (idc, 6)

  OwnedCuts(int idc, int count) {
    for (auto* a : {&x, &y, &z, &s, &xsi, &eta}) a->allocate(idc, count);
    n.allocate(count);
    ends.allocate(count, 12);
    list.allocate(std::max(idc, 1), 6);
  }
  CutSet set() { return {x.view(), y.view(), z.view(), s.view(), xsi.view(), eta.view(), n.view()}; }
  CutEnds end_points() {
    auto e = [&](int k) { return Reals1(ends.at(1, k), ends.extent(1)); };
    return {e(1), e(2), e(3), e(4), e(5), e(6), e(7), e(8), e(9), e(10), e(11), e(12)};
  }
  CutList work() {
    auto l = [&](int k) { return Reals1(list.at(1, k), list.extent(1)); };
    return {l(1), l(2), l(3), l(4), l(5), l(6)};
  }
  // The cuts as the slices of iohl hull i-lines of each side.
  HullSlices slices(int iohl) {
    HullSlices h;
    h.cuts = set();
    h.ends = end_points();
    h.iohl = iohl;
    return h;
  }
};

// A network's points as a hull database.
inline HullDatabase database(const boats::Network& n) { return n.grid(); }

// The hull's lower surface y at the plan position (x, z) near its keel
// line: along the girth of the two stations around x, from the keel line
// out to |z|, and between the two stations in x.
inline float bottom_y(HullDatabase h, float x, float z) {
  const int jc = (h.jmax + 1) / 2;
  int i = 1;
  while (i < h.imax - 1 && h.x(i + 1, jc) < x) ++i;
  auto section = [&](int ii) {
    const int step = z >= 0.0f ? -1 : 1;
    int j = jc;
    while (j + step >= 1 && j + step <= h.jmax && std::fabs(h.z(ii, j + step)) < std::fabs(z)) j += step;
    const int k = std::clamp(j + step, 1, h.jmax);
    const float z0 = std::fabs(h.z(ii, j)), z1 = std::fabs(h.z(ii, k));
    const float f = z1 != z0 ? (std::fabs(z) - z0) / (z1 - z0) : 0.0f;
    return h.y(ii, j) + f * (h.y(ii, k) - h.y(ii, j));
  };
  const float x0 = h.x(i, jc), x1 = h.x(i + 1, jc);
  const float f = x1 != x0 ? std::clamp((x - x0) / (x1 - x0), 0.0f, 1.0f) : 0.0f;
  return section(i) + f * (section(i + 1) - section(i));
}

// A preprocessor state with a hull read from its network file and the
// hull database placed at an attitude, and optionally the sample yacht's
// rudders with their faces split and root lines on the hull.
struct Floating : Fixture {
  shared::Attitude attitude;
  bool rudders = false;

  // The hull's network and the hull grid's count in i.
  void hull(const boats::Network& n, int iohl) {
    network(kHull, n);
    t.isizes.iohl = iohl;
    t.isizes.johl = 11;
  }
  void yacht_rudders(const boats::Yacht& y) {
    for (const auto& f : y.files) {
      if (f.name == "yacht.rudr") network(kRudr, f.network);
      if (f.name == "yacht.frud") network(kFrud, f.network);
    }
    ISizes& s = t.isizes;
    s.iord = 9, s.jord = 7, s.iofr = 7, s.jofr = 5;
    rudders = true;
  }

  // The layout, the reading and the placement; the clustering and curve
  // parameters as the deck's defaults leave them.
  void float_at(const shared::Attitude& a) {
    read();
    const float even = 1.0f / static_cast<float>(t.isizes.iohl - 1);
    t.rclust.dsihl(1, 1) = t.rclust.dsihl(2, 1) = even;
    t.rcurve(1) = t.rcurve(2) = 1.0f;
    place(a);
  }

  shared::Grid placed(Pointer x, Pointer y, Pointer z, int ni, int nj) {
    return {t.reals(x.side(1), ni, nj), t.reals(y.side(1), ni, nj), t.reals(z.side(1), ni, nj), ni, nj};
  }
  void transform(shared::Grid g) const {
    shared::heels(attitude, g);
    shared::trims(attitude, g);
    shared::sinks(attitude, g);
  }

  void place(const shared::Attitude& a) {
    attitude = a;
    const auto& s = t.isizes;
    shared::Grid rest = placed(ptr::mxihdb, ptr::myihdb, ptr::mzihdb, s.iihl, s.jihl);
    shared::Grid now = placed(ptr::mxchdb, ptr::mychdb, ptr::mzchdb, s.iihl, s.jihl);
    for (int j = 1; j <= s.jihl; ++j)
      for (int i = 1; i <= s.iihl; ++i)
        now.x(i, j) = rest.x(i, j), now.y(i, j) = rest.y(i, j), now.z(i, j) = rest.z(i, j);
    transform(now);
    if (rudders) {
      place_rudder(ptr::mxirdb, ptr::myirdb, ptr::mzirdb, rudder_root(t), s.iird, s.jird, t.isizes.nrcut, rest);
      place_rudder(ptr::mxifdb, ptr::myifdb, ptr::mzifdb, forward_rudder_root(t), s.iifr, s.jifr,
                   t.isizes.nfcut, rest);
    }
  }

  // The two faces of a rudder from its database, both at the attitude, and
  // the root line of each face where its chordwise stations meet the
  // hull's bottom, with the chordwise station as its third value.
  void place_rudder(Pointer dx, Pointer dy, Pointer dz, const RudderRoot& r, int ii, int ji,
                    shared::Small<std::int32_t, 2>& nroot, HullDatabase rest) {
    shared::Grid db = placed(dx, dy, dz, ii, ji);
    const int nh = (ii + 1) / 2;
    for (int f = 1; f <= 2; ++f) {
      nroot(f) = nh;
      for (int i = 1; i <= nh; ++i) {
        const int id = f == 1 ? nh + 1 - i : nh - 1 + i;
        for (int j = 1; j <= ji; ++j) r.x(i, j, f) = db.x(id, j), r.y(i, j, f) = db.y(id, j), r.z(i, j, f) = db.z(id, j);
        int j = 2;
        while (j < ji && db.y(id, j) < bottom_y(rest, db.x(id, j), db.z(id, j))) ++j;
        const float y0 = db.y(id, j - 1) - bottom_y(rest, db.x(id, j - 1), db.z(id, j - 1));
        const float y1 = db.y(id, j) - bottom_y(rest, db.x(id, j), db.z(id, j));
        const float u = y1 != y0 ? -y0 / (y1 - y0) : 0.0f;
        r.rx(i, f) = db.x(id, j - 1) + u * (db.x(id, j) - db.x(id, j - 1));
        r.ry(i, f) = db.y(id, j - 1) + u * (db.y(id, j) - db.y(id, j - 1));
        r.rz(i, f) = db.z(id, j - 1) + u * (db.z(id, j) - db.z(id, j - 1));
        r.v1(i, f) = r.v2(i, f) = 0.0f;
        r.v3(i, f) = static_cast<float>(i);
      }
      shared::Grid face{Reals2(r.x.at(1, 1, f), nh, ji), Reals2(r.y.at(1, 1, f), nh, ji),
                        Reals2(r.z.at(1, 1, f), nh, ji), nh, ji};
      transform(face);
      shared::Grid root{Reals2(r.rx.at(1, f), nh, 1), Reals2(r.ry.at(1, f), nh, 1), Reals2(r.rz.at(1, f), nh, 1), nh,
                        1};
      transform(root);
    }
  }

  HullDatabase db() { return placed_hull(t); }
  Reals2 per_side(Pointer p) { return t.reals(p.side(1), t.isizes.iohl, 2); }
  Waterline waterline() {
    return {per_side(ptr::mxwl), per_side(ptr::mywl), per_side(ptr::mzwl),
            per_side(ptr::mswl), per_side(ptr::mxswl), per_side(ptr::metwl)};
  }
  // The final waterline cut of side s as hfloat copies it.
  Reals2 final_cut(Pointer p) { return t.reals(p.side(1), t.isizes.idcuts, 2); }
};

// The floating's steps up to the re-gridding, with their arrays in the
// test's hands: the slices of every hull i-line and side at the cut levels
// pnhl, rebuilt per side, and a re-gridding over them that the test drives
// step by step or runs whole.
struct RegridCase {
  Floating& f;
  int iohl;
  OwnedCuts cuts;
  shared::Array<float, 2> pnhl, splace, srelax, sreq, snorm;
  std::unique_ptr<Regrid> regrid;

  explicit RegridCase(Floating& fl)
      : f(fl), iohl(fl.t.isizes.iohl), cuts(fl.t.isizes.idcuts, 2 * fl.t.isizes.iohl) {
    for (auto* a : {&pnhl, &splace, &srelax, &sreq, &snorm}) a->allocate(iohl, 2);
  }
  HullSlices slices() { return cuts.slices(iohl); }
  // The cut at pnhl and the rebuild, then the re-gridding set up.
  void cut() {
    const HullSlices h = slices();
    ASSERT_EQ(tornev::slices(f.t, f.db(), std::span<const float>(pnhl.data(), static_cast<std::size_t>(2 * iohl)),
                             h.cuts, h.ends),
              Step::done)
        << f.output();
    ASSERT_EQ(hcutps(f.t, h, cuts.work()), Step::done);
    regrid = std::make_unique<Regrid>(
        f.t, RegridArrays{f.db(), pnhl.view(), h, f.waterline(), splace.view(), srelax.view(), sreq.view(),
                          snorm.view(), cuts.work()});
  }
};

}  // namespace tornev::test
