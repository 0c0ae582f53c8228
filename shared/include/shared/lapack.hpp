// Thin typed wrappers over the LAPACK routines the toolchain calls (dense LU
// factorisation, solution and inversion in single and double precision).
// Matrices are column-major with leading dimension lda, as LAPACK has them;
// pass a pointer to the first element (Array::at(1, 1)).
//
// Every wrapper returns LAPACK's status: 0 for success, k > 0 when the k-th
// pivot is exactly zero (the matrix is singular). The caller decides what a
// singular matrix means and must look at the result. An illegal argument
// (a negative status) is a fault of the calling code and throws
// std::invalid_argument naming the routine and the argument.
#pragma once

namespace shared::lapack {

// Runs the kernels on the calling thread alone (where the library can be
// told so), so that a run gives the same digits every time and a batch job
// keeps to its one core.
void use_one_thread();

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

// Inverse from the factors of getrf, in place, with the caller's work
// vector of lwork values (lwork >= n).
[[nodiscard]] int sgetri(int n, float* a, int lda, const int* ipiv, float* work, int lwork);
[[nodiscard]] int dgetri(int n, double* a, int lda, const int* ipiv, double* work, int lwork);

}  // namespace shared::lapack
