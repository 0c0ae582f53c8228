// The system of one solution. First the boundary values of every body
// panel and the known part of its strengths (working column 1 of dub, sig
// and dube); then one equation per body panel, held in the column of amat
// named by its unknown: the influences of all body doublets and sources at
// its control point, the source of a relation panel replaced by its
// relation, every known strength moved to the right-hand side.
#include <algorithm>

#include "matrix/matrix.hpp"
#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "threads/threads.hpp"

namespace vaskor {

namespace {

// Onset potential at the control point, onset normal velocity, and the
// normal component of the panel's own onset flow.
float onset_potential(const State& s, int k) {
  const auto& c = s.case_;
  const auto& pn = s.pans;
  return c.uinf * pn.xc(k) + c.vinf * pn.yc(k) + c.winf * pn.zc(k);
}

float onset_normal(const State& s, int k) {
  const auto& c = s.case_;
  const auto& pn = s.pans;
  return c.uinf * pn.ant(k, 1, 3) + c.vinf * pn.ant(k, 2, 3) + c.winf * pn.ant(k, 3, 3);
}

float own_onset_normal(const State& s, int k) {
  const auto& t = s.transp;
  const auto& pn = s.pans;
  return t.uinfk(k) * pn.ant(k, 1, 3) + t.vinfk(k) * pn.ant(k, 2, 3) + t.winfk(k) * pn.ant(k, 3, 3);
}

void free_surface_values(State& s) {
  const auto& nt = s.nets;
  if (nt.nfsf <= 0) return;
  auto& bc = s.bc;
  auto& g = s.sing;
  const float fourpi = s.const_.fourpi;
  for (int n = nt.nfsf1; n <= nt.nfsf2; ++n)
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) {
      const float phi = onset_potential(s, k);
      bc.vnrmspec(k) = 0.0f;
      bc.ptotspec(k) = phi;
      bc.ptot(k) = phi;
      g.dub(k, 1) = (bc.ptot(k) - phi) / fourpi;
      if (s.matrix.icall == 1) {
        g.sig(k, 1) = s.pointers.alit(k);
        bc.vnrm(k) = onset_normal(s, k) + fourpi * g.sig(k, 1);
      }
    }
}

void configuration_values(State& s) {
  const auto& nt = s.nets;
  if (nt.ncfg <= 0) return;
  auto& bc = s.bc;
  auto& g = s.sing;
  const float fourpi = s.const_.fourpi;
  for (int n = nt.ncfg1; n <= nt.ncfg2; ++n) {
    const int type = s.bc.ntype(n);
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) {
      const float phi = onset_potential(s, k);
      const float vn = onset_normal(s, k);
      if (type == 2) {
        bc.vnrm(k) = s.transp.ivnrm(k) == 0 ? bc.vnrmspec(k) : 0.0f;
        bc.ptotspec(k) = phi;
        bc.ptot(k) = phi;
        g.sig(k, 1) = (bc.vnrm(k) - vn) / fourpi;
        g.dub(k, 1) = (phi - phi) / fourpi;
      } else if (type == 3) {
        bc.vnrmspec(k) = vn;
        bc.vnrm(k) = vn;
        bc.ptot(k) = bc.ptotspec(k);
        g.sig(k, 1) = (bc.vnrm(k) - vn) / fourpi;
        g.dub(k, 1) = (bc.ptotspec(k) - phi) / fourpi;
      } else if (type == 4) {
        bc.vnrm(k) = bc.vnrmspec(k);
        bc.ptot(k) = 0.0f;
        bc.ptotspec(k) = 0.0f;
        g.sig(k, 1) = 0.0f;
        g.dub(k, 1) = 0.0f;
      }
    }
  }
}

// Hinged panels: the relation's constant term for hinge types 1 and 2, the
// source that cancels the panel's own onset flow for types -1 and -2.
void hinge_values(State& s) {
  auto& bc = s.bc;
  auto& g = s.sing;
  const float fourpi = s.const_.fourpi;
  for (int k = s.nets.kpcfg1; k <= s.nets.kpcfg2; ++k) {
    const int code = s.transp.ivnrm(k);
    if (code >= 1 && code <= 2) {
      g.sig(k, 1) = s.pointers.alit(k);
      bc.vnrm(k) = onset_normal(s, k) + fourpi * s.pointers.alit(k);
    }
  }
  for (int k = s.nets.kpcfg1; k <= s.nets.kpcfg2; ++k) {
    const int code = s.transp.ivnrm(k);
    if (code >= -2 && code <= -1) {
      const float vnk = own_onset_normal(s, k);
      g.sig(k, 1) = 0.0f - (1.0f / (4.0f * s.const_.pi)) * vnk;
      bc.vnrm(k) = vnk + fourpi * g.sig(k, 1);
    }
  }
}

void edge_values(State& s) {
  auto& g = s.sing;
  const bool on = s.tvbc.edgpts;
  for (int ns = 1; ns <= 4; ++ns)
    for (int k = 1; k <= s.nets.nsing; ++k)
      g.dube(k, ns, 1) = on && s.tvbc.edgison(k, ns) != 0 ? g.dub(k, 1) : 0.0f;
}

// The work vectors of one equation, one set a thread: the influence
// columns of its panel, the coefficients by unknown and the right-hand side.
struct Row {
  R1 dub, sig, mat;
  float rhs = 0;
};

Row take_row(const State& s) {
  Row row;
  row.dub.allocate(s.nets.kpan);
  row.sig.allocate(s.nets.nsing);
  row.mat.allocate(s.fsbcwl.ksing);
  return row;
}

// Every unknown that an equation indexes directly exists: the doublet of a
// panel of type 1, 2 or 4, the source of a panel of type 3.
void check_numbering(State& s) {
  const auto& nt = s.nets;
  const int icall = s.matrix.icall;
  const auto& f = s.fsbcwl;
  for (int n = 1; n <= nt.nbod; ++n) {
    const int type = s.bc.ntype(n);
    for (int k = nt.ipan(n); k <= nt.lpan(n); ++k) {
      if (type == 1 || type == 2 || type == 4) matrix::unknown_of(s, f.ildub(k, icall), "regen1", k);
      if (type == 3) matrix::unknown_of(s, f.ilsig(k, icall), "regen1", k);
    }
  }
}

// The terms of the body networks. With sources_known, the sources of
// networks of types 1 and 2 go to the right-hand side in either solution
// (normal-velocity equations); otherwise only in solution 1 and, for type
// 2, also in solution 2.
void network_sweep(const State& s, Row& row, bool sources_known) {
  const auto& nt = s.nets;
  const int icall = s.matrix.icall;
  const auto& f = s.fsbcwl;
  const auto& g = s.sing;
  for (int m = 1; m <= nt.nbod; ++m) {
    const int type = s.bc.ntype(m);
    const int k1 = nt.ipan(m), k2 = nt.lpan(m);
    if (type == 1 || type == 2) {
      for (int j = k1; j <= k2; ++j) row.mat(f.ildub(j, icall)) += row.dub(j);
      if (sources_known || icall == 1 || type == 2) {
        float sum = 0.0f;
        for (int j = k1; j <= k2; ++j) sum += g.sig(j, 1) * row.sig(j);
        row.rhs -= sum;
      }
    } else if (type == 3) {
      for (int j = k1; j <= k2; ++j) {
        row.mat(f.ilsig(j, icall)) += row.sig(j);
        row.rhs -= g.dub(j, 1) * row.dub(j);
      }
    } else if (type == 4) {
      for (int j = k1; j <= k2; ++j) row.mat(f.ildub(j, icall)) += row.dub(j);
    }
  }
}

// The relation terms: the source of every relation panel of the current
// solution, written through its doublet and edge-doublet terms.
void relation_sweep(const State& s, Row& row) {
  const auto& mp = s.pointers;
  const int icall = s.matrix.icall;
  const auto& f = s.fsbcwl;
  const auto& g = s.sing;
  for (int kk = s.nets.nsing1; kk <= s.nets.nsing2; ++kk) {
    const int code = s.transp.ivnrm(kk);
    const bool relation = (code >= 1 && code <= 2) || (icall == 1 && kk <= s.nets.kpfs);
    if (!relation) continue;
    const float sg = row.sig(kk);
    for (int l = 1; l <= mp.nlit(kk); ++l) {
      const int j = mp.klit(l, kk);
      const float c = mp.blit(l, kk) * sg;
      const int u = f.ildub(j, icall);
      if (u != 0)
        row.mat(u) += c;
      else
        row.rhs -= c * g.dub(j, 1);
    }
    for (int l = 1; l <= mp.nlite(kk); ++l) {
      const int j = mp.klite(l, kk);
      const int ns = mp.nslite(l, kk);
      const float c = sg * mp.blite(l, kk);
      const int u = f.ildube(j, ns, icall);
      if (u != 0)
        row.mat(u) += c;
      else
        row.rhs -= c * g.dube(j, ns, 1);
    }
  }
}

// Equations a thread takes at a time.
constexpr int kEquationChunk = 16;

// The equation of panel kp, stored under unknown e.
void equation(State& s, Row& row, int kp, int e, bool neumann) {
  auto& mp = s.pointers;
  const int ksing = s.fsbcwl.ksing;
  for (int k = 1; k <= s.nets.kpan; ++k) row.dub(k) = mp.adub(k, kp);
  for (int k = 1; k <= s.nets.nsing; ++k) row.sig(k) = mp.asig(k, kp);
  for (int u = 1; u <= ksing; ++u) row.mat(u) = 0.0f;
  row.rhs = neumann ? s.bc.vnrm(kp) - own_onset_normal(s, kp) : 0.0f;
  network_sweep(s, row, neumann);
  relation_sweep(s, row);
  for (int u = 1; u <= ksing; ++u) mp.amat(u, e) = row.mat(u);
  mp.xrhs(e) = row.rhs;
}

// The equation of a body panel: its panel, the unknown whose column holds
// it, and whether it is a normal-velocity equation.
struct Equation {
  int kp = 0, e = 0;
  bool neumann = false;
};

// The equations of the body panels in network order. Each writes its own
// column of amat and entry of xrhs, so that the run's threads share them out.
void equations(State& s) {
  const auto& nt = s.nets;
  const int icall = s.matrix.icall;
  const auto& f = s.fsbcwl;
  int room = 0;
  for (int n = 1; n <= nt.nbod; ++n) room += std::max(0, nt.lpan(n) - nt.ipan(n) + 1);
  A1<Equation> list;
  list.allocate(room);
  int count = 0;
  for (int n = 1; n <= nt.nbod; ++n) {
    const int type = s.bc.ntype(n);
    for (int kp = nt.ipan(n); kp <= nt.lpan(n); ++kp) {
      if (type == 1 || type == 2) list(++count) = {kp, f.ildub(kp, icall), false};
      if (type == 3) list(++count) = {kp, f.ilsig(kp, icall), false};
      if (type == 4) list(++count) = {kp, f.ildub(kp, icall), true};
    }
  }
  threads::for_entries(
      s, 1, count, kEquationChunk, [&] { return take_row(s); },
      [&](Row& row, int m) { equation(s, row, list(m).kp, list(m).e, list(m).neumann); });
}

// Column 2 of the working strengths takes the known values of column 1.
void copy_known(State& s) {
  auto& g = s.sing;
  const int nsing = s.nets.nsing;
  for (int k = 1; k <= nsing; ++k) {
    g.sig(k, 2) = g.sig(k, 1);
    g.dub(k, 2) = g.dub(k, 1);
  }
  for (int ns = 1; ns <= 4; ++ns)
    for (int k = 1; k <= nsing; ++k) g.dube(k, ns, 2) = g.dube(k, ns, 1);
}

}  // namespace

void regen1(State& s) {
  const float start = shared::timers();
  free_surface_values(s);
  configuration_values(s);
  hinge_values(s);
  edge_values(s);
  check_numbering(s);
  equations(s);
  copy_known(s);
  s.out.line();
  const float end = shared::timers();
  shared::run_time(s.out, "regen1", start, end);
}

}  // namespace vaskor
