// A solver State for the result-output tests: the panel geometry of a list
// of networks (through the geometry phase), the neighbour, wake-jump and
// transverse-edge tables, both solutions and the post-processing arrays,
// allocated in their module shapes and filled by the test.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry_fixture.hpp"
#include "phases.hpp"

// Own namespace: inline names of test headers must not meet another's.
namespace vaskor::test::outfix {

struct OutputModel : geomfix::PanelModel {
  explicit OutputModel(const std::vector<Network>& networks) : PanelModel(networks) {
    auto& n = s.nets;
    n.nbod = n.nfsf + n.ncfg;
    n.mxcol = 0;
    for (int m = 1; m <= n.nnet; ++m) n.mxcol = std::max(n.mxcol, n.ncol(m));
    s.const_.rff = 5.0f;
    s.const_.twopi = 2.0f * s.const_.pi;
    panels(s);
    allocate();
    side_lengths();
  }

  // Neighbours inside every body network: side 1 faces (i, j-1), side 2
  // (i+1, j), side 3 (i, j+1), side 4 (i-1, j).
  void link_inside() {
    const auto& n = s.nets;
    for (int m = 1; m <= n.nbod; ++m)
      for (int j = 1; j <= n.ncol(m); ++j)
        for (int i = 1; i <= n.nrow(m); ++i) {
          const int k = panel(m, i, j);
          if (j > 1) link(k, 1, panel(m, i, j - 1), 3);
          if (i < n.nrow(m)) link(k, 2, panel(m, i + 1, j), 4);
          if (j < n.ncol(m)) link(k, 3, panel(m, i, j + 1), 1);
          if (i > 1) link(k, 4, panel(m, i - 1, j), 2);
        }
  }

  int panel(int m, int i, int j) const { return s.nets.ipan(m) + (i - 1) + (j - 1) * s.nets.nrow(m); }

  // Neighbour p across side `side` of panel k, matched by p's side t.
  void link(int k, int side, int p, int t) {
    s.nabors.nvlpan(k, side) = p;
    s.nabors.nvlsid(k, side) = t;
  }
  // The same in both directions.
  void join(int k, int side, int p, int t) {
    link(k, side, p, t);
    link(p, t, k, side);
  }

  // One wake-jump entry on side `side` of panel k.
  void jump(int k, int side, int from, float weight) {
    auto& w = s.wakjmp;
    const int m = ++w.nwj(k, side);
    w.kwj(m, k, side) = from;
    w.wwj(m, k, side) = weight;
  }

  // A field over the control points, for one panel-centre array.
  using Field = std::function<float(float x, float y, float z)>;
  void fill(R1& a, const Field& f) {
    for (int k = 1; k <= s.nets.nsing; ++k) a(k) = f(s.pans.xc(k), s.pans.yc(k), s.pans.zc(k));
  }
  // All six quantities of the final solution from six fields.
  void fill_solution2(const std::vector<Field>& f) {
    fill(s.sing.dub2, f[0]);
    fill(s.sing.sig2, f[1]);
    fill(s.pqnvel.u2u, f[2]);
    fill(s.pqnvel.v2u, f[3]);
    fill(s.pqnvel.w2u, f[4]);
    fill(s.post.cp2u, f[5]);
  }

 private:
  // The side lengths that the scan fills before its first point, for tests
  // that call the point velocity directly.
  void side_lengths() {
    for (int k = 1; k <= s.nets.kpan; ++k)
      for (int e = 1; e <= 4; ++e) {
        const int f = e % 4 + 1;
        s.post.side(k, e) = std::hypot(s.pans.xe(k, f) - s.pans.xe(k, e), s.pans.ye(k, f) - s.pans.ye(k, e));
      }
  }

  void allocate() {
    const int nsing = s.nets.nsing, kpan = s.nets.kpan, nnet = s.nets.nnet;
    for (auto* a : {&s.nabors.nvlpan, &s.nabors.nvlsid, &s.wakjmp.nwj}) a->allocate(nsing, 4);
    s.wakjmp.nwjmax = 6;
    s.wakjmp.kwj.allocate(6, nsing, 4);
    s.wakjmp.wwj.allocate(6, nsing, 4);
    s.tvbc.edgison.allocate(nsing, 4);
    s.tvbc.wtsum.allocate(nsing, 4);
    for (auto* a : {&s.sing.dub1, &s.sing.dub2, &s.sing.sig1, &s.sing.sig2}) a->allocate(nsing);
    auto& v = s.pqnvel;
    for (auto* a : {&v.u1u, &v.v1u, &v.w1u, &v.u2u, &v.v2u, &v.w2u}) a->allocate(nsing);
    auto& o = s.post;
    for (auto* a : {&o.cp1u, &o.cp2u}) a->allocate(nsing);
    for (auto* a : {&o.dbc, &o.sgc, &o.uuc, &o.vuc, &o.wuc, &o.puc}) a->allocate(nsing, 4);
    o.side.allocate(kpan, 4);
    s.bc.mxcolw = std::max(1, s.nets.mxcol);
    s.bc.kwpu.allocate(s.bc.mxcolw, nnet);
    s.bc.kwpl.allocate(s.bc.mxcolw, nnet);
  }
};

// A flat network in the plane y = 0 of ni by nj points: x = dx*(i-1) +
// shear*(j-1), z = dz*(j-1), shifted by (x0, z0).
inline Network flat(int ntype, const std::string& name, int ni, int nj, double dx = 1.0,
                    double dz = 1.0, double shear = 0.0, double x0 = 0.0, double z0 = 0.0) {
  return grid(ntype, name, ni, nj, [=](int i, int j) {
    return Point{x0 + dx * (i - 1) + shear * (j - 1), 0.0, z0 + dz * (j - 1)};
  });
}

}  // namespace vaskor::test::outfix
