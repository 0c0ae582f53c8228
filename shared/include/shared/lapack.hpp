// Thin typed wrappers over the LAPACK and BLAS routines the toolchain calls
// (dense LU factorisation, solution and inversion in single and double
// precision, and the row interchanges, triangular solve and matrix product
// of a factorisation in blocks).
// Matrices are column-major with leading dimension lda, as LAPACK has them;
// pass a pointer to the first element (Array::at(1, 1)).
//
// Every LAPACK wrapper returns LAPACK's status: 0 for success, k > 0 when
// the k-th pivot is exactly zero (the matrix is singular). The caller
// decides what a singular matrix means and must look at the result. An
// illegal argument (a negative status) is a fault of the calling code and
// throws std::invalid_argument naming the routine and the argument. The
// BLAS wrappers return nothing: their arguments are the caller's to get
// right.
#pragma once

namespace shared::lapack {

// Runs the kernels on the calling thread alone (where the library can be
// told so), so that a run gives the same digits every time and a batch job
// keeps to the threads the program runs itself.
void use_one_thread();

// Whether several threads may call the kernels at once: OpenBLAS's pthread
// and OpenMP builds take their work buffers under a lock, its serial build
// does not (two calls at once could share one), and of another library
// nothing is known.
bool calls_may_overlap();

// LU factorisation with partial pivoting of the m by n matrix a, in place;
// ipiv receives min(m, n) 1-based pivot rows.
[[nodiscard]] int sgetrf(int m, int n, float* a, int lda, int* ipiv);
[[nodiscard]] int dgetrf(int m, int n, double* a, int lda, int* ipiv);

// Solves A x = b ('N') or A^T x = b ('T') with the factors of getrf; the
// nrhs right-hand sides in b (leading dimension ldb) are replaced by the
// solutions.
[[nodiscard]] int sgetrs(char trans, int n, int nrhs, const float* a, int lda, const int* ipiv,
                         float* b, int ldb);
[[nodiscard]] int dgetrs(char trans, int n, int nrhs, const double* a, int lda, const int* ipiv,
                         double* b, int ldb);

// The row interchanges ipiv(k1..k2) (1-based, as getrf gives them), in
// order, on the n columns of a (leading dimension lda).
void slaswp(int n, float* a, int lda, int k1, int k2, const int* ipiv);

// B := L^-1 B for the m by n matrix b, L the unit lower triangle of the m
// by m matrix a.
void strsm_lower_unit(int m, int n, const float* a, int lda, float* b, int ldb);

// B := U^-1 B for the m by n matrix b, U the upper triangle (with its
// diagonal) of the m by m matrix a.
void strsm_upper(int m, int n, const float* a, int lda, float* b, int ldb);

// C := C - A B for the m by k matrix a, the k by n matrix b and the m by n
// matrix c.
void sgemm_subtract(int m, int n, int k, const float* a, int lda, const float* b, int ldb,
                    float* c, int ldc);

// Inverse from the factors of getrf, in place, with the caller's work
// vector of lwork values (lwork >= n).
[[nodiscard]] int sgetri(int n, float* a, int lda, const int* ipiv, float* work, int lwork);
[[nodiscard]] int dgetri(int n, double* a, int lda, const int* ipiv, double* work, int lwork);

}  // namespace shared::lapack
