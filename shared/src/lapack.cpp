#include "shared/lapack.hpp"

#include <cstddef>
#include <stdexcept>
#include <string>

// The thread control of OpenBLAS; weak, so that another LAPACK links too.
extern "C" void openblas_set_num_threads(int n) __attribute__((weak));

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
}

namespace shared::lapack {

namespace {

int checked(const char* routine, int info) {
  if (info < 0)
    throw std::invalid_argument(std::string(routine) + ": argument " + std::to_string(-info) +
                                " has an illegal value");
  return info;
}

}  // namespace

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

void use_one_thread() {
  if (openblas_set_num_threads != nullptr) openblas_set_num_threads(1);
}

}  // namespace shared::lapack
