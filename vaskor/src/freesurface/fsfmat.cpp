// The free-surface sources in the system of the second solution. The
// assembly leaves them out; here every equation gains their influence, each
// source replaced by its singularity relation: an ordinary source is spread
// over the doublet and edge-doublet unknowns its relation names (known
// parts to the right-hand side); the source of a near-vertical or transom
// panel stays an unknown, and the panel's relation becomes its equation.
#include <algorithm>

#include "phases.hpp"
#include "shared/timers.hpp"
#include "shared/messages.hpp"
#include "threads/threads.hpp"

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
// a near-vertical or transom panel is a single term with coefficient 1;
// unknown(k) marks such a panel.
struct SourceTerms {
  L1 unknown;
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
  t.unknown.allocate(kpfs);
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
      t.unknown(k) = 1;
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

// The equations are completed a block of kBlock body panels at a time, so
// that every term of a relation is read once per block and added to the
// increments of all of the block's equations together. The increments of
// one equation still gain their terms in the order of the panels and of
// their relations, so the sums are those of one equation at a time. A block
// writes the equations of its own panels alone: the blocks are dealt out
// to the run's threads, each with increments of its own.
constexpr int kBlock = 32;

// The increments of the equations of a block: w(i, c) and known(i) of the
// i-th body panel of the block, and a(i, k) the influence on it of the
// source of free-surface panel k.
struct BlockSums {
  R2 w, a;
  R1 known;
};

BlockSums take_sums(State& s) {
  BlockSums b;
  if (!b.w.allocate(kBlock, s.fsbcwl.ksing) || !b.a.allocate(kBlock, s.nets.kpfs) ||
      !b.known.allocate(kBlock)) {
    shared::stop_with_line(s.out, "error allocating the working arrays of fsfmat");
  }
  return b;
}

// y(1..kBlock) = y + a x, lane by lane.
void add_lanes(float* __restrict y, const float* __restrict x, float a) {
  for (int i = 0; i < kBlock; ++i) y[i] = y[i] + x[i] * a;
}

// Adds the sources of the free-surface panels to the increments of the
// block of body panels from v0 on (lanes past the last body panel have no
// influence and are not used).
void source_terms(const State& s, const SourceTerms& t, int v0, BlockSums& b) {
  const auto& mp = s.pointers;
  const int kpfs = s.nets.kpfs;
  const int lanes = std::min(kBlock, s.nets.nsing - v0 + 1);
  b.w.fill(0.0f);
  b.known.fill(0.0f);
  for (int k = 1; k <= kpfs; ++k)
    for (int i = 1; i <= kBlock; ++i) b.a(i, k) = i <= lanes ? mp.asig(k, v0 + i - 1) : 0.0f;
  for (int k = 1; k <= kpfs; ++k) {
    for (int j = t.first(k); j < t.first(k + 1); ++j)
      add_lanes(b.w.at(1, t.col(j)), b.a.at(1, k), t.coef(j));
    if (t.unknown(k) != 0) continue;
    for (int j = t.kfirst(k); j < t.kfirst(k + 1); ++j) {
      const float coef = t.kcoef(j), dub = t.kdub(j);
      for (int i = 1; i <= kBlock; ++i) b.known(i) = b.known(i) + b.a(i, k) * coef * dub;
    }
    const float alit = mp.alit(k);
    for (int i = 1; i <= kBlock; ++i) b.known(i) = b.known(i) + b.a(i, k) * alit;
  }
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
  auto& amat = s.pointers.amat;
  auto& xrhs = s.pointers.xrhs;
  const SourceTerms terms = gather_terms(s);
  threads::for_entries(
      s, 1, (nsing + kBlock - 1) / kBlock, 1, [&] { return take_sums(s); },
      [&](BlockSums& b, int block) {
        const int v0 = (block - 1) * kBlock + 1;
        source_terms(s, terms, v0, b);
        for (int v = v0; v <= std::min(nsing, v0 + kBlock - 1); ++v) {
          const int i = v - v0 + 1;
          if (const int r = equation_of(s, v); r != 0) {
            for (int c = 1; c <= ksing; ++c) amat(c, r) = amat(c, r) + b.w(i, c);
            xrhs(r) = xrhs(r) - b.known(i);
          }
          if (v <= kpfs && source_unknown(s, v)) relation_equation(s, v);
        }
      });
  shared::run_time(s.out, "fsfmat", t0);
}

}  // namespace vaskor
