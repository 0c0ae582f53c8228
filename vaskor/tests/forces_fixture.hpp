// A solver State for the force tests: the panel geometry of a list of
// networks (through the geometry phase), the tables that the force phases
// read (neighbours, coplanar couplings, shedding panels, stencils, both
// solutions) and the post-processing arrays, allocated in their module
// shapes. A test sets the velocities and strengths it needs and runs
// poster or wakint on it.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "geometry_fixture.hpp"
#include "phases.hpp"

// Own namespace: inline names of test headers must not meet another's.
namespace vaskor::test::forcefix {

struct ForcesModel : geomfix::PanelModel {
  explicit ForcesModel(const std::vector<Network>& networks) : PanelModel(networks) {
    auto& n = s.nets;
    n.nbod = n.nfsf + n.ncfg;
    n.mxcol = 0;
    for (int m = 1; m <= n.nnet; ++m) n.mxcol = std::max(n.mxcol, n.ncol(m));
    s.const_.rff = 5.0f;
    s.const_.twopi = 2.0f * s.const_.pi;
    s.case_.sref = s.case_.cref = s.case_.bref = 1.0f;
    s.case_.grav = 32.174f;
    panels(s);
    allocate(networks);
    set_post(s);
    out.str("");
  }

  int panel(int m, int i, int j) const { return s.nets.ipan(m) + (i - 1) + (j - 1) * s.nets.nrow(m); }

  // The first-solution velocity of every panel of network m, and the same
  // for the second solution.
  using Velocity = std::function<std::array<float, 3>(int k)>;
  void velocity1(int m, const Velocity& v) {
    for (int k = s.nets.ipan(m); k <= s.nets.lpan(m); ++k) {
      const auto u = v(k);
      s.pqnvel.u1u(k) = u[0];
      s.pqnvel.v1u(k) = u[1];
      s.pqnvel.w1u(k) = u[2];
    }
  }

  // Runs a phase and returns its output.
  std::string run(void (*phase)(State&)) {
    out.str("");
    phase(s);
    s.out.flush();
    return out.str();
  }

 private:
  void allocate(const std::vector<Network>& networks) {
    const int nsing = s.nets.nsing, nnet = s.nets.nnet;
    auto& n = s.nets;
    n.komp.allocate(nnet);
    s.print.juvwp.allocate(nnet);
    s.print.nspan.allocate(nnet);
    for (int m = 1; m <= nnet; ++m) {
      n.komp(m) = networks[m - 1].komp;
      s.print.juvwp(m) = networks[m - 1].juvw;
      s.print.nspan(m) = networks[m - 1].span;
    }
    s.bc.vnrm.allocate(nsing);
    s.bc.mxcolw = std::max(1, n.mxcol);
    s.bc.kwpu.allocate(s.bc.mxcolw, nnet);
    s.bc.kwpl.allocate(s.bc.mxcolw, nnet);
    for (auto* a : {&s.sing.dub1, &s.sing.dub2, &s.sing.sig1, &s.sing.sig2}) a->allocate(nsing);
    s.sing.dub2e.allocate(nsing, 4);
    auto& v = s.pqnvel;
    for (auto* a : {&v.axn, &v.ayn, &v.azn, &v.u1u, &v.v1u, &v.w1u, &v.u2u, &v.v2u, &v.w2u})
      a->allocate(nsing);
    s.ddpq.ndbmax = 4;
    for (StencilSet* d : {&s.ddpq.p, &s.ddpq.q}) {
      d->ndb.allocate(nsing);
      d->kdb.allocate(4, nsing);
      for (auto* a : {&d->dbx, &d->dby, &d->dbz}) a->allocate(4, nsing);
    }
    for (auto* a : {&s.tvbc.kpedgp, &s.tvbc.nsedgp, &s.tvbc.kpedgq, &s.tvbc.nsedgq}) a->allocate(nsing);
    auto& b = s.nabors;
    for (auto* a : {&b.nvlpan, &b.nvlsid, &b.ngppan, &b.ngpsid}) a->allocate(nsing, 4);
    auto& d = s.pdub;
    d.npdmax = 3;
    d.npd.allocate(nsing);
    d.kpd.allocate(3, nsing);
    d.wpd.allocate(3, nsing);
    for (int k = 1; k <= nsing; ++k) {
      d.npd(k) = 1;
      d.kpd(1, k) = k;
      d.wpd(1, k) = s.const_.fourpi;
    }
    for (int k = 1; k <= s.nets.kpfs; ++k) {
      s.pans.ennxsm(k) = s.pans.ant(k, 1, 3);
      s.pans.ennysm(k) = s.pans.ant(k, 2, 3);
      s.pans.ennzsm(k) = s.pans.ant(k, 3, 3);
    }
  }
};

}  // namespace vaskor::test::forcefix
