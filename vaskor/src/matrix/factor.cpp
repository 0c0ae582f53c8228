// The LU factorisation of the dense system with partial pivoting, right-
// looking in blocks of kFactorBlock columns: LAPACK factors the panel of a
// block (its columns from the diagonal down), then each tile of as many
// columns to its right takes the panel's row interchanges, its rows of U
// (a triangular solve) and the update of the rows below by the panel's L
// columns (one matrix product). The tiles are fixed by the matrix's order
// alone, and every tile takes the same calls in the same order whichever
// thread makes them, so the factors are the same bytes on any number of
// threads (a BLAS call's digits depend on the shape it is given, so the
// shapes never follow the thread count). The next block's panel goes
// first, on one thread that updates and factors it while the others update
// the tiles beyond it. The interchanges of later panels reach the columns
// of L at the end. Factors, pivots and status are those of LAPACK's getrf
// in layout and meaning; its digits differ from one getrf call's, whose
// blocks follow the library's own cache sizes.
//
// A matrix of more rows than columns (the leading columns of a system that
// the solve of matrix/shared_solve.cpp factors once for two systems) takes
// the same steps: its panels run to the last row, and its factors are those
// of getrf on the tall matrix.
#include <algorithm>
#include <cstddef>
#include <stdexcept>

#include <omp.h>

#include "matrix/matrix.hpp"
#include "shared/lapack.hpp"

namespace vaskor::matrix {

namespace {

// The rows by n matrix a (leading dimension lda) and its pivots, in blocks
// of kFactorBlock columns numbered from 1.
struct Blocks {
  float* a;
  int lda, rows, n;
  int* ipiv;

  float* at(int i, int j) const {
    return a + (i - 1) + static_cast<std::ptrdiff_t>(j - 1) * lda;
  }
  int count() const { return (n + kFactorBlock - 1) / kFactorBlock; }
  int first(int b) const { return (b - 1) * kFactorBlock + 1; }
  int width(int b) const { return std::min(kFactorBlock, n - first(b) + 1); }
};

// Factors the panel of block b and makes its pivots rows of the whole
// matrix; the first zero pivot as a column of the whole matrix, 0 for none.
int factor_panel(const Blocks& m, int b) {
  const int j = m.first(b), w = m.width(b);
  const int info = shared::lapack::sgetrf(m.rows - j + 1, w, m.at(j, j), m.lda, m.ipiv + (j - 1));
  for (int i = j; i < j + w; ++i) m.ipiv[i - 1] += j - 1;
  return info > 0 ? info + j - 1 : 0;
}

// Tile t (a block to the right of block b) after the panel of block b.
void update(const Blocks& m, int b, int t) {
  const int j = m.first(b), w = m.width(b);
  const int c = m.first(t), cw = m.width(t);
  shared::lapack::slaswp(cw, m.at(1, c), m.lda, j, j + w - 1, m.ipiv);
  shared::lapack::strsm_lower_unit(w, cw, m.at(j, j), m.lda, m.at(j, c), m.lda);
  const int below = m.rows - (j + w) + 1;
  if (below > 0)
    shared::lapack::sgemm_subtract(below, cw, w, m.at(j + w, j), m.lda, m.at(j, c), m.lda,
                                   m.at(j + w, c), m.lda);
}

}  // namespace

int factor(int threads, int n, float* a, int lda, int* ipiv) { return factor(threads, n, n, a, lda, ipiv); }

int factor(int threads, int rows, int n, float* a, int lda, int* ipiv) {
  if (n < 0 || rows < n || lda < std::max(1, rows))
    throw std::invalid_argument("factor: illegal order or leading dimension");
  if (n == 0) return 0;
  const Blocks m{a, lda, rows, n, ipiv};
  const int blocks = m.count();
  // The zero pivot that each panel found (0: none).
  A1<int> zero;
  zero.allocate(blocks);
  const int team = shared::lapack::calls_may_overlap() ? std::clamp(threads, 1, blocks) : 1;
  zero(1) = factor_panel(m, 1);
#pragma omp parallel num_threads(team) if (team > 1)
  {
    for (int b = 1; b < blocks; ++b) {
      // The tiles right of block b, the next block's first: whoever takes
      // it factors its panel too, before the step's end lets block b + 1's
      // own step begin.
#pragma omp for schedule(dynamic, 1)
      for (int t = b + 1; t <= blocks; ++t) {
        update(m, b, t);
        if (t == b + 1) zero(t) = factor_panel(m, t);
      }
    }
    // The interchanges of the panels right of each block on its L columns.
#pragma omp for schedule(dynamic, 1)
    for (int t = 1; t < blocks; ++t)
      shared::lapack::slaswp(m.width(t), m.at(1, m.first(t)), lda, m.first(t + 1), n, ipiv);
  }
  for (int b = 1; b <= blocks; ++b)
    if (zero(b) != 0) return zero(b);
  return 0;
}

}  // namespace vaskor::matrix
