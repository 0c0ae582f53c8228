/*
 * Wraps Fortran LAPACK and BLAS routines for callers that pass plain values: each wrapper hands on
 * the addresses Fortran expects, and those with an info result throw when it is negative and
 * return it otherwise. Matrices are stored by columns with leading dimension lda, and pivot
 * indices count from 1. sgetrf or dgetrf must run first, since the solves and inverses read its
 * factors and ipiv. The last two functions set and query the threading of OpenBLAS where it is
 * linked.
 */
#include "shared/lapack.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>

// The thread control of OpenBLAS and its build's threading (0 serial, 1
// pthreads, 2 OpenMP); weak, so that another LAPACK links too.
extern "C" void openblas_set_num_threads(int n) __attribute__((weak));
extern "C" int openblas_get_parallel() __attribute__((weak));

// The Fortran symbols. Character arguments carry their hidden length at the
// end of the list, as gfortran passes it.
extern "C" {
void sgetrf_(const int* m, const int* n, float* a, const int* lda, int* ipiv, int* info);
void dgetrf_(const int* m, const int* n, double* a, const int* lda, int* ipiv, int* info);
void sgetrs_(const char* trans, const int* n, const int* nrhs, const float* a, const int* lda,
             const int* ipiv, float* b, const int* ldb, int* info, std::size_t trans_len);
void dgetrs_(const char* trans, const int* n, const int* nrhs, const double* a, const int* lda,
             const int* ipiv, double* b, const int* ldb, int* info, std::size_t trans_len);
void sgetri_(const int* n, float* a, const int* lda, const int* ipiv, float* work,
             const int* lwork, int* info);
void dgetri_(const int* n, double* a, const int* lda, const int* ipiv, double* work,
             const int* lwork, int* info);
void slaswp_(const int* n, float* a, const int* lda, const int* k1, const int* k2,
             const int* ipiv, const int* incx);
void strsm_(const char* side, const char* uplo, const char* transa, const char* diag,
            const int* m, const int* n, const float* alpha, const float* a, const int* lda,
            float* b, const int* ldb, std::size_t side_len, std::size_t uplo_len,
            std::size_t transa_len, std::size_t diag_len);
void sgemm_(const char* transa, const char* transb, const int* m, const int* n, const int* k,
            const float* alpha, const float* a, const int* lda, const float* b, const int* ldb,
            const float* beta, float* c, const int* ldc, std::size_t transa_len,
            std::size_t transb_len);
}

namespace shared::lapack {

namespace {

// An info of -4 becomes an exception that names argument 4. Zero and positive values go back to
// the caller, who must test them: a positive one reports a numerical failure, not a bad call.
int checked(const char* routine, int info) {
  if (info < 0)
    throw std::invalid_argument(std::string(routine) + ": argument " + std::to_string(-info) +
                                " has an illegal value");
  return info;
}

}  // namespace

// Overwrites a with both factors, the unit diagonal of L not being stored. A return of i > 0 means
// that U(i, i) is exactly zero, so a solve with these factors would divide by zero.
int sgetrf(int m, int n, float* a, int lda, int* ipiv) {
  int info = 0;
  sgetrf_(&m, &n, a, &lda, ipiv, &info);
  return checked("sgetrf", info);
}

int dgetrf(int m, int n, double* a, int lda, int* ipiv) {
  int info = 0;
  dgetrf_(&m, &n, a, &lda, ipiv, &info);
  return checked("dgetrf", info);
}

// Overwrites b with the solution; a and ipiv stay unchanged, so one factorization serves many
// right-hand sides. The final 1 in the call is the hidden length of trans.
int sgetrs(char trans, int n, int nrhs, const float* a, int lda, const int* ipiv, float* b,
           int ldb) {
  int info = 0;
  sgetrs_(&trans, &n, &nrhs, a, &lda, ipiv, b, &ldb, &info, 1);
  return checked("sgetrs", info);
}

int dgetrs(char trans, int n, int nrhs, const double* a, int lda, const int* ipiv, double* b,
           int ldb) {
  int info = 0;
  dgetrs_(&trans, &n, &nrhs, a, &lda, ipiv, b, &ldb, &info, 1);
  return checked("dgetrs", info);
}

// Replaces the factors in a by the inverse, so they cannot be used for a solve afterwards. With
// lwork = -1 the routine only stores the best work size in work[0].
int sgetri(int n, float* a, int lda, const int* ipiv, float* work, int lwork) {
  int info = 0;
  sgetri_(&n, a, &lda, ipiv, work, &lwork, &info);
  return checked("sgetri", info);
}

int dgetri(int n, double* a, int lda, const int* ipiv, double* work, int lwork) {
  int info = 0;
  dgetri_(&n, a, &lda, ipiv, work, &lwork, &info);
  return checked("dgetri", info);
}

// Applies the row exchanges k1..k2 in ascending order, the order in which the factorization made
// them. Right-hand sides need this before strsm_lower_unit.
void slaswp(int n, float* a, int lda, int k1, int k2, const int* ipiv) {
  const int incx = 1;
  slaswp_(&n, a, &lda, &k1, &k2, ipiv, &incx);
}

// Solves L X = B in place of B. The flags mean left side, lower, not transposed, unit diagonal:
// the diagonal of a is not read, so the packed factors of sgetrf can be passed as they are.
void strsm_lower_unit(int m, int n, const float* a, int lda, float* b, int ldb) {
  const float one = 1.0f;
  strsm_("L", "L", "N", "U", &m, &n, &one, a, &lda, b, &ldb, 1, 1, 1, 1);
}

// Solves U X = B in place of B. The diagonal is read and divided by, and strsm does not test it
// for zeros, so the caller must rule them out.
void strsm_upper(int m, int n, const float* a, int lda, float* b, int ldb) {
  const float one = 1.0f;
  strsm_("L", "U", "N", "N", &m, &n, &one, a, &lda, b, &ldb, 1, 1, 1, 1);
}

// C = C - A B, with A m by k and B k by n; beta = 1 keeps the old C in the sum.
void sgemm_subtract(int m, int n, int k, const float* a, int lda, const float* b, int ldb,
                    float* c, int ldc) {
  const float minus_one = -1.0f, one = 1.0f;
  sgemm_("N", "N", &m, &n, &k, &minus_one, a, &lda, b, &ldb, &one, c, &ldc, 1, 1);
}

// A weak symbol that nothing defines has a null address, so with another library this does
// nothing.
void use_one_thread() {
  if (openblas_set_num_threads != nullptr) openblas_set_num_threads(1);
}

// True for an OpenBLAS built with pthreads or OpenMP. A serial build gives false, and so does a
// library without the query function.
bool calls_may_overlap() {
  return openblas_get_parallel != nullptr && openblas_get_parallel() != 0;
}

}  // namespace shared::lapack
