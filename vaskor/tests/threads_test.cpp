// The solver's threads: a bad VASKOR_THREADS value stopping the program, a
// loop over entries that stops as a loop in order would, tasks run after
// what they need, the blocked factorisation giving the same bytes on any
// number of threads, and a moving free-surface case whose printed output,
// plot file and solution files are the same bytes on one thread and on
// three.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <cmath>
#include <mutex>
#include <random>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "freesurface_fixture.hpp"
#include "matrix/matrix.hpp"
#include "shared/lapack.hpp"
#include "shared/stop.hpp"
#include "support/run_case.hpp"
#include "threads/tasks.hpp"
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

// Tasks given as the lists of what each needs.
struct TaskNeeds {
  std::vector<std::vector<int>> needs;  // needs[t]: the tasks task t needs

  int tasks() const { return static_cast<int>(needs.size()) - 1; }
  void successors(int t, const std::function<void(int)>& add) const {
    for (int u = 1; u <= tasks(); ++u)
      for (const int v : needs[static_cast<size_t>(u)])
        if (v == t) add(u);
  }
  // Runs them on `team` threads, task `throwing` throwing: the order in
  // which they ended, in `ended` (also when the run throws); a task that
  // starts before one it needs has ended is a failure.
  void run(int team, std::vector<int>& ended, int throwing = 0) const {
    std::vector<std::atomic<bool>> done(static_cast<size_t>(tasks()) + 1);
    std::mutex m;
    ended.clear();
    threads::run_tasks(
        team, tasks(), [&](int t, auto add) { successors(t, add); },
        [&](int t) {
          for (const int v : needs[static_cast<size_t>(t)])
            EXPECT_TRUE(done[static_cast<size_t>(v)].load()) << "task " << t << " began before " << v;
          if (t == throwing) throw std::runtime_error("task " + std::to_string(t));
          done[static_cast<size_t>(t)].store(true);
          const std::lock_guard<std::mutex> lock(m);
          ended.push_back(t);
        });
  }
  std::vector<int> run(int team) const {
    std::vector<int> ended;
    run(team, ended);
    return ended;
  }
};

// 80 tasks, each needing up to three others chosen at random, some of
// them higher-numbered: on any number of threads every task runs once and
// after all it needs; on one, the lowest-numbered ready task goes first.
TEST(Threads, TasksRunOnceAfterAllTheyNeed) {
  const int n = 80;
  TaskNeeds g{std::vector<std::vector<int>>(n + 1)};
  std::mt19937 r(3);
  // A random order of the tasks: each needs only tasks before it in that
  // order, so the needs form no cycle.
  std::vector<int> order(n);
  for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i + 1;
  std::shuffle(order.begin(), order.end(), r);
  for (int i = 1; i < n; ++i)
    for (int k = 0; k < 3; ++k)
      if (r() % 2 == 0) {
        const int v = order[r() % static_cast<unsigned>(i)];
        auto& list = g.needs[static_cast<size_t>(order[static_cast<size_t>(i)])];
        if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
      }
  for (const int team : {1, 2, 3, 8}) {
    std::vector<int> ended = g.run(team);
    std::sort(ended.begin(), ended.end());
    std::vector<int> all(n);
    for (int t = 1; t <= n; ++t) all[static_cast<size_t>(t - 1)] = t;
    EXPECT_EQ(ended, all) << team << " threads";
  }
  const TaskNeeds small{{{}, {4}, {}, {1}, {}}};  // 1 needs 4, 3 needs 1
  EXPECT_EQ(small.run(1), (std::vector<int>{2, 4, 1, 3}));
}

// A task that throws stops the tasks: what it threw reaches the caller and
// nothing that needs it runs; needs in a cycle are refused once nothing
// else is left to run, on one thread and on several.
TEST(Threads, TasksStopAtAFailureOrACycle) {
  // 2 needs 1, 3 needs 2, 4 needs 3; 5 needs 1 alone.
  const TaskNeeds chain{{{}, {}, {1}, {2}, {3}, {1}}};
  for (const int team : {1, 3}) {
    std::vector<int> ended;
    try {
      chain.run(team, ended, 2);
      ADD_FAILURE() << "no exception on " << team << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "task 2");
    }
    EXPECT_EQ(std::count(ended.begin(), ended.end(), 1), 1) << team << " threads";
    EXPECT_EQ(std::count_if(ended.begin(), ended.end(), [](int t) { return t == 3 || t == 4; }), 0)
        << team << " threads";
    // On one thread nothing is taken after the failure: 5 ranks after 2.
    if (team == 1) {
      EXPECT_EQ(ended, std::vector<int>{1});
    }
  }
  // 1 and 2 need each other; 3 needs nothing and still runs.
  const TaskNeeds cycle{{{}, {2}, {1}, {}}};
  for (const int team : {1, 3}) {
    std::vector<int> ended;
    EXPECT_THROW(cycle.run(team, ended), std::logic_error) << team << " threads";
    EXPECT_EQ(ended, std::vector<int>{3}) << team << " threads";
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

// Steps that each tile takes before the factorisation's own (here: halve
// the tile and add s to its diagonal, whose order matters): on 1, 2, 3 and
// 5 threads the factors are the same bytes as when every step is taken on
// the whole matrix first and the matrix is factored after, so each tile's
// steps ran in order and before the factorisation reached the tile.
TEST(Threads, StepsBeforeATiledFactorisationRunFirstAndInOrder) {
  shared::lapack::use_one_thread();
  const int n = 3 * matrix::kFactorBlock + 57, lda = n + 1, count = 3;
  const std::vector<float> a0 = random_matrix(n, lda, 13);
  const auto step = [&](std::vector<float>& a, int first, int last, int s) {
    for (int c = first; c <= last; ++c)
      for (int i = 1; i <= n; ++i) {
        float& x = a[static_cast<size_t>(i - 1) + static_cast<size_t>(c - 1) * lda];
        x = x * 0.5f + (i == c ? float(s) : 0.0f);
      }
  };
  std::vector<float> ref = a0;
  for (int s = 1; s <= count; ++s) step(ref, 1, n, s);
  std::vector<int> rpiv(static_cast<size_t>(n));
  ASSERT_EQ(matrix::factor(1, n, ref.data(), lda, rpiv.data()), 0);
  for (const int threads : {1, 2, 3, 5}) {
    std::vector<float> a = a0;
    std::vector<int> ipiv(static_cast<size_t>(n));
    const matrix::TileSteps before{
        .count = count, .step = [&](int first, int width, int s) { step(a, first, first + width - 1, s); }};
    ASSERT_EQ(matrix::factor(threads, n, n, a.data(), lda, ipiv.data(), before), 0);
    EXPECT_EQ(ipiv, rpiv) << threads << " threads";
    EXPECT_TRUE(a == ref) << threads << " threads: not the factors of the matrix after its steps";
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
