// A solver State for the panel-geometry tests: the network table and the
// panel corners of a list of networks, with the arrays that the geometry
// phases read and write allocated in the shapes of the storage groups, so
// that a phase runs on it directly without the input reader.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "phases.hpp"
#include "shared/stop.hpp"
#include "state.hpp"
#include "support/deck.hpp"

// Own namespace: inline names of test headers must not meet another's.
namespace vaskor::test::geomfix {

struct PanelModel {
  using Record = std::vector<double>;

  std::istringstream in;
  std::ostringstream out;
  State s{in, out};

  // Networks in the solver's order: free surface (type 1), configuration
  // (2 to 10), wakes (11, 12). The onset flow is along +x.
  explicit PanelModel(const std::vector<Network>& networks) {
    auto& c = s.const_;
    c.pi = std::acos(-1.0f);
    c.fourpi = 4.0f * c.pi;
    c.eps = 1.0e-6f;
    s.case_.uinf = 1.0f;
    s.case_.xlboat = 1.0f;
    s.bc.limup2 = 5;
    table(networks);
    corners(networks);
    allocate_results();
  }

  std::string text() const { return out.str(); }

  void onset(float u, float v, float w) {
    s.case_.uinf = u;
    s.case_.vinf = v;
    s.case_.winf = w;
  }

  // The user lists, one record per card in field order.
  void damping(const std::vector<Record>& r) {
    auto& i = s.inputs;
    i.nsdmp = fill(r, {&i.npkdmp, &i.i1dmp, &i.i2dmp, &i.j1dmp, &i.j2dmp, &i.kdmpd});
  }
  void normal_velocities(const std::vector<Record>& r) {
    auto& i = s.inputs;
    i.nsvnrm = fill(r, {&i.npvnrm, &i.i1nrm, &i.i2nrm, &i.j1nrm, &i.j2nrm, &i.vnrmd, &i.ivnrmd});
  }
  void total_potentials(const std::vector<Record>& r) {
    auto& i = s.inputs;
    i.nsptot = fill(r, {&i.npptot, &i.i1tot, &i.i2tot, &i.j1tot, &i.j2tot, &i.ptotd});
  }
  void waterline_integrals(const std::vector<Record>& r) {
    auto& i = s.inputs;
    i.nwln =
        fill(r, {&i.ntwls, &i.i1wls, &i.i2wls, &i.j1wls, &i.j2wls, &i.nswls, &i.xwlint, &i.mwltyp});
  }
  void waterline_conditions(const std::vector<Record>& r) {
    auto& i = s.inputs;
    i.ntbc =
        fill(r, {&i.nttbc, &i.i1tbc, &i.i2tbc, &i.j1tbc, &i.j2tbc, &i.nstbc, &i.xwetch, &i.xdrytr});
  }
  void transom_points(const std::vector<Record>& r) {
    auto& i = s.inputs;
    i.ntrn = fill(r, {&i.nttrn, &i.itrn, &i.jtrn, &i.nstrn, &i.xtrnsm, &i.ytrnsm, &i.ztrnsm});
  }
  // Hinge lines: x1 y1 z1 x2 y2 z2 ihtype.
  void hinges(const std::vector<Record>& r) {
    auto& t = s.transp;
    t.nhinge =
        fill(r, {&t.xhnge1, &t.yhnge1, &t.zhnge1, &t.xhnge2, &t.yhnge2, &t.zhnge2, &t.ihtype});
  }

 private:
  // One array of a list: integers or reals.
  struct Field {
    I1* i = nullptr;
    R1* r = nullptr;
    Field(I1* a) : i(a) {}  // NOLINT: implicit on purpose
    Field(R1* a) : r(a) {}  // NOLINT: implicit on purpose
  };

  static int fill(const std::vector<Record>& recs, std::vector<Field> fields) {
    const int n = static_cast<int>(recs.size());
    for (std::size_t f = 0; f < fields.size(); ++f) {
      if (fields[f].i) fields[f].i->allocate(n);
      if (fields[f].r) fields[f].r->allocate(n);
      for (int b = 1; b <= n; ++b) {
        const double v = f < recs[b - 1].size() ? recs[b - 1][f] : 0.0;
        if (fields[f].i) (*fields[f].i)(b) = static_cast<int>(v);
        if (fields[f].r) (*fields[f].r)(b) = static_cast<float>(v);
      }
    }
    return n;
  }

  // First and last network of a kind, 0 and -1 for an empty kind.
  static void kind(int first, int count, int& n1, int& n2) {
    n1 = count > 0 ? first : 0;
    n2 = count > 0 ? first + count - 1 : -1;
  }

  void table(const std::vector<Network>& networks) {
    auto& nt = s.nets;
    nt.nnet = static_cast<int>(networks.size());
    for (auto* a : {&nt.nrow, &nt.ncol, &nt.ipan, &nt.lpan, &s.bc.ntype, &s.print.jcpnt})
      a->allocate(nt.nnet);
    s.netsch.name.allocate(nt.nnet);
    int k = 0, fs = 0, cfg = 0, wk = 0, kpfs = 0, nsing = 0;
    for (int n = 1; n <= nt.nnet; ++n) {
      const Network& w = networks[n - 1];
      nt.nrow(n) = w.ni - 1;
      nt.ncol(n) = w.nj - 1;
      nt.ipan(n) = k + 1;
      k += nt.nrow(n) * nt.ncol(n);
      nt.lpan(n) = k;
      s.bc.ntype(n) = w.ntype;
      s.print.jcpnt(n) = w.jpnt;
      s.netsch.name(n).assign(w.name);
      if (w.ntype == 1) {
        ++fs;
        kpfs = k;
      } else if (w.ntype <= 10) {
        ++cfg;
      } else {
        ++wk;
      }
      if (w.ntype <= 10) nsing = k;
    }
    nt.kpan = k;
    nt.nfsf = fs;
    nt.ncfg = cfg;
    nt.nwake = wk;
    kind(1, fs, nt.nfsf1, nt.nfsf2);
    kind(fs + 1, cfg, nt.ncfg1, nt.ncfg2);
    kind(fs + cfg + 1, wk, nt.nwake1, nt.nwake2);
    nt.kpfs = kpfs;
    nt.nsing = nsing;
    nt.nsing1 = nsing > 0 ? 1 : 0;
    nt.nsing2 = nsing > 0 ? nsing : -1;
  }

  void corners(const std::vector<Network>& networks) {
    auto& p = s.pans;
    for (auto* a : {&p.x, &p.y, &p.z}) a->allocate(s.nets.kpan, 4);
    const int di[4] = {0, 1, 1, 0}, dj[4] = {0, 0, 1, 1};
    for (int n = 1; n <= s.nets.nnet; ++n) {
      Network w = networks[n - 1];
      for (int j = 1; j < w.nj; ++j)
        for (int i = 1; i < w.ni; ++i) {
          const int k = s.nets.ipan(n) + (i - 1) + (j - 1) * (w.ni - 1);
          for (int c = 0; c < 4; ++c) {
            const Point q = w.at(i + di[c], j + dj[c]);
            p.x(k, c + 1) = static_cast<float>(q.x);
            p.y(k, c + 1) = static_cast<float>(q.y);
            p.z(k, c + 1) = static_cast<float>(q.z);
          }
        }
    }
  }

  void allocate_results() {
    const int kpan = s.nets.kpan, kpfs = s.nets.kpfs, nsing = s.nets.nsing;
    auto& p = s.pans;
    for (auto* a : {&p.xc, &p.yc, &p.zc, &p.smp, &p.smq, &p.area, &p.ze}) a->allocate(kpan);
    for (auto* a : {&p.xe, &p.ye, &p.xedg, &p.yedg, &p.zedg}) a->allocate(kpan, 4);
    p.ant.allocate(kpan, 3, 3);
    for (auto* a : {&p.xfs, &p.yfs, &p.zfs, &p.ycpfs, &p.xsm, &p.ysm, &p.zsm, &p.ycpsm})
      a->allocate(kpfs, 4);
    for (auto* a : {&p.ennxfs, &p.ennyfs, &p.ennzfs, &p.ennxsm, &p.ennysm, &p.ennzsm})
      a->allocate(kpfs);
    auto& t = s.transp;
    for (auto* a : {&t.anghng, &t.en2xhng, &t.en2yhng, &t.en2zhng, &t.a2xhng, &t.a2yhng, &t.a2zhng,
                    &t.angbl,  &t.angaft,  &t.en2xbl,  &t.en2ybl,  &t.en2zbl, &t.enn2x,  &t.enn2y,
                    &t.enn2z,  &t.a2x,     &t.a2y,     &t.a2z,     &t.uinfk,  &t.vinfk,  &t.winfk})
      a->allocate(nsing);
    for (auto* a : {&t.ihinge, &t.iblmod, &t.ivnrm}) a->allocate(nsing);
    s.bc.kdmp.allocate(kpfs);
    s.bc.vnrmspec.allocate(nsing);
    s.bc.ptotspec.allocate(nsing);
    for (auto* a : {&s.stdywl.rwlint, &s.stdywl.rtrint}) a->allocate(nsing, 4);
    for (auto* a : {&s.stdywl.nwltyp, &s.stdywl.ntrtyp}) a->allocate(nsing, 4);
    s.fsbcwl.rwetch.allocate(kpfs, 4);
    s.fsbcwl.rdrytr.allocate(kpfs, 4);
    s.transm.atrnsm.allocate(nsing);
  }
};

// One panel from its four corners, P1 = (i, j), P2 = (i+1, j),
// P3 = (i+1, j+1), P4 = (i, j+1).
inline Network quad(int ntype, Point p1, Point p2, Point p3, Point p4,
                    const std::string& name = "quad") {
  return grid(ntype, name, 2, 2, [=](int i, int j) {
    if (j == 1) return i == 1 ? p1 : p2;
    return i == 1 ? p4 : p3;
  });
}

// One degree in radians.
inline constexpr double kDeg = std::numbers::pi / 180;

// A direction or a point in double precision, for the expected values.
struct V3 {
  double x, y, z;
};

// Every component of got within tol of want.
inline void expect_vec(V3 got, V3 want, double tol = 1e-6) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

// Runs panels and returns its status: 0, or the status of its stop.
inline int run_panels(PanelModel& m) {
  try {
    panels(m.s);
  } catch (const shared::Stop& stop) {
    return stop.status;
  }
  return 0;
}

// The lines of first followed by those of rest.
inline std::vector<std::string> joined(std::vector<std::string> first, const std::vector<std::string>& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

}  // namespace vaskor::test::geomfix
