// The solve of the run's two systems through one factorisation of what
// they share. The free-surface system differs from the basis-flow system
// only in the coefficients of the unknowns that the free-surface relations
// touch (the free-surface panels' own unknowns, the doublets their source
// relations of either solution are written in, a few waterline panels of
// the body): every other unknown has the same coefficient in every
// equation of both systems, bit for bit, since those coefficients are the
// same influences, summed in the same order. On the sample yacht that is
// 3,202 of its 4,024 unknowns.
//
// amat holds the transposed system (column e is equation e), so the
// system itself is M = amat^T, and its columns are the unknowns. With the
// unknowns ordered shared first (order), M Q = [M1 M2] where M1, the
// columns of the shared unknowns over all equations, is the same in both
// systems. The LU factorisation with partial pivoting of M Q factors M1
// alone first (its pivots are rows of the whole matrix, chosen over all
// equations), and that part of the factors is the factorisation of the
// tall M1 by itself: so it is made once, in the first solve, and kept for
// the second. Each system then finishes its own right block M2 from it:
// the shared factors' row interchanges, the rows of U12 (a triangular
// solve with L11), the update of the rows below (the Schur complement
// S = M2 below - L21 U12) and the factorisation of S with partial pivoting
// of its own. Those are the steps of the full factorisation of M Q, in
// blocks of another width: the solution is the full LU's up to rounding,
// with pivots chosen as the full one chooses them.
//
// The unknowns that may differ are taken from the first system's
// structure before the second exists: the unknowns of the free-surface
// panels, of the panels of their first-solution relations, and of the
// members of their central doublet-gradient stencils and of those
// members' own (the second solution's upwind relations compose these).
// The second system is checked against the first before the kept factors
// are used: a fingerprint of each equation's coefficients of the shared
// unknowns (their bytes in order) must be the first system's, else the
// second system takes the full factorisation. The kept factors cost one
// more matrix of ksing by shared values between the two solves.
//
// The numeric steps take the system as a view (matrix::DenseSystem) with
// the kept factors and the order of the unknowns, whatever chose them.
//
// Every step runs in fixed blocks on the run's threads, the blocks set by
// the matrix's order alone (matrix/factor.cpp), so the results are the
// same bytes on any number of threads.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

#include <omp.h>

#include "matrix/matrix.hpp"
#include "storage/allocate.hpp"
#include "shared/lapack.hpp"

namespace vaskor::matrix {

namespace {

// Columns and rows of a tile of the copy of the transposed system, and
// the rows of a chunk of a product with one column.
constexpr int kTile = 64;

bool direct(const State& s, int icall) {
  const int m = s.matrix.imeth(icall);
  return m >= 1 && m <= 3 && s.matrix.iread(icall) >= 0;
}

// Both systems are assembled and solved by the direct solve, the second
// in the numbering of the first.
bool two_systems(const State& s) {
  const auto& f = s.fsbcwl;
  if (s.nets.nfsf <= 0 || s.case_.uboat <= s.const_.eps) return false;
  if (!direct(s, 1) || !direct(s, 2) || f.ksingc(1) != f.ksingc(2)) return false;
  for (int k = 1; k <= s.nets.nsing; ++k) {
    if (f.ildub(k, 1) != f.ildub(k, 2) || f.ilsig(k, 1) != f.ilsig(k, 2)) return false;
    for (int ns = 1; ns <= 4; ++ns)
      if (f.ildube(k, ns, 1) != f.ildube(k, ns, 2)) return false;
  }
  return true;
}

// Marks panel j and the members of its central doublet-gradient stencils.
void mark_stencil(const State& s, L1& near, int j) {
  near(j) = 1;
  for (const StencilSet* st : {&s.ddpq.p, &s.ddpq.q}) {
    for (int i = 1; i <= st->ndb(j); ++i) near(st->kdb(i, j)) = 1;
    for (int i = 1; i <= st->ndd(j); ++i) near(st->kdd(i, j)) = 1;
  }
}

// The panels whose unknowns the free-surface relations of either solution
// may touch.
void mark_panels(const State& s, L1& near) {
  const auto& mp = s.pointers;
  for (int k = 1; k <= s.nets.kpfs; ++k) {
    near(k) = 1;
    for (int l = 1; l <= mp.nlit(k); ++l) near(mp.klit(l, k)) = 1;
    for (int l = 1; l <= mp.nlite(k); ++l) near(mp.klite(l, k)) = 1;
    for (const StencilSet* st : {&s.ddpq.p, &s.ddpq.q}) {
      for (int i = 1; i <= st->ndb(k); ++i) mark_stencil(s, near, st->kdb(i, k));
      for (int i = 1; i <= st->ndd(k); ++i) mark_stencil(s, near, st->kdd(i, k));
    }
  }
}

// The unknowns in the factors' order, the shared ones first, each part in
// ascending numbers; false when too few are shared for one block.
bool plan(const State& s, SharedFactor& f) {
  const auto& fs = s.fsbcwl;
  const int n = fs.ksing;
  L1 near, differs;
  near.allocate(s.nets.nsing);
  differs.allocate(n);
  mark_panels(s, near);
  for (int k = 1; k <= s.nets.nsing; ++k) {
    if (near(k) == 0) continue;
    if (const int u = fs.ildub(k, 1); u > 0) differs(u) = 1;
    if (const int u = fs.ilsig(k, 1); u > 0) differs(u) = 1;
    for (int ns = 1; ns <= 4; ++ns)
      if (const int u = fs.ildube(k, ns, 1); u > 0) differs(u) = 1;
  }
  f.order.allocate(n);
  int c = 0;
  for (int u = 1; u <= n; ++u)
    if (differs(u) == 0) f.order(++c) = u;
  f.count = c;
  for (int u = 1; u <= n; ++u)
    if (differs(u) != 0) f.order(++c) = u;
  return f.count >= kFactorBlock && f.count < n;
}

// amat(u, e) of the system.
float coefficient(const DenseSystem& a, int u, int e) {
  return a.amat[(u - 1) + static_cast<std::ptrdiff_t>(e - 1) * a.lda];
}

// Each equation's coefficients of the shared unknowns in the factors'
// order, as 64-bit FNV-1a over their 32-bit patterns.
void fingerprint(const DenseSystem& a, int threads, const SharedFactor& f, A1<std::uint64_t>& check) {
  const int n = a.n;
  check.allocate(n);
#pragma omp parallel for num_threads(std::max(1, threads)) schedule(static)
  for (int e = 1; e <= n; ++e) {
    std::uint64_t h = 14695981039346656037ull;
    for (int c = 1; c <= f.count; ++c)
      h = (h ^ std::bit_cast<std::uint32_t>(coefficient(a, f.order(c), e))) * 1099511628211ull;
    check(e) = h;
  }
}

// Columns c1..c2 of the system in the factors' order into b (ksing rows):
// b(e, c - c1 + 1) = amat(order(c), e), in tiles of kTile by kTile.
void gather(const DenseSystem& system, int threads, const SharedFactor& f, int c1, int c2, R2& b) {
  const int n = system.n;
  const std::ptrdiff_t lda = system.lda, ldb = n;
  const float* a = system.amat;
  float* to = b.data();
  const int* order = f.order.data();
  const int tiles = (c2 - c1 + kTile) / kTile;
#pragma omp parallel for num_threads(std::max(1, threads)) schedule(static)
  for (int t = 0; t < tiles; ++t) {
    const int first = c1 + t * kTile, last = std::min(c2, first + kTile - 1);
    for (int e0 = 1; e0 <= n; e0 += kTile) {
      const int e1 = std::min(n, e0 + kTile - 1);
      for (int c = first; c <= last; ++c) {
        const float* row = a + (order[c - 1] - 1);
        float* column = to + (c - c1) * ldb;
        for (int e = e0; e <= e1; ++e) column[e - 1] = row[(e - 1) * lda];
      }
    }
  }
}

// The right block (the columns of the unknowns the systems do not share)
// from the shared factors, a tile of kFactorBlock columns at a time on the
// run's threads: all the shared factors' interchanges, then for each block
// of kFactorBlock shared columns its rows of U12 (a triangular solve with
// the block's unit lower triangle) and the update of the rows below (one
// product), as the full factorisation's tiles take them; then the
// factorisation of the rows below the shared ones, the Schur complement,
// whose tiles are these. Each tile's steps are steps before its own in
// that factorisation, so the tiles' updates share the threads step by step
// and a tile's factorisation begins once its own update has ended. Its
// status, 0 or the first exact zero pivot in the right block's columns.
int finish(int n, int threads, const SharedFactor& f, R2& right, I1& pivots) {
  const int k = f.count, m = n - k;
  const float* a = f.panel.data();
  const TileSteps update{
      .count = (k + kFactorBlock - 1) / kFactorBlock,
      .step =
          [&](int c, int w, int s) {
            if (s == 1) shared::lapack::slaswp(w, right.at(1, c), n, 1, k, f.pivots.data());
            const int j = 1 + (s - 1) * kFactorBlock, bw = std::min(kFactorBlock, k - j + 1);
            const float* l = a + (j - 1) + static_cast<std::ptrdiff_t>(j - 1) * n;
            shared::lapack::strsm_lower_unit(bw, w, l, n, right.at(j, c), n);
            shared::lapack::sgemm_subtract(n - (j + bw) + 1, w, bw, l + bw, n, right.at(j, c), n,
                                           right.at(j + bw, c), n);
          },
  };
  pivots.allocate(m);
  return factor(threads, m, m, right.at(k + 1, 1), n, pivots.data(), update);
}

// c -= a b for the one column b, a of `rows` rows by k columns: in fixed
// chunks of kTile rows, on the run's threads when the library allows. A
// row's sum is the same call's on its chunk whatever thread makes it.
void subtract_product(int threads, int rows, int k, const float* a, int lda, const float* b, float* c) {
  const int chunks = (rows + kTile - 1) / kTile;
  const int team = shared::lapack::calls_may_overlap() ? std::clamp(threads, 1, chunks) : 1;
#pragma omp parallel for num_threads(team) schedule(static) if (team > 1)
  for (int i = 0; i < chunks; ++i) {
    const int first = i * kTile, count = std::min(kTile, rows - first);
    shared::lapack::sgemm_subtract(count, 1, k, a + first, lda, b, k, c + first, count);
  }
}

// The solution from the factors: y = P1 b, y1 = L11^-1 y1, y2 -= L21 y1,
// y2 = S^-1 y2 (its own interchanges and factors), y1 -= U12 y2,
// y1 = U11^-1 y1; then each unknown's value from its place in the order.
void back_solve(const DenseSystem& system, int threads, const SharedFactor& f, R2& right,
                const I1& pivots) {
  const int n = system.n, k = f.count, m = n - k;
  const float* a = f.panel.data();
  float* x = system.x;
  R1 y;
  y.allocate(n);
  for (int e = 1; e <= n; ++e) y(e) = x[e - 1];
  shared::lapack::slaswp(1, y.data(), n, 1, k, f.pivots.data());
  shared::lapack::strsm_lower_unit(k, 1, a, n, y.data(), n);
  subtract_product(threads, m, k, a + k, n, y.data(), y.at(k + 1));
  // sgetrs's status is 0 here: it throws on an illegal argument.
  static_cast<void>(
      shared::lapack::sgetrs('N', m, 1, right.at(k + 1, 1), n, pivots.data(), y.at(k + 1), m));
  subtract_product(threads, k, m, right.at(1, 1), n, y.at(k + 1), y.data());
  shared::lapack::strsm_upper(k, 1, a, n, y.data(), n);
  for (int c = 1; c <= n; ++c) x[f.order(c) - 1] = y(c);
}

// The shared factors from the first system; its status.
int factor_shared(const DenseSystem& a, int threads, SharedFactor& f) {
  const int n = a.n;
  fingerprint(a, threads, f, f.check);
  f.panel.allocate(n, f.count);
  gather(a, threads, f, 1, f.count, f.panel);
  f.pivots.allocate(f.count);
  return factor(threads, n, f.count, f.panel.data(), n, f.pivots.data());
}

// Whether the system's shared coefficients are those the factors were
// made from.
bool same_shared(const DenseSystem& a, int threads, const SharedFactor& f) {
  A1<std::uint64_t> now;
  fingerprint(a, threads, f, now);
  for (int e = 1; e <= a.n; ++e)
    if (now(e) != f.check(e)) return false;
  return true;
}

// Whether the kept factors and the right block (together one more matrix
// of ksing by ksing) fit beside what the run holds within the machine's
// physical memory; a run they would push past it takes the full
// factorisation in place, which needs no more than the run has.
bool fits(const State& s) {
  const std::int64_t n = s.fsbcwl.ksing;
  const std::int64_t extra = n * n * static_cast<std::int64_t>(sizeof(float)) +
                             n * static_cast<std::int64_t>(2 * sizeof(int) + sizeof(std::uint64_t));
  const std::int64_t machine = storage::physical_memory(s);
  return s.pointers.nbytes <= machine - extra;
}

}  // namespace

int shared_solve(const DenseSystem& a, int threads, SharedFactor& f) {
  if (!f.panel.allocated()) {
    if (const int info = factor_shared(a, threads, f); info != 0) return info;
  } else if (!same_shared(a, threads, f)) {
    return -1;
  }
  const int n = a.n;
  R2 right;
  I1 pivots;
  right.allocate(n, n - f.count);
  gather(a, threads, f, f.count + 1, n, right);
  if (const int info = finish(n, threads, f, right, pivots); info != 0) return f.count + info;
  back_solve(a, threads, f, right, pivots);
  return 0;
}

int shared_solve(State& s) {
  SharedFactor& f = s.pointers.shared;
  if (s.matrix.icall == 1) {
    f = SharedFactor{};
    if (!two_systems(s) || !plan(s, f) || !fits(s)) {
      f = SharedFactor{};
      return -1;
    }
  } else if (!f.panel.allocated()) {
    return -1;
  }
  const DenseSystem a{s.fsbcwl.ksing, s.fsbcwl.ksingd, s.pointers.amat.data(), s.pointers.xrhs.data()};
  int info = shared_solve(a, s.threads, f);
  // A zero pivot is named by its unknown's own number, as the full
  // factorisation names it, not by its place in the shared-first order.
  if (info > 0) info = f.order(info);
  if (info != 0 || s.matrix.icall == 2) f = SharedFactor{};
  return info;
}

}  // namespace vaskor::matrix
