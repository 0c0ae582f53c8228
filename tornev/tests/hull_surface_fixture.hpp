// Hull databases and patches on them for the tests of the hull relaxation,
// in arrays of their own: a database over both halves (j from the
// starboard waterline over the keel line to the port waterline) with the
// search arrays that the run builds for it, a plane or a half cylinder;
// the two patches of a hull grid on it from their edges' surface
// parameters, filled algebraically; and everything the relaxation works
// on.
#pragma once

#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "surface/hull_paneling/hull_paneling.hpp"
#include "floating/networks/networks.hpp"
#include "shared/surface.hpp"
#include "state.hpp"

namespace tornev::test {

using hullpanel::Vec3;

// A state for the routines that print or fail a case.
struct Printing {
  std::istringstream deck;
  std::ostringstream out;
  std::unique_ptr<State> state = std::make_unique<State>(deck, out);
  State& t = *state;
  Printing() { t.charvs.casnam.assign("case1"); }
  std::string printed() {
    t.out.flush();
    return out.str();
  }
};

// A hull database of ni by nj points, (nj + 1)/2 the keel line, and its
// search arrays, open at its bow line.
struct Database {
  int ni, nj;
  shared::Array<float, 2> x, y, z, snx, sny, snz, dsn, dis;
  shared::Array<float, 2> xc, yc, zc, xn, yn, zn, area;
  shared::Array<std::int32_t, 2> links[8], visited;

  Database(int ni_, int nj_, const std::function<Vec3(int, int)>& at) : ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z, &snx, &sny, &snz, &dsn, &dis}) a->allocate(ni, nj);
    for (auto* a : {&xc, &yc, &zc, &xn, &yn, &zn, &area}) a->allocate(ni - 1, nj - 1);
    for (auto& a : links) a.allocate(ni - 1, nj - 1);
    visited.allocate(ni - 1, nj - 1);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        const Vec3 p = at(i, j);
        x(i, j) = p.x, y(i, j) = p.y, z(i, j) = p.z;
      }
    Printing p;
    HullSearch h{grid(), snx.view(), sny.view(), snz.view(), dsn.view(),
                 links[0].view(), links[1].view(), links[2].view(), links[3].view(),
                 links[4].view(), links[5].view(), links[6].view(), links[7].view(),
                 {xc.view(), yc.view(), zc.view(), xn.view(), yn.view(), zn.view(), area.view()}};
    loadh1(p.t, h);
    // The search closes a hull's bow line, where the two halves meet:
    // these surfaces stay open there, their bow line as given with the
    // normals of the next line aft.
    for (int j = 1; j <= nj; ++j) {
      const Vec3 q = at(1, j);
      x(1, j) = q.x, y(1, j) = q.y, z(1, j) = q.z;
      snx(1, j) = snx(2, j), sny(1, j) = sny(2, j), snz(1, j) = snz(2, j);
    }
  }
  shared::Grid grid() { return {x.view(), y.view(), z.view(), ni, nj}; }
  hullpanel::HullSurface surface() {
    return {grid(),          snx.view(),      sny.view(),      snz.view(),      dsn.view(),
            dis.view(),      visited.view(),  xc.view(),       yc.view(),       zc.view(),
            links[0].view(), links[1].view(), links[2].view(), links[3].view(), links[4].view(),
            links[5].view(), links[6].view(), links[7].view()};
  }
  int keel() const { return (nj + 1) / 2; }
};

// The plane y = 0 with unit spacing: x = i - 1, z = keel - j, so that the
// starboard half (j up to the keel line) has z >= 0.
inline Database plane(int ni, int nj) {
  const int jc = (nj + 1) / 2;
  return Database(ni, nj, [=](int i, int j) { return Vec3{static_cast<float>(i - 1), 0.0f, static_cast<float>(jc - j)}; });
}

// A half cylinder of radius r along x below the waterline y = 0 (y down):
// the starboard waterline at j = 1, the keel line (y = r) at the middle.
inline Database cylinder(int ni, int nj, float r, float length) {
  const int jc = (nj + 1) / 2;
  return Database(ni, nj, [=](int i, int j) {
    const float phi = 1.5707964f * static_cast<float>(jc - j) / static_cast<float>(jc - 1);
    return Vec3{length * static_cast<float>(i - 1) / static_cast<float>(ni - 1), r * std::cos(phi), r * std::sin(phi)};
  });
}

// Both patches of a hull grid, ni by nj points per side.
struct OwnedPatches {
  int ni, nj;
  shared::Array<float, 3> x, y, z, u, v;

  OwnedPatches(int ni_, int nj_) : ni(ni_), nj(nj_) {
    for (auto* a : {&x, &y, &z, &u, &v}) a->allocate(ni, nj, 2);
  }
  hullpanel::Patches patches() { return {x.view(), y.view(), z.view(), u.view(), v.view(), ni, nj}; }
  // The starboard patch's edge parameters from uv(i, j) (called for the
  // edge points only), the port patch's their mirror across the keel line,
  // the interiors filled algebraically on the database.
  void fill(Database& db, const std::function<std::pair<float, float>(int, int)>& uv) {
    const float mirror = static_cast<float>(db.nj + 1);
    for (int j = 1; j <= nj; ++j)
      for (int i = 1; i <= ni; ++i) {
        if (i != 1 && i != ni && j != 1 && j != nj) continue;
        const auto [uu, vv] = uv(i, j);
        u(i, j, 2) = uu, v(i, j, 2) = vv;
        u(i, j, 1) = uu, v(i, j, 1) = mirror - vv;
      }
    shared::Array<float, 2> s, t;
    s.allocate(ni, 2), t.allocate(nj, 2);
    const hullpanel::Patches p = patches();
    for (int side = 1; side <= 2; ++side) shared::partfi(db.grid(), p.uv(side), p.grid(side), {s.view(), t.view()});
  }
};

// The arrays of the relaxation of both patches.
struct OwnedRelaxation {
  shared::Array<float, 3> phi, psi, phi0, psi0, s, angi, deli, phii, psii, t, angj, delj, phij, psij, dsgi, dsgj;
  shared::Array<float, 2> dxi, dyi, dzi, dxj, dyj, dzj, xt, yt, zt;
  shared::Array<std::int32_t, 2> kproj;
  hullpanel::Relaxation r;

  OwnedRelaxation(Database& db, OwnedPatches& p, float xlboat) {
    const int ni = p.ni, nj = p.nj, m = std::max(ni, nj);
    for (auto* a : {&phi, &psi, &phi0, &psi0}) a->allocate(ni, nj, 2);
    for (auto* a : {&s, &angi, &deli, &phii, &psii, &dsgi}) a->allocate(ni, 2, 2);
    for (auto* a : {&t, &angj, &delj, &phij, &psij, &dsgj}) a->allocate(nj, 2, 2);
    for (auto* a : {&dxi, &dyi, &dzi, &dxj, &dyj, &dzj}) a->allocate(m, 2);
    for (auto* a : {&xt, &yt, &zt}) a->allocate(ni, nj);
    kproj.allocate(ni, nj);
    r.hull = db.surface();
    r.patch = p.patches();
    r.phi = phi.view(), r.psi = psi.view(), r.phi0 = phi0.view(), r.psi0 = psi0.view();
    r.s = s.view(), r.angi = angi.view(), r.deli = deli.view(), r.phii = phii.view(), r.psii = psii.view();
    r.t = t.view(), r.angj = angj.view(), r.delj = delj.view(), r.phij = phij.view(), r.psij = psij.view();
    r.dsgi = dsgi.view(), r.dsgj = dsgj.view();
    r.dxi = dxi.view(), r.dyi = dyi.view(), r.dzi = dzi.view();
    r.dxj = dxj.view(), r.dyj = dyj.view(), r.dzj = dzj.view();
    r.xt = xt.view(), r.yt = yt.view(), r.zt = zt.view();
    r.kproj = kproj.view();
    r.xlboat = xlboat;
  }
};

}  // namespace tornev::test
