// The free-surface sources in the system of the second solution. The
// assembly leaves them out; here every equation gains their influence, each
// source replaced by its singularity relation: an ordinary source is spread
// over the doublet and edge-doublet unknowns its relation names (known
// parts to the right-hand side); the source of a near-vertical or transom
// panel stays an unknown, and the panel's relation becomes its equation.
#include "phases.hpp"
#include "shared/stop.hpp"
#include "shared/timers.hpp"

namespace vaskor {

namespace {

bool source_unknown(const State& s, int k) {
  return s.fsbcwl.isvert(k, 2) != 0 || s.transm.istran(k, 2) != 0;
}

// The equation of body panel v: that of its doublet, else that of its
// source (0: it has none).
int equation_of(const State& s, int v) {
  const int r = s.fsbcwl.ildub(v, 2);
  return r != 0 ? r : s.fsbcwl.ilsig(v, 2);
}

// The relation terms of the eliminated free-surface sources, gathered once
// in the order the substitution adds them: for panel k, entries first(k) to
// first(k + 1) - 1 of col and coef are the doublet terms on unknowns and
// then the edge-doublet terms (coefficients multiply the source's
// influence), entries kfirst(k) to kfirst(k + 1) - 1 of known the doublet
// terms on known doublets (coefficient and doublet). The source unknown of
// a near-vertical or transom panel is a single term with coefficient 1.
struct SourceTerms {
  I1 first, col, kfirst;
  R1 coef, kcoef, kdub;
};

SourceTerms gather_terms(const State& s) {
  const auto& f = s.fsbcwl;
  const auto& mp = s.pointers;
  const int kpfs = s.nets.kpfs;
  int terms = 0, known = 0;
  for (int k = 1; k <= kpfs; ++k) terms += mp.nlit(k) + mp.nlite(k) + 1;
  for (int k = 1; k <= kpfs; ++k) known += mp.nlit(k);
  SourceTerms t;
  t.first.allocate(kpfs + 1);
  t.kfirst.allocate(kpfs + 1);
  t.col.allocate(terms);
  t.coef.allocate(terms);
  t.kcoef.allocate(known);
  t.kdub.allocate(known);
  int n = 0, nk = 0;
  for (int k = 1; k <= kpfs; ++k) {
    t.first(k) = n + 1;
    t.kfirst(k) = nk + 1;
    if (source_unknown(s, k)) {
      if (const int u = f.ilsig(k, 2); u >= 1) {
        t.col(++n) = u;
        t.coef(n) = 1.0f;
      }
      continue;
    }
    for (int j = 1; j <= mp.nlit(k); ++j) {
      const int m = mp.klit(j, k);
      if (const int c = f.ildub(m, 2); c >= 1) {
        t.col(++n) = c;
        t.coef(n) = mp.blit(j, k);
      } else {
        t.kcoef(++nk) = mp.blit(j, k);
        t.kdub(nk) = s.sing.dub2(m);
      }
    }
    for (int j = 1; j <= mp.nlite(k); ++j)
      if (const int c = f.ildube(mp.klite(j, k), mp.nslite(j, k), 2); c >= 1) {
        t.col(++n) = c;
        t.coef(n) = mp.blite(j, k);
      }
  }
  t.first(kpfs + 1) = n + 1;
  t.kfirst(kpfs + 1) = nk + 1;
  return t;
}

// Adds the sources of the free-surface panels, a(k) the influence of the
// source of panel k, to the increments w; gives the known part.
float source_terms(const State& s, const SourceTerms& t, const R1& a, R1& w) {
  const auto& mp = s.pointers;
  float known = 0.0f;
  for (int k = 1; k <= s.nets.kpfs; ++k) {
    const float ak = a(k);
    for (int j = t.first(k); j < t.first(k + 1); ++j) w(t.col(j)) = w(t.col(j)) + ak * t.coef(j);
    if (source_unknown(s, k)) continue;
    for (int j = t.kfirst(k); j < t.kfirst(k + 1); ++j) known = known + ak * t.kcoef(j) * t.kdub(j);
    known = known + ak * mp.alit(k);
  }
  return known;
}

// The equation of the source unknown of panel v: its relation alone.
void relation_equation(State& s, int v) {
  const auto& f = s.fsbcwl;
  const auto& mp = s.pointers;
  auto& amat = s.pointers.amat;
  auto& xrhs = s.pointers.xrhs;
  const int r = f.ilsig(v, 2);
  if (r < 1) return;
  xrhs(r) = 0.0f - mp.alit(v);
  for (int c = 1; c <= f.ksing; ++c) amat(c, r) = 0.0f;
  for (int j = 1; j <= mp.nlit(v); ++j) {
    const int m = mp.klit(j, v);
    const int c = f.ildub(m, 2);
    if (c < 1)
      xrhs(r) = xrhs(r) - mp.blit(j, v) * s.sing.dub2(m);
    else
      amat(c, r) = amat(c, r) + mp.blit(j, v);
  }
  for (int j = 1; j <= mp.nlite(v); ++j) {
    const int c = f.ildube(mp.klite(j, v), mp.nslite(j, v), 2);
    if (c >= 1) amat(c, r) = amat(c, r) + mp.blite(j, v);
  }
  amat(r, r) = amat(r, r) + mp.alit0(v);
}

}  // namespace

void fsfmat(State& s) {
  const float t0 = shared::timers();
  const int nsing = s.nets.nsing;
  const int kpfs = s.nets.kpfs;
  const int ksing = s.fsbcwl.ksing;
  R1 a, w;
  if (!a.allocate(nsing) || !w.allocate(ksing)) {
    s.out.line("error allocating the working arrays of fsfmat");
    throw shared::Stop{1};
  }
  auto& amat = s.pointers.amat;
  auto& xrhs = s.pointers.xrhs;
  const SourceTerms terms = gather_terms(s);
  for (int v = 1; v <= nsing; ++v) {
    const int r = equation_of(s, v);
    if (r != 0) {
      for (int k = 1; k <= kpfs; ++k) a(k) = s.pointers.asig(k, v);
      for (int c = 1; c <= ksing; ++c) w(c) = 0.0f;
      const float known = source_terms(s, terms, a, w);
      for (int c = 1; c <= ksing; ++c) amat(c, r) = amat(c, r) + w(c);
      xrhs(r) = xrhs(r) - known;
    }
    if (v <= kpfs && source_unknown(s, v)) relation_equation(s, v);
  }
  s.out.write("(a,f10.3)", " fsfmat run time = ", shared::timers() - t0);
}

}  // namespace vaskor
