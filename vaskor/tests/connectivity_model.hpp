// A solver State filled directly for the connectivity tests: the network
// table, the panel corners with the centres and half-lengths the searches
// read, the connectivity arrays allocated, and the user lists of cards 19
// to 23 and 29 set from plain records.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "state.hpp"

namespace vaskor::test {

// The head of the transverse edge group printout of tvnabs.
inline constexpr const char* kGroupHeadings =
    "\n"
    " final panel velocity and pressure gradient nabors\n"
    "\n"
    "    net   irow   jcol     k1 ns1     k2 ns2     velocity, before tvnabs\n"
    "                                     k2 ns2     pres-grad, before tvnabs\n"
    "                                     k2 ns2     after tvnabs\n"
    "\n";

struct P3 {
  float x = 0, y = 0, z = 0;
};

// One network: type, class, name and its grid of ni by nj points.
struct NetSpec {
  int ntype = 2;
  int klas = 0;
  std::string name = "net";
  int ni = 2, nj = 2;
  std::function<P3(int i, int j)> point;
  int jnvls = 0, jngps = 0, jshed = 0;
};

// A flat grid of ni by nj points o + (i-1) du + (j-1) dv.
inline NetSpec plate(int ntype, int klas, const std::string& name, int ni, int nj, P3 o, P3 du,
                     P3 dv) {
  NetSpec n;
  n.ntype = ntype;
  n.klas = klas;
  n.name = name;
  n.ni = ni;
  n.nj = nj;
  n.point = [=](int i, int j) {
    const float a = static_cast<float>(i - 1);
    const float b = static_cast<float>(j - 1);
    return P3{o.x + a * du.x + b * dv.x, o.y + a * du.y + b * dv.y, o.z + a * du.z + b * dv.z};
  };
  return n;
}

// A closed foil section of five points around (trailing edge, one side,
// leading edge, other side, trailing edge) in the x-y plane at thickness t,
// swept along z: points (x_i, y_i, z0 + (j-1) dz). Chord from x = 0 to 1.
inline NetSpec wing(const std::string& name, int klas, int nj, float z0, float dz, float t) {
  NetSpec n;
  n.ntype = 2;
  n.klas = klas;
  n.name = name;
  n.ni = 5;
  n.nj = nj;
  n.point = [=](int i, int j) {
    const float xs[5] = {1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    const float ys[5] = {0.0f, t, 0.0f, -t, 0.0f};
    return P3{xs[i - 1], ys[i - 1], z0 + static_cast<float>(j - 1) * dz};
  };
  return n;
}

// A vertical fin: the closed section of `wing` turned into the x-z plane
// (thickness t in z), swept down along y from 0 to nj - 1.
inline NetSpec fin(const std::string& name, int klas, int nj, float t) {
  NetSpec n;
  n.ntype = 2;
  n.klas = klas;
  n.name = name;
  n.ni = 5;
  n.nj = nj;
  n.point = [=](int i, int j) {
    const float xs[5] = {1.0f, 0.5f, 0.0f, 0.5f, 1.0f};
    const float zs[5] = {0.0f, -t, 0.0f, t, 0.0f};
    return P3{xs[i - 1], static_cast<float>(j - 1), zs[i - 1]};
  };
  return n;
}

// The free surface beside a fin: two free-surface networks behind the fin
// that meet along z = 0 (panels 1-2 port, 3-4 starboard, 1 by 1), the fin
// (panels 5-8, trailing edge at x = 1) and its wake in the plane z = 0
// (panels 9-10), whose top edge runs along the seam of the free surface.
inline std::vector<NetSpec> fin_case(int wakes = 1) {
  std::vector<NetSpec> v = {plate(1, 1, "fs port", 3, 2, {1, 0, -1}, {1, 0, 0}, {0, 0, 1}),
                            plate(1, 1, "fs starboard", 3, 2, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}),
                            fin("fin", 2, 2, 0.05f)};
  for (int w = 0; w < wakes; ++w)
    v.push_back(plate(11, 0, "fin wake", 3, 2, {1, 0, 0}, {1, 0, 0}, {0, 1, 0}));
  return v;
}

// One transverse edge group of card 29, as the reader stores it.
struct GroupSpec {
  std::array<int, 4> edge{};
  std::array<int, 4> nabor{};
  struct Line {
    int n = 0, i = 0, j = 0;
    float w = 0;
  };
  std::vector<Line> panels;
  struct Wake {
    int n = 0, j = 0;
    float w = 0;
  };
  std::vector<Wake> wakes;
};

class Model {
 public:
  explicit Model(std::vector<NetSpec> nets) : s_(std::make_unique<State>(in_, out_)) {
    build_table(nets);
    build_panels(nets);
    allocate();
    card19({});
    card20({});
    card21({});
    card22({});
    card23({});
    groups({});
  }

  State& s() { return *s_; }
  std::string output() const { return out_.str(); }
  void clear_output() {
    out_.str("");
    out_.clear();
  }

  int panel(int n, int i, int j) const {
    return s_->nets.ipan(n) + (i - 1) + (j - 1) * s_->nets.nrow(n);
  }

  // Card 19 and 20 records: twelve fields each.
  void card19(const std::vector<std::array<int, 12>>& r) {
    auto& in = s_->inputs;
    in.nsnvl = static_cast<int>(r.size());
    fill(r, {&in.n1vln, &in.n1vli1, &in.n1vli2, &in.n1vlj1, &in.n1vlj2, &in.n1vls, &in.n2vln,
             &in.n2vli1, &in.n2vli2, &in.n2vlj1, &in.n2vlj2, &in.n2vls});
  }
  void card20(const std::vector<std::array<int, 12>>& r) {
    auto& in = s_->inputs;
    in.nsngp = static_cast<int>(r.size());
    fill(r, {&in.n1gpn, &in.n1gpi1, &in.n1gpi2, &in.n1gpj1, &in.n1gpj2, &in.n1gps, &in.n2gpn,
             &in.n2gpi1, &in.n2gpi2, &in.n2gpj1, &in.n2gpj2, &in.n2gps});
  }
  // Card 21: fifteen fields.
  void card21(const std::vector<std::array<int, 15>>& r) {
    auto& in = s_->inputs;
    in.nswksh = static_cast<int>(r.size());
    fill(r, {&in.nnetw, &in.j1w, &in.j2w, &in.nwaku, &in.i1u, &in.i2u, &in.j1u, &in.j2u, &in.nsidu,
             &in.nwakl, &in.i1l, &in.i2l, &in.j1l, &in.j2l, &in.nsidl});
  }
  // Card 22: nine integers and the factor.
  struct Jump {
    std::array<int, 9> f;
    float r;
  };
  void card22(const std::vector<Jump>& r) {
    auto& in = s_->inputs;
    in.nswjmp = static_cast<int>(r.size());
    std::vector<std::array<int, 9>> ints;
    for (const auto& e : r) ints.push_back(e.f);
    fill(ints, {&in.nnwj, &in.nnwji1, &in.nnwji2, &in.nnwjj1, &in.nnwjj2, &in.nnwjs, &in.nwwj,
                &in.nwwjj1, &in.nwwjj2});
    in.rnwj.allocate(static_cast<int>(r.size()));
    for (std::size_t e = 0; e < r.size(); ++e) in.rnwj(static_cast<int>(e) + 1) = r[e].r;
  }
  // Card 23: eight integers and the factor.
  struct Coplanar {
    std::array<int, 8> f;
    float r;
  };
  void card23(const std::vector<Coplanar>& r) {
    auto& in = s_->inputs;
    in.nscopl = static_cast<int>(r.size());
    std::vector<std::array<int, 8>> ints;
    for (const auto& e : r) ints.push_back(e.f);
    fill(ints, {&in.nncw, &in.nncwi1, &in.nncwi2, &in.nncwj1, &in.nncwj2, &in.nwcw, &in.nwcwj1,
                &in.nwcwj2});
    in.rncw.allocate(static_cast<int>(r.size()));
    for (std::size_t e = 0; e < r.size(); ++e) in.rncw(static_cast<int>(e) + 1) = r[e].r;
  }

  void groups(const std::vector<GroupSpec>& g) {
    auto& in = s_->inputs;
    const int ng = static_cast<int>(g.size());
    int np = 0, nw = 0;
    for (const auto& e : g) {
      np = std::max(np, static_cast<int>(e.panels.size()));
      nw = std::max(nw, static_cast<int>(e.wakes.size()));
    }
    in.nedginmx = ng;
    in.npedginmx = np;
    in.nwedginmx = nw;
    for (I1* a : {&in.nnedgin, &in.iedgin, &in.jedgin, &in.kedgin, &in.nsedgin, &in.nnnabin,
                  &in.inabin, &in.jnabin, &in.nsnabin, &in.npedgin, &in.nwedgin})
      a->allocate(ng);
    for (I2* a : {&in.nnpedgin, &in.ipedgin, &in.jpedgin, &in.kpedgin, &in.kpvsyme, &in.kpwgpre})
      a->allocate(np, ng);
    in.rpedgin.allocate(np, ng);
    in.nnwedgin.allocate(nw, ng);
    in.jwedgin.allocate(nw, ng);
    in.rwedgin.allocate(nw, ng);
    for (int q = 1; q <= ng; ++q) {
      const auto& e = g[static_cast<std::size_t>(q - 1)];
      in.nnedgin(q) = e.edge[0];
      in.iedgin(q) = e.edge[1];
      in.jedgin(q) = e.edge[2];
      in.nsedgin(q) = e.edge[3];
      in.nnnabin(q) = e.nabor[0];
      in.inabin(q) = e.nabor[1];
      in.jnabin(q) = e.nabor[2];
      in.nsnabin(q) = e.nabor[3];
      in.npedgin(q) = static_cast<int>(e.panels.size());
      in.nwedgin(q) = static_cast<int>(e.wakes.size());
      for (int m = 1; m <= in.npedgin(q); ++m) {
        const auto& l = e.panels[static_cast<std::size_t>(m - 1)];
        in.nnpedgin(m, q) = l.n;
        in.ipedgin(m, q) = l.i;
        in.jpedgin(m, q) = l.j;
        in.rpedgin(m, q) = l.w;
        in.kpvsyme(m, q) = 1;
        in.kpwgpre(m, q) = 1;
      }
      for (int m = 1; m <= in.nwedgin(q); ++m) {
        const auto& w = e.wakes[static_cast<std::size_t>(m - 1)];
        in.nnwedgin(m, q) = w.n;
        in.jwedgin(m, q) = w.j;
        in.rwedgin(m, q) = w.w;
      }
    }
  }

 private:
  template <std::size_t N>
  static void fill(const std::vector<std::array<int, N>>& r, std::array<I1*, N> fields) {
    for (std::size_t f = 0; f < N; ++f) {
      fields[f]->allocate(static_cast<int>(r.size()));
      for (std::size_t e = 0; e < r.size(); ++e) (*fields[f])(static_cast<int>(e) + 1) = r[e][f];
    }
  }

  void build_table(const std::vector<NetSpec>& nets) {
    auto& n = s_->nets;
    const int nnet = static_cast<int>(nets.size());
    n.nnet = nnet;
    for (I1* a : {&n.komp, &n.klas, &n.nrow, &n.ncol, &n.ipan, &n.lpan}) a->allocate(nnet);
    s_->bc.ntype.allocate(nnet);
    s_->netsch.name.allocate(nnet);
    for (I1* a : {&s_->print.jnvls, &s_->print.jngps, &s_->print.jshed}) a->allocate(nnet);
    int k = 0;
    for (int q = 1; q <= nnet; ++q) {
      const auto& e = nets[static_cast<std::size_t>(q - 1)];
      s_->bc.ntype(q) = e.ntype;
      s_->netsch.name(q).assign(e.name);
      n.klas(q) = e.klas;
      n.nrow(q) = e.ni - 1;
      n.ncol(q) = e.nj - 1;
      n.ipan(q) = k + 1;
      k += n.nrow(q) * n.ncol(q);
      n.lpan(q) = k;
      s_->print.jnvls(q) = e.jnvls;
      s_->print.jngps(q) = e.jngps;
      s_->print.jshed(q) = e.jshed;
      if (e.ntype == 1) {
        if (n.nfsf == 0) n.nfsf1 = q;
        ++n.nfsf;
        n.nfsf2 = q;
        n.kpfs = k;
      } else if (e.ntype <= 10) {
        if (n.ncfg == 0) n.ncfg1 = q;
        ++n.ncfg;
        n.ncfg2 = q;
      } else {
        if (n.nwake == 0) n.nwake1 = q;
        ++n.nwake;
        n.nwake2 = q;
        s_->bc.mxcolw = std::max(s_->bc.mxcolw, n.ncol(q));
      }
    }
    if (n.nwake == 0) {
      n.nwake1 = 0;
      n.nwake2 = -1;
    }
    n.kpan = k;
    n.nbod = n.nfsf + n.ncfg;
    n.nbod1 = 1;
    n.nbod2 = n.nbod;
    n.nsing = n.nbod > 0 ? n.lpan(n.nbod) : 0;
    n.nsing1 = 1;
    n.nsing2 = n.nsing;
  }

  // Corners, centres and half-lengths as the panel geometry forms them.
  void build_panels(const std::vector<NetSpec>& nets) {
    auto& p = s_->pans;
    const int kpan = s_->nets.kpan;
    for (R2* a : {&p.x, &p.y, &p.z, &p.xedg, &p.yedg, &p.zedg}) a->allocate(kpan, 4);
    for (R1* a : {&p.xc, &p.yc, &p.zc, &p.smp, &p.smq}) a->allocate(kpan);
    for (int q = 1; q <= s_->nets.nnet; ++q) {
      const auto& e = nets[static_cast<std::size_t>(q - 1)];
      for (int j = 1; j <= e.nj - 1; ++j)
        for (int i = 1; i <= e.ni - 1; ++i) {
          const int k = panel(q, i, j);
          const P3 c[4] = {e.point(i, j), e.point(i + 1, j), e.point(i + 1, j + 1),
                           e.point(i, j + 1)};
          for (int m = 0; m < 4; ++m) {
            p.x(k, m + 1) = c[m].x;
            p.y(k, m + 1) = c[m].y;
            p.z(k, m + 1) = c[m].z;
          }
          p.xc(k) = 0.25f * ((c[3].x + c[2].x) + (c[1].x + c[0].x));
          p.yc(k) = 0.25f * ((c[3].y + c[2].y) + (c[1].y + c[0].y));
          p.zc(k) = 0.25f * ((c[3].z + c[2].z) + (c[1].z + c[0].z));
          const auto half = [](float a3, float a2, float a4, float a1) {
            return 0.25f * (((a3 + a2) - a4) - a1);
          };
          const float ax = half(c[2].x, c[1].x, c[3].x, c[0].x);
          const float ay = half(c[2].y, c[1].y, c[3].y, c[0].y);
          const float az = half(c[2].z, c[1].z, c[3].z, c[0].z);
          const float bx = half(c[3].x, c[2].x, c[0].x, c[1].x);
          const float by = half(c[3].y, c[2].y, c[0].y, c[1].y);
          const float bz = half(c[3].z, c[2].z, c[0].z, c[1].z);
          p.smp(k) = std::sqrt(ax * ax + ay * ay + az * az);
          p.smq(k) = std::sqrt(bx * bx + by * by + bz * bz);
        }
    }
  }

  void allocate() {
    State& s = *s_;
    const int nsing = s.nets.nsing;
    s.const_.pi = std::acos(-1.0f);
    s.const_.fourpi = 4.0f * s.const_.pi;
    s.const_.eps = 1.0e-6f;
    s.wakjmp.nwjmax = 6;
    s.pdub.npdmax = 3;
    auto& nb = s.nabors;
    for (I2* a : {&nb.mvlpan, &nb.mvlsid, &nb.mgppan, &nb.mgpsid, &nb.nvlpan, &nb.nvlsid,
                  &nb.ngppan, &nb.ngpsid})
      a->allocate(nsing, 4);
    for (I2* a : {&s.bc.kwpu, &s.bc.kwpl, &s.bc.kwpus, &s.bc.kwpls})
      a->allocate(s.bc.mxcolw, s.nets.nnet);
    auto& pl = s.plpplq;
    for (R2* a : {&pl.vsym, &pl.wgpr, &pl.xnab, &pl.ynab, &pl.znab, &pl.xngp, &pl.yngp, &pl.zngp})
      a->allocate(nsing, 4);
    s.wakjmp.nwj.allocate(nsing, 4);
    s.wakjmp.kwj.allocate(6, nsing, 4);
    s.wakjmp.rwj.allocate(6, nsing, 4);
    s.wakjmp.wwj.allocate(6, nsing, 4);
    s.pdub.npd.allocate(nsing);
    s.pdub.kpd.allocate(3, nsing);
    s.pdub.rpd.allocate(3, nsing);
    s.pdub.wpd.allocate(3, nsing);
    s.tvbc.edgison.allocate(nsing, 4);
    s.tvbc.wtsum.allocate(nsing, 4);
    for (I1* a : {&s.tvbc.kpedgp, &s.tvbc.nsedgp, &s.tvbc.kpedgq, &s.tvbc.nsedgq})
      a->allocate(nsing);
    s.inputs.nedginkn.allocate(nsing, 4);
  }

  std::istringstream in_;
  std::ostringstream out_;
  std::unique_ptr<State> s_;
};

// A neighbour: its panel and its side.
using Nab = std::array<int, 2>;

// The velocity neighbour across side s of panel k.
inline Nab vl(Model& m, int k, int s) { return {m.s().nabors.nvlpan(k, s), m.s().nabors.nvlsid(k, s)}; }

}  // namespace vaskor::test
