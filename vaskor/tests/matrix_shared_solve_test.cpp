// The solve of a free-surface run's two systems through one factorisation
// of the columns they share: on small systems, a second system that
// differs from the first in the unknowns not shared is solved, one that
// differs in a shared coefficient is refused; on a sphere below a moving
// free surface both
// systems' solutions satisfy their own systems and are the full
// factorisation's up to rounding; a second system that differs in one
// shared coefficient is solved by the full factorisation instead; the
// solutions, and the program's output, are the same bytes on one thread
// and on three.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "freesurface_fixture.hpp"
#include "matrix/matrix.hpp"
#include "matrix_model.hpp"
#include "shared/lapack.hpp"

namespace vaskor::test {
namespace {

// A transposed system of order n (column e is equation e) with entries
// uniform in [-1, 1] and a heavier diagonal, and its right-hand side.
struct Small {
  int n;
  std::vector<float> a, b;
};

Small small_system(int n, unsigned seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> u(-1.0f, 1.0f);
  Small m{n, std::vector<float>(static_cast<std::size_t>(n * n)), std::vector<float>(static_cast<std::size_t>(n))};
  for (int e = 0; e < n; ++e)
    for (int k = 0; k < n; ++k) m.a[static_cast<std::size_t>(k + e * n)] = u(g) + (k == e ? 3.0f : 0.0f);
  for (float& v : m.b) v = u(g);
  return m;
}

// Unknowns 1..13 with 3, 6, 9 and 12 not shared.
constexpr int kSmall = 13;
const std::vector<int> kNotShared{3, 6, 9, 12};

SharedFactor small_plan() {
  SharedFactor f;
  f.order.allocate(kSmall);
  int c = 0;
  for (int u = 1; u <= kSmall; ++u)
    if (std::find(kNotShared.begin(), kNotShared.end(), u) == kNotShared.end()) f.order(++c) = u;
  f.count = c;
  for (const int u : kNotShared) f.order(++c) = u;
  return f;
}

// The solve of m through f: its status, and the solution (or, when it is
// refused, what x holds then).
int solve_small(const Small& m, SharedFactor& f, std::vector<float>& x) {
  x = m.b;
  return matrix::shared_solve(matrix::DenseSystem{m.n, m.n, m.a.data(), x.data()}, test_threads(), f);
}

// Every equation of m holds for x in double to 4 n float epsilons of the
// sum of its terms' magnitudes.
void expect_small_satisfied(const Small& m, const std::vector<float>& x, const char* which) {
  const double eps = std::numeric_limits<float>::epsilon();
  for (int e = 0; e < m.n; ++e) {
    double r = -double(m.b[static_cast<std::size_t>(e)]), size = 0.0;
    for (int k = 0; k < m.n; ++k) {
      const double t = double(m.a[static_cast<std::size_t>(k + e * m.n)]) * double(x[static_cast<std::size_t>(k)]);
      r += t;
      size += std::abs(t);
    }
    EXPECT_LE(std::abs(r), 4.0 * m.n * eps * size) << which << ": equation " << e + 1;
  }
}

// The second system differs from the first in every coefficient of the
// unknowns not shared: both are solved through the first's factors.
TEST(SharedSolve, SmallSystemsThatDifferOutsideTheSharedColumnsAreSolved) {
  const Small first = small_system(kSmall, 3);
  Small second = small_system(kSmall, 4);
  for (int e = 0; e < kSmall; ++e)
    for (int k = 1; k <= kSmall; ++k)
      if (std::find(kNotShared.begin(), kNotShared.end(), k) == kNotShared.end())
        second.a[static_cast<std::size_t>(k - 1 + e * kSmall)] = first.a[static_cast<std::size_t>(k - 1 + e * kSmall)];
  SharedFactor f = small_plan();
  std::vector<float> x;
  ASSERT_EQ(solve_small(first, f, x), 0);
  ASSERT_TRUE(f.panel.allocated()) << "the shared columns' factors are kept";
  expect_small_satisfied(first, x, "first system");
  ASSERT_EQ(solve_small(second, f, x), 0);
  expect_small_satisfied(second, x, "second system");
}

// A second system equal to the first but for one coefficient of a shared
// unknown, in each equation in turn and in the first and last shared
// unknowns: refused, its right-hand side untouched.
TEST(SharedSolve, ASmallSystemThatDiffersInOneSharedCoefficientIsRefused) {
  const Small first = small_system(kSmall, 5);
  SharedFactor f = small_plan();
  std::vector<float> x;
  ASSERT_EQ(solve_small(first, f, x), 0);
  for (const int c : {1, f.count})
    for (int e = 0; e < kSmall; ++e) {
      Small second = first;
      second.a[static_cast<std::size_t>(f.order(c) - 1 + e * kSmall)] *= 1.5f;
      EXPECT_EQ(solve_small(second, f, x), -1) << "unknown " << f.order(c) << ", equation " << e + 1;
      EXPECT_TRUE(x == second.b) << "unknown " << f.order(c) << ", equation " << e + 1;
    }
  ASSERT_EQ(solve_small(first, f, x), 0) << "the first system itself";
  expect_small_satisfied(first, x, "first system again");
}

// A sphere of 240 panels below a coarse moving free surface: more shared
// unknowns (the sphere's doublets) than one block of the factorisation.
Deck shared_unknowns_case() {
  return sphere_below_surface({.ahead = 1.0, .behind = 1.5, .h0 = 0.8, .q = 1.3, .ni = 21, .nj = 13});
}

// One solve of the run: the transposed system as the solver received it
// (column e is equation e, leading dimension lda), its right-hand side,
// the solution, and whether the system was left as it was (the shared
// solve works on copies; the full factorisation factors it in place).
struct Solve {
  int n = 0, lda = 0;
  std::vector<float> a, b, x;
  bool system_kept = false;
};

struct TwoSolves {
  bool ok = false;
  int shared = 0;  // shared unknowns the first solve kept factors of
  Solve first, second;
};

std::vector<float> values(const float* v, std::size_t count) { return {v, v + count}; }

// The solver on the current system, recorded.
Solve recorded_solve(MatrixCase& c) {
  State& s = c.s;
  Solve r;
  r.n = s.fsbcwl.ksing;
  r.lda = s.fsbcwl.ksingd;
  const std::size_t size = static_cast<std::size_t>(r.lda) * static_cast<std::size_t>(r.n);
  r.a = values(s.pointers.amat.data(), size);
  r.b = values(s.pointers.xrhs.data(), static_cast<std::size_t>(r.n));
  if (!c.solve()) return r;
  r.x = values(s.pointers.xrhs.data(), static_cast<std::size_t>(r.n));
  r.system_kept = values(s.pointers.amat.data(), size) == r.a;
  return r;
}

// The run's phases to the second solve, as the driver takes them, on
// `threads` threads; `first` runs on the first system before its solve,
// `change` on the second before its solve.
TwoSolves run_case(const Deck& d, int threads, const std::function<void(State&)>& change = {},
                   const std::function<void(State&)>& first = {}) {
  shared::lapack::use_one_thread();  // as the program runs
  MatrixCase c(d);
  State& s = c.s;
  s.threads = threads;
  TwoSolves r;
  if (c.status != 0) return r;
  const bool built = c.step([&] {
    aicmat(s);
    inrmiedg(s);
    vnrmzero(s);
    rotater(s, 0);
    s.matrix.icall = 1;
    s.fsbcwl.ksing = s.fsbcwl.ksingc(1);
    regen1(s);
    s.genmat.ifact = 0;
    edgmat(s);
    copy_working_to_solutions(s);
    if (first) first(s);
  });
  if (!built) return r;
  r.first = recorded_solve(c);
  if (r.first.x.empty()) return r;
  r.shared = s.pointers.shared.panel.allocated() ? s.pointers.shared.count : 0;
  const bool second = c.step([&] {
    rotater(s, 1);
    velocity(s);
    s.matrix.icall = 2;
    s.fsbcwl.ksing = s.fsbcwl.ksingc(2);
    upwndv(s);
    upwndp(s);
    regen1(s);
    s.genmat.ifact = 0;
    copy_solutions_to_working(s);
    free_vel(s);
    edgmat(s);
    fsfmat(s);
    if (change) change(s);
  });
  if (!second) return r;
  r.second = recorded_solve(c);
  r.ok = !r.second.x.empty();
  return r;
}

double coefficient(const Solve& v, int u, int e) {
  return v.a[static_cast<std::size_t>(u - 1) + static_cast<std::size_t>(e - 1) * static_cast<std::size_t>(v.lda)];
}

// Every equation holds to rounding: |sum_u a(u, e) x(u) - b(e)| in double
// within 4 n float epsilons of sum_u |a(u, e) x(u)|.
void expect_satisfied(const Solve& v, const char* which) {
  const double eps = std::numeric_limits<float>::epsilon();
  for (int e = 1; e <= v.n; ++e) {
    double r = -double(v.b[static_cast<std::size_t>(e - 1)]), size = 0.0;
    for (int u = 1; u <= v.n; ++u) {
      const double t = coefficient(v, u, e) * double(v.x[static_cast<std::size_t>(u - 1)]);
      r += t;
      size += std::abs(t);
    }
    EXPECT_LE(std::abs(r), 4.0 * v.n * eps * size) << which << ": equation " << e;
  }
}

// The solution of the full factorisation of the recorded system: the
// solver's factorisation in place and LAPACK's solve of the transpose.
std::vector<float> full_solution(const Solve& v, int threads) {
  std::vector<float> a = v.a, x = v.b;
  std::vector<int> ipiv(static_cast<std::size_t>(v.n));
  EXPECT_EQ(matrix::factor(threads, v.n, a.data(), v.lda, ipiv.data()), 0);
  EXPECT_EQ(shared::lapack::sgetrs('T', v.n, 1, a.data(), v.lda, ipiv.data(), x.data(), v.n), 0);
  return x;
}

// The solution within rounding of the full factorisation's: every unknown
// within 1e-5 of the largest.
void expect_full_solution(const Solve& v, int threads, const char* which) {
  const std::vector<float> full = full_solution(v, threads);
  float big = 0.0f;
  for (float u : full) big = std::max(big, std::abs(u));
  ASSERT_GT(big, 0.0f) << which;
  for (int u = 1; u <= v.n; ++u) {
    const std::size_t k = static_cast<std::size_t>(u - 1);
    EXPECT_NEAR(v.x[k], full[k], 1.0e-5 * big) << which << ": unknown " << u;
  }
}

TEST(SharedSolve, BothSystemsOfAFreeSurfaceRunAreSolved) {
  const int threads = test_threads();
  const TwoSolves r = run_case(shared_unknowns_case(), threads);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.first.n, r.second.n);
  ASSERT_GE(r.shared, matrix::kFactorBlock) << "the first solve keeps the shared columns' factors";
  ASSERT_LT(r.shared, r.first.n);
  EXPECT_TRUE(r.first.system_kept) << "the first system was factored in full";
  EXPECT_TRUE(r.second.system_kept) << "the second system was factored in full";
  EXPECT_FALSE(r.first.a == r.second.a) << "the two systems differ";
  expect_satisfied(r.first, "first system");
  expect_satisfied(r.second, "second system");
  expect_full_solution(r.first, threads, "first system");
  expect_full_solution(r.second, threads, "second system");
}

// One coefficient of the second system in a column the first system's
// structure marks as shared (the last sphere panel's doublet, in that
// panel's own equation, where it is largest) made larger by a half: the
// second system takes the full factorisation, whose solution it is to the
// byte, and its solution satisfies it.
TEST(SharedSolve, ASecondSystemThatDiffersInASharedColumnIsFactoredInFull) {
  const int threads = test_threads();
  int column = 0;
  const TwoSolves r = run_case(shared_unknowns_case(), threads, [&](State& s) {
    const SharedFactor& f = s.pointers.shared;
    ASSERT_TRUE(f.panel.allocated());
    column = f.order(f.count);
    s.pointers.amat(column, column) *= 1.5f;
  });
  ASSERT_TRUE(r.ok);
  ASSERT_GE(r.shared, matrix::kFactorBlock);
  ASSERT_GT(column, 0);
  EXPECT_TRUE(r.first.system_kept);
  EXPECT_FALSE(r.second.system_kept) << "the second system is factored in place";
  expect_satisfied(r.first, "first system");
  expect_satisfied(r.second, "second system");
  EXPECT_TRUE(r.second.x == full_solution(r.second, threads)) << "not the full factorisation's solution";
}

// A machine whose memory holds the run's arrays but not the kept factors
// beside them (one more matrix of the unknowns' order): both systems take
// the full factorisation in place, and both are solved.
TEST(SharedSolve, ARunWithoutRoomForTheKeptFactorsFactorsEachSystemInFull) {
  const int threads = test_threads();
  const TwoSolves r = run_case(shared_unknowns_case(), threads, {}, [](State& s) {
    const std::int64_t n = s.fsbcwl.ksing;
    s.physical_memory = s.pointers.nbytes + n * n * static_cast<std::int64_t>(sizeof(float)) - 1;
  });
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.shared, 0) << "no factors kept";
  EXPECT_FALSE(r.first.system_kept) << "the first system is factored in place";
  EXPECT_FALSE(r.second.system_kept) << "the second system is factored in place";
  expect_satisfied(r.first, "first system");
  expect_satisfied(r.second, "second system");
  EXPECT_TRUE(r.first.x == full_solution(r.first, threads)) << "not the full factorisation's solution";
  EXPECT_TRUE(r.second.x == full_solution(r.second, threads)) << "not the full factorisation's solution";
}

// Both solutions through the shared factors are the same bytes on one
// thread and on three, and so are the program's printed output, plot file
// and solution files.
TEST(SharedSolve, TheSameBytesOnOneThreadAndOnThree) {
  const TwoSolves one = run_case(shared_unknowns_case(), 1);
  const TwoSolves three = run_case(shared_unknowns_case(), 3);
  ASSERT_TRUE(one.ok && three.ok);
  ASSERT_GE(one.shared, matrix::kFactorBlock);
  ASSERT_EQ(three.shared, one.shared);
  EXPECT_TRUE(one.second.system_kept && three.second.system_kept);
  EXPECT_TRUE(three.first.a == one.first.a) << "the first systems differ";
  EXPECT_TRUE(three.first.x == one.first.x) << "the first solutions differ";
  EXPECT_TRUE(three.second.a == one.second.a) << "the second systems differ";
  EXPECT_TRUE(three.second.x == one.second.x) << "the second solutions differ";

  const std::string input = shared_unknowns_case().text();
  TempDir dir1, dir3;
  const CaseResult r1 = run_program(input, dir1, false, "1");
  const CaseResult r3 = run_program(input, dir3, false, "3");
  ASSERT_EQ(r1.status, 0) << r1.output;
  ASSERT_EQ(r3.status, 0) << r3.output;
  EXPECT_TRUE(mask_times(r1.output) == mask_times(r3.output)) << "the printed output differs";
  for (const char* file : {"tecout", "dub1", "dub2"})
    EXPECT_TRUE(dir1.read(file) == dir3.read(file)) << file << " differs";
}

}  // namespace
}  // namespace vaskor::test
