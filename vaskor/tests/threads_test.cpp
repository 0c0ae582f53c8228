// The solver's threads: a bad VASKOR_THREADS value stopping the program, a
// loop over entries that stops as a loop in order would, the blocked
// factorisation giving the same bytes on any number of threads, and a
// moving free-surface case whose printed output, plot file and solution
// files are the same bytes on one thread and on three.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "freesurface_fixture.hpp"
#include "matrix/matrix.hpp"
#include "shared/lapack.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"
#include "threads/threads.hpp"

namespace vaskor::test {
namespace {

TEST(Threads, ABadCountStopsTheProgramAtItsStart) {
  TempDir dir;
  const CaseResult r = run_program("", dir, false, "many");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.output,
            "\n error in vaskor: VASKOR_THREADS=many is no number of threads: give a whole number "
            "from 1 to 1024, or leave it unset for the CPUs the run may use\n\n");
}

// A loop of 100 entries whose entries 37 and 81 stop the run after their
// message, the others writing their own results: on any number of threads
// the output is entry 37's message alone, the stop is thrown, and every
// entry below 37 has its result.
TEST(Threads, ALoopStopsAtItsFirstFailingEntryAsInOrder) {
  for (const int n : {1, 2, 3, 8}) {
    std::istringstream in("");
    std::ostringstream out;
    State s(in, out);
    s.threads = n;
    std::vector<int> done(101, 0);
    bool stopped = false;
    try {
      threads::for_entries(
          s, 1, 100, 4, [] { return 0; },
          [&](int&, int i) {
            if (i == 37 || i == 81) {
              s.out.line(" stop at entry " + std::to_string(i));
              throw shared::Stop{1};
            }
            done[static_cast<size_t>(i)] = i;
          });
    } catch (const shared::Stop& stop) {
      stopped = stop.status == 1;
    }
    EXPECT_TRUE(stopped) << n << " threads";
    EXPECT_EQ(out.str(), " stop at entry 37\n") << n << " threads";
    for (int i = 1; i < 37; ++i) EXPECT_EQ(done[static_cast<size_t>(i)], i) << n << " threads";
  }
}

// A matrix of order n with entries uniform in [-1, 1] and a heavier
// diagonal every third row, column-major with leading dimension lda.
std::vector<float> random_matrix(int n, int lda, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  std::vector<float> a(static_cast<size_t>(lda) * static_cast<size_t>(n), 0.0f);
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      a[static_cast<size_t>(i) + static_cast<size_t>(j) * lda] = u(g) + (i == j && i % 3 == 0 ? 4.0f : 0.0f);
  return a;
}

// Factors of a matrix of more than three blocks and a ragged last block,
// with a leading dimension above the order: the same bytes and pivots on 1,
// 2, 3 and 5 threads, and solves whose residual is at rounding level.
TEST(Threads, BlockedFactorsAreTheSameOnAnyNumberOfThreads) {
  shared::lapack::use_one_thread();  // as the program runs
  const int n = 3 * matrix::kFactorBlock + 57, lda = n + 3;
  const std::vector<float> a0 = random_matrix(n, lda, 7);
  std::vector<float> one;
  std::vector<int> piv1;
  for (const int threads : {1, 2, 3, 5}) {
    std::vector<float> a = a0;
    std::vector<int> ipiv(static_cast<size_t>(n));
    ASSERT_EQ(matrix::factor(threads, n, a.data(), lda, ipiv.data()), 0);
    if (threads == 1) {
      one = a;
      piv1 = ipiv;
      continue;
    }
    EXPECT_EQ(ipiv, piv1) << threads << " threads";
    EXPECT_TRUE(a == one) << threads << " threads: the factors differ from one thread's";
  }
  // A x = b for x = 1, 2, ..., solved with the factors: every equation
  // holds to rounding, its residual within n units of the last place of
  // the sum of its terms' magnitudes.
  const auto at = [&](int i, int j) { return double(a0[static_cast<size_t>(i) + static_cast<size_t>(j) * lda]); };
  std::vector<float> x(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double b = 0.0;
    for (int j = 0; j < n; ++j) b += at(i, j) * (j + 1);
    x[static_cast<size_t>(i)] = static_cast<float>(b);
  }
  const std::vector<float> b = x;
  ASSERT_EQ(shared::lapack::sgetrs('N', n, 1, one.data(), lda, piv1.data(), x.data(), n), 0);
  for (int i = 0; i < n; ++i) {
    double r = -double(b[static_cast<size_t>(i)]), size = 0.0;
    for (int j = 0; j < n; ++j) {
      r += at(i, j) * x[static_cast<size_t>(j)];
      size += std::abs(at(i, j) * x[static_cast<size_t>(j)]);
    }
    EXPECT_LT(std::abs(r), n * 6.0e-8 * size) << "equation " << i + 1;
  }
}

// A tall matrix (the shared columns of a run's two systems, more rows than
// columns, a ragged last block): the same bytes and pivots on 1, 3 and 4
// threads, the pivots LAPACK's getrf chooses on it, and factors within
// rounding of getrf's.
TEST(Threads, TallBlockedFactorsAreGetrfsOnAnyNumberOfThreads) {
  shared::lapack::use_one_thread();
  const int rows = 3 * matrix::kFactorBlock + 90, n = 2 * matrix::kFactorBlock + 31, lda = rows + 2;
  const std::vector<float> a0 = random_matrix(rows, lda, 5);
  std::vector<float> ref = a0;
  std::vector<int> jpiv(static_cast<size_t>(n));
  ASSERT_EQ(shared::lapack::sgetrf(rows, n, ref.data(), lda, jpiv.data()), 0);
  std::vector<float> one;
  for (const int threads : {1, 3, 4}) {
    std::vector<float> a = a0;
    std::vector<int> ipiv(static_cast<size_t>(n));
    ASSERT_EQ(matrix::factor(threads, rows, n, a.data(), lda, ipiv.data()), 0);
    EXPECT_EQ(ipiv, jpiv) << threads << " threads";
    if (threads == 1) one = a;
    EXPECT_TRUE(a == one) << threads << " threads: the factors differ from one thread's";
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < rows; ++i) {
        const size_t at = static_cast<size_t>(i) + static_cast<size_t>(j) * lda;
        ASSERT_NEAR(a[at], ref[at], 2.0e-4 * (1.0 + std::abs(ref[at]))) << "row " << i + 1 << ", column " << j + 1;
      }
  }
}

// A column of zeros in the third block: the first zero pivot is reported
// as LAPACK's getrf reports it, as a column of the whole matrix.
TEST(Threads, BlockedFactorsReportTheFirstZeroPivot) {
  shared::lapack::use_one_thread();
  const int n = 3 * matrix::kFactorBlock + 10;
  std::vector<float> a = random_matrix(n, n, 11);
  const int zero = 2 * matrix::kFactorBlock + 5;
  for (int i = 0; i < n; ++i) a[static_cast<size_t>(i) + static_cast<size_t>(zero - 1) * n] = 0.0f;
  std::vector<float> b = a;
  std::vector<int> ipiv(static_cast<size_t>(n)), jpiv(static_cast<size_t>(n));
  EXPECT_EQ(matrix::factor(3, n, a.data(), n, ipiv.data()), zero);
  EXPECT_EQ(shared::lapack::sgetrf(n, n, b.data(), n, jpiv.data()), zero);
}

// A sphere below a moving free surface, coarse: about 1,300 unknowns, so
// that the dense solve runs in several blocks and tiles.
Deck tiled_sphere_case() {
  return sphere_below_surface({.ahead = 1.5, .behind = 2.5, .h0 = 0.35, .q = 1.15, .ni = 13, .nj = 9});
}

TEST(Threads, AFreeSurfaceCaseGivesTheSameBytesOnOneThreadAndOnThree) {
  const std::string input = tiled_sphere_case().text();
  TempDir one, three;
  const CaseResult r1 = run_program(input, one, false, "1");
  const CaseResult r3 = run_program(input, three, false, "3");
  ASSERT_EQ(r1.status, 0) << r1.output;
  ASSERT_EQ(r3.status, 0) << r3.output;
  EXPECT_NE(r1.output.find(" incore: lapack to solve matrix"), std::string::npos);
  EXPECT_TRUE(mask_times(r1.output) == mask_times(r3.output)) << "the printed output differs";
  for (const char* file : {"tecout", "dub1", "dub2"})
    EXPECT_TRUE(one.read(file) == three.read(file)) << file << " differs";
}

}  // namespace
}  // namespace vaskor::test
